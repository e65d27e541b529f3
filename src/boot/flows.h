// Fills the lists that the flows of the screens run (the win's steps, a level's entry, the win screen's and
// home's popups, home's parts), and empties them again.
#pragma once

namespace purlwick {

void FillFlows();
void EmptyFlows();

}  // namespace purlwick
