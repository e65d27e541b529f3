/*
 * Holds the run's one LoadingState, made on the first call.
 */
#include "app/loading/loading_state.h"

namespace purlwick {

LoadingState& LoadingState::Current() {
  static LoadingState state;
  return state;
}

}  // namespace purlwick
