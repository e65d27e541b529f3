/*
 * Decides on, queues and tracks two presentations at the start of a level: a banner for hard
 * levels and a line of text. TryShowStartTips asks both checks and inserts a task for each one
 * that is due. Each task shares a Slot with this class, which holds the touch mask from queueing
 * until release. What was shown, blocked or is still owed is kept in the level record, and the
 * checks read it on later entries.
 */
#include "settlement/start/start_tips_logic.h"

#include "base/debug_utility.h"
#include "base/strings.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/ab_test_manager.h"
#include "player/level_restart_record.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/idle_time.h"
#include "puzzle/hud/panel/start_tips_panel.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/page/game_page_controller.h"
#include "settlement/situations.h"
#include "settlement/start/start_text.h"
#include "settlement/start/streak_tips_logic.h"
#include "settlement/start/toughstart_view.h"

namespace purlwick {
namespace {

using Tasks = TaskNameStringConfig;
using Priorities = TaskNamePriorityConfig;

// Each of these remembers one level, or 0.
using Memory = int LevelData::*;
// Marking a level overwrites the one marked before in the same field, so each field speaks for a
// single level.
constexpr Memory kBlocked = &LevelData::PurlwickStartTipsBlockedLevel;
constexpr Memory kBannerShown = &LevelData::PurlwickToughstartShownLevel;
constexpr Memory kTextPending = &LevelData::PurlwickStartTipsPendingAfterToughstartLevel;

// Meant for levels from 1: an empty memory is 0 and would match level 0.
bool Holds(Memory memory, int level) {
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  return record && record->*memory == level;
}

// Saves only when the value changes, so marking the same level again costs no write.
void Remember(Memory memory, int level) {
  LevelData* record = UserLevelDataModelManager::RecordOrNull();
  if (record && std::exchange(record->*memory, level) != level)
    UserLevelDataModelManager::Instance().SaveData();
}

// Leaves the memory alone when it belongs to another level.
void Forget(Memory memory, int level) {
  if (Holds(memory, level)) Remember(memory, 0);
}

void Log(std::string_view pattern, const auto&... args) {
  DebugUtility::Log(start_text::kLogTag, Format(pattern, args...));
}

// Lets a check log its reason and return its answer in one statement.
bool Because(bool answer, std::string_view reason, const auto&... args) {
  Log(reason, args...);
  return answer;
}

bool HasTimeOnTheClock() {
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  return record && record->PurlwickSavedProgressElapsedSeconds > 0;
}

bool WasStartedBefore(int level) {
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  // The saved level counts from 0, so a saved 11 with a board that is not blank belongs to level
  // 12.
  const bool has_saved_board = record && record->PurlwickSavedProgressLevel + 1 == level &&
                               !IsBlank(record->PurlwickSavedProgressJson);
  return HasTimeOnTheClock() || has_saved_board || LevelRestartRecord::HasRestarted(level);
}

void PlayStartTipsPresentation(GameUIPanelBase& panel, int level, bool is_restart,
                               std::function<void()> on_finished) {
  const Ref<StreakTipsUILogic> streak = LogicManager::Find<StreakTipsUILogic>();
  // The streak count goes along only when the table-driven texts are off. Without a count the
  // callback stays empty and no show is tracked.
  const std::optional<int> count =
      streak && !GameAbData::IsOpenLevelStartText2() ? streak->TryGetDisplayCount() : std::nullopt;
  std::function<void()> on_streak_shown;
  if (count) on_streak_shown = Bound(streak, [streak, count] { streak->TrackShow(*count, false); });
  // From here on the text is no longer owed, even if the game ends while it is showing.
  Forget(kTextPending, level);
  panel.ShowStartTips(std::move(on_finished), level, is_restart, count, StreakTipsUILogic::LocalizationKey,
                      std::move(on_streak_shown));
}

}  // namespace

// One presentation's hold on the HUD's touch mask and, while it plays, on the idle timers.
class StartTipsUILogic::Slot {
 public:
  // The mask goes up when the slot is made, which is at queueing and not when the task runs. The
  // panel must not be null.
  explicit Slot(Ref<GameUIPanelBase> panel) : panel_(panel) { panel_->ShowTouchMask(); }

  // A slot that has been released has no panel and cannot start presenting again. The exchange
  // keeps a second call from beginning twice.
  void BeginPresenting() {
    if (panel_ && !std::exchange(presenting_, true))
      PurlwickAdIdleTimerExclude::BeginLevelStartPresentation();
  }

  // Only the first call counts.
  void Release() {
    // Both halves are cleared as they are read, so the several callbacks that share a slot may
    // each call this. The idle timers are told of an end only if they were told of a beginning.
    if (std::exchange(presenting_, false)) PurlwickAdIdleTimerExclude::EndLevelStartPresentation();
    if (const auto panel = std::exchange(panel_, nullptr)) panel->HideTouchMask();
  }

  bool IsHeld() const { return panel_ || presenting_; }

 private:
  Ref<GameUIPanelBase> panel_;
  bool presenting_ = false;
};

// is_restart only goes into the log here; a level that was restarted is refused through
// WasStartedBefore.
bool StartTipsUILogic::ShouldShowHardLevelAnime(int level, bool is_restart) const {
  if (!AbTestManager::Data()->HardLevelShow()) return false;
  if (level < StartTipsMinLevel) return Because(false, "1-4 关不展示 Toughstart，level={0}", level);
  const int difficulty = PurlwickAssetUtility::GetLevelDifficulty(level);
  if (!situation::IsHard(difficulty)) return false;
  if (Holds(kBannerShown, level)) return Because(false, "本关已播放过 Toughstart，不再显示 level={0}", level);
  if (WasStartedBefore(level))
    return Because(false, "本关已显示过开局文案，不显示 Toughstart level={0}", level);
  if (Holds(kBlocked, level))
    return Because(false, "本关已播放过其他引导，不显示 Toughstart level={0}", level);
  return Because(true, "尝试显示 Toughstart level={0} isRestart={1} difficulty={2}", level, is_restart,
                 difficulty);
}

bool StartTipsUILogic::ShouldShowStartTips(bool is_difficulty, int level, bool is_restart) const {
  if (level < StartTipsMinLevel) return Because(false, "1-4 关不展示开局文案，level={0}", level);
  if (Holds(kBlocked, level)) return Because(false, "本关因其他引导跳过开局文案，Restart/再进不再显示");
  // An owed text comes ahead of the restart and clock checks, which could otherwise refuse it on
  // the next entry. A blocked level still wins over it.
  if (Holds(kTextPending, level))
    return Because(true, "Toughstart 未播完文案，续进补出开局文案 level={0}", level);
  // The restart itself may show a text; coming back later to a level that was restarted may not.
  if (!is_restart && LevelRestartRecord::HasRestarted(level))
    return Because(false, "本关已 Restart 过，冷启动/再进不再显示开局文案");

  // With 40 seconds on the clock, an ordinary return is not fresh, but a restart is.
  const bool fresh = is_restart || !HasTimeOnTheClock();
  if (GameAbData::IsOpenLevelStartText2()) {
    return fresh ? start_text::HasNewStyleText(level, is_restart)
                 : Because(false, "本关已出过开局文案，续玩不再显示");
  }
  // The classic style greets only special entries: an ordinary first start of level 57 with no
  // difficulty gets no text, while restarting it does.
  return GameAbData::IsOpenLevelStartText() && fresh &&
         (is_restart || situation::IsHundred(level) || is_difficulty ||
          start_text::IsStuckDeathStartLevel(level));
}

void StartTipsUILogic::TryShowStartTips(Ref<GameUIPanelBase> panel, bool is_difficulty, int level,
                                        bool is_restart) {
  if (!panel) return;
  const TaskLinkManager& queue = TaskLinkManager::Instance();
  // Both answers are settled before anything is queued, because each task needs to know about the
  // other. The queue is asked too, so that a second call does not add the same task twice.
  const bool banner =
      ShouldShowHardLevelAnime(level, is_restart) && !queue.HasTask(Tasks::TASK_GAME_ENTER_TOUGHSTART);
  const bool text = ShouldShowStartTips(is_difficulty, level, is_restart) &&
                    !queue.HasTask(Tasks::TASK_GAME_ENTER_PLAY_OPEN_DLG);
  if (banner) EnqueueBanner(panel, level, is_restart, text);
  // The text skips its pause when it follows a banner or is owed from an earlier entry.
  if (text) EnqueueText(panel, level, is_restart, banner || Holds(kTextPending, level));
}

std::shared_ptr<StartTipsUILogic::Slot> StartTipsUILogic::TakeSlot(Ref<GameUIPanelBase> panel) {
  // Drops the slots already released, so that the list does not grow with each level.
  std::erase_if(slots_, [](const auto& slot) { return !slot->IsHeld(); });
  return slots_.emplace_back(std::make_shared<Slot>(panel));
}

void StartTipsUILogic::ReleasePresentations() {
  // Queued tasks may still share these slots; a later release from them then does nothing.
  for (const auto& slot : std::exchange(slots_, {})) slot->Release();
}

void StartTipsUILogic::EnqueueBanner(Ref<GameUIPanelBase> panel, int level, bool is_restart,
                                     bool text_follows) {
  const std::shared_ptr<Slot> slot = TakeSlot(panel);
  const auto show = [=, this](const TaskItemPtr& task) {
    // The HUD or the page may be gone by the time the task's turn comes, so it finishes without
    // showing anything and the queue can move on.
    if (!panel || !MvpGamePageController::InstanceOrNull()) return task->SetAsFinish();
    // Should the game be killed under the banner, the next entry still owes the text.
    if (text_follows) Remember(kTextPending, level);
    slot->BeginPresenting();

    const auto data = std::make_shared<ToughstartUIData>();
    data->Difficulty = PurlwickAssetUtility::GetLevelDifficulty(level);
    data->DisplaySeconds = StartTipsPanel::DisplaySeconds();
    // The banner is recorded as shown only when this action runs, not when it opens.
    data->m_Action = Bound(this, [slot, task, level] {
      slot->Release();
      task->SetAsFinish();
      Remember(kBannerShown, level);
      Log("本关已播放 Toughstart，已记录 level={0}", level);
    });
    UGUIManager& ui = UGUIManager::Instance();
    if (ui.IsUIOpen(UIStringConfig::TOUGHSTART)) ui.CloseUI(UIStringConfig::TOUGHSTART);
    // Without a panel there is no banner to end the task, so it is finished here.
    ui.ShowUI(UIStringConfig::TOUGHSTART, data, this, [task](UIPanelBase* banner) {
      if (!banner) task->SetAsFinish();
    });
  };
  // The condition asks the full check again instead of reusing the answer from queueing, since the
  // level record may have changed in between.
  const auto task = std::make_shared<TaskItemBase>(
      this, Tasks::TASK_GAME_ENTER_TOUGHSTART, Priorities::TASK_GAME_ENTER_TOUGHSTART,
      [=, this] { return ShouldShowHardLevelAnime(level, is_restart); }, show,
      [slot](const TaskItemPtr&) { slot->Release(); });
  // Pairs with SkipPreExecuteWait on the text's task, so that the sign follows the banner without
  // a gap.
  task->SkipWaitBeforeNext = text_follows;
  TaskLinkManager::Instance().InsertTask(task);
}

void StartTipsUILogic::EnqueueText(Ref<GameUIPanelBase> panel, int level, bool is_restart,
                                   bool without_pause) {
  const std::shared_ptr<Slot> slot = TakeSlot(panel);
  const auto show = [=](const TaskItemPtr& task) {
    if (!panel) return task->SetAsFinish();
    slot->BeginPresenting();
    PlayStartTipsPresentation(*panel, level, is_restart, [slot, task] {
      slot->Release();
      task->SetAsFinish();
    });
  };
  // Unlike the banner's, this condition asks only for the panel: the decision made at queueing
  // stands.
  const auto task = std::make_shared<TaskItemBase>(
      this, Tasks::TASK_GAME_ENTER_PLAY_OPEN_DLG, Priorities::TASK_GAME_ENTER_PLAY_OPEN_DLG,
      [panel] { return static_cast<bool>(panel); }, show, [slot](const TaskItemPtr&) { slot->Release(); });
  task->SkipPreExecuteWait = without_pause;
  TaskLinkManager::Instance().InsertTask(task);
}

void StartTipsUILogic::MarkBlockedByOtherGuides(int level) {
  // 0 stands for an empty memory, so levels below 1 are not stored.
  if (level < 1) return;
  Remember(kBlocked, level);
  Log("本关因其他引导跳过开局文案，已记录 level={0}", level);
}

void StartTipsUILogic::ClearRecordedLevel(int level) {
  // Fields that hold another level keep it. The restart mark has to go as well, or it would still
  // refuse the banner and, on an ordinary entry, the text.
  for (const Memory memory : {kBlocked, kBannerShown, kTextPending}) Forget(memory, level);
  LevelRestartRecord::ClearMainLevelRestarted(level);
  Log("GM 已清除开局文案记录 level={0}", level);
}

void StartTipsUILogic::ClearAllRecordedLevels() {
  // Empties the fields whatever level they hold, unlike the clearing of a single level.
  for (const Memory memory : {kBlocked, kBannerShown, kTextPending}) Remember(memory, 0);
  LevelRestartRecord::ClearAll();
  Log("GM 已清除全部开局文案记录（含 Restart、Toughstart）");
}

}  // namespace purlwick
