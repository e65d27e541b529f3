// The bus ids that the UI sends. The game's table of ids, a layer above, checks that it agrees.
#pragma once

namespace purlwick {

inline constexpr int kOpenPopUIMessage = 28;
// With Args{Ref<Button>, Ref<Node>}.
inline constexpr int kAnyButtonPressedMessage = 30;

}  // namespace purlwick
