/*
 * Hands out numbered slots whose generation decides whether a handle is alive. An object takes a
 * slot when its first handle is made; dropping its handles raises that slot's generation, so older
 * copies stop matching, and frees the slot for reuse.
 */
#include "base/ref.h"

#include <vector>

namespace purlwick {
namespace {

// A default handle (slot 0, generation 0) meets 1 and is dead; Forever (slot 1, generation 0)
// meets 0 and lives.
constexpr uint32_t kReservedSlots[] = {1, 0};

struct SlotTable {
  std::vector<uint32_t> generations{kReservedSlots[0], kReservedSlots[1]};
  std::vector<uint32_t> free;
};

// Never destroyed: objects with static lifetime expire after main returns.
SlotTable& Slots() {
  static auto& table = *new SlotTable;
  return table;
}

}  // namespace

const uint32_t* detail::generations = kReservedSlots;

void detail::ThrowDeadReference() { throw DeadReferenceError(); }

Owner::Owner(const Tracked* object) {
  if (!object || object->expired_) return;
  if (object->self_.slot_ == 0) {
    SlotTable& table = Slots();
    if (table.free.empty()) {
      table.free.push_back(static_cast<uint32_t>(table.generations.size()));
      table.generations.push_back(1);
      // Growing the vector may have moved its array, and Alive reads through this pointer.
      detail::generations = table.generations.data();
    }
    const uint32_t slot = table.free.back();
    table.free.pop_back();
    object->self_ = Owner(slot, table.generations[slot]);
  }
  *this = object->self_;
}

void Tracked::DropHandles() {
  if (self_.slot_ == 0) return;
  SlotTable& table = Slots();
  ++table.generations[self_.slot_];
  table.free.push_back(self_.slot_);
  self_ = {};
}

}  // namespace purlwick
