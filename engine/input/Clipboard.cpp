/*
 * Keeps the clipboard text in one process-wide string behind a mutex, so text() hands out a
 * complete copy.
 */
#include "engine/input/Clipboard.h"

#include <mutex>

namespace engine {
namespace {
std::mutex& M() {
  static std::mutex m;
  return m;
}
std::u16string& T() {
  static std::u16string t;
  return t;
}
}  // namespace

std::u16string Clipboard::text() {
  std::lock_guard lock(M());
  return T();
}

void Clipboard::set_text(std::u16string t) {
  std::lock_guard lock(M());
  T() = std::move(t);
}

}  // namespace engine
