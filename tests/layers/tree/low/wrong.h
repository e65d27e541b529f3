// A low layer's header that reaches up: no low source includes it, so only the layer check sees it.
#pragma once

#include "high/high.h"
#include "low/low.h"

inline int Wrong() { return High() + Low(); }
