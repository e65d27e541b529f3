// Design data of the journey, which takes most of its rows by position.
#pragma once

#include "config/table.h"

namespace purlwick::cfg::Activity {

// A level of the classic journey or of one theme.
struct JourneyLevel {
  int LevelId = 0;
  int JsonId = 0;  // The level file.
  int Time = 0;    // The limit, in seconds.

  void Columns(ColumnVisitor& column) {
    column("level_id", LevelId);
    column("json_id", JsonId);
    column("time", Time);
  }
};
using TbJourneyLevel = Table<JourneyLevel, &JourneyLevel::LevelId>;

// A story paper.
struct JourneyPaper {
  int Id = 0;
  std::string Content;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("content", Content);
  }
};
using TbJourneyPaper = Table<JourneyPaper, &JourneyPaper::Id>;

// A chest of the classic journey or of one theme.
struct JourneyReward {
  int Id = 0;
  int Star = 0;  // Counted from the chest before.
  std::vector<AwardItem> Reward;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("star", Star);
    column("reward", Reward);
  }
};
using TbJourneyReward = Table<JourneyReward, &JourneyReward::Id>;

}  // namespace purlwick::cfg::Activity
