// The strip of coming levels above the level button, on home and on the win screen, where it also advances.
// The screen that shows one owns it. It is behind the fixed switch IsOpenMiniLevelMap.
#pragma once

#include <memory>

#include "base/signal.h"
#include "engine/animation/tween.h"
#include "engine/scene/node.h"
#include "home/screen/home_child_nodes.h"

namespace purlwick {

class AssetScope;
class RecyclingList;

class LevelProgress : public IHomeChildNode, public Tracked {
 public:
  static constexpr char RootPath[] = "Content/LayoutAboveLevel/LevelProgress";
  static constexpr int PreviewLevelCount = 4;

  // The container is a copy of "@UITemplate/Home/LevelProgress.template".
  void Init(Ref<Node> container, bool play_scroll_animation, std::shared_ptr<AssetScope> scope);
  // Also shows the strip.
  void Refresh();
  void SetActive(bool active);
  // From the level that a strip last showed as current to the player's.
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
  void PopInLastItem();
  void EndScrollAnimation();
  int LastIndex() const { return count_ - 1; }

  Ref<Node> container_;
  Ref<RecyclingList> list_;
  std::shared_ptr<AssetScope> scope_;
  Connection scrolls_;
  bool animates_ = false;
  int first_level_ = 0;
  int count_ = 0;
  Tween animation_;
  // The level that the running animation leads to; -1 without one.
  int pending_level_ = -1;
};

}  // namespace purlwick
