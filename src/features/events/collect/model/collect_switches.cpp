/*
 * Reads the event's remote values from the A/B data through Ab, which gives null when the manager
 * or its data is missing, so that each function can take its fallback.
 */
#include "features/events/collect/model/collect_switches.h"

#include "platform/ab/ab_test_manager.h"
#include "platform/ab/game_ab_data.h"

namespace purlwick::collect {
namespace {

const GameAbData* Ab() {
  if (!AbTestManager::HasInstance()) return nullptr;
  return AbTestManager::Data().get();
}

}  // namespace

int UnlockLevel() {
  const GameAbData* ab = Ab();
  return ab ? ab->CollectUnlockLevel() : 13;
}

int IconUnlockLevel() {
  const GameAbData* ab = Ab();
  return ab ? ab->CollectAppearLevel() : 5;
}

int GrandPrizeCount() {
  const GameAbData* ab = Ab();
  return ab ? ab->CollectGrandPrize() : 300;
}

bool AbIsOpen() {
  const GameAbData* ab = Ab();
  return ab && ab->IsOpenCollect();
}

// Ab only tests here that data exists, since the switch is read through the class.
bool IsCollectSwitch2() { return Ab() && GameAbData::IsCollectSwitch2(); }

int TimerSwitch() {
  const GameAbData* ab = Ab();
  return ab ? ab->colletc_switch_3 : 0;
}

}  // namespace purlwick::collect
