#pragma once
// MD5 digests as text: 32 lower-case hexadecimal digits, two per byte, no separators.
// Every call uses its own digest context, so these may run on any thread.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vorkelgame {

class EncryptUtil {
 public:
  using Bytes = std::vector<uint8_t>;

  // Digest of the file's bytes; nullopt when no file exists at the path. Read errors throw
  // (std::runtime_error) after the file is closed.
  static std::optional<std::string> CalculateMD5(const std::string& fileName);
  // Rewinds the stream to position 0 and digests it to its end; nullopt for a null stream.
  // A stream that cannot be rewound or read throws std::runtime_error.
  static std::optional<std::string> CalculateMD5(std::istream* stream);
  // Digest of the array; nullopt for a null array.
  static std::optional<std::string> CalculateMD5(const Bytes* data);
  // Digest of count bytes from offset; nullopt for a null array. A range outside the array
  // throws std::out_of_range.
  static std::optional<std::string> CalculateMD5(const Bytes* data, int offset, int count);
  // Digest of bytes in memory (never absent).
  static std::string CalculateMD5(std::span<const uint8_t> data);
  // Digest of the bytes of a text (for example an address used as a cache file name).
  static std::string CalculateMD5OfText(std::string_view text);

  // Two lower-case hexadecimal digits per byte, joined. A failure throws std::runtime_error
  // "GetMD5HashFromBytes() fail, error:" followed by the inner message.
  static std::string ConvertMD5StrFromBytes(std::span<const uint8_t> bytes);
};

}  // namespace Vorkelgame
