/*
 * Puts a hint bubble above a level button and takes it away again. Show stores the request and
 * loads the template at first need; FinishShow then mounts the layer, raises the target, picks and
 * places the bubble and starts the idle timer. A tap or the timer leads to CompleteDismissal,
 * which hides first and reports after. HideImmediate is the common way out, and undoes what
 * MountLayer and RaiseTarget did to the nodes. The instance is kept hidden between shows until
 * Dispose.
 */
#include "screens/next_level_bubble/level_hint_bubble.h"

#include <algorithm>
#include <regex>

#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/assets/asset_manager.h"
#include "framework/assets/asset_utility.h"
#include "framework/core/module_manager.h"
#include "framework/timers/timer_module.h"
#include "framework/utility/localization_helper.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {
namespace {

constexpr char kTemplateFolder[] = "UITemplate/PromptBubble";
constexpr char kTemplateName[] = "PromptBubble";
// By kind: pinata, chest, rescue.
constexpr const char* kBubbleNames[] = {"Bubble1", "Bubble2", "Bubble3"};

constexpr float kGapAboveButton = 16;
constexpr float kRescueExtraOffsetY = 20;
constexpr float kSettlementExtraOffsetY = 18;
constexpr float kShowSeconds = 0.28f;
constexpr float kHideSeconds = 0.2f;
constexpr int kLayerSortingOffset = 899;
constexpr int kTargetSortingOffset = 1;

constexpr char kRescueTerm[] = "daily_rescued_fennows";
constexpr float kRescueFallbackFontSize = 48;
constexpr float kRescueHighlightScale = 1.2f;
constexpr float kRescueHighlightMax = 48;
constexpr char kRescueHighlightColor[] = "FBD817";

Canvas* NearestCanvas(const Node* node) {
  for (; node; node = node->Parent()) {
    if (auto* canvas = node->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

// A type without a bubble gives -1, on which ChooseBubble hides all three and leaves bubble_ null.
int BubbleIndex(LevelHintType type) {
  switch (type) {
    case LevelHintType::Pinata: return 0;
    case LevelHintType::Chest: return 1;
    case LevelHintType::BallRescue: return 2;
    default: return -1;
  }
}

}  // namespace

// ---- Showing

void LevelHintBubblePresenter::Show(Ref<Node> mount, Ref<Node> target, LevelHint hint, int rescue_count,
                                    std::function<void()> on_displayed) {
  mount_ = mount;
  target_ = target;
  hint_ = {hint.type, LevelHintDataManager::CoerceNextLevelId(hint.next_level)};
  rescue_count_ = rescue_count;
  // A request that came while the template was loading is answered with the one that follows it.
  if (on_displayed) on_displayed_.push_back(std::move(on_displayed));
  // A Show during the pop-out takes over: the flag is cleared here, and FinishShow kills the
  // shrinking tween before it starts its own.
  dismissing_ = false;
  shown_timers_.Reset();
  if (instance_) return FinishShow();
  // While a load is running, the fields stored above are enough: its callback reads them when it
  // ends, so the latest request wins.
  if (std::exchange(loading_, true)) return;
  AssetManager::Instance().LoadAsset<Template>(
      this, AssetUtility::GetUITemplateAsset(kTemplateFolder, kTemplateName),
      [this](std::shared_ptr<Template> source) {
        loading_ = false;
        // A failed load or a lost mount still answers the waiting callbacks, and with loading_
        // false the next Show can try again.
        if (!source || !mount_) return ReportDisplayed();
        instance_ = &Instantiate(*source, mount_.Get());
        close_ = UGUIUtil::FindChildButton(instance_, "btnClose");
        const Ref<Node> close_node = close_ ? &close_->GetNode() : nullptr;
        for (size_t i = 0; i < bubbles_.size(); ++i)
          bubbles_[i] = close_node ? close_node->Find(kBubbleNames[i]) : nullptr;
        rescue_label_ = bubbles_[2] ? bubbles_[2]->GetComponentInChildren<Label>() : nullptr;
        FinishShow();
      });
}

void LevelHintBubblePresenter::FinishShow() {
  if (!mount_) {
    instance_->SetActive(false);
    return ReportDisplayed();
  }
  MountLayer();
  instance_->SetActive(true);
  ChooseBubble();
  AlignBubble();
  for (const Ref<Node>& bubble : bubbles_) {
    if (!bubble) continue;
    Button* button = bubble->GetComponent<Button>();
    if (!button) {
      button = &bubble->AddComponent<Button>();
      button->transition = Transition::None;
    }
    UGUIUtil::BindButton(button, this, [this] { OnTap(); });
  }
  UGUIUtil::BindButton(close_, this, [this] { OnTap(); });
  if (bubble_) {
    scale_.Kill();
    bubble_->SetLocalScale(0);
    scale_ = Tween::Scale(bubble_, 1, kShowSeconds).SetEase(Ease::OutBack);
  }
  // Clears the pending retry and stores the shown marks, so it must not come before the bubble is
  // really up.
  LevelHintDataManager::Instance().NotifyBubbleShown(hint_.type, page_, hint_.next_level);
  // Both entries hang on shown_timers_, so one Reset ends them together. Without a timer module
  // the bubble stays until a tap or a hide.
  if (auto* timers = ModuleManager::FindModule<TimerModule>()) {
    timers->SetDelay(shown_timers_, IdleAutoDismissSeconds, [this] { PopOut(); });
    // The buttons breathe and pop in; the bubble keeps to them.
    timers->SetUpdate(shown_timers_, [this] { AlignBubble(); });
  }
  ReportDisplayed();
}

void LevelHintBubblePresenter::ReportDisplayed() {
  // The list is emptied before the calls, so a callback that calls Show again adds to a fresh list
  // and no callback runs twice.
  for (const auto& callback : std::exchange(on_displayed_, {})) callback();
}

void LevelHintBubblePresenter::MountLayer() {
  instance_->SetParent(mount_.Get());
  instance_->SetLocalScale(1);
  instance_->SetLocalRotation(0);
  instance_->SetAnchors({0, 0}, {1, 1});
  instance_->SetOffsets({0, 0}, {0, 0});
  instance_->SetAsLastSibling();

  const Canvas* page = NearestCanvas(mount_.Get());
  // On a page drawn at order 100 the layer gets 999 and the raised target 1000.
  const int order = (page ? page->EffectiveSortingOrder() : 0) + kLayerSortingOffset;
  // Read before GetOrAddComponent, after which a canvas would be found in every case.
  // HideImmediate destroys just the components that were added here.
  layer_canvas_added_ = !instance_->GetComponent<Canvas>();
  instance_->GetOrAddComponent<Canvas>().SortAt(order);
  layer_raycaster_added_ = !instance_->GetComponent<GraphicRaycaster>();
  instance_->GetOrAddComponent<GraphicRaycaster>();
  RaiseTarget(order + kTargetSortingOffset);
}

// The highest "Btn_Level" between the target and the page, so that the whole level button comes up.
void LevelHintBubblePresenter::RaiseTarget(int order) {
  // A target raised by an earlier Show is put back first, before raised_ is overwritten and its
  // saved state lost.
  LowerTarget();
  if (!target_) return;
  Node* raised = target_.Get();
  // Climbs on after a match, so the last one found is the highest; without a match the target
  // itself is raised.
  for (Node* node = target_.Get(); node && node != mount_.Get(); node = node->Parent()) {
    if (node->Name() == "Btn_Level") raised = node;
  }
  raised_ = {};
  raised_.node = raised;
  if (Canvas* canvas = raised->GetComponent<Canvas>()) {
    raised_.overrode_sorting = canvas->OverrideSorting();
    raised_.order = canvas->sortingOrder;
  } else {
    raised_.added_canvas = true;
  }
  Canvas& canvas = raised->GetOrAddComponent<Canvas>();
  raised_.canvas = &canvas;
  canvas.SortAt(order);
  // The raised button has to take taps above the bubble's layer, so a raycaster is switched on or
  // added, and its earlier state kept for LowerTarget.
  if (GraphicRaycaster* raycaster = raised->GetComponent<GraphicRaycaster>()) {
    raised_.took_input = raycaster->Enabled();
    raycaster->SetEnabled(true);
    raised_.raycaster = raycaster;
  } else {
    raised_.added_raycaster = true;
    raised_.raycaster = &raised->AddComponent<GraphicRaycaster>();
  }
}

// Components that RaiseTarget added are destroyed; those it found get their saved values back.
// raised_ is emptied at the end, so a second call does nothing.
void LevelHintBubblePresenter::LowerTarget() {
  if (!raised_.node) return;
  if (raised_.raycaster) {
    if (raised_.added_raycaster) {
      raised_.raycaster->DestroyComponent();
    } else {
      raised_.raycaster->SetEnabled(raised_.took_input);
    }
  }
  if (raised_.canvas) {
    if (raised_.added_canvas) {
      raised_.canvas->DestroyComponent();
    } else {
      raised_.canvas->sortingOrder = raised_.order;
      raised_.canvas->SetOverrideSorting(raised_.overrode_sorting);
    }
  }
  raised_ = {};
}

void LevelHintBubblePresenter::ChooseBubble() {
  LocalizationHelper::RefreshLang(instance_);
  const int index = BubbleIndex(hint_.type);
  for (int i = 0; i < std::ssize(bubbles_); ++i) UGUIUtil::SetActive(bubbles_[i], i == index);
  bubble_ = index >= 0 ? bubbles_[index] : nullptr;
  if (hint_.type == LevelHintType::BallRescue && bubbles_[2]) {
    WriteRescueText();
    if (Node* ball = bubbles_[2]->Find("ball")) ball->SetAsLastSibling();
  }
  if (!close_) return;
  close_->GetNode().SetActive(true);
  // Taps outside the bubble and the raised button reach the page below.
  if (auto* image = close_->GetNode().GetComponent<Image>()) image->raycastTarget = false;
}

void LevelHintBubblePresenter::WriteRescueText() {
  if (rescue_count_ <= 0 || !rescue_label_) return;
  const float font_size = rescue_label_->fontSize;
  // A 30 point label gives 36; 44 would give 52.8 and is held at 48, as is the fallback's 57.6.
  const float size = std::min(
      font_size > 0 ? font_size * kRescueHighlightScale : kRescueFallbackFontSize * kRescueHighlightScale,
      kRescueHighlightMax);
  const std::string highlight = Format("<color=#{0}><size={1:0.#}>{2}</size></color>", kRescueHighlightColor,
                                       size, LevelHintDataManager::FormatCompactCount(rescue_count_));
  // Whatever the translator numbered the placeholder, it is the figure.
  const std::string pattern =
      std::regex_replace(Localization::Get(kRescueTerm), std::regex(R"(\{\d+\})"), "{0}");
  LocalizationHelper::PrepareFontForDynamicText(rescue_label_);
  // An empty translation shows the figure alone.
  rescue_label_->SetText(pattern.empty() ? highlight : Format(pattern, highlight));
}

// The bubble's lower edge sits a little above the target's top edge, centred on it.
void LevelHintBubblePresenter::AlignBubble() {
  if (!target_ || !close_ || !bubble_ || !bubble_->Parent()) return;
  const Node& parent = *bubble_->Parent();
  const Rect rect = target_->LocalRect();
  // The way through world space allows for target and bubble having different parents and scales.
  const Vec2 centre = parent.InverseTransformPoint(target_->TransformPoint(rect.Center()));
  const Vec2 top =
      parent.InverseTransformPoint(target_->TransformPoint({rect.Center().x, rect.y + rect.height}));
  float extra = hint_.type == LevelHintType::BallRescue ? kRescueExtraOffsetY : 0;
  if (page_ == LevelHintPage::Settlement) extra += kSettlementExtraOffsetY;
  // Distance from the lower edge to the pivot. A rescue bubble on the home page, 100 high with its
  // pivot at 0.5, lands at top + 16 + 20 + 50.
  const float lift = bubble_->Size().y * bubble_->Pivot().y;
  bubble_->SetLocalPosition({centre.x, top.y + kGapAboveButton + extra + lift});
}

// ---- Going

void LevelHintBubblePresenter::OnTap() {
  // A second tap, or a tap during the pop-out, would otherwise report the dismissal twice.
  if (dismissing_) return;
  dismissing_ = true;
  shown_timers_.Reset();
  LevelHintDataManager::TrackPlaceholderClick(hint_.type, page_);
  CompleteDismissal();
}

void LevelHintBubblePresenter::DismissImmediatelyFromNavigation() {
  if (IsActive() && !dismissing_) OnTap();
}

// shown_timers_ keeps running, so the bubble still follows its button while it shrinks.
void LevelHintBubblePresenter::PopOut() {
  if (dismissing_) return;
  dismissing_ = true;
  if (!bubble_) return CompleteDismissal();
  scale_.Kill();
  scale_ = Tween::Scale(bubble_, 0, kHideSeconds).SetEase(Ease::InBack).OnComplete([this] {
    CompleteDismissal();
  });
}

void LevelHintBubblePresenter::CompleteDismissal() {
  shown_timers_.Reset();
  // HideImmediate empties hint_, so the report needs a copy.
  const LevelHint shown = hint_;
  HideImmediate();
  LevelHintDataManager::Instance().NotifyBubbleDismissed(shown.type, page_, shown.next_level);
}

void LevelHintBubblePresenter::HideImmediate() {
  shown_timers_.Reset();
  scale_.Kill();
  if (bubble_) bubble_->SetLocalScale(1);
  LowerTarget();
  if (instance_) {
    if (layer_canvas_added_) {
      if (auto* canvas = instance_->GetComponent<Canvas>()) canvas->DestroyComponent();
    }
    if (layer_raycaster_added_) {
      if (auto* raycaster = instance_->GetComponent<GraphicRaycaster>()) raycaster->DestroyComponent();
    }
    layer_canvas_added_ = layer_raycaster_added_ = false;
    instance_->SetActive(false);
  }
  bubble_ = nullptr;
  dismissing_ = false;
  hint_ = {};
}

// Hiding comes first, while the target can still be lowered. With instance_ null a later Show
// loads the template anew.
void LevelHintBubblePresenter::Dispose() {
  HideImmediate();
  UGUIUtil::UnbindButton(close_, this);
  if (instance_) instance_->Destroy();
  instance_ = nullptr;
}

}  // namespace purlwick
