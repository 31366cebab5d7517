#pragma once
// Native libraries loaded by name at run time. A library "name" is the file "libname.so" (or
// "name.so") in the first search folder that has it; the system's library path is not searched, so
// which file is loaded is always the setting's choice. Entries are bound by name on their first call and stay bound until the library is
// unloaded. A library or entry that cannot be found raises NativeBindingError to every caller.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class NativeBindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NativeLibrary {
 public:
  // Search folders, in order. By default: the running executable's folder, its "native" subfolder
  // and the "native" folder beside it.
  static void SetSearchPaths(std::vector<std::string> paths);
  static std::vector<std::string> SearchPaths();
  // Address of `entry` in `library`, loading the library first when needed. Throws NativeBindingError.
  static void* Symbol(const std::string& library, const std::string& entry);
  // True when the library can be loaded (it is loaded then).
  static bool Available(const std::string& library);
  // Closes the library; entries bound to it bind again on their next call.
  static void Unload(const std::string& library);
  static void UnloadAll();
  // Bumped by every unload, so bound entries know to bind again.
  static uint64_t Generation();
};

// One entry of a native library, bound on its first call.
//   static NativeEntry<int32_t(int32_t)> twice("mylib", "twice");  twice(21);
template <class Fn>
class NativeEntry;

template <class R, class... A>
class NativeEntry<R(A...)> {
 public:
  NativeEntry(const char* library, const char* entry) : library_(library), entry_(entry) {}
  using Pointer = R (*)(A...);
  Pointer get() {
    uint64_t gen = NativeLibrary::Generation();
    if (!fn_ || gen != generation_) {
      fn_ = reinterpret_cast<Pointer>(NativeLibrary::Symbol(library_, entry_));
      generation_ = gen;
    }
    return fn_;
  }
  template <class... B>
  R operator()(B&&... args) {
    return get()(std::forward<B>(args)...);
  }

 private:
  const char* library_;
  const char* entry_;
  Pointer fn_ = nullptr;
  uint64_t generation_ = 0;
};

}  // namespace engine
