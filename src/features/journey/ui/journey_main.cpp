#include "features/journey/ui/journey_main.h"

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
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/journey/ui/journey_guide.h"
#include "features/journey/ui/journey_ui_logic.h"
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

JourneyDataManager* Classic() {
  auto* journey = JourneyDataManager::InstanceOrNull();
  return journey && journey->IsBound() ? journey : nullptr;
}

int CountLevelBlocks(const Template& source) {
  int count = 0;
  const_cast<Node&>(source.Root()).Visit([&count](Node& node) {
    if (node.Name().starts_with("LevelBlock")) ++count;
  });
  return count;
}

}  // namespace

int JourneyMain::CurrentLevel() const {
  const JourneyDataManager* journey = Classic();
  return std::max(1, journey ? journey->LevelId() : 1);
}

void JourneyMain::OnInit(UIDataPtr data) {
  if (const auto* args = dynamic_cast<JourneyMainUIData*>(data.get())) on_closed_ = args->OnClosed;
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
      EnterJourneyLevel(CurrentLevel());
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
  LoadTemplates();
  // The first time, the player leaves through the guided Go button.
  if (ShouldShowButtonGoGuide()) SetInput(false);
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameJourneyMain,
                                       analyze::DlgShow::SourceEnum::SourceHomepageScr);
}

void JourneyMain::RefreshGoButton() {
  const auto& is_pinata = JourneyCompleteRows::Current().is_pinata_level;
  const bool pinata = pinata_go_ && is_pinata && is_pinata(CurrentLevel());
  UGUIUtil::SetActive(pinata_go_, pinata);
  UGUIUtil::SetActive(go_, !pinata);
  UGUIUtil::SetTerm(go_text_, "home_play", CurrentLevel());
  if (pinata_go_)
    UGUIUtil::SetTerm(UGUIUtil::FindChildText(pinata_go_, "LevelText"), "home_play", CurrentLevel());
}

Ref<Button> JourneyMain::CurrentGo() const {
  return pinata_go_ && pinata_go_->GetNode().ActiveSelf() ? pinata_go_ : go_;
}

void JourneyMain::RefreshBoxProgress() {
  const JourneyDataManager* journey = Classic();
  const int progress = std::max(0, journey ? journey->GetStartNumThisRound() : 0);
  const int target = std::max(1, journey ? journey->GetRoundStarTarget() : 1);
  if (box_slider_)
    box_slider_->SetValueWithoutNotify(std::clamp(static_cast<float>(progress) / target, 0.f, 1.f));
  UGUIUtil::SetText(box_text_, Format("{0}/{1}", progress, target));
}

void JourneyMain::RefreshRewardPreview() {
  const JourneyDataManager* journey = Classic();
  const std::vector<JourneyRewardItem> rewards =
      journey ? journey->GetNextRewardPreview() : std::vector<JourneyRewardItem>{};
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
    const float width = rewards.size() >= 3 ? 359.6f : 282.3f;
    bg->SetSize({width, bg->Size().y});
  }
  UGUIUtil::SetInteractable(box_button_, !rewards.empty());
}

// ---- The chest tip

void JourneyMain::OnClickBoxButton() {
  if (box_tip_timer_) timers.Remove(box_tip_timer_);
  box_tip_timer_ = nullptr;
  if (box_tip_showing_) return HideBoxTip(false);
  ShowBoxTip();
  box_tip_timer_ = timers.Delay(BoxTipDuration, [this] {
    box_tip_timer_ = nullptr;
    HideBoxTip(false);
  });
}

void JourneyMain::ShowBoxTip() {
  if (!box_tip_) return;
  box_tip_tween_.Kill();
  box_tip_showing_ = true;
  box_tip_->SetActive(true);
  box_tip_->SetLocalScale(0);
  box_tip_tween_ = Tween::Scale(box_tip_, 1, BoxTipTweenDuration).SetEase(Ease::OutBack);
}

void JourneyMain::HideBoxTip(bool at_once) {
  if (box_tip_timer_) timers.Remove(box_tip_timer_);
  box_tip_timer_ = nullptr;
  box_tip_showing_ = false;
  box_tip_tween_.Kill();
  if (!box_tip_) return;
  if (at_once || !box_tip_->ActiveSelf()) {
    box_tip_->SetLocalScale(1);
    box_tip_->SetActive(at_once ? false : box_tip_->ActiveSelf());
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

void JourneyMain::LoadTemplates() {
  if (!scroll_rect_) return DebugUtility::LogError(kTag, "Scroll View is missing.");
  for (const char* name : {NormalItemTemplateName, BottomItemTemplateName}) {
    const std::string path = AssetUtility::GetUITemplateAsset(JourneyTemplatePath, name);
    AssetManager::Instance().LoadAsset<Template>(this, path, [this, name](std::shared_ptr<Template> source) {
      if (Gone()) return;
      if (!source) return DebugUtility::LogError(kTag, Format("Failed to load {0}.", name));
      (std::string_view(name) == NormalItemTemplateName ? normal_ : bottom_) = std::move(source);
      TryCreateMapList();
    });
  }
}

void JourneyMain::TryCreateMapList() {
  if (Gone() || scroll_.IsBuilt() || !scroll_rect_ || !normal_ || !bottom_) return;
  JourneyMapLayout layout;
  layout.normal_levels = CountLevelBlocks(*normal_);
  layout.bottom_levels = CountLevelBlocks(*bottom_);
  if (layout.normal_levels < 1 || layout.bottom_levels < 1) {
    DebugUtility::LogError(kTag, Format("Invalid LevelBlock count. normal:{0}, bottom:{1}",
                                        layout.normal_levels, layout.bottom_levels));
    return;
  }
  const Vec2 normal_size = normal_->Root().Size();
  const Vec2 bottom_size = bottom_->Root().Size();
  layout.normal_height = normal_size.x > 0 && normal_size.y > 0 ? normal_size.y : 466;
  layout.bottom_height = bottom_size.x > 0 && bottom_size.y > 0 ? bottom_size.y : 344;
  layout.current_level = CurrentLevel();
  layout.max_visible_level = layout.current_level + FutureLevelCount;
  layout.preview_segments = PreviewItemCount;
  layout.top_padding = layout.bottom_padding = 0;
  layout.top_rest = [](const JourneyMapScroll& scroll) { return 2 * scroll.Layout().normal_height; };
  layout.focus_below_top_rest = false;
  scroll_.Build(
      *scroll_rect_, normal_, bottom_, layout,
      [this](int64_t segment, Node& item) { OnBindMapItem(segment, item); },
      [this](Node& item) { OnRecycleMapItem(item); },
      [this](Node& item) -> Node* {
        const auto found = items_.find(item.Id());
        return found == items_.end() ? nullptr : found->second->GetLevelBlock(CurrentLevel());
      });
  scroll_rect_->GetOrAddComponent<JourneyMapPointer>().Init(&scroll_, [this] { return !Gone(); });
}

void JourneyMain::OnBindMapItem(int64_t segment, Node& item) {
  const bool preview = segment > scroll_.MaxSegment();
  item.SetName(segment == 0
                   ? "JourneyItemBottom_Segment_0"
                   : Format(preview ? "JourneyItemPreview_Segment_{0}" : "JourneyItem_Segment_{0}", segment));
  std::unique_ptr<JourneyItem>& view = items_[item.Id()];
  if (!view) view = std::make_unique<JourneyItem>(item);
  const JourneyDataManager* journey = Classic();
  view->Bind(
      scroll_.FirstLevelOf(segment), CurrentLevel(), scroll_.Layout().max_visible_level, preview,
      [journey](int level) { return journey ? journey->GetLevelStarNum(level) : 0; },
      [this](int level) {
        AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameJourneyMainLevelId,
                                              analyze::BtnClick::SourceEnum::SourceJourneyMain);
        EnterJourneyLevel(level);
      });
}

void JourneyMain::OnRecycleMapItem(Node& item) {
  const auto found = items_.find(item.Id());
  if (found == items_.end()) return;
  found->second->ClearButtonListeners();
  items_.erase(found);
}

void JourneyMain::OnUpdate() {
  PopupBase::OnUpdate();
  if (!Gone()) scroll_.Tick(Time::UnscaledDeltaTime());
}

// ---- Leaving

void JourneyMain::EnterJourneyLevel(int level) {
  if (Gone() || entering_) return;
  UGUIUtil::SetActive(bg2_, true);
  JourneyUILogic* logic = LogicManager::Find<JourneyUILogic>();
  // The level is resolved before the map goes, so that a level the journey refuses leaves the map open.
  if (!logic || level < 1 || level > CurrentLevel() || !logic->CanEnterLevelGame(level)) {
    DebugUtility::Log(kTag, Format("Journey level start blocked. levelId={0}", level));
    return;
  }
  ShowTouchMask();
  entering_ = true;
  pending_level_ = level;
  JourneyUILogic::HideHomeForMapLeave();
  UGUIManager::Instance().CloseUI(UIStringConfig::JOURNEY_MAIN);
  enter_timer_ = timers.Delay(EnterJourneyGameAfterOutroSeconds, [this] {
    enter_timer_ = nullptr;
    const int entering = std::exchange(pending_level_, 0);
    if (JourneyUILogic* now = LogicManager::Find<JourneyUILogic>(); now && entering > 0)
      now->EnterLevelFromMap(entering);
  });
}

void JourneyMain::OnClickClose() {
  if (Gone() || entering_) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  ShowTouchMask();
  UGUIManager::Instance().CloseUI(UIStringConfig::JOURNEY_MAIN);
}

void JourneyMain::DoShowAnimation(const std::string&) {
  Animator* animator = GetNode().GetComponent<Animator>();
  if (!animator || !animator->HasState("JourneyMain_come")) return OnShown();
  ShowTouchMask();
  animator->Play("JourneyMain_come");
  finish_timer_ = timers.Delay(ShowSeconds, [this] {
    finish_timer_ = nullptr;
    HideTouchMask();
    OnShown();
  });
}

void JourneyMain::OnShown() {
  OnOpenFinish();
  TryShowButtonGoGuide();
}

void JourneyMain::SetInput(bool on) {
  if (m_GraphicRaycaster) m_GraphicRaycaster->SetEnabled(on);
}

bool JourneyMain::ShouldShowButtonGoGuide() const {
  const auto* cycles = JourneyNewDataManager::InstanceOrNull();
  return cycles && cycles->IsBound() && !cycles->HasCompletedMainGoGuide() && CurrentGo() &&
         CurrentGo()->GetNode().ActiveInHierarchy() &&
         JourneyUILogic::HasPanel(UIStringConfig::JOURNEY_GUIDE);
}

void JourneyMain::TryShowButtonGoGuide() {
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

void JourneyMain::DoHideAnimation(const std::string&) {
  Animator* animator = GetNode().GetComponent<Animator>();
  if (!animator || !animator->HasState("JourneyMain_out")) return OnCloseFinish();
  ShowTouchMask();
  animator->Play("JourneyMain_out");
  finish_timer_ = timers.Delay(HideSeconds, [this] {
    finish_timer_ = nullptr;
    OnCloseFinish();
  });
}

void JourneyMain::NotifyClosed() {
  if (notified_closed_) return;
  notified_closed_ = true;
  if (std::function<void()> closed = std::exchange(on_closed_, nullptr)) closed();
}

void JourneyMain::OnCloseFinish() {
  NotifyClosed();
  // A level chosen on the map still starts when the close ends before the short wait for it.
  const int entering = std::exchange(pending_level_, 0);
  entering_ = false;
  if (enter_timer_) timers.Remove(enter_timer_);
  enter_timer_ = nullptr;
  HideBoxTip(true);
  for (auto& [id, view] : items_) view->ClearButtonListeners();
  items_.clear();
  scroll_.TearDown();
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
  if (JourneyUILogic* logic = LogicManager::Find<JourneyUILogic>(); logic && entering > 0)
    logic->EnterLevelFromMap(entering);
}

}  // namespace purlwick
