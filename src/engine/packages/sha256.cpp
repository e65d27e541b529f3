/*
 * Hashes bytes in memory or a file read in 64 KiB blocks; both feed a Digest, whose Hex ends the
 * calculation and so is called once, last.
 */
#include "engine/packages/sha256.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "base/read_faults.h"

namespace purlwick {
namespace {

class Digest {
 public:
  Digest() {
    if (!context_ || !EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr)) {
      throw std::runtime_error("SHA-256 is not available");
    }
  }

  void Add(const char* data, std::size_t size) { EVP_DigestUpdate(context_.get(), data, size); }

  std::string Hex() {
    unsigned char digest[32];
    EVP_DigestFinal_ex(context_.get(), digest, nullptr);
    std::string hex;
    for (const unsigned char byte : digest) {
      // High half first: byte 0xAF becomes "af".
      hex += "0123456789abcdef"[byte >> 4];
      hex += "0123456789abcdef"[byte & 15];
    }
    return hex;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

}  // namespace

std::string Sha256(std::string_view bytes) {
  Digest digest;
  digest.Add(bytes.data(), bytes.size());
  return digest.Hex();
}

std::string Sha256OfFile(const std::filesystem::path& file) {
  if (ReadFault(file)) return "";
  std::ifstream stream(file, std::ios::binary);
  Digest digest;
  std::vector<char> block(1 << 16);
  // The last, short read sets the stream's fail state, yet its gcount bytes still belong to the
  // digest.
  while (stream) {
    stream.read(block.data(), std::ssize(block));
    digest.Add(block.data(), static_cast<std::size_t>(stream.gcount()));
  }
  // A stream that never opened skips the loop without reaching eof, so it gives an empty string
  // rather than the digest of no data.
  return stream.eof() && !stream.bad() ? digest.Hex() : "";
}

}  // namespace purlwick
