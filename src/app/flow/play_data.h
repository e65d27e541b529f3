// What the level page hands the win screen about a level that was played. Never saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace purlwick {

enum class LevelType { Normal, DailyChallenge };
enum class LevelDifficult { Normal, Hard };
enum class FennowCupType : int;  // Defined with the board's types.

struct LevelSettlementRewardData {
  int ItemId = 0;
  int DeltaCount = 0;
  int BeforeCount = 0;
  int AfterCount = 0;
};

// Where a win leaves the player on the way to the next chest.
struct LevelCompleteData {
  int CompletedLevelId = 0;
  int NextLevelDisplayId = 0;
  int PreviousChestLevel = 0;
  int NextChestLevel = 0;
  int ProgressNumerator = 0;
  int ProgressDenominator = 0;
  bool IsChestLevel = false;
  std::vector<LevelSettlementRewardData> Rewards;
};

struct CurrentLevelData {
  void AddCoins(int count) { Coins += count; }

  purlwick::LevelType LevelType = LevelType::Normal;
  std::string LevelId;
  purlwick::LevelDifficult LevelDifficult = LevelDifficult::Normal;
  bool IsRestart = false;
  int Scores = 0;
  int ComboTimes = 0;
  int UseShuffleNums = 0;
  int UseHintNums = 0;
  int UseTimerNums = 0;
  int UseUndoNums = 0;
  int PlayTime = 0;
  int StepCount = 0;
  int Stars = 0;
  int ShakeTimes = 0;
  bool ShowFail = false;
  std::string Qid;
  int ColorCollectNums = 0;
  int Coins = 0;
  int CoinAfterCount = 0;
  purlwick::FennowCupType FennowCupType{};
  int FennowCupCatCount = 0;
  std::shared_ptr<LevelCompleteData> SettlementData;
};

}  // namespace purlwick
