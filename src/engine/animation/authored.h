// What the readers of the hand-written animation formats share: strictness, and errors that say where.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/math.h"

namespace purlwick {

class Sprite;
struct AssetData;

// Answers the sprite at an "@address", or throws.
using SpriteLoader = std::function<std::shared_ptr<Sprite>(const std::string&)>;

namespace authored {

// Runs a reader, adding `step` to the path of its JsonError.
decltype(auto) Within(std::string_view step, auto&& read) {
  try {
    return read();
  } catch (JsonError& error) {
    error.Within(step);
    throw;
  }
}

// Hands a member to `read` if the object has it.
void WithMember(const Json& object, std::string_view name, auto&& read) {
  if (const Json* member = object.Find(name)) Within(name, [&] { read(*member); });
}

// Good for as long as `data` is.
SpriteLoader SpritesOf(const AssetData& data);

void AllowOnly(const Json& object, std::initializer_list<std::string_view> names);

// The items of a list; any other value alone; nothing for null.
std::span<const Json> OneOrMany(const Json& json);

// Each leaves `value` as it is when the member is absent.
void Read(const Json& object, std::string_view name, bool& value);
void Read(const Json& object, std::string_view name, int& value);
void Read(const Json& object, std::string_view name, float& value);
void Read(const Json& object, std::string_view name, std::string& value);
void Read(const Json& object, std::string_view name, Vec2& value);
void Read(const Json& object, std::string_view name, Color& value);

// One number stands for both.
Vec2 Pair(const Json& json);
Color Colour(const Json& json);

}  // namespace authored
}  // namespace purlwick
