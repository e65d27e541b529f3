/*
 * Keeps a signal's slots in order while handlers change them. Disconnecting only clears a flag,
 * and Sweep later removes the dead slots, but not during a delivery, whose loop relies on
 * positions staying put.
 */
#include "base/signal.h"

#include <algorithm>

namespace purlwick {

void detail::SlotList::Add(std::shared_ptr<Slot> slot) {
  // An owner dies without telling the list, so the slots it leaves behind are cleared out here.
  Sweep();
  slots.push_back(std::move(slot));
}

void detail::SlotList::Remove(Owner owner) {
  for (const auto& slot : slots) {
    if (slot->owner == owner) slot->connected = false;
  }
  Sweep();
}

void detail::SlotList::Clear() {
  for (const auto& slot : slots) slot->connected = false;
  Sweep();
}

bool detail::SlotList::Empty() const { return std::ranges::none_of(slots, &Slot::Live); }

void detail::SlotList::Sweep() {
  if (deliveries > 0 || std::ranges::all_of(slots, &Slot::Live)) return;
  // The dead go last, when the list is whole again: what they captured may use this signal.
  std::vector<std::shared_ptr<Slot>> all;
  all.swap(slots);
  for (auto& slot : all) {
    if (slot->Live()) slots.push_back(std::move(slot));
  }
}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    Disconnect();
    slot_ = std::move(other.slot_);
  }
  return *this;
}

void Connection::Disconnect() {
  // The signal may have gone first; lock then gives null and nothing is left to disconnect.
  if (const auto slot = slot_.lock()) slot->connected = false;
  slot_.reset();
}

bool Connection::Connected() const {
  const auto slot = slot_.lock();
  return slot && slot->Live();
}

}  // namespace purlwick
