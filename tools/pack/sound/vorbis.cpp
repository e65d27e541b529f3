/*
 * Encodes stereo samples into an Ogg Vorbis file held in a string, with libsndfile writing through
 * callbacks. EncodeVorbis feeds it interleaved batches and closes it, which flushes the last
 * pages; only then can FixSerialNumber give the pages a constant stream number and matching
 * checksums.
 */
#include <sndfile.h>

#include <algorithm>
#include <cstdint>

#include "sound/mixdown.h"

namespace purlwick::pack {
namespace {

// An Ogg stream is written straight through, so the file is only ever appended to.
SF_VIRTUAL_IO AppendToString() {
  // Length, position and the answer to a seek are all the string's size, since writing happens
  // only at its end.
  constexpr auto kSize = [](void* file) -> sf_count_t {
    return std::ssize(*static_cast<std::string*>(file));
  };
  return {
      .get_filelen = kSize,
      .seek = [](sf_count_t, int, void* file) -> sf_count_t {
        return std::ssize(*static_cast<std::string*>(file));
      },
      .read = [](void*, sf_count_t, void*) -> sf_count_t { return 0; },
      .write =
          [](const void* bytes, sf_count_t count, void* file) {
            static_cast<std::string*>(file)->append(static_cast<const char*>(bytes), count);
            return count;
          },
      .tell = kSize,
  };
}

// Ogg's checksum takes the highest bit first, starts from zero and is not inverted at the end, so
// the common zlib CRC-32 would not match.
std::uint32_t PageChecksum(std::string_view page) {
  std::uint32_t sum = 0;
  for (const unsigned char byte : page) {
    sum ^= std::uint32_t{byte} << 24;
    for (int bit = 0; bit < 8; ++bit) sum = (sum << 1) ^ (sum >> 31 ? 0x04c11db7 : 0);
  }
  return sum;
}

// libsndfile numbers the stream at random, which would make every build differ.
void FixSerialNumber(std::string& file) {
  constexpr std::size_t kSerial = 14, kChecksum = 22, kSegmentCount = 26, kSegments = 27;
  // Unsigned, because a segment length above 127 would otherwise turn negative.
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(file.at(at)); };
  const auto put = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file.at(at + i) = static_cast<char>(value >> (8 * i));
  };
  for (std::size_t page = 0, size = 0; page < file.size(); page += size) {
    const std::size_t segments = byte(page + kSegmentCount);
    size = kSegments + segments;
    // A page is its header, a table of segment lengths and the segments: lengths 255 and 10 give
    // 27 + 2 + 265 = 294 bytes.
    for (std::size_t i = 0; i < segments; ++i) size += byte(page + kSegments + i);
    put(page + kSerial, 1);
    // The checksum covers the new serial number and its own field as zero, so both must be written
    // first.
    put(page + kChecksum, 0);
    put(page + kChecksum, PageChecksum(std::string_view(file).substr(page, size)));
  }
}

}  // namespace

std::string EncodeVorbis(const Stereo& sound) {
  std::string bytes;
  SF_VIRTUAL_IO io = AppendToString();
  SF_INFO format{.samplerate = kSampleRate, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &format, &bytes);
  if (!file) throw std::runtime_error(std::string("cannot write Ogg Vorbis: ") + sf_strerror(nullptr));
  double quality = 0.5;
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);

  // The encoder keeps what it is given on the stack, so it gets a little at a time.
  constexpr std::size_t kBatch = 4096;
  for (std::size_t at = 0; at < sound[0].size(); at += kBatch) {
    Samples frames;
    // The left channel sets the length, so the right must be at least as long.
    for (std::size_t i = at; i < std::min(at + kBatch, sound[0].size()); ++i) {
      frames.insert(frames.end(), {sound[0][i], sound[1][i]});
    }
    // This call counts single samples, not frames, so the size covers both channels.
    sf_write_float(file, frames.data(), std::ssize(frames));
  }
  sf_close(file);
  FixSerialNumber(bytes);
  return bytes;
}

}  // namespace purlwick::pack
