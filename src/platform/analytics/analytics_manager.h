// The one gateway through which the game reports analytics. It adds what it knows of the player and the level
// to an event, times foreground sessions, and holds a level start back until the loading page has closed.
//
//   analytics->DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameSettingsDlg,
//   analyze::DlgShow::SourceEnum::SourceGameScr);
//   AnalyticsManager::Track512Commit(analyze::AgeClick{.AgeGroup = 2});
#pragma once

#include <string>

#include "framework/core/singleton.h"
#include "platform/analytics/app_events.h"
#include "platform/analytics/interface_events.h"
#include "platform/analytics/level_events.h"
#include "platform/sdk/zu_analytics.h"

namespace purlwick {

class LevelPageReport;

class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  void OnInit() override { MarkAppForeground(); }

  // Sends any event record as it is.
  static void Track512Commit(const IAnalyticsBundle auto& event) { ZuAnalytics::TrackCustomEvent(event); }
  // A combined event, whose values keep their kinds: TrackCampaignAndBiEvent("level_complete", {{"value",
  // 12}}).
  void TrackCampaignAndBiEvent(const std::string& event_name, const CombinedEventParams& params = {});

  // Screens and controls.
  void ScrShow(analyze::ScrShow::ScrNameEnum screen, analyze::ScrShow::SourceEnum source);
  void DlgShow(analyze::DlgShow::DlgNameEnum dialog, analyze::DlgShow::SourceEnum source);
  void BtnClick(analyze::BtnClick::BtnNameEnum button, analyze::BtnClick::SourceEnum source);
  void BtnShow(analyze::BtnShow::BtnNameEnum button, analyze::BtnShow::SourceEnum source);
  void SwitchClick(analyze::SwitchClick::SwitchNameEnum name);
  void TrackHintShow(int level, int hint_type, int hint_times);
  void FeedBack(std::string content);

  // Notifications.
  void PushSet(int push_id, const std::string& scheduled_time);
  void PushSuccessful(int push_id, const std::string& push_name, const std::string& scheduled_time);
  void PushClickSuccessful(int push_id);
  // Sent only from the level at which the game asks for permission.
  void PushFailed();

  // Level play. The caller fills the record, and leaves out what is added here: Id (the level file) in all
  // five, UserLevelTag in GameStart and GameEnd, and BoosterCount in GameEnd.
  void GameStart(analyze::GameStart event);
  void GameEnd(analyze::GameEnd event);
  void GameProgress(analyze::GameProgress event);
  void GameStuck(analyze::GameStuck event);
  void BoosterUse(analyze::BoosterUse event);
  // False when it could not be sent.
  bool StepsVideo(const analyze::StepsVideo& event);
  // Sent only for a level that carried chips under a timer.
  void CollectAll(int chips_collected, int chips_placed, bool is_timed);
  void HintUse(int search_milliseconds, analyze::HintUse::ResultEnum result);
  void MoveHintShow(int level, std::string level_id);
  void MapRvShow(int level);
  void TutorialShow();
  void TutorialFinished();
  void UserTagChange(int tag_before, int tag_after);
  // The growth threshold report.
  void OnGameFinish();

  // "level_start" waits in the level save, across runs if need be, until the loading page has closed. A
  // second one replaces the first.
  void QueueMainLineLevelStart(int level_one_based);
  void TryFlushPendingMainLineLevelStart();

  // The app and the meta-game.
  void AppStart();
  void PropertyChange(int item_id, int amount, int stock_before, analyze::PropertyChange::SourceEnum source);
  void MissionComplete(int mission_id, int daily_count, int max_unlock);
  void MissionRewardClaim(int daily_count);

  // A trip to the background is reported once, though it arrives as both a loss of focus and a pause.
  void MarkAppForeground();
  void ReportAppBackground();
  void BackgroundGame(analyze::BackgroundGame event);
  double GetForegroundDurationMinutes() const;

  // 0 without a level page.
  static int GetCurrentPurlwickJsonLevelId();
  static analyze::GameStart::DifficultyEnum MapPurlwickDifficulty(int difficulty);
  static int GetInstallDaySpan();
  // To three decimals, a tie going to the even digit.
  static double RoundAnalyticsProgress(double progress);
  static bool IsAdShowing();

 private:
  static LevelPageReport* CurrentLevelPage();
  static int UserLevelTag();

  double foreground_start_realtime_ = 0;
  bool has_reported_current_background_ = false;
};

}  // namespace purlwick
