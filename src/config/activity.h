// Design data of achievements, timed activities, the collect event and the daily rewards.
#pragma once

#include <array>

#include "config/table.h"

namespace purlwick::cfg::Activity {

// One level of an achievement.
struct achi_target {
  std::string AchievementId;
  int AchievementType = 0;
  int Target = 0;
  int IsTarget = 0;  // 0 is a fixed level; 1 is the step of all levels after the fixed ones.
  int AchievementSequence = 0;
  std::string TitleKey;
  std::string MessageKey;

  void Columns(ColumnVisitor& column) {
    column("achievement_id", AchievementId);
    column("achievement_type", AchievementType);
    column("target", Target);
    column("is_target", IsTarget);
    column("achievement_sequence", AchievementSequence);
    column("title_key", TitleKey);
    column("message_key", MessageKey);
  }
};
using Tbachi_target = Table<achi_target, &achi_target::AchievementId>;

// A timed activity.
struct ActivityConfig {
  int Id = 0;
  std::string Name;
  int Level = 0;
  std::int64_t StartTime = 0;
  std::int64_t EndTime = 0;
  bool IsLoop = false;

  void Columns(ColumnVisitor& column) {
    column("Id", Id);
    column("Name", Name);
    column("Level", Level);
    column("StartTime", StartTime);
    column("EndTime", EndTime);
    column("IsLoop", IsLoop);
  }
};
using TbActivityConfig = Table<ActivityConfig, &ActivityConfig::Id>;

// A stage of the colour collection. Stages count from 1 without a gap.
struct ColorCollected {
  int Stage = 0;
  int Reward = 0;
  int Num = 0;
  int CollectNum = 0;

  void Columns(ColumnVisitor& column) {
    column("Stage", Stage);
    column("Reward", Reward);
    column("Num", Num);
    column("CollectNum", CollectNum);
  }
};
using TbColorCollected = Table<ColorCollected, &ColorCollected::Stage>;

// A stage of a collect period, in file order. Eight tables hold these.
struct CollectStage {
  int Id = 0;
  int CollectNum = 0;
  int RewardId = 0;
  int RewardNum = 0;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("collect_num", CollectNum);
    column("reward_id", RewardId);
    column("reward_num", RewardNum);
  }
};
using TbCollectStage = Table<CollectStage, &CollectStage::Id>;

// The chests that follow a collect period's last stage, round and round.
struct collect_reward_endless {
  int Id = 0;
  int CollectNum = 0;
  std::vector<AwardItem> Reward;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("collect_num", CollectNum);
    column("reward", Reward);
  }
};
using Tbcollect_reward_endless = Table<collect_reward_endless, &collect_reward_endless::Id>;

// The collect timer of a level file.
struct collect_json_time {
  int LevelJson = 0;
  int TimeDisappear = 0;  // Seconds.

  void Columns(ColumnVisitor& column) {
    column("level_json", LevelJson);
    column("time_disappear", TimeDisappear);
  }
};
using Tbcollect_json_time = Table<collect_json_time, &collect_json_time::LevelJson>;

// A step of the daily gift.
struct DailyGift {
  int Id = 0;
  std::string Gift;   // See ParseDailyGift.
  int VideoNeed = 0;  // 1 is claimed after a rewarded ad.

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("gift", Gift);
    column("video_need", VideoNeed);
  }
};
using TbDailyGift = Table<DailyGift, &DailyGift::Id>;

// A day of the win streak: 1 to 7 in odd weeks, 8 to 14 in even ones.
struct DailyStreak {
  int Id = 0;
  int Stage = 0;
  int IsReward = 0;
  int Coin = 0;
  int Magnet = 0;
  int Claw = 0;
  int Shrinker = 0;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("stage", Stage);
    column("is_reward", IsReward);
    column("coin", Coin);
    column("magnet", Magnet);
    column("claw", Claw);
    column("shrinker", Shrinker);
  }
};
using TbDailyStreak = Table<DailyStreak, &DailyStreak::Id>;

// The extra reward of the day's first rewarded ad is all rows together.
struct daily_first_ad_bonus {
  int Id = 0;
  std::string Item;  // See ParseFirstAdBonus.

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("item", Item);
  }
};
using Tbdaily_first_ad_bonus = Table<daily_first_ad_bonus, &daily_first_ad_bonus::Id>;

// The downloadable feature that a home entrance needs.
struct hot_Update_Res {
  int Id = 0;
  std::string FunctionName;
  int Entry = 0;     // 0 shows the entrance with a download mark meanwhile; otherwise it is hidden.
  int Priority = 0;  // Lower downloads first.
  std::string Des;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("function_name", FunctionName);
    column("entry", Entry);
    column("priority", Priority);
    column("des", Des);
  }
};
using Tbhot_Update_Res = Table<hot_Update_Res, &hot_Update_Res::Id>;

// A slot of the wheel. Each hit moves it on to its next reward.
struct LuckySpin {
  int Id = 0;
  int Weight = 0;
  std::string Name;
  struct Reward {
    std::vector<int> AwardList;
    std::vector<int> CountList;
  };
  std::array<Reward, 5> Rewards;  // Stages 1 to 5.

  void Columns(ColumnVisitor& column) {
    column("Id", Id);
    for (int stage = 1; Reward & reward : Rewards) {
      const std::string stem = "Reward" + std::to_string(stage++);
      column(stem + "AwardList", reward.AwardList);
      column(stem + "CountList", reward.CountList);
    }
    column("Weight", Weight);
    column("Name", Name);
  }
};
using TbLuckySpin = Table<LuckySpin, &LuckySpin::Id>;

}  // namespace purlwick::cfg::Activity
