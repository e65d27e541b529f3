/*
 * Builds, reads, changes and writes JSON values. A Json has a kind and separate fields for its
 * content; the As… getters, Items and Members check the kind through Expect and throw JsonError
 * when it differs. Lookups by name or index are lenient instead and answer a shared null. Set and
 * Append turn a null into an object or array, so that a document can be grown from an empty value,
 * and Dump writes it out recursively.
 */
#include "base/json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/format.h"
#include "base/strings.h"

namespace purlwick {
namespace {

// Static, so that the references handed out for absent values stay valid.
const Json& NullJson() {
  static const Json null;
  return null;
}

void WriteString(std::string& out, std::string_view text) {
  out += '"';
  // DecodeUtf8 moves the position on; the loop has no step of its own.
  for (size_t position = 0; position < text.size();) {
    switch (const char32_t c = DecodeUtf8(text, position)) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += Format("\\u{0:x4}", static_cast<int>(c));
        } else {
          AppendUtf8(out, c);
        }
    }
  }
  out += '"';
}

// Keeps a fraction apart from an integer in the text: 2 is written 2.0. JSON has no numbers for
// NaN and the infinities, so they become strings.
void WriteFraction(std::string& out, double value) {
  const std::string text = ToText(value);
  if (!std::isfinite(value)) return WriteString(out, text);
  out += text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
}

// `depth` is the level of the value itself: its items go one deeper and its closing bracket
// returns to it. An empty array or object stays on one line, and an indent of zero puts everything
// on one.
void Write(std::string& out, const Json& json, int indent, int depth) {
  const auto newLine = [&](int level) {
    if (indent > 0) out.append("\n").append(static_cast<size_t>(indent) * level, ' ');
  };
  switch (json.GetKind()) {
    case Json::Kind::Null: out += "null"; return;
    case Json::Kind::Bool: out += json.AsBool() ? "true" : "false"; return;
    case Json::Kind::Integer: out += std::to_string(json.AsInt64()); return;
    case Json::Kind::Fraction: return WriteFraction(out, json.AsDouble());
    case Json::Kind::String: return WriteString(out, json.AsString());
    case Json::Kind::Array:
    case Json::Kind::Object: break;
  }
  const bool object = json.IsObject();
  out += object ? '{' : '[';
  for (size_t i = 0; i < json.Size(); ++i) {
    if (i > 0) out += ',';
    newLine(depth + 1);
    if (object) {
      WriteString(out, json.Members()[i].name);
      out += indent > 0 ? ": " : ":";
    }
    Write(out, object ? json.Members()[i].value : json[i], indent, depth + 1);
  }
  if (json.Size() > 0) newLine(depth);
  out += object ? '}' : ']';
}

}  // namespace

// Steps are added from the innermost outwards, each before the path so far. A dot goes only before
// a name: "items" before "[2]" gives items[2], before "id" items.id. The text is built anew from
// the problem, so that paths do not pile up in it.
void JsonError::Within(std::string_view step) {
  path_ = std::string(step) + (path_.empty() || path_[0] == '[' ? "" : ".") + path_;
  text_ = path_ + ": " + problem_;
}

Json::Json() = default;
Json::Json(Kind kind, int64_t integer) : kind_(kind), integer_(integer) {}
Json::Json(double value) : kind_(Kind::Fraction), fraction_(value) {}
// Goes through the shortest decimal text, so that 0.1f is kept as 0.1 and not 0.10000000149011612.
// Values that are not finite skip the parse, whose result is used unchecked.
Json::Json(float value) : Json(std::isfinite(value) ? *ParseDouble(ToText(value)) : double{value}) {}
Json::Json(std::string value) : kind_(Kind::String), string_(std::move(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a document may be given one of its own parts.
Json& Json::operator=(Json other) noexcept {
  // `other` is complete before anything changes here, and it takes the old contents with it when
  // it goes.
  kind_ = other.kind_;
  integer_ = other.integer_;
  fraction_ = other.fraction_;
  string_.swap(other.string_);
  items_.swap(other.items_);
  members_.swap(other.members_);
  return *this;
}

Json Json::Array(std::vector<Json> items) {
  Json json(Kind::Array, 0);
  json.items_ = std::move(items);
  return json;
}

Json Json::Object() { return Json(Kind::Object, 0); }

Json Json::Object(std::vector<JsonMember> members) {
  Json json = Object();
  json.members_ = std::move(members);
  return json;
}

std::string Json::Dump(int indent) const {
  std::string out;
  Write(out, *this, indent, 0);
  return out;
}

void Json::Expect(Kind kind, const char* description) const {
  if (kind_ != kind)
    throw JsonError(Format("expected {0}, found {1}", description, ToLower(EnumName(kind_))));
}

bool Json::AsBool() const {
  Expect(Kind::Bool, "true or false");
  // A bool has no field of its own and is kept in the integer.
  return integer_ != 0;
}

int Json::AsInt() const {
  // AsInt64 checks the kind first, so a wrong kind is reported as such and not as out of range.
  if (!std::in_range<int>(AsInt64())) throw JsonError(Format("{0} is out of range", integer_));
  return static_cast<int>(integer_);
}

int64_t Json::AsInt64() const {
  Expect(Kind::Integer, "an integer");
  return integer_;
}

double Json::AsDouble() const {
  // Integers pass as numbers, exact up to 2^53; the reverse does not hold, and AsInt64 refuses
  // even 2.0.
  if (IsInteger()) return static_cast<double>(integer_);
  Expect(Kind::Fraction, "a number");
  return fraction_;
}

float Json::AsFloat() const { return static_cast<float>(AsDouble()); }

const std::string& Json::AsString() const {
  Expect(Kind::String, "a text");
  return string_;
}

const std::vector<Json>& Json::Items() const {
  Expect(Kind::Array, "an array");
  return items_;
}

std::vector<Json>& Json::Items() {
  Expect(Kind::Array, "an array");
  return items_;
}

const std::vector<JsonMember>& Json::Members() const {
  Expect(Kind::Object, "an object");
  return members_;
}

std::vector<JsonMember>& Json::Members() {
  Expect(Kind::Object, "an object");
  return members_;
}

// Searches from the back, so that the last of several members with one name counts. Gives null
// when there are no members, whatever the kind. The pointer holds only until members are added or
// removed.
const Json* Json::Find(std::string_view name) const {
  for (size_t i = members_.size(); i-- > 0;) {
    if (members_[i].name == name) return &members_[i].value;
  }
  return nullptr;
}

Json* Json::Find(std::string_view name) { return const_cast<Json*>(std::as_const(*this).Find(name)); }

// Never throws, so lookups can be chained through absent parts. An absent member and one that is
// null look alike here; Find tells them apart.
const Json& Json::operator[](std::string_view name) const {
  const Json* value = Find(name);
  return value ? *value : NullJson();
}

const Json& Json::operator[](size_t index) const {
  return index < items_.size() ? items_[index] : NullJson();
}

// Counts array items or object members; other kinds give 0.
size_t Json::Size() const { return items_.size() + members_.size(); }

// A known name keeps its place and gets the new value; a new one goes to the end. Throws JsonError
// when this is neither null nor an object. The reference holds until the members next change.
Json& Json::Set(std::string_view name, Json value) {
  if (IsNull()) kind_ = Kind::Object;
  if (Json* old = Find(name)) return *old = std::move(value);
  Members().push_back({std::string(name), std::move(value)});
  return members_.back().value;
}

Json& Json::Append(Json value) {
  if (IsNull()) kind_ = Kind::Array;
  return Items().emplace_back(std::move(value));
}

// Removes every member of that name, since an earlier duplicate would otherwise come to light in
// Find.
bool Json::Erase(std::string_view name) {
  return std::erase_if(members_, [&](const JsonMember& member) { return member.name == name; }) > 0;
}

// Only objects merge member by member; anything else, arrays and null included, is replaced whole.
// {"a":{"x":1,"y":2}} with {"a":{"y":3}} over it gives {"a":{"x":1,"y":3}}.
void Json::Merge(const Json& over) {
  if (!IsObject() || !over.IsObject()) {
    *this = over;
    return;
  }
  for (const auto& [name, value] : over.members_) {
    if (Json* mine = Find(name)) {
      mine->Merge(value);
    } else {
      members_.push_back({name, value});
    }
  }
}

// Kind and order count: 1 differs from 1.0, and so do objects with the same members in another
// order.
bool Json::operator==(const Json& other) const = default;

}  // namespace purlwick
