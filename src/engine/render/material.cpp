/*
 * Decodes shaders and materials from asset data and holds the values that go to their uniforms.
 * Property names are interned to small ids, so values are looked up by comparing integers. Decoded
 * shaders are also noted in a locked list, which TakeDecoded hands over and empties.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/render/sprite.h"

namespace purlwick {
namespace {

// A deque, because appending to it leaves references to its elements valid, and Name hands such
// references out.
std::deque<std::string>& PropertyNames() {
  static std::deque<std::string> names;
  return names;
}

struct PackedMaterial {
  std::shared_ptr<Shader> shader;
  std::shared_ptr<Sprite> texture;
  Blend blend = Blend::Alpha;
  OrderedMap<std::string, Json> values;
  PURLWICK_FIELDS(PackedMaterial, shader, texture, blend, values)
};

ShaderValues::Vector ReadVector(const Json& json) {
  if (json.IsNumber()) return {json.AsFloat()};
  if (json.IsString()) {
    const Color color = FromJson<Color>(json);
    return {color.r, color.g, color.b, color.a};
  }
  // Starts at zero, so [1, 0] becomes {1, 0, 0, 0}; the size check must come before the copy,
  // which would otherwise run past the array.
  ShaderValues::Vector vector{};
  if (json.Items().size() > vector.size()) throw JsonError("a shader value has at most four numbers");
  std::ranges::transform(json.Items(), vector.begin(), &Json::AsFloat);
  return vector;
}

}  // namespace

ShaderProperty::ShaderProperty(std::string_view name) {
  std::deque<std::string>& names = PropertyNames();
  id_ = static_cast<int>(std::ranges::find(names, name) - names.begin());
  // A name not found yields the index one past the end, which is the very place it is then
  // appended to; names are never removed, so ids stay valid.
  if (id_ == std::ssize(names)) names.emplace_back(name);
}

const std::string& ShaderProperty::Name() const { return PropertyNames()[id_]; }

void ShaderValues::Set(ShaderProperty property, Vector value) {
  const auto entry = std::ranges::find(entries_, property, &Entry::property);
  // Entries stay in the order first set, and equality compares them in that order. Adding one may
  // move the others, so a pointer from Find must not be kept across this.
  if (entry == entries_.end()) return entries_.push_back({property, value});
  entry->value = value;
}

const ShaderValues::Vector* ShaderValues::Find(ShaderProperty property) const {
  const auto entry = std::ranges::find(entries_, property, &Entry::property);
  return entry == entries_.end() ? nullptr : &entry->value;
}

float ShaderValues::GetFloat(ShaderProperty property, float otherwise) const {
  const Vector* value = Find(property);
  return value ? (*value)[0] : otherwise;
}

Color ShaderValues::GetColor(ShaderProperty property, Color otherwise) const {
  const Vector* value = Find(property);
  return value ? Color{(*value)[0], (*value)[1], (*value)[2], (*value)[3]} : otherwise;
}

namespace {

std::mutex decoded_mutex;
std::vector<std::weak_ptr<Shader>> decoded;

}  // namespace

std::shared_ptr<Shader> Shader::Decode(const AssetData& data) {
  if (data.bytes.find("Shade(") == std::string_view::npos)
    throw std::runtime_error("a shader must define Shade()");
  auto shader = std::make_shared<Shader>(std::string(data.bytes));
  const std::lock_guard hold(decoded_mutex);
  // Where no device takes them, only the shaders still loaded are kept.
  std::erase_if(decoded, [](const std::weak_ptr<Shader>& entry) { return entry.expired(); });
  // Held weakly, so that waiting in the list does not keep a shader loaded; whoever takes the list
  // must expect expired entries.
  decoded.push_back(shader);
  return shader;
}

std::vector<std::weak_ptr<Shader>> Shader::TakeDecoded() {
  const std::lock_guard hold(decoded_mutex);
  return std::exchange(decoded, {});
}

std::shared_ptr<Material> Material::Decode(const AssetData& data) {
  PackedMaterial packed;
  data.Read(packed);
  auto material = std::make_shared<Material>();
  material->shader = packed.shader;
  material->blend = packed.blend;
  for (const auto& [name, value] : packed.values)
    material->values.Set(std::string_view(name), ReadVector(value));
  if (packed.texture) {
    // Only the page is kept below, not the sprite's region, so a sprite that covers just part of
    // its page is refused.
    if (packed.texture->UvRect() != Rect{0, 0, 1, 1})
      throw std::runtime_error("a material's texture needs a page of its own");
    material->texture = packed.texture->texture;
  }
  return material;
}

}  // namespace purlwick
