// The collect page, opened from the home bar while a period runs: the theme, the time left, the grand prize,
// the progress toward the current step with its reward, and the list of every stage step from the last at
// the top to the first at the bottom, opened on the current one. After the last stage the progress gives
// way to the endless chest, whose contents a tap on the box shows.
#pragma once

#include <memory>
#include <vector>

#include "features/events/collect/model/collect_data.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Template;
class UGUIScrollView;

struct CollectHatListItemData {
  int Index = 0;
  int NeedChip = 0;
  int RewardId = 0;
  int RewardNum = 0;
  CollectRewardState State = CollectRewardState::Lock;
  std::vector<CollectRewardItemData> RewardItems;
  Vec2 ItemSize{};
  bool IsLastItem = false;
  bool IsFirstItem = false;
};

// One cell of the step list, bound to the step it shows now.
class CollectHatListItem {
 public:
  void Init(int index, Ref<Node> root, const CollectHatListItemData* data, std::shared_ptr<AssetScope> scope);
  void SetIndex(int index);
  void SetData(const CollectHatListItemData* data);
  void Dispose();

  int Index() const { return index_; }
  Ref<Node> Root() const { return root_; }
  const CollectHatListItemData* Data() const { return data_ ? &*data_ : nullptr; }

 private:
  void Refresh();

  int index_ = 0;
  Ref<Node> root_;
  std::optional<CollectHatListItemData> data_;
  std::shared_ptr<AssetScope> scope_;
};

class CollectUIView : public PopupBase {
 public:
  static constexpr Vec2 ListItemSize{720, 291};
  static constexpr float ListItemSpacing = 20;
  static constexpr float RefreshInterval = 1.0f;
  static constexpr float BoxTipDuration = 2.0f;
  static constexpr float BoxTipTweenDuration = 0.2f;
  static constexpr float BoxTipBaseWidth = 280;
  static constexpr float BoxTipExtraItemWidth = 60;
  static constexpr float ProgressVisualSafeMin = 0.1f;
  static constexpr float ProgressVisualSafeMax = 0.9f;
  static constexpr char ItemTemplate[] = "CollectHatListItem";

  CollectUIView();
  ~CollectUIView() override;

  void OnInit(UIDataPtr data) override;
  void OnUpdate() override;
  void OnCloseFinish() override;

  // A started step never looks empty or full.
  static float GetSafeVisualProgress(float progress);
  // The list from the last step down to the first, and the position of the current step in it.
  static std::vector<CollectHatListItemData> BuildItemDatas(const std::vector<CollectRewardData>& steps,
                                                            int reward_index, int& focus);
  // The first position shown, so that the focus sits in the middle of a viewport of that height.
  static int FirstShownPosition(int focus, int count, float viewport_height, float cell_height);
  static float BoxTipWidth(int item_count);

  bool IsBoxTipShown() const;
  void OnClickBox();

 protected:
  bool CloseOnBackKey() const override { return true; }

 private:
  void RefreshView();
  void RefreshTime();
  void RefreshProgress(const CollectDataManager& collect, const std::optional<CollectRewardData>& reward);
  void RefreshEndlessChests(const CollectDataManager& collect,
                            const std::optional<CollectRewardData>& reward);
  void RefreshBoxRewardPreview(const std::optional<CollectRewardData>& reward);
  void InitItemList();
  void CreateListItems();
  void ScrollToFocusReward();
  void ShowBoxTip();
  void HideBoxTip();
  void HideBoxTipImmediately();

  std::vector<CollectHatListItemData> items_;
  int focus_ = 0;
  std::unique_ptr<UGUIScrollView> list_;
  std::shared_ptr<Template> item_template_;
  std::vector<CollectHatListItem> cells_;
  float time_counter_ = 0;
  Ref<Node> box_tip_;
  Tween box_tween_;
  TimerPtr box_timer_;
};

}  // namespace purlwick
