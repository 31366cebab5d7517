/*
 * Answers name, list and support questions about the two format enumerations. Two tables pair
 * enumerators with their text; ToText searches them and the listing functions copy their keys, so
 * one added row serves both. Support is decided separately: by a fixed switch for textures, and by
 * the current device profile's exclusion list for render textures, which the blending query
 * narrows further.
 */
#include "engine/render/TextureFormat.h"

#include <algorithm>
#include <utility>

#include "engine/render/DeviceProfile.h"

namespace engine {
namespace {

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid and static initialisers elsewhere can use it. A format added to the enumeration needs a
// row here too, or ToText prints its number and AllTextureFormats leaves it out.
const std::vector<std::pair<TextureFormat, const char*>>& TextureFormats() {
  static const std::vector<std::pair<TextureFormat, const char*>> v = {
      {TextureFormat::Alpha8, "Alpha8"}, {TextureFormat::ARGB4444, "ARGB4444"}, {TextureFormat::RGB24, "RGB24"},
      {TextureFormat::RGBA32, "RGBA32"}, {TextureFormat::ARGB32, "ARGB32"}, {TextureFormat::RGB565, "RGB565"},
      {TextureFormat::R16, "R16"}, {TextureFormat::DXT1, "DXT1"}, {TextureFormat::DXT5, "DXT5"},
      {TextureFormat::RGBA4444, "RGBA4444"}, {TextureFormat::BGRA32, "BGRA32"}, {TextureFormat::RHalf, "RHalf"},
      {TextureFormat::RGHalf, "RGHalf"}, {TextureFormat::RGBAHalf, "RGBAHalf"}, {TextureFormat::RFloat, "RFloat"},
      {TextureFormat::RGFloat, "RGFloat"}, {TextureFormat::RGBAFloat, "RGBAFloat"}, {TextureFormat::YUY2, "YUY2"},
      {TextureFormat::RGB9e5Float, "RGB9e5Float"}, {TextureFormat::BC6H, "BC6H"}, {TextureFormat::BC7, "BC7"},
      {TextureFormat::BC4, "BC4"}, {TextureFormat::BC5, "BC5"}, {TextureFormat::DXT1Crunched, "DXT1Crunched"},
      {TextureFormat::DXT5Crunched, "DXT5Crunched"}, {TextureFormat::PVRTC_RGB2, "PVRTC_RGB2"},
      {TextureFormat::PVRTC_RGBA2, "PVRTC_RGBA2"}, {TextureFormat::PVRTC_RGB4, "PVRTC_RGB4"},
      {TextureFormat::PVRTC_RGBA4, "PVRTC_RGBA4"}, {TextureFormat::ETC_RGB4, "ETC_RGB4"},
      {TextureFormat::EAC_R, "EAC_R"}, {TextureFormat::EAC_R_SIGNED, "EAC_R_SIGNED"}, {TextureFormat::EAC_RG, "EAC_RG"},
      {TextureFormat::EAC_RG_SIGNED, "EAC_RG_SIGNED"}, {TextureFormat::ETC2_RGB, "ETC2_RGB"},
      {TextureFormat::ETC2_RGBA1, "ETC2_RGBA1"}, {TextureFormat::ETC2_RGBA8, "ETC2_RGBA8"},
      {TextureFormat::ASTC_4x4, "ASTC_4x4"}, {TextureFormat::ASTC_5x5, "ASTC_5x5"}, {TextureFormat::ASTC_6x6, "ASTC_6x6"},
      {TextureFormat::ASTC_8x8, "ASTC_8x8"}, {TextureFormat::ASTC_10x10, "ASTC_10x10"},
      {TextureFormat::ASTC_12x12, "ASTC_12x12"}, {TextureFormat::RG16, "RG16"}, {TextureFormat::R8, "R8"},
      {TextureFormat::ETC_RGB4Crunched, "ETC_RGB4Crunched"}, {TextureFormat::ETC2_RGBA8Crunched, "ETC2_RGBA8Crunched"},
  };
  return v;
}

// Render textures need their own table because the enumerations number shared names differently:
// RGB565 is 7 as a texture format and 4 here.
const std::vector<std::pair<RenderTextureFormat, const char*>>& RenderFormats() {
  static const std::vector<std::pair<RenderTextureFormat, const char*>> v = {
      {RenderTextureFormat::ARGB32, "ARGB32"}, {RenderTextureFormat::Depth, "Depth"},
      {RenderTextureFormat::ARGBHalf, "ARGBHalf"}, {RenderTextureFormat::Shadowmap, "Shadowmap"},
      {RenderTextureFormat::RGB565, "RGB565"}, {RenderTextureFormat::ARGB4444, "ARGB4444"},
      {RenderTextureFormat::ARGB1555, "ARGB1555"}, {RenderTextureFormat::Default, "Default"},
      {RenderTextureFormat::ARGB2101010, "ARGB2101010"}, {RenderTextureFormat::DefaultHDR, "DefaultHDR"},
      {RenderTextureFormat::ARGB64, "ARGB64"}, {RenderTextureFormat::ARGBFloat, "ARGBFloat"},
      {RenderTextureFormat::RGFloat, "RGFloat"}, {RenderTextureFormat::RGHalf, "RGHalf"},
      {RenderTextureFormat::RFloat, "RFloat"}, {RenderTextureFormat::RHalf, "RHalf"}, {RenderTextureFormat::R8, "R8"},
      {RenderTextureFormat::ARGBInt, "ARGBInt"}, {RenderTextureFormat::RGInt, "RGInt"},
      {RenderTextureFormat::RInt, "RInt"}, {RenderTextureFormat::BGRA32, "BGRA32"},
      {RenderTextureFormat::RGB111110Float, "RGB111110Float"}, {RenderTextureFormat::RG32, "RG32"},
      {RenderTextureFormat::RGBAUShort, "RGBAUShort"}, {RenderTextureFormat::RG16, "RG16"},
      {RenderTextureFormat::BGRA10101010_XR, "BGRA10101010_XR"}, {RenderTextureFormat::BGR101010_XR, "BGR101010_XR"},
      {RenderTextureFormat::R16, "R16"},
  };
  return v;
}

}  // namespace

std::string ToText(TextureFormat f) {
  for (auto& [k, n] : TextureFormats())
    if (k == f) return n;
  // A value without a row, such as one cast from 23, comes back as the digits "23" instead of
  // failing.
  return std::to_string(static_cast<int>(f));
}

std::string ToText(RenderTextureFormat f) {
  for (auto& [k, n] : RenderFormats())
    if (k == f) return n;
  return std::to_string(static_cast<int>(f));
}

// Gives the caller its own vector in table order, which follows ascending enumerator values.
std::vector<TextureFormat> AllTextureFormats() {
  std::vector<TextureFormat> out;
  for (auto& [k, n] : TextureFormats()) out.push_back(k);
  return out;
}

// Lists formats whether or not the current device supports them; filter with
// SupportsRenderTextureFormat where that matters.
std::vector<RenderTextureFormat> AllRenderTextureFormats() {
  std::vector<RenderTextureFormat> out;
  for (auto& [k, n] : RenderFormats()) out.push_back(k);
  return out;
}

// The answer is fixed in code and does not consult the device profile.
bool SupportsTextureFormat(TextureFormat f) {
  switch (f) {
    case TextureFormat::DXT1: case TextureFormat::DXT5: case TextureFormat::BC4: case TextureFormat::BC5:
    case TextureFormat::BC6H: case TextureFormat::BC7: case TextureFormat::DXT1Crunched:
    case TextureFormat::DXT5Crunched: case TextureFormat::PVRTC_RGB2: case TextureFormat::PVRTC_RGBA2:
    case TextureFormat::PVRTC_RGB4: case TextureFormat::PVRTC_RGBA4: case TextureFormat::YUY2:
      return false;
    // Whatever is not listed counts as supported, so a new enumerator, or a number with no name,
    // reports true until it gets a case above.
    default:
      return true;
  }
}

bool SupportsRenderTextureFormat(RenderTextureFormat f) {
  const auto& off = DeviceProfile::Current().unsupportedRenderTextureFormats;
  // The profile lists exclusions: a format absent from the list is supported, and an empty list
  // allows everything.
  return std::find(off.begin(), off.end(), f) == off.end();
}

// Depth, shadow map and integer formats report false even where the profile supports them as
// targets. The others follow the profile: ARGBHalf gives true unless the profile lists it as
// unsupported.
bool SupportsBlendingOnRenderTextureFormat(RenderTextureFormat f) {
  switch (f) {
    case RenderTextureFormat::Depth: case RenderTextureFormat::Shadowmap: case RenderTextureFormat::ARGBInt:
    case RenderTextureFormat::RGInt: case RenderTextureFormat::RInt:
      return false;
    default:
      return SupportsRenderTextureFormat(f);
  }
}

}  // namespace engine
