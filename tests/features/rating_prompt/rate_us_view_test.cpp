// The rating popup as the player meets it. When it is offered is the rating logic's business.
#include "settlement/settlement_fixture.h"

namespace purlwick {
namespace {

class RateUsViewTest : public test::SettlementFixture {};

TEST_F(RateUsViewTest, StarsLightUpToTheTappedOneAndFiveGoToTheStore) {
  Enter(1);
  Play(R"(gone LoadingCanvas
          open RateUs
          until RateBtnGray
          expect-text Tip "How do you like Purlwick? The cats would love to know!"
          expect-hidden RateBtn
          expect-hidden Star1/Lit
          tap Star3
          until Star3/Lit 0
          expect-hidden RateBtnGray
          tap Star1
          wait 0.2
          expect-hidden Star2/Lit
          expect-no-event OpenAppInStore
          tap Star5
          tap RateBtn
          gone RateUs 2
          expect-event OpenAppInStore)");
}

}  // namespace
}  // namespace purlwick
