// A sprite, or without one a plain colour, in its node's rectangle. One sprite pixel is one UI unit.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace purlwick {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };
// Where a fill starts. A horizontal one reads anything but Right as Left, a vertical one anything but
// Top as Bottom, and a radial one takes Default as Top.
enum class FillOrigin { Default, Left, Right, Bottom, Top };

class Image : public Graphic, public LayoutSource {
 public:
  // Sets the field and lets the layout around it know.
  void SetSprite(std::shared_ptr<Sprite> value);
  void SetNativeSize();

  void Draw(DrawList& list, Color tint) override;
  LayoutSize Measure(int axis) const override;

  std::shared_ptr<Sprite> sprite;
  // Sliced is Simple for a sprite without borders.
  ImageType type = ImageType::Sliced;
  // Fits the sprite inside the rectangle, unless it is sliced or tiled.
  bool preserveAspect = false;
  // The size of borders and tiles, as a factor of the sprite's.
  float borderScale = 1;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Default;
  bool fillClockwise = true;
  float fillAmount = 1;

  static void Fields(auto&& field) {
    Graphic::Fields(field);
    field("sprite", &Image::sprite);
    field("type", &Image::type);
    field("preserveAspect", &Image::preserveAspect);
    field("borderScale", &Image::borderScale);
    field("fillCenter", &Image::fillCenter);
    field("fillMethod", &Image::fillMethod);
    field("fillOrigin", &Image::fillOrigin);
    field("fillClockwise", &Image::fillClockwise);
    field("fillAmount", &Image::fillAmount);
  }

 protected:
  // A node that was given no size takes the sprite's.
  void Awake() override;

 private:
  bool IsSliced() const;
  Rect DrawnRect() const;
  void DrawStraightFill(DrawList& list, const Rect& rect, Color tint) const;
  void DrawRadialFill(DrawList& list, const Rect& rect, Color tint) const;
};

}  // namespace purlwick
