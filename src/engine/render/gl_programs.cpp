/*
 * Links a program for each built-in fill, for masks and for each material's shader, and makes the
 * right one current with its uniforms for a draw. A fragment shader is a `Shade` body put after a
 * common prelude, and the vertex shader is the same for them all. With a loader, programs are
 * linked by jobs on its thread and taken over once done, or waited for when a draw needs one
 * sooner; otherwise they are linked at the draw. BeginFrame has to come before a frame's first
 * Use, which sends each program the values stored there.
 */
#include "engine/render/gl_programs.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <span>
#include <string>

#include "base/console.h"
#include "engine/render/program_binaries.h"

namespace purlwick {
namespace {

// The attribute locations are fixed here, so one vertex layout serves each program. Positions are
// in pixels: with a scale of 2 / 1920, an x of 1440 becomes 1.5 - 1 = 0.5 in clip space.
constexpr std::string_view kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_ramp;
uniform vec2 u_pixel_scale;
uniform mat3x2 u_screen_to_world;
out vec2 v_uv;
out vec2 v_world;
out vec4 v_color;
flat out vec3 v_ramp;
void main() {
  v_uv = a_uv;
  v_world = u_screen_to_world * vec3(a_position, 1.0);
  v_color = a_color;
  v_ramp = a_ramp;
  gl_Position = vec4(a_position * u_pixel_scale - 1.0, 0.0, 1.0);
})";

// The bias keeps art shown at half its size on the full-size level, where it is sharper.
constexpr std::string_view kFragmentPrelude = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform vec4 u_region;
uniform float u_time;
in vec2 v_uv;
in vec2 v_world;
in vec4 v_color;
flat in vec3 v_ramp;
out vec4 o_color;
vec4 Sample(vec2 uv) { return texture(u_texture, uv, -0.75); }
vec4 Shade();
void main() { o_color = Shade() * v_color; }
#line 1
)";

// In the order of Fill, then the one that writes masks.
constexpr std::string_view kBuiltIn[] = {
    "vec4 Shade() { return Sample(v_uv); }",
    "vec4 Shade() { return Sample(v_uv).aaaa; }",
    "vec4 Shade() { vec4 c = Sample(v_uv); return vec4(vec3(dot(c.rgb, vec3(0.3, 0.59, 0.11))), c.a); }",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one program, split only to keep the line short
    "vec4 Shade() { vec2 a = clamp(texture(u_texture, v_uv).r * v_ramp.x + v_ramp.yz, 0.0, 1.0);"
    " return vec4(a.x - a.y); }",
    "vec4 Shade() { return vec4(max(Sample(v_uv).a * 2.0 - 1.0, 0.0)); }",
    "vec4 Shade() { if (Sample(v_uv).a < 0.5) discard; return vec4(1.0); }",
};
// The last entry, index 5, so a new fill has to go before it. It discards where alpha is below a
// half, and a discarded pixel writes no stencil.
constexpr size_t kMaskProgram = std::size(kBuiltIn) - 1;

GLuint Compile(GLenum kind, std::string_view source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.data();
  // The length is passed because a string view need not end in a zero.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Console::Error(std::string("A shader does not compile: ") + log);
  }
  // Returned even when it did not compile: linking with it then fails, and Link answers 0.
  return shader;
}

std::string FragmentShader(std::string_view shade) { return std::string(kFragmentPrelude).append(shade); }

// What a binary kept for the program goes by.
std::string Sources(std::string_view shade) {
  // Holds the vertex shader and the prelude in full, so a change to either gives each program a
  // new key.
  return std::string(kVertexShader).append("\n").append(FragmentShader(shade));
}

// Sets the program in use, and reads only as many floats as the type has. Uniforms of other types
// are left alone.
void SetUniform(int location, GLenum type, const ShaderValues::Vector& value) {
  switch (type) {
    case GL_FLOAT: glUniform1fv(location, 1, value.data()); break;
    case GL_FLOAT_VEC2: glUniform2fv(location, 1, value.data()); break;
    case GL_FLOAT_VEC3: glUniform3fv(location, 1, value.data()); break;
    case GL_FLOAT_VEC4: glUniform4fv(location, 1, value.data()); break;
    default: break;
  }
}

// Atomic because Link also runs on the loader's thread; relaxed because nothing else is ordered by
// the counts. This one rises when ProgramFor has to call Link itself, even if a kept binary then
// spares the compiling.
std::atomic<int> linked_in_frames{0};
std::atomic<int> compiled{0};

}  // namespace

GlPrograms::GlPrograms(GlLoader* loader, const std::filesystem::path& binaries) : loader_(loader) {
  if (!binaries.empty()) binaries_ = std::make_shared<ProgramBinaries>(binaries);
  if (!loader_) return;
  // Two jobs: program 0 alone, then programs 1 to 5.
  for (const auto [first, end] : {std::pair<size_t, size_t>{0, 1}, {1, std::size(kBuiltIn)}}) {
    const Linking& linking = built_in_linking_.emplace_back(first, end, Begin()).linking;
    // Captures the shared list of names and the binaries but not `this`, so the loader's thread
    // touches nothing of this object.
    linking.job->run = [names = linking.names, binaries = binaries_, first, end] {
      *names = LinkBuiltIn(binaries.get(), first, end);
    };
  }
  // The first frame draws with the plain fill alone; the others are linked once its pictures are set up,
  // which the loader does while the driver makes its code for the frame (GlDevice::Prepare).
  built_in_linking_.front().queued = true;
  loader_->Add(built_in_linking_.front().linking.job, false);
}

GlPrograms::~GlPrograms() {
  // A job the loader has not begun is taken back; one under way is waited for, so that its programs go too.
  const auto drop = [this](const Linking& linking) {
    if (loader_->Withdraw(linking.job)) return;
    for (const unsigned name : Take(linking)) glDeleteProgram(name);
  };
  for (const BuiltInLinking& built_in : built_in_linking_) {
    // One never queued has linked nothing. Take would wait for it, which queues it, and so link
    // programs merely to delete them.
    if (built_in.queued) drop(built_in.linking);
  }
  for (const auto& [shader, linking] : custom_linking_) drop(linking);
  for (const auto& program : built_in_) {
    if (program) glDeleteProgram(program->name);
  }
  for (const auto& [shader, program] : custom_) glDeleteProgram(program.name);
}

int GlPrograms::LinkedInFrames() { return linked_in_frames.load(std::memory_order_relaxed); }

int GlPrograms::Compiled() { return compiled.load(std::memory_order_relaxed); }

GlPrograms::Linking GlPrograms::Begin() {
  return {std::make_shared<GlLoader::Job>(), std::make_shared<std::vector<unsigned>>()};
}

// Works once for each job: the fence and the names are moved out, so a second call would give no
// programs.
std::vector<unsigned> GlPrograms::Take(const Linking& linking) {
  loader_->Wait(linking.job);
  // The loader's context linked them: this one waits for that before it uses them.
  const auto fence = static_cast<GLsync>(std::exchange(linking.job->fence, nullptr));
  if (fence) {
    // Holds back the GL commands that follow, not this thread.
    glWaitSync(fence, 0, GL_TIMEOUT_IGNORED);
    glDeleteSync(fence);
  }
  return std::move(*linking.names);
}

// Takes over the built-in programs that are done, queues a job for each newly decoded shader, and
// drops jobs whose shader has gone. It waits for no job that is still being linked.
void GlPrograms::LinkAhead() {
  TakeBuiltIn(false);
  for (const std::weak_ptr<Shader>& decoded : Shader::TakeDecoded()) {
    const std::shared_ptr<Shader> shader = decoded.lock();
    if (!shader || custom_.contains(shader) || custom_linking_.contains(shader)) continue;
    const Linking& linking = custom_linking_.emplace(shader, Begin()).first->second;
    // The job keeps no reference to the shader, so one released meanwhile expires and its program
    // is dropped below.
    linking.job->run = [names = linking.names, source = shader->Source(), binaries = binaries_] {
      names->push_back(Link(source, binaries.get()));
    };
    loader_->Add(linking.job, false);
  }
  std::erase_if(custom_linking_, [this](auto& entry) {
    if (!entry.first.expired()) return false;
    if (loader_->Withdraw(entry.second.job)) return true;
    // Under way: left for a later call, since waiting here could hold up the frame.
    if (!loader_->IsDone(*entry.second.job)) return false;
    for (const unsigned name : Take(entry.second)) glDeleteProgram(name);
    return true;
  });
}

void GlPrograms::BeginFrame(Vec2 screen_size, const Affine& screen_to_world, float time) {
  ++frame_;
  // Points into the programs, some of which may be erased below. Cleared, it also makes the first
  // Use of the frame call glUseProgram again.
  current_ = nullptr;
  screen_size_ = screen_size;
  screen_to_world_ = screen_to_world;
  time_ = time;
  std::erase_if(custom_, [](const auto& entry) {
    if (!entry.first.expired()) return false;
    glDeleteProgram(entry.second.name);
    return true;
  });
  if (!loader_) return;
  LinkTheRest();
  LinkAhead();
}

void GlPrograms::LinkTheRest() {
  for (BuiltInLinking& built_in : built_in_linking_) {
    // The flag keeps a job from being added twice, so calling this every frame costs little.
    if (!std::exchange(built_in.queued, true)) loader_->Add(built_in.linking.job, false);
  }
}

void GlPrograms::Use(const DrawList::State& state) {
  Program& program = ProgramFor(state);
  if (std::exchange(current_, &program) != &program) glUseProgram(program.name);
  // Uniforms stay with their program, so those that hold for the whole frame are sent once, at its
  // first use in the frame. glUniform sets the program in use, so this has to follow glUseProgram.
  if (std::exchange(program.frame, frame_) != frame_) {
    const auto& [x, y, origin] = screen_to_world_;
    // Column by column, as GLSL reads a mat3x2: a position p becomes x * p.x + y * p.y + origin.
    const float matrix[] = {x.x, x.y, y.x, y.y, origin.x, origin.y};
    glUniformMatrix3x2fv(program.screen_to_world, 1, GL_FALSE, matrix);
    glUniform2f(program.pixel_scale, 2 / screen_size_.x, 2 / screen_size_.y);
    glUniform1f(program.time, time_);
  }
  if (!state.material) return;

  // If the material's shader did not link, the program is a built-in fill without `u_region`; its
  // location is then -1, which glUniform ignores.
  glUniform4f(program.region, state.region.left, state.region.bottom, state.region.right, state.region.top);
  for (const Uniform& uniform : program.uniforms) {
    // The draw's own values come before the material's. A property that neither has is still set,
    // to a default, or it would keep what the last draw with this program left in it.
    const ShaderValues::Vector* value = state.values ? state.values->Find(uniform.property) : nullptr;
    if (!value) value = state.material->values.Find(uniform.property);
    SetUniform(uniform.location, uniform.type, value ? *value : ShaderValues::Vector{});
  }
}

void GlPrograms::TakeBuiltIn(bool wait, size_t index) {
  std::erase_if(built_in_linking_, [&](const BuiltInLinking& built_in) {
    // The wait also queues a job that LinkTheRest has not yet added, and at the front. `index`
    // counts only when `wait` is set.
    const bool needed = wait && index >= built_in.first && index < built_in.end;
    if (!needed && !loader_->IsDone(*built_in.linking.job)) return false;
    const std::vector<unsigned> names = Take(built_in.linking);
    for (size_t i = 0; i < names.size() && built_in.first + i < built_in.end; ++i) {
      std::optional<Program>& program = built_in_[built_in.first + i];
      // A name of 0, from a program that did not link, fills its place too, so that ProgramFor
      // does not try it again at each draw.
      if (!program) program = Describe(names[i]);
    }
    return true;
  });
}

// Looks only at programs already taken over: one that the loader has finished counts once
// TakeBuiltIn or ProgramFor has fetched it. A material whose shader did not link is never ready.
bool GlPrograms::IsReady(const DrawList::State& state) const {
  if (state.material) {
    const auto found = custom_.find(state.material->shader);
    return found != custom_.end() && found->second.name != 0;
  }
  const bool is_mask = state.stencil_write != DrawList::StencilWrite::None;
  const std::optional<Program>& program = built_in_[is_mask ? kMaskProgram : static_cast<size_t>(state.fill)];
  return program && program->name != 0;
}

// Tries the programs at hand, then a job for the one needed, which it waits for, and links on this
// thread only when there is neither.
GlPrograms::Program& GlPrograms::ProgramFor(const DrawList::State& state) {
  if (state.material) {
    const std::shared_ptr<Shader>& shader = state.material->shader;
    auto found = custom_.find(shader);
    if (found == custom_.end()) {
      const auto linking = custom_linking_.find(shader);
      unsigned name = 0;
      if (linking != custom_linking_.end()) {
        // Taken before the erase, which destroys the job's entry.
        const std::vector<unsigned> names = Take(linking->second);
        custom_linking_.erase(linking);
        if (!names.empty()) name = names.front();
      } else {
        linked_in_frames.fetch_add(1, std::memory_order_relaxed);
        name = Link(shader->Source(), binaries_.get());
      }
      // Stored even when the name is 0, so a broken shader is linked and reported once, not at
      // each draw.
      found = custom_.emplace(shader, Describe(name)).first;
    }
    // A shader that did not link falls through to the state's built-in program.
    if (found->second.name != 0) return found->second;
  }
  const bool is_mask = state.stencil_write != DrawList::StencilWrite::None;
  const size_t index = is_mask ? kMaskProgram : static_cast<size_t>(state.fill);
  if (!built_in_[index]) TakeBuiltIn(true, index);
  if (!built_in_[index]) {
    linked_in_frames.fetch_add(1, std::memory_order_relaxed);
    built_in_[index] = Describe(Link(kBuiltIn[index], binaries_.get()));
  }
  return *built_in_[index];
}

std::vector<unsigned> GlPrograms::LinkBuiltIn(ProgramBinaries* binaries, size_t first, size_t end) {
  std::vector<unsigned> names;
  GLuint vertex = 0;
  for (const std::string_view shade : std::span(kBuiltIn).subspan(first, end - first)) {
    const GLuint name = glCreateProgram();
    if (binaries && binaries->Load(name, Sources(shade))) {
      names.push_back(name);
      continue;
    }
    // The failed load leaves a program of no use here; Link makes its own.
    glDeleteProgram(name);
    // Compiled at the first program that has no kept binary and shared by the rest, so when all of
    // them load, nothing is compiled.
    if (vertex == 0) vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    names.push_back(Link(shade, binaries, vertex));
  }
  if (vertex != 0) glDeleteShader(vertex);
  if (binaries) binaries->Save();
  return names;
}

unsigned GlPrograms::Link(std::string_view shade, ProgramBinaries* binaries, unsigned vertex) {
  const std::string sources = Sources(shade);
  // A vertex shader handed in means that the caller has already tried the binary, and will save
  // the file and delete that shader itself.
  if (vertex == 0 && binaries) {
    const GLuint loaded = glCreateProgram();
    if (binaries->Load(loaded, sources)) return loaded;
    glDeleteProgram(loaded);
  }
  const GLuint name = glCreateProgram();
  compiled.fetch_add(1, std::memory_order_relaxed);
  const GLuint own_vertex = vertex == 0 ? Compile(GL_VERTEX_SHADER, kVertexShader) : 0;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader(shade));
  glAttachShader(name, vertex == 0 ? own_vertex : vertex);
  glAttachShader(name, fragment);
  // The hint takes effect at the next link, so it has to come before glLinkProgram.
  if (binaries) glProgramParameteri(name, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(name);
  // Detached so that deleting the shaders frees them now; while attached they would live as long
  // as the program.
  glDetachShader(name, vertex == 0 ? own_vertex : vertex);
  glDetachShader(name, fragment);
  if (own_vertex != 0) glDeleteShader(own_vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(name, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[1024] = {};
    glGetProgramInfoLog(name, sizeof log, nullptr, log);
    Console::Error(std::string("A shader does not link: ") + log);
    glDeleteProgram(name);
    return 0;
  }
  if (binaries) {
    binaries->Keep(name, sources);
    // The built-in ones are kept together, once all are linked.
    if (vertex == 0) binaries->Save();
  }
  return name;
}

GlPrograms::Program GlPrograms::Describe(unsigned name) {
  if (name == 0) return {};
  // A uniform that a shader does not use has location -1, which glUniform ignores, so Use sets
  // these without checking.
  Program program{name, glGetUniformLocation(name, "u_pixel_scale"),
                  glGetUniformLocation(name, "u_screen_to_world"), glGetUniformLocation(name, "u_time"),
                  glGetUniformLocation(name, "u_region")};
  GLint count = 0;
  glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char uniform[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(name, i, sizeof uniform, nullptr, &size, &type, uniform);
    // The prelude's and the vertex shader's own, which are set apart from these. A material's
    // property must not begin with `u_`, or its value would never be sent.
    if (std::string_view(uniform).starts_with("u_")) continue;
    program.uniforms.push_back({ShaderProperty(uniform), glGetUniformLocation(name, uniform), type});
  }
  return program;
}

}  // namespace purlwick
