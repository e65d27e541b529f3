/*
 * Undoes the wrapping of the boot configuration: a letter shift for the key text, a regrouping of
 * that text, and XXTEA for the content. Ruxo::Decrypt packs bytes into 32-bit words, lowest byte
 * first, runs DecryptWords over them in place, and uses the last word as the plain length to cut
 * off the padding.
 */
#include "platform/session/ciphers.h"

#include <array>
#include <cstdint>
#include <vector>

namespace purlwick {
namespace {

constexpr int kLetters = 26;
constexpr uint32_t kDelta = 0x9E3779B9;

using Key = std::array<uint32_t, 4>;

// One byte a character: anything outside ASCII counts as '?'.
Key ToKey(std::string_view text) {
  Key key{};
  size_t count = 0;
  for (const unsigned char byte : text) {
    const bool continues_character = (byte & 0xC0) == 0x80;
    if (continues_character) continue;
    // Text past 16 characters is ignored and a shorter one leaves zero bytes. The 8-4-2 key with
    // its two dashes fills the 16 exactly.
    if (count == sizeof(Key)) break;
    key[count / 4] |= uint32_t{byte < 0x80 ? byte : uint8_t{'?'}} << (8 * (count % 4));
    ++count;
  }
  return key;
}

std::vector<uint32_t> ToWords(std::string_view bytes) {
  std::vector<uint32_t> words((bytes.size() + 3) / 4);
  for (size_t i = 0; i < bytes.size(); ++i) {
    words[i / 4] |= uint32_t{static_cast<uint8_t>(bytes[i])} << (8 * (i % 4));
  }
  return words;
}

// Needs at least two words, which Ruxo::Decrypt checks; with none, the division below would be by
// zero.
void DecryptWords(std::vector<uint32_t>& words, const Key& key) {
  const size_t count = words.size();
  // Short data gets more rounds: 2 words give 6 + 26 = 32, and from 53 words on it is 6.
  const auto rounds = static_cast<uint32_t>(6 + 52 / count);
  uint32_t y = words[0];
  for (uint32_t round = rounds; round > 0; --round) {
    const uint32_t sum = round * kDelta;
    const uint32_t e = (sum >> 2) & 3;
    // Goes from the last word to the first, undoing the encryption order. y is the following word,
    // already decrypted in this round except at the last position, where it is word 0 from the
    // round before; z is the preceding word, wrapping round to the last.
    for (size_t p = count; p-- > 0;) {
      const uint32_t z = words[(p + count - 1) % count];
      words[p] -= (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
      y = words[p];
    }
  }
}

}  // namespace

std::string Caesar::Encrypt(std::string_view text, int shift) {
  // Brings any shift into 0 to 25, negative ones too: -3 becomes 23 and 29 becomes 3.
  const int steps = (shift % kLetters + kLetters) % kLetters;
  std::string shifted(text);
  for (char& c : shifted) {
    for (const char first : {'A', 'a'}) {
      if (c >= first && c < first + kLetters) c = static_cast<char>(first + (c - first + steps) % kLetters);
    }
  }
  return shifted;
}

std::string Caesar::Decrypt(std::string_view text, int shift) {
  return Encrypt(text, kLetters - shift % kLetters);
}

std::optional<std::string> EncryptKey::XxTeaKey() const {
  // "abcdefghijklmnop" gives "abcdefgh-ijkl-mn"; what follows the fourteenth character is dropped.
  if (text_.size() < 14) return std::nullopt;
  return text_.substr(0, 8) + "-" + text_.substr(8, 4) + "-" + text_.substr(12, 2);
}

std::optional<std::string> Ruxo::Decrypt(std::string_view data, std::string_view key) {
  std::vector<uint32_t> words = ToWords(data);
  // Data of at most four bytes makes fewer than two words, too few for the cipher, and comes back
  // unchanged.
  if (words.size() < 2) return std::string(data);
  DecryptWords(words, ToKey(key));

  const size_t room = 4 * (words.size() - 1);
  const size_t length = words.back();
  // Padding can be at most three bytes. Five words leave room for 16 bytes, so only lengths 13 to
  // 16 are accepted.
  if (length > room || length + 3 < room) return std::nullopt;
  std::string plain(length, '\0');
  for (size_t i = 0; i < length; ++i) plain[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
  return plain;
}

}  // namespace purlwick
