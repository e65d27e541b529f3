// Multicast callbacks, delivered at once in the order they were connected. Handlers may connect,
// disconnect, emit again and destroy the signal: one connected during a delivery waits for the next,
// and one disconnected during a delivery is not called.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/guard.h"
#include "base/ref.h"

namespace purlwick {

namespace detail {

struct Slot {
  virtual ~Slot() = default;
  bool Live() const { return connected && owner.Alive(); }

  Owner owner;
  bool connected = true;
};

struct SlotList {
  void Add(std::shared_ptr<Slot> slot);
  void Remove(Owner owner);
  void Clear();
  bool Empty() const;
  void Sweep();

  std::vector<std::shared_ptr<Slot>> slots;
  int deliveries = 0;
};

}  // namespace detail

// Keeps a subscription for as long as it lives.
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::Slot> slot) : slot_(std::move(slot)) {}
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&& other) noexcept;
  ~Connection() { Disconnect(); }

  void Disconnect();
  bool Connected() const;

 private:
  std::weak_ptr<detail::Slot> slot_;
};

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&&) noexcept = default;

  // Subscribes until the returned connection dies.
  Connection Connect(Handler handler) { return Connection(Add(Owner::Forever(), std::move(handler))); }
  // Subscribes until the owner dies or is passed to Disconnect.
  void Connect(Owner owner, Handler handler) { Add(owner, std::move(handler)); }

  void Disconnect(Owner owner) {
    if (list_) list_->Remove(owner);
  }
  void DisconnectAll() {
    if (list_) list_->Clear();
  }
  bool Empty() const { return !list_ || list_->Empty(); }

  // A handler's exception ends the delivery and reaches the caller.
  void Emit(Args... args) const {
    Deliver([&](Handler& handler) { handler(args...); });
  }
  // A handler's exception is logged and the others are still called.
  void EmitGuarded(Args... args) const {
    Deliver([&](Handler& handler) { Guarded([&] { handler(args...); }); });
  }
  // The same, but the exception goes to `failed`, with the handler's place in the delivery.
  void EmitCatching(auto failed, Args... args) const {
    size_t place = 0;
    Deliver([&](Handler& handler) {
      try {
        handler(args...);
      } catch (const std::exception& error) {
        failed(place, error);
      }
      ++place;
    });
  }

 private:
  struct Slot : detail::Slot {
    Handler handler;
  };

  std::shared_ptr<Slot> Add(Owner owner, Handler handler) {
    auto slot = std::make_shared<Slot>();
    slot->owner = owner;
    slot->connected = static_cast<bool>(handler);
    slot->handler = std::move(handler);
    if (!list_) list_ = std::make_shared<detail::SlotList>();
    list_->Add(slot);
    return slot;
  }

  void Deliver(auto call) const {
    const std::shared_ptr<detail::SlotList> list = list_;
    if (!list) return;
    ++list->deliveries;
    const Finally done([&] { --list->deliveries; });
    for (size_t i = 0, count = list->slots.size(); i < count; ++i) {
      detail::Slot& slot = *list->slots[i];
      if (slot.Live()) call(static_cast<Slot&>(slot).handler);
    }
  }

  std::shared_ptr<detail::SlotList> list_;
};

// Wraps a callback so that it does nothing once its owner is gone.
template <class F>
auto Bound(Owner owner, F callback) {
  return [owner, callback = std::move(callback)]<class... A>(A&&... args) mutable
    requires std::invocable<F&, A...>
  {
    if (owner) callback(std::forward<A>(args)...);
  };
}

}  // namespace purlwick
