// What is drawn over a piece: its count, its arrows and its lock. The piece view owns and drives it.
#pragma once

#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_text.h"
#include "puzzle/view/elements/color_palette.h"
#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/piece_display.h"

namespace purlwick {

class PieceSegmentView : public Component {
 public:
  void Bind(const PieceModel& model, float cell_size, int sorting_order);
  void Refresh();
  void SetSortingOrderValue(int order);

  // These three wait for the next refresh.
  void SetConsumeDisplayStateOverride(std::optional<PieceDisplay::Override> held) { held_ = held; }
  void SetHoldLockVisualUntilKeyFlyComplete(bool hold) { hold_lock_ = hold; }
  void SetPendingKeyLockFlyDisplayCount(int count) { keys_in_flight_ = std::max(count, 0); }
  void CompleteLockChainBreak();

  Vec2 LockAnchorWorldPosition() const;
  Vec2 CountDisplayAnchorWorldPosition() const;
  Vec2 RemainingDisplayAnchorWorldPosition() const;
  Vec2 ResolveCrateHammerAnchorWorldPosition() const;

  std::shared_ptr<Sprite> horizontalArrowSprite, verticalArrowSprite;
  std::vector<CatDisplaySpriteEntry> keySpriteEntries;
  PURLWICK_FIELDS(PieceSegmentView, horizontalArrowSprite, verticalArrowSprite, keySpriteEntries)

 private:
  void CacheVisualNodes();
  void RefreshCount(const Footprint& footprint);
  void RefreshArrows(const Footprint& footprint);
  void RefreshLock(const Footprint& footprint);
  void PulseCount();
  // Nothing while the count is hidden.
  std::optional<int> ShownCount() const;
  bool HasLargeCount() const;
  Vec2 CountPosition(const Footprint& footprint, bool clear_of_gates) const;

  const PieceModel* model_ = nullptr;
  float cell_size_ = 1;
  std::optional<PieceDisplay::Override> held_;
  bool hold_lock_ = false;
  int keys_in_flight_ = 0;
  bool cached_ = false;
  // The count pulses only once the first refresh is over.
  bool initialized_ = false;
  Tween pulse_;

  Ref<Node> count_root_, lock_root_;
  Ref<SpriteRenderer> count_background_, arrow_, stone_arrow_, horizontal_chain_, vertical_chain_, lock_icon_;
  Ref<WorldText> count_text_, lock_text_;
};

}  // namespace purlwick
