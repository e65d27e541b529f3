/*
 * Exercises a set of small view helpers, one test for each: node lookup, taps on world objects,
 * language choice, line breaking, outlines, progress bars, lerps, skeletons and pooled effects.
 * Most tests build nodes from JSON, let frames or seconds pass, then read the state back.
 * Language, line-breaking characters and registered effects are global, so tests set them before
 * use, and some clear them at the end.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/scene/collider.h"
#include "engine/text/line_breaker.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/button_handler.h"
#include "framework/utility/effect_pool.h"
#include "framework/utility/line_breaking_bootstrap.h"
#include "framework/utility/localization_helper.h"
#include "framework/utility/progress_bar_ctrl.h"
#include "framework/utility/ugui_util.h"
#include "support/ui_fixture.h"

namespace purlwick {
namespace {

class ViewHelpersTest : public test::UiFixture {
 protected:
  // Offers a fixed list of languages with empty texts, then lets the helper choose one for the
  // given device. The source and the hook must be in place before the choice is made. The hook
  // copies the name because it outlives this call.
  static void Speak(std::string device) {
    Localization::SetSource({"en-US", "en-GB", "es-MX", "ar", "de", "es", "fr", "id", "it", "ja", "ko", "ms",
                             "nl-NL", "pt", "ru", "th", "tr", "vi", "zh-HK"},
                            [](const std::string&) { return "{}"; });
    FrameworkHooks::Current().device_language = [device] { return device; };
    LocalizationHelper::SetCurrentLanguage();
  }
};

TEST_F(ViewHelpersTest, LookupsAreDepthFirstAndPathsAreNeverRetriedAsNames) {
  Node& root = Build(R"({"name": "Root", "Button": {}, "children": [
    {"name": "A", "active": false, "children": [{"name": "B", "children": [{"name": "X", "Label": {"text": "x"}}]}]},
    {"name": "X", "Label": {"text": "12"}}]})");
  const auto path = UGUIUtil::GetTransformPath;
  const Ref<Button> button = root.GetComponent<Button>();
  // The deeper X wins because A's subtree is searched before the next sibling, and A being
  // inactive does not hide it.
  EXPECT_EQ(path(UGUIUtil::FindChildText(root, "X")), "Canvas/Root/A/B/X");
  EXPECT_EQ(path(UGUIUtil::FindChildRectTransform(root, "Root")), "");
  // Starting from a component, the search also considers its own node, which the search from a
  // node above does not.
  EXPECT_EQ(path(UGUIUtil::FindChildRectTransform(button, "Root")), "Canvas/Root");
  // A candidate with a slash is only followed as a path, so "Wrong/B" does not find B; the next
  // line finds it through the plain name.
  EXPECT_EQ(path(UGUIUtil::FindPathOrDeepChild(root, {"", "Wrong/B"})), "");
  EXPECT_EQ(path(UGUIUtil::FindPathOrDeepChild(root, {"Wrong/B", "B"})), "Canvas/Root/A/B");
  EXPECT_EQ(path(UGUIUtil::ResolveCoinText(button)), "Canvas/Root/X");
  EXPECT_FALSE(UGUIUtil::FindRootButton(root, {"P/Q", "Q"}));
  EXPECT_EQ(Logged("首页缺少按钮节点：P/Q / Q"), 1);
}

TEST_F(ViewHelpersTest, AWorldTapIsIgnoredOnlyUnderHigherUi) {
  Node& cat = camera->CreateChild("Cat");
  cat.AddComponent<BoxCollider>();
  auto& renderer = cat.AddComponent<SpriteRenderer>();
  int clicks = 0;
  UGUIUtil::BindButtonHandle(cat.AddComponent<ButtonHandler>(), canvas, nullptr, nullptr, [&] { ++clicks; });
  // The panel is 500 wide, so it covers the cat at the centre but not the point at x = 400.
  Build(
      R"({"size": 500, "Image": {}, "Canvas": {"overrideSorting": true, "sortingOrder": 10}, "GraphicRaycaster": {}})");
  // The panel's order is 10. A cat at 5 lies under it and gets no click, while an equal order of
  // 10 is enough to be clicked. The tap at 400 misses the cat, so the running total rises by one
  // at most.
  for (const auto& [order, expected] : {std::pair{5, 0}, {10, 1}}) {
    renderer.sortingOrder = order;
    Tap();
    Tap({400, 0});
    EXPECT_EQ(clicks, expected);
  }
}

TEST_F(ViewHelpersTest, TheDeviceLanguageFindsItsNearestSupportedOne) {
  // An exact match comes first, as with es-MX, then the bare language, as es-419 gives es. Dutch
  // takes its only regional form, whatever the region asked for. Chinese does so only without a
  // region: zh gives zh-HK, but zh_CN and zh-TW fall back to en-US, as unknown names do.
  const std::pair<const char*, const char*> cases[] = {
      {"pt_BR", "pt"},    {"pt-PT", "pt"}, {"es-419", "es"},   {"es-MX", "es-MX"}, {"nl", "nl-NL"},
      {"nl_BE", "nl-NL"}, {"zh", "zh-HK"}, {"zh_CN", "en-US"}, {"zh-TW", "en-US"}, {"zh-HK", "zh-HK"},
      {"ko-KR", "ko"},    {"th_TH", "th"}, {"vi", "vi"},       {"id-ID", "id"},    {"ms_MY", "ms"},
      {"tr-TR", "tr"},    {"ru_RU", "ru"}, {"fr-CA", "fr"},    {"it_IT", "it"},    {"de-AT", "de"},
      {"ja_JP", "ja"},    {"ar-EG", "ar"}, {"xx", "en-US"},    {"xx-YY", "en-US"}, {"-pt", "en-US"},
      {"", "en-US"}};
  for (const auto& [device, chosen] : cases) {
    Speak(device);
    EXPECT_EQ(Localization::CurrentLanguage(), chosen) << device;
  }
}

TEST_F(ViewHelpersTest, LineBreakingTakesTheShippedCharactersOrKeepsItsOwn) {
  const std::string leading = "Text/LineBreaking Leading Characters.txt";
  const std::string following = "Text/LineBreaking Following Characters.txt";
  assets.files[following] = "、。\n」";
  LineBreakingBootstrap::EnsureLineBreakingTextAssetsBeforeScene();
  Frames(2);
  EXPECT_EQ(Logged("BeforeSceneLoad: the line-breaking resources are incomplete"), 1);
  EXPECT_EQ(Logged("LineBreaking Leading Characters missing"), 1);
  // The following characters were found, yet they are not applied without the leading ones: both
  // files take effect together or neither does.
  EXPECT_TRUE(GetLineBreakingCharacters().following.empty());

  assets.files[leading] = "「";
  LineBreakingBootstrap::ApplyLineBreakingFix("again");
  Frames(2);
  EXPECT_EQ(GetLineBreakingCharacters().leading, U"「");
  // The line break inside the file is dropped and does not become a character of the set.
  EXPECT_EQ(GetLineBreakingCharacters().following, U"、。」");
  // The sets are global, so they are emptied again for the tests that run afterwards.
  SetLineBreakingCharacters({});
}

TEST_F(ViewHelpersTest, ALanguageThinsOutlinesOnceEvenOnCopies) {
  // Russian, Thai and Indonesian keep the authored outline; most others thin it.
  const std::pair<const char*, bool> cases[] = {
      {"en-GB", false}, {"ar", false}, {"es-MX", true}, {"ru", false}, {"th", false},
      {"id", false},    {"ko", true},  {"vi", true},    {"ms", true},  {"nl", false}};
  for (const auto& [language, thinner] : cases) {
    Speak(language);
    Node& node = Build(R"({"Label": {"outlineWidth": 0.1}})");
    LocalizationHelper::RefreshLang(node);
    const float width = node.GetComponent<Label>()->outlineWidth;
    EXPECT_EQ(width < 0.1f, thinner) << language;
    Node& copy = Instantiate(node, canvas.Get());
    LocalizationHelper::RefreshLang(copy);
    // The copy starts with the width already adjusted. Refreshing it must not thin it a second
    // time, so the widths have to be equal.
    EXPECT_EQ(copy.GetComponent<Label>()->outlineWidth, width) << language;
  }
}

TEST_F(ViewHelpersTest, AProgressBarKeepsItsMarginsAndDropsReplacedTweens) {
  const Ref<Image> image = Build(R"({"size": [200, 30], "Image": {}})").GetComponent<Image>();
  ProgressBarCtrl bar(image, 20, 10);
  // Any progress above 0 starts from the least width of 20 and grows to 200 - 10 = 190, so 0.01
  // gives 20 + 0.01 * 170 = 21.7. Exactly 0 gives no width, and 7 is clamped to 1.
  for (const auto& [progress, width] : {std::pair{0.f, 0.f}, {0.01f, 21.7f}, {0.5f, 105}, {7, 190}}) {
    bar.SetProgress(progress);
    EXPECT_FLOAT_EQ(image->GetNode().Size().x, width);
  }
  EXPECT_EQ(bar.GetProgressByLength(10), 0);
  EXPECT_EQ(bar.GetProgressByLength(200), 1);

  std::string done;
  // The full length of 200 is passed in because the image itself now stands at 190.
  bar.Init(image, 20, 10, ProgressBarCtrl::ApplyType::FillAmount, 200);
  bar.TweenToProgress(0.5f, 0.1f, nullptr, [&] { done += "replaced"; });
  // 15 of 10 is clamped to a full bar, whose fill is 190 / 200 = 0.95. Starting this tween drops
  // the one before it, along with its completion callback.
  bar.TweenToValue(15, 10, 0.1f, nullptr, [&] { done += "full"; });
  Seconds(0.2);
  EXPECT_EQ(done, "full");
  EXPECT_FLOAT_EQ(image->fillAmount, 0.95f);
}

TEST_F(ViewHelpersTest, ALerpIgnoresTheTimeScaleAndReportsItsEndTwice) {
  std::string values;
  const auto run = [&](float seconds) {
    AnimationUtil::LerpAnimation(
        canvas, 0, 10, seconds, [&](float value) { values += Format("{0:0} ", value); },
        [&] { values += "done "; });
  };
  Time::SetTimeScale(0);
  Frames(1);
  run(0);
  run(2.5f / 60);
  Frames(5);
  // A duration of 0 reports its end at once and only once. At 60 frames a second, 2.5 frames give
  // 1 / 2.5 = 0.4 and then 0.8 of the way, so 4 and 8; the third frame reaches 10, and the end is
  // reported again just before done.
  EXPECT_EQ(values, "10 done 4 8 10 10 done ");
}

TEST_F(ViewHelpersTest, SkeletonHelpersSkipWhatIsMissing) {
  sources.files["Cat.skeleton"] = R"({"bones": {"root": {}}, "skins": {"Red": {}, "Hat": {}},
    "clips": {"jump": {"length": 0.1}, "idle": {"length": 1}}})";
  SkeletonPlayer* cat =
      Build(R"({"SkeletonGraphic": {"skeleton": "@Cat.skeleton"}})").GetComponent<SkeletonPlayer>();
  EXPECT_TRUE(AnimationUtil::PlaySkeletonThenLoop(cat, "jump", "idle"));
  // A missing first clip is refused without disturbing what is playing, so idle still follows jump
  // below.
  EXPECT_FALSE(AnimationUtil::PlaySkeletonThenLoop(cat, "fly", "jump"));
  SkeletonExtensions::FadeIn(cat, 0.1f, -3);
  EXPECT_EQ(cat->Tint().a, 0);
  // Jump and one pass of idle take 1.1 seconds, so idle must loop to be current at 1.5.
  Seconds(1.5);
  EXPECT_EQ(cat->CurrentEntry()->Name(), "idle");
  EXPECT_EQ(cat->Tint().a, 1);

  std::string error;
  EXPECT_FALSE(SkeletonExtensions::TryApplyCombinedSkin(cat, "Red", "Cape", error));
  // The error names the skin that was not found.
  EXPECT_EQ(error, "未找到附加皮肤 Cape。");
  EXPECT_TRUE(SkeletonExtensions::TryApplyCombinedSkin(cat, "Red", "Hat", error));
  EXPECT_EQ(cat->SkinName(), "Red+Hat");
}

TEST_F(ViewHelpersTest, AnEffectReturnsToItsPoolOrIsDestroyed) {
  // Empties the global registry however the test ends, so these effects do not reach other tests.
  const Finally forget(EffectRegistry::Clear);
  EffectPool& pool = Node::Create("Pool").AddComponent<EffectPool>();
  assets.files["Common/EffectTemplate/ef_undo.template"] = R"({"EffectController": {}})";
  EffectRegistry::Register(EffectID::Undo);
  EffectRegistry::Register(EffectID::CacheCar);
  Frames(1);
  EXPECT_TRUE(EffectRegistry::Exists(EffectID::CacheCar));
  // No template file was given for this effect, so the pool has nothing to hand out even though
  // the effect is registered.
  EXPECT_FALSE(pool.Get(EffectID::CacheCar, canvas.Get()));

  const Ref<Node> effect = pool.Get(EffectID::Undo, canvas.Get());
  EffectController& controller = *effect->GetComponent<EffectController>();
  controller.Play(EffectID::Undo, 0.1f, 0.1f, false, EffectType::None);
  // Replaces the play before it: a delay of 0.3 seconds, then 0.2 seconds shown, then back to the
  // pool. The effect is therefore hidden at 0.25, visible at 0.4 and returned by 0.6. Had the
  // first play run on, it would have ended at 0.2.
  controller.Play(EffectID::Undo, 0.3f, 0.2f, true, EffectType::None);
  Seconds(0.25);
  EXPECT_FALSE(effect->ActiveSelf());
  Seconds(0.15);
  EXPECT_TRUE(effect->ActiveSelf());
  Seconds(0.2);
  // Getting the same node back shows that it was pooled rather than destroyed.
  EXPECT_EQ(pool.Get(EffectID::Undo, canvas.Get()), effect.Get());

  // With false the node is destroyed at the end instead of returning to the pool, and the Ref
  // turns empty.
  controller.Play(EffectID::Undo, 0, 0, false, EffectType::Particle);
  Frames(3);
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace purlwick
