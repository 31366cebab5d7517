#pragma once
// The engine's built-in primitive meshes.
#include "engine/render/Mesh.h"

namespace Vorkelgame {

struct MeshUtil {
  // The built-in mesh, or null with the error "加载内置网格 : <type> 失败" (engine log).
  static engine::Mesh* GetPrimitiveMesh(engine::PrimitiveType primitiveType);
  // Sphere 768, Capsule 832, Cylinder 80, Cube 12, Plane 200, Quad 2; any other value 0.
  static int GetPrimitiveMeshTriCount(engine::PrimitiveType primitiveType);
};

}  // namespace Vorkelgame
