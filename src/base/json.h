// A JSON document: members keep their order, integers keep 64 bits and stay apart from fractions.
// Most code reads and writes records (record.h) and never touches this.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace purlwick {

// Malformed text, or a value that is not what its reader expects.
class JsonError : public std::exception {
 public:
  explicit JsonError(std::string problem) : problem_(std::move(problem)), text_(problem_) {}

  // Adds the member name or "[index]" that the failing value lies in, innermost first.
  void Within(std::string_view step);
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string problem_;
  std::string path_;
  std::string text_;
};

struct JsonMember;

class Json {
 public:
  enum class Kind : uint8_t { Null, Bool, Integer, Fraction, String, Array, Object };

  Json();
  Json(std::nullptr_t) : Json() {}
  Json(std::same_as<bool> auto value) : Json(Kind::Bool, value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) : Json(Kind::Integer, static_cast<int64_t>(value)) {}
  Json(double value);
  // Written with the fewest digits that read back as the same float.
  Json(float value);
  Json(std::string value);
  Json(std::string_view value) : Json(std::string(value)) {}
  Json(const char* value) : Json(std::string(value)) {}
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(Json) noexcept;
  ~Json();

  static Json Array(std::vector<Json> items = {});
  static Json Object();
  static Json Object(std::vector<JsonMember> members);

  // Throws JsonError, naming line and column. Comments are allowed; a repeated member's last value holds.
  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);
  // On one line unless an indent is given. Only what must be is escaped; fractions keep a point.
  std::string Dump(int indent = 0) const;

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsInteger() const { return kind_ == Kind::Integer; }
  bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Fraction; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }

  // Each throws JsonError on another kind. AsInt also throws out of range.
  bool AsBool() const;
  int AsInt() const;
  int64_t AsInt64() const;
  double AsDouble() const;
  float AsFloat() const;
  const std::string& AsString() const;
  const std::vector<Json>& Items() const;
  std::vector<Json>& Items();
  const std::vector<JsonMember>& Members() const;
  std::vector<JsonMember>& Members();

  // Null when this is no object or has no such member.
  const Json* Find(std::string_view name) const;
  Json* Find(std::string_view name);
  // A null value when there is none, so that lookups chain.
  const Json& operator[](std::string_view name) const;
  const Json& operator[](size_t index) const;
  // Of an array or object; else 0.
  size_t Size() const;

  // A null value becomes an object or an array first.
  Json& Set(std::string_view name, Json value);
  Json& Append(Json value);
  bool Erase(std::string_view name);
  // Lays another value over this one: objects merge member by member, anything else replaces.
  void Merge(const Json& over);

  bool operator==(const Json& other) const;

 private:
  Json(Kind kind, int64_t integer);
  void Expect(Kind kind, const char* description) const;

  Kind kind_ = Kind::Null;
  int64_t integer_ = 0;
  double fraction_ = 0;
  std::string string_;
  std::vector<Json> items_;
  std::vector<JsonMember> members_;
};

struct JsonMember {
  std::string name;
  Json value;

  bool operator==(const JsonMember&) const = default;
};

}  // namespace purlwick
