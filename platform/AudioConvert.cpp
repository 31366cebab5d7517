/*
 * Passes a byte buffer through one native conversion and back into a vector. Both public
 * conversions are a single call to Run and differ only in the library entry they hand it, so input
 * copying, the status test and the release of the library's block are written once.
 */
#include "platform/AudioConvert.h"

#include <cstring>
#include <memory>

#include "engine/core/NativeLibrary.h"

namespace Vorkelgame {
namespace {

using ConvertFn = uint8_t*(const uint8_t*, int32_t, int32_t*, int32_t*);
engine::NativeEntry<ConvertFn> wavToAmrwb(AudioConvert::LIBRARY, "convert_wav_to_amrwb");
engine::NativeEntry<ConvertFn> amrwbToWav(AudioConvert::LIBRARY, "convert_amrwb_to_wav");
engine::NativeEntry<void(uint8_t*)> freeMemory(AudioConvert::LIBRARY, "free_memory");

std::optional<AudioConvert::Bytes> Run(engine::NativeEntry<ConvertFn>& entry, const AudioConvert::Bytes& in) {
  // Bind both entries before anything is handed over, so a missing one leaks nothing.
  auto convert = entry.get();
  auto release = freeMemory.get();
  int32_t status = 1, size = 0;
  uint8_t* out;
  {
    // At least one byte is allocated, so an empty input still has real storage behind the pointer
    // while the length passed is 0.
    auto block = std::make_unique<uint8_t[]>(in.empty() ? 1 : in.size());
    if (!in.empty()) std::memcpy(block.get(), in.data(), in.size());
    out = convert(block.get(), static_cast<int32_t>(in.size()), &status, &size);
  }
  std::optional<AudioConvert::Bytes> result;
  // status starts at 1, so an entry that never writes it counts as failed. Status 0 with a null
  // block or a size of 0 gives an empty vector, which callers can tell from the nullopt of a
  // failure.
  if (status == 0) result.emplace(out && size > 0 ? AudioConvert::Bytes(out, out + size) : AudioConvert::Bytes());
  release(out);
  return result;
}

}  // namespace

std::optional<AudioConvert::Bytes> AudioConvert::ConvertToAmrwb(const Bytes& wavBuffer) { return Run(wavToAmrwb, wavBuffer); }
std::optional<AudioConvert::Bytes> AudioConvert::ConvertToWav(const Bytes& amrBuffer) { return Run(amrwbToWav, amrBuffer); }

}  // namespace Vorkelgame
