#pragma once
// LZMA compression of files and memory buffers in the LZMA-alone container:
// 5 coder property bytes, the uncompressed length as signed 64-bit little-endian, the raw stream.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace Vorkelgame {

class ZipUtils {
 public:
  using Bytes = std::vector<uint8_t>;
  static constexpr size_t kHeaderSize = 13;

  // Compresses a file into a container file. Errors throw std::runtime_error.
  static void CompressFileLZMA(const std::string& uncompPath, const std::string& compPath);

  // The decompressors never throw: a damaged or truncated container is logged on the error channel
  // and gives false or null; a partly written output file is removed.
  static bool DecompressFileLZMA(const std::string& compPath, const std::string& uncompPath);
  static bool DecompressFileLZMA(std::span<const uint8_t> data, const std::string& uncompPath);
  // Rewinds the input and returns a new stream holding the data, positioned at its end.
  static std::unique_ptr<std::stringstream> DecompressFileLZMA(std::istream* input);
  // No log line for this form.
  static std::optional<Bytes> DecompressFileLZMA(std::span<const uint8_t> data);

  // Creates the folder part of path when it does not exist.
  static void CheckFileDir(const std::string& path);
};

}  // namespace Vorkelgame
