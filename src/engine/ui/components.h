// Makes the UI's components known to templates.
#pragma once

namespace purlwick {

void RegisterUiComponents();

}  // namespace purlwick
