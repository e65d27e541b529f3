/*
 * Fills the collect page from the bound data manager and runs its three live parts: a countdown,
 * the box tip and the scrolling step list. Opening first builds the step data and its focus
 * position, then paints the static parts, and then creates the list cells once their template is
 * loaded. Cells hold their own copy of a step and are repainted whole on each change. The box tip
 * is driven by one timer and one tween, which its show and hide paths cancel before starting anew.
 * Closing stops the tip, then releases the cells, then the list.
 */
#include "features/events/collect/ui/collect_page_view.h"

#include <algorithm>
#include <cmath>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/time.h"
#include "engine/animation/tween.h"
#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_scroll_view.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

// Gives null while no manager is bound, so callers test the result before reading from it.
CollectDataManager* Collect() { return CollectDataManager::BoundOrNull(); }

// Used for the cell's node name alone. The return after the switch covers a value outside the
// three states, which is named like a locked one.
const char* StateName(CollectRewardState state) {
  switch (state) {
    case CollectRewardState::Collected: return "Collected";
    case CollectRewardState::UnLock: return "UnLock";
    case CollectRewardState::Lock: return "Lock";
  }
  return "Lock";
}

// Each name here must also stand in the list that RefreshView hides, or the board of an earlier
// theme would stay on screen beside the new one. Every other chip type falls back to the hat
// board.
const char* PrizeBoard(CollectChipType type) {
  switch (type) {
    case CollectChipType::CAKE: return "CollectPrizeCake";
    case CollectChipType::BRUSH: return "CollectPrizeBrush";
    case CollectChipType::JIGSAW: return "CollectPrizePuzzle";
    default: return "CollectPrizeHat";
  }
}

}  // namespace

// ---- A cell of the list

void CollectHatListItem::Init(int index, Ref<Node> root, const CollectHatListItemData* data,
                              std::shared_ptr<AssetScope> scope) {
  index_ = index;
  root_ = root;
  scope_ = std::move(scope);
  // The step is copied, so the caller's pointer need not outlive this call. Null makes an empty
  // cell.
  data_ = data ? std::optional(*data) : std::nullopt;
  Refresh();
}

void CollectHatListItem::SetIndex(int index) {
  index_ = index;
  Refresh();
}

void CollectHatListItem::SetData(const CollectHatListItemData* data) {
  data_ = data ? std::optional(*data) : std::nullopt;
  Refresh();
}

// With the node reference gone, a later SetIndex or SetData still stores its value but Refresh
// returns before touching the scene.
void CollectHatListItem::Dispose() {
  root_ = nullptr;
  data_.reset();
  scope_.reset();
}

// Repaints the whole cell from index_ and data_, looking the children up by name each time, so no
// child references have to be kept in step with the node.
void CollectHatListItem::Refresh() {
  if (!root_) return;
  Node* root = root_.Get();
  const Ref<Image> icon = UGUIUtil::FindChildImage(root, "ImageReward");
  const Ref<Label> text = UGUIUtil::FindChildText(root, "TextReward");
  if (!data_) {
    root->SetName(Format("CollectHatListItem_{0}", index_));
    UGUIUtil::SetActive(icon, false);
    UGUIUtil::SetText(text, "");
    return;
  }
  const CollectHatListItemData& data = *data_;
  root->SetName(Format("CollectHatListItem_{0}_{1}", index_, StateName(data.State)));
  const bool collected = data.State == CollectRewardState::Collected;
  const bool current = data.State == CollectRewardState::UnLock;
  UGUIUtil::SetActive(UGUIUtil::FindChildTransform(root, "Lock"), data.State == CollectRewardState::Lock);
  // Two spellings of the node name are accepted, and the second is looked up only when the first
  // is absent.
  Ref<Node> finish = UGUIUtil::FindChildTransform(root, "Finsh");
  if (!finish) finish = UGUIUtil::FindChildTransform(root, "Finish");
  UGUIUtil::SetActive(finish, collected);
  UGUIUtil::SetActive(UGUIUtil::FindChildTransform(root, "LIght"), current);
  UGUIUtil::SetActive(UGUIUtil::FindChildTransform(root, "EffectBanner"), current);
  UGUIUtil::SetActive(UGUIUtil::FindChildTransform(root, "RewardConntent"), !collected);
  UGUIUtil::SetActive(UGUIUtil::FindChildTransform(root, "Nub"), !collected);
  // Steps count from 0 in the data and from 1 on screen, so step 0 reads "1".
  UGUIUtil::SetText(UGUIUtil::FindChildText(root, "TextIndex"), Format("{0}", data.Index + 1));

  if (data.RewardItems.empty()) {
    UGUIUtil::SetActive(icon, false);
    UGUIUtil::SetText(text, "");
  } else {
    // A cell has room for one reward, so a step with several shows the first. An item without a
    // picture name hides the icon but still shows its count.
    const CollectRewardItemData& item = data.RewardItems.front();
    const std::string name = UserPropDataManager::GetPropPicname(item.ItemId);
    UGUIUtil::SetActive(icon, !name.empty());
    if (!name.empty() && icon)
      TextureManager::Instance().SetScopedSprite(TextureManager::CommonSpritePath, name, icon, scope_);
    UGUIUtil::SetText(text, Format("x{0}", item.Count));
  }
  const Ref<Node> up = UGUIUtil::FindChildTransform(root, "ImageUp");
  const Ref<Node> down = UGUIUtil::FindChildTransform(root, "ImageDown");
  // The list runs from the last step at the top to step 0 at the bottom, so the bottom cell keeps
  // only the upward part and the top cell only the downward one. A lone step carries both flags
  // and is treated as the first.
  if (data.IsFirstItem) {
    UGUIUtil::SetActive(down, false);
    UGUIUtil::SetActive(up, true);
  } else if (data.IsLastItem) {
    UGUIUtil::SetActive(up, false);
    UGUIUtil::SetActive(down, true);
  } else {
    UGUIUtil::SetActive(up, true);
    UGUIUtil::SetActive(down, true);
  }
}

// ---- The page

CollectUIView::CollectUIView() = default;
// Defined here because the header only forward-declares UGUIScrollView, and destroying the
// unique_ptr to it needs the complete type.
CollectUIView::~CollectUIView() = default;

// Exactly empty and exactly full pass through unchanged; what lies between is squeezed into 0.1 to
// 0.9. A progress of 0.25 draws as 0.1 + 0.8 * 0.25 = 0.3.
float CollectUIView::GetSafeVisualProgress(float progress) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  return ProgressVisualSafeMin + (ProgressVisualSafeMax - ProgressVisualSafeMin) * progress;
}

// The base width holds up to two items and each further one adds 60, so four items give 280 + 2 *
// 60 = 400.
float CollectUIView::BoxTipWidth(int item_count) {
  return BoxTipBaseWidth + BoxTipExtraItemWidth * static_cast<float>(std::max(0, item_count - 2));
}

std::vector<CollectHatListItemData> CollectUIView::BuildItemDatas(const std::vector<CollectRewardData>& steps,
                                                                  int reward_index, int& focus) {
  const int count = static_cast<int>(steps.size());
  // Turns a step index into a position in the reversed list. With 5 steps and reward_index 1 the
  // focus is 5 - 1 - 1 = 3, and the items run 4, 3, 2, 1, 0, so position 3 is step 1. An index
  // past the end clamps to the last step, position 0.
  focus = count == 0 ? 0 : count - 1 - std::clamp(reward_index, 0, count - 1);
  std::vector<CollectHatListItemData> items;
  items.reserve(steps.size());
  for (int i = count - 1; i >= 0; --i) {
    const CollectRewardData& step = steps[static_cast<size_t>(i)];
    items.push_back({.Index = i,
                     .NeedChip = step.NeedChip,
                     .RewardId = step.RewardId,
                     .RewardNum = step.RewardNum,
                     .State = step.State,
                     .RewardItems = step.Items,
                     .ItemSize = ListItemSize,
                     .IsLastItem = i == count - 1,
                     .IsFirstItem = i == 0});
  }
  return items;
}

int CollectUIView::FirstShownPosition(int focus, int count, float viewport_height, float cell_height) {
  if (count <= 0) return 0;
  // Counts the whole cells that fit and steps back by half of them. The spacing is added to the
  // height because n cells have only n - 1 gaps. A viewport of 1000 with cells of 291 gives 1020 /
  // 311, floored to 3, halved to 1, so focus 5 starts the list at 4. Without a usable height the
  // focus itself comes first.
  const int offset = viewport_height > 0 && cell_height > 0
                         ? std::max(1, static_cast<int>(std::floor((viewport_height + ListItemSpacing) /
                                                                   (cell_height + ListItemSpacing)))) /
                               2
                         : 0;
  return std::clamp(focus - offset, 0, count - 1);
}

void CollectUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  time_counter_ = 0;
  box_tip_ = Find("BoxSliderTipNode");
  // The slider serves as a progress bar here, so the player must not be able to drag it.
  if (const Ref<Slider> bar = Find<Slider>("Scrollbar")) bar->interactable = false;
  BindButton("Close", [this] {
    ShowTouchMask();
    if (auto* logic = LogicManager::Find<CollectUILogic>()) logic->CloseCollectUI();
  });
  BindButton("BtnBox", [this] { OnClickBox(); });
  RefreshView();
  HideBoxTipImmediately();
  // Must follow RefreshView, which builds the items_ and focus_ that the list is created from.
  InitItemList();
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameCollectMain,
                                       analyze::DlgShow::SourceEnum::SourceHomepageScr);
}

// Also runs without a manager: the end time is then 0 and the remaining time clamps to 0, as it
// does once the period is over.
void CollectUIView::RefreshTime() {
  const CollectDataManager* collect = Collect();
  const int64_t end = collect ? collect->GetEndTime() : 0;
  const Ref<Node> time = Find("Time");
  UGUIUtil::SetText(UGUIUtil::FindChildText(time, "Text"),
                    TimerUtil::FormatActivityTime(std::max<int64_t>(0, end - TimeUtility::LocalTimeStamp())));
}

void CollectUIView::RefreshView() {
  CollectDataManager* collect = Collect();
  if (!collect) return;
  const CollectChipType type = collect->GetEntryChipType();
  // Replaces the data only; the cells on screen change when CreateListItems next runs.
  items_ = BuildItemDatas(collect->GetRewardDatas(), collect->RewardIndex(), focus_);

  const std::string background = CollectDataManager::GetCollectViewBgName(type);
  if (!background.empty())
    SetScopedTargetSprite(std::string(TextureManager::CollectHatBigSpritePath) + background + ".png",
                          Find<Image>("ImgBg"), true);
  RefreshTime();
  UGUIUtil::SetText(UGUIUtil::FindChildText(Find("Title"), "Text (Label)"),
                    CollectDataManager::GetActUITitle(type));

  const std::optional<CollectRewardData> reward = collect->GetCurReward();
  RefreshProgress(*collect, reward);
  // All boards go off before the one for the current theme goes on, so exactly one can remain.
  for (const char* board : {"CollectPrizeCake", "CollectPrizeBrush", "CollectPrizePuzzle", "CollectPrizeHat"})
    UGUIUtil::SetActive(Find(board), false);
  const Ref<Node> board = Find(PrizeBoard(type));
  UGUIUtil::SetActive(board, true);
  UGUIUtil::SetText(UGUIUtil::FindChildText(board, "TextMsg"),
                    Localization::Get("collect_grand_prize_title"));
  UGUIUtil::SetText(UGUIUtil::FindChildText(board, "TextCoin"),
                    Format("x{0}", CollectDataManager::GrandPrizeCount()));

  if (reward) {
    const Ref<Image> icon = Find<Image>("ImgReward");
    const Ref<Label> text = Find<Label>("TextReward");
    if (reward->IsEndless) {
      // The chest sprite's name is a prefix followed by the chest's id, so an id of 0 or less
      // leaves the icon's sprite alone.
      if (reward->EndlessChestId > 0)
        SetScopedSprite(TextureManager::CollectHatSpriteAtlasPath,
                        Format("{0}{1}", CollectConst::EndlessChestSpritePrefix, reward->EndlessChestId),
                        icon);
      UGUIUtil::SetText(text, "x1");
    } else if (!reward->Items.empty()) {
      const CollectRewardItemData& item = reward->Items.front();
      const std::string name = UserPropDataManager::GetPropPicname(item.ItemId);
      if (!name.empty()) SetScopedSprite(TextureManager::CommonSpritePath, name, icon);
      UGUIUtil::SetText(text, Format("x{0}", item.Count));
    }
    const std::string chip = CollectDataManager::GetCollectChipName(type);
    if (!chip.empty())
      SetScopedSprite(TextureManager::CommonChipsSpriteAtlasPath, chip, Find<Image>("ImgChip"));
  }
  RefreshEndlessChests(*collect, reward);
  RefreshBoxRewardPreview(reward);
}

void CollectUIView::RefreshProgress(const CollectDataManager& collect,
                                    const std::optional<CollectRewardData>& reward) {
  // The current reward decides the goal; without one the manager's own figure is used.
  const int need = reward ? std::max(0, reward->NeedChip) : collect.GetNeedChip();
  const bool done = collect.IsAllDone();
  // Chips beyond the goal are not shown: 25 of 20 reads "20/20". Once everything is done the count
  // is set to the goal, whatever chips are held.
  const int count = done ? need : std::clamp(collect.ChipCount(), 0, need);
  // A goal below 1 would divide by zero, so the bar is then full or empty depending on whether all
  // is done. With 5 chips of 20 the progress is 0.25, which the bar draws at 0.3 while the text
  // says "5/20".
  const float progress = need < 1
                             ? (done ? 1.f : 0.f)
                             : std::clamp(static_cast<float>(count) / static_cast<float>(need), 0.f, 1.f);
  if (const Ref<Slider> bar = Find<Slider>("Scrollbar"))
    bar->SetValueWithoutNotify(GetSafeVisualProgress(progress));
  UGUIUtil::SetText(UGUIUtil::FindChildText(Find("Tips"), "TextProgress"), Format("{0}/{1}", count, need));
}

void CollectUIView::RefreshEndlessChests(const CollectDataManager& collect,
                                         const std::optional<CollectRewardData>& reward) {
  // Both the manager and the reward must be in the endless stage. The reward is tested first,
  // which makes the later reads of it under this flag valid.
  const bool endless = reward && collect.IsEndless() && reward->IsEndless;
  UGUIUtil::SetActive(Find("NormalProgress"), !endless);
  UGUIUtil::SetActive(Find("EndlessText"), endless);
  const Ref<Node> row = Find("EdnlessChest");
  UGUIUtil::SetActive(row, endless);
  for (int slot = 1; slot <= 3; ++slot) {
    const Ref<Node> chest = row ? Ref<Node>(row->Find(Format("Chest{0}", slot))) : nullptr;
    const bool shown = endless && reward->EndlessChestId == slot;
    UGUIUtil::SetActive(chest, shown);
    UGUIUtil::SetActive(UGUIUtil::FindChildTransform(chest, "ChestClose"), shown);
    UGUIUtil::SetActive(UGUIUtil::FindChildTransform(chest, "ChestOpen"), false);
  }
}

void CollectUIView::RefreshBoxRewardPreview(const std::optional<CollectRewardData>& reward) {
  // Any reward that is not endless counts as 0 items, which hides every cell of the tip and
  // disables the box button below.
  const int count = reward && reward->IsEndless ? static_cast<int>(reward->Items.size()) : 0;
  const Ref<Node> tip_node = Find("BoxSliderTipNode");
  Node* content = tip_node ? tip_node->Find("BoxSliderTip") : nullptr;
  // Cells are added when short but not removed when there are too many; the surplus is hidden in
  // the loop below. The first child serves as the model, so without one there is nothing to copy
  // and the error is logged.
  if (content && content->ChildCount() < count) {
    if (content->ChildCount() == 0) {
      DebugUtility::LogError(CollectConst::LogTag, "BoxSliderTip 缺少奖励 Item 模板");
    } else {
      while (content->ChildCount() < count) {
        Node& copy = Instantiate(content->Child(0), content);
        // The copy is already a child when it is named, so the first one made beside a single
        // model is "Item2".
        copy.SetName(Format("Item{0}", content->ChildCount()));
      }
    }
  }
  for (int j = 0; content && j < content->ChildCount(); ++j) {
    Node& cell = content->Child(j);
    const bool shown = j < count;
    cell.SetActive(shown);
    if (!shown) continue;
    // Reading the reward is valid here because a shown cell means count is above 0, which requires
    // a reward to be present.
    const CollectRewardItemData& item = reward->Items[static_cast<size_t>(j)];
    const std::string name = UserPropDataManager::GetPropPicname(item.ItemId);
    if (Image* image = cell.GetComponentInChildren<Image>(true); image && !name.empty())
      SetScopedSprite(TextureManager::CommonSpritePath, name, image);
    UGUIUtil::SetText(cell.GetComponentInChildren<Label>(true), Format("x{0}", item.Count));
  }
  if (tip_node) {
    if (Node* bg = tip_node->Find("Bg")) bg->SetSizeDelta({BoxTipWidth(count), bg->SizeDelta().y});
    if (content) UGUIUtil::RebuildLayout(content);
  }
  UGUIUtil::SetInteractable(Find<Button>("BtnBox"), count > 0);
}

// ---- The box tip

bool CollectUIView::IsBoxTipShown() const { return box_tip_ && box_tip_->ActiveSelf(); }

// A tap toggles the tip. The old timer goes first, otherwise one left from an earlier opening
// could close the new tip before its two seconds are up. A tip still shrinking is active and so
// counts as shown.
void CollectUIView::OnClickBox() {
  timers.Remove(std::exchange(box_timer_, nullptr));
  if (IsBoxTipShown()) return HideBoxTip();
  ShowBoxTip();
  box_timer_ = timers.Delay(BoxTipDuration, [this] { HideBoxTip(); });
}

void CollectUIView::ShowBoxTip() {
  if (!box_tip_) return;
  // A hide tween still running would fight over the scale and switch the node off at its end.
  box_tween_.Kill();
  box_tip_->SetActive(true);
  box_tip_->SetLocalScale(0);
  box_tween_ = Tween::Scale(box_tip_, 1, BoxTipTweenDuration).SetEase(Ease::OutBack);
}

// Reached from a tap and from the delay timer alike. The node stays active until the shrink
// completes, then its scale returns to 1 so that the hidden tip rests at normal size.
void CollectUIView::HideBoxTip() {
  timers.Remove(std::exchange(box_timer_, nullptr));
  box_tween_.Kill();
  if (!box_tip_) return;
  if (!box_tip_->ActiveSelf()) return box_tip_->SetLocalScale(1);
  const Ref<Node> tip = box_tip_;
  box_tween_ = Tween::Scale(tip, 0, BoxTipTweenDuration).SetEase(Ease::InBack);
  // The handle is kept so that the completion can tell whether its tween is still the current one.
  // If ShowBoxTip has replaced it meanwhile, the completion leaves the reopened tip alone.
  const Tween mine = box_tween_;
  box_tween_.OnComplete([this, tip, mine] {
    if (box_tween_ != mine || IsDelete() || !tip) return;
    tip->SetActive(false);
    tip->SetLocalScale(1);
  });
}

// Used while the page opens and closes, where no tween or timer of the tip may be left running.
void CollectUIView::HideBoxTipImmediately() {
  timers.Remove(std::exchange(box_timer_, nullptr));
  box_tween_.Kill();
  if (!box_tip_) return;
  box_tip_->SetLocalScale(1);
  box_tip_->SetActive(false);
}

// ---- The list of steps

void CollectUIView::InitItemList() {
  const Ref<ScrollView> scroll = Find<ScrollView>("List");
  if (!scroll) return;
  if (!list_) list_ = std::make_unique<UGUIScrollView>(scroll, UGUIScrollDirection::Vertical);
  list_->SetLayout(ListItemSize, ListItemSpacing, ListItemSpacing, ListItemSpacing);
  list_->SetScrollable(true);
  // A template kept from an earlier load is used at once; otherwise the cells are made in the load
  // callback, and a failed load leaves the list empty.
  if (item_template_) return CreateListItems();
  LoadPageAsset<Template>("UITemplate/CollectHat", std::string(ItemTemplate) + ".template",
                          [this](std::shared_ptr<Template> loaded) {
                            item_template_ = std::move(loaded);
                            if (item_template_) CreateListItems();
                          });
}

void CollectUIView::CreateListItems() {
  // OnCloseFinish drops list_, so a call after that does nothing.
  if (!list_) return;
  for (CollectHatListItem& cell : cells_) cell.Dispose();
  cells_.clear();
  list_->RefreshItems<CollectHatListItemData>(
      items_, item_template_,
      [this](int position, Node& root, const CollectHatListItemData& data) {
        // Grows to fit whatever position arrives, so the items need not be bound in order. Skipped
        // positions hold default cells without a node.
        if (static_cast<int>(cells_.size()) <= position) cells_.resize(static_cast<size_t>(position) + 1);
        cells_[static_cast<size_t>(position)].Init(position, &root, &data, GetAssetScope());
      },
      true, 1, nullptr,
      [](int, const CollectHatListItemData& data) {
        return data.ItemSize.x > 0 && data.ItemSize.y > 0 ? data.ItemSize : ListItemSize;
      });
  // Comes after the items are handed over, since the position is an index among them.
  ScrollToFocusReward();
}

void CollectUIView::ScrollToFocusReward() {
  const Ref<ScrollView> scroll = Find<ScrollView>("List");
  if (!list_ || !scroll) return;
  const int count = static_cast<int>(items_.size());
  if (count == 0) return;
  const Node* viewport = scroll->GetNode().Find("Viewport");
  // Without a viewport node the scroll view's own height stands in.
  const float viewport_height = (viewport ? viewport->Size() : scroll->GetNode().Size()).y;
  const float cell_height =
      focus_ >= 0 && focus_ < count ? items_[static_cast<size_t>(focus_)].ItemSize.y : ListItemSize.y;
  list_->SetIndex(FirstShownPosition(focus_, count, viewport_height, cell_height));
}

void CollectUIView::OnUpdate() {
  PopupBase::OnUpdate();
  if (IsDelete()) return;
  // Frame times add up to one second before the text is redrawn. The excess is dropped, so 0.98 +
  // 0.05 restarts from 0 and not from 0.03. That cannot make the countdown drift, because
  // RefreshTime reads the clock anew.
  time_counter_ += Time::DeltaTime();
  if (time_counter_ < RefreshInterval) return;
  time_counter_ = 0;
  RefreshTime();
}

// The cells let go of their nodes before the list clears them, and the base class finishes last,
// when the page's own timer, tween and list are gone.
void CollectUIView::OnCloseFinish() {
  HideBoxTipImmediately();
  for (CollectHatListItem& cell : cells_) cell.Dispose();
  cells_.clear();
  if (list_) {
    list_->ClearItems(true);
    list_->Dispose();
    list_.reset();
  }
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
