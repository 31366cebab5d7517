#pragma once
// Mesh, material and render helpers of the script utility LuaUtil: small meshes built vertex by
// vertex through class-wide buffers, material copies and swaps, a premultiplied-alpha switch of the
// physically based shader family, clip-shader variants, render textures and model sizes.
//
// The buffers are shared by every caller: fill one and hand it to a mesh (which copies it) before
// starting the next. An index outside a buffer, a missing buffer and (where a comment does not say
// null-safe) a null or destroyed object throw std::invalid_argument / std::out_of_range, which the
// binding raises as script errors; nothing is written out of bounds.
#include <string>
#include <tuple>

namespace engine {
class GameObject;
class Material;
class Mesh;
class RenderTexture;
class Shader;
class Sprite;
class Texture2D;
}  // namespace engine

namespace Vorkelgame::LuaUtil {

// ---- mesh buffers
void SetVerticesBegin(int capacity);
void SetVerticesXYZ(int index, float x, float y, float z);
// The vertices of the object's own mesh (its mesh filter's instance) := the vertex buffer.
void SetVerticesEnd(engine::GameObject* obj);
void SetMeshVerticesEnd(engine::Mesh* mesh);
void SetUVsBegin(int capacity);
void SetUVsXY(int index, float x, float y);
void SetUvsEnd(engine::GameObject* obj);
void SetMeshUvsEnd(engine::Mesh* mesh);
void SetVertices4XYZ(int index, float x, float y, float z);
void SetVertices4Mesh(engine::Mesh* mesh);
void SetUvs4(int index, float x, float y);
void SetUvs4Mesh(engine::Mesh* mesh);
void SetTriangles6(engine::GameObject* obj, int t1, int t2, int t3, int t4, int t5, int t6);
void SetMeshTriangles6(engine::Mesh* mesh, int t1, int t2, int t3, int t4, int t5, int t6);
// The object's own mesh, or null without a mesh filter.
engine::Mesh* GetMesh(engine::GameObject* obj);
// Sizes of the shared buffers (for callers that check before writing).
int VertexBufferLength();
int UvBufferLength();

// ---- materials and shaders
// The material of the object's renderer, else of the first renderer among its active descendants;
// null (logged) without one.
engine::Material* GetMaterial(engine::GameObject* obj);
// Null-safe. A new copy of the first shared material on the object's renderer, else on its direct
// children's renderers in order; null when there is none.
engine::Material* CreatMaterial(engine::GameObject* obj);
// Null-safe. Shared material of the object's renderer and of every direct child's renderer.
void ChangeMaterial(engine::GameObject* obj, engine::Material* material);
// Null-safe. SetShaderColor on the shared material of the object and of each direct child.
void SetWarObjColor(engine::GameObject* obj, const std::string& propertyName, float r, float g, float b);
// Null-safe. The colour (r, g, b, 1).
void SetShaderColor(engine::Material* material, const std::string& propertyName, float r, float g, float b);
void SetShaderColor(engine::Material* material, int propertyId, float r, float g, float b);
// Null-safe. The first renderer among the object and its active descendants gets the material first.
void AddMaterial(engine::GameObject* obj, engine::Material* material);
// Null-safe. Removes the shared material at index (an index past the end is logged; a negative one
// removes nothing).
void DelMaterial(engine::GameObject* obj, int index);
// Switches a "vorkelgame/PBR/Standard..." material to premultiplied transparency in place and returns
// it; null (logged) for other materials.
engine::Material* GetTransparentPBR(engine::Material* material);
// Renderers named with "RUD" among the object and its active descendants: their materials take the
// "<shader>-Clip" variant where one exists.
void SetRUDMaterials(engine::GameObject* obj, const std::string& shaderName);
// The shader registry's shader of that name (ShaderHelper), or null.
engine::Shader* ShaderFind(const std::string& name);
// The sprite's texture itself when the sprite is as wide as it, else a new texture of the sprite's pixels.
engine::Texture2D* ConvertSprite2Texture(engine::Sprite* sprite);
engine::RenderTexture* CreateRenderTexture(int width, int height, int depth, int antiAliasing);
// Null-safe.
void ReleaseRenderTexture(engine::RenderTexture* texture);

// ---- sizes
// Length, width and height of a model: its animation bounds, else the largest renderer bounds,
// times its world scale (x, z, y).
std::tuple<float, float, float> GetModelSize(engine::GameObject* obj);
engine::GameObject* NewCube();

}  // namespace Vorkelgame::LuaUtil
