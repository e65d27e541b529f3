// A high layer's header, including downward as it may.
#pragma once

#include "low/low.h"

inline int High() { return Low() + 1; }
