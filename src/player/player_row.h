// How the player shows in the rows of the cup's and the race's boards: the saved name and avatar, or "You"
// and the first avatar while there is none or the records are not bound yet.
#pragma once

#include <string>

namespace purlwick {

std::string PlayerRowName();
int PlayerRowAvatar();

}  // namespace purlwick
