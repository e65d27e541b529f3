// Home asks the win screen through its logic, which is allowed, and reaches into its view, which is not.
#pragma once

#include "app/app.h"
#include "settlement/win_logic.h"
#include "settlement/win_view.h"

inline int HomeView() { return App() + WinLogic() + WinView(); }
