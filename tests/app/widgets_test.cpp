/*
 * Checks four small parts of the app's interface: the loading percentage, the touch mask, the
 * background that covers its parent, and the choice of a picture by language.
 */
#include <gtest/gtest.h>

#include "app/loading/loading_progress.h"
#include "app/widgets/background_cover_fitter.h"
#include "app/widgets/localized_image.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "framework/ui/touch_mask.h"

namespace purlwick {
namespace {

TEST(LoadingProgressTest, RisesFastNeverEndsByItselfAndStepsOnlyOnASlowDevice) {
  for (const auto& [seconds, percent] :
       {std::pair{0.5f, 49}, {1.f, 72}, {2.f, 90}, {10.f, 97}, {600.f, 99}}) {
    EXPECT_EQ(LoadingProgress::ToPercent(LoadingProgress::EvaluateStartupProgress(seconds), false), percent)
        << seconds;
  }
  EXPECT_EQ(LoadingProgress::ToPercent(0.43f, false), 43);
  // On a slow device the percentage drops to a multiple of five, 43 to 40 and 87 to 85, but from
  // 90 on it moves by single percents, so 93 stays.
  for (const auto& [progress, percent] : {std::pair{0.43f, 40}, {0.87f, 85}, {0.905f, 90}, {0.93f, 93}}) {
    EXPECT_EQ(LoadingProgress::ToPercent(progress, true), percent) << progress;
  }
}

TEST(ViewTouchMaskTest, AHideTooManyNeverLeavesTheNextShowWithoutEffect) {
  Node& node = Node::Create("ViewTouchMask");
  {
    ViewTouchMask mask;
    mask.Init(node);
    // Hidden before it was ever shown: the extra call must not be held against the next show.
    mask.HideTouchMask();
    mask.ShowTouchMask();
    EXPECT_TRUE(mask.IsMaskVisble());
    EXPECT_FALSE(ViewTouchMask::CanInputEvent());
    mask.Reset();
    mask.HideTouchMask();
    mask.ShowTouchMask();
    EXPECT_TRUE(node.ActiveSelf());
  }
  // A panel that goes with its mask up gives the input back.
  EXPECT_TRUE(ViewTouchMask::CanInputEvent());
  Scene::Clear();
}

TEST(BackgroundCoverFitterTest, CoversItsParentAlsoAfterAResize) {
  Node& parent = Node::Create("parent");
  parent.SetSize({1080, 1920});
  Node& picture = parent.CreateChild("picture");
  picture.AddComponent<Image>().sprite = std::make_shared<Sprite>();
  picture.GetComponent<Image>()->sprite->size = {1000, 500};
  picture.AddComponent<BackgroundCoverFitter>().extraTop = 40;
  // Height decides: 1920 / 500 is 3.84, more than 1080 / 1000, so the width becomes 3840.
  EXPECT_EQ(picture.Size(), (Vec2{3840, 1920}));
  parent.SetSize({4000, 1000});
  Scene::Step();
  // Now width decides: 4000 / 1000 is 4, which gives 4000 by 2000, and extraTop adds 40 to the
  // height.
  EXPECT_EQ(picture.WorldRect(), (Rect{-2000, -1000, 4000, 2040}));
  Scene::Clear();
}

TEST(LocalizedImageTest, FallsBackFromARegionButNeverToOne) {
  LocalizedImage image;
  image.languageConfigs = {{"zh"}, {"pt-BR"}};
  // A region falls back to its plain language, and case, underscores and outer spaces are ignored.
  // Plain "pt" must not pick "pt-BR".
  EXPECT_EQ(image.FindConfig("zh_Hant_TW"), &image.languageConfigs[0]);
  EXPECT_EQ(image.FindConfig(" PT_br"), &image.languageConfigs[1]);
  EXPECT_EQ(image.FindConfig("pt"), nullptr);
}

}  // namespace
}  // namespace purlwick
