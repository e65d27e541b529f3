// One place in a level file, present or not, with the path by which messages name it. The readings
// without a fallback are strict and throw LevelFormatError. Private to the level reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/json.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

[[noreturn]] void FailLevel(std::string_view pattern, const auto&... args) {
  throw LevelFormatError(Format(pattern, args...));
}

class LevelField {
 public:
  LevelField(const Json* value, std::string path) : value_(value), path_(std::move(path)) {}

  // Null when absent.
  const Json* Value() const { return value_; }
  const std::string& Path() const { return path_; }
  LevelField operator[](std::string_view key) const;

  void RequireObject() const;
  // A member that may be absent, but is an object if it is there.
  LevelField OptionalObject(std::string_view key) const;
  std::vector<LevelField> RequiredArray(std::string_view key) const;
  std::vector<LevelField> OptionalArray(std::string_view key) const;

  int Int() const;
  bool Bool() const;
  Cell ToCell() const;
  ElementColor Color() const { return static_cast<ElementColor>(UpTo(kElementColorCount - 1)); }
  DispenserDirection Direction() const { return static_cast<DispenserDirection>(UpTo(3)); }
  int UpTo(int last) const;

  int IntOrZero() const;
  bool BoolOrFalse() const;
  ElementColor ColorOr(ElementColor fallback) const;
  CollectChipType ChipTypeOrNone() const;

 private:
  const Json& Require(bool right_kind) const;
  std::vector<LevelField> Items() const;
  bool IsInteger() const { return value_ && value_->IsInteger(); }

  const Json* value_;
  std::string path_;
};

}  // namespace purlwick
