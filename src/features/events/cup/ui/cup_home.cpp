/*
 * Keeps the home icon and the HUD chip in step with the cup, and starts the chain that settles an
 * ended list. Each refresh of the icon works out the time left, writes time and rank, and, unless
 * home is animating, goes on to TryStartNextPeriodFlow; a tap on a running list tries the same
 * flow before it opens the board. That method decides whether the chain may run now,
 * EnqueueNextPeriodTasks fills the task queue, and only then is the queue started. The chip stands
 * apart from this and reads only the level runtime it is handed.
 */
#include "features/events/cup/ui/cup_home.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/cup/model/cup_hooks.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "framework/audio/audio_const.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/task_names.h"
#include "puzzle/rules/level_runtime.h"
#include "resource/asset_scope.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "FennowCupEntrance";
// A list runs for a day from when it is made.
constexpr int64_t kNewListSeconds = 24 * 60 * 60;

FennowCupDataManager* Cup() { return FennowCupDataManager::BoundOrNull(); }
FennowCupUILogic* Logic() { return LogicManager::Find<FennowCupUILogic>(); }

class FennowCupChip : public HudCupChip {
 public:
  // The scope is held weakly, so the chip does not keep its assets loaded. The node stays hidden
  // until Init finds that the level has cup cats.
  FennowCupChip(Node& root, AssetScope* scope) : root_(&root) {
    if (scope) scope_ = scope->weak_from_this();
    Node* icon = root.FindDeep("Icon");
    icon_ = icon ? Ref<Image>(icon->GetComponent<Image>()) : nullptr;
    Node* num = root.FindDeep("Num");
    num_ = num ? Ref<Label>(num->GetComponent<Label>()) : nullptr;
    root.SetActive(false);
  }

  // A null runtime or a total of 0 hides the chip and returns before the sprite or the number is
  // touched.
  void Init(const MvpLevelRuntime* runtime) override {
    const bool shown = runtime && runtime->Config().fennowCupCatTotalCount > 0;
    root_->SetActive(shown);
    if (!shown) return;
    if (std::shared_ptr<AssetScope> scope = scope_.lock(); icon_ && scope)
      TextureManager::Instance().SetScopedSprite(TextureManager::FennowCupSpriteAtlasPath,
                                                 "FennowCup_ListOliIcon", icon_, scope);
    RefreshNum(runtime);
  }

  // Shows the cats eaten, not the level's total: 3 gives "x3", and a null runtime gives "x0".
  void RefreshNum(const MvpLevelRuntime* runtime) override {
    UGUIUtil::SetText(num_, Format("x{0}", runtime ? runtime->Config().fennowCupCatNum : 0));
  }

  bool IsActive() const override { return root_ && root_->ActiveSelf(); }

 private:
  Ref<Node> root_;
  std::weak_ptr<AssetScope> scope_;
  Ref<Image> icon_;
  Ref<Label> num_;
};

}  // namespace

std::unique_ptr<HudCupChip> MakeFennowCupChip(Node& root, AssetScope* scope) {
  return std::make_unique<FennowCupChip>(root, scope);
}

// Zero stands both for no list and for an ended one; UpdateState asks HasCurRankList to tell them
// apart. With an end at 1000, a clock at 940 gives 60 and a clock at 1010 gives 0, not -10.
int64_t FennowCupEntrance::GetCurrentPeriodRemainingSeconds() {
  const FennowCupDataManager* cup = Cup();
  if (!cup || !cup->HasCurRankList()) return 0;
  return std::max<int64_t>(0, cup->Data().curRankList.endTime - TimeUtility::LocalTimeStamp());
}

HomeEntrance FennowCupEntrance::Row() {
  return {.node = NodeName, .refresh = UpdateState, .clicked = OnClickIcon};
}

void FennowCupEntrance::OnShow() {
  // What a waiting flow logged belongs to the panel that saw it: a new one logs its own.
  last_flow_state_.clear();
  if (FennowCupDataManager* cup = Cup(); cup && cup->IsUnlock()) cup->UpdateRankList(0, false, true);
}

void FennowCupEntrance::UpdateState(const HomeEntranceIcon& icon) {
  const FennowCupDataManager* cup = Cup();
  const bool unlocked = cup && cup->IsUnlock();
  icon.Show(unlocked);
  // A locked cup only hides the icon. With home closed the icon keeps its last texts, and no flow
  // is tried.
  if (!unlocked || !CupHooks::IsHomeOpen()) return;
  UGUIUtil::SetActive(icon.red_dot, false);
  const int64_t remaining = GetCurrentPeriodRemainingSeconds();
  UGUIUtil::SetInteractable(icon.button, remaining > 0);
  // Stays 0 unless the list is still running, which hides the rank text below for a missing or
  // ended list.
  int rank = 0;
  if (!cup->HasCurRankList()) {
    // The moment the cup opens, before its welcome makes the first list: the day a new list runs, since
    // nothing has ended yet.
    UGUIUtil::SetText(icon.time, TimerUtil::FormatActivityTime(kNewListSeconds));
  } else if (remaining < 1) {
    UGUIUtil::SetTerm(icon.time, "activity_common_ended");
  } else {
    UGUIUtil::SetText(icon.time, TimerUtil::FormatActivityTime(remaining));
    rank = cup->MyRank();
  }
  if (Node* text = icon.node ? icon.node->FindDeep("TextRank") : nullptr) {
    text->SetActive(rank > 0);
    if (rank > 0) UGUIUtil::SetText(text->GetComponent<Label>(), std::to_string(rank));
  }
  // Home refreshes its icons once a second while it waits: an ended list settles as soon as it is idle.
  if (!CupHooks::IsHomeAnimating()) TryStartNextPeriodFlow();
}

void FennowCupEntrance::OnClickIcon() {
  FennowCupDataManager* cup = Cup();
  if (!cup || !cup->IsUnlock()) return;
  // Checked again here, since the button's state dates from the last refresh and the list may have
  // ended in between.
  if (GetCurrentPeriodRemainingSeconds() < 1) {
    DebugUtility::Log(kTag, "点击入口失效：当前排行榜周期已结束或尚未创建");
    return;
  }
  // True also when the flow is due but has to wait, so the board does not open over a list that is
  // still to be settled.
  if (TryStartNextPeriodFlow()) return;
  if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  DebugUtility::Log(kTag, "点击入口，打开当前排行榜");
  cup->UpdateRankList(0, false, true);
  if (FennowCupUILogic* logic = Logic()) logic->OpenUI();
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum("rank_icon"),
                                          analyze::BtnClick::SourceEnum("homepage_scr"));
}

// Compares the state key and not the message. The blocked key holds the popup count, so going from
// one open popup to two is logged again, while an unchanged wait is not.
void FennowCupEntrance::LogFlowState(const std::string& state, const std::string& message) {
  if (state == last_flow_state_) return;
  last_flow_state_ = state;
  DebugUtility::Log(kTag, message);
}

// True means that the flow has a claim on this moment, whether it started, is blocked or found no
// logic. False means that home is closed or nothing is due, and a tap may go on to the board.
bool FennowCupEntrance::TryStartNextPeriodFlow() {
  if (!CupHooks::IsHomeOpen()) {
    LogFlowState("home-closed", "跳过周期任务：首页未打开");
    return false;
  }
  FennowCupUILogic* logic = Logic();
  if (!logic) {
    LogFlowState("logic-null", "周期任务无法启动：FennowCupUILogic 为空");
    return true;
  }
  const bool can_reward = logic->CanShowReward();
  const bool can_welcome = logic->CanShowWelcome();
  if (!can_reward && !can_welcome) {
    last_flow_state_.clear();
    return false;
  }
  TaskLinkManager* queue = TaskLinkManager::InstanceOrNull();
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  // A missing UI manager counts as no popups, but a missing queue blocks the start, as there is
  // nowhere to put the tasks.
  const int pop = ui ? ui->GetPopCountWithOpening() : 0;
  const bool has_task = queue && queue->HasTask();
  // Popups still opening count too. Waiting for an empty queue also keeps later refreshes from
  // adding the same tasks again while a chain is running.
  if (pop <= 0 && queue && !has_task) {
    EnqueueNextPeriodTasks();
    queue->StartTask();
    return true;
  }
  LogFlowState(Format("blocked:task={0}:pop={1}", has_task, pop),
               Format("周期任务等待：canReward={0}, canWelcome={1}, hasTask={2}, popCount={3}", can_reward,
                      can_welcome, has_task, pop));
  return true;
}

bool FennowCupEntrance::EnqueueNextPeriodTasks() {
  FennowCupUILogic* logic = Logic();
  // Conditions are tested again because this method is public and can be called without
  // TryStartNextPeriodFlow.
  if (!CupHooks::IsHomeOpen() || !logic) return false;
  const bool can_reward = logic->CanShowReward();
  const bool can_welcome = logic->CanShowWelcome();
  if (!can_reward && !can_welcome) return false;
  last_flow_state_.clear();
  DebugUtility::Log(kTag, Format("加入首页周期任务：canReward={0}, canWelcome={1}", can_reward, can_welcome));
  // The order of the calls matters: the reward comes first, then the tips, and the welcome last.
  if (can_reward) logic->TryShowReward("homepage_scr");
  logic->TryShowLeagueTips(TaskNamePriorityConfig::TASK_FENNOW_CUP_LEAGUE_TIPS);
  // Queued also when not due yet: its turn comes after the reward has settled the list.
  logic->TryShowWelcome("homepage_scr", [] {
    if (MessageManager::HasInstance())
      MessageManager::Instance().SendMessage(MessageIdConfig::ON_HOME_TO_MAIN_GAME);
  });
  return true;
}

}  // namespace purlwick
