// Design data of the daily missions.
#pragma once

#include "config/table.h"

namespace purlwick::cfg::Activity {

// The pool that each day's missions are drawn from.
struct MissionData {
  int Id = 0;
  int Type = 0;
  int Group = 0;
  int Weight = 0;
  bool Everyday = false;
  int Num = 0;  // The progress target.
  int Checkparam = 0;
  int Param = 0;
  int Points = 0;
  std::string Condition;  // What must be unlocked first.
  std::string Language;
  int Role = 0;          // -1 is none.
  int JumpFunction = 0;  // Where the go button leads.
  int Os = 0;            // Offered when 0 or 2.
  int Linked = 0;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("type", Type);
    column("group", Group);
    column("weight", Weight);
    column("everyday", Everyday);
    column("num", Num);
    column("checkparam", Checkparam);
    column("param", Param);
    column("points", Points);
    column("condition", Condition);
    column("language", Language);
    column("role", Role);
    column("JumpFunction", JumpFunction);
    column("os", Os);
    column("linked", Linked);
  }
};
using TbMissionData = Table<MissionData, &MissionData::Id>;

// A note on the missions paper.
struct MissionNote {
  int Id = 0;
  int Color = 0;  // The character role whose note it is.
  std::string Language;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("color", Color);
    column("language", Language);
  }
};
using TbMissionNote = Table<MissionNote, &MissionNote::Id>;

// A chest on the points bar.
struct MissionRewards {
  int Id = 0;
  std::string Reward;  // See ParseMissionChest.
  int Price = 0;       // Points, in the classic set.
  int Price1 = 0;      // Points, in the character-role set.

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("reward", Reward);
    column("price", Price);
    column("price_1", Price1);
  }
};
using TbMissionRewards = Table<MissionRewards, &MissionRewards::Id>;

// An order of the character-role set.
struct mission_order {
  int Id = 0;
  int Group = 0;
  int Item = 0;  // Its place in the group, from 1.
  int Points = 0;
  std::string Before;  // Items of which one must be claimed first, separated by commas.
  std::string Color;   // The roles that use the group, separated by commas.

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("group", Group);
    column("item", Item);
    column("points", Points);
    column("before", Before);
    column("color", Color);
  }
};
using Tbmission_order = Table<mission_order, &mission_order::Id>;

}  // namespace purlwick::cfg::Activity
