// The app's components that templates may name.
#pragma once

namespace purlwick {

void RegisterAppComponents();

}  // namespace purlwick
