/*
 * Exposes stored text as a view that must not outlive its asset.
 */
#include "engine/content/Assets.h"

namespace engine {

std::string_view TextAsset::text() const {
  std::string_view t(bytes_);
  if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  return t;
}

}  // namespace engine
