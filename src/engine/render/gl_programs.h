// The device's shader programs: one for each kind of fill, and one for each Shader asset drawn.
// They are kept apart, and small, because a software rasteriser runs every branch of a shader.
// Given the loader, they are compiled and linked on its context, off the frame: the built-in ones as the
// device starts, and each Shader asset's once it is decoded; a frame links only a shader decoded in it.
// Given a file, each program is loaded from the binary the driver gave back for it in an earlier run, where
// there is one for this driver, and compiled only where there is not.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_loader.h"

namespace purlwick {

class ProgramBinaries;

class GlPrograms {
 public:
  explicit GlPrograms(GlLoader* loader = nullptr, const std::filesystem::path& binaries = {});
  ~GlPrograms();
  GlPrograms(const GlPrograms&) = delete;
  GlPrograms& operator=(const GlPrograms&) = delete;

  // How many programs have been linked on the device's own thread, in a frame, since the process began.
  static int LinkedInFrames();
  // How many programs have been compiled from their sources, rather than loaded from binaries kept, since
  // the process began.
  static int Compiled();

  void BeginFrame(Vec2 screen_size, const Affine& screen_to_world, float time);
  // Makes the program for a batch current and sets its uniforms.
  void Use(const DrawList::State& state);
  // Between frames: takes in the programs that the loader has linked since, as a frame begins by doing.
  void TakeLinked() {
    if (loader_) LinkAhead();
  }
  // Has the loader link the built-in programs that the first frame does not draw with, if it has not yet:
  // once the first frame's pictures are set up, or as a frame begins.
  void LinkTheRest();
  // Whether the batch's program is in, so that Use neither links nor waits.
  bool IsReady(const DrawList::State& state) const;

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

  // Programs on their way from the loader: the names are its thread's until the job is done.
  struct Linking {
    std::shared_ptr<GlLoader::Job> job;
    std::shared_ptr<std::vector<unsigned>> names;
  };
  static Linking Begin();

  // Links on whichever thread's context is current, from the binary kept or else compiled, the latter with
  // `vertex` where it is a compiled vertex shader, or one of its own; 0 when it does not compile or link.
  static unsigned Link(std::string_view shade, ProgramBinaries* binaries, unsigned vertex = 0);
  // The built-in ones from `first` up to `end`, in order, sharing one vertex shader.
  static std::vector<unsigned> LinkBuiltIn(ProgramBinaries* binaries, size_t first, size_t end);
  // Takes in those the loader has linked, or with `wait` those of the job that links `index`, waiting.
  void TakeBuiltIn(bool wait, size_t index = 0);
  // A linked program's uniforms.
  static Program Describe(unsigned name);
  Program& ProgramFor(const DrawList::State& state);
  // Waits for the job if it is still on its way; its programs' names.
  std::vector<unsigned> Take(const Linking& linking);
  void LinkAhead();

  GlLoader* loader_;
  std::shared_ptr<ProgramBinaries> binaries_;
  std::array<std::optional<Program>, 6> built_in_;
  // In two jobs: the plain fill first, which nearly every first frame draws with, then the others.
  struct BuiltInLinking {
    size_t first, end;
    Linking linking;
    // With the loader: the plain fill's from the start, the others once the first frame's pictures are set
    // up.
    bool queued = false;
  };
  std::vector<BuiltInLinking> built_in_linking_;
  std::map<std::weak_ptr<Shader>, Program, std::owner_less<>> custom_;
  std::map<std::weak_ptr<Shader>, Linking, std::owner_less<>> custom_linking_;
  const Program* current_ = nullptr;
  unsigned frame_ = 0;
  Vec2 screen_size_;
  Affine screen_to_world_;
  float time_ = 0;
};

}  // namespace purlwick
