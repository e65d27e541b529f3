// The daily mission page, panels "MissIonsMain" (a big character picture) and "MissIonsMainNew" (the
// character board of the test set): the day's rows, the points bar with its chests and bubble, the countdown
// to the next set, and the timed presentation of a claim (the row leaves, its icon flies into the board, the
// points fly into the bar, the bar fills, chests light up, overflow becomes coins, and only then the rows
// re-sort). It adapts to the nodes its template holds. DailyMissionUILogic opens it and owns every change of
// mission data; the page reads, asks and shows.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "features/missions/ui/mission_character_board.h"
#include "features/missions/ui/mission_chest_bar.h"
#include "features/missions/ui/mission_list_item.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Label;
class RecyclingList;

class DailyMissionUIView : public PopupBase {
 public:
  static constexpr char MissionItemPoolName[] = "MissionsMainItem";
  static constexpr char MissionItemNewTemplateName[] = "MissionsMainItemNew";
  static constexpr char TopItemPoolName[] = "topItem";
  static constexpr char TitleLocalizationKey[] = "task_title";
  // The title of a day without a character: "task_title" reads wrong with its name left out.
  static constexpr char NoCharacterTitleKey[] = "home_btn_mission";
  static constexpr char FennowNameLocalizationKeyPrefix[] = "fennow_name_";
  static constexpr float CountdownRefreshInterval = 1;
  static constexpr float ItemShowStaggerInterval = 0.03f;
  static constexpr float MissionItemListPadding = 25;
  static constexpr float MissionItemListPaddingNew = 5;
  static constexpr float LastMissionItemExtraPadding = 140;
  static constexpr float TopItemPadding = 20;
  static constexpr int MissionItemPreload = 8;
  static constexpr float AfterDissolveProgressDelay = 0.1f;
  static constexpr const char* CharacterSpriteNames[] = {
      "CharacterWhite", "CharacterRed",  "CharacterYellow", "CharacterPurple",   "CharacterOrange",
      "CharacterBlue",  "CharacterPink", "CharacterGreen",  "CharacterDeepBlue", "CharacterDeepGreen"};
  static constexpr char CharacterSpritePath[] = "UITexture/DailyMissions/BigSprites/";

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& open_ani) override;
  void OnOpenFinish() override;
  void DoHideAnimation(const std::string& close_ani) override;
  void OnCloseFinish() override;
  void OnUpdate() override;
  void OnDelete() override;

  void RefreshDailyFirstAdBonusExtra();

  // For tests and the driver.
  bool IsClaimPlaying() const { return claim_playing_; }
  bool IsEntranceAnimating() const { return entrance_animating_; }
  DailyMissionCharacterBoard* CharacterBoard() const { return character_board_.get(); }

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  float ShowAnimationTime() const override { return 0.5f; }
  float HideAnimationTime() const override { return 0.2f; }

 private:
  void BindCharacterPicture();
  void BindChestBar();
  void BindList();
  void SetUpList();
  Node* OnGetMissionItemByIndex(int index);
  DailyMissionListItem& RowFor(Node& item);
  DailyMissionListItem* RowShowing(int mission_id) const;
  std::vector<DailyMissionListItem*> ShownRows() const;
  bool IsCharacterLayout() const { return static_cast<bool>(character_board_); }

  void OnMissionProgressUpdated();
  void OnMissionUpdated(int mission_id);
  void OnRewardProgressUpdated(int points);
  void OnRewardUpdated(int chest_index);
  void RefreshMissionViewModels(bool refresh_chest_bar, bool resort);
  void RefreshMissionList(bool refresh_chest_bar, bool resort);
  void RefreshChestBar();
  void RefreshTitle();
  void RefreshCountdown();
  void RefreshCharacter();
  void ApplyPlainWideScreenLayout();

  void TryStartEntrance();
  void EndEntrance();

  void OnClaimMission(int mission_id, Ref<Node> start_coin);
  void StartPointsFlight(Vec2 start);
  void OnPointsArrived();
  void FinishArrival();
  void ScheduleListRefresh();
  void RefreshListAfterClaim();
  void TryReleaseClaimLock();
  void OnGoMission(int mission_id);
  void OnChestClicked(int reward_index, Ref<Node> chest);
  void OnHelpClicked();
  MissionTemplateLoader Loader();

  std::map<int, std::unique_ptr<DailyMissionListItem>> list_items_;
  Ref<Button> close_button_, help_button_;
  Ref<Image> character_image_;
  Ref<Node> legacy_character_bg_;
  Vec2 legacy_bg_design_size_, legacy_image_design_pos_, legacy_image_design_size_;
  bool legacy_design_cached_ = false;
  Ref<Node> title_with_time_root_, title_no_time_root_, time_root_;
  Ref<Label> title_with_time_text_, title_no_time_text_, time_text_;
  std::unique_ptr<DailyMissionChestBar> chest_bar_;
  std::unique_ptr<DailyMissionChestBubble> chest_bubble_;
  std::unique_ptr<DailyMissionCharacterBoard> character_board_;
  std::unique_ptr<DailyMissionCharacterClaimFx> character_claim_fx_;
  Ref<RecyclingList> mission_list_;
  Ref<Node> mission_item_template_;
  std::vector<DailyMissionItemViewModel> view_models_;
  bool hide_incomplete_mission_buttons_ = false;
  bool list_initialized_ = false;
  bool claim_playing_ = false;
  bool show_refresh_countdown_ = false;
  float countdown_elapsed_ = 0;
  Tween item_anim_sequence_;
  Tween claim_finish_delay_;
  Tween progress_fly_delay_;
  double claim_out_end_time_ = 0;
  bool claim_arrival_finished_ = false, claim_list_refresh_finished_ = false;
  bool hold_character_board_refresh_ = false;
  bool entrance_animating_ = false, popup_open_finished_ = false, entrance_started_ = false;
  bool from_guide_ = false;
  DailyMissionOpenSource open_source_ = DailyMissionOpenSource::Default;
  DailyMissionConfirmResult claim_;
  bool deleted_ = false;
};

}  // namespace purlwick
