/*
 * Runs a win page from opening to leaving. OnInit fills the page from the level's record, which
 * may be null, and binds the level button. Present() then plays the steps that the derived page
 * supplies, with the features' rows in between, and RunPopupChain() decides when the level button
 * appears. A press ends in CloseToward(), which notes the destination in exit_. Only
 * OnCloseFinish() acts on it, once the closing animations have run.
 */
#include "settlement/win/win_screen.h"

#include <algorithm>

#include "app/flow/play_game_manager.h"
#include "base/scheduler.h"
#include "framework/audio/audio_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/localization_helper.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/config_helper.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "screens/next_level_bubble/level_hint_logic.h"
#include "settlement/win/popup_chain.h"

namespace purlwick {
namespace {

// The longest wait for the level button to be on screen before the tips.
constexpr int kPresentationFrames = 180;
constexpr float kBeforeTips = 0.15f;

}  // namespace

void WinScreen::OnInit(UIDataPtr data) {
  UIPanelBase::OnInit(std::move(data));
  if (const auto* opening = Data<LevelCompleteUIData>()) record_ = opening->CurrentLevelData;

  coins_.Bind(GetNode());
  // The counter stays held from here until Release(), which comes with the level button or with
  // the close, whichever is first.
  if (record_) coins_.Hold(record_->CoinAfterCount);
  // The one way on from a win: a template without it fails to set the page up, where the page would stand
  // with nothing to leave it by.
  const Ref<Node> level = Find("Btn_Level");
  // Checked before Bind(), so a broken template stops the setup with nothing bound to the button.
  if (!level || !level->Find("Normal") || level->GetComponentsInChildren<Button>().empty())
    throw std::logic_error("[WinScreen] 模板中未找到节点：Btn_Level/Normal");
  buttons_.Bind(level, this, [this] { OnClickContinue(); });
  UGUIUtil::SetText(Find<Label>("CoinItemNum"),
                    Format("x{0}", ConfigHelper::GetConstTabValueByKey("level_coins")));
  ShowWinText();
  SettlementPopupChain::FillOpened(*this);
  timers.Delay(kGlowDelay, [this] { UGUIUtil::SetActive(Find("Effect_jiesuan_glow01"), true); });
}

// The comparison with win_text_start is strict: with a start of 5, level 5 shows no text and level
// 6 does. The label is written in either case, so a page without a text clears it. has_win_text_
// follows the text itself, so an empty answer from the logic counts as no text.
void WinScreen::ShowWinText() {
  const auto* logic = LogicManager::Find<LevelCompleteUILogic>();
  const bool shows = logic && IsWinTextOn() &&
                     ConfigHelper::GetConstTabValueByKey("win_text_start") <
                         UserLevelDataModelManager::Instance().GetLevelId();
  const std::string text = shows ? logic->GetWinTextValue() : "";
  if (shows) logic->LogNewWinTextIfShown();
  UGUIUtil::SetText(Find<Label>("WinTip"), text);
  has_win_text_ = !text.empty();
}

void WinScreen::OnOpen(const std::string&) { UIPanelBase::OnOpen({}); }

void WinScreen::PlaySound() {
  PlayGameManager::PauseGameMusic(true);
  AudioManager::Instance().PlaySound(AudioConst::WIN_CHEER);
}

float WinScreen::PlayTimed(const char* clip, float fallback_length) {
  if (!m_Animator) return 0;
  m_Animator->Play(clip);
  return m_Animator->ClipLength(clip, fallback_length);
}

// animated_title_ is kept only when the animated title plays, which is how PlayTitleOut() knows
// whether there is anything to play out.
void WinScreen::ShowTitle(Ref<Node> animated) {
  const bool english = LocalizationHelper::IsEnglishLanguage();
  UGUIUtil::SetActive(Find("Title"), !english);
  UGUIUtil::SetActive(animated, english);
  if (!english || !animated) return;
  animated_title_ = animated;
  AnimationUtil::PlaySkeletonThenLoop(animated->GetComponent<SkeletonPlayer>(), "come", "idle");
}

void WinScreen::PlayTitleOut() {
  if (animated_title_) AnimationUtil::PlaySkeleton(animated_title_->GetComponent<SkeletonPlayer>(), "out");
}

void WinScreen::GoToNextLevel() {
  if (auto* hints = LogicManager::Find<LevelHintUILogic>()) {
    // The win has already moved the saved level on.
    hints->OnEnterLevelFromSettlement(UserLevelDataModelManager::CurrentLevelOrFirst());
  }
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameLevelBtn,
                                        analyze::BtnClick::SourceEnum::SourceGameEndScr);
  CloseToward(Exit::NextLevel);
}

// The order matters. ShowContent() labels the button for the next level, so a due detour must come
// after it to put its own term there. The rows on the result are queued before the clip plays, yet
// their tasks wait until RunPopupChain() starts the queue.
Task<> WinScreen::Present() {
  co_await Delay(SecondsBeforeContent());
  ShowContent();
  TakeDueDetour();
  SettlementPopupChain::QueueOnResult(*this);
  co_await Delay(PlayContentClip());

  co_await SettlementPopupChain::RunBeforeSettlement(this);
  co_await Settle();
  co_await RunPopupChain();
}

// The first detour that answers a term wins and the rest are not asked. Its take function is only
// stored here; it runs when the button is pressed, so a page closed another way does not spend it.
void WinScreen::TakeDueDetour() {
  for (const WinScreenDetour& detour : SettlementPopupRows::Current().detours) {
    if (const std::optional<std::string> term = detour.due ? detour.due() : std::nullopt) {
      buttons_.ShowTerm(*term);
      detour_ = detour.take;
      return;
    }
  }
}

Task<> WinScreen::RunPopupChain() {
  TaskLinkManager& queue = TaskLinkManager::Instance();
  SettlementPopupChain::QueuePopups(*this, IsAlternativePage());
  // On this path the button is itself a task, so the tips can be queued at once: the queue's order
  // keeps them behind it.
  if (QueuesLevelButton()) {
    // Having no condition, it is skipped in its turn; its finish callback runs all the same.
    queue.InsertTask(std::make_shared<TaskItemBase>(this, TaskNameStringConfig::TASK_SHOW_COMPLETE_RESULT,
                                                    TaskNamePriorityConfig::TASK_SHOW_COMPLETE_RESULT,
                                                    nullptr, nullptr,
                                                    [this](const TaskItemPtr&) { ShowLevelButton(); }));
    SettlementPopupChain::QueueTips(*this);
    queue.StartTask();
    co_return;
  }

  // Here the button is no task. It waits until the chain is no longer busy, and the tips are
  // queued only after it, so they cannot hold it back.
  queue.StartTask();
  co_await NextFrame();
  co_await WaitUntil([] { return !SettlementPopupChain::IsBusy(); });
  ShowLevelButton();

  // The button may be the pinata's, which the next level's placement settles: give it a few frames to show.
  for (int frame = 0; frame < kPresentationFrames; ++frame) {
    // The loop ends at the first frame on which the button is visible, or after 180 frames, about
    // three seconds at 60 frames a second. The tips follow in both cases, so a button that never
    // shows does not block them.
    buttons_.RefreshPinataButton();
    if (buttons_.IsVisible()) break;
    co_await NextFrame();
  }
  co_await Delay(kBeforeTips);
  buttons_.RefreshPinataButton();
  co_await NextFrame();
  SettlementPopupChain::QueueTips(*this);
  // Started again only when the tips rows really queued something.
  if (queue.HasTask()) queue.StartTask();
}

void WinScreen::ShowLevelButton() {
  coins_.Release();
  buttons_.SetVisible(true);
}

void WinScreen::LeaveByLevelButton() {
  // The exchange empties detour_ before it runs, so it can be spent only once.
  if (const std::function<void()> detour = std::exchange(detour_, nullptr)) {
    detour();
    CloseToward(Exit::Home);
    return;
  }
  GoToNextLevel();
}

// exit_ must be set before CloseUI(), since the end of the close reads it. The coins are released
// here too, for a close that comes before the level button has shown.
void WinScreen::CloseToward(Exit exit) {
  exit_ = exit;
  coins_.Release();
  LogicManager::Find<LevelCompleteUILogic>()->CloseUI();
}

void WinScreen::OnClose(const std::string& close_ani) {
  // A second close is ignored, so the closing animation and the way out run once.
  if (std::exchange(closing_, true)) return;
  // Stops Present() wherever it is waiting, so no popup or button appears on a page that is going.
  presentation_.Stop();
  UIPanelBase::OnClose(close_ani);
}

void WinScreen::DoHideAnimation(const std::string&) {
  const float leaving = SettlementPopupChain::StartLeaving(*this);
  if (!m_Animator && leaving <= 0) return OnCloseFinish();
  const float out = m_Animator ? PlayCloseAnimation() : 0;
  // Waits for the longer of the two: with 0.5 seconds for the page and 0.8 for the features, the
  // close finishes after 0.8.
  After(this, std::max(out, leaving), [this] { OnCloseFinish(); });
}

void WinScreen::OnCloseFinish() {
  // Taken and reset before the base class finishes the close, so the destination is used once.
  // Exit::None leads nowhere: the screen just closes.
  const Exit exit = std::exchange(exit_, Exit::None);
  UIPanelBase::OnCloseFinish();
  auto* logic = LogicManager::Find<LevelCompleteUILogic>();
  if (logic && exit == Exit::Home) logic->BackHome();
  if (logic && exit == Exit::NextLevel) logic->NextLevel();
}

}  // namespace purlwick
