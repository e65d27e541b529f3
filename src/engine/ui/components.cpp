/*
 * Hands the UI's component types to the registry in four calls, to be made before a template that
 * uses them is read.
 */
#include "engine/ui/components.h"

#include "engine/scene/component_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/image_dissolve.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace purlwick {

void RegisterUiComponents() {
  // A new component type belongs in one of these lists, with its header included above. Selectable
  // is not listed itself, only controls such as Button that derive from it.
  RegisterComponents<Canvas, CanvasScaler, CanvasGroup, GraphicRaycaster, Mask, RectMask, Image, Label>();
  RegisterComponents<Button, Toggle, ToggleGroup, Slider, InputField, ScrollView, RecyclingList>();
  RegisterComponents<ImageDissolve>();
  RegisterComponents<HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, LayoutElement,
                     ContentSizeFitter, AspectRatioFitter>();
}

}  // namespace purlwick
