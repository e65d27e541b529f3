#include "features/journey/ui/journey_base_main.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/time.h"
#include "engine/animation/animator.h"
#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/journey/ui/journey_guide.h"
#include "framework/assets/asset_manager.h"
#include "framework/assets/asset_utility.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "JourneyMain";
constexpr char kCommonAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites";

JourneyNewDataManager* Cycles() {
  auto* cycles = JourneyNewDataManager::InstanceOrNull();
  return cycles && cycles->IsBound() ? cycles : nullptr;
}

}  // namespace

// ---- What the map shows

int JourneyBaseMain::MaxLevelId() const {
  if (Preview()) return std::max(1, data_->DebugMaxLevelId);
  const JourneyNewDataManager* cycles = Cycles();
  return std::max(1, cycles ? cycles->MaxLevel() : 1);
}

int JourneyBaseMain::CurrentLevelId() const {
  const JourneyNewDataManager* cycles = Cycles();
  const int level = Preview() ? data_->DebugCurrentLevelId : cycles ? cycles->LevelId() : 1;
  return std::clamp(level, 1, MaxLevelId());
}

bool JourneyBaseMain::IsPeriodCompleted() const {
  if (Preview()) return data_->DebugPeriodCompleted;
  const JourneyNewDataManager* cycles = Cycles();
  return cycles && cycles->IsPeriodCompleted();
}

bool JourneyBaseMain::CanEnter(int level) const {
  if (Preview()) return true;
  const JourneyNewDataManager* cycles = Cycles();
  return cycles && cycles->CanEnterLevel(level);
}

int JourneyBaseMain::StarCount(int level) const {
  if (Preview()) {
    const int stars = data_->DebugGetStarCount ? data_->DebugGetStarCount(level) : 0;
    return std::clamp(stars, 0, 3);
  }
  const JourneyNewDataManager* cycles = Cycles();
  return cycles ? cycles->GetLevelStarNum(level) : 0;
}

// ---- Opening

void JourneyBaseMain::OnInit(UIDataPtr data) {
  data_ = std::dynamic_pointer_cast<JourneyBaseMainUIData>(data);
  if (!Preview()) {
    if (JourneyNewDataManager* cycles = Cycles()) cycles->StartPendingCycleIfNeeded();
  }
  on_closed_ = data_ ? data_->OnClosed : nullptr;
  notified_closed_ = false;
  PopupBase::OnInit(std::move(data));
  scroll_rect_ = Find("Scroll View");
  go_ = Find<Button>("Btn_Go");
  pinata_go_ = Find<Button>("Btn_PinataLevel");
  UGUIUtil::SetActive(pinata_go_, false);
  go_text_ = go_ ? UGUIUtil::FindChildText(go_, "LevelText") : nullptr;
  box_slider_ = Find<Slider>("BoxSlider");
  box_text_ = box_slider_ ? UGUIUtil::FindChildText(box_slider_, "progress") : nullptr;
  box_button_ = Find<Button>("BoxBtn");
  box_tip_ = Find("BoxSliderTipNode");
  bg2_ = Find("Bg2");
  for (const char* go : {"Btn_Go", "Btn_PinataLevel"}) {
    BindButton(go, [this] {
      EnterJourneyLevel(CurrentLevelId());
      AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameJourneyLevel,
                                            analyze::BtnClick::SourceEnum::SourceJourneyMain);
    });
  }
  BindButton("BtnClose", [this] { OnClickClose(); });
  BindButton("BoxBtn", [this] { OnClickBoxButton(); });
  RefreshGoButton();
  HideBoxTip(true);
  RefreshBoxProgress();
  RefreshRewardPreview();
  LoadTemplate();
  if (ShouldShowButtonGoGuide()) SetInput(false);
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameJourneyMain,
                                       analyze::DlgShow::SourceEnum::SourceHomepageScr);
}

void JourneyBaseMain::RefreshGoButton() {
  const bool can_enter = CanEnter(CurrentLevelId());
  const auto& is_pinata = JourneyCompleteRows::Current().is_pinata_level;
  const bool pinata = can_enter && !Preview() && pinata_go_ && is_pinata && is_pinata(CurrentLevelId());
  UGUIUtil::SetActive(pinata_go_, pinata);
  UGUIUtil::SetActive(go_, !pinata);
  UGUIUtil::SetInteractable(go_, can_enter);
  UGUIUtil::SetInteractable(pinata_go_, can_enter);
  UGUIUtil::SetTerm(go_text_, "home_play", CurrentLevelId());
  if (pinata_go_)
    UGUIUtil::SetTerm(UGUIUtil::FindChildText(pinata_go_, "LevelText"), "home_play", CurrentLevelId());
}

Ref<Button> JourneyBaseMain::CurrentGo() const {
  return pinata_go_ && pinata_go_->GetNode().ActiveSelf() ? pinata_go_ : go_;
}

void JourneyBaseMain::RefreshBoxProgress() {
  const JourneyNewDataManager* cycles = Cycles();
  const int progress = std::max(0, cycles ? cycles->GetBoxDisplayProgress() : 0);
  const int target = std::max(1, cycles ? cycles->GetBoxDisplayTarget() : 1);
  if (box_slider_)
    box_slider_->SetValueWithoutNotify(std::clamp(static_cast<float>(progress) / target, 0.f, 1.f));
  UGUIUtil::SetText(box_text_, Format("{0}/{1}", progress, target));
}

void JourneyBaseMain::RefreshRewardPreview() {
  const JourneyNewDataManager* cycles = Cycles();
  const std::vector<JourneyRewardItem> rewards =
      cycles ? cycles->GetNextRewardPreview() : std::vector<JourneyRewardItem>{};
  const Ref<Node> content = box_tip_ ? UGUIUtil::FindChildObject(box_tip_, "BoxSliderTip") : nullptr;
  for (int slot = 0; slot < 3; ++slot) {
    const Ref<Node> node =
        content ? UGUIUtil::FindChildObject(content, Format("Item{0}", slot + 1)) : nullptr;
    if (!node) {
      if (content) DebugUtility::LogError(kTag, Format("Missing preview reward slot: Item{0}", slot + 1));
      continue;
    }
    const bool shown = slot < static_cast<int>(rewards.size());
    node->SetActive(shown);
    if (!shown) continue;
    const JourneyRewardItem& reward = rewards[slot];
    const std::string sprite = reward.Type == JourneyRewardType::Paper
                                   ? PaperRewardIconName
                                   : UserPropDataManager::GetPropPicname(reward.PropId);
    if (const Ref<Image> icon = UGUIUtil::FindChildImage(node, "Icon"); icon && !sprite.empty())
      SetScopedSprite(kCommonAtlas, sprite, icon);
    UGUIUtil::SetText(UGUIUtil::FindChildText(node, "Text (Label)"), "x" + ToText(reward.Count));
  }
  if (const Ref<Node> bg = box_tip_ ? UGUIUtil::FindChildObject(box_tip_, "Bg") : nullptr) {
    const float width = rewards.size() == 1 ? 214.7f : rewards.size() >= 3 ? 359.6f : 282.3f;
    bg->SetSize({width, bg->Size().y});
  }
  UGUIUtil::SetInteractable(box_button_, !rewards.empty());
}

// ---- The chest tip

void JourneyBaseMain::OnClickBoxButton() {
  if (box_tip_timer_) timers.Remove(box_tip_timer_);
  box_tip_timer_ = nullptr;
  if (box_tip_showing_) return HideBoxTip(false);
  ShowBoxTip();
  box_tip_timer_ = timers.Delay(BoxTipDuration, [this] {
    box_tip_timer_ = nullptr;
    HideBoxTip(false);
  });
}

void JourneyBaseMain::ShowBoxTip() {
  if (!box_tip_) return;
  box_tip_tween_.Kill();
  box_tip_showing_ = true;
  box_tip_->SetActive(true);
  box_tip_->SetLocalScale(0);
  box_tip_tween_ = Tween::Scale(box_tip_, 1, BoxTipTweenDuration).SetEase(Ease::OutBack);
}

void JourneyBaseMain::HideBoxTip(bool at_once) {
  if (box_tip_timer_) timers.Remove(box_tip_timer_);
  box_tip_timer_ = nullptr;
  box_tip_showing_ = false;
  box_tip_tween_.Kill();
  if (!box_tip_) return;
  if (at_once || !box_tip_->ActiveSelf()) {
    box_tip_->SetLocalScale(1);
    if (at_once) box_tip_->SetActive(false);
    return;
  }
  const Ref<Node> tip = box_tip_;
  box_tip_tween_ =
      Tween::Scale(box_tip_, 0, BoxTipTweenDuration).SetEase(Ease::InBack).OnComplete([this, tip] {
        if (Gone() || !tip) return;
        tip->SetActive(false);
        tip->SetLocalScale(1);
      });
}

// ---- The map

void JourneyBaseMain::LoadTemplate() {
  if (!scroll_rect_) return DebugUtility::LogError(kTag, "Scroll View is missing.");
  const JourneyTheme& theme = Theme();
  const std::string name = theme.item_template_name;
  AssetManager::Instance().LoadAsset<Template>(
      this, AssetUtility::GetUITemplateAsset(theme.item_template_path, name),
      [this, name](std::shared_ptr<Template> source) {
        if (Gone()) return;
        if (!source) return DebugUtility::LogError(kTag, Format("Failed to load {0}.", name));
        template_ = std::move(source);
        TryCreateMapList();
      });
}

void JourneyBaseMain::TryCreateMapList() {
  if (Gone() || scroll_.IsBuilt() || !scroll_rect_ || !template_) return;
  const JourneyTheme& theme = Theme();
  JourneyMapLayout layout;
  layout.normal_levels = theme.levels_per_item;
  layout.bottom_levels = theme.bottom_levels_per_item;
  const Vec2 size = template_->Root().Size();
  layout.normal_height = layout.bottom_height = size.x > 0 && size.y > 0 ? size.y : 466;
  layout.current_level = CurrentLevelId();
  layout.max_visible_level = MaxLevelId();
  layout.preview_segments = 0;
  // A full top segment, or a map of the first segment alone, keeps room above its last level.
  const int64_t n = layout.normal_levels;
  const int64_t b = layout.bottom_levels;
  const int64_t max_segment = layout.max_visible_level <= b ? 0 : (layout.max_visible_level - b - 1) / n + 1;
  const int64_t top_levels = layout.max_visible_level - b - n * (max_segment - 1);
  const bool top_padding = max_segment < 1 || top_levels >= n;
  layout.top_padding = 100 + (top_padding ? theme.top_level_viewport_padding : 0);
  layout.bottom_padding = 100;
  layout.top_rest = [padding = theme.top_level_viewport_padding](const JourneyMapScroll& scroll) {
    const JourneyMapLayout& l = scroll.Layout();
    const float p = static_cast<float>(l.preview_segments) * l.normal_height;
    if (l.normal_levels <= 0 || scroll.MaxSegment() <= 0) return p;
    const auto t = static_cast<float>(std::clamp<int64_t>(scroll.TopSegmentLevels(), 1, l.normal_levels));
    const float empty = (l.normal_height / static_cast<float>(l.normal_levels)) * (l.normal_levels - t);
    return p + std::max(0.f, empty - padding);
  };
  layout.focus_below_top_rest = true;
  scroll_.Build(
      *scroll_rect_, template_, template_, layout,
      [this](int64_t segment, Node& item) { OnBindMapItem(segment, item); },
      [this](Node& item) { OnRecycleMapItem(item); },
      [this](Node& item) -> Node* {
        const auto found = items_.find(item.Id());
        return found == items_.end() ? nullptr : found->second->GetLevelBlock(CurrentLevelId());
      });
  scroll_rect_->GetOrAddComponent<JourneyMapPointer>().Init(&scroll_, [this] { return !Gone(); });
}

void JourneyBaseMain::OnBindMapItem(int64_t segment, Node& item) {
  const bool preview = segment > scroll_.MaxSegment();
  item.SetName(segment == 0
                   ? "JourneyItemBottom_Segment_0"
                   : Format(preview ? "JourneyItemPreview_Segment_{0}" : "JourneyItem_Segment_{0}", segment));
  std::unique_ptr<JourneyPresetItem>& view = items_[item.Id()];
  const JourneyTheme& theme = Theme();
  if (!view) view = std::make_unique<JourneyPresetItem>(item, theme.sprites, *this, theme.marks_road_ends);
  const JourneyNewDataManager* cycles = Cycles();
  view->Bind(
      scroll_.FirstLevelOf(segment), CurrentLevelId(), scroll_.Layout().max_visible_level,
      cycles ? cycles->PeriodId() : 0, preview, IsPeriodCompleted(),
      [this](int level) { return StarCount(level); },
      [this](int level) {
        AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameJourneyMainLevelId,
                                              analyze::BtnClick::SourceEnum::SourceJourneyMain);
        EnterJourneyLevel(level);
      });
}

void JourneyBaseMain::OnRecycleMapItem(Node& item) {
  const auto found = items_.find(item.Id());
  if (found == items_.end()) return;
  found->second->Dispose();
  items_.erase(found);
}

void JourneyBaseMain::OnUpdate() {
  PopupBase::OnUpdate();
  if (!Gone()) scroll_.Tick(Time::UnscaledDeltaTime());
}

// ---- Leaving

void JourneyBaseMain::EnterJourneyLevel(int level) {
  if (Gone() || entering_) return;
  if (Preview()) {
    if (data_->DebugOnLevelClick) data_->DebugOnLevelClick(level);
    return;
  }
  UGUIUtil::SetActive(bg2_, true);
  JourneyUILogic* logic = LogicManager::Find<JourneyUILogic>();
  // The level is resolved before the map goes, so that a level the cycle refuses leaves the map open.
  if (!logic || !CanEnter(level) || !logic->CanEnterLevelGame(level)) {
    DebugUtility::Log(kTag, Format("JourneyNew level start blocked. levelId={0}", level));
    return;
  }
  ShowTouchMask();
  entering_ = true;
  pending_level_ = level;
  JourneyUILogic::HideHomeForMapLeave();
  UGUIManager::Instance().CloseUI(Theme().main_ui_name);
  enter_timer_ = timers.Delay(EnterJourneyGameAfterOutroSeconds, [this] {
    enter_timer_ = nullptr;
    const int entering = std::exchange(pending_level_, 0);
    if (JourneyUILogic* now = LogicManager::Find<JourneyUILogic>(); now && entering > 0)
      now->EnterLevelFromMap(entering);
  });
}

void JourneyBaseMain::OnClickClose() {
  if (Gone() || entering_) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  ShowTouchMask();
  UGUIManager::Instance().CloseUI(Theme().main_ui_name);
}

void JourneyBaseMain::DoShowAnimation(const std::string&) {
  Animator* animator = GetNode().GetComponent<Animator>();
  const char* state = Theme().show_animation;
  if (!animator || !animator->HasState(state)) return OnShown();
  ShowTouchMask();
  animator->Play(state);
  finish_timer_ = timers.Delay(ShowSeconds, [this] {
    finish_timer_ = nullptr;
    HideTouchMask();
    OnShown();
  });
}

void JourneyBaseMain::OnShown() {
  OnOpenFinish();
  TryShowButtonGoGuide();
}

void JourneyBaseMain::SetInput(bool on) {
  if (m_GraphicRaycaster) m_GraphicRaycaster->SetEnabled(on);
}

bool JourneyBaseMain::ShouldShowButtonGoGuide() const {
  const JourneyNewDataManager* cycles = Cycles();
  return !Preview() && !IsPeriodCompleted() && cycles && !cycles->HasCompletedMainGoGuide() && CurrentGo() &&
         CurrentGo()->GetNode().ActiveInHierarchy() &&
         JourneyUILogic::HasPanel(UIStringConfig::JOURNEY_GUIDE);
}

void JourneyBaseMain::TryShowButtonGoGuide() {
  guide_retry_ = nullptr;
  if (Gone()) return;
  if (!ShouldShowButtonGoGuide()) return SetInput(true);
  UGUIManager& ui = UGUIManager::Instance();
  // The home guide that led here may still be on its way out: look again on the next frame.
  if (ui.IsUIOpen(UIStringConfig::JOURNEY_GUIDE)) {
    guide_retry_ = timers.Delay(1 / 60.f, [this] { TryShowButtonGoGuide(); });
    return;
  }
  auto data = std::make_shared<JourneyGuideUIData>();
  const Ref<Button> go = CurrentGo();
  data->TargetButton = go;
  data->TargetObject = go->GetNode().Parent() ? go->GetNode().Parent() : &go->GetNode();
  data->Message = Localization::Get("journey_guide_2");
  data->OnTargetUnavailable = Bound(this, [this] { SetInput(true); });
  JourneyNewDataManager::Instance().MarkMainGoGuideCompleted();
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameJourneyGuide2,
                                       analyze::DlgShow::SourceEnum::SourceJourneyMain);
  ui.ShowUI<JourneyGuide>(UIStringConfig::JOURNEY_GUIDE, data, this, [this](JourneyGuide* guide) {
    if (!guide || !guide->IsReady()) SetInput(true);
  });
}

void JourneyBaseMain::DoHideAnimation(const std::string&) {
  Animator* animator = GetNode().GetComponent<Animator>();
  const char* state = Theme().hide_animation;
  if (!animator || !animator->HasState(state)) return OnCloseFinish();
  ShowTouchMask();
  animator->Play(state);
  finish_timer_ = timers.Delay(HideSeconds, [this] {
    finish_timer_ = nullptr;
    OnCloseFinish();
  });
}

void JourneyBaseMain::NotifyClosed() {
  if (notified_closed_) return;
  notified_closed_ = true;
  if (std::function<void()> closed = std::exchange(on_closed_, nullptr)) closed();
}

void JourneyBaseMain::OnCloseFinish() {
  NotifyClosed();
  const int entering = std::exchange(pending_level_, 0);
  entering_ = false;
  if (enter_timer_) timers.Remove(enter_timer_);
  enter_timer_ = nullptr;
  HideBoxTip(true);
  for (auto& [id, view] : items_) view->Dispose();
  items_.clear();
  scroll_.TearDown();
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
  // Without a clip the close ends before the short wait for the level: it starts here then.
  if (JourneyUILogic* logic = LogicManager::Find<JourneyUILogic>(); logic && entering > 0)
    logic->EnterLevelFromMap(entering);
}

}  // namespace purlwick
