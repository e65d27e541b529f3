// Content that is there and can be read, but that its decoder, or whoever makes something of it, refuses: a
// template that does not parse, a sound that does not decode, a level file that does not read. Whoever finds
// it reports it here, on the main thread, with the asset's address and the reason; what delivered the content
// listens, so that a download that brought it can be given up.
#pragma once

#include <string>

#include "base/signal.h"

namespace purlwick {

Signal<const std::string&, const std::string&>& AssetFaults();

}  // namespace purlwick
