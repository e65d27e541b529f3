/*
 * Checks the built content in two ways: its assets must decode without errors, and two features, a
 * text term and a shared sprite must be found under their literal names.
 */
#include <gmock/gmock.h>

#include "engine/loop/engine.h"
#include "engine/text/localization.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "support/built_content.h"
#include "support/decode_content.h"

namespace purlwick {
namespace {

// Templates outside the kit use components of the layers above this one.
TEST(ShippedContent, ArtAnimationsAndTheKitDecode) {
  const test::BuiltContent content;
  RegisterEngineComponents();
  // "Sky.png" and "Kit/Button.template" pass, while "Hat/Page.template" is left out.
  const auto wanted = [](std::string_view address) {
    return !address.ends_with(".template") || address.starts_with("Kit/");
  };
  EXPECT_THAT(test::DecodeErrors(content.Assets(), wanted), testing::IsEmpty());
}

TEST(ShippedContent, HasWhatTheCodeAsksForByName) {
  // Not named again below, but it lives until the test ends, so the static lookups all run within
  // its lifetime.
  const test::BuiltContent content;
  EXPECT_TRUE(HotUpdateRuntime::CanOpenFeature("CollectHat"));
  EXPECT_TRUE(HotUpdateRuntime::CanOpenFeature("LuckySpin"));
  EXPECT_TRUE(Localization::HasTerm("common_time_d"));
  EXPECT_TRUE(test::Await(AssetServiceRuntime::LoadSharedAsync<Sprite>(
                              "UITexture/Backgrounds/Shared_DemoBackground.png"))
                  .Succeeded());
}

}  // namespace
}  // namespace purlwick
