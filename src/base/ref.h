// Generation-checked handles. Whoever does not own an object holds a Ref to it, which tests false
// once the object is gone; every deferred call names its Owner and is dropped with it.
// Handles belong to the main thread.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace purlwick {

class Tracked;
template <class T>
class Ref;

namespace detail {
// The current generation of every slot. Slot 0 never matches a handle and slot 1 always does.
extern const uint32_t* generations;
[[noreturn]] void ThrowDeadReference();
}  // namespace detail

// Whether something is still alive, without saying what it is. Pass `this` where one is asked for.
class Owner {
 public:
  Owner() = default;
  Owner(const Tracked* object);
  Owner(const Tracked& object) : Owner(&object) {}
  template <class T>
  Owner(const Ref<T>& ref) : Owner(ref.owner_) {}

  // For calls that must happen whatever else is destroyed.
  static Owner Forever() { return Owner(1, 0); }

  bool Alive() const { return detail::generations[slot_] == generation_; }
  explicit operator bool() const { return Alive(); }
  bool operator==(const Owner&) const = default;

  // Unique among all objects ever tracked.
  uint64_t Id() const { return uint64_t{generation_} << 32 | slot_; }

 private:
  friend class Tracked;
  Owner(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// The base of everything that can be referred to or own a deferred call. A copy is a new object.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) {}
  Tracked& operator=(const Tracked&) { return *this; }
  ~Tracked() { Expire(); }

 protected:
  // Makes every handle, also those taken later, test false ahead of the destructor.
  void Expire() {
    DropHandles();
    expired_ = true;
  }
  // Makes the handles taken so far test false; later ones work.
  void DropHandles();

 private:
  friend class Owner;
  mutable Owner self_;
  bool expired_ = false;
};

// An owner to hold as a member: Reset drops everything that was bound to it so far.
class Lifetime : public Tracked {
 public:
  void Reset() { DropHandles(); }
};

class DeadReferenceError : public std::logic_error {
 public:
  DeadReferenceError() : std::logic_error("use of a null or destroyed object") {}
};

// Dereferencing a dead Ref throws DeadReferenceError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), owner_(object) {}
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : object_(other.Get()), owner_(other.owner_) {}

  T* Get() const { return owner_.Alive() ? object_ : nullptr; }
  explicit operator bool() const { return owner_.Alive(); }
  T* operator->() const {
    if (!owner_.Alive()) detail::ThrowDeadReference();
    return object_;
  }
  T& operator*() const { return *operator->(); }

  // All dead handles are equal, and equal to null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  friend class Owner;
  template <class U>
  friend class Ref;

  T* object_ = nullptr;
  Owner owner_;
};

}  // namespace purlwick
