#include <gmock/gmock.h>

#include "boot/wiring.h"
#include "engine/loop/engine.h"
#include "support/built_content.h"
#include "support/decode_content.h"

namespace purlwick {
namespace {

// The packer knows addresses and terms; only the game knows components, their fields and their links.
TEST(ContentTest, EveryAssetDecodes) {
  const Engine engine({.headless = true});
  RegisterGameComponents();
  const test::BuiltContent content;
  EXPECT_THAT(test::DecodeErrors(content.Assets(), [](std::string_view) { return true; }),
              testing::IsEmpty());
}

}  // namespace
}  // namespace purlwick
