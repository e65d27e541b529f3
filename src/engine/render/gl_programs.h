// The device's shader programs: one for each kind of fill, and one for each Shader asset drawn.
// They are kept apart, and small, because a software rasteriser runs every branch of a shader.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

namespace purlwick {

class GlPrograms {
 public:
  ~GlPrograms();

  void BeginFrame(Vec2 screen_size, const Affine& screen_to_world, float time);
  // Makes the program for a batch current and sets its uniforms.
  void Use(const DrawList::State& state);

 private:
  struct Uniform {
    ShaderProperty property;
    int location;
    unsigned type;
  };
  struct Program {
    unsigned name = 0;  // 0 when it did not compile
    int pixel_scale = -1, screen_to_world = -1, time = -1, region = -1;
    std::vector<Uniform> uniforms;
    unsigned frame = 0;  // in which the shared uniforms were last set
  };

  static Program Build(std::string_view shade);
  Program& ProgramFor(const DrawList::State& state);

  std::array<std::optional<Program>, 6> built_in_;
  std::map<std::weak_ptr<Shader>, Program, std::owner_less<>> custom_;
  const Program* current_ = nullptr;
  unsigned frame_ = 0;
  Vec2 screen_size_;
  Affine screen_to_world_;
  float time_ = 0;
};

}  // namespace purlwick
