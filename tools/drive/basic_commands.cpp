// Setting the scene, waiting, and touching.
#include <cstdio>

#include "app/loading/privacy_handler.h"
#include "base/format.h"
#include "base/stop_points.h"
#include "base/strings.h"
#include "drive/driver.h"
#include "drive/screen_query.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/shop/model/shop_purchases.h"
#include "framework/config/config_load_manager.h"
#include "framework/storage/storage_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/rules/obstacle_kinds.h"

namespace purlwick {
namespace {

// They count from 1; Bomb is the last.
constexpr int kObstacleKinds = static_cast<int>(PurlwickObstaclePresentationKind::Bomb);
// In the order of the booster kinds, which count from 1.
constexpr const char* kBoosterUnlockKeys[] = {"booster_unlock_magnet", "booster_unlock_claw",
                                              "booster_unlock_shrinker"};

// Makes the save look like that of a player who has just reached the level, with the introductions
// of earlier levels already seen. It edits loaded saves, so it has to run through WhenSavesLoaded.
void StartAtLevel(int level) {
  PrivacyHandler::OnClickPrivayYes();
  UserLevelDataModelManager& levels = UserLevelDataModelManager::Instance();
  LevelData& record = *levels.LevelData();
  // The record holds one less than the level asked for: level 10 is stored as 9.
  record.PurlwickCurrentLevel = level - 1;
  // The comparisons with opening levels here are strict. If push_show is 8, starting at level 8
  // still lets the introduction appear, and starting at 9 counts it as shown.
  record.PurlwickShownPushPermissionIntroPop = level > ConfigHelper::GetConstTabValueByKey("push_show");

  for (int kind = 1; kind <= std::ssize(kBoosterUnlockKeys); ++kind) {
    // Kinds count from 1 and the array from 0, hence kind - 1. The record keeps the kinds as
    // decimal strings.
    if (ConfigHelper::GetConstTabValueByKey(kBoosterUnlockKeys[kind - 1]) < level) {
      record.PurlwickShownUnlockPresentations.push_back(std::to_string(kind));
    }
  }
  const auto& elements = ConfigLoadManager::Instance().m_Tables().TbElementLevel.DataList();
  for (int kind = 1; kind <= kObstacleKinds; ++kind) {
    const std::string_view name =
        PurlwickAssetUtility::GetElementName(static_cast<PurlwickObstaclePresentationKind>(kind));
    // Looks the row up by its Elements name. A kind without a row has no known start level and is
    // left unmarked, so its introduction can still appear.
    const auto row = std::ranges::find(elements, name, &cfg::Pack::ElementLevel::Elements);
    if (row != elements.end() && PurlwickAssetUtility::GetElementLevelStart(&*row) < level) {
      record.PurlwickShownObstaclePresentations.push_back(std::to_string(kind));
    }
  }
  // Saved once both lists are complete; the missions and the journey below are marked through
  // their own managers.
  levels.SaveData();

  // The missions' help and the hand over their button came with the first win at their open level.
  DailyMissionDataManager* missions = DailyMissionDataManager::InstanceOrNull();
  // The manager may not exist, or exist without being bound to its data; either way there is
  // nothing to mark.
  if (missions && missions->IsBound() && DailyMissionDataManager::GetOpenLevel() < level) {
    missions->MarkFirstUnlockGuideShown();
    missions->MarkFirstUnlockEntranceGuideShown();
  }
  // A player past the journey's opening level has been welcomed to it and shown the way in.
  if (level > ConfigHelper::GetConstTabValueByKey("journey_level")) {
    // The two journey managers are checked separately, so one can be marked while the other is
    // absent or unbound.
    if (auto* journey = JourneyDataManager::InstanceOrNull(); journey && journey->IsBound()) {
      journey->SetHasShowWelcome(true);
      journey->SetHasShowGuideTip(true);
    }
    if (auto* cycles = JourneyNewDataManager::InstanceOrNull(); cycles && cycles->IsBound()) {
      cycles->MarkHomeEntranceGuideCompleted();
      cycles->MarkMainGoGuideCompleted();
    }
  }
}

// Reaches the count through the inventory's own add and use calls, which take an amount and not a
// total. With 5 in stock and 2 wanted, change is -3 and three are used; with the count already
// right, neither call is made.
void SetStock(int item, int count) {
  UserPropDataManager& inventory = UserPropDataManager::Instance();
  const int change = count - inventory.GetRemainCount(item);
  if (change > 0) inventory.AddProp(item, change, "");
  if (change < 0) inventory.UseProp(item, -change);
}

// Scripts count pixels as screenshots do, from the top left.
Vec2 ScreenPoint(const Arguments& args) {
  // Word 0 is the command itself, so x and y are words 1 and 2. Input counts y from the bottom: on
  // a screen 1920 high, y = 100 becomes 1820.
  return {static_cast<float>(args.Number(1)), Screen::Size().y - static_cast<float>(args.Number(2))};
}

}  // namespace

// Registers each handler under the word that starts its script line. Handlers work on the driver
// they are given and keep nothing from this call. Those that only make sense before launch throw a
// DriveError once the game has started; some others change the options and, if the game is
// running, the game as well.
void AddBasicCommands(Driver::Commands& commands) {
  commands["level"] = [](Driver& driver, const Arguments& args) {
    if (driver.HasStarted()) throw DriveError("the game has already started");
    // The level is read from the arguments now and captured by value, since the callback may run
    // long after this command and its arguments are gone.
    driver.WhenSavesLoaded([level = args.Integer(1)] { StartAtLevel(level); });
  };
  commands["stock"] = [](Driver& driver, const Arguments& args) {
    // Unlike level, this is also accepted once the game has started.
    driver.WhenSavesLoaded([item = args.Integer(1), count = args.Integer(2)] { SetStock(item, count); });
  };
  commands["host"] = [](Driver& driver, const Arguments& args) {
    const Json settings = Json::Parse(args.Rest(1));
    // Merging keeps the settings given by earlier host commands unless this one names them again.
    // The options serve a game still to be launched; a running one is told directly.
    driver.Options().host.settings.Merge(settings);
    if (driver.HasStarted()) driver.GetGame().Host().Change(settings);
  };
  commands["shortcut"] = [](Driver& driver, const Arguments& args) {
    driver.Options().host.shortcut = args.Word(1);
  };
  commands["size"] = [](Driver& driver, const Arguments& args) {
    // One assignment fills both the option and the local copy used to resize a running screen.
    const Int2 size = driver.Options().size = {args.Integer(1), args.Integer(2)};
    if (driver.HasStarted()) Screen::SetSize(size.x, size.y);
  };

  commands["until"] = [](Driver& driver, const Arguments& args) {
    // The node is searched for anew at each check, as it may not exist yet. The name has to be a
    // single word here because an optional time limit in seconds follows it; tap can take the rest
    // of the line.
    driver.Until(
        "it to show", [&] { return FindVisible(args.Word(1)); }, args.Number(2, Driver::kPatienceSeconds));
  };
  commands["gone"] = [](Driver& driver, const Arguments& args) {
    driver.Until(
        "it to go", [&] { return !FindVisible(args.Word(1)); }, args.Number(2, Driver::kPatienceSeconds));
  };
  commands["wait"] = [](Driver& driver, const Arguments& args) { driver.Wait(args.Number(1)); };
  commands["advance"] = [](Driver& driver, const Arguments& args) { driver.Advance(args.Number(1)); };

  commands["tap"] = [](Driver& driver, const Arguments& args) { driver.Tap(args.Rest(1)); };
  commands["tap-at"] = [](Driver& driver, const Arguments& args) { driver.TapAt(ScreenPoint(args)); };
  // A drag is written as press, any number of moves, then release, which takes no point of its
  // own.
  commands["press"] = [](Driver& driver, const Arguments& args) { driver.Press(ScreenPoint(args)); };
  commands["move"] = [](Driver& driver, const Arguments& args) { driver.MoveTo(ScreenPoint(args)); };
  commands["release"] = [](Driver& driver, const Arguments&) { driver.Release(); };
  commands["back"] = [](Driver& driver, const Arguments&) {
    // Posting only queues the key; the step lets the game handle it before the next command runs.
    Input::PostKey(Key::Escape);
    driver.Step();
  };
  commands["type"] = [](Driver& driver, const Arguments& args) {
    Input::PostText(args.Rest(1));
    driver.Step();
  };
  commands["focus"] = [](Driver& driver, const Arguments& args) {
    // Checked first, so that a misspelt word is an error and not taken for off.
    if (args.Word(1) != "on" && args.Word(1) != "off") throw DriveError("expected on or off");
    driver.GetGame().GetEngine().SetFocus(args.Word(1) == "on");
    driver.Step();
  };
  commands["open"] = [](Driver& driver, const Arguments& args) {
    // Called for its effect alone: the UI manager used next belongs to a loaded game.
    driver.GetLoadedGame();
    UGUIManager::Instance().ShowUI(args.Word(1));
  };
  commands["buy"] = [](Driver& driver, const Arguments& args) {
    // The store's card stays up for the purchase it was shown for, and its buy button would pay for that one.
    const int product = args.Integer(1);
    // Asking holds the product whose card is up, or nothing. The message tells the two cases
    // apart, so that a script's author knows which purchase is still waiting for an answer.
    if (const std::optional<int> asking = driver.GetGame().Host().Store().Asking()) {
      throw DriveError(
          *asking == product
              ? std::string("the store's card for this product is still up: answer it first")
              : Format("the store's card for another product ({0}) is still up: answer it first", *asking));
    }
    // No callback is passed, so the outcome has to be seen in the game itself. The step lets it
    // react to the request.
    ShopPurchases::Instance().Purchase(product, nullptr);
    driver.Step();
  };
  commands["relaunch"] = [](Driver& driver, const Arguments&) { driver.Relaunch(); };

  // For a test that watches the run from outside: the text reaches the output at once, and the stop points
  // count from here, once what was handed to the disk is on it.
  commands["mark"] = [](Driver&, const Arguments& args) {
    // Waiting has to come before the restart, or writes still under way would be counted after the
    // mark. Without a storage manager there is nothing to wait for.
    if (StorageManager* storage = StorageManager::InstanceOrNull()) storage->WaitForWrites();
    RestartStopCount();
    std::printf("mark %s\n", args.Rest(1).c_str());
    // Output to a pipe is buffered in full, so without the flush a watching process could wait for
    // this line indefinitely.
    std::fflush(stdout);
  };
  commands["zone"] = [](Driver& driver, const Arguments& args) {
    // The zone has to be in place before the game first asks for the time.
    if (driver.HasStarted()) throw DriveError("the game has already started");
    driver.UseZone(args.Word(1));
  };

  commands["shot"] = [](Driver& driver, const Arguments& args) {
    driver.GetGame().GetEngine().Screenshot(args.Word(1));
  };
  commands["tree"] = [](Driver& driver, const Arguments& args) {
    driver.GetLoadedGame();
    // Without a name the whole scene is printed. A name may contain spaces, and a node that exists
    // but is not visible counts as not found.
    const Node* top = args.Count() > 1 ? FindVisible(args.Rest(1)) : &Scene::Root();
    if (!top) throw DriveError("no such node is visible");
    std::fputs(DescribeTree(*top).c_str(), stdout);
  };
}

}  // namespace purlwick
