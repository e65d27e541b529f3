// Design data of the cup and the race. A robot league is 0 in classic mode, else 1 to 10.
#pragma once

#include <array>

#include "config/table.h"

namespace purlwick::cfg::Activity {

// A simulated opponent.
struct RobotName {
  int Id = 0;
  std::string Name;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("name", Name);
  }
};
using TbRobotName = Table<RobotName, &RobotName::Id>;

// A score drawn by weight within a robot league: to start with, or for each level the player wins.
struct RobotScore {
  int Id = 0;
  int League = 0;
  int Weight = 0;
  int CollectionNum = 0;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("league", League);
    column("weight", Weight);
    column("collection_num", CollectionNum);
  }
};
using TbRobotScore = Table<RobotScore, &RobotScore::Id>;

// What every bot gains as time passes.
struct rank_robot_auto {
  int League = 0;
  int AddTime = 0;  // Hours.
  int AddCnt = 0;

  void Columns(ColumnVisitor& column) {
    column("league", League);
    column("addTime", AddTime);
    column("addCnt", AddCnt);
  }
};
using Tbrank_robot_auto = Table<rank_robot_auto, &rank_robot_auto::League>;

// The rewards of a final rank.
struct RankReward {
  int Id = 0;                                      // The rank.
  std::vector<AwardItem> Awards;                   // In classic mode.
  std::array<std::vector<AwardItem>, 10> Leagues;  // Robot leagues 1 to 10.

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("awards", Awards);
    for (int league = 1; auto& awards : Leagues) column("league" + std::to_string(league++), awards);
  }
};
using TbRankReward = Table<RankReward, &RankReward::Id>;

// Promotion and demotion.
struct rank_league {
  int League = 0;
  int PromoteRank = 0;  // The last rank that moves up.
  int DemoteRank = 0;   // The first rank that moves down.

  void Columns(ColumnVisitor& column) {
    column("league", League);
    column("promoteRank", PromoteRank);
    column("demoteRank", DemoteRank);
  }
};
using Tbrank_league = Table<rank_league, &rank_league::League>;

// A race grade.
struct race_reward {
  int Round = 0;
  int Target = 0;
  std::vector<AwardItem> Reward1;
  std::vector<AwardItem> Reward2;
  std::vector<AwardItem> Reward3;
  std::vector<AwardItem> Reward4;  // Fourth and fifth place.

  void Columns(ColumnVisitor& column) {
    column("round", Round);
    column("target", Target);
    column("reward_1", Reward1);
    column("reward_2", Reward2);
    column("reward_3", Reward3);
    column("reward_4", Reward4);
  }
};
using Tbrace_reward = Table<race_reward, &race_reward::Round>;

// The pace of race bots.
struct race_rebot_time {
  int Id = 0;
  int Grade = 0;
  int Level = 0;  // The highest player level that the row serves.
  int Min = 0;    // Seconds a step.
  int Max = 0;    // Exclusive.

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("grade", Grade);
    column("level", Level);
    column("min", Min);
    column("max", Max);
  }
};
using Tbrace_rebot_time = Table<race_rebot_time, &race_rebot_time::Id>;

}  // namespace purlwick::cfg::Activity
