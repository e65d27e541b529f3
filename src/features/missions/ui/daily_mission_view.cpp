/*
 * Shows the day's missions as a recycled list under a title, a points bar and a character picture
 * or board, and plays the steps of a claim in order. GetComponent binds the nodes, OnInit reads
 * the models and starts the list, and messages refresh them from then on. The entrance waits for
 * both the list and the opened popup. A claim runs from OnClaimMission through the points' flight
 * to OnPointsArrived, where it splits into the bar's fill and the rows' re-sort. claim_playing_
 * holds off messages and further clicks until both have finished.
 */
#include "features/missions/ui/daily_mission_view.h"

#include <algorithm>
#include <map>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/time.h"
#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "features/missions/ui/mission_view_hooks.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/logic_manager.h"
#include "framework/core/message_manager.h"
#include "framework/utility/ugui_util.h"
#include "home/rewards/rewards_logic.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/mission_progress.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "DailyMissionUIView";

// Either of these two may yield null, so callers test the result and fall back to empty rows, a
// default cap or zero seconds.
DailyMissionUILogic* Logic() { return LogicManager::Find<DailyMissionUILogic>(); }
DailyMissionDataManager* Missions() { return DailyMissionDataManager::BoundOrNull(); }

void Sound(int id) {
  if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(id);
}

// Depth first, without entering the list itself, whose copies carry the same names.
Node* FindOutsideList(Node& root, std::string_view name) {
  // The root itself is not tested. A child's whole subtree is searched before its next sibling, so
  // with duplicate names the first in that order wins.
  for (Node& child : root.Children()) {
    if (child.Name() == "ScrollView") continue;
    if (child.Name() == name) return &child;
    if (Node* found = FindOutsideList(child, name)) return found;
  }
  return nullptr;
}

double UnscaledNow() { return Time::UnscaledNow(); }

}  // namespace

// Binding

void DailyMissionUIView::GetComponent() {
  close_button_ = Find<Button>("BtnClose");
  help_button_ = Find<Button>("BtnHelp");
  BindCharacterPicture();
  // This node decides the layout. With it character_board_ exists, IsCharacterLayout() is true,
  // rows get padding 5 instead of 25, and RefreshCharacter leaves the big picture alone.
  if (const Ref<Node> board = Find("CharaterRoot")) {
    character_board_ = std::make_unique<DailyMissionCharacterBoard>(*board, Loader());
    character_claim_fx_ = std::make_unique<DailyMissionCharacterClaimFx>(ContentRoot(), Loader());
  }
  if (const Ref<Node> title = Find("TitleBg")) {
    title_with_time_root_ = UGUIUtil::FindDeepChild(title, "TitleTxtBg");
    title_no_time_root_ = UGUIUtil::FindDeepChild(title, "TitleTxtBg_NoTime");
    time_root_ = UGUIUtil::FindDeepChild(title, "Time");
    title_with_time_text_ = UGUIUtil::FindChildText(title_with_time_root_, "TitleTxt");
    title_no_time_text_ = UGUIUtil::FindChildText(title_no_time_root_, "TitleTxt");
    time_text_ = UGUIUtil::FindChildText(time_root_, "TimeTxt");
  }
  BindChestBar();
  if (const Ref<Node> bubble = Find("ChestBubble"))
    chest_bubble_ = std::make_unique<DailyMissionChestBubble>(*bubble, *this);
  BindList();
}

void DailyMissionUIView::BindCharacterPicture() {
  character_image_ = Find<Image>("ImgCharacter");
  if (!character_image_) return;
  Node& picture = character_image_->GetNode();
  legacy_character_bg_ = picture.Parent();
  // The design values are taken once, before the first scaling. Reading them again after
  // ApplyPlainWideScreenLayout would scale sizes that are already scaled.
  if (legacy_character_bg_ && !legacy_design_cached_) {
    legacy_bg_design_size_ = legacy_character_bg_->SizeDelta();
    legacy_image_design_pos_ = picture.AnchoredPosition();
    legacy_image_design_size_ = picture.SizeDelta();
    legacy_design_cached_ = true;
  }
  ApplyPlainWideScreenLayout();
}

void DailyMissionUIView::BindChestBar() {
  const auto holds_chests = [](const Ref<Node>& root) {
    return root && (root->FindDeep("Chest1") || UGUIUtil::FindChildComponent<Slider>(root, "BoxSlider"));
  };
  const Ref<Node> chest_bg = Find("ChestBg");
  const Ref<Node> chest = Find("Chest");
  // A node that really holds chests or the slider beats one that merely has the right name. If
  // ChestBg is a bare backdrop and Chest contains Chest1, Chest is used; if neither holds any,
  // ChestBg is preferred when it exists.
  Ref<Node> root = holds_chests(chest_bg) ? chest_bg
                   : holds_chests(chest)  ? chest
                   : chest_bg             ? chest_bg
                                          : chest;
  if (!root) return;
  chest_bar_ = std::make_unique<DailyMissionChestBar>(
      *root, [this](int index, Ref<Node> node) { OnChestClicked(index, node); });
}

void DailyMissionUIView::BindList() {
  const Ref<Node> scroll = Find("ScrollView");
  mission_list_ = scroll ? scroll->GetComponent<RecyclingList>() : nullptr;
  if (!mission_list_) {
    DebugUtility::LogError(kTag, "每日任务列表缺少 ScrollView 或其循环列表。");
  }
  // The row template: the list's second entry, or a node of that name beside the list.
  if (mission_list_ && mission_list_->items.size() > 1) {
    // A second entry named like the top item is refused, since it would make the mission rows
    // copies of the header.
    const Ref<Node>& second = mission_list_->items[1].node;
    if (second && second->Name() != TopItemPoolName) mission_item_template_ = second;
  }
  if (!mission_item_template_) mission_item_template_ = FindOutsideList(ContentRoot(), MissionItemPoolName);
  if (!mission_item_template_)
    mission_item_template_ = FindOutsideList(ContentRoot(), MissionItemNewTemplateName);
  // Without a template SetUpList returns early and list_initialized_ stays false, so ShownRows
  // stays empty and RefreshMissionList stops after updating the models, title and bars.
  if (!mission_item_template_) {
    DebugUtility::LogError(kTag, "每日任务列表缺少母本节点：MissionsMainItem");
    return;
  }
  // The template may have been found under another name, such as MissionsMainItemNew.
  // OnGetMissionItemByIndex asks for rows by MissionItemPoolName, so the node must carry that name
  // before the list is initialised.
  mission_item_template_->SetName(MissionItemPoolName);
  mission_item_template_->SetActive(false);
}

MissionTemplateLoader DailyMissionUIView::Loader() {
  // The loader can be called after the page has gone, so owner is tested before this is used. In
  // that case done is not called at all.
  return [this, owner = Owner(this)](std::string folder, std::string name,
                                     std::function<void(std::shared_ptr<Template>)> done) {
    if (!owner) return;
    LoadPageAsset<Template>("UITemplate/" + folder, name + ".template",
                            [done = std::move(done)](std::shared_ptr<Template> t) {
                              if (done) done(std::move(t));
                            });
  };
}

void DailyMissionUIView::RegisterUIEvent() {
  UGUIUtil::BindButton(close_button_, this, [this] { CloseSelf(); });
  UGUIUtil::BindButton(help_button_, this, [this] { OnHelpClicked(); });
}

void DailyMissionUIView::UnRegisterUIEvent() {
  UGUIUtil::UnbindButton(close_button_, this);
  UGUIUtil::UnbindButton(help_button_, this);
}

// Opening

void DailyMissionUIView::OnInit(UIDataPtr data) {
  // Null data or data of another type fails the cast and leaves the three fields as they are. The
  // read has to come before data is moved into the base call below.
  if (const auto* ui = dynamic_cast<const DailyMissionUIData*>(data.get())) {
    open_source_ = ui->OpenSource;
    from_guide_ = ui->isFromGuide;
    hide_incomplete_mission_buttons_ = ui->HideIncompleteMissionButtons();
  }
  // Set before SetUpList, because rows made while the entrance is pending are prepared for it
  // instead of being shown at once.
  entrance_animating_ = true;
  popup_open_finished_ = entrance_started_ = false;
  PopupBase::OnInit(std::move(data));
  // All four registrations are made under this, which is the key OnDelete uses to remove them
  // together.
  MessageManager& messages = MessageManager::Instance();
  messages.RegisterMessage(MessageIdConfig::ON_DAILY_MISSION_PROGRESS_UPDATE, this,
                           [this] { OnMissionProgressUpdated(); });
  messages.RegisterMessage(MessageIdConfig::ON_DAILY_MISSION_UPDATE, this,
                           [this](int id) { OnMissionUpdated(id); });
  messages.RegisterMessage(MessageIdConfig::ON_DAILY_MISSION_REWARD_PROGRESS_UPDATE, this,
                           [this](int points) { OnRewardProgressUpdated(points); });
  messages.RegisterMessage(MessageIdConfig::ON_DAILY_MISSION_REWARD_UPDATE, this,
                           [this](int index) { OnRewardUpdated(index); });
  if (DailyFirstAdBonusManager* bonus = DailyFirstAdBonusManager::InstanceOrNull())
    bonus->ExtraPresentationChanged.Connect(this, [this] { RefreshDailyFirstAdBonusExtra(); });
  // The models must be loaded before SetUpList, which passes their number to the list.
  RefreshMissionViewModels(true, true);
  RefreshCharacter();
  SetUpList();
  using Dlg = analyze::DlgShow;
  // Only LevelComplete is reported as the end of a game; any other source, the default included,
  // counts as the home page.
  AnalyticsManager::Instance().DlgShow(Dlg::DlgNameEnum::DlgNameMission,
                                       open_source_ == DailyMissionOpenSource::LevelComplete
                                           ? Dlg::SourceEnum::SourceGameEndScr
                                           : Dlg::SourceEnum::SourceHomepageScr);
}

void DailyMissionUIView::SetUpList() {
  // The setup runs once. Later changes in the number of missions go through RefreshMissionList.
  if (!mission_list_ || !mission_item_template_ || list_initialized_) return;
  RecyclingList& list = *mission_list_;
  Ref<Node> top;
  if (!list.items.empty() && list.items[0].node && list.items[0].node->Name() == TopItemPoolName &&
      list.items[0].node != mission_item_template_) {
    top = list.items[0].node;
  } else {
    top = FindOutsideList(ContentRoot(), TopItemPoolName);
  }
  const float row_padding = IsCharacterLayout() ? MissionItemListPaddingNew : MissionItemListPadding;
  if (list.items.empty()) list.items.push_back({});
  // A first entry with some other node is kept. Only an empty one, or one that holds the mission
  // template, is replaced, and top may itself be null, in which case index 0 has no template to
  // copy.
  if (!list.items[0].node || list.items[0].node == mission_item_template_) list.items[0].node = top;
  list.items[0].padding = TopItemPadding;
  list.items[0].preload = 1;
  if (list.items.size() < 2) list.items.push_back({});
  list.items[1] = {mission_item_template_, row_padding, MissionItemPreload};
  // Further entries for the mission rows are dropped, so that entry 1 alone stands for that pool
  // name. Walking from the back keeps an erase from shifting entries still to be visited: with
  // four entries the loop looks at 3, then 2, and stops.
  for (size_t index = list.items.size(); index-- > 2;) {
    const Ref<Node>& node = list.items[index].node;
    if (node == mission_item_template_ || (node && node->Name() == MissionItemPoolName))
      list.items.erase(list.items.begin() + static_cast<long>(index));
  }
  for (const RecyclingList::ItemTemplate& item : list.items) {
    if (item.node) item.node->SetActive(false);
  }
  // The list places its items itself.
  if (Node* content = list.Scroll().content.Get()) {
    if (auto* group = content->GetComponent<VerticalLayoutGroup>()) group->SetEnabled(false);
    if (auto* fitter = content->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(false);
  }
  // Has to be set before TryStartEntrance, which returns while it is false.
  list_initialized_ = true;
  // The extra item is the top item at index 0. Five missions give a count of 6, and items 1 to 5
  // show view_models_[0] to view_models_[4].
  list.Init(this, static_cast<int>(view_models_.size()) + 1,
            [this](int index) { return OnGetMissionItemByIndex(index); });
  // Covers the case where the popup finished opening before the list was ready; OnOpenFinish
  // covers the opposite order.
  TryStartEntrance();
}

Node* DailyMissionUIView::OnGetMissionItemByIndex(int index) {
  if (!mission_list_) return nullptr;
  RecyclingList& list = *mission_list_;
  const int rows = static_cast<int>(view_models_.size());
  if (index == 0) return list.FindTemplate(TopItemPoolName) ? &list.NewItem(TopItemPoolName) : nullptr;
  if (index > rows) return nullptr;
  if (!list.FindTemplate(MissionItemPoolName)) {
    DebugUtility::LogError(kTag, Format("每日任务列表缺少模板池：{0}", MissionItemPoolName));
    return nullptr;
  }
  Node& item = list.NewItem(MissionItemPoolName);
  const bool first_use = list.IsFirstUse(item);
  // The padding is set on each use because a recycled item may have stood elsewhere before. With
  // five rows, item 5 gets 140 and items 1 to 4 get the layout's normal padding.
  list.SetItemPadding(item, index == rows         ? LastMissionItemExtraPadding
                            : IsCharacterLayout() ? MissionItemListPaddingNew
                                                  : MissionItemListPadding);
  DailyMissionListItem& row = RowFor(item);
  row.Refresh(&view_models_[index - 1], hide_incomplete_mission_buttons_);
  // Only a new item that appears before the entrance begins is held back for it. Reused items, and
  // rows first scrolled in after the start, are not part of the sequence and must be visible
  // immediately.
  if (first_use && entrance_animating_ && !entrance_started_) {
    row.PrepareShowAnimation();
  } else {
    row.ShowImmediate();
  }
  return &item;
}

// Rows are keyed by the item node's id, not by mission. A recycled item therefore keeps its row
// object and callbacks while the mission it shows changes, and a mission has to be looked up
// through RowShowing.
DailyMissionListItem& DailyMissionUIView::RowFor(Node& item) {
  std::unique_ptr<DailyMissionListItem>& row = list_items_[item.Id()];
  if (!row) {
    row = std::make_unique<DailyMissionListItem>(
        item, [this](int id, Ref<Node> coin) { OnClaimMission(id, coin); },
        [this](int id) { OnGoMission(id); }, *this);
  }
  return *row;
}

// Returns the mission rows in view, without the top item. The pointers belong to list_items_ and
// stay valid until OnDelete clears that map.
std::vector<DailyMissionListItem*> DailyMissionUIView::ShownRows() const {
  std::vector<DailyMissionListItem*> rows;
  if (!mission_list_ || !list_initialized_) return rows;
  mission_list_->ForEachShownItem([&](int index, Node& item) {
    if (index == 0) return;
    const auto found = list_items_.find(item.Id());
    if (found != list_items_.end() && found->second) rows.push_back(found->second.get());
  });
  return rows;
}

// Returns null when the mission is scrolled out of view, so callers need a path without a row.
DailyMissionListItem* DailyMissionUIView::RowShowing(int mission_id) const {
  for (DailyMissionListItem* row : ShownRows()) {
    if (row->MatchesMissionId(mission_id)) return row;
  }
  return nullptr;
}

// Messages: none reaches the rows while a claim plays, since the claim re-sorts them itself.

void DailyMissionUIView::OnMissionProgressUpdated() {
  // A message dropped here is not replayed. The claim ends with its own refresh, which fetches the
  // models again.
  if (!claim_playing_) RefreshMissionList(true, true);
}
void DailyMissionUIView::OnMissionUpdated(int) {
  if (!claim_playing_) RefreshMissionList(true, true);
}
void DailyMissionUIView::OnRewardProgressUpdated(int) {
  // The bar must stay put until the points land; OnPointsArrived then moves it from the claim's
  // old value to its new one.
  if (!claim_playing_) RefreshChestBar();
}
void DailyMissionUIView::OnRewardUpdated(int) {
  if (!claim_playing_) RefreshChestBar();
}

void DailyMissionUIView::RefreshMissionViewModels(bool refresh_chest_bar, bool resort) {
  const DailyMissionUILogic* logic = Logic();
  view_models_ =
      logic ? logic->GetCurrentMissionViewModels(resort) : std::vector<DailyMissionItemViewModel>{};
  RefreshTitle();
  // Held while a claimed icon is flying, because a refresh would update the slot before the icon
  // reaches it. The flight's callback does the refresh that was left out.
  if (character_board_ && !hold_character_board_refresh_) character_board_->Refresh();
  if (refresh_chest_bar) RefreshChestBar();
}

void DailyMissionUIView::RefreshMissionList(bool refresh_chest_bar, bool resort) {
  RefreshMissionViewModels(refresh_chest_bar, resort);
  if (!mission_list_ || !list_initialized_) return;
  mission_list_->SetItemCount(static_cast<int>(view_models_.size()) + 1, false);
  mission_list_->RefreshShownItems();
}

void DailyMissionUIView::RefreshChestBar() {
  if (!chest_bar_) return;
  const DailyMissionDataManager* missions = Missions();
  chest_bar_->Refresh(
      DailyMissionUILogic::GetRewardProgress(),
      missions ? missions->GetMaxRewardProgress() : DailyMissionDataManager::MaxRewardProgress,
      Logic() ? DailyMissionUILogic::GetChestViewModels() : std::vector<DailyMissionChestViewModel>{});
}

void DailyMissionUIView::RefreshTitle() {
  // all_of is true for an empty range, so a page without missions shows the countdown just like
  // one where each mission is confirmed.
  show_refresh_countdown_ =
      std::ranges::all_of(view_models_, [](const DailyMissionItemViewModel& row) { return row.IsConfirmed; });
  if (title_with_time_root_ && title_no_time_root_) {
    title_with_time_root_->SetActive(show_refresh_countdown_);
    title_no_time_root_->SetActive(!show_refresh_countdown_);
  } else if (title_with_time_root_ || title_no_time_root_) {
    UGUIUtil::SetActive(title_no_time_root_, true);
    UGUIUtil::SetActive(title_with_time_root_, false);
  }
  UGUIUtil::SetActive(time_root_, show_refresh_countdown_);

  const DailyMissionDataManager* missions = Missions();
  const int role = missions ? missions->GetDisplayCharacterRole() : -1;
  std::string name;
  // Role 3 looks up fennow_name_3. A negative role or a missing term leaves the name empty, which
  // selects the title without a character below.
  if (role >= 0) {
    const std::string key = Format("{0}{1}", FennowNameLocalizationKeyPrefix, role);
    if (Localization::HasTerm(key)) name = Localization::Get(key);
  }
  const Ref<Label> label =
      show_refresh_countdown_ && title_with_time_text_ ? title_with_time_text_ : title_no_time_text_;
  if (label)
    label->SetText(name.empty() ? Localization::Get(NoCharacterTitleKey)
                                : Localization::Get(TitleLocalizationKey, name));
  if (show_refresh_countdown_) RefreshCountdown();
}

void DailyMissionUIView::RefreshCountdown() {
  // Starting again from zero puts the next update a full interval away, also when RefreshTitle
  // calls this in between.
  countdown_elapsed_ = 0;
  const DailyMissionDataManager* missions = Missions();
  UGUIUtil::SetText(time_text_, DailyMissionDataManager::FormatRefreshRemainText(
                                    missions ? missions->GetRefreshRemainSeconds() : 0));
}

void DailyMissionUIView::OnUpdate() {
  PopupBase::OnUpdate();
  if (!show_refresh_countdown_) return;
  // With frames of 0.4 seconds the sum reaches 1.2 on the third, the text is refreshed and the 0.2
  // left over is dropped. No drift builds up, since the text is made from the manager's remaining
  // seconds and not from this sum.
  countdown_elapsed_ += Time::UnscaledDeltaTime();
  if (countdown_elapsed_ >= CountdownRefreshInterval) RefreshCountdown();
}

void DailyMissionUIView::RefreshCharacter() {
  if (character_board_) {
    character_board_->Refresh();
    return;
  }
  if (!character_image_) return;
  ApplyPlainWideScreenLayout();
  const DailyMissionDataManager* missions = Missions();
  const int role = missions ? missions->GetDisplayCharacterRole() : -1;
  // The picture stays transparent until its sprite has arrived, so neither an empty image nor the
  // previous character shows. A role outside the range simply leaves it hidden.
  character_image_->color.a = 0;
  // The bound matches the ten entries of CharacterSpriteNames and must change with them. Role 2,
  // for example, loads CharacterYellow from CharacterSpritePath.
  if (role < 0 || role > 9) return;
  SetScopedTargetSprite(Format("{0}{1}", CharacterSpritePath, CharacterSpriteNames[role]), character_image_,
                        false, [image = character_image_] {
                          if (image && image->sprite) image->color.a = 1;
                        });
}

void DailyMissionUIView::ApplyPlainWideScreenLayout() {
  if (!character_image_ || !legacy_character_bg_ || !legacy_design_cached_) return;
  // The space around the background is measured where there is one, because the background's own
  // size is changed below.
  const Node* space =
      legacy_character_bg_->Parent() ? legacy_character_bg_->Parent() : legacy_character_bg_.Get();
  const float width = DailyMissionWideScreenLayout::ResolveVisibleWidth(space);
  // The scale does not go below 1. At 1.25 times the design width, an image designed at position
  // (40, 100) moves to (50, 125) and grows by the same factor, while the background widens but
  // keeps its height. Each run starts from the cached values, so repeating it does no harm.
  const float scale = width > DailyMissionWideScreenLayout::DesignWidth
                          ? width / DailyMissionWideScreenLayout::DesignWidth
                          : 1;
  legacy_character_bg_->SetLocalScale(1);
  legacy_character_bg_->SetSizeDelta(
      {scale > 1 ? DailyMissionWideScreenLayout::DesignWidth * scale : legacy_bg_design_size_.x,
       legacy_bg_design_size_.y});
  Node& picture = character_image_->GetNode();
  picture.SetLocalScale(1);
  picture.SetAnchoredPosition(legacy_image_design_pos_ * scale);
  picture.SetSizeDelta(legacy_image_design_size_ * scale);
}

// The rows' entrance

void DailyMissionUIView::DoShowAnimation(const std::string& open_ani) {
  entrance_animating_ = true;
  // Cleared before the base call, so that a finish reported from there on counts for this opening.
  popup_open_finished_ = entrance_started_ = false;
  item_anim_sequence_.Kill();
  PopupBase::DoShowAnimation(open_ani);
}

void DailyMissionUIView::OnOpenFinish() {
  PopupBase::OnOpenFinish();
  popup_open_finished_ = true;
  TryStartEntrance();
}

// Called from each place that may fulfil the last condition; it does nothing until the popup is
// open and the list is ready, and entrance_started_ keeps a second call from starting another
// sequence.
void DailyMissionUIView::TryStartEntrance() {
  if (!entrance_animating_ || entrance_started_ || !popup_open_finished_ || !list_initialized_) return;
  if (view_models_.empty()) {
    EndEntrance();
    return;
  }
  const std::vector<DailyMissionListItem*> rows = ShownRows();
  if (rows.empty()) return;
  entrance_started_ = true;
  // Prepared again because a refresh since their creation may have sent them through
  // ShowImmediate.
  for (DailyMissionListItem* row : rows) row->PrepareShowAnimation();
  Tween sequence = Tween::Sequence(this).SetUnscaled();
  for (DailyMissionListItem* row : rows) {
    sequence.AppendCallback([row = Ref(row)] {
      if (row) row->PlayShowAnimation();
    });
    // Five rows start at 0, 0.03, 0.06, 0.09 and 0.12 seconds, and the sequence completes at 0.15.
    // It measures the starts only and does not wait for the rows' own animations.
    sequence.AppendInterval(ItemShowStaggerInterval);
  }
  item_anim_sequence_ = sequence.OnComplete([this] { EndEntrance(); });
}

void DailyMissionUIView::EndEntrance() { entrance_animating_ = false; }

void DailyMissionUIView::DoHideAnimation(const std::string& close_ani) {
  entrance_animating_ = popup_open_finished_ = entrance_started_ = false;
  claim_finish_delay_.Kill();
  progress_fly_delay_.Kill();
  item_anim_sequence_.Kill();
  // Rows still waiting for their turn in the sequence just killed would otherwise stay in their
  // prepared state while the page closes.
  for (DailyMissionListItem* row : ShownRows()) row->ShowImmediate();
  PopupBase::DoHideAnimation(close_ani);
}

// A claim

void DailyMissionUIView::OnClaimMission(int mission_id, Ref<Node> start_coin) {
  // claim_ and the flags around it have room for a single claim, so a second click is ignored
  // until the first is fully played.
  if (claim_playing_) return;
  DailyMissionConfirmResult result;
  // The mission is confirmed before anything moves, and the animations only replay the result. On
  // failure nothing has started and the lock is not taken.
  if (!DailyMissionUILogic::TryConfirmMission(mission_id, result, false)) return;
  Sound(AudioConst::DAILY_MISSION_CLICK_CLAIM);
  claim_ = result;
  // The lock comes before AddMissionProgress, since a progress message sent from there would
  // otherwise re-sort the rows in the middle of the claim.
  claim_playing_ = true;
  claim_arrival_finished_ = claim_list_refresh_finished_ = false;
  DailyMissionListItem* row = RowShowing(mission_id);
  const float out = row ? row->PlayClaimOutAnimation() : 0;
  // Kept so that ScheduleListRefresh can wait for the row to finish leaving. A mission out of view
  // has no row and adds no wait.
  claim_out_end_time_ = UnscaledNow() + out;
  if (DailyMissionUILogic* logic = Logic()) logic->AddMissionProgress(MissionType::OtherDailyMission, 1, {});

  Ref<Node> slot;
  Ref<Image> slot_image;
  // The icon flies only if the row is in view, has a positive order and the board has a slot for
  // it. Otherwise the points set off directly from the clicked coin.
  if (character_board_ && character_claim_fx_ && row && row->OrderItem() > 0 &&
      character_board_->TryGetSlotItem(row->OrderItem(), slot, slot_image)) {
    hold_character_board_refresh_ = true;
    character_claim_fx_->Play(row->IconRectTransform(), slot, slot_image, [this, slot] {
      hold_character_board_refresh_ = false;
      if (character_board_) character_board_->Refresh();
      const Vec2 start = slot ? slot->Position() : Vec2{};
      progress_fly_delay_.Kill();
      progress_fly_delay_ = Tween::DelayedCall(this, AfterDissolveProgressDelay, [this, start] {
                              StartPointsFlight(start);
                            }).SetUnscaled();
    });
    return;
  }
  StartPointsFlight(start_coin ? start_coin->Position() : Vec2{});
}

void DailyMissionUIView::StartPointsFlight(Vec2 start) {
  const Vec2 end =
      chest_bar_ && chest_bar_->CoinRectTransform() ? chest_bar_->CoinRectTransform()->Position() : Vec2{};
  const auto& fly = MissionViewHooks::Current().fly_points;
  if (claim_.RewardPoints > 0 && fly) {
    Sound(AudioConst::DAILY_MISSION_FLY_PROGRESS);
    bool arrived = false;
    // Only the first arrival counts. A second call finds arrived set and returns, as another run
    // would restart the bar and finish the claim twice.
    fly(start, end, claim_.RewardPoints, this, GetAssetScope(),
        [this, owner = Owner(this), arrived]() mutable {
          if (!owner || arrived) return;
          arrived = true;
          OnPointsArrived();
        });
    return;
  }
  // With no points or no hook installed the arrival follows at once, so the claim still completes
  // and the lock is released.
  OnPointsArrived();
}

void DailyMissionUIView::OnPointsArrived() {
  if (chest_bar_) {
    chest_bar_->PlayClaimArrivalEffects();
    const DailyMissionDataManager* missions = Missions();
    const int cap = missions ? missions->GetMaxRewardProgress() : DailyMissionDataManager::MaxRewardProgress;
    // Both ends come from the claim's result, so the fill starts at the old value whatever the bar
    // showed before.
    chest_bar_->SetProgressImmediate(claim_.OldProgress, cap);
    chest_bar_->AnimateProgress(claim_.OldProgress, claim_.NewProgress, cap,
                                DailyMissionUILogic::GetChestViewModels(), [this] { FinishArrival(); });
  } else {
    FinishArrival();
  }
  // The re-sort does not wait for the bar. Either may end first, and TryReleaseClaimLock waits for
  // the later one.
  ScheduleListRefresh();
}

void DailyMissionUIView::FinishArrival() {
  if (claim_.OverflowCoins > 0) {
    if (auto* rewards = LogicManager::Find<RewardsUILogic>()) {
      rewards->OpenUI({ResourceIdConfig::Coin}, {claim_.OverflowCoins}, Vec2{}, RewardUIType::Normal, nullptr,
                      true, false, nullptr, true);
    }
  }
  // Sent while claim_playing_ is still set, so any handler of this page that it reaches returns
  // without touching the rows or the bar.
  DailyMissionUILogic::DispatchMissionConfirmedEvents(claim_.MissionId);
  claim_arrival_finished_ = true;
  TryReleaseClaimLock();
}

void DailyMissionUIView::ScheduleListRefresh() {
  claim_finish_delay_.Kill();
  progress_fly_delay_.Kill();
  // If the row's exit ends at 10.5 and the points land at 10.3, the refresh waits 0.2 seconds; if
  // they land at 10.8 the result is negative and it runs immediately.
  const double remaining = claim_out_end_time_ - UnscaledNow();
  if (remaining <= 0) {
    RefreshListAfterClaim();
    return;
  }
  claim_finish_delay_ = Tween::DelayedCall(this, static_cast<float>(remaining), [this] {
                          RefreshListAfterClaim();
                        }).SetUnscaled();
}

// Notes each row's mission and position, re-sorts, then lets the changed rows travel. Say rows A,
// B and C show missions 7, 8 and 9, and 7 moves to the end: A now shows 8 and arrives from B's old
// place, B shows 9 from C's, and C shows 7 from A's.
void DailyMissionUIView::RefreshListAfterClaim() {
  // Where each shown mission stood, so that the rows that change move visibly into their new places.
  std::map<int, Vec2> stood;
  std::map<const DailyMissionListItem*, int> showed;
  for (DailyMissionListItem* row : ShownRows()) {
    // The exit is ended before the row is measured and reused; its next mission must not inherit a
    // half-played animation.
    if (row->IsPlayingClaimOut()) row->EndClaimOutAnimation();
    showed[row] = row->MissionId();
    if (row->Root()) stood[row->MissionId()] = row->Root()->Position();
  }
  // The chest bar is left out because it may still be filling, and a refresh would interfere with
  // that.
  RefreshMissionList(false, true);
  for (DailyMissionListItem* row : ShownRows()) {
    const auto before = showed.find(row);
    if (before != showed.end() && before->second == row->MissionId()) continue;
    const auto from = stood.find(row->MissionId());
    // A mission that was not in view before has no old position and arrives without one.
    row->ArriveAfterResort(from != stood.end() ? std::optional<Vec2>(from->second) : std::nullopt);
  }
  claim_list_refresh_finished_ = true;
  TryReleaseClaimLock();
}

void DailyMissionUIView::TryReleaseClaimLock() {
  if (claim_arrival_finished_ && claim_list_refresh_finished_) claim_playing_ = false;
}

void DailyMissionUIView::OnGoMission(int mission_id) {
  if (DailyMissionUILogic* logic = Logic()) logic->NavigateToMission(mission_id);
}

void DailyMissionUIView::OnChestClicked(int reward_index, Ref<Node> chest) {
  DailyMissionUILogic* logic = Logic();
  if (claim_playing_ || !logic) return;
  // A chest that can be claimed is claimed; any other click opens the bubble with a preview of its
  // rewards.
  if (DailyMissionUILogic::CanClaimProgressReward(reward_index)) {
    logic->ClaimProgressReward(reward_index, chest ? chest->Position() : Vec2{});
    return;
  }
  if (chest_bubble_)
    chest_bubble_->Open(DailyMissionUILogic::GetProgressRewardPreviewItems(reward_index), chest);
}

void DailyMissionUIView::OnHelpClicked() { DailyMissionUILogic::OpenDailyMissionHelpUI(); }

void DailyMissionUIView::RefreshDailyFirstAdBonusExtra() {
  // Goes through all rows made so far, not just those in view, so that a row outside the view is
  // up to date as well.
  for (const auto& [id, row] : list_items_) {
    if (row) row->RefreshDailyFirstAdBonusExtra();
  }
}

// Closing

void DailyMissionUIView::OnCloseFinish() {
  if (from_guide_) TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

void DailyMissionUIView::OnDelete() {
  // The teardown runs once, and a repeated call does not reach the base class again.
  if (deleted_) return;
  deleted_ = true;
  if (MessageManager::HasInstance()) MessageManager::Instance().UnregisterMessages(this);
  for (auto& [id, row] : list_items_) {
    if (row) row->Dispose();
  }
  // Flights and tweens are stopped before the rows, bar and board are destroyed, because their
  // callbacks use these objects.
  if (const auto& stop = MissionViewHooks::Current().stop_flights) stop(this);
  item_anim_sequence_.Kill();
  claim_finish_delay_.Kill();
  progress_fly_delay_.Kill();
  list_items_.clear();
  view_models_.clear();
  open_source_ = DailyMissionOpenSource::Default;
  from_guide_ = claim_playing_ = hold_character_board_refresh_ = false;
  chest_bar_.reset();
  chest_bubble_.reset();
  character_board_.reset();
  character_claim_fx_.reset();
  PopupBase::OnDelete();
}

}  // namespace purlwick
