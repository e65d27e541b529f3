// A low layer's header, which the high layer may include.
#pragma once

inline int Low() { return 1; }
