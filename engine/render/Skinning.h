#pragma once
// Skinning on the CPU: linear blend of a mesh's vertices by one matrix per bone, for skinned mesh
// renderers (bone transforms and bind poses) and for the GPU-skinning program of the software
// device, which reads the bone matrices of a frame from an animation texture.
//
// Animation texture layout: frame slot f starts at pixel f * "_NumPixelsPerFrame" (pixels counted
// row by row from the bottom left); bone b of the frame takes the three pixels b*3 .. b*3+2, the
// rows of its 3x4 skin matrix (model space), each pixel (x, y, z, w) = (m_r0, m_r1, m_r2, m_r3).
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class Renderer;
class Texture2D;

// The vertices blended by the skin matrices (the mesh's own vertices without bone weights).
std::vector<Vector3> SkinVertices(const Mesh& mesh, const std::vector<Matrix4x4>& skin);

class GpuSkinning {
 public:
  // True when the material carries an animation texture and the block a frame slot.
  static bool Applies(const Material* material, const MaterialPropertyBlock* block);
  // The skin matrices of one frame slot.
  static std::vector<Matrix4x4> FrameMatrices(const Texture2D& texture, int slot, int pixelsPerFrame);
  // World vertices a renderer draws: skinned by the program when it applies (mesh renderers with
  // an animation texture), skinned by its bones for skinned mesh renderers, else transformed.
  static std::vector<Vector3> WorldVertices(const Renderer& renderer);
};

}  // namespace engine
