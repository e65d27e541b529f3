// The device's copies of textures, made when first bound and dropped when the texture has gone.
//
// A PNG texture's levels are made on the decoding threads, and those decoded ahead are uploaded between
// frames, so that neither decoding nor the driver's setting up of a page lands on the frame that first
// shows it: by the loader's thread where the window gave it a context, or else a few rows a frame. The
// loader makes the storage of a page that a frame waits for while the page is decoded, and that storage goes
// as soon as the page is no longer on its way. The storage of a page that has gone from the device is kept
// for a while, for the next page of its size.
//
// Only what frames list stays on the device. A page decoded ahead that no frame has listed within a
// couple of seconds (the art of a template loaded for later) lets its levels go, and a page that no frame
// has listed for longer than that leaves the device; either is decoded again when a frame lists it. A page
// listed beneath an opaque sheet counts as listed, so that what the sheet uncovers is ready.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_loader.h"
#include "engine/render/texture.h"

namespace purlwick {

class GlTextures {
 public:
  // Without a loader, pages are uploaded on the calling thread.
  explicit GlTextures(std::unique_ptr<GlLoader> loader = nullptr);
  ~GlTextures();

  // Null where the uploads are the device's own.
  GlLoader* Loader() const { return loader_.get(); }

  // Before a frame is drawn: whether every texture that it draws can be bound at once, without waiting for
  // a decoding thread or uploading much. Those that cannot go to the front of the queues.
  // Uploads up to about `needed_pixels` of them first, or else `ahead_pixels` of those decoded ahead.
  bool Ready(const DrawList& list, size_t ahead_pixels, size_t needed_pixels);
  // Uploads textures decoded ahead, and those that a frame waits for first, up to about this many pixels.
  void UploadAhead(size_t pixels);
  // How many pages this thread has set up itself, storage and levels, although there was a loader.
  static int PagesSetUpHere();
  // Uploads the texture first if need be, waiting for its levels.
  void Bind(const Texture& texture);
  // Binds a texture of a few pixels that the driver samples as it samples this one (its format, whether it
  // has levels, its wrap, whether its sides are powers of two), made once for each kind: for a draw that has
  // the driver make its code for a state before the frame that needs it, whether or not this one is ready.
  void BindAlike(const Texture& texture);
  // What BindAlike goes by.
  static unsigned KindOf(const Texture& texture);
  // Has the loader make the storage of a coverage texture, as a glyph page, all zero, ahead of the frame
  // that first draws it, which then uploads only the rows filled by then rather than setting up the page.
  void MakeStorageAhead(const Texture& texture);
  // How many coverage textures, since the process began, were set up whole when first bound, by a device
  // whose loader had not made their storage ahead.
  static int CoverageSetUpWhenBound();
  // Once a frame, before Ready, with the frame clock's time: notes what the list draws, and lets go of the
  // textures that have gone and of the pages that no frame has listed for a while. Without `hidden_too`,
  // what an opaque quad over the whole screen hides does not count as listed.
  void DropUnused(const DrawList& list, double now, bool hidden_too = true);
  // Whether textures or levels decoded ahead have gone since this was last asked for having been idle,
  // not listed or spare for a while, rather than as storage was made anew. The driver may hold the
  // storage of such textures for a while yet (GlDevice::ReleaseDriverWork).
  bool TakeIdleLetGo() { return std::exchange(idle_let_go_, false); }
  // Whether the texture is on the device as it was when last bound.
  bool IsUnchanged(const Texture& texture) const {
    return copies_.contains(texture.identity_) && texture.dirty_begin_ >= texture.dirty_end_;
  }

  // What the device's copies hold, in bytes of texels as the driver stores them.
  struct Memory {
    int pages = 0;
    size_t page_bytes = 0;
    // Of them, level 0 alone.
    size_t first_level_bytes = 0;
    // Textures filled at run time: glyph atlases, pictures made in the game.
    int others = 0;
    size_t other_bytes = 0;
    int spares = 0;
    size_t spare_bytes = 0;
    // Storage made ahead for pages still being decoded.
    int prepared = 0;
    size_t prepared_bytes = 0;
    // Levels decoded and not yet handed to the driver.
    size_t pending_bytes = 0;
  };
  Memory Measure() const;
  // A page on the device, for a benchmark to list.
  struct PageUse {
    std::string address;
    Int2 size;
    size_t bytes = 0;
    // Since a batch of a frame last had it.
    double idle_seconds = 0;
  };
  std::vector<PageUse> Pages() const;

 private:
  struct Copy {
    unsigned name = 0;
    bool png = false;
    Int2 size;
    bool repeats = false;
    int texel_bytes = 4;
    // Of a PNG texture; read only while the identity lives.
    const Texture* texture = nullptr;
    // When it came to the device.
    double since = 0;
  };
  // A PNG texture on its way to the device, level by level and row by row.
  struct Upload {
    std::weak_ptr<const char> identity;
    bool repeats = false;
    // Of level 0, for which the storage is made.
    Int2 size;
    std::vector<Bitmap> levels;
    unsigned name = 0;
    // The loader's job that makes its storage, begun while the levels were made.
    std::shared_ptr<GlLoader::Job> storage;
    size_t level = 0;
    int row = 0;
    const Texture* texture = nullptr;
  };
  struct Spare {
    unsigned name;
    Int2 size;
    int64_t since;
  };
  // A page with the loader.
  struct Loading {
    std::weak_ptr<const char> identity;
    std::shared_ptr<GlLoader::Job> job;
    const Texture* texture = nullptr;
  };
  // A texture decoded ahead that no frame had listed when its levels were made.
  struct Unlisted {
    std::weak_ptr<const Texture> texture;
    double since;
  };

  // Marks the textures of the list as listed now: those decoded ahead go to the device, and those that
  // have let their levels go are decoded again.
  void MarkListed(const DrawList& list, bool hidden_too);
  // Hands a texture decoded ahead to the loader, or to the device's own uploads.
  void SendAhead(const Texture& texture);
  // Lets go of the pages and levels that no frame has listed for a while.
  void DropIdle();
  // Once storage has been made anew, lets go of the spares that no page the last frame listed and the
  // device lacks could take.
  void DropUnwantedSpares();
  // Takes the texture's levels, waiting for them if need be, with the storage made for them ahead where
  // the loader has begun it.
  Upload Start(const Texture& texture);
  // Has the loader make the storage of a page that a frame waits for while the page is decoded.
  void Prepare(const Texture& texture);
  std::deque<Loading>::iterator FindPrepared(const std::weak_ptr<const char>& identity);
  // Takes the storage made ahead for a coverage texture, once the loader has made it, and uploads the rows
  // filled; false where the loader had not begun it.
  bool TakeCoverageAhead(const Texture& texture);
  // Lets go of storage made ahead for pages no longer on their way: gone, or whose levels went before
  // they reached the device; and of the levels of pages that went while with the loader.
  void DropUnprepared();
  // Deletes a texture of the device's.
  void Delete(unsigned name);
  // The name of storage made ahead, once the loader has it, for this thread's context.
  unsigned TakeStorage(GlLoader::Job& storage);
  void UploadNow(const Texture& texture);
  void UploadChanges(const Texture& texture);
  // Uploads rows of `upload` up to `pixels`, and answers what is left of them; done when its last level is.
  size_t Continue(Upload& upload, size_t pixels);
  bool IsDone(const Upload& upload) const { return upload.level == upload.levels.size(); }
  void Finish(Upload& upload);
  std::deque<Upload>::iterator FindUpload(const Texture& texture);
  // A name with storage for a PNG texture's levels at that size, reused where one is spare.
  unsigned PngStorage(Int2 size);
  // Hands the page to the loader; a spare name goes with it only once no frame on its way can still read
  // what it held.
  void Load(Upload upload, bool urgent);
  std::deque<Loading>::iterator FindLoading(const Texture& texture);
  // Takes in the pages that the loader has done and the driver has; with `wait`, waits for this one.
  void CollectLoaded();
  void Collect(Loading& loading, bool wait);

  std::map<std::weak_ptr<const char>, Copy, std::owner_less<>> copies_;
  std::map<unsigned, unsigned> alike_;
  std::deque<Upload> uploads_;
  std::vector<Spare> spares_;
  // Of the pages the last frame listed that are not on the device.
  std::vector<Int2> wanted_sizes_;
  // Whether storage has been made for a page, or asked of the loader, since spares were last looked at.
  bool storage_made_ = false;
  bool idle_let_go_ = false;
  // Textures deleted, for DropUnused to see whether any went.
  int deleted_ = 0;
  std::unique_ptr<GlLoader> loader_;
  std::deque<Loading> loading_;
  // Storage on its way for pages still being decoded, and for coverage textures not yet drawn.
  std::deque<Loading> prepared_;
  std::deque<Loading> coverage_ahead_;
  std::vector<Unlisted> unlisted_;
  double now_ = 0;
  // Whether a frame has been found ready, and whether one has been found not ready since.
  bool shown_ = false;
  bool held_back_ = false;
  // Frames found not ready since the last that was.
  int held_ = 0;
  int64_t frame_ = 0;
};

}  // namespace purlwick
