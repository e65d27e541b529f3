// Opens web addresses in the player's browser.
#pragma once

#include <string>
#include <string_view>

namespace purlwick {

// Whether this is an http or https address with a host, free of spaces and control characters.
bool IsWebAddress(std::string_view url);

// Refuses anything else, since the desktop would as gladly open a file or start a program. No shell is
// involved.
bool OpenInBrowser(const std::string& url);

}  // namespace purlwick
