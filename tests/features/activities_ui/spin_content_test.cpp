// The lucky spin's content as a download: while it is missing the home entrance is marked and a tap asks for
// it; the preparation over the content update follows the download on a server of this machine, and takes
// it in when it has arrived.
#include "home/screen/home_resource_entries.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "resource/resource_fixture.h"
#include "support/loopback_server.h"

namespace purlwick {
namespace {

using Id = E_HomeActivityResourceEntryId;
using State = ActivityResourcePreparationState;
using test::StepUntil;

class SpinContentTest : public test::ResourceFixture {
 protected:
  void SetUp() override {
    project.SetServer(server.Url());
    ASSERT_EQ(project.Run("--out game --publish server"), "");
  }
  ~SpinContentTest() override { Application::Reset(); }

  void WaitForCatalog() {
    const Routine wait = StartRoutine(
        Owner::Forever(), ResourceRuntimeBootstrap::WaitForLoadingPageRemoteCatalogAsync(Time::Realtime()));
    StepUntil([&] { return !wait; }, test::kNoTime);
  }

  test::LoopbackServer server{project.Path("server")};
};

TEST_F(SpinContentTest, TheEntrancesContentIsPendingThenDownloadsOnATapAndIsReadyAsItArrives) {
  ASSERT_TRUE(Launch().Succeeded());
  WaitForCatalog();
  HotUpdateRuntime::RefreshBusinessStateSnapshot();
  // The fixture's "Spin" is delivered on request, as an entrance's content may be.
  HotUpdateActivityResourcePreparation preparation([](Id id) { return id == Id::LuckySpin ? "Spin" : ""; });
  EXPECT_EQ(preparation.GetState(Id::LuckySpin), State::Pending);
  // An entrance without content of its own is never marked; the collect event, whose switch nobody here
  // answers, stays closed.
  HotUpdateActivityResourcePreparation bare([](Id) { return std::string(); });
  EXPECT_EQ(bare.GetState(Id::LuckySpin), State::Ready);
  EXPECT_EQ(preparation.GetState(Id::CollectHat), State::Pending);

  int changes = 0;
  const Connection counted = preparation.StateChanged.Connect([&](Id) { ++changes; });
  preparation.RequestPriority(Id::LuckySpin);
  StepUntil(
      [] {
        return HotUpdateRuntime::State()
                   ->GetTarget(
                       {HotUpdatePackageKind::App, HotUpdateTargetType::Address, "Spin/Page.template"})
                   .Status == HotUpdateTargetStatus::Ready;
      },
      test::kNoTime);
  EXPECT_GT(changes, 0);
  // The entrance's own content is taken in as it arrives, and the feature opens.
  EXPECT_EQ(preparation.GetState(Id::LuckySpin), State::Ready);
  EXPECT_TRUE(HotUpdateRuntime::CanOpenFeature("Spin"));
}

}  // namespace
}  // namespace purlwick
