// General design data: items, constants, level chests, the shop catalogue and stock texts.
#pragma once

#include <array>

#include "config/table.h"

namespace purlwick::cfg::Pack {

// The item catalogue.
struct GameProp {
  int Id = 0;
  std::string Name;
  int PropType = 0;     // 1 is counted; 2 is timed, its amounts being seconds.
  std::string PicName;  // The icon, a sprite of the Common atlas.
  int UnLockLevel = 0;  // Boosters only.
  std::string ShopPicName;

  void Columns(ColumnVisitor& column) {
    column("Id", Id);
    column("Name", Name);
    column("PropType", PropType);
    column("PicName", PicName);
    column("UnLockLevel", UnLockLevel);
    column("ShopPicName", ShopPicName);
  }
};
using TbGameProp = Table<GameProp, &GameProp::Id>;

// A row of the three store files that ship with the game but that nothing consults.
struct UnusedRow {
  int Id = 0;

  void Columns(ColumnVisitor& column) { column("Id", Id); }
};
using TbUnused = Table<UnusedRow, &UnusedRow::Id>;

// An item that stands for several others.
struct GiftBox {
  int Id = 0;
  std::string PicName;
  std::vector<int> AwardList;
  std::vector<int> CountList;

  void Columns(ColumnVisitor& column) {
    column("Id", Id);
    column("PicName", PicName);
    column("AwardList", AwardList);
    column("CountList", CountList);
  }
};
using TbGiftBox = Table<GiftBox, &GiftBox::Id>;

// Chests along the main line. The pattern repeats every (largest LevelId + 1) levels.
struct LevelChest {
  int LevelId = 0;        // The level whose completion opens the chest.
  int LevelInterval = 0;  // The levels over which it fills.
  std::vector<int> AwardList;
  std::vector<int> CountList;

  void Columns(ColumnVisitor& column) {
    column("LevelId", LevelId);
    column("LevelInterval", LevelInterval);
    column("AwardList", AwardList);
    column("CountList", CountList);
  }
};
using TbLevelChest = Table<LevelChest, &LevelChest::LevelId>;

// The share of players that a win is said to beat, by band of levels, ascending.
struct HardRank {
  int LevelStart = 0;
  int DefeatPercentMin = 0;
  int DefeatPercentMax = 0;  // Exclusive.

  void Columns(ColumnVisitor& column) {
    column("level_start", LevelStart);
    column("defeat_percent_min", DefeatPercentMin);
    column("defeat_percent_max", DefeatPercentMax);
  }
};
using TbHardRank = Table<HardRank, &HardRank::LevelStart>;

// The constants table.
struct Common {
  std::string Key;
  int IosDefault = 0;
  int AndroidDefault = 0;  // The value in use.

  void Columns(ColumnVisitor& column) {
    column("key", Key);
    column("ios_default", IosDefault);
    column("android_default", AndroidDefault);
  }
};
using TbCommon = Table<Common, &Common::Key>;

// The level on which a board element first appears, by level group; 0 or below is never.
struct ElementLevel {
  std::string Elements;
  std::array<int, kLevelGroupCount> LevelStartAndroid{};
  std::array<int, kLevelGroupCount> LevelStartIOS{};

  // A group without a column of its own takes group 0's.
  int StartLevel(int level_group) const {
    return LevelStartAndroid[level_group > 0 && level_group < kLevelGroupCount ? level_group : 0];
  }

  void Columns(ColumnVisitor& column) {
    column("elements", Elements);
    for (int group = 0; group < kLevelGroupCount; ++group) {
      const std::string stem = "level_start_" + std::to_string(group);
      column(stem + "_Android", LevelStartAndroid[group]);
      column(stem + "_iOS", LevelStartIOS[group]);
    }
  }
};
using TbElementLevel = Table<ElementLevel, &ElementLevel::Elements>;

// The seven-day login reward.
struct DailyReward {
  int Id = 0;
  int Day = 0;
  std::string Reward;  // See ParseLoginReward.

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("day", Day);
    column("reward", Reward);
  }
};
using TbDailyReward = Table<DailyReward, &DailyReward::Id>;

// The levels that a daily challenge may use.
struct DcObstacle {
  int Level = 0;
  std::string Obstacle;  // The level's obstacles, separated by commas.

  void Columns(ColumnVisitor& column) {
    column("level", Level);
    column("Obstacle", Obstacle);
  }
};
using TbDcObstacle = Table<DcObstacle, &DcObstacle::Level>;

enum class EProductKey {
  NewbieBundle = 101,
  BoosterBundle = 102,
  BigBoosterBundle = 103,
  CoinBundle1 = 104,
  CoinBundle2 = 105,
  CoinBundle3 = 106,
  CoinBundle4 = 107,
  CoinBundle5 = 108,
  Bundle3In1 = 130,
  Bundle3In1_1 = 131,
  Bundle3In1_2 = 132,
  Bundle3In1_3 = 133,
  Bundle3In1_23 = 134,
  Bundle3In1_13 = 135,
  Bundle3In1_12 = 136,
  PiggyBankFull = 138,
  NoAdsForever = 201,
};

// The shop catalogue.
struct ProductConfig {
  int Id = 0;
  int Order = 0;  // Within its section.
  int Type = 0;   // The section: 1 coins, 2 ad removal, 3 bundles.
  std::string Describe;
  int Reward = 0;  // Coins.
  int Magnet = 0;
  int Claw = 0;
  int Shrinker = 0;
  int RemoveAD = 0;
  int EProductKey = 0;
  int ProductType = 0;  // 0 stays on offer once obtained.
  std::string ProductName;
  std::string ProductTitleName;
  std::string ShopLanguageKey;
  std::string ProductIdIOS;
  std::string ProductIdAndroid;
  std::string ProductId;
  std::string ProductTrackName;
  int Color = 0;  // The sale badge's style, 1 to 3.
  std::string ResourceId;
  int OneOnly = 0;
  int Discount = 0;  // Percent.
  double Price = 0;
  int HideInShop = 0;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("order", Order);
    column("type", Type);
    column("describe", Describe);
    column("reward", Reward);
    column("magnet", Magnet);
    column("claw", Claw);
    column("shrinker", Shrinker);
    column("removeAD", RemoveAD);
    column("eProductKey", EProductKey);
    column("productType", ProductType);
    column("productName", ProductName);
    column("productTitleName", ProductTitleName);
    column("shopLanguageKey", ShopLanguageKey);
    column("productId_iOS", ProductIdIOS);
    column("productId_Android", ProductIdAndroid);
    column("productId", ProductId);
    column("productTrackName", ProductTrackName);
    column("color", Color);
    column("resource_id", ResourceId);
    column("one_only", OneOnly);
    column("discount", Discount);
    column("price", Price);
    column("hide_in_shop", HideInShop);
  }
};
using TbProductConfig = Table<ProductConfig, &ProductConfig::Id>;

// Tips on the loading page.
struct LoadingText {
  int Id = 0;
  int FirstLaunch = 0;  // 0 is for the day's first launch, 1 for later ones.
  int DayNight = 0;     // 1 is for local hours 18 to 5.
  std::string LanguageKey;
  std::string NameKey;  // The author line.

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("first_launch", FirstLaunch);
    column("day_night", DayNight);
    column("language_key", LanguageKey);
    column("name_key", NameKey);
  }
};
using TbLoadingText = Table<LoadingText, &LoadingText::Id>;

// What the level-complete box holds, from a level on.
struct LevelChest3 {
  int LevelStart = 0;
  int Coins = 0;
  std::string Item;  // See ParseChestItem.

  void Columns(ColumnVisitor& column) {
    column("level_start", LevelStart);
    column("coins", Coins);
    column("item", Item);
  }
};
using TbLevelChest3 = Table<LevelChest3, &LevelChest3::LevelStart>;

// How many wins fill the level-complete box, from a level on.
struct LevelChestInterval {
  int LevelStart = 0;
  int Interval = 0;

  void Columns(ColumnVisitor& column) {
    column("level_start", LevelStart);
    column("interval", Interval);
  }
};
using TbLevelChestInterval = Table<LevelChestInterval, &LevelChestInterval::LevelStart>;

// Lines of praise, drawn by weight among those that fit the level just won.
struct WinText {
  int Id = 0;
  int Type = 0;  // The condition under which the line fits, 1 to 9.
  int Weight = 0;
  std::string Language;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("type", Type);
    column("weight", Weight);
    column("language", Language);
  }
};
using TbWinText = Table<WinText, &WinText::Id>;

}  // namespace purlwick::cfg::Pack
