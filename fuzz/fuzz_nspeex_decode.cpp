// libFuzzer target for the Speex frame-stream reader over the "NSpeex" library: no crash, no read
// past the input, and 160 samples per record read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/NativeLibrary.h"
#include "foundation/Logman.h"
#include "platform/NSpeex.h"

using NSpeexInterface::NSpeex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Debug::SetConsoleEcho(false);
    Logman::InitNone();
    // Built beside the target (build-fuzz/native); without it nothing would be fuzzed.
    if (!engine::NativeLibrary::Available(NSpeex::LUADLL)) {
      std::fprintf(stderr, "fuzz_nspeex_decode: the native library \"%s\" is missing\n", NSpeex::LUADLL);
      std::abort();
    }
    NSpeex::decoder_init();
    return true;
  }();
  (void)ready;
  std::vector<uint8_t> bytes(data, data + size);
  std::vector<int16_t> samples = NSpeex::Decode(bytes);
  if (samples.size() % NSpeex::FrameSize != 0 || samples.size() / NSpeex::FrameSize > size / 4) __builtin_trap();
  return 0;
}
