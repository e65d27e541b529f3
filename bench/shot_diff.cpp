// Compares two pictures taken by the driver: `shot_diff BEFORE.png AFTER.png [NAME]` prints the largest
// difference in a channel and how many pixels differ, and exits 1 when a picture is missing, their sizes
// differ or a channel differs by more than 2 of 255 (bench/shots.sh). With SHOT_DIFF_MARKS=FOLDER it also
// leaves there the after picture with the pixels that differ more marked in magenta.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/texture.h"

namespace {

constexpr int kMostDifference = 2;

std::optional<purlwick::Bitmap> Read(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream bytes;
  bytes << file.rdbuf();
  try {
    return purlwick::Bitmap::FromPng(bytes.str());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: shot_diff BEFORE.png AFTER.png [NAME]\n");
    return 2;
  }
  const char* name = argc > 3 ? argv[3] : argv[2];
  const auto before = Read(argv[1]), after = Read(argv[2]);
  if (!before || !after) {
    std::printf("%s: missing or unreadable\n", name);
    return 1;
  }
  if (before->width != after->width || before->height != after->height) {
    std::printf("%s: %dx%d before, %dx%d after\n", name, before->width, before->height, after->width,
                after->height);
    return 1;
  }
  int most = 0;
  size_t differing = 0;
  purlwick::Bitmap marks = *after;
  // Where the pixels that differ by more than 2 lie, from the top left.
  purlwick::Int2 low{before->width, before->height}, high{-1, -1};
  for (size_t i = 0; i < before->pixels.size(); ++i) {
    const purlwick::Rgba8 a = before->pixels[i], b = after->pixels[i];
    const int difference =
        std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    most = std::max(most, difference);
    differing += difference > 0;
    if (difference > kMostDifference) {
      marks.pixels[i] = {255, 0, 255, 255};
      const int x = static_cast<int>(i % before->width), y = static_cast<int>(i / before->width);
      low = {std::min(low.x, x), std::min(low.y, y)};
      high = {std::max(high.x, x), std::max(high.y, y)};
    }
  }
  // Where asked, the after picture with what differs by more than 2 in magenta, in that folder.
  if (const char* folder = std::getenv("SHOT_DIFF_MARKS"); folder && most > kMostDifference) {
    std::string file = name;
    std::ranges::replace(file, '/', '_');
    marks.SavePng(std::string(folder) + "/" + file);
  }
  std::printf("%s: %s, largest difference %d, %zu pixels differ\n", name,
              most == 0 ? "identical" : (most <= kMostDifference ? "within 2" : "DIFFERENT"), most,
              differing);
  if (high.x >= 0)
    std::printf("  differing by more than 2 within x %d to %d, y %d to %d\n", low.x, high.x, low.y, high.y);
  return most <= kMostDifference ? 0 : 1;
}
