/*
 * Runs a map panel from opening to closing, with the subclass supplying progress, names and
 * segment views through virtual methods. OnInit finds the nodes, fills the Go button and chest bar
 * and starts the map load; BuildMap then hands the scroller callbacks that keep segments_ in step
 * with its pooled nodes. Leaving for a level goes through pending_level_, which either a short
 * timer or OnCloseFinish takes, whichever comes first, so the level starts once. Gone() and
 * entering_ guard the taps and delayed callbacks that could arrive while the panel is on its way
 * out.
 */
#include "features/journey/ui/journey_map_panel.h"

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
#include "features/journey/ui/journey_ui_logic.h"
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

}  // namespace

// ---- Opening

void JourneyMapPanel::OnInit(UIDataPtr data) {
  // The argument is read before `data` is moved into the base call below.
  on_closed_ = ReadArguments(data);
  notified_closed_ = false;
  PopupBase::OnInit(std::move(data));
  scroll_rect_ = Find("Scroll View");
  go_ = Find<Button>("Btn_Go");
  pinata_go_ = Find<Button>("Btn_PinataLevel");
  // Starts hidden; RefreshGoButton below decides which of the two buttons shows.
  UGUIUtil::SetActive(pinata_go_, false);
  go_text_ = go_ ? UGUIUtil::FindChildText(go_, "LevelText") : nullptr;
  box_slider_ = Find<Slider>("BoxSlider");
  box_text_ = box_slider_ ? UGUIUtil::FindChildText(box_slider_, "progress") : nullptr;
  box_button_ = Find<Button>("BoxBtn");
  box_tip_ = Find("BoxSliderTipNode");
  bg2_ = Find("Bg2");
  for (const char* go : {"Btn_Go", "Btn_PinataLevel"}) {
    // Both buttons share one action, and the level is read at the tap, not when the panel opens.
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
  if (scroll_rect_)
    LoadMap();
  else
    DebugUtility::LogError(kTag, "Scroll View is missing.");
  // The first time, the player leaves through the guided Go button.
  if (ShouldShowButtonGoGuide()) SetInput(false);
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameJourneyMain,
                                       analyze::DlgShow::SourceEnum::SourceHomepageScr);
}

void JourneyMapPanel::RefreshGoButton() {
  const int level = CurrentLevelId();
  const bool can_enter = CanEnter(level);
  const auto& is_pinata = JourneyCompleteRows::Current().is_pinata_level;
  // is_pinata is a std::function that may be empty, so it is tested before it is called. Without a
  // pinata button the normal Go stays, even on a pinata level.
  const bool pinata = can_enter && !Preview() && pinata_go_ && is_pinata && is_pinata(level);
  UGUIUtil::SetActive(pinata_go_, pinata);
  UGUIUtil::SetActive(go_, !pinata);
  UGUIUtil::SetInteractable(go_, can_enter);
  UGUIUtil::SetInteractable(pinata_go_, can_enter);
  UGUIUtil::SetTerm(go_text_, "home_play", level);
  if (pinata_go_) UGUIUtil::SetTerm(UGUIUtil::FindChildText(pinata_go_, "LevelText"), "home_play", level);
}

Ref<Button> JourneyMapPanel::CurrentGo() const {
  return pinata_go_ && pinata_go_->GetNode().ActiveSelf() ? pinata_go_ : go_;
}

void JourneyMapPanel::RefreshBoxProgress() {
  const JourneyChestProgress chest = ChestProgress();
  const int progress = std::max(0, chest.stars);
  // A target of at least 1 keeps the division below defined. With 12 stars of 10 the bar stops at
  // full while the text still reads 12/10.
  const int target = std::max(1, chest.target);
  if (box_slider_)
    box_slider_->SetValueWithoutNotify(std::clamp(static_cast<float>(progress) / target, 0.f, 1.f));
  UGUIUtil::SetText(box_text_, Format("{0}/{1}", progress, target));
}

void JourneyMapPanel::RefreshRewardPreview() {
  const std::vector<JourneyRewardItem> rewards = NextChestRewards();
  const Ref<Node> content = box_tip_ ? UGUIUtil::FindChildObject(box_tip_, "BoxSliderTip") : nullptr;
  // The tip has three slots, Item1 to Item3. Two rewards hide the third slot, and rewards past the
  // third are not drawn.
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
    // With no sprite name the icon keeps the picture it has.
    if (const Ref<Image> icon = UGUIUtil::FindChildImage(node, "Icon"); icon && !sprite.empty())
      SetScopedSprite(kCommonAtlas, sprite, icon);
    UGUIUtil::SetText(UGUIUtil::FindChildText(node, "Text (Label)"), "x" + ToText(reward.Count));
  }
  if (const Ref<Node> bg = box_tip_ ? UGUIUtil::FindChildObject(box_tip_, "Bg") : nullptr)
    bg->SetSize({ChestTipWidth(rewards.size()), bg->Size().y});
  // With nothing to preview, the chest button cannot be pressed, so an empty tip is not opened.
  UGUIUtil::SetInteractable(box_button_, !rewards.empty());
}

// ---- The chest tip

void JourneyMapPanel::OnClickBoxButton() {
  // A second tap within the 2 seconds closes the tip. The old timer goes first so that it cannot
  // cut short a tip opened later.
  if (box_tip_timer_) timers.Remove(box_tip_timer_);
  box_tip_timer_ = nullptr;
  if (box_tip_showing_) return HideBoxTip(false);
  ShowBoxTip();
  box_tip_timer_ = timers.Delay(BoxTipDuration, [this] {
    box_tip_timer_ = nullptr;
    HideBoxTip(false);
  });
}

void JourneyMapPanel::ShowBoxTip() {
  if (!box_tip_) return;
  // A hide tween may still be running; left alone it would go on shrinking the tip and switch it
  // off at its end.
  box_tip_tween_.Kill();
  box_tip_showing_ = true;
  box_tip_->SetActive(true);
  box_tip_->SetLocalScale(0);
  box_tip_tween_ = Tween::Scale(box_tip_, 1, BoxTipTweenDuration).SetEase(Ease::OutBack);
}

// Drops the timer and tween before anything else, so one call settles the tip from any state. With
// `at_once` it is switched off directly; otherwise it shrinks first and is switched off when the
// tween completes.
void JourneyMapPanel::HideBoxTip(bool at_once) {
  if (box_tip_timer_) timers.Remove(box_tip_timer_);
  box_tip_timer_ = nullptr;
  box_tip_showing_ = false;
  box_tip_tween_.Kill();
  if (!box_tip_) return;
  if (at_once || !box_tip_->ActiveSelf()) {
    // Scale goes back to 1 because a killed tween can leave the tip at any size in between.
    box_tip_->SetLocalScale(1);
    if (at_once) box_tip_->SetActive(false);
    return;
  }
  const Ref<Node> tip = box_tip_;
  box_tip_tween_ =
      Tween::Scale(box_tip_, 0, BoxTipTweenDuration).SetEase(Ease::InBack).OnComplete([this, tip] {
        // Once the panel is closing, OnCloseFinish puts the tip away itself.
        if (Gone() || !tip) return;
        tip->SetActive(false);
        tip->SetLocalScale(1);
      });
}

// ---- The map

bool JourneyMapPanel::CanBuildMap() const { return !Gone() && !scroll_.IsBuilt() && scroll_rect_; }

void JourneyMapPanel::BuildMap(std::shared_ptr<Template> normal, std::shared_ptr<Template> bottom,
                               const JourneyMapLayout& layout) {
  if (!CanBuildMap()) return;
  // The scroller gets three callbacks: bind a segment to a node, recycle a node, and find the
  // current level's block in a node. The last answers null for a node with no view or one that
  // does not show that level.
  scroll_.Build(
      *scroll_rect_, std::move(normal), std::move(bottom), layout,
      [this](int64_t segment, Node& item) { OnBindMapItem(segment, item); },
      [this](Node& item) { OnRecycleMapItem(item); },
      [this](Node& item) -> Node* {
        const auto found = segments_.find(item.Id());
        return found == segments_.end() ? nullptr : found->second->GetLevelBlock(CurrentLevelId());
      });
  scroll_rect_->GetOrAddComponent<JourneyMapPointer>().Init(&scroll_, [this] { return !Gone(); });
}

void JourneyMapPanel::OnBindMapItem(int64_t segment, Node& item) {
  // Segments past MaxSegment are previews: with a maximum of 4, segment 5 is named
  // JourneyItemPreview_Segment_5. Segment 0 always takes the bottom name.
  const bool preview = segment > scroll_.MaxSegment();
  item.SetName(segment == 0
                   ? "JourneyItemBottom_Segment_0"
                   : Format(preview ? "JourneyItemPreview_Segment_{0}" : "JourneyItem_Segment_{0}", segment));
  // Indexing the map adds an empty pointer for a node not seen before, and BindSegment fills it
  // through the reference.
  BindSegment(segment, preview, item, segments_[item.Id()]);
}

void JourneyMapPanel::OnRecycleMapItem(Node& item) {
  const auto found = segments_.find(item.Id());
  if (found == segments_.end()) return;
  // Dispose comes before the erase: the button listeners are registered under the view and must go
  // while it still exists.
  found->second->Dispose();
  segments_.erase(found);
}

void JourneyMapPanel::OnClickMapLevel(int level) {
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameJourneyMainLevelId,
                                        analyze::BtnClick::SourceEnum::SourceJourneyMain);
  EnterJourneyLevel(level);
}

void JourneyMapPanel::OnUpdate() {
  PopupBase::OnUpdate();
  // Unscaled time keeps the map moving when the game's time scale is zero.
  if (!Gone()) scroll_.Tick(Time::UnscaledDeltaTime());
}

// ---- Leaving

void JourneyMapPanel::EnterJourneyLevel(int level) {
  // Once a level is on its way in, more taps on Go or on a map level do nothing.
  if (Gone() || entering_) return;
  if (Preview()) return OnPreviewLevelClick(level);
  UGUIUtil::SetActive(bg2_, true);
  JourneyUILogic* logic = LogicManager::Find<JourneyUILogic>();
  // The level is resolved before the map goes, so that a level the journey refuses leaves the map open.
  if (!logic || !CanEnter(level) || !logic->CanEnterLevelGame(level)) {
    DebugUtility::Log(kTag, Format("{0} level start blocked. levelId={1}", Names().journey, level));
    return;
  }
  ShowTouchMask();
  // Both are set before CloseUI, since a close without a clip can reach OnCloseFinish early and
  // must find the level there.
  entering_ = true;
  pending_level_ = level;
  JourneyUILogic::HideHomeForMapLeave();
  UGUIManager::Instance().CloseUI(Names().panel);
  // With an out clip the close takes 0.5 seconds, so this timer fires first, at 0.3, and the level
  // starts under the clip. The exchange leaves 0 behind, so OnCloseFinish does not start it again.
  enter_timer_ = timers.Delay(EnterJourneyGameAfterOutroSeconds, [this] {
    enter_timer_ = nullptr;
    const int entering = std::exchange(pending_level_, 0);
    if (JourneyUILogic* now = LogicManager::Find<JourneyUILogic>(); now && entering > 0)
      now->EnterLevelFromMap(entering);
  });
}

void JourneyMapPanel::OnClickClose() {
  // A close is ignored while a level is being entered, as that path is already closing the panel.
  if (Gone() || entering_) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  ShowTouchMask();
  UGUIManager::Instance().CloseUI(Names().panel);
}

void JourneyMapPanel::DoShowAnimation(const std::string&) {
  Animator* animator = GetNode().GetComponent<Animator>();
  const char* state = Names().show_animation;
  // Without an animator or the named state the panel counts as shown at once, with no touch mask
  // to lift.
  if (!animator || !animator->HasState(state)) return OnShown();
  ShowTouchMask();
  animator->Play(state);
  // The end comes from a fixed 1.33 second timer rather than from the clip, so a longer clip needs
  // ShowSeconds raised with it.
  finish_timer_ = timers.Delay(ShowSeconds, [this] {
    finish_timer_ = nullptr;
    HideTouchMask();
    OnShown();
  });
}

void JourneyMapPanel::OnShown() {
  OnOpenFinish();
  TryShowButtonGoGuide();
}

// Switches touch for the whole panel. OnInit turns it off when the guide is due, and
// TryShowButtonGoGuide turns it on again if the guide is no longer due or does not open.
void JourneyMapPanel::SetInput(bool on) {
  if (m_GraphicRaycaster) m_GraphicRaycaster->SetEnabled(on);
}

bool JourneyMapPanel::ShouldShowButtonGoGuide() const {
  // One guide for every map: the themed cycles' record keeps whether it was shown.
  const auto* cycles = JourneyNewDataManager::InstanceOrNull();
  return !Preview() && !IsPeriodCompleted() && cycles && cycles->IsBound() &&
         !cycles->HasCompletedMainGoGuide() && CurrentGo() && CurrentGo()->GetNode().ActiveInHierarchy() &&
         JourneyUILogic::HasPanel(UIStringConfig::JOURNEY_GUIDE);
}

// Runs once the panel is shown, and again from its own timer while another guide is open. The
// conditions are checked afresh each time, as they may have changed during the wait.
void JourneyMapPanel::TryShowButtonGoGuide() {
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
  // The guide points at the button's parent node, or at the button itself when it has none.
  data->TargetObject = go->GetNode().Parent() ? go->GetNode().Parent() : &go->GetNode();
  data->Message = Localization::Get("journey_guide_2");
  data->OnTargetUnavailable = Bound(this, [this] { SetInput(true); });
  // Recorded before ShowUI, so the record stands even if the guide then fails to open; the
  // callback below gives touch back in that case.
  JourneyNewDataManager::Instance().MarkMainGoGuideCompleted();
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameJourneyGuide2,
                                       analyze::DlgShow::SourceEnum::SourceJourneyMain);
  ui.ShowUI<JourneyGuide>(UIStringConfig::JOURNEY_GUIDE, data, this, [this](JourneyGuide* guide) {
    if (!guide || !guide->IsReady()) SetInput(true);
  });
}

// Mirrors the show: clip, fixed timer, then OnCloseFinish. Without a clip the close finishes
// within this call.
void JourneyMapPanel::DoHideAnimation(const std::string&) {
  Animator* animator = GetNode().GetComponent<Animator>();
  const char* state = Names().hide_animation;
  if (!animator || !animator->HasState(state)) return OnCloseFinish();
  ShowTouchMask();
  animator->Play(state);
  finish_timer_ = timers.Delay(HideSeconds, [this] {
    finish_timer_ = nullptr;
    OnCloseFinish();
  });
}

void JourneyMapPanel::NotifyClosed() {
  // The flag lets the callback run once per opening, and OnInit resets it. The callback is also
  // moved out before the call, so it is released afterwards.
  if (notified_closed_) return;
  notified_closed_ = true;
  if (std::function<void()> closed = std::exchange(on_closed_, nullptr)) closed();
}

void JourneyMapPanel::OnCloseFinish() {
  NotifyClosed();
  // Taken before the cleanup into a local, which the last step uses after the base has closed. It
  // is 0 when the timer already started the level or the player simply closed the map.
  const int entering = std::exchange(pending_level_, 0);
  entering_ = false;
  // Otherwise the timer would outlast the close it was waiting on.
  if (enter_timer_) timers.Remove(enter_timer_);
  enter_timer_ = nullptr;
  HideBoxTip(true);
  // Views are disposed and cleared before the scroller is torn down, so they unbind while their
  // nodes are still in place. If the teardown recycles nodes, OnRecycleMapItem finds no view and
  // returns.
  for (auto& [id, view] : segments_) view->Dispose();
  segments_.clear();
  scroll_.TearDown();
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
  // Without a clip the close ends before the short wait for the level: it starts here then.
  if (JourneyUILogic* logic = LogicManager::Find<JourneyUILogic>(); logic && entering > 0)
    logic->EnterLevelFromMap(entering);
}

}  // namespace purlwick
