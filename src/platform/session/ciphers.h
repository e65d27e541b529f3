// The letter shift and the block cipher that the boot configuration is wrapped in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace purlwick {

struct Caesar {
  // Shifts letters within their case and leaves everything else alone.
  static std::string Encrypt(std::string_view text, int shift);
  static std::string Decrypt(std::string_view text, int shift);
};

// The key text that a boot resource's name stands for.
class EncryptKey {
 public:
  explicit EncryptKey(std::string text) : text_(std::move(text)) {}

  const std::string& ToString() const { return text_; }
  // The first fourteen characters grouped 8-4-2; nothing when the text is shorter.
  std::optional<std::string> XxTeaKey() const;

 private:
  std::string text_;
};

struct Ruxo {
  // XXTEA with the plain length in the last word. Nothing when that length is impossible, which is what a
  // wrong key looks like.
  static std::optional<std::string> Decrypt(std::string_view data, std::string_view key);
};

}  // namespace purlwick
