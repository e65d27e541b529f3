// A map that iterates in insertion order, for the many places where that order is behaviour.
// Lookup is a linear search: it suits the dozens of entries such maps hold. Like a vector, it
// invalidates references when it grows or erases.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace purlwick {

template <class Key, class Value>
class OrderedMap {
 public:
  using value_type = std::pair<Key, Value>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const value_type& entry : entries) Set(entry.first, entry.second);
  }

  template <class K = Key>
  Value* Find(const K& key) {
    const auto at = Locate(entries_, key);
    return at == entries_.end() ? nullptr : &at->second;
  }
  template <class K = Key>
  const Value* Find(const K& key) const {
    const auto at = Locate(entries_, key);
    return at == entries_.end() ? nullptr : &at->second;
  }
  template <class K = Key>
  bool Contains(const K& key) const {
    return Find(key) != nullptr;
  }
  template <class K = Key>
  Value ValueOr(const K& key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : fallback;
  }

  Value& operator[](const Key& key) {
    Value* value = Find(key);
    return value ? *value : entries_.emplace_back(key, Value()).second;
  }
  // A key that is already there keeps its place.
  Value& Set(const Key& key, Value value) {
    Value* old = Find(key);
    return old ? *old = std::move(value) : entries_.emplace_back(key, std::move(value)).second;
  }
  // Changes nothing and answers false when the key is already there.
  bool TryAdd(const Key& key, Value value) {
    if (Contains(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  template <class K = Key>
  bool Erase(const K& key) {
    const auto at = Locate(entries_, key);
    if (at == entries_.end()) return false;
    // The value dies once the map is whole again, so that its destructor may use the map.
    [[maybe_unused]] const value_type erased = std::move(*at);
    entries_.erase(at);
    return true;
  }
  size_t EraseIf(auto predicate) { return std::erase_if(entries_, predicate); }

  // Copies, to walk while the map changes.
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const value_type& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  std::vector<Value> Values() const {
    std::vector<Value> values;
    for (const value_type& entry : entries_) values.push_back(entry.second);
    return values;
  }

  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  static auto Locate(auto& entries, const auto& key) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.first == key; });
  }

  std::vector<value_type> entries_;
};

}  // namespace purlwick
