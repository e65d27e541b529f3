/*
 * Fills the win screen's row from the first claimable mission, slides it in, holds it and slides
 * it out. The queued tip task refreshes the row and plays the show sequence, which chains into the
 * out sequence; the completion handed along that chain finishes the task. RefreshDailyMissionItem
 * sets has_item_to_show_, which both the task's condition and the show sequence read, so a refresh
 * has to come before either. Mission messages also refresh the row, whether or not a tip is
 * queued.
 */
#include "features/missions/ui/settlement_mission_item.h"

#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/task_names.h"

namespace purlwick {

LevelCompleteMissionItem* LevelCompleteMissionItem::AttachTo(Node& screen) {
  Node* node = screen.FindDeep(NodeName);
  return node ? &node->GetOrAddComponent<LevelCompleteMissionItem>() : nullptr;
}

bool LevelCompleteMissionItem::CanShowDailyMissionSettlementItem() {
  const DailyMissionDataManager* missions = DailyMissionDataManager::InstanceOrNull();
  return missions && missions->IsBound() && DailyMissionDataManager::CanShowSettlementMissionItem();
}

void LevelCompleteMissionItem::Awake() { Bind(); }

// One call drops both registrations made in Bind, whose callbacks capture this component. The
// instance test covers a teardown in which the message manager has gone first.
void LevelCompleteMissionItem::OnDestroy() {
  if (MessageManager::HasInstance()) MessageManager::Instance().UnregisterMessages(this);
}

void LevelCompleteMissionItem::Bind() {
  // Awake and every refresh call this. The flag keeps the messages and the button handlers from
  // being registered twice.
  if (bound_) return;
  bound_ = true;
  // The row starts hidden, so it binds on first use rather than when its node wakes.
  if (MessageManager::HasInstance()) {
    MessageManager& messages = MessageManager::Instance();
    messages.RegisterMessage(MessageIdConfig::ON_DAILY_MISSION_PROGRESS_UPDATE, this,
                             [this] { RefreshDailyMissionItem(); });
    messages.RegisterMessage(MessageIdConfig::ON_DAILY_MISSION_UPDATE, this,
                             [this](int) { RefreshDailyMissionItem(); });
  }
  Node& root = GetNode();
  root_button_ = &root.GetOrAddComponent<Button>();
  root_button_->transition = Transition::None;
  animator_ = root.GetComponentInChildren<Animator>();
  if (Node* content = root.Find("Content")) {
    claim_button_ = UGUIUtil::FindChild<Button>(content, "ButtonGreen");
    go_button_ = UGUIUtil::FindChild<Button>(content, "ButtonBlue");
    finished_ = content->Find("Finesh");
    name_text_ = UGUIUtil::FindChild<Label>(content, "Other/NameTxt");
    points_text_ = UGUIUtil::FindChild<Label>(content, "Coin/ValueTxt");
    slider_ = UGUIUtil::FindChild<Slider>(content, "BoxSlider");
    if (slider_) progress_text_ = slider_->GetNode().GetComponentInChildren<Label>();
  }
  // A tap on the row or on either button leads to the same handler. Children that the screen lacks
  // are skipped, so a partial layout still works.
  for (const Ref<Button>& button : {root_button_, claim_button_, go_button_}) {
    if (!button) continue;
    button->transition = Transition::None;
    UGUIUtil::BindButton(button, this, [this] { OnDailyMissionItemClicked(); });
  }
}

// Fills the row but does not make it visible: it hides the node when there is no mission, and the
// show sequence is what activates it.
void LevelCompleteMissionItem::RefreshDailyMissionItem() {
  Bind();
  const DailyMissionUILogic* logic = LogicManager::Find<DailyMissionUILogic>();
  std::optional<DailyMissionItemViewModel> mission;
  if (CanShowDailyMissionSettlementItem() && logic) mission = logic->GetFirstClaimableMissionForSettlement();
  has_item_to_show_ = mission.has_value();
  if (!mission) {
    GetNode().SetActive(false);
    return;
  }
  if (name_text_) {
    // A mission without a language key shows its bare id; otherwise the target count is passed as
    // the text's argument.
    name_text_->SetText(mission->LanguageKey.empty()
                            ? Format("{0}", mission->MissionId)
                            : Localization::Get(mission->LanguageKey, mission->TargetProgress));
  }
  UGUIUtil::SetText(points_text_, Format("{0}", mission->RewardPoints));
  const int shown = mission->ShownProgress();
  if (slider_) {
    // A target below 1 gives an empty bar instead of a division by zero. With 3 shown of 4, the
    // bar stands at 0.75.
    slider_->SetValueWithoutNotify(
        mission->TargetProgress >= 1 ? static_cast<float>(shown) / mission->TargetProgress : 0);
  }
  UGUIUtil::SetText(progress_text_, mission->ProgressText());
  // The mission shown here is claimable, so Claim is the one state turned on and the other two are
  // cleared.
  UGUIUtil::SetActive(claim_button_, true);
  UGUIUtil::SetActive(go_button_, false);
  UGUIUtil::SetActive(finished_, false);
}

// Falls back when the animator is missing or lacks the state, so the timed steps below have a
// length to wait for.
float LevelCompleteMissionItem::ClipLength(const char* state, float fallback) const {
  return animator_ && animator_->HasState(state) ? animator_->ClipLength(state, fallback) : fallback;
}

void LevelCompleteMissionItem::PlayDailyMissionItemShowSequence(std::function<void()> on_complete) {
  // The feature can close between the refresh and this call. The completion still runs on this
  // path, as on the others, because the task waits for it.
  if (!CanShowDailyMissionSettlementItem() || !has_item_to_show_) {
    has_item_to_show_ = false;
    GetNode().SetActive(false);
    if (on_complete) on_complete();
    return;
  }
  GetNode().SetActive(true);
  // Without an animator the row is not shown at all, not even as a still picture.
  if (!animator_) {
    GetNode().SetActive(false);
    if (on_complete) on_complete();
    return;
  }
  animator_->Play(DailyMissionItemComeState);
  // The stay begins when the slide-in ends: with the fallback length that is 0.5 + 3 = 3.5 seconds
  // until the slide-out starts.
  const float stay = ClipLength(DailyMissionItemComeState, DailyMissionItemComeFallbackDuration) +
                     DailyMissionItemStaySeconds;
  Tween::DelayedCall(this, stay, [this, done = std::move(on_complete)]() mutable {
    PlayDailyMissionItemOut(std::move(done));
  });
}

void LevelCompleteMissionItem::PlayDailyMissionItemOut(std::function<void()> on_complete) {
  Node& node = GetNode();
  // A refresh that finds no mission hides the node during the stay. There is then nothing to slide
  // out, and the completion runs at once.
  if (!node.ActiveSelf() || !animator_) {
    node.SetActive(false);
    if (on_complete) on_complete();
    return;
  }
  animator_->Play(DailyMissionItemOutState);
  Tween::DelayedCall(this, ClipLength(DailyMissionItemOutState, DailyMissionItemOutFallbackDuration),
                     [this, done = std::move(on_complete)] {
                       GetNode().SetActive(false);
                       if (done) done();
                     });
}

void LevelCompleteMissionItem::OnDailyMissionItemClicked() {
  // Tests again at the tap, since the row may outlast the feature, and ignores taps while the
  // mission page is already open.
  if (!CanShowDailyMissionSettlementItem() || DailyMissionUILogic::IsMainUiOpen()) return;
  using Btn = analyze::BtnClick;
  AnalyticsManager::Instance().BtnClick(Btn::BtnNameEnum::BtnNameMission, Btn::SourceEnum::SourceGameEndScr);
  if (auto* logic = LogicManager::Find<DailyMissionUILogic>()) logic->OpenDailyMissionUIFromLevelComplete();
}

void LevelCompleteMissionItem::EnqueueDailyMissionSettlementTipTask() {
  if (!TaskLinkManager::HasInstance()) return;
  TaskLinkManager& queue = TaskLinkManager::Instance();
  if (queue.HasTask(TaskNameStringConfig::TASK_DAILY_MISSION_SETTLEMENT_TIP)) return;
  // The condition uses the flag from the last refresh, so the row must have been refreshed with a
  // mission by then. The action refreshes once more, to show the mission that is first at the
  // task's own turn.
  queue.InsertTask(std::make_shared<TaskItemBase>(
      Owner(this), TaskNameStringConfig::TASK_DAILY_MISSION_SETTLEMENT_TIP,
      TaskNamePriorityConfig::TASK_DAILY_MISSION_SETTLEMENT_TIP,
      [this] { return CanShowDailyMissionSettlementItem() && has_item_to_show_; },
      [this](const std::shared_ptr<TaskItemBase>& task) {
        RefreshDailyMissionItem();
        // The completion is held by the delayed calls, and a weak pointer keeps them from
        // extending the task's life. A task that has gone or has already finished is left alone.
        const std::weak_ptr<TaskItemBase> weak = task;
        PlayDailyMissionItemShowSequence([weak] {
          if (const auto running = weak.lock(); running && !running->CheckTaskFinish())
            running->SetAsFinish();
        });
      }));
}

}  // namespace purlwick
