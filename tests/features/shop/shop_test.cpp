#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/files.h"
#include "base/json.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/shop_offers.h"
#include "features/shop/shop_fixture.h"
#include "framework/config/config_load_manager.h"
#include "framework/storage/storage_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/hooks.h"
#include "platform/shop/shop_data_manager.h"
#include "player/resource_ids.h"
#include "player/task_names.h"
#include "player/user_data_manager.h"
#include "support/full_disk.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

using Entry = ShopListItemData;

// Larger than the store's file with a purchase in it, smaller than a save file.
constexpr size_t kSmallFile = 200;

// A full disk for the saves, which waits for the save writer's thread at both ends: the saves handed to it
// before are on the disk first, and those handed to it meanwhile have all been refused, and the refusals
// taken in, by the time it ends, however long a busy machine keeps that thread waiting for a turn.
class FullSaveDisk {
 public:
  explicit FullSaveDisk(size_t bytes) : full_((WaitForTheWriter(), bytes)) {}
  ~FullSaveDisk() { WaitForTheWriter(); }
  FullSaveDisk(const FullSaveDisk&) = delete;
  FullSaveDisk& operator=(const FullSaveDisk&) = delete;

 private:
  static void WaitForTheWriter() {
    if (StorageManager::HasInstance()) StorageManager::Instance().WaitForWrites();
  }
  FullDisk full_;
};

using Type = ShopItemType;

class ShopTest : public ShopFixture {
 protected:
  static ShopDataManager& Shop() { return ShopDataManager::Instance(); }
  // The rows of the shop page, as product keys, with 0 for a title.
  static std::vector<int> ListedKeys() {
    std::vector<int> keys;
    for (const Entry& entry : ShopUILogic::RefreshShopListData()) {
      keys.push_back(entry.cfgID < 0 ? 0
                                     : ConfigLoadManager::Instance()
                                           .m_Tables()
                                           .TbProductConfig.GetOrDefault(entry.cfgID)
                                           ->EProductKey);
    }
    return keys;
  }
  // Buys through the sandbox store, answered as `answer` says, and lets the answer arrive.
  PurchaseOutcome Buy(int key) {
    std::optional<PurchaseOutcome> outcome;
    Purchases().Purchase(key, [&](PurchaseOutcome result) { outcome = result; });
    Play(0.1);
    EXPECT_TRUE(outcome);
    return outcome.value_or(PurchaseOutcome::Failed);
  }
};

TEST_F(ShopTest, ThePageListsBundlesNoAdsAndCoinsInTheirOrderAndHidesTheOffersOwnProducts) {
  Launch();
  SetLevel(30);
  EXPECT_EQ(ListedKeys(), (std::vector<int>{0, 104, 105, 106, 107, 108}));

  ShopUILogic::AreAllBoostersUnlocked = [] { return true; };
  UserDataManager::Instance().SetHasShowFullAd();
  EXPECT_EQ(ListedKeys(), (std::vector<int>{0, 101, 102, 103, 0, 201, 0, 104, 105, 106, 107, 108}));

  // Equal orders keep the table's order; a bought starter bundle and owned no-ads leave.
  Json rows = Json::Parse(ReadFile(SourceRoot() / "content/tables/pack_tbproductconfig.json").value());
  for (Json& row : rows.Items()) row.Set("order", 1);
  SetTable("pack_tbproductconfig", rows.Dump());
  LoadTables();
  Purchases().Purchase(101, nullptr);
  Play(0.1);
  host->Store().Answer(true);
  Play(0.1);
  EXPECT_TRUE(Shop().HasBuyWelcomeBundle());
  EXPECT_EQ(ListedKeys(), (std::vector<int>{0, 102, 103, 0, 201, 0, 104, 105, 106, 107, 108}));
}

TEST_F(ShopTest, TheShopOpensFromLevelEight) {
  Launch();
  SetLevel(7);
  EXPECT_FALSE(Shop().IsShopUnlock());
  SetLevel(8);
  EXPECT_TRUE(Shop().IsShopUnlock());
  LogicManager::Find<ShopUILogic>()->OpenUI("homepage_scr");
  EXPECT_EQ(Sent("game_shop_enter"), 1u);
  EXPECT_EQ(Sent("scr_show", {{"scr_name", "store_scr"}, {"source", "homepage_scr"}}), 1u);
}

TEST_F(ShopTest, TheThreeInOneWindowOpensAtEighteenAndReopensTwentyLevelsAfterItLapsed) {
  Launch();
  SetLevel(17);
  Shop().Init3In1EndTime();
  EXPECT_FALSE(Shop().Is3In1InPeriod());
  SetLevel(18);
  Shop().Init3In1EndTime();
  EXPECT_TRUE(Shop().Is3In1InPeriod());
  EXPECT_TRUE(IapBundle3In1UILogic::CanShowPop());
  Advance(TimeSpan::FromHours(47.9));
  EXPECT_TRUE(Shop().Is3In1InPeriod());
  Advance(TimeSpan::FromHours(0.2));
  EXPECT_FALSE(Shop().Is3In1InPeriod());

  SetLevel(25);
  Shop().Init3In1EndTime();
  EXPECT_EQ(Shop().Bundle3In1RepopLevel(), 45);
  for (const int level : {30, 44}) {
    SetLevel(level);
    Shop().Init3In1EndTime();
    EXPECT_FALSE(Shop().Is3In1InPeriod());
  }
  Launch();  // A new run: the window that opens there pops once; a run without one does not.
  SetLevel(45);
  Shop().Init3In1EndTime();
  EXPECT_TRUE(Shop().Is3In1InPeriod());
  EXPECT_EQ(Shop().Bundle3In1PopLevel(), 45);
  LogicManager::Find<IapBundle3In1UILogic>()->TryShowPop();
  LogicManager::Find<IapBundle3In1UILogic>()->TryShowPop();
  EXPECT_TRUE(TaskLinkManager::Instance().HasTask(TaskNameStringConfig::TASK_IAP_BUNDLE_3_IN_1));
  Launch();
  EXPECT_TRUE(Shop().Is3In1InPeriod());
  EXPECT_FALSE(IapBundle3In1UILogic::CanShowPop());
}

TEST_F(ShopTest, ABundleBoughtInTheWindowEndsTheOfferForGoodWhenTheWindowIsOver) {
  Launch(R"({"store": {"purchase": "paid"}})");
  SetLevel(18);
  Shop().Init3In1EndTime();
  const int coins = Stock(ResourceIdConfig::Coin);
  const int magnets = Stock(ResourceIdConfig::PurlwickMagnet);
  EXPECT_EQ(Buy(132), PurchaseOutcome::Paid);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, 2500);
  EXPECT_EQ(Stock(ResourceIdConfig::PurlwickMagnet) - magnets, 2);
  EXPECT_EQ(Shop().Bundle3In1BoughtProductKeys(), std::vector<int>{132});
  EXPECT_EQ(IapBundle3In1UILogic::BuyAllProductKey(Shop().Bundle3In1BoughtProductKeys()), 135);
  EXPECT_TRUE(Shop().Is3In1InPeriod());

  Advance(TimeSpan::FromHours(49));
  Shop().Init3In1EndTime();
  EXPECT_TRUE(Shop().HasBuyBundle3In1());
  SetLevel(80);
  Shop().Init3In1EndTime();
  EXPECT_FALSE(Shop().Is3In1InPeriod());
}

TEST_F(ShopTest, BuyAllOffersExactlyTheBundlesNotYetBought) {
  using Keys = std::vector<int>;
  const std::pair<Keys, int> cases[] = {{{}, 130},         {{131}, 134},        {{132}, 135},
                                        {{133}, 136},      {{131, 132}, 133},   {{131, 133}, 132},
                                        {{133, 132}, 131}, {{131, 132, 133}, 0}};
  for (const auto& [bought, key] : cases) EXPECT_EQ(IapBundle3In1UILogic::BuyAllProductKey(bought), key);
  Launch(R"({"store": {"purchase": "paid"}})");
  SetLevel(18);
  Shop().Init3In1EndTime();
  EXPECT_EQ(Buy(131), PurchaseOutcome::Paid);
  EXPECT_EQ(Buy(134), PurchaseOutcome::Paid);  // Bundles 2 and 3 together: nothing is left.
  EXPECT_TRUE(Shop().HasBuyBundle3In1());
  EXPECT_FALSE(IapBundle3In1UILogic::CanShowIcon());
}

// Each buy-all of the three-in-one offer (all three bundles, or the two left) costs more than any bundle it
// covers bought alone and less than all of them bought one by one, in the table and in the store's price of
// every language, and its sale tip says what it saves.
TEST_F(ShopTest, EachBuyAllCostsMoreThanAnyOfItsBundlesAndLessThanAllOfThem) {
  Launch();
  // A price as the store writes it in one language, in its smallest unit: "$7.99" 799, "¥1,200" 1200.
  std::vector<std::pair<std::string, std::function<double(int)>>> price_lists = {
      {"table", [](int key) { return FindProductByKey(key)->Price; }}};
  for (const auto& folder : std::filesystem::directory_iterator(test::SourceRoot() / "content/text")) {
    if (!folder.is_directory()) continue;
    const Json terms = Json::Parse(ReadFile(folder.path() / "host.json").value_or("{}"));
    price_lists.emplace_back(folder.path().filename().string(), [terms](int key) {
      std::string digits;
      for (const char c : terms[Format("host_store_price_{0}", key)].AsString())
        if (c >= '0' && c <= '9') digits += c;
      return digits.empty() ? 0.0 : std::stod(digits);
    });
  }
  ASSERT_GT(price_lists.size(), 10u);
  for (const int key : {130, 134, 135, 136}) {
    for (const auto& [list, price] : price_lists) {
      SCOPED_TRACE(Format("{0} in {1}", key, list));
      double dearest = 0, all = 0;
      for (const int single : IapBundle3In1UILogic::CoveredBundleKeys(key)) {
        dearest = std::max(dearest, price(single));
        all += price(single);
      }
      EXPECT_GT(price(key), dearest);
      EXPECT_LT(price(key), all);
      if (list == "table")
        EXPECT_EQ(FindProductByKey(key)->Discount, std::lround(100 * (1 - price(key) / all)));
    }
  }
}

TEST_F(ShopTest, NoAdsIsOfferedAfterTheFirstInterstitialAndBuyingItStopsInterstitialsAndBanners) {
  Launch(R"({"store": {"purchase": "paid"}, "ads": {"interstitial": "completed"}})");
  SetLevel(20);
  PlatformHooks::Current().open_ad_break_notice = [](std::function<void()> closed) { closed(); };
  ADManager::Instance().EnterGameplayCount = 1;
  const auto interstitial = [this] {
    const size_t before = Sent("ShowInterstitialAd");
    ADManager::Instance().TryShowFullAd("inter_next_start", 20, nullptr);
    Play(5);
    Advance(TimeSpan::FromMinutes(10));  // Past the cooldown.
    return Sent("ShowInterstitialAd") > before;
  };
  EXPECT_FALSE(MoveADSUILogic::CanShowIcon());
  EXPECT_TRUE(interstitial());  // The player's first.
  EXPECT_TRUE(MoveADSUILogic::CanShowIcon());
  EXPECT_TRUE(MoveADSUILogic::CanGuideMovesAd());
  LogicManager::Find<MoveADSUILogic>()->OpenMoveAdsPop();
  EXPECT_FALSE(MoveADSUILogic::CanGuideMovesAd());
  EXPECT_TRUE(MoveADSUILogic::CanShowIcon());

  std::vector<int> owned;
  const Connection heard = Purchases().ProductOwned.Connect([&](int key) { owned.push_back(key); });
  EXPECT_EQ(Buy(201), PurchaseOutcome::Paid);
  EXPECT_EQ(owned, std::vector<int>{201});
  EXPECT_TRUE(Shop().HasBuyNoAdsForever());
  EXPECT_FALSE(MoveADSUILogic::CanShowIcon());
  EXPECT_FALSE(ADManager::Instance().CanShowBanner(50));
  EXPECT_FALSE(interstitial());
  Launch();
  EXPECT_TRUE(Shop().HasBuyNoAdsForever());
}

TEST_F(ShopTest, ACancelledOrFailedPurchaseGrantsNothing) {
  for (const auto& [answer, outcome] :
       {std::pair{"cancelled", PurchaseOutcome::Cancelled}, std::pair{"failed", PurchaseOutcome::Failed}}) {
    SCOPED_TRACE(answer);
    Launch(Format(R"({{"store": {{"purchase": "{0}"}}}})", answer));
    const int coins = Stock(ResourceIdConfig::Coin);
    EXPECT_EQ(Buy(106), outcome);
    EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins);
    EXPECT_TRUE(host->Store().UnfinishedPurchases().empty());
  }
}

TEST_F(ShopTest, TheCardAsksThePlayerAndHaltsTheGameMeanwhile) {
  Launch();
  const int coins = Stock(ResourceIdConfig::Coin);
  Purchases().Purchase(104, nullptr);
  Play(0.1);
  EXPECT_EQ(host->Store().Asking(), 104);
  EXPECT_TRUE(host->IsCoveringGame());
  EXPECT_EQ(Purchases().PriceText(104), "$0.99");
  Purchases().Purchase(105, nullptr);  // One at a time.
  host->Store().Answer(true);
  Play(0.1);
  EXPECT_FALSE(host->IsCoveringGame());
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, 500);
  EXPECT_EQ(Sent("requestPurchase", {{"productKey", "104"}}), 1u);
  EXPECT_EQ(Sent("finishPurchase", {{"productKey", "104"}}), 1u);
  EXPECT_EQ(Sent("requestPurchase"), 1u);
}

// A kill between the payment and the delivery, or between the delivery and the store's finish.
TEST_F(ShopTest, APaidPurchaseIsDeliveredExactlyOnceAcrossAKill) {
  Launch(R"({"store": {"purchase": "paid"}})");
  const int coins = Stock(ResourceIdConfig::Coin);
  const std::filesystem::path store_file = Application::PersistentDataPath() / "Host" / "store.json";
  WriteFileAtomically(store_file,
                      R"({"nextId": 8, "unfinished": [{"transactionId": "sandbox-7", "productKey": 105}]})");
  Launch();
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, 1200);
  EXPECT_TRUE(host->Store().UnfinishedPurchases().empty());

  // The store forgot nothing, but the game had delivered it before the kill.
  WriteFileAtomically(store_file,
                      R"({"nextId": 9, "unfinished": [{"transactionId": "sandbox-7", "productKey": 105}]})");
  Launch();
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, 1200);
  EXPECT_TRUE(host->Store().UnfinishedPurchases().empty());
}

// Saves that the disk refuses while the store's own file goes through (a save folder that another user owns,
// a full disk with room left for a small file): the coins are the player's for the run, the purchase stays
// unfinished, and it is delivered exactly once, by this run once the disk takes its saves, or else by the
// next start.
TEST_F(ShopTest, APurchaseWhoseDeliveryCannotBeSavedStaysUnfinishedUntilItIs) {
  constexpr int kPackCoins = 3300;
  for (const bool given_back : {false, true}) {
    SCOPED_TRACE(given_back ? "the disk takes the saves again in the run" : "the run ends first");
    Launch(R"({"store": {"purchase": "paid"}})");
    const int coins = Stock(ResourceIdConfig::Coin);
    const size_t finished = Sent("finishPurchase");
    {
      const FullSaveDisk full(kSmallFile);
      EXPECT_EQ(Buy(106), PurchaseOutcome::Paid);
      EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, kPackCoins);
      EXPECT_TRUE(Purchases().IsDeliveryUnsaved());
      EXPECT_EQ(host->Store().UnfinishedPurchases().size(), 1u);
      EXPECT_EQ(Sent("finishPurchase"), finished);
    }
    EXPECT_NE(TakeErrors().find("Cannot write"), std::string::npos);
    if (given_back) {
      Play(0.1);
      StorageManager::Instance().WaitForWrites();
      EXPECT_FALSE(Purchases().IsDeliveryUnsaved());
    }
    for (int start = 0; start < 2; ++start) {
      Launch();
      EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, kPackCoins);
      EXPECT_TRUE(host->Store().UnfinishedPurchases().empty());
    }
  }
}

// More unfinished purchases than the shop keeps ids of, delivered by a start whose saves the disk refuses:
// once the disk takes the saves again, the run that delivered them ends before it has finished them at the
// store, and the next start finds every one of them delivered already.
TEST_F(ShopTest, PurchasesDeliveredWhileTheSavesFailAreNeverDeliveredAgain) {
  constexpr int kPurchases = ShopPurchases::KeptTransactionIds + 40;
  Launch();
  const int coins = Stock(ResourceIdConfig::Coin);
  std::string unfinished;
  for (int i = 0; i < kPurchases; ++i)
    unfinished += Format(R"({0}{{"transactionId": "sandbox-{1}", "productKey": 104}})", i ? "," : "", i + 1);
  WriteFileAtomically(Application::PersistentDataPath() / "Host" / "store.json",
                      Format(R"({{"nextId": {0}, "unfinished": [{1}]}})", kPurchases + 1, unfinished));
  {
    const FullSaveDisk full(kSmallFile);
    Launch();
    EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, kPurchases * 500);
    EXPECT_TRUE(Purchases().IsDeliveryUnsaved());
  }
  EXPECT_NE(TakeErrors().find("Cannot write"), std::string::npos);
  Play(0.1);
  StorageManager::Instance().WaitForWrites();
  EXPECT_FALSE(Purchases().IsDeliveryUnsaved());
  for (int start = 0; start < 2; ++start) {
    Launch();
    EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, kPurchases * 500);
    EXPECT_TRUE(host->Store().UnfinishedPurchases().empty());
  }
}

// More unfinished purchases than the shop keeps ids of, in a store file that the player may read and not
// replace (root's `Host/`, 755, and file, 644, as a first run with sudo under umask 022 leaves them): the
// start delivers and saves each of them, the store cannot finish them, and once the folder is given back the
// next start finds every one of them delivered already.
TEST_F(ShopTest, PurchasesDeliveredWhileTheStoreCannotWriteItsFileAreNeverDeliveredAgain) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave the player a folder they may not write";
  constexpr uid_t kPlayer = 65534;
  constexpr int kPurchases = 2 * ShopPurchases::KeptTransactionIds + 8, kPackCoins = 2500;
  Launch();
  const int coins = Stock(ResourceIdConfig::Coin);
  const std::filesystem::path data = Application::PersistentDataPath();
  std::string unfinished;
  for (int i = 0; i < kPurchases; ++i)
    unfinished += Format(R"({0}{{"transactionId": "sandbox-{1}", "productKey": 102}})", i ? "," : "", i + 1);
  WriteFileAtomically(data / "Host" / "store.json",
                      Format(R"({{"nextId": {0}, "unfinished": [{1}]}})", kPurchases + 1, unfinished));
  const auto chown_all = [](const std::filesystem::path& path, uid_t user) {
    return std::system(Format("chown -R {0}:{0} '{1}' && chmod -R go+rX '{1}'", user, path.string()).c_str());
  };
  // The first start's saves are on the disk before their files are given to the player: one that the writer
  // made after that would be root's still, and refuse the player's next write.
  StorageManager::Instance().WaitForWrites();
  ASSERT_EQ(chown_all(data, kPlayer), 0);
  ASSERT_EQ(chown_all(data / "Host", 0), 0);
  ASSERT_EQ(seteuid(kPlayer), 0);
  Launch();
  StorageManager::Instance().WaitForWrites();
  EXPECT_EQ(seteuid(0), 0);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, kPurchases * kPackCoins);
  EXPECT_FALSE(Purchases().IsDeliveryUnsaved());
  EXPECT_EQ(host->Store().UnfinishedPurchases().size(), size_t{kPurchases});

  ASSERT_EQ(chown_all(data / "Host", kPlayer), 0);
  for (int start = 0; start < 2; ++start) {
    Launch();
    EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, kPurchases * kPackCoins);
    EXPECT_TRUE(host->Store().UnfinishedPurchases().empty());
  }
}

// A start delivers every unfinished purchase once, in sets of a few dozen, and keeps at the store those whose
// product the table does not have, for a later table that has it, with one word in the log for all of them.
TEST_F(ShopTest, AStartDeliversTheUnfinishedPurchasesOnceAndKeepsThoseOfNoProduct) {
  constexpr int kPurchases = 150, kOfNoProduct = 2000;
  Launch();
  const int coins = Stock(ResourceIdConfig::Coin);
  std::string unfinished;
  for (int i = 0; i < kPurchases + kOfNoProduct; ++i) {
    const bool known = i % 14 == 0 && i / 14 < kPurchases;
    unfinished += Format(R"({0}{{"transactionId": "sandbox-{1}", "productKey": {2}}})", i ? "," : "", i + 1,
                         known ? 104 : 9999);
  }
  WriteFileAtomically(
      Application::PersistentDataPath() / "Host" / "store.json",
      Format(R"({{"nextId": {0}, "unfinished": [{1}]}})", kPurchases + kOfNoProduct + 1, unfinished));
  for (int start = 0; start < 2; ++start) {
    std::vector<std::string> warnings;
    const ConsoleListener listener([&](const ConsoleLine& line) {
      if (line.kind == LogKind::Warning && line.text.find("不在商品表中") != std::string::npos)
        warnings.push_back(line.text);
    });
    Launch();
    EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, kPurchases * 500);
    EXPECT_EQ(host->Store().UnfinishedPurchases().size(), size_t{kOfNoProduct});
    // Nothing is lost, so nothing that fails a run: one warning for all of them.
    EXPECT_EQ(TakeErrors(), "");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(Format("{0} 个", kOfNoProduct)), std::string::npos) << warnings[0];
  }
}

// A store file that cannot be read may name a purchase not yet delivered: it is kept, and the store's
// numbers go on past any that the game has delivered, which would otherwise count as delivered already.
TEST_F(ShopTest, AStoreFileThatCannotBeReadIsKeptAsideAndLosesNoLaterPurchase) {
  const char* paid = R"({"store": {"purchase": "paid"}})";
  Launch(paid);
  const int coins = Stock(ResourceIdConfig::Coin);
  EXPECT_EQ(Buy(105), PurchaseOutcome::Paid);
  const std::filesystem::path store_file = Application::PersistentDataPath() / "Host" / "store.json";
  const std::string cut = R"({"nextId": 3, "unfinished": [{"transactionId": "sandbox-2", "produ)";
  WriteFileAtomically(store_file, cut);

  Launch(paid);
  EXPECT_EQ(Logged("store.json.damaged"), 1);
  EXPECT_EQ(ReadFile(store_file.string() + ".damaged"), cut);
  EXPECT_EQ(Buy(105), PurchaseOutcome::Paid);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, 2 * 1200);
  Launch(paid);
  EXPECT_EQ(Buy(105), PurchaseOutcome::Paid);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, 3 * 1200);
}

// Each payment is granted once whatever became of the store's file between two starts: the game takes an id
// it has delivered for delivered already, and the store never gives one again.
TEST_F(ShopTest, EachPaymentIsGrantedOnceWhateverBecameOfTheStoresFile) {
  constexpr int kPackCoins = 2500;
  const char* paid = R"({"store": {"purchase": "paid"}})";
  const auto buy = [&](int count) {
    for (int i = 0; i < count; ++i) EXPECT_EQ(Buy(102), PurchaseOutcome::Paid);
    return count;
  };
  const std::pair<const char*, std::function<int(const std::filesystem::path&)>> triggers[] = {
      {"deleted after 3",
       [&](const std::filesystem::path& file) {
         buy(3);
         std::filesystem::remove(file);
         return 3;
       }},
      {"deleted after 10",
       [&](const std::filesystem::path& file) {
         buy(10);
         std::filesystem::remove(file);
         return 10;
       }},
      {"an older copy put back",
       [&](const std::filesystem::path& file) {
         buy(3);
         const std::string older = ReadFile(file).value();
         buy(3);
         WriteFileAtomically(file, older);
         return 6;
       }},
      {"damaged on a full disk, a purchase, a kill",
       [&](const std::filesystem::path& file) {
         buy(3);
         WriteFileAtomically(file, R"({"nextId": 4, "unfinished": [{"transactionId": "sandbox-3", "produ)");
         {
           const FullSaveDisk full(1);
           Launch(paid);
           EXPECT_EQ(Buy(102), PurchaseOutcome::Failed);
         }
         EXPECT_NE(TakeErrors().find("Cannot write"), std::string::npos);
         return 3;
       }},
  };
  for (const auto& [trigger, happen] : triggers) {
    SCOPED_TRACE(trigger);
    // A new player each time.
    Kill();
    for (const auto& entry : std::filesystem::directory_iterator(Application::PersistentDataPath()))
      std::filesystem::remove_all(entry.path());
    Launch(paid);
    const int coins = Stock(ResourceIdConfig::Coin);
    const int bought = happen(Application::PersistentDataPath() / "Host" / "store.json") + 4;
    Launch(paid);
    buy(4);
    EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, bought * kPackCoins);
    Launch();
    EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, bought * kPackCoins);
    EXPECT_TRUE(host->Store().UnfinishedPurchases().empty());
  }
}

}  // namespace
}  // namespace purlwick::test
