// The real game at home or in a level, with the day's missions at hand to set up.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "features/missions/model/achievement_data_manager.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "features/missions/ui/daily_mission_view.h"
#include "home/popups_fixture.h"
#include "player/panel_names.h"

namespace purlwick::test {

class MissionViewsFixture : public PopupsFixture {
 protected:
  static DailyMissionDataManager& Missions() { return DailyMissionDataManager::Instance(); }
  static DailyMissionUILogic& Logic() { return *LogicManager::Find<DailyMissionUILogic>(); }
  static DailyMissionUIView* Page() {
    auto* page = Panel<DailyMissionUIView>(UIStringConfig::MISSIONS_MAIN);
    return page ? page : Panel<DailyMissionUIView>(UIStringConfig::MISSIONS_MAIN_NEW);
  }

  // Home at that level, with the first-unlock guide seen unless `guide` asks for it, and without
  // achievements unless `host` says otherwise. `prepare` may change the saves and tables first.
  void Home(
      int level, bool guide = false, std::function<void()> prepare = [] {},
      std::string_view host = R"({"notifications": "deny", "ab": {"achievement_exp": 0}})") {
    Play(Format("host {0}", host));
    Play(Format("level {0}", level));
    driver.WhenSavesLoaded([guide, prepare] {
      if (!guide) {
        Missions().MarkFirstUnlockGuideShown();
        Missions().MarkFirstUnlockEntranceGuideShown();
      }
      prepare();
    });
    Play("until MainUI/Btn_Level 60\n gone LoadingCanvas");
    if (host.find("\"achievement_exp\": 0") != std::string_view::npos) UntilQueueIdle();
  }
  void UntilQueueIdle() {
    driver.Until("the end of the queue", [] { return !TaskLinkManager::Instance().HasTask(); });
  }
  // The page, open and with its rows in.
  DailyMissionUIView& OpenPage() {
    Play("tap MissionsIcon");
    driver.Until("the page",
                 [] { return Page() && !Page()->IsEntranceAnimating() && !Page()->IsPopupAnimating(); });
    return *Page();
  }
  void UntilClaimShown() {
    driver.Until("the claim's end", [] { return Page() && !Page()->IsClaimPlaying(); });
  }
  // The first unclaimed mission of that kind in the day's set, completed.
  static MissionSaveData& Complete(const MissionSaveData& mission) {
    Missions().SetMissionProgressForDebug(mission.id, mission.targetMissionProgress);
    return *Missions().GetMissionDataByID(mission.id);
  }
  static int PointsOf(int id) { return Missions().GetMissionRewardPoints(id); }
};

}  // namespace purlwick::test
