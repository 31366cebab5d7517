#pragma once
// The native audio libraries of the tests: the project-built stand-ins over the real codecs
// (build/native) or their call-counting doubles (build/native-double), both under the names the
// client loads, and the controls of the doubles.
#include <cstdint>
#include <string>

#include "engine/core/NativeLibrary.h"

namespace testsupport {

inline void UseNativeLibraries(const std::string& folder) {
  engine::NativeLibrary::UnloadAll();
  engine::NativeLibrary::SetSearchPaths({folder});
}
inline void UseRealCodecs() { UseNativeLibraries(std::string(VALCOR_BINARY_DIR) + "/native"); }
inline void UseCodecDoubles() { UseNativeLibraries(std::string(VALCOR_BINARY_DIR) + "/native-double"); }

// Controls of a double (library "audio-convert" or "NSpeex").
struct CodecDouble {
  std::string library;
  void Reset() const { Fn<void()>("double_reset")(); }
  void SetStatus(int32_t s) const { Fn<void(int32_t)>("double_set_status")(s); }
  void SetBytes(int32_t n) const { Fn<void(int32_t)>("double_set_bytes")(n); }
  int Calls(const char* entry) const { return Fn<int32_t(const char*)>("double_calls")(entry); }
  int Last(const char* entry) const { return Fn<int32_t(const char*)>("double_last")(entry); }

 private:
  template <class F>
  F* Fn(const char* name) const {
    return reinterpret_cast<F*>(engine::NativeLibrary::Symbol(library, name));
  }
};

}  // namespace testsupport
