/*
 * Checks that a reference to a destroyed object stays dead even when a new object follows it, and
 * that a signal copes with handlers that disconnect, connect or destroy it during delivery.
 */
#include "base/signal.h"

#include <gtest/gtest.h>

namespace purlwick {
namespace {

TEST(RefTest, StaysDeadWhenItsSlotIsReused) {
  auto first = std::make_unique<Lifetime>();
  const Ref<Lifetime> ref = first.get();
  first.reset();
  Lifetime second;
  EXPECT_TRUE(Ref<Lifetime>(second));
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->Reset(), DeadReferenceError);
}

TEST(SignalTest, ToleratesChangesDuringDelivery) {
  auto signal = std::make_unique<Signal<int>>();
  Lifetime owner, shortLived;
  std::string trace;
  Connection second;
  signal->Connect(owner, [&](int round) {
    trace += "a";
    if (round == 2) return signal.reset();
    second.Disconnect();
    shortLived.Reset();
    signal->Connect(owner, [&](int) { trace += "n"; });
  });
  second = signal->Connect([&](int) { trace += "b"; });
  signal->Connect(shortLived, [&](int) { trace += "c"; });
  signal->Emit(1);
  signal->Emit(2);
  // Round 1 adds only "a", as the handler connected during it waits for the next Emit; round 2
  // adds "a" and then "n", although the signal is gone by then.
  EXPECT_EQ(trace, "aan");
}

}  // namespace
}  // namespace purlwick
