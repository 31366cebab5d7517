#pragma once
// Binding of the native AMR-WB conversion library "audio-convert". Each conversion copies the
// input into a block of its own, calls the library, copies the result out and hands the library's
// block back to `free_memory`, whatever the status. A missing library or entry raises
// engine::NativeBindingError.
#include <cstdint>
#include <optional>
#include <vector>

namespace Vorkelgame {

class AudioConvert {
 public:
  static constexpr const char* LIBRARY = "audio-convert";
  using Bytes = std::vector<uint8_t>;

  // 16-bit mono 16 kHz WAV image -> AMR-WB bytes; none when the library reports a failure.
  static std::optional<Bytes> ConvertToAmrwb(const Bytes& wavBuffer);
  // AMR-WB bytes -> WAV image; none when the library reports a failure.
  static std::optional<Bytes> ConvertToWav(const Bytes& amrBuffer);
};

}  // namespace Vorkelgame
