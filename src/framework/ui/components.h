// Makes the framework's components known to templates.
#pragma once

namespace purlwick {

void RegisterFrameworkComponents();

}  // namespace purlwick
