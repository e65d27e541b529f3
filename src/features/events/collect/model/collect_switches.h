// The collect event's remote values, each with the fallback it takes when the A/B manager is missing (a
// start-up that has not reached it, or a test without one).
#pragma once

namespace purlwick::collect {

int UnlockLevel();      // the player's main-line level at which the event unlocks; 13
int IconUnlockLevel();  // the level from which home shows the entrance; 5
int GrandPrizeCount();  // coins of the grand prize; 300
bool AbIsOpen();        // the event's switch; off
bool IsCollectSwitch2();
// The raw "colletc_switch_3", which also gives a new period its timer mode; 0.
int TimerSwitch();

}  // namespace purlwick::collect
