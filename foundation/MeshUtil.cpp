/*
 * Looks up built-in primitive meshes and gives triangle counts from a fixed table, so asking for a
 * count loads no mesh.
 */
#include "foundation/MeshUtil.h"

#include "engine/core/Debug.h"

namespace Vorkelgame {

engine::Mesh* MeshUtil::GetPrimitiveMesh(engine::PrimitiveType primitiveType) {
  engine::Mesh* mesh = engine::Mesh::GetBuiltin(primitiveType);
  // The error does not stop the call: null is still returned, and callers must test for it.
  if (!mesh) engine::Debug::LogError("加载内置网格 : " + engine::ToText(primitiveType) + " 失败");
  return mesh;
}

int MeshUtil::GetPrimitiveMeshTriCount(engine::PrimitiveType primitiveType) {
  switch (primitiveType) {
    case engine::PrimitiveType::Sphere: return 768;
    case engine::PrimitiveType::Capsule: return 832;
    case engine::PrimitiveType::Cylinder: return 80;
    // Six faces of two triangles each.
    case engine::PrimitiveType::Cube: return 12;
    case engine::PrimitiveType::Plane: return 200;
    case engine::PrimitiveType::Quad: return 2;
  }
  return 0;
}

}  // namespace Vorkelgame
