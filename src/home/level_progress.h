// The strip of coming levels above the level button, on home and on the win screen, where it also advances.
// The screen that shows one owns it. It is behind the fixed switch IsOpenMiniLevelMap.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/signal.h"
#include "engine/animation/tween.h"
#include "engine/scene/node.h"
#include "home/screen/home_child_nodes.h"

namespace purlwick {

class AssetScope;
class RecyclingList;

class LevelProgressItem;

class LevelProgress : public IHomeChildNode, public Tracked {
 public:
  static constexpr char RootPath[] = "Content/LayoutAboveLevel/LevelProgress";
  static constexpr int PreviewLevelCount = 4;

  LevelProgress();
  ~LevelProgress() override;

  // The container holds "Layout/ScrollView", as "@UITemplate/Home/LevelProgress.template" does. Only the win
  // screen's strip plays the advance.
  void Init(Ref<Node> container, bool play_scroll_animation, std::shared_ptr<AssetScope> scope);
  // Also shows the strip.
  void Refresh();
  void SetActive(bool active);
  // From the level that a strip last showed as current to the player's: the bars fill, the strip scrolls and
  // the newly revealed level pops in.
  void PlayScrollAnimation();
  void Delete();

  void OnHomeInit(Node& home) override;
  bool IsUnlock() const override;
  bool NeedUpdate() const override { return false; }
  void OnHomeRefresh() override { Refresh(); }
  void OnHomeDelete() override { Delete(); }

 private:
  Node* ProvideItem(int index);
  void ReorderItems();
  LevelProgressItem* ItemOfLevel(int level) const;
  void PopInLastItem();
  void EndScrollAnimation();

  Ref<Node> container_;
  Ref<RecyclingList> list_;
  std::shared_ptr<AssetScope> scope_;
  Connection scrolls_;
  bool animates_ = false;
  bool initialised_ = false;
  bool deleted_ = false;
  // Ascending, from the level last shown as current to four beyond the player's.
  std::vector<int> levels_;
  // By the list item's node.
  std::map<int, std::unique_ptr<LevelProgressItem>> items_;
  Tween animation_;
  // The level that the running advance leads to, and the one that pops in at its end; -1 without one.
  int pending_level_ = -1;
  int appear_level_ = -1;
};

}  // namespace purlwick
