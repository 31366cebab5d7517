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
class Animation;
class Animator;
class ChromaticAberration;
class GameObject;
class Transform;
class Vignette;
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

// Null-safe for the object. The first mesh renderer among the object and its active descendants: its
// own material gets the sprite's texture under propName, with that property's offset and tiling set
// to the sprite's area (MapMeshHelpler). A null sprite is a script error.
void SetTexture(engine::GameObject* obj, const std::string& propName, engine::Sprite* sprite);

// ---- lights, depth and post effects
// The transform of the first directional light on the layer "Default" (its forward vector is
// logged), or null.
engine::Transform* GetLight();
// The colour of the object's light, when it has one.
void SetLightColor(engine::GameObject* obj, float r, float g, float b, float a);
// The enabled flag of the camera object's DepthRenderer, when it has one.
void SetDepthRendererEnable(engine::GameObject* cameraObj, bool enable);
// Null-safe: without a main camera or a post-processing layer on it nothing happens; otherwise the
// layer's enabled flag, and the active state of the object "PostProcessingVolume" when there is one
// (an inactive one is found too, so the volume can be switched back on).
void SetRUDCameraPostProcessLayerEnable(bool enable);
// Takes the vignette and chromatic-aberration settings of the "PostProcessingVolume" object's shared
// profile (when the object and its volume exist), then sets the active flag of each one taken.
void GetRUDPostProcessVolumeObj(bool enable);
// Chromatic-aberration intensity := param1, vignette intensity := param2, each when taken.
void SetRUDPostProcessingParam(float param1, float param2);
// The settings taken by GetRUDPostProcessVolumeObj (null until then, or once destroyed).
engine::Vignette* RudPostVignette();
engine::ChromaticAberration* RudPostChromaticAberration();

// ---- timelines (the first director among the object and its active descendants)
// 0 without a director.
double GetTimelineDuration(engine::GameObject* obj);
// Logs the director, stops it and plays it from the start. A script error without a director.
void PlayTimeline(engine::GameObject* obj);
void StopTimeline(engine::GameObject* obj);
// Stops the director, sets its initial time and plays it.
void SetTimelineInitialTime(engine::GameObject* obj, double time);

// ---- clips (null-safe)
// The name of the clip playing on layer 0; "" for a null animator or none playing.
std::string GetAnimName(engine::Animator* animator);
// The length of clip idx of the animator's controller when 1 <= idx < clip count; else 0.
float GetAnimationClipLength(engine::Animator* animator, int idx);
// The length of the legacy animation's named clip, or 0.
float GetAnimationClipLength(engine::Animation* animation, const std::string& state);

// ---- sizes
// Length, width and height of a model: its animation bounds, else the largest renderer bounds,
// times its world scale (x, z, y).
std::tuple<float, float, float> GetModelSize(engine::GameObject* obj);
engine::GameObject* NewCube();

}  // namespace Vorkelgame::LuaUtil
