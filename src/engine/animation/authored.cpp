/*
 * Gives the readers of clips, curves and clip sets a strict way to take values out of JSON. The
 * Read overloads, Pair and Colour all go through kAuthoredContent, so one setting governs how they
 * parse. AllowOnly turns a misspelt member into an error instead of a silently ignored one.
 */
#include "engine/animation/authored.h"

#include "engine/render/sprite.h"
#include "engine/scene/asset.h"

namespace purlwick::authored {
namespace {

void ReadMember(const Json& object, std::string_view name, auto& value) {
  JsonReader(kAuthoredContent).ReadMember(object, name, value);
}

}  // namespace

SpriteLoader SpritesOf(const AssetData& data) {
  return [&data](const std::string& address) { return data.Load<Sprite>(address); };
}

void AllowOnly(const Json& object, std::initializer_list<std::string_view> names) {
  for (const JsonMember& member : object.Members()) {
    if (std::ranges::find(names, member.name) == names.end()) {
      throw JsonError("unknown member \"" + member.name + "\"");
    }
  }
}

// A lone value is viewed in place as a span of one, so the result must not outlive `json`. Null
// has length 0, which makes a loop over it do nothing.
std::span<const Json> OneOrMany(const Json& json) {
  if (json.IsArray()) return json.Items();
  return {&json, json.IsNull() ? 0u : 1u};
}

void Read(const Json& object, std::string_view name, bool& value) { ReadMember(object, name, value); }
void Read(const Json& object, std::string_view name, int& value) { ReadMember(object, name, value); }
void Read(const Json& object, std::string_view name, float& value) { ReadMember(object, name, value); }
void Read(const Json& object, std::string_view name, std::string& value) { ReadMember(object, name, value); }
void Read(const Json& object, std::string_view name, Vec2& value) { ReadMember(object, name, value); }
void Read(const Json& object, std::string_view name, Color& value) { ReadMember(object, name, value); }

Vec2 Pair(const Json& json) { return FromJson<Vec2>(json, kAuthoredContent); }
Color Colour(const Json& json) { return FromJson<Color>(json, kAuthoredContent); }

}  // namespace purlwick::authored
