/*
 * Fills table records from parsed JSON and turns them back into text. Both directions let a
 * record's own `Columns` drive the work: it calls an EachColumn, which passes each typed field to
 * one generic lambda. When reading, the lambda looks up the key and overload resolution picks the
 * Convert for the field's type; when printing, it picks a Text in the same way. Award items go
 * back through AnyRecord, so nested records follow the same path.
 */
#include "config/columns.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "base/json.h"

namespace purlwick::cfg {
namespace {

void Expect(bool holds, const char* what) {
  if (!holds) throw SerializationError(std::string("expected ") + what);
}

void Convert(const Json& json, double& value) {
  Expect(json.IsNumber(), "a number");
  value = json.AsDouble();
}

void Convert(const Json& json, float& value) {
  Expect(json.IsNumber(), "a number");
  value = json.AsFloat();
}

// A fraction is cut off.
void Convert(const Json& json, std::int64_t& value) {
  Expect(json.IsNumber(), "a number");
  // The bound comes before the cast because casting a double outside the 64-bit range is
  // undefined; NaN fails the comparison too. 2.9 passes and becomes 2, -2.9 becomes -2.
  Expect(json.IsInteger() || std::abs(json.AsDouble()) < 0x1p63, "a number that fits 64 bits");
  value = json.IsInteger() ? json.AsInt64() : static_cast<std::int64_t>(json.AsDouble());
}

// Goes through 64 bits so that the range is checked before narrowing: 2147483648 throws instead of
// wrapping.
void Convert(const Json& json, int& value) {
  std::int64_t wide = 0;
  Convert(json, wide);
  Expect(std::in_range<int>(wide), "a number that fits 32 bits");
  value = static_cast<int>(wide);
}

void Convert(const Json& json, bool& value) {
  Expect(json.IsBool(), "true or false");
  value = json.AsBool();
}

void Convert(const Json& json, std::string& value) {
  Expect(json.IsString(), "a text");
  value = json.AsString();
}

// Passes no suffix, so a key suffix applies to the outer record's columns only.
void Convert(const Json& json, AwardItem& value) { AnyRecord(&value).Read(json); }

template <class T>
void Convert(const Json& json, std::vector<T>& list) {
  Expect(json.IsArray(), "an array");
  // Drops surplus old elements; the loop overwrites the rest. An empty array gives an empty list.
  list.resize(json.Size());
  for (size_t i = 0; i < list.size(); ++i) Convert(json[i], list[i]);
}

// Hands every column, whatever its type, to one generic function.
template <class Visit>
class EachColumn final : public ColumnVisitor {
 public:
  explicit EachColumn(Visit visit) : visit_(std::move(visit)) {}

  // Virtual functions cannot be templates, hence one identical body for each column type.
  void operator()(std::string_view key, int& value) override { visit_(key, value); }
  void operator()(std::string_view key, std::int64_t& value) override { visit_(key, value); }
  void operator()(std::string_view key, float& value) override { visit_(key, value); }
  void operator()(std::string_view key, double& value) override { visit_(key, value); }
  void operator()(std::string_view key, bool& value) override { visit_(key, value); }
  void operator()(std::string_view key, std::string& value) override { visit_(key, value); }
  void operator()(std::string_view key, std::vector<int>& value) override { visit_(key, value); }
  void operator()(std::string_view key, std::vector<AwardItem>& value) override { visit_(key, value); }

 private:
  Visit visit_;
};

// "ios_default" becomes "iosDefault".
std::string Label(std::string_view key) {
  std::string label;
  for (size_t i = 0; i < key.size(); ++i) {
    if (key[i] == '_') continue;
    // "price_1" becomes "price1", and a key without underscores stays as it is.
    label += i > 0 && key[i - 1] == '_' ? static_cast<char>(std::toupper(key[i])) : key[i];
  }
  return label;
}

std::string Text(const auto& value) { return ToText(value); }
std::string Text(const AwardItem& value) { return ToString(value); }

template <class T>
std::string Text(const std::vector<T>& list) {
  std::string text;
  for (const T& item : list) text += (text.empty() ? "" : ",") + Text(item);
  return "[" + text + "]";
}

}  // namespace

void AnyRecord::Read(const Json& row, std::string_view key_suffix) const {
  Expect(row.IsObject(), "an object");
  EachColumn read([&](std::string_view column, auto& value) {
    const std::string key = std::string(column).append(key_suffix);
    const Json* json = row.Find(key);
    if (!json) throw SerializationError("\"" + key + "\" is missing");
    // Covers only the conversion, since the error above already names its key. Nested failures
    // gain a prefix at each level, as in "reward": "itemID" is missing.
    try {
      Convert(*json, value);
    } catch (const SerializationError& error) {
      throw SerializationError("\"" + key + "\": " + error.what());
    }
  });
  // Fields are written in place, so a throw leaves the earlier columns already changed.
  visit_(record_, read);
}

std::string AnyRecord::ToString() const {
  std::string text = "{ ";
  EachColumn print(
      [&](std::string_view key, const auto& value) { text += Label(key) + ":" + Text(value) + ","; });
  visit_(record_, print);
  return text + "}";
}

}  // namespace purlwick::cfg
