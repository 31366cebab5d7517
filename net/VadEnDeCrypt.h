#pragma once
// Byte-wise additive cipher keyed by the MD5 text of a key, with Base64 text on the outside.
// It only hides a request body from casual reading; it is not a protection of secrets.
#include <openssl/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vad {

class VadEnDeCrypt {
 public:
  // Base64 text of the enciphered UTF-8 bytes of content; nullopt on failure.
  static std::optional<std::string> encrypt(std::string_view content, std::string_view key);
  // The text deciphered from the Base64 text content (invalid UTF-8 becomes U+FFFD); nullopt on failure.
  static std::optional<std::string> decrypt(std::string_view content, std::string_view key);
  // 32 lower-case hexadecimal digits of the MD5 of input, computed with the given context
  // (initialised here; a null context uses a fresh one).
  static std::string GetMd5Hash(EVP_MD_CTX* md5Hash, std::string_view input);
  // Self-test: enciphers a sample text and deciphers a sample ciphertext, printing both.
  static void Main(const std::vector<std::string>& args);
};

}  // namespace Vad
