// Draws a DrawList with OpenGL ES 3.0. The window owns it, and keeps its context current.
//
// Once parts of the screen have stood still for a while, a frame is drawn into a picture of the device's own
// and copied to the window (or straight into a surface that keeps its pixels from frame to frame, as one that
// no display shows does), and only what changed since the frame before is drawn again: the triangles that
// moved or were recoloured, the batches whose paint or texture changed or that gained or lost triangles, and
// those whose material may change by itself, each where it was and where it is; where the batches themselves
// differ, or where drawing the parts would cost no less, everything. A picture that is clear outside part of
// it, as a turning ray, changes only round that part. A still screen draws nothing and is not swapped. The
// bottom layers that stay still under what changes are drawn once into a picture that each part starts
// from; where a part keeps changing in one place above more still layers than that, the picture holds those
// layers too around it; and where an opaque picture covers some of a part, that much of it starts from there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_textures.h"

namespace purlwick {

class GlLoader;
class GlPrograms;

class GlDevice {
 public:
  // With a loader, pages are set up and uploaded on its thread. With a file, the programs linked are kept
  // in it for the next run (GlPrograms).
  explicit GlDevice(std::unique_ptr<GlLoader> loader = nullptr, const std::filesystem::path& programs = {});
  ~GlDevice();

  // Before the first frame, with the list it will most likely draw: has the driver make its code for the
  // states the list draws in, while the loader sets up its pictures, and takes in those that are decoded,
  // so that the first frame does neither. Nothing is drawn.
  void Prepare(const DrawList& list);
  // After a frame is swapped: has the driver make its code for states that frames soon after draw in
  // (text's, from a glyph page), where their program is in, and the loader the storage of their glyph
  // pages; a frame held back does the rest.
  void ReadyAhead(std::span<const DrawList::State> states);
  // Before a frame's update, and once the window is open: hands the pictures decoded since to the loader,
  // which sets them up alongside the update rather than after the frame's draw list.
  void SendDecoded();
  // Draws nothing and answers false when a picture that the list draws is still being decoded or uploaded,
  // unless told to wait for it; the frame before then stays on the screen.
  bool Draw(const DrawList& list, Color background, float time, bool wait);
  // Returns once everything handed to GL has been drawn.
  void Finish() const;
  // The window lost what it showed (uncovered, shown again): the next frame draws it all, changed or not.
  void DrawWholeNext() { remembered_ = false; }
  // Of the last frame drawn: whether it was the same as the one before, so nothing was drawn and the
  // window need not be swapped; how many draw calls it made, and what the parts of the screen drawn again
  // span.
  bool DrewNothing() const { return drew_nothing_; }
  // The same of the last frame that any device drew, for a benchmark or a test that sees only the engine.
  struct Redrawing {
    int draw_calls = 0;
    // Pixels drawn again.
    double pixels = 0;
  };
  static Redrawing LastRedrawing();
  // Whether a device made from now on draws straight into a surface that keeps its pixels. Tests turn it
  // off to draw through the device's own picture, as into a window on a display.
  static void DrawStraightWherePossible(bool on);
  // Whether the pages of what an opaque quad over the whole screen hides are decoded and kept on the
  // device all the same, ready for the moment it shows (the default). Off, they come once it shows, and
  // those on the device go like any that no frame lists.
  static void KeepHiddenReady(bool on);
  static bool KeepsHiddenReady();
  // What the textures of the device that drew last hold, as the last frame began, drawn or held back.
  static GlTextures::Memory LastTextureMemory();
  // Each page on the device that drew last, now.
  static std::vector<GlTextures::PageUse> LastPages();
  // How many times, since the process began, a frame drew in a state (program, blend, stencil, kind of
  // texture), or cleared part of a picture in a way, that no frame held back had readied the driver for;
  // the driver makes its code for each then.
  static int StatesFirstDrawnInFrames();
  // What was last drawn, until the buffers are swapped.
  Bitmap ReadPixels() const;
  // After the buffers are swapped: sends the frame on, and waits for the one before it to be done.
  void EndFrame();

 private:
  std::unique_ptr<GlTextures> textures_;
  // After the textures, whose loader links the programs.
  std::unique_ptr<GlPrograms> programs_;
  unsigned vertex_array_ = 0;
  unsigned buffers_[2] = {};
  // The fence after the frame still on its way.
  void* frame_in_flight_ = nullptr;
  int width_ = 0;
  int height_ = 0;

  // The parts of the screen where the list differs from the frame drawn before; none where it does not.
  void FindChanges(const DrawList& list, Color background);
  // A change of the batch at that place in the shown ones, and the part of the screen it is drawn again in.
  void Found(const DrawList::Box& changed, size_t batch);
  void FoundPolygons(std::span<const Vec2> was, std::span<const Vec2> is, size_t batch);
  // A textured quad that changed, found only where its picture is not clear; false where that is not known.
  bool FoundVisibleQuads(std::span<const DrawList::DeviceVertex, 4> was,
                         std::span<const DrawList::DeviceVertex, 4> is, const Texture& texture, size_t batch);
  // A convex polygon round where a quad's picture may show, none where it shows nothing; false where the quad
  // is not one that a picture is laid straight along, or the picture's clear parts are not known.
  bool VisibleOutline(std::span<const DrawList::DeviceVertex, 4> quad, const Texture& texture,
                      std::vector<Vec2>& outline);
  void AddChange(const DrawList::Box& box);
  void JoinParts(size_t most);
  size_t DrawCallsOver(std::span<const DrawList::Batch> batches, size_t from) const;
  double DrawingCost(std::span<const DrawList::Batch> batches, const DrawList::Box& box, size_t from,
                     bool over_kept) const;
  void FindCovers(std::span<const DrawList::Batch> batches, std::span<const DrawList::DeviceVertex> vertices,
                  std::span<const std::uint32_t> indices, size_t from);
  std::optional<DrawList::Box> HiddenBy(std::span<const DrawList::DeviceVertex> quad,
                                        const Texture& texture) const;
  void Remember(const DrawList& list, Color background);
  // Once textures have gone, has the driver let go of what its finished work held.
  void ReleaseDriverWork();
  void MakeFramebuffer();
  void MakeKeptLayers();
  // The pieces of a part, each with the first of the shown batches that it draws over the kept picture;
  // around a part that changes in place, the picture is made to hold more of the layers beneath it.
  void SplitByKeptRegions(const DrawList::Box& part, std::span<const DrawList::Batch> shown, size_t most);
  // Where a still opaque picture above a piece's first layer covers some of it and drawing it apart costs
  // less, that much of the piece is drawn from the picture's batch on, over nothing.
  void StartOnCovers(std::span<const DrawList::Batch> shown);
  // A region made around a piece of a part (in `pieces_`) that lies in none, and the depth it holds; the
  // bottom layers where none is made.
  size_t MakeKeptRegion(size_t piece, std::span<const DrawList::Batch> shown, size_t most);
  // Draws the shown batches from `from` to `to` into the kept picture, inside the box, over what it holds
  // there or over the background.
  void DrawIntoKept(std::span<const DrawList::Batch> shown, size_t from, size_t to, const DrawList::Box& box,
                    bool clear, Color background);
  // Puts the regions that a change beneath their depth went through back to the bottom kept layers, and
  // notes where each batch changed.
  void CheckKeptRegions(std::span<const DrawList::Batch> shown, size_t most, Color background);
  void ForgetKeptRegions();
  // In a frame held back: has the driver make its code for the states that the list draws in, for a few
  // milliseconds or one state's code; or, with `all`, for every state.
  void ReadyTheDriver(const DrawList& list, bool all = false);
  // Draws the triangle of no size in that state; false, drawing nothing, where it was drawn in before or
  // its program is not in (and not to be waited for).
  bool ReadyState(const DrawList::State& state, bool wait);

  unsigned framebuffer_ = 0;
  unsigned renderbuffers_[2] = {};
  int framebuffer_width_ = 0;
  int framebuffer_height_ = 0;
  // The frame last drawn.
  bool remembered_ = false;
  Color last_background_;
  std::vector<DrawList::DeviceVertex> last_vertices_;
  std::vector<std::uint32_t> last_indices_;
  std::vector<DrawList::Batch> last_batches_;
  std::vector<DrawList::Box> changes_;
  // Where each batch differs, in whole pixels, before what lies above it hides any of that.
  struct Changed {
    DrawList::Box box;
    size_t batch;
  };
  std::vector<Changed> found_;
  std::vector<Vec2> was_outline_, is_outline_, spare_outline_;
  // The still opaque rectangles above the first change, and the pieces of one change left beside them.
  struct Cover {
    DrawList::Box box;
    size_t batch;
  };
  std::vector<Cover> covers_;
  std::vector<DrawList::Box> pieces_;
  // The first of the shown batches that differs from the frame before.
  size_t first_changed_ = 0;
  // The bottom layers that stood still, drawn once: how many of the shown batches the picture holds.
  unsigned kept_framebuffer_ = 0;
  unsigned kept_texture_ = 0;
  int kept_width_ = 0;
  int kept_height_ = 0;
  size_t kept_layers_ = 0;
  // The frame's parts were joined to keep its draw calls within the most.
  bool calls_joined_ = false;
  size_t last_still_ = 0;
  // Frames in a row in which more of the bottom layers stood still than the picture holds.
  int resting_deeper_ = 0;
  // Regions of the kept picture that hold the shown batches up to their depth, apart from one another.
  struct KeptRegion {
    DrawList::Box box;
    size_t depth;
  };
  std::vector<KeptRegion> kept_regions_;
  // A piece of a part drawn from a batch on, over the kept picture or, where that batch hides all beneath it
  // there, over nothing.
  struct KeptPiece {
    DrawList::Box box;
    size_t from;
    bool over_kept;
  };
  std::vector<KeptPiece> kept_pieces_;
  // For each tile of the screen, the first batch seen changing there since the kept picture was drawn, so
  // that a region made there holds no layer that a swaying picture will change at its next swing.
  std::vector<size_t> lowest_changed_;
  int tile_columns_ = 0;
  int tile_rows_ = 0;
  // The parts drawn in the frame before: a region is made only around a part that stands where one stood.
  std::vector<DrawList::Box> last_parts_;
  // Whether frames are drawn in parts, into the device's own picture (or straight, below), and whether that
  // holds the frame last drawn.
  bool into_framebuffer_ = false;
  // Whether the surface keeps its pixels from frame to frame, and is of the screen's size: then the device
  // draws into it straight rather than into a picture of its own.
  bool surface_keeps_ = false;
  bool straight_ = false;
  bool remembered_parts_ = false;
  int steady_frames_ = 0;
  bool drew_nothing_ = false;
  int draw_calls_ = 0;
  DrawList::Box redrawn_{};
  // The states in which the driver has been given a draw, so that it has made its code for them: the
  // shader (none for a built-in fill), the fill or mask, multiply, the stencil test and write, the kind of
  // texture and whether into the device's own picture.
  using DrawnState = std::tuple<const void*, int, bool, bool, int, unsigned, bool>;
  DrawnState StateOf(const DrawList::State& state) const;
  void NoteDrawn(const DrawList::State& state);
  std::set<DrawnState> readied_;
  // Clearing part of a picture, inside the scissor set, is done with code of the driver's own for the
  // buffers cleared and the picture they are in, made the first time: which have been done.
  enum class Cleared { Window, Picture, Kept };
  Cleared ClearTarget() const;
  void ClearPart(const DrawList::Box& part, unsigned buffers, Cleared target);
  std::set<std::pair<unsigned, Cleared>> cleared_;
  bool readying_buffers_ = false;
  // The frames that may yet send the driver batches to have it let go of textures that went, and whether
  // the heap gives back what it freed once they are done.
  int releases_left_ = 0;
  bool returns_freed_ = false;
};

}  // namespace purlwick
