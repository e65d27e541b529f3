// The win screen's own view, which only the win screen may include.
#pragma once

#include "settlement/win_logic.h"

inline int WinView() { return WinLogic(); }
