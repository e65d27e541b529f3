// Records list their fields once; saves, tables, templates and events read and write through that list.
//
//   struct Reward {
//     int id = 0;
//     std::vector<int> counts;
//     PURLWICK_FIELDS(Reward, id, counts)
//   };
//
// Where a key differs from the member's name, or a base class has fields, write the list by hand:
//
//   static void Fields(auto&& field) {
//     Base::Fields(field);
//     field("max_count", &Reward::maxCount);
//   }
//
// A field may be a bool, number, text, enumeration (written as its number, read by number or name),
// Json, Int2, Vec2 or Rect (arrays), Color ("#RRGGBBAA"), record, or an optional, vector, array, set or
// map of those. Specialise JsonCodec for anything else.
#pragma once

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/math.h"
#include "base/names.h"
#include "base/ordered_map.h"

#define PURLWICK_FIELDS(Type, ...)                                 \
  static void Fields([[maybe_unused]] auto&& field) {              \
    __VA_OPT__(PURLWICK_RESCAN(PURLWICK_FIELD(Type, __VA_ARGS__))) \
  }

#define PURLWICK_FIELD(Type, name, ...) \
  field(#name, &Type::name);            \
  __VA_OPT__(PURLWICK_FIELD_AGAIN PURLWICK_PARENS(Type, __VA_ARGS__))
#define PURLWICK_FIELD_AGAIN() PURLWICK_FIELD
#define PURLWICK_PARENS ()
#define PURLWICK_RESCAN(...) \
  PURLWICK_RESCAN2(PURLWICK_RESCAN2(PURLWICK_RESCAN2(PURLWICK_RESCAN2(__VA_ARGS__))))
#define PURLWICK_RESCAN2(...) \
  PURLWICK_RESCAN1(PURLWICK_RESCAN1(PURLWICK_RESCAN1(PURLWICK_RESCAN1(__VA_ARGS__))))
#define PURLWICK_RESCAN1(...) \
  PURLWICK_RESCAN0(PURLWICK_RESCAN0(PURLWICK_RESCAN0(PURLWICK_RESCAN0(__VA_ARGS__))))
#define PURLWICK_RESCAN0(...) __VA_ARGS__

namespace purlwick {

namespace detail {
struct AnyField {
  void operator()(std::string_view, auto) const {}
};
}  // namespace detail

template <class T>
concept Record = requires { T::Fields(detail::AnyField{}); };

// Calls visit(name, value) for each field of a record, in order.
template <class T>
void ForEachField(T& record, auto&& visit) {
  std::remove_const_t<T>::Fields([&](std::string_view name, auto member) { visit(name, record.*member); });
}

// How a type is read (`static void Read(const Json&, T&, JsonReader&)`) and written
// (`static Json Write(const T&)`).
template <class T>
struct JsonCodec;

// By default reading is forgiving, as saves need: absent members keep their values, unknown ones are
// ignored, null empties a text or list, and numbers, texts and truth values convert where they can.
struct ReadOptions {
  bool strictTypes = false;
  bool requireAll = false;
  bool rejectUnknown = false;
};

// Content that we author ourselves: a typing mistake must not pass in silence.
inline constexpr ReadOptions kAuthoredContent{.strictTypes = true, .rejectUnknown = true};

// Reads values, throwing a JsonError that names the member. Subclasses carry what their codecs need.
class JsonReader {
 public:
  explicit JsonReader(ReadOptions options = {}) : options(options) {}
  virtual ~JsonReader() = default;

  template <class T>
  void Read(const Json& json, T& value) {
    JsonCodec<T>::Read(json, value, *this);
  }
  // Answers whether the object has the member.
  template <class T>
  bool ReadMember(const Json& object, std::string_view name, T& value) {
    const Json* json = object.Find(name);
    if (json) ReadNamed(*json, name, &value, &ReadErased<T>);
    return json != nullptr;
  }
  template <class T>
  void ReadItem(const Json& array, size_t index, T& value) {
    ReadIndexed(array, index, &value, &ReadErased<T>);
  }

  bool ReadBool(const Json& json) const;
  int64_t ReadInteger(const Json& json, int64_t min, int64_t max) const;
  double ReadDouble(const Json& json) const;
  std::string ReadText(const Json& json) const;
  // Whether a null stands for an empty list or an untouched record here.
  bool Skips(const Json& json) const { return json.IsNull() && !options.strictTypes; }
  void CheckMembers(const Json& object, const std::vector<std::string_view>& names) const;

  const ReadOptions options;

 private:
  using Erased = void (*)(const Json&, void*, JsonReader&);
  template <class T>
  static void ReadErased(const Json& json, void* value, JsonReader& reader) {
    reader.Read(json, *static_cast<T*>(value));
  }
  void ReadNamed(const Json& json, std::string_view name, void* value, Erased read);
  void ReadIndexed(const Json& array, size_t index, void* value, Erased read);
};

template <class T>
Json ToJson(const T& value) {
  return JsonCodec<T>::Write(value);
}

// Reads over what `value` holds. Throws JsonError.
template <class T>
void ReadJson(const Json& json, T& value, ReadOptions options = {}) {
  JsonReader(options).Read(json, value);
}

template <class T>
T FromJson(const Json& json, ReadOptions options = {}) {
  T value{};
  ReadJson(json, value, options);
  return value;
}

template <Record T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& record, JsonReader& reader) {
    if (reader.Skips(json)) return;
    std::vector<std::string_view> names;
    ForEachField(record, [&](std::string_view name, auto& value) {
      names.push_back(name);
      reader.ReadMember(json, name, value);
    });
    reader.CheckMembers(json, names);
  }
  static Json Write(const T& record) {
    Json json = Json::Object();
    ForEachField(record, [&](std::string_view name, const auto& value) { json.Set(name, ToJson(value)); });
    return json;
  }
};

template <class T>
  requires std::is_arithmetic_v<T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& value, JsonReader& reader) {
    if constexpr (std::same_as<T, bool>) {
      value = reader.ReadBool(json);
    } else if constexpr (std::floating_point<T>) {
      value = static_cast<T>(reader.ReadDouble(json));
    } else {
      // Unsigned 64-bit values travel as their signed bit pattern.
      using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == 8, int64_t, T>>;
      value = static_cast<T>(reader.ReadInteger(json, Limits::min(), Limits::max()));
    }
  }
  static Json Write(T value) { return value; }
};

template <class E>
  requires std::is_enum_v<E>
struct JsonCodec<E> {
  static void Read(const Json& json, E& value, JsonReader& reader) {
    if (json.IsString()) {
      const std::optional<E> named = ParseEnum<E>(json.AsString());
      if (!named) throw JsonError("\"" + json.AsString() + "\" is no " + TypeName<E>());
      value = *named;
      return;
    }
    std::underlying_type_t<E> number{};
    reader.Read(json, number);
    value = static_cast<E>(number);
  }
  static Json Write(E value) { return static_cast<int64_t>(value); }
};

#define PURLWICK_DECLARE_CODEC(Type)                                     \
  template <>                                                            \
  struct JsonCodec<Type> {                                               \
    static void Read(const Json& json, Type& value, JsonReader& reader); \
    static Json Write(const Type& value);                                \
  }

PURLWICK_DECLARE_CODEC(std::string);
PURLWICK_DECLARE_CODEC(Json);
PURLWICK_DECLARE_CODEC(Int2);
// One number stands for both axes.
PURLWICK_DECLARE_CODEC(Vec2);
PURLWICK_DECLARE_CODEC(Rect);
// Also read from [r, g, b] or [r, g, b, a], from 0 to 1.
PURLWICK_DECLARE_CODEC(Color);

template <class T>
struct JsonCodec<std::optional<T>> {
  static void Read(const Json& json, std::optional<T>& value, JsonReader& reader) {
    value.reset();
    if (!json.IsNull()) reader.Read(json, value.emplace(T{}));
  }
  static Json Write(const std::optional<T>& value) { return value ? ToJson(*value) : Json(); }
};

namespace detail {

template <class List>
struct ListCodec {
  // Replaces the list.
  static void Read(const Json& json, List& list, JsonReader& reader) {
    list.clear();
    if (reader.Skips(json)) return;
    for (size_t i = 0; i < json.Items().size(); ++i) {
      typename List::value_type item{};
      reader.ReadItem(json, i, item);
      list.insert(list.end(), std::move(item));
    }
  }
  static Json Write(const List& list) {
    Json json = Json::Array();
    for (const typename List::value_type& item : list) json.Append(ToJson(item));
    return json;
  }
};

// Keys are texts, integers or enumerators, all written as text.
template <class Map, class Key>
struct MapCodec {
  static void Read(const Json& json, Map& map, JsonReader& reader) {
    map.clear();
    if (reader.Skips(json)) return;
    for (const JsonMember& member : json.Members()) {
      const bool number = !std::same_as<Key, std::string> && Json::TryParse(member.name);
      reader.ReadMember(json, member.name,
                        map[FromJson<Key>(number ? Json::Parse(member.name) : member.name)]);
    }
  }
  static Json Write(const Map& map) {
    Json json = Json::Object();
    for (const auto& [key, value] : map) json.Members().push_back({KeyText(key), ToJson(value)});
    return json;
  }
  static std::string KeyText(const Key& key) {
    if constexpr (std::is_enum_v<Key>) {
      return EnumName(key);
    } else if constexpr (std::integral<Key>) {
      return std::to_string(key);
    } else {
      return key;
    }
  }
};

}  // namespace detail

template <class T>
struct JsonCodec<std::vector<T>> : detail::ListCodec<std::vector<T>> {};
template <class T>
struct JsonCodec<std::set<T>> : detail::ListCodec<std::set<T>> {};
template <class K, class V>
struct JsonCodec<OrderedMap<K, V>> : detail::MapCodec<OrderedMap<K, V>, K> {};
template <class K, class V>
struct JsonCodec<std::map<K, V>> : detail::MapCodec<std::map<K, V>, K> {};
template <class K, class V>
struct JsonCodec<std::unordered_map<K, V>> : detail::MapCodec<std::unordered_map<K, V>, K> {};

template <class T, size_t N>
struct JsonCodec<std::array<T, N>> : detail::ListCodec<std::array<T, N>> {
  static void Read(const Json& json, std::array<T, N>& array, JsonReader& reader) {
    if (json.Items().size() != N) throw JsonError("expected " + std::to_string(N) + " items");
    for (size_t i = 0; i < N; ++i) reader.ReadItem(json, i, array[i]);
  }
};

}  // namespace purlwick
