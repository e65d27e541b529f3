// Celebrates each colour that is finished on a board: three bands of light round it, sparks and the
// colour's name. Colours finished together play one after another. The board's session owns it.
#pragma once

#include <array>
#include <deque>
#include <memory>

#include "base/task.h"
#include "puzzle/view/effects/color_complete_ctrl.h"
#include "puzzle/view/effects/color_complete_fx.h"
#include "puzzle/view/effects/color_complete_spark_fx.h"
#include "puzzle/view/effects/color_complete_text.h"

namespace purlwick {

void RegisterBoardEffectComponents();

class ColorCompletePresenter : public Tracked {
 public:
  struct Board {
    Ref<Node> node;
    Ref<MvpLevelRuntime> runtime;
    float cell_size = 1;
    Vec2 origin;
    // The floor that is on show.
    std::function<std::vector<Cell>()> visible_cells;
  };

  // Each play's palette replaces the outline and glow colours again.
  struct Overrides {
    ColorCompleteText::Forced text;
    std::optional<Color> text_outline;
    std::optional<Color> inner_glow, outer_glow, third_glow;
  };

  // Celebrates nothing while `suppressed`, or unless the player's A/B group has the feature.
  void Bind(Board board, bool suppressed);
  void Unbind();
  // The floor has changed shape.
  void MarkOutlineDirty();
  bool HasPendingVisuals() const { return queue_routine_ || !queue_.empty() || IsPlaying(); }
  // A colour's celebration, with its title, is on the board or next in line; previews apart.
  bool IsCelebrating() const { return static_cast<bool>(queue_routine_); }
  // As each colour's celebration begins.
  Signal<> Celebrating;
  std::string GetDebugSummary() const;

  // --- For tuning on a running board. Previews give way to real celebrations.

  void SetOverrides(Overrides overrides);
  const Overrides& CurrentOverrides() const { return overrides_; }
  void PlayPreview();
  void ToggleStaticPreview();
  void TogglePreviewLoop();
  void StopPreviewLoop();

 private:
  enum Band { kPrimary, kSecondary, kTertiary, kBands };

  bool EnsureLayers();
  std::vector<ColorCompleteLayer*> Layers() const;
  void ApplyConfiguration();
  void ApplyPalette(ElementColor color);
  void RebuildOutline();

  void OnColorCompleted(ElementColor color);
  Task<> PlayQueue();
  void Play(ElementColor color);
  bool IsPlaying() const;
  void CancelLayers();
  bool PreparePreview();
  Task<> LoopPreview();

  Board board_;
  // Owns all that listens or waits on this board's behalf.
  Lifetime binding_;
  std::optional<ColorCompleteCtrl> detector_;
  Overrides overrides_;

  Ref<ColorCompleteConfig> config_;  // on the effect's root
  std::array<Ref<ColorCompleteFx>, kBands> bands_;
  Ref<ColorCompleteText> text_;
  Ref<ColorCompleteSparkFx> sparks_;
  bool outline_dirty_ = false;

  std::deque<ElementColor> queue_;
  Routine queue_routine_;
  Routine preview_loop_;
  bool static_preview_ = false;
};

}  // namespace purlwick
