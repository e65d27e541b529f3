// What the win screen shows the other screens.
#pragma once

#include "app/app.h"

inline int WinLogic() { return App(); }
