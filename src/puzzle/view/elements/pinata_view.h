// One pinata on the board.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "puzzle/rules/occupants.h"

namespace purlwick {

class MvpPinataView : public Component {
 public:
  void Bind(CatModel& model, float cell_size, Vec2 origin);
  CatModel* Model() const { return model_; }
  // Puts it on its cell, whole.
  void Refresh(CatModel& model);

  void SetGuideHighlight(bool active);
  void PlayConsumeEffect() { ShowEffect(true); }
  void HideConsumeEffect() { ShowEffect(false); }
  // Nothing without a camera.
  std::optional<float> TryGetTopScreenY() const;

 protected:
  void Awake() override;

 private:
  void ShowEffect(bool shown);
  void ApplyGuideHighlight();

  CatModel* model_ = nullptr;
  float cell_size_ = 0;
  Vec2 origin_;
  Vec2 base_scale_;
  bool guide_highlight_ = false;
};

}  // namespace purlwick
