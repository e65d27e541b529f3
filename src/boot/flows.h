// Fills the lists that the flows of the screens run and the answers the screens ask of the features, each
// struct whole: the win's steps (`WinRows`), a level's entry (`LevelEntryRows`), the level page's hooks
// (`PageHooks`), the HUD's event widgets (`HudEventWidgets`), the win screen's lists (`SettlementPopupRows`),
// the journey's win panel's (`JourneyCompleteRows`) and home's (`HomeRows`); and empties them again as the
// game goes.
#pragma once

namespace purlwick {

void FillFlows();
void EmptyFlows();

}  // namespace purlwick
