// The game around its screens: screen changes, what survives a kill, the push prompt, midnight and the
// device tier.
#include <gmock/gmock.h>

#include "app/device/device_performance.h"
#include "app/flow/base_game.h"
#include "app/flow/main_game_base.h"
#include "app/flow/play_game_manager.h"
#include "base/files.h"
#include "base/format.h"
#include "engine/loop/engine.h"
#include "engine/storage/application.h"
#include "framework/core/message_manager.h"
#include "platform/ads/ad_manager.h"
#include "player/message_ids.h"
#include "player/resource_ids.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "player/user_settings_data_manager.h"
#include "puzzle/page/game_page_controller.h"
#include "support/game_fixture.h"

namespace purlwick::test {
namespace {

class GameFlow : public GameFixture {
 protected:
  // On the board of that level, which the home screen is kept out of the way of.
  void EnterLevel(int level, std::string_view setup = "") {
    Play(Format("level {0}", level));
    Play(setup);
    driver.WhenSavesLoaded([] { SetConstant("win_page_after", 200); });
    // Waits for the loading screen to close as well as for the board, so what follows acts on a
    // level that is in view. A relaunch needs this call again.
    driver.Until("the board", [] { return StartupFlags::Current().IsLoadingClose && BoardIsLoaded(); });
  }
};

TEST_F(GameFlow, AScreenChangeTakesAFrameAndAQuarterSecondAndCannotBeDoubled) {
  EnterLevel(5);
  MainGameBase& root = MainGameBase::Instance();
  // Read before the switch, so that the accepted call must add exactly one and the refused one
  // nothing.
  const int entries = ADManager::Instance().EnterGameplayCount;
  root.SwitchGame(MainScreen::MainLevelState, EStartFrom::LEVEL_RESULT, GamePlayType::MainLine);
  // Refused whole: neither the kind of level nor the count of entries may change.
  root.SwitchGame(MainScreen::MainLevelState, EStartFrom::LEVEL_RESULT, GamePlayType::Journey);
  EXPECT_EQ(root.m_GamePlayType, GamePlayType::MainLine);
  EXPECT_EQ(ADManager::Instance().EnterGameplayCount, entries + 1);
  // The old game is still in place right after the call; it goes within the next two frames.
  EXPECT_TRUE(PlayGameManager::IsInGame());

  driver.Step(2);
  EXPECT_FALSE(root.GetPlayingGame());
  EXPECT_FALSE(PlayGameManager::IsInGame());
  // The gap is checked from both sides: after 0.2 s there is still no game, and 0.05 s more
  // completes the quarter second and brings the new one.
  driver.Wait(0.2);
  EXPECT_FALSE(root.GetPlayingGame());
  driver.Wait(0.05);
  EXPECT_TRUE(PlayGameManager::IsInGame());
  EXPECT_FALSE(root.IsSwitching());
}

TEST_F(GameFlow, WhatThePlayerChangesOutlivesAKill) {
  EnterLevel(5);
  const int magnets = Stock(ResourceIdConfig::PurlwickMagnet);
  ASSERT_TRUE(UserPropDataManager::Instance().UseProp(ResourceIdConfig::PurlwickMagnet, 1));
  // Music has to be on here, because ChangeMusic is a toggle and the check after the relaunch
  // expects it off.
  ASSERT_TRUE(UserSettingsDataManager::Instance().GetMusicState());
  UserSettingsDataManager::Instance().ChangeMusic();

  Play("relaunch");
  EnterLevel(5);
  // One less than before the kill: the use was saved when it happened, and the relaunch neither
  // gives the magnet back nor takes another.
  EXPECT_EQ(Stock(ResourceIdConfig::PurlwickMagnet), magnets - 1);
  EXPECT_FALSE(UserSettingsDataManager::Instance().GetMusicState());
}

TEST_F(GameFlow, ADamagedInventoryIsSetAsideAndTheGameStarts) {
  const auto saves = folder.Path() / "data" / "SaveData";
  std::filesystem::create_directories(saves);
  // The text breaks off inside the nested list, so neither the inner JSON nor the outer string is
  // closed. It is written before the level is entered, so that the game finds it when it loads its
  // saves.
  WriteFileAtomically(saves / "PropModel", R"({"PropDatas": "{\"m_PropList\": [{\"m_PropID\": 1001,)");
  EnterLevel(5, "allow-error PropModel");
  // With the inventory unreadable, the player gets these starting amounts instead of an empty
  // stock.
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), 200);
  EXPECT_EQ(Stock(ResourceIdConfig::PurlwickMagnet), 4);
  // The damaged file is kept under another name rather than deleted.
  EXPECT_TRUE(std::filesystem::exists(saves / "PropModel.damaged"));
}

TEST_F(GameFlow, ThePushPromptComesOnceAndPaysOnlyForAYes) {
  EnterLevel(9);
  const int magnets = Stock(ResourceIdConfig::PurlwickMagnet), coins = Stock(ResourceIdConfig::Coin);
  // Two answers are needed, the game's own OkBtn and then the host's permission dialog; the gift
  // depends on the second, as the refusal test shows.
  Play("until PushPop/OkBtn\n tap OkBtn\n tap HostAllow\n gone PushPop");
  EXPECT_EQ(Stock(ResourceIdConfig::PurlwickMagnet), magnets + 1);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 100);
  // The gift is shown off before the level goes on.
  Play("until RewardUI/CloseBtn\n tap RewardUI/CloseBtn\n gone RewardUI");
  driver.Until("the level to take drags",
               [] { return MvpGamePageController::Instance().AcceptsBoardInput(); });

  Play("relaunch");
  EnterLevel(9);
  // The check below means something only once the level takes input: made earlier, it could pass
  // just because the prompt had not had time to open.
  driver.Until("the level to take drags",
               [] { return MvpGamePageController::Instance().AcceptsBoardInput(); });
  Play("expect-hidden PushPop");
}

TEST_F(GameFlow, ARefusedPushPromptPaysNothingAndTheLevelStarts) {
  EnterLevel(9);
  const int magnets = Stock(ResourceIdConfig::PurlwickMagnet), coins = Stock(ResourceIdConfig::Coin);
  Play("until PushPop/OkBtn\n tap OkBtn\n tap HostDeny\n gone PushPop");
  driver.Until("the level to take drags",
               [] { return MvpGamePageController::Instance().AcceptsBoardInput(); });
  // The player tapped OkBtn here too, so agreeing to the game's own prompt pays nothing by itself.
  EXPECT_EQ(Stock(ResourceIdConfig::PurlwickMagnet), magnets);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins);
  // A refusal also counts as having shown the prompt.
  EXPECT_TRUE(UserLevelDataModelManager::RecordOrNull()->PurlwickShownPushPermissionIntroPop);
}

TEST_F(GameFlow, TheDayChangesOnceAtMidnightAndFocusedTimeIsCounted) {
  EnterLevel(5);
  int refreshes = 0;
  MessageManager::Instance().RegisterMessage(MessageIdConfig::REFRESH_REWARD_ADS, Owner::Forever(),
                                             [&refreshes] { ++refreshes; });
  // The clock starts at noon.
  Play("advance 43199.9");
  // Noon plus 43199.9 s is 0.1 s before midnight, and 31 frames, about half a second, carry the
  // clock over it.
  driver.Step(31);
  EXPECT_EQ(refreshes, 1);
  Play("wait 5");
  // Still 1 after five more seconds of the new day: the message marks the change of date and does
  // not repeat.
  EXPECT_EQ(refreshes, 1);

  UserDataManager& user = UserDataManager::Instance();
  Play("focus off\n wait 20\n focus on");
  // Read after the 20 s without focus, so the difference covers only the focused wait. Unfocused
  // time that was added late would show up as more than 15.
  const int64_t before = user.InAppAccumulatedTime();
  // The extra 0.1 s makes sure that the fifteenth whole second is complete.
  Play("wait 15.1");
  EXPECT_EQ(user.InAppAccumulatedTime() - before, 15);
}

TEST_F(GameFlow, TheFirstLaunchTakesItsVibrationFromTheExperiment) {
  // The experiment's answer has to be in place before the level is entered, as the first launch
  // reads it.
  Play(R"(host {"ab": {"vibration_default_switch": 1}})");
  EnterLevel(2);
  Play("wait 3");
  EXPECT_TRUE(UserSettingsDataManager::Instance().GetVibrateState());
  // Turns off what the experiment turned on, so the player's choice and the experiment now differ.
  UserSettingsDataManager::Instance().ChangeVibrate();

  // A later launch keeps the player's own choice.
  Play("relaunch");
  EnterLevel(2);
  // The same wait as on the first launch, so an experiment applied late would have had time to
  // overwrite the choice.
  Play("wait 3");
  EXPECT_FALSE(UserSettingsDataManager::Instance().GetVibrateState());
}

TEST(DeviceTier, FollowsTheMemoryOnlyWhileTheExperimentIsOn) {
  using enum DevicePerformanceLevel;
  struct Case {
    int memory_mb, experiment;
    DevicePerformanceLevel tier;
    int frame_rate;
  };
  // Both limits are tried from either side: 4499 is Low and 4500 Medium, 8999 Medium and 9000
  // High. With the experiment off, even 3000 MB gets the High tier, and only Low runs at 30 frames
  // a second.
  for (const Case& expected : {Case{4499, 1, Low, 30},
                               {4500, 1, Medium, 60},
                               {8999, 1, Medium, 60},
                               {9000, 1, High, 60},
                               {3000, 0, High, 60}}) {
    // Each case starts its own game on an empty folder, so nothing saved by one case reaches the
    // next. The folder is declared first and so outlives the game that writes to it.
    TempFolder data;
    Driver game{{.host = {.data_folder = data.Path() / "data"}}};
    game.Run("level 5\n host {\"memoryMb\": " + ToText(expected.memory_mb) +
             ", \"ab\": {\"low_device_opt\": " + ToText(expected.experiment) + "}}");
    game.Until("the saves", [] { return StartupFlags::Current().IsAllModelInitFinish; });
    EXPECT_EQ(DevicePerformanceManager::CurrentLevel(), expected.tier) << expected.memory_mb;
    EXPECT_EQ(Engine::TargetFrameRate(), expected.frame_rate) << expected.memory_mb;
  }
}

}  // namespace
}  // namespace purlwick::test
