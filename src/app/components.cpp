/*
 * Registers the app's own component types with the engine in one call, so that templates can name
 * them.
 */
#include "app/components.h"

#include "app/widgets/background_cover_fitter.h"
#include "app/widgets/localized_image.h"
#include "app/widgets/tmp_material_sync.h"
#include "engine/scene/component_types.h"

namespace purlwick {

void RegisterAppComponents() { RegisterComponents<BackgroundCoverFitter, LocalizedImage, TmpMaterialSync>(); }

}  // namespace purlwick
