// Pixels to draw with: a PNG asset, or an image filled at run time. A PNG is decoded on the decoding
// threads, and only once something draws, or is about to draw: a run that draws nothing pays only for the
// bytes, and a template loaded for later only for its files. A device starts decoding a page as soon as a
// frame lists it, also beneath a sheet or out of sight, so that its levels are ready before the frame that
// first shows it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/math.h"
#include "engine/scene/asset.h"

namespace purlwick {

struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  static Rgba8 From(Color color);
  bool operator==(const Rgba8&) const = default;
};

// Straight (not premultiplied) pixels, row by row. In a picture the first row is the top one.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;

  Rgba8 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  // Both throw on failure.
  static Bitmap FromPng(std::string_view bytes);
  void SavePng(const std::string& path) const;
};

// A PNG texture's levels on their way (texture.cpp).
struct TextureLevels;
struct OpaqueBlocks;

// Texture coordinate v is 0 at the first row of pixels and 1 at the last.
class Texture : public Asset, public std::enable_shared_from_this<Texture> {
 public:
  enum class Format { Png, Color, Coverage };
  // A PNG texture is drawn with this many mipmap levels: as many as the gutters between packed sprites
  // allow.
  static constexpr int kMipmapLevels = 3;

  // Packed form: a PNG file.
  static std::shared_ptr<Texture> Decode(const AssetData& data);
  static std::shared_ptr<Texture> FromPng(std::string_view bytes);
  static std::shared_ptr<Texture> FromPng(std::string bytes);
  static bool IsPng(std::string_view bytes);
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const Rgba8> pixels);
  // One byte a pixel, all zero to begin with.
  static std::shared_ptr<Texture> Coverage(int width, int height);
  static const std::shared_ptr<Texture>& White();

  Texture(Format format, int width, int height, std::string bytes);
  // A texture that goes before its levels are made has them left unmade.
  ~Texture() override;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Replaces every pixel of a texture made by FromPixels.
  void SetPixels(std::span<const Rgba8> pixels);
  // Replaces a block of a coverage texture.
  void SetCoverage(int x, int y, int width, std::span<const std::uint8_t> values);

  // Whether coordinates outside 0..1 wrap around. Read when the texture is uploaded.
  bool repeats = false;

  // Starts making a PNG texture's levels on the decoding threads, for a device that will soon draw it; an
  // urgent texture goes before those asked for ahead. False when there is nothing to start: another format,
  // the levels made or under way (unless an urgent call moves them up the queue), or the texture uploaded.
  bool PrepareAhead(bool urgent = false) const;
  // Whether a device could upload the texture without waiting for its levels.
  bool IsReadyToUpload() const;
  // Whether every pixel between those texture coordinates is opaque; of a PNG texture, known once its
  // levels are made.
  bool IsOpaqueWithin(Vec2 low, Vec2 high) const;
  // A large rectangle between those texture coordinates, as {low, high}, whose every point is at least
  // `reach` pixels inside opaque pixels (a filter reads that far around it); none where there is none, or
  // where it is not yet known. It may be smaller than the largest, never larger.
  // Kept for each rectangle and reach asked before, so it is for the thread that draws to ask.
  std::optional<std::pair<Vec2, Vec2>> OpaquePartWithin(Vec2 low, Vec2 high, int reach) const;
  // Where a sprite drawn from the rectangle between those texture coordinates may show anything but clear
  // pixels, with a filter that reads `reach` pixels around a point: inside a box and a circle about the
  // rectangle's middle, in coordinates that run from -1 to 1 across it. Elsewhere it draws nothing at all,
  // wherever it is turned or moved. None where it is not yet known, or of a texture filled at run time.
  struct VisiblePart {
    bool any = false;
    Vec2 low, high;
    float radius = 0;
  };
  std::optional<VisiblePart> VisiblePartWithin(Vec2 low, Vec2 high, int reach) const;

  // Has a PNG texture's levels made ahead, for a device to upload between frames (TakeDecodedAhead).
  static void DecodeAhead(const std::shared_ptr<const Texture>& texture);
  // The textures decoded ahead whose levels are ready and untaken; each is answered once.
  static std::vector<std::shared_ptr<const Texture>> TakeDecodedAhead();

 private:
  friend class GlTextures;

  // A PNG texture's pixels as a device takes them: premultiplied by alpha, level 0 first and each level
  // after it half the size of the one before. Those of PrepareAhead, waited for, or else made here; the
  // texture keeps none. A PNG that cannot be decoded is logged and gives magenta.
  std::vector<Bitmap> TakeLevels() const;
  std::optional<std::pair<Vec2, Vec2>> OpaquePartOf(const OpaqueBlocks& blocks, Vec2 from_uv, Vec2 to_uv,
                                                    int reach) const;
  VisiblePart VisiblePartOf(const OpaqueBlocks& blocks, Vec2 from_uv, Vec2 to_uv, int reach) const;
  // The blocks of the levels last made, or of those made before, or null while none are.
  const OpaqueBlocks* KnownBlocks() const;
  // Of levels made ahead and not taken: their bytes, and letting them go, so that they are made again when
  // asked for.
  size_t UntakenBytes() const;
  void DropLevels() const;

  Format format_;
  int width_;
  int height_;
  // Of a PNG texture, shared with the thread that decodes it.
  std::shared_ptr<const std::string> png_;
  std::string bytes_;
  mutable std::shared_ptr<TextureLevels> levels_;
  // Whether a device holds the levels, or is taking them there.
  mutable bool taken_ = false;
  // When a device last found the texture in a frame's batches, and among them or what the frame left
  // unseen (DrawList::Unseen), on the frame clock.
  mutable double listed_ = -std::numeric_limits<double>::infinity();
  mutable double wanted_ = -std::numeric_limits<double>::infinity();
  // Whether a device decodes it for a frame that leaves it unseen.
  mutable bool comes_unseen_ = true;
  // Of a texture filled at run time, every pixel; of a PNG texture, blocks of them once its levels are made.
  bool opaque_ = false;
  mutable std::shared_ptr<const OpaqueBlocks> opaque_blocks_;
  // The answers of OpaquePartWithin, by rectangle and reach.
  mutable std::map<std::array<float, 5>, std::optional<std::pair<Vec2, Vec2>>> opaque_parts_;
  mutable std::map<std::array<float, 5>, VisiblePart> visible_parts_;
  // The rows changed since the last upload, and of a coverage texture the rows ever filled: the others
  // are zero.
  mutable int dirty_begin_ = 0;
  mutable int dirty_end_ = 0;
  int filled_begin_ = 0;
  int filled_end_ = 0;
  // Identifies this texture to a device, and tells it when the texture has gone.
  std::shared_ptr<const char> identity_ = std::make_shared<char>();
};

}  // namespace purlwick
