#pragma once
// PNG and JPEG decoding and encoding of RGBA pixels (rows bottom first, as textures keep them).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace engine::image {

struct Decoded {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<Color32> pixels;
};

bool IsPng(std::string_view bytes);
bool IsJpeg(std::string_view bytes);
// False (with the reason in `error`) when the bytes are not a decodable image.
bool Decode(std::string_view bytes, Decoded& out, std::string* error = nullptr);
// Empty on failure.
std::string EncodePng(const std::vector<Color32>& pixels, int width, int height, bool withAlpha);
std::string EncodeJpeg(const std::vector<Color32>& pixels, int width, int height, int quality);

}  // namespace engine::image
