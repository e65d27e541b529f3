/*
 * Turns the product table into the shop page's list and answers what a product holds and whether
 * it may be shown. RefreshShopListData sorts the rows, sorts them into sections by type, drops
 * those CanShowInShop refuses and flattens the rest into titles and items. CanShowInShop in turn
 * relies on IsProductBought and on the purchase state in ShopDataManager. Opening the page also
 * reports it to analytics.
 */
#include "features/shop/model/shop_catalogue.h"

#include <algorithm>

#include "framework/config/config_load_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/shop/shop_data_manager.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

// Values of the table's Type column; ToShopItemType maps them to sections and CanShowInShop picks
// its rules by them.
constexpr int kCoinPack = 1;
constexpr int kNoAds = 2;
constexpr int kBundle = 3;

}  // namespace

std::vector<std::pair<int, int>> ProductRewardItems(const ProductConfig& product) {
  std::vector<std::pair<int, int>> items;
  if (product.Reward > 0) items.emplace_back(ResourceIdConfig::Coin, product.Reward);
  if (product.Magnet > 0) items.emplace_back(ResourceIdConfig::PurlwickMagnet, product.Magnet);
  if (product.Claw > 0) items.emplace_back(ResourceIdConfig::PurlwickClaw, product.Claw);
  if (product.Shrinker > 0) items.emplace_back(ResourceIdConfig::PurlwickShrinker, product.Shrinker);
  return items;
}

// The pointer leads to the table's own row, so it must not be kept beyond the life of the loaded
// tables.
const ProductConfig* FindProductByKey(int product_key) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return nullptr;
  for (const ProductConfig& row : tables->TbProductConfig.DataList()) {
    if (row.EProductKey == product_key) return &row;
  }
  return nullptr;
}

void ShopUILogic::OpenUI(const std::string& source) {
  if (UGUIManager::HasInstance()) UGUIManager::Instance().ShowUI(UIStringConfig::SHOP_UI);
  // Analytics is optional: without it the page has already been asked to open and only the reports
  // are skipped.
  if (!AnalyticsManager::HasInstance()) return;
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.ScrShow(analyze::ScrShow::ScrNameEnum::ScrNameStoreScr, analyze::ScrShow::SourceEnum(source));
  analytics.TrackCampaignAndBiEvent("game_shop_enter");
}

void ShopUILogic::CloseUI() {
  if (UGUIManager::HasInstance()) UGUIManager::Instance().CloseUI(UIStringConfig::SHOP_UI);
}

bool ShopUILogic::CanShowInShop(const ProductConfig& product) {
  if (product.HideInShop == 1) return false;
  // Coin packs leave before the bought check at the end, so a purchase never removes them from the
  // list; only HideInShop does.
  if (product.Type == kCoinPack) return true;
  // An unset callback counts as boosters still locked.
  if (product.Type == kBundle && !(AreAllBoostersUnlocked && AreAllBoostersUnlocked())) return false;
  if (product.EProductKey == static_cast<int>(EProductKey::NoAdsForever) &&
      !ShopDataManager::Instance().IsUnlockAdsPop())
    return false;
  return !IsProductBought(product);
}

bool ShopUILogic::IsProductBought(const ProductConfig& product) {
  const ShopDataManager& shop = ShopDataManager::Instance();
  // The welcome bundle has its own purchase flag and must be answered before the ProductType test,
  // which could otherwise report it as not bought.
  if (product.EProductKey == static_cast<int>(EProductKey::NewbieBundle)) return shop.HasBuyWelcomeBundle();
  // Products of type 0 never count as bought, so they stay on offer however often they are
  // purchased.
  if (product.ProductType == 0) return false;
  if (shop.IsProductOwned(product.ProductName)) return true;
  // The permanent no-ads product has a second source of ownership besides its product name; either
  // one is enough.
  return product.EProductKey == static_cast<int>(EProductKey::NoAdsForever) && shop.HasBuyNoAdsForever();
}

ShopItemType ShopUIExtensions::TitleType(ShopItemType type) {
  switch (type) {
    case ShopItemType::BundleItem: return ShopItemType::BundleTitle;
    case ShopItemType::RemoveADsItem: return ShopItemType::RemoveADsTitle;
    case ShopItemType::CoinItem: return ShopItemType::CoinTitle;
    default: return ShopItemType::None;
  }
}

ShopItemType ShopUILogic::ToShopItemType(int product_type) {
  switch (product_type) {
    case kBundle: return ShopItemType::BundleItem;
    case kNoAds: return ShopItemType::RemoveADsItem;
    case kCoinPack: return ShopItemType::CoinItem;
    default: return ShopItemType::None;
  }
}

std::vector<ShopListItemData> ShopUILogic::RefreshShopListData() {
  struct Section {
    ShopItemType item;
    std::vector<const ProductConfig*> products;
  };
  // The order of this array is the order of the sections on the page.
  Section sections[] = {
      {ShopItemType::BundleItem, {}}, {ShopItemType::RemoveADsItem, {}}, {ShopItemType::CoinItem, {}}};
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return {};

  // Equal orders keep the table's order, which is what the rows' addresses follow.
  std::vector<const ProductConfig*> sorted;
  for (const ProductConfig& row : tables->TbProductConfig.DataList()) sorted.push_back(&row);
  std::ranges::sort(sorted, [](const ProductConfig* a, const ProductConfig* b) {
    // std::ranges::sort is not stable, so without the address as tie-break rows of equal order
    // could change places.
    return a->Order != b->Order ? a->Order < b->Order : a < b;
  });
  for (const ProductConfig* product : sorted) {
    const ShopItemType type = ToShopItemType(product->Type);
    for (Section& section : sections) {
      // A row whose type maps to None matches no section and is left out.
      if (section.item == type && CanShowInShop(*product)) section.products.push_back(product);
    }
  }

  std::vector<ShopListItemData> entries;
  for (const Section& section : sections) {
    // A section with nothing to show gets no title either.
    if (section.products.empty()) continue;
    // The index is the list's size before the push, so it equals the entry's place. Two bundles
    // and one coin pack give title 0, items 1 and 2, title 3, item 4.
    entries.push_back({ShopUIExtensions::TitleType(section.item), -1, static_cast<int>(entries.size())});
    for (const ProductConfig* product : section.products)
      entries.push_back({section.item, product->Id, static_cast<int>(entries.size())});
  }
  return entries;
}

}  // namespace purlwick
