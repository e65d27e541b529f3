// The shop's rules over the product table: what each product holds, which products the shop page lists and
// in what order, and the logic through which the rest of the game opens the page.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/pack.h"
#include "framework/core/logic_manager.h"

namespace purlwick {

using ProductConfig = cfg::Pack::ProductConfig;
using EProductKey = cfg::Pack::EProductKey;

// What a product holds, in the order the shop draws it: coins, magnets, claws, shrinkers; none at zero.
std::vector<std::pair<int, int>> ProductRewardItems(const ProductConfig& product);
// The first row with that product key, none without one or without tables.
const ProductConfig* FindProductByKey(int product_key);

enum class ShopItemType { None, BundleTitle, BundleItem, RemoveADsTitle, RemoveADsItem, CoinTitle, CoinItem };

// A section's title row and its product rows alternate in ShopItemType: every title is odd.
struct ShopUIExtensions {
  static bool IsTitle(ShopItemType type) { return static_cast<int>(type) % 2 == 1; }
  // The title row over a product row's section; None for anything else.
  static ShopItemType TitleType(ShopItemType type);
};

struct ShopListItemData {
  ShopItemType type = ShopItemType::None;
  // -1 for a title.
  int cfgID = -1;
  int index = 0;
  bool operator==(const ShopListItemData&) const = default;
};

class ShopUILogic : public BaseLogic {
 public:
  // Whether the magnet, the claw and the shrinker are all unlocked for the player. Boot plugs in the
  // boosters' answer; without it the shop lists no bundle.
  static inline std::function<bool()> AreAllBoostersUnlocked;

  // Opens the shop page; `source` is where it was opened from ("homepage_scr").
  void OpenUI(const std::string& source);
  void OpenUI() override { OpenUI("homepage_scr"); }
  void CloseUI() override;

  static bool CanShowInShop(const ProductConfig& product);
  static bool IsProductBought(const ProductConfig& product);
  // Sections BundleItem, RemoveADsItem and CoinItem in that order, each with its title, products by `Order`
  // and, at equal order, as the table lists them.
  static std::vector<ShopListItemData> RefreshShopListData();
  static ShopItemType ToShopItemType(int product_type);
};

}  // namespace purlwick
