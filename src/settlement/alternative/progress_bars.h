// What the two bars of the alternative win page stand at: the way to the next box of rewards, and to the
// next new element of the board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/pack.h"

namespace purlwick {

struct BoxContents {
  // The coins first.
  std::vector<cfg::AwardItem> All() const;
  // What the box grants, by item: an item that is coins adds to the coins.
  std::vector<cfg::AwardItem> Amounts() const;
  int AmountOf(int item_id) const;

  std::optional<cfg::AwardItem> coins;
  std::optional<cfg::AwardItem> item;
};

struct BoxProgressData {
  bool IsFull() const { return ProgressLevel >= ProgressMax; }
  BoxContents Contents() const;

  // What the box holds at this level; may be null.
  const cfg::Pack::LevelChest3* Config = nullptr;
  int ProgressLevel = 1;
  int ProgressMax = 1;
};

// After winning that level. A new interval takes over only when a box has been opened.
BoxProgressData ResolveBoxProgress(int play_level);

struct ElementProgress {
  int current = 0;
  int max = 0;
  std::string icon_name;
};

// After winning that level; nothing when no element is still to come.
std::optional<ElementProgress> GetLastElementLevel(int level);
// The first level, from the player's on, that brings a new element; 0 when there is none.
int GetNextElementLevel();

}  // namespace purlwick
