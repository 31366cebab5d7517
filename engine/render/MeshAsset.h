#pragma once
// The `mesh` asset kind: our own JSON mesh file (docs/content-format.md) with vertices, normals,
// texture coordinates, colours, submesh triangles, bone weights (four per vertex) and bind poses.
#include <string>
#include <string_view>

namespace engine {

class Mesh;

// A mesh from the file's bytes; null with `error` set when the bytes are not a valid mesh file.
Mesh* MeshFromJson(std::string_view bytes, const std::string& name, std::string* error = nullptr);
// Installs the factory of the kind.
void RegisterMeshAssetKind();

}  // namespace engine
