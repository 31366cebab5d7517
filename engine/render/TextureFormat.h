/*
 * Numbers the formats explicitly and declares functions that name, list and test them for support.
 * Texture and render-texture formats are separate types, so the ToText overloads choose the right
 * table from the argument's type.
 */
#pragma once
// Texture and render-texture formats with the engine's numbering, and related enumerations.
#include <string>
#include <vector>

namespace engine {

// The numbers have gaps (6, 8, 11 and 23, for example) and 0 names no format, so a zeroed value
// matches no enumerator.
enum class TextureFormat {
  Alpha8 = 1, ARGB4444 = 2, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGB565 = 7, R16 = 9, DXT1 = 10, DXT5 = 12,
  RGBA4444 = 13, BGRA32 = 14, RHalf = 15, RGHalf = 16, RGBAHalf = 17, RFloat = 18, RGFloat = 19, RGBAFloat = 20,
  YUY2 = 21, RGB9e5Float = 22, BC6H = 24, BC7 = 25, BC4 = 26, BC5 = 27, DXT1Crunched = 28, DXT5Crunched = 29,
  PVRTC_RGB2 = 30, PVRTC_RGBA2 = 31, PVRTC_RGB4 = 32, PVRTC_RGBA4 = 33, ETC_RGB4 = 34, EAC_R = 41,
  EAC_R_SIGNED = 42, EAC_RG = 43, EAC_RG_SIGNED = 44, ETC2_RGB = 45, ETC2_RGBA1 = 46, ETC2_RGBA8 = 47,
  ASTC_4x4 = 48, ASTC_5x5 = 49, ASTC_6x6 = 50, ASTC_8x8 = 51, ASTC_10x10 = 52, ASTC_12x12 = 53, RG16 = 62,
  R8 = 63, ETC_RGB4Crunched = 64, ETC2_RGBA8Crunched = 65,
};

// Here 0 is ARGB32, which is 5 in TextureFormat; converting by number between the two types would
// change the format.
enum class RenderTextureFormat {
  ARGB32 = 0, Depth = 1, ARGBHalf = 2, Shadowmap = 3, RGB565 = 4, ARGB4444 = 5, ARGB1555 = 6, Default = 7,
  ARGB2101010 = 8, DefaultHDR = 9, ARGB64 = 10, ARGBFloat = 11, RGFloat = 12, RGHalf = 13, RFloat = 14, RHalf = 15,
  R8 = 16, ARGBInt = 17, RGInt = 18, RInt = 19, BGRA32 = 20, RGB111110Float = 22, RG32 = 23, RGBAUShort = 24,
  RG16 = 25, BGRA10101010_XR = 26, BGR101010_XR = 27, R16 = 28,
};

enum class RenderTextureReadWrite { Default = 0, Linear = 1, sRGB = 2 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

std::string ToText(TextureFormat f);
std::string ToText(RenderTextureFormat f);
std::vector<TextureFormat> AllTextureFormats();
std::vector<RenderTextureFormat> AllRenderTextureFormats();

// What the software device supports: every uncompressed format and the mobile compressed families.
bool SupportsTextureFormat(TextureFormat f);
// Depends on the current device profile, unlike SupportsTextureFormat, whose answer is fixed.
bool SupportsRenderTextureFormat(RenderTextureFormat f);
bool SupportsBlendingOnRenderTextureFormat(RenderTextureFormat f);

}  // namespace engine
