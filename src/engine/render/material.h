// How a surface is shaded when plain texture times colour will not do.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/render/texture.h"

namespace purlwick {

enum class Blend { Alpha, Additive, Multiply };

// The name of a uniform, resolved once. Keep one in a static where it is set every frame.
class ShaderProperty {
 public:
  ShaderProperty(const char* name) : ShaderProperty(std::string_view(name)) {}
  ShaderProperty(std::string_view name);

  const std::string& Name() const;
  bool operator==(const ShaderProperty&) const = default;

 private:
  int id_;
};

// Values for a shader's float, vec2, vec3 and vec4 uniforms. Setting one again allocates nothing.
// "_Color" tints whatever is drawn, with any shader or none, and need not be declared.
class ShaderValues {
 public:
  using Vector = std::array<float, 4>;
  struct Entry {
    ShaderProperty property;
    Vector value;
    bool operator==(const Entry&) const = default;
  };

  void Set(ShaderProperty property, Vector value);
  void Set(ShaderProperty property, float value) { Set(property, Vector{value}); }
  void Set(ShaderProperty property, Vec2 value) { Set(property, Vector{value.x, value.y}); }
  void Set(ShaderProperty property, Color value) {
    Set(property, Vector{value.r, value.g, value.b, value.a});
  }
  void Clear() { entries_.clear(); }

  const Vector* Find(ShaderProperty property) const;
  float GetFloat(ShaderProperty property, float otherwise = 0) const;
  Color GetColor(ShaderProperty property, Color otherwise = {1, 1, 1, 1}) const;
  std::span<const Entry> Entries() const { return entries_; }
  bool operator==(const ShaderValues&) const = default;

 private:
  std::vector<Entry> entries_;
};

// Packed form: GLSL ES 3.00 text that declares its own uniforms and defines `vec4 Shade()`, which
// returns a premultiplied colour. The engine multiplies that by the vertex colour. In scope are these (the
// prefix u_ is reserved):
//   vec4 Sample(vec2 uv) (the texture, premultiplied)   vec2 v_uv     vec2 v_world (world position)
//   vec4 u_region (the sprite's min u, min v, max u, max v)     float u_time (scaled seconds)
class Shader : public Asset {
 public:
  static std::shared_ptr<Shader> Decode(const AssetData& data);

  explicit Shader(std::string source) : source_(std::move(source)) {}
  const std::string& Source() const { return source_; }
  // The shaders decoded since the last call, on any thread, for a device to link ahead of their first draw.
  static std::vector<std::weak_ptr<Shader>> TakeDecoded();

 private:
  std::string source_;
};

// Packed form, in JSON (every member optional):
//   {"shader": "@Shaders/rope.frag", "blend": "Additive", "texture": "@Effects/noise.png",
//    "values": {"_Color": "#ffcc00", "_Reveal": 0, "_Axis": [1, 0]}}
class Material : public Asset {
 public:
  static std::shared_ptr<Material> Decode(const AssetData& data);

  std::shared_ptr<Shader> shader;    // none: texture times colour
  std::shared_ptr<Texture> texture;  // for geometry that brings none of its own
  Blend blend = Blend::Alpha;
  ShaderValues values;
};

}  // namespace purlwick
