/*
 * Turns game moments into typed analytics events and sends them off. Most methods fill one event
 * struct from their arguments, adding player state such as the level or the stock where needed,
 * and pass it to Track512Commit; campaign events go to ZuAnalytics instead. The background report
 * is the one with state: MarkAppForeground starts a period, and ReportAppBackground closes it with
 * a single event built from the open page, the time spent and the level in play.
 */
#include "platform/analytics/analytics_manager.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/time.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/feature_events.h"
#include "platform/analytics/grt_event_model.h"
#include "platform/hooks.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "player/user_settings_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kPushTag = "PushModule";

using Page = analyze::BackgroundGame::PageEnum;

// Needs the level manager to exist. PushFailed checks for that first, as it allows for running
// without one.
int MainLineLevel() { return UserLevelDataModelManager::Instance().GetLevelId(); }

// The order decides when several panels are open at once: a level-complete panel wins over the
// game panel, and the game panel over the main screen. Without the hook, or with none of these
// open, the page is reported as loading.
Page ResolveBackgroundPage() {
  const auto& is_open = PlatformHooks::Current().is_panel_open;
  if (!is_open) return Page::PageLoading;
  if (is_open(UIStringConfig::LEVEL_COMPLETE_NEW) || is_open(UIStringConfig::LEVEL_COMPLETE))
    return Page::PageMainEnding;
  if (is_open(UIStringConfig::GameUIPanel)) return Page::PageMainGame;
  return is_open(UIStringConfig::MAIN_UI) ? Page::PageHome : Page::PageLoading;
}

}  // namespace

void AnalyticsManager::TrackCampaignAndBiEvent(const std::string& event_name,
                                               const CombinedEventParams& params) {
  // An event without a name is logged as an error and dropped.
  if (event_name.empty())
    return DebugUtility::LogError("APLEvent", "[TrackCampaignAndBiEvent],eventName is null");
  ZuAnalytics::TrackCampaignAndBiEvent(event_name, params);
}

void AnalyticsManager::ScrShow(analyze::ScrShow::ScrNameEnum screen, analyze::ScrShow::SourceEnum source) {
  DebugUtility::Log("Track ScrShow", "scrNameEnum = " + screen.Text() + "  SourceEnum = " + source.Text());
  // The event is filled by position, so the screen must come before the source, as the struct
  // declares them.
  Track512Commit(analyze::ScrShow{screen, source});
}

void AnalyticsManager::DlgShow(analyze::DlgShow::DlgNameEnum dialog, analyze::DlgShow::SourceEnum source) {
  Track512Commit(analyze::DlgShow{dialog, source});
}

void AnalyticsManager::BtnClick(analyze::BtnClick::BtnNameEnum button, analyze::BtnClick::SourceEnum source) {
  Track512Commit(analyze::BtnClick{button, source});
}

void AnalyticsManager::BtnShow(analyze::BtnShow::BtnNameEnum button, analyze::BtnShow::SourceEnum source) {
  Track512Commit(analyze::BtnShow{button, source});
}

void AnalyticsManager::SwitchClick(analyze::SwitchClick::SwitchNameEnum name) {
  Track512Commit(analyze::SwitchClick{name});
}

// The parameters run in a different order from the event's fields and all three are ints, so the
// compiler would not notice swapped arguments at a call.
void AnalyticsManager::TrackHintShow(int level, int hint_type, int hint_times) {
  Track512Commit(analyze::HintShow{.HintTimes = hint_times, .HintType = hint_type, .Level = level});
}

void AnalyticsManager::FeedBack(std::string content) {
  // The level is the main-line one at the moment of sending. The text is taken by value and moved
  // into the event, which spares a second copy.
  Track512Commit(analyze::UserFeedbackSubmit{.Content = std::move(content), .Level = MainLineLevel()});
}

void AnalyticsManager::PushSet(int push_id, const std::string& scheduled_time) {
  DebugUtility::LogWarning(kPushTag, Format("PushSet  pushId = {0}pushTime = {1}", push_id, scheduled_time));
  // The event carries the id as text, so the number is converted here: 12 is sent as "12".
  Track512Commit(analyze::PushSet{.PushId = std::to_string(push_id), .ScheduledTime = scheduled_time});
}

void AnalyticsManager::PushSuccessful(int push_id, const std::string& push_name,
                                      const std::string& scheduled_time) {
  DebugUtility::LogWarning(kPushTag, Format("PushSuccessful  pushId = {0}pushTime = {1}pushName = {2}",
                                            push_id, scheduled_time, push_name));
  Track512Commit(analyze::PushSuccessful{
      .PushId = std::to_string(push_id), .PushName = push_name, .ScheduledTime = scheduled_time});
}

void AnalyticsManager::PushClickSuccessful(int push_id) {
  DebugUtility::LogWarning(kPushTag, Format("PushClickSuccessful  pushId = {0}", push_id));
  Track512Commit(analyze::PushClickSuccessful{std::to_string(push_id)});
}

void AnalyticsManager::PushFailed() {
  // May run before the player's level data exists, and then counts as level 0.
  const int level = UserLevelDataModelManager::InstanceOrNull() ? MainLineLevel() : 0;
  const int need = ConfigHelper::GetConstTabValueByKey("push_show", 9);
  // Players below the needed level are only logged. With a need of 9, level 8 sends nothing and
  // level 9 sends the event.
  if (level < need)
    return DebugUtility::LogWarning(kPushTag,
                                    Format("no PushFailed, level :{0}, needLevel:{1}", level, need));
  Track512Commit(analyze::PushFailed{"no_permissions"});
  DebugUtility::LogWarning(kPushTag, "PushFailed");
}

// Takes a snapshot of stock, settings and progress at the moment of the call, so the player
// managers must be loaded before it.
void AnalyticsManager::AppStart() {
  const auto stock = [](int item_id) { return UserPropDataManager::Instance().GetRemainCount(item_id); };
  UserSettingsDataManager& settings = UserSettingsDataManager::Instance();
  Track512Commit(analyze::AppStart{
      .BagClaw = stock(ResourceIdConfig::PurlwickClaw),
      .BagCoin = stock(ResourceIdConfig::Coin),
      .BagHint = stock(ResourceIdConfig::PurlwickLight),
      .BagMagnet = stock(ResourceIdConfig::PurlwickMagnet),
      .BagShrinker = stock(ResourceIdConfig::PurlwickShrinker),
      .DailyCount = UserDataManager::Instance().TodayEnterAppCount(),
      .DaysInstall = GetInstallDaySpan(),
      .DaysLogin = std::max(GrtEventModel::Instance().GetTotalLoginDayCount(), 1),
      .Level = MainLineLevel(),
      .Music = settings.GetMusicState(),
      .SoundEffect = settings.GetSoundState(),
      .UserLevelTag = UserLevelTag(),
      .Vibration = settings.GetVibrateState(),
  });
}

// Sends the change and the stock before it, not the result, so the caller must read the stock
// before applying the change. Gaining 5 coins on top of 10 is sent as Add 5 and BagBefore 10.
void AnalyticsManager::PropertyChange(int item_id, int amount, int stock_before,
                                      analyze::PropertyChange::SourceEnum source) {
  Track512Commit(
      analyze::PropertyChange{.Source = source, .Add = amount, .BagBefore = stock_before, .Id = item_id});
}

void AnalyticsManager::MissionComplete(int mission_id, int daily_count, int max_unlock) {
  DebugUtility::Log("MissionComplete", Format("missionId = {0} dailyCount =  {1} maxUnlock = {2}", mission_id,
                                              daily_count, max_unlock));
  Track512Commit(
      analyze::MissionComplete{.DailyCount = daily_count, .MaxUnlock = max_unlock, .MissionId = mission_id});
}

void AnalyticsManager::MissionRewardClaim(int daily_count) {
  DebugUtility::Log("MissionRewardClaim", Format("dailyCount = {0}", daily_count));
  Track512Commit(analyze::MissionRewardClaim{daily_count});
}

// Must run on each return to the foreground. Besides restarting the clock it clears the reported
// flag, without which the next background report would be dropped.
void AnalyticsManager::MarkAppForeground() {
  foreground_start_realtime_ = Time::Realtime();
  has_reported_current_background_ = false;
}

void AnalyticsManager::ReportAppBackground() {
  // The exchange reads the old flag and sets it in one step, so repeated background calls send one
  // event until MarkAppForeground runs again.
  if (std::exchange(has_reported_current_background_, true)) return;

  const Page page = ResolveBackgroundPage();
  const bool playing = page == Page::PageMainGame;
  // The level page is asked for only during play and on the ending page. Elsewhere, or when there
  // is none, the main-line level is reported.
  LevelPageReport* level = playing || page == Page::PageMainEnding ? CurrentLevelPage() : nullptr;
  analyze::BackgroundGame event{.Page = page,
                                .AdShowing = IsAdShowing(),
                                .Duration = GetForegroundDurationMinutes(),
                                .Level = level ? level->CurrentLevelOneBased() : MainLineLevel()};
  // Steps and progress are added only during play with a level page. On the ending page the event
  // goes out with the level but with those two left at their defaults.
  if (!playing || !level) return BackgroundGame(event);
  event.InvalidSteps = level->BackgroundInvalidSteps();
  event.Progress = level->CalculateFinishProgress();
  BackgroundGame(event);
  // The level's own progress report follows the background event, so the two are sent in that
  // order.
  level->ReportGameProgressOnAppBackground();
}

// Takes the event by value, so the rounding changes this copy alone, and the log line and the sent
// event carry the same progress.
void AnalyticsManager::BackgroundGame(analyze::BackgroundGame event) {
  event.Progress = RoundAnalyticsProgress(event.Progress);
  DebugUtility::Log(
      "BackgroundGame",
      Format("duration = {0}  , level = {1}, progress = {2:F3}  invalidSteps = {3}  adShowing = {4}",
             event.Duration, event.Level, event.Progress, event.InvalidSteps, event.AdShowing));
  Track512Commit(event);
}

double AnalyticsManager::GetForegroundDurationMinutes() const {
  // Realtime is in seconds, so 90 of them give 1.5 minutes. A negative span counts as 0.
  return std::max(Time::Realtime() - foreground_start_realtime_, 0.0) / 60;
}

int AnalyticsManager::GetInstallDaySpan() {
  const UserDataManager* user = UserDataManager::InstanceOrNull();
  // Without user data the install day is given as 0.
  return user ? user->GetPassDay() : 0;
}

// Reads the flag that the rewarded and interstitial flows raise just before they show an ad. No ad
// manager counts as no ad showing.
bool AnalyticsManager::IsAdShowing() { return ADManager::HasInstance() && ADManager::Instance().m_IsShowing; }

}  // namespace purlwick
