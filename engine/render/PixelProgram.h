#pragma once
// Pixel programs of the software device. A shader description names each pass's program; a material's
// pass runs it when blitted (Graphics::Blit) or when a mesh is drawn with it.
#include <string>

#include "engine/math/Color32.h"

namespace engine {

class Material;
class Texture;

// Lit and Reflection are programs of drawn meshes (blitted they copy): "lit" lights the surface (Lighting.h);
// "reflection:<texture property>" shows the texture at the pixel's place in the camera's viewport
// (a planar reflection rendered by a camera with the same projection), times the vertex colour and
// "_Color"; without the texture set it draws unlit. "reflection" alone reads "_ReflectionTex".
enum class PixelProgram { Unlit, Copy, Blur, LinearDepth, PackedDepth, Mask, Projector, Lit, Reflection };

PixelProgram PixelProgramFromName(const std::string& name);
// The program of the material's pass (-1: pass 0); Unlit without a material or program.
PixelProgram PixelProgramOf(const Material* material, int pass);
// The texture property a reflection pass reads ("" for other programs).
std::string ReflectionTextureOf(const Material* material, int pass);

// Depth in [0, 1] in four bytes (r most significant) and back; linear depth keeps it in r, g and b.
Color32 PackDepth(float v01);
float UnpackDepth(Color32 c);
Color32 LinearDepthColor(float v01);

// Runs the pass over `source` into `dest` (both sized): copy and unlit sample the source, blur averages the source at ±1 texel of "_MainTex_TexelSize"
// (the source's texel size when unset) with weights 1-2-1 in each direction, mask writes "_Color" where
// the source is not transparent and clear elsewhere. Depth and projector passes copy.
void RunBlitProgram(const Texture* source, Texture* dest, const Material* material, int pass);

}  // namespace engine
