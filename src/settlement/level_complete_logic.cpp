/*
 * Takes a won level from its result to the win page and on to the next screen. `OnGameComplete`
 * fills the counters and picks the win text, `BuildRecord` describes the win, `SaveLevelRewards`
 * pays it out, and `OpenUI` hands the record to the page. The logic remembers the last paid level
 * and the coins it had before its chest, so a record built after payment still shows the right
 * coin count. The experiment's page variant decides both which chest is granted and which page
 * opens, so the two must be read from the same switch. Leaving goes through an open page if there
 * is one, otherwise straight to the screen switch.
 */
#include "settlement/level_complete_logic.h"

#include <set>

#include "app/flow/main_game_base.h"
#include "app/flow/play_game_manager.h"
#include "base/debug_utility.h"
#include "base/random.h"
#include "base/strings.h"
#include "config/reward_text.h"
#include "config/tables.h"
#include "framework/config/config_load_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/rules/level_config.h"
#include "screens/chest_progress.h"
#include "screens/next_level_bubble/level_hint_data_manager.h"
#include "settlement/alternative/progress_bars.h"
#include "settlement/win/win_screen.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick {
namespace {

using ChangeSource = analyze::PropertyChange::SourceEnum;

// Used when there are no tables, or when the player's level lies before the first row.
constexpr int kDefaultHardRank = 99;

int Stock(int item) { return UserPropDataManager::Instance().GetRemainCount(item); }

// A starred cat counts apart from a plain one of its colour.
int CountCatColorTypes(const MvpLevelConfig& level) {
  // Five plain red cats, a starred red one and a plain blue one make three kinds. Cats still
  // inside dispensers count too.
  std::set<std::pair<ElementColor, bool>> kinds;
  for (const MvpCatConfig& cat : level.cats) kinds.emplace(cat.color, cat.hasStar);
  for (const MvpDispenserConfig& dispenser : level.dispensers) {
    for (const MvpCatConfig& cat : dispenser.cats) kinds.emplace(cat.color, cat.hasStar);
  }
  return static_cast<int>(kinds.size());
}

std::shared_ptr<LevelCompleteData> BuildSettlementData(int level) {
  const auto chest = LevelChestProgressResolver::Resolve(level);
  // Without chest data there are no settlement data at all, so callers have to check for null.
  if (!chest) return nullptr;
  auto data =
      std::make_shared<LevelCompleteData>(LevelCompleteData{.CompletedLevelId = level,
                                                            .NextLevelDisplayId = level + 1,
                                                            .PreviousChestLevel = chest->PreviousChestLevel,
                                                            .NextChestLevel = chest->NextChestLevel,
                                                            .ProgressNumerator = chest->ProgressNumerator,
                                                            .ProgressDenominator = chest->ProgressDenominator,
                                                            .IsChestLevel = chest->IsChestLevel});
  // The progress is filled in at each level, the rewards at chest levels alone.
  if (!chest->IsChestLevel) return data;
  for (const auto [item, count] : cfg::PairAwards(chest->Config->AwardList, chest->Config->CountList)) {
    // A forecast from the stock at this moment; `GrantChest` replaces both counts when it pays.
    if (item > 0 && count > 0) data->Rewards.push_back({item, count, Stock(item), Stock(item) + count});
  }
  return data;
}

void GrantChest(LevelCompleteData& data) {
  if (!data.IsChestLevel) return;
  for (LevelSettlementRewardData& reward : data.Rewards) {
    if (reward.ItemId <= 0 || reward.DeltaCount <= 0) continue;
    // Read again for each reward, since the stock may have changed since the forecast. With 10 in
    // stock and two rewards of 5 of one item, the counts become 10 to 15 and 15 to 20.
    reward.BeforeCount = Stock(reward.ItemId);
    UserPropDataManager::Instance().AddProp(reward.ItemId, reward.DeltaCount, ChangeSource::SourceLevelChest);
    reward.AfterCount = Stock(reward.ItemId);
  }
}

void GrantBox(int won_level) {
  const BoxProgressData box = ResolveBoxProgress(won_level);
  // The box is paid out at the level that fills it; other levels grant nothing.
  if (!box.IsFull()) return;
  // Goes through the separate awards, so coins that come as the item are added by a call of their
  // own.
  for (const auto [item, count] : box.Contents().All())
    UserPropDataManager::Instance().AddProp(item, count, ChangeSource::SourceLevelChest);
}

void Leave(MainScreen screen, GameplayEntryInterstitialSource source) {
  // The finished level's data are dropped and the ad source is set before the switch, so the next
  // screen starts with both in place.
  if (PlayGameManager* play = PlayGameManager::InstanceOrNull()) play->ClearCurrentLevelData();
  MvpGamePageController::SetInterstitialSource(source);
  MainGameBase::Instance().SwitchGame(screen, EStartFrom::LEVEL_RESULT, GamePlayType::MainLine);
}

}  // namespace

SettlementLevels SettlementLevels::Of(const CurrentLevelData* record) {
  const int saved = UserLevelDataModelManager::CurrentLevelOrFirst();
  // The fallback when the record tells nothing: the saved level is the one to play next, so the
  // one before it was won.
  SettlementLevels levels{saved - 1, saved};
  if (const LevelCompleteData* data = record ? record->SettlementData.get() : nullptr;
      data && data->NextLevelDisplayId > 0) {
    // Settlement data come first. If they lack the completed level, it is derived: a next level of
    // 8 gives 7 and 8.
    levels = {data->CompletedLevelId >= 1 ? data->CompletedLevelId : data->NextLevelDisplayId - 1,
              data->NextLevelDisplayId};
  } else if (const int won = record ? ParseInt(record->LevelId).value_or(0) : 0; won > 0) {
    levels = {won, won + 1};
  }
  // A saved level of 1 gives 0 and 1 at first, which these two lines raise to 1 and 2. The order
  // matters, because the second uses the corrected first.
  levels.completed = std::max(levels.completed, 1);
  levels.next = std::max(levels.next, levels.completed + 1);
  return levels;
}

// The counts of pieces are added to what `counters` already holds, while the other fields are
// overwritten. The caller must therefore pass counters that start at zero.
void LevelCompleteUILogic::FillCompleteLevelConfig(const MvpLevelConfig& level,
                                                   CompleteLevelConfig& counters) {
  counters.Difficulty = level.difficulty;
  counters.DispensersCount = static_cast<int>(level.dispensers.size());
  counters.CombinedHolesCount = static_cast<int>(level.combinedGroups.size());
  counters.HasRopes = !level.ropes.empty();
  counters.HasColorFloor = !level.coloredInGameObstacles.empty();
  for (const MvpPieceConfig& piece : level.pieces) {
    // Each condition adds 0 or 1. A piece with several features is counted under each of them.
    counters.ArrowPiecesCount += piece.orientationConstraint != MovementConstraint::None;
    counters.LayersCount += piece.hasInnerLayer;
    counters.LockedHolesCount += piece.hasLock;
    counters.StarPieceCount += piece.hasStar;
    counters.IcePieceCount += piece.iceCount > 0;
    counters.CreatPieceCount += piece.pieceBehavior == PieceBehaviorType::Crate;
    counters.StonePieceCount += piece.pieceBehavior == PieceBehaviorType::Stone;
    counters.GatesPieceCount += !piece.catGates.empty();
    counters.MysteryPieceCount += piece.mysteryCount > 0;
  }
  counters.CatColorCount = CountCatColorTypes(level);
}

void LevelCompleteUILogic::OnGameComplete(const MvpLevelConfig* level_config, CompleteLevelConfig& counters) {
  // Comes before the text is chosen, because the chooser reads these counters.
  if (level_config) FillCompleteLevelConfig(*level_config, counters);

  std::optional<WinTextChoice> choice;
  if (MainGameBase::CurrentPlayType() == GamePlayType::MainLine && GameAbData::CanShowCompleteWinText()) {
    const WinTextChooser chooser(level_config, counters);
    // The second table has priority when it is switched on; the first one is asked if it gives no
    // text.
    if (GameAbData::IsOpenLevelEndText()) choice = chooser.FromSecondTable();
    if (!choice) choice = chooser.FromFirstTable();
  }
  // Assigned even without a choice, so that the text of an earlier level does not stay.
  win_text_ = choice.value_or(WinTextChoice{});
}

LevelCompleteUILogic::Record LevelCompleteUILogic::BuildRecord(int level_one_based, int elapsed_seconds,
                                                               int moves) const {
  const auto record = std::make_shared<CurrentLevelData>();
  record->LevelId = ToText(level_one_based);
  record->PlayTime = elapsed_seconds;
  record->StepCount = moves;
  record->Coins = ConfigHelper::GetConstTabValueByKey("level_coins");
  // Once this level is paid, the stock may already include chest coins, so the count noted before
  // the chest is used. Before that, the present stock is right.
  record->CoinAfterCount =
      record->LevelId == paid_level_ ? coins_before_chest_ : Stock(ResourceIdConfig::Coin);
  record->SettlementData = BuildSettlementData(level_one_based);
  return record;
}

void LevelCompleteUILogic::SaveLevelRewards(CurrentLevelData& record) {
  // The order of steps matters: level coins, then the noted count, then the chest. With 100 coins,
  // 20 for the level and 50 in the chest, the noted count is 120 and the stock ends at 170. The
  // page can thus start from 120 and add the chest itself.
  if (record.Coins > 0)
    UserPropDataManager::Instance().AddProp(ResourceIdConfig::Coin, record.Coins,
                                            ChangeSource::SourceFreeWin);
  paid_level_ = record.LevelId;
  coins_before_chest_ = record.CoinAfterCount = Stock(ResourceIdConfig::Coin);

  if (IsNewCompleteView()) {
    // Takes the won level from the saved one, which must already have moved on to the next level.
    // The record's own level is not used here.
    GrantBox(UserLevelDataModelManager::CurrentLevelOrFirst() - 1);
  } else if (record.SettlementData) {
    GrantChest(*record.SettlementData);
  }
}

void LevelCompleteUILogic::OpenUI(Record record) {
  // The next level's bubble is decided now, while it is still known whether a pinata waits there.
  if (record) {
    if (LevelHintDataManager* hints = LevelHintDataManager::InstanceOrNull()) {
      // The levels come from the record where it has them, with the player's saved level as the
      // fallback.
      const SettlementLevels levels = SettlementLevels::Of(record.get());
      hints->SnapshotSettlementHintBeforeOpen(levels.completed, levels.next);
    }
  }
  // The record is stored before the page is asked for, and it is needed here once more before it
  // is moved into the page's data.
  if (PlayGameManager* play = PlayGameManager::InstanceOrNull()) play->SetCurrentLevelData(record);
  const auto data = std::make_shared<LevelCompleteUIData>();
  data->CurrentLevelData = std::move(record);
  // The alternative page has no other way in.
  UGUIManager::Instance().ShowUI(
      IsNewCompleteView() ? UIStringConfig::LEVEL_COMPLETE_NEW : UIStringConfig::LEVEL_COMPLETE, data);
  AnalyticsManager::Instance().ScrShow(analyze::ScrShow::ScrNameEnum::ScrNameGameEndScr,
                                       analyze::ScrShow::SourceEnum::SourceGameScr);
}

void LevelCompleteUILogic::CloseUI() {
  // Tells the current popup rows about the closing before the pages themselves are closed.
  SettlementPopupRows::Current().closing();
  UGUIManager& ui = UGUIManager::Instance();
  // Both pages are tried, so closing does not depend on which variant is active now.
  for (const char* page : {UIStringConfig::LEVEL_COMPLETE, UIStringConfig::LEVEL_COMPLETE_NEW}) {
    if (ui.IsUIOpen(page)) ui.CloseUI(page);
  }
}

void LevelCompleteUILogic::CloseUIToHome() {
  UGUIManager& ui = UGUIManager::Instance();
  for (const char* page : {UIStringConfig::LEVEL_COMPLETE, UIStringConfig::LEVEL_COMPLETE_NEW}) {
    // An open page runs its own way out toward home. The direct switch below serves the case where
    // neither page is there.
    if (auto* screen = ui.GetUIPanelItem<WinScreen>(page)) return screen->CloseToward(WinScreen::Exit::Home);
  }
  BackHome();
}

void LevelCompleteUILogic::CloseUIToNextLevel() {
  UGUIManager& ui = UGUIManager::Instance();
  for (const char* page : {UIStringConfig::LEVEL_COMPLETE, UIStringConfig::LEVEL_COMPLETE_NEW}) {
    if (auto* screen = ui.GetUIPanelItem<WinScreen>(page))
      return screen->CloseToward(WinScreen::Exit::NextLevel);
  }
  // Reached without an open page, so nothing has to be closed first.
  NextLevel();
}

// The two sources look swapped, but the ad placements are reported under these names.
void LevelCompleteUILogic::NextLevel() {
  // Going on to the next level and going home share `Leave`; the target screen and the ad source
  // are what differs.
  Leave(MainScreen::MainLevelState, GameplayEntryInterstitialSource::HomeStart);
}

void LevelCompleteUILogic::BackHome() {
  Leave(MainScreen::MainBuildingState, GameplayEntryInterstitialSource::NextLevelStart);
  // Hidden after the switch has been requested; on the way to the next level the mask is not
  // touched here.
  if (Node* mask = MainGameBase::Instance().BlackMask()) mask->SetActive(false);
}

void LevelCompleteUILogic::LogNewWinTextIfShown() const {
  // Logs texts of the new style alone, and not when the choice was empty.
  if (win_text_.is_new_style && !win_text_.key.empty())
    DebugUtility::Log("WinText", Format("弹出结束文案 Type={0} key={1}", win_text_.type, win_text_.key));
}

int LevelCompleteUILogic::GetHardRank() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return kDefaultHardRank;
  const cfg::Pack::HardRank* band = nullptr;
  for (const cfg::Pack::HardRank& row : tables->TbHardRank.DataList()) {
    // Relies on rows in ascending order of their start. With starts at 1, 20 and 50, level 30
    // takes the row of 20 and stops at 50.
    if (row.LevelStart > UserLevelDataModelManager::CurrentLevelOrFirst()) break;
    band = &row;
  }
  if (!band) return kDefaultHardRank;
  DebugUtility::Log("LevelComPlete", Format("DefeatPercentMin =  {0}   DefeatPercentMax = {1}",
                                            band->DefeatPercentMin, band->DefeatPercentMax));
  // Drawn anew at each call, so a caller that shows the number twice has to keep it.
  return Random::Global().Range(band->DefeatPercentMin, band->DefeatPercentMax);
}

bool LevelCompleteUILogic::IsNewCompleteView() { return GameAbData::WinPage() == 1; }

}  // namespace purlwick
