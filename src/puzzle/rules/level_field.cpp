/*
 * Reads typed values out of parsed JSON while tracking the path to each one for error messages.
 * Looking up a missing key gives a field with a null value and a full path, so the failure comes
 * only when a strict reading is asked of it, and the lenient ones fall back. Fields point into the
 * JSON tree and do not own it, so the tree must outlive them.
 */
#include "puzzle/rules/level_field.h"

#include <utility>

#include "base/strings.h"

namespace purlwick {
namespace {

constexpr int kLastChipType = static_cast<int>(CollectChipType::JIGSAW);

std::string KindName(const Json& value) {
  if (value.IsBool()) return "Boolean";
  if (value.GetKind() == Json::Kind::Fraction) return "Float";
  return EnumName(value.GetKind());
}

}  // namespace

LevelField LevelField::operator[](std::string_view key) const {
  // Key "id" under "pieces[0]" gives "pieces[0].id"; under the root, whose path is empty, it gives
  // plain "id".
  return {value_ ? value_->Find(key) : nullptr, path_ + (path_.empty() ? "" : ".") + std::string(key)};
}

void LevelField::RequireObject() const {
  if (!value_ || !value_->IsObject()) FailLevel("{0} 类型错误。", path_);
}

LevelField LevelField::OptionalObject(std::string_view key) const {
  LevelField member = (*this)[key];
  if (member.value_) member.RequireObject();
  return member;
}

std::vector<LevelField> LevelField::RequiredArray(std::string_view key) const {
  const LevelField member = (*this)[key];
  if (!member.value_ || !member.value_->IsArray()) FailLevel("字段缺失或类型错误: {0}", key);
  return member.Items();
}

std::vector<LevelField> LevelField::OptionalArray(std::string_view key) const {
  const LevelField member = (*this)[key];
  if (!member.value_) return {};
  if (!member.value_->IsArray()) FailLevel("字段类型错误: {0}（期望数组）", key);
  return member.Items();
}

int LevelField::Int() const {
  // The number is read as 64 bits first, so that one too large for int is reported and not cut
  // short.
  const int64_t number = Require(IsInteger()).AsInt64();
  if (!std::in_range<int>(number)) FailLevel("{0} 非法值: {1}（超出 32 位整数范围）。", path_, number);
  return static_cast<int>(number);
}

bool LevelField::Bool() const {
  if (value_ && value_->IsBool()) return value_->AsBool();
  const int64_t number = Require(IsInteger()).AsInt64();
  // Besides true and false only 0 and 1 pass; BoolOrFalse, by contrast, takes 2 as true.
  if (number != 0 && number != 1)
    FailLevel("字段取值错误: {0}（允许 0/1 或 true/false，当前 {1}）。", path_, number);
  return number == 1;
}

Cell LevelField::ToCell() const {
  RequireObject();
  // Braces evaluate from left to right, so a bad x is reported before a bad y.
  return {(*this)["x"].Int(), (*this)["y"].Int()};
}

int LevelField::UpTo(int last) const {
  const int number = Int();
  if (number < 0 || number > last) FailLevel("{0} 非法值: {1}（允许 0~{2}）。", path_, number, last);
  return number;
}

// The fallback covers a missing value or another kind; an integer beyond 32 bits still throws in
// Int.
int LevelField::IntOrZero() const { return IsInteger() ? Int() : 0; }

bool LevelField::BoolOrFalse() const {
  if (IsInteger()) return value_->AsInt64() != 0;
  return value_ && value_->IsBool() && value_->AsBool();
}

ElementColor LevelField::ColorOr(ElementColor fallback) const {
  // A value that is not an integer becomes -1, which fails the range test below and so yields the
  // fallback.
  const int64_t number = IsInteger() ? value_->AsInt64() : -1;
  return number >= 0 && number < kElementColorCount ? static_cast<ElementColor>(number) : fallback;
}

CollectChipType LevelField::ChipTypeOrNone() const {
  if (value_ && value_->IsString()) {
    const std::string_view text = Trim(value_->AsString());
    if (const std::optional<int> number = ParseInt(text)) return static_cast<CollectChipType>(*number);
    return ParseEnum<CollectChipType>(ToUpper(text)).value_or(CollectChipType::NONE);
  }
  const int64_t number = IsInteger() ? value_->AsInt64() : 0;
  return number >= 0 && number <= kLastChipType ? static_cast<CollectChipType>(number)
                                                : CollectChipType::NONE;
}

const Json& LevelField::Require(bool right_kind) const {
  // Absence is tested first, since KindName dereferences the value.
  if (!value_) FailLevel("字段缺失: {0}", path_);
  if (!right_kind) FailLevel("字段类型错误: {0} ({1})", path_, KindName(*value_));
  return *value_;
}

std::vector<LevelField> LevelField::Items() const {
  std::vector<LevelField> items;
  // Callers have already made sure that the value is an array. The size before each insertion is
  // the index of the new item, so the paths run [0], [1] and so on.
  for (const Json& item : value_->Items())
    items.emplace_back(&item, path_ + '[' + std::to_string(items.size()) + ']');
  return items;
}

}  // namespace purlwick
