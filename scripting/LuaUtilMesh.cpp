/*
 * Lets scripts build meshes and adjust materials, lights, post effects, timelines and render
 * textures. Mesh data travels through one set of shared buffers: a Begin call sizes and clears a
 * buffer, indexed setters fill it, and an End call uploads it to a mesh; quads use fixed buffers
 * of four corners without a Begin. The post effect settings found by GetRUDPostProcessVolumeObj
 * stay in the same shared state for SetRUDPostProcessingParam. Bad mesh arguments throw, whereas
 * many of the material helpers return quietly or log.
 */
#include "scripting/LuaUtilMesh.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "animation/AnimationPlayer.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcess.h"
#include "engine/scene/Scene.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "content/ShaderHelper.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/Logman.h"
#include "foundation/StringExpansion.h"
#include "render/DepthRenderer.h"
#include "world/MapMeshHelpler.h"

namespace Vorkelgame::LuaUtil {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Renderer;
using engine::Vector2;
using engine::Vector3;

// The class-wide buffers.
struct Buffers {
  std::vector<Vector3> tempVertices;
  // Tells "no Begin yet" from "Begin with capacity 0", which leaves the vector empty in both
  // cases.
  bool hasVertices = false;
  std::vector<Vector2> tempUvs;
  bool hasUvs = false;
  // Corners of one quad. They have their size from the start and keep their values between quads.
  std::vector<Vector3> vertices4 = std::vector<Vector3>(4);
  std::vector<Vector2> uvs4 = std::vector<Vector2>(4);
  // Scratch space for six indices, overwritten in full before each upload.
  std::vector<int> triangles = std::vector<int>(6);
  // Both settings are empty until GetRUDPostProcessVolumeObj has found a volume whose profile
  // holds them.
  engine::Ref<engine::Vignette> rudPostVignette;
  engine::Ref<engine::ChromaticAberration> rudPostChromaticAberration;
};
// One instance for the whole process, created on first use and not locked while in use. Two meshes
// must therefore be filled one after the other; a second Begin in between wipes the first one's
// data.
Buffers& B() {
  static Buffers b;
  return b;
}

// Largest buffer a script may ask for.
constexpr int kMaxCapacity = 1 << 24;

// The check comes before the cast to size_t, where -1 would turn into a gigantic size. Both 0 and
// the limit itself, 16777216, are accepted.
int NeedCapacity(int capacity, const char* op) {
  if (capacity < 0 || capacity > kMaxCapacity)
    throw std::invalid_argument(std::string(op) + ": capacity " + std::to_string(capacity) + " is outside 0.." +
                                std::to_string(kMaxCapacity));
  return capacity;
}

template <class V>
V& At(std::vector<V>& buffer, int index, const char* op) {
  // Indices count from 0: capacity 4 allows 0..3. Before the first Begin the growing buffers are
  // empty, so every index throws.
  if (index < 0 || static_cast<size_t>(index) >= buffer.size())
    throw std::out_of_range(std::string(op) + ": index " + std::to_string(index) + " is outside the buffer of " +
                            std::to_string(buffer.size()));
  return buffer[static_cast<size_t>(index)];
}

// Returns its argument so that the check can stand inside a longer expression. The pointer is
// tested first because IsDestroyed needs an object to ask.
GameObject* NeedObject(GameObject* obj, const char* op) {
  if (!obj || obj->IsDestroyed()) throw std::invalid_argument(std::string(op) + ": the object is null or destroyed");
  return obj;
}

Mesh* NeedMesh(Mesh* mesh, const char* op) {
  if (!mesh || mesh->IsDestroyed()) throw std::invalid_argument(std::string(op) + ": the mesh is null or destroyed");
  return mesh;
}

// For callers that cannot go on without a MeshFilter; GetMesh returns null in that case instead.
Mesh* OwnMesh(GameObject* obj, const char* op) {
  auto* filter = NeedObject(obj, op)->GetComponent<engine::MeshFilter>();
  if (!filter) throw std::invalid_argument(std::string(op) + ": the object '" + obj->name() + "' has no MeshFilter");
  return filter->mesh();
}

bool Alive(const engine::Object* o) { return o && !o->IsDestroyed(); }

// The object's renderer, else the first one among its active descendants.
Renderer* FirstRenderer(GameObject* obj) {
  // Material calls built on this change a single renderer, unlike those built on SelfAndChildren.
  if (Renderer* r = obj->GetComponent<Renderer>()) return r;
  return obj->GetComponentInChildren<Renderer>();
}

// One level deep: the object first, then its direct children. Grandchildren are not reached.
std::vector<GameObject*> SelfAndChildren(GameObject* obj) {
  std::vector<GameObject*> out{obj};
  for (engine::Transform* c : obj->transform()->children()) out.push_back(c->gameObject());
  return out;
}

void SetVertices(Mesh* mesh, const std::vector<Vector3>& v) { mesh->set_vertices(v); }

constexpr const char* kVolumeObject = "PostProcessingVolume";

// The named object: an active one first (as GameObject::Find), else an inactive one.
GameObject* FindAnyObject(const std::string& name) {
  if (GameObject* go = GameObject::Find(name)) return go;
  // This search is needed because SetRUDCameraPostProcessLayerEnable(false) deactivates the volume
  // object, which Find then no longer returns; without it the object could not be switched on
  // again. The first match in scene order wins.
  for (engine::Scene* scene : engine::SceneManager::AllScenes())
    for (GameObject* go : scene->AllObjects())
      if (go->name() == name) return go;
  return nullptr;
}

engine::PlayableDirector* NeedDirector(GameObject* obj, const char* op) {
  auto* d = NeedObject(obj, op)->GetComponentInChildren<engine::PlayableDirector>();
  if (!d) throw std::invalid_argument(std::string(op) + ": the object '" + obj->name() + "' has no PlayableDirector");
  return d;
}

}  // namespace

// ---- mesh buffers

void SetVerticesBegin(int capacity) {
  // Old contents are dropped and every entry becomes zero. After SetVerticesBegin(3), setting only
  // 0 and 2 leaves vertex 1 at the origin.
  B().tempVertices.assign(static_cast<size_t>(NeedCapacity(capacity, "SetVerticesBegin")), Vector3::zero());
  B().hasVertices = true;
}

void SetVerticesXYZ(int index, float x, float y, float z) { At(B().tempVertices, index, "SetVerticesXYZ") = {x, y, z}; }

void SetMeshVerticesEnd(Mesh* mesh) {
  NeedMesh(mesh, "SetMeshVerticesEnd");
  if (!B().hasVertices) throw std::invalid_argument("SetMeshVerticesEnd: no vertex buffer (call SetVerticesBegin first)");
  // The buffer is uploaded whole and stays filled, so further End calls can give the same vertices
  // to other meshes until the next Begin.
  SetVertices(mesh, B().tempVertices);
}

void SetVerticesEnd(GameObject* obj) {
  Mesh* mesh = OwnMesh(obj, "SetVerticesEnd");
  if (!B().hasVertices) throw std::invalid_argument("SetVerticesEnd: no vertex buffer (call SetVerticesBegin first)");
  SetVertices(mesh, B().tempVertices);
}

void SetUVsBegin(int capacity) {
  // Sized independently of the vertex buffer; VertexBufferLength and UvBufferLength let a caller
  // compare the two.
  B().tempUvs.assign(static_cast<size_t>(NeedCapacity(capacity, "SetUVsBegin")), Vector2::zero());
  B().hasUvs = true;
}

void SetUVsXY(int index, float x, float y) { At(B().tempUvs, index, "SetUVsXY") = {x, y}; }

void SetMeshUvsEnd(Mesh* mesh) {
  NeedMesh(mesh, "SetMeshUvsEnd");
  if (!B().hasUvs) throw std::invalid_argument("SetMeshUvsEnd: no UV buffer (call SetUVsBegin first)");
  mesh->set_uv(B().tempUvs);
}

void SetUvsEnd(GameObject* obj) {
  Mesh* mesh = OwnMesh(obj, "SetUvsEnd");
  if (!B().hasUvs) throw std::invalid_argument("SetUvsEnd: no UV buffer (call SetUVsBegin first)");
  mesh->set_uv(B().tempUvs);
}

void SetVertices4XYZ(int index, float x, float y, float z) {
  if (B().vertices4.size() != 4) B().vertices4.assign(4, Vector3::zero());
  // A corner that is not set again keeps its value from the previous quad, so set all four when
  // the shape changes.
  At(B().vertices4, index, "SetVertices4XYZ") = {x, y, z};
}

void SetVertices4Mesh(Mesh* mesh) { SetVertices(NeedMesh(mesh, "SetVertices4Mesh"), B().vertices4); }

void SetUvs4(int index, float x, float y) { At(B().uvs4, index, "SetUvs4") = {x, y}; }

void SetUvs4Mesh(Mesh* mesh) { NeedMesh(mesh, "SetUvs4Mesh")->set_uv(B().uvs4); }

// Two triangles, three indices each: 0, 1, 2, 0, 2, 3 covers a quad with corners 0..3. Upload the
// vertices first, because the mesh refuses indices that have no vertex yet.
void SetMeshTriangles6(Mesh* mesh, int t1, int t2, int t3, int t4, int t5, int t6) {
  NeedMesh(mesh, "SetMeshTriangles6");
  B().triangles = {t1, t2, t3, t4, t5, t6};
  // Indices past the vertices are refused (and logged) by the mesh.
  mesh->set_triangles(B().triangles);
}

void SetTriangles6(GameObject* obj, int t1, int t2, int t3, int t4, int t5, int t6) {
  Mesh* mesh = OwnMesh(obj, "SetTriangles6");
  B().triangles = {t1, t2, t3, t4, t5, t6};
  mesh->set_triangles(B().triangles);
}

Mesh* GetMesh(GameObject* obj) {
  auto* filter = NeedObject(obj, "GetMesh")->GetComponent<engine::MeshFilter>();
  return filter ? filter->mesh() : nullptr;
}

// 0 before the first SetVerticesBegin, otherwise the capacity last asked for, however many entries
// were set.
int VertexBufferLength() { return static_cast<int>(B().tempVertices.size()); }
int UvBufferLength() { return static_cast<int>(B().tempUvs.size()); }

// ---- materials and shaders

Material* GetMaterial(GameObject* obj) {
  Renderer* r = FirstRenderer(NeedObject(obj, "GetMaterial"));
  // A missing renderer is logged and gives null, while a null or destroyed object has already
  // thrown above.
  if (!r) {
    Logman::LogError("couldn't find renderer in gameobject name = " + obj->name());
    return nullptr;
  }
  if (Material* m = r->material()) return m;
  // Fallback for a renderer whose first slot yields nothing; the result can still be null, so
  // callers must check it.
  const std::vector<Material*> all = r->materials();
  return all.empty() ? nullptr : all.front();
}

Material* CreatMaterial(GameObject* obj) {
  if (!Alive(obj)) return nullptr;
  for (GameObject* go : SelfAndChildren(obj)) {
    Renderer* r = go->GetComponent<Renderer>();
    // The first renderer with a material supplies the source. The new material is handed to the
    // caller and not assigned to any renderer; ChangeMaterial can do that.
    if (r && r->sharedMaterial()) return Material::Create(r->sharedMaterial());
  }
  return nullptr;
}

void ChangeMaterial(GameObject* obj, Material* material) {
  if (!Alive(obj) || !Alive(material)) return;
  // The renderers then share this one material, so a later change to it shows on each of them.
  for (GameObject* go : SelfAndChildren(obj))
    if (Renderer* r = go->GetComponent<Renderer>()) r->set_sharedMaterial(material);
}

void SetWarObjColor(GameObject* obj, const std::string& propertyName, float r, float g, float b) {
  if (!Alive(obj)) return;
  for (GameObject* go : SelfAndChildren(obj)) {
    Renderer* rd = go->GetComponent<Renderer>();
    // Writes to the shared material, so other objects that use the same material change colour
    // too.
    if (rd && rd->sharedMaterial()) SetShaderColor(rd->sharedMaterial(), propertyName, r, g, b);
  }
}

void SetShaderColor(Material* material, const std::string& propertyName, float r, float g, float b) {
  if (!Alive(material)) return;
  // The name is turned into an id here; callers that set a colour often can keep the id and use
  // the other overload directly.
  SetShaderColor(material, engine::Shader::PropertyToID(propertyName), r, g, b);
}

void SetShaderColor(Material* material, int propertyId, float r, float g, float b) {
  if (!Alive(material)) return;
  // Alpha is fixed at 1; these calls cannot make a material translucent.
  material->SetColor(propertyId, engine::Color(r, g, b, 1.0f));
}

void AddMaterial(GameObject* obj, Material* material) {
  if (!Alive(obj) || !Alive(material)) return;
  Renderer* r = FirstRenderer(obj);
  if (!r) return;
  // The new material goes in front: adding M to [A, B] gives [M, A, B], so DelMaterial with index
  // 0 undoes it as long as the list has not changed.
  std::vector<Material*> list{material};
  for (Material* m : r->sharedMaterials()) list.push_back(m);
  r->set_sharedMaterials(list);
}

void DelMaterial(GameObject* obj, int index) {
  if (!Alive(obj)) return;
  Renderer* r = FirstRenderer(obj);
  if (!r) return;
  const std::vector<Material*> old = r->sharedMaterials();
  if (index >= static_cast<int>(old.size())) {
    Logman::LogError("索引超出数组长度！！");
    return;
  }
  std::vector<Material*> list;
  // Rebuilds the list without one slot: index 1 of [M, A, B] leaves [M, B]. A negative index
  // matches no slot, so the list is written back unchanged.
  for (int i = 0; i < static_cast<int>(old.size()); ++i)
    if (i != index) list.push_back(old[static_cast<size_t>(i)]);
  r->set_sharedMaterials(list);
}

// Changes the given material in place and returns the same pointer, not a copy. The three checks
// run before the first change, so a refused material stays as it was and the result is null.
Material* GetTransparentPBR(Material* material) {
  if (!Alive(material)) {
    Logman::LogError("Origin material is null!!");
    return nullptr;
  }
  engine::Shader* shader = material->shader();
  if (!shader) {
    Logman::LogError("Origin material shader is null!!");
    return nullptr;
  }
  // A prefix test, so variants whose names continue after "Standard" are accepted as well.
  if (!StringExpansion::BetterStartsWith(shader->name(), "vorkelgame/PBR/Standard")) {
    Logman::LogError("Origin material shader not PBR!!");
    return nullptr;
  }
  material->SetOverrideTag("RenderType", "Transparent");
  material->SetInt("_SrcBlend", 1);
  material->SetInt("_DstBlend", 10);
  material->SetInt("_ZWrite", 1);
  // Of the three alpha keywords only the premultiplied one stays on, whichever was set before.
  material->DisableKeyword("_ALPHATEST_ON");
  material->DisableKeyword("_ALPHABLEND_ON");
  material->EnableKeyword("_ALPHAPREMULTIPLY_ON");
  material->set_renderQueue(3100);
  return material;
}

// The unnamed string argument has no effect. Renderers whose object name contains "RUD" are
// handled, the rest are skipped.
void SetRUDMaterials(GameObject* obj, const std::string&) {
  NeedObject(obj, "SetRUDMaterials");
  for (Renderer* r : obj->GetComponentsInChildren<Renderer>()) {
    if (r->gameObject()->name().find("RUD") == std::string::npos) continue;
    for (Material* m : r->materials()) {
      if (!m || !m->shader()) continue;
      // A shader named X is replaced by X-Clip when that exists, else it stays. A repeated call
      // looks for X-Clip-Clip, so it changes nothing unless such a shader exists.
      if (engine::Shader* clip = ShaderFind(m->shader()->name() + "-Clip")) m->set_shader(clip);
    }
  }
}

engine::Shader* ShaderFind(const std::string& name) { return ShaderHelper::Find(name); }

void SetTexture(GameObject* obj, const std::string& propName, engine::Sprite* sprite) {
  if (!Alive(obj)) return;
  // A missing object is ignored, but a missing sprite throws, since the code below reads the
  // sprite's texture.
  if (!Alive(sprite)) throw std::invalid_argument("SetTexture: the sprite is null or destroyed");
  auto* r = obj->GetComponentInChildren<engine::MeshRenderer>();
  if (!r) return;
  Material* m = r->material();
  if (!m) return;
  m->SetTexture(propName, sprite->texture());
  MapMeshHelpler::SetTextureOffsetAndTill(m, propName, sprite);
}

// ---- lights, depth and post effects

engine::Transform* GetLight() {
  // Looked up once before the loop. If several directional lights are on this layer, the first one
  // listed is returned; without one the result is null.
  const int defaultLayer = engine::LayerMask::NameToLayer("Default");
  for (engine::Light* l : engine::SceneManager::FindObjectsOfType<engine::Light>()) {
    if (l->type() != engine::LightType::Directional || l->gameObject()->layer() != defaultLayer) continue;
    Logman::Log(engine::ToText(l->transform()->forward()));
    return l->transform();
  }
  return nullptr;
}

void SetLightColor(GameObject* obj, float r, float g, float b, float a) {
  if (auto* l = NeedObject(obj, "SetLightColor")->GetComponent<engine::Light>()) l->set_color(engine::Color(r, g, b, a));
}

void SetDepthRendererEnable(GameObject* cameraObj, bool enable) {
  if (auto* d = NeedObject(cameraObj, "SetDepthRendererEnable")->GetComponent<DepthRenderer>()) d->set_enabled(enable);
}

void SetRUDCameraPostProcessLayerEnable(bool enable) {
  engine::Camera* cam = engine::Camera::main();
  auto* layer = cam ? cam->GetComponent<engine::PostProcessLayer>() : nullptr;
  // Without a main camera or a layer on it the call stops here, so the volume object is left alone
  // too.
  if (!layer) return;
  layer->set_enabled(enable);
  if (GameObject* volume = FindAnyObject(kVolumeObject)) volume->SetActive(enable);
}

void GetRUDPostProcessVolumeObj(bool enable) {
  GameObject* go = FindAnyObject(kVolumeObject);
  auto* volume = go ? go->GetComponent<engine::PostProcessVolume>() : nullptr;
  // A found volume replaces both stored settings, with null where its profile lacks one. If no
  // volume is found, the settings from an earlier call are kept and still switched below.
  if (volume) {
    engine::PostProcessProfile* profile = volume->sharedProfile();
    engine::Vignette* v = nullptr;
    engine::ChromaticAberration* c = nullptr;
    if (profile) {
      profile->TryGetSettings(v);
      profile->TryGetSettings(c);
    }
    B().rudPostVignette = v;
    B().rudPostChromaticAberration = c;
  }
  if (engine::Vignette* v = B().rudPostVignette.get()) v->active = enable;
  if (engine::ChromaticAberration* c = B().rudPostChromaticAberration.get()) c->active = enable;
}

void SetRUDPostProcessingParam(float param1, float param2) {
  // The first value is the chromatic aberration, the second the vignette. A setting that has not
  // been found is skipped silently.
  if (engine::ChromaticAberration* c = B().rudPostChromaticAberration.get()) c->intensity.value = param1;
  if (engine::Vignette* v = B().rudPostVignette.get()) v->intensity.value = param2;
}

engine::Vignette* RudPostVignette() { return B().rudPostVignette.get(); }
engine::ChromaticAberration* RudPostChromaticAberration() { return B().rudPostChromaticAberration.get(); }

// ---- timelines

double GetTimelineDuration(GameObject* obj) {
  auto* d = NeedObject(obj, "GetTimelineDuration")->GetComponentInChildren<engine::PlayableDirector>();
  // Returns 0 without a director, while the play and stop calls throw in that case.
  return d ? d->duration() : 0.0;
}

void PlayTimeline(GameObject* obj) {
  engine::PlayableDirector* d = NeedDirector(obj, "PlayTimeline");
  Logman::Log(d->ToString());
  // Stopped first, so that a timeline already running is restarted by Play.
  d->Stop();
  d->Play();
}

void StopTimeline(GameObject* obj) { NeedDirector(obj, "StopTimeline")->Stop(); }

void SetTimelineInitialTime(GameObject* obj, double time) {
  engine::PlayableDirector* d = NeedDirector(obj, "SetTimelineInitialTime");
  d->Stop();
  // Set between Stop and Play so that the new run is the one that uses this start time.
  d->set_initialTime(time);
  d->Play();
}

// ---- clips

std::string GetAnimName(engine::Animator* animator) {
  if (!Alive(animator)) return "";
  // Only layer 0 is asked, and when several clips are reported there the first one gives the name.
  // An empty result means no animator or no clip.
  const std::vector<engine::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
  if (clips.empty() || !clips.front().clip) return "";
  return clips.front().clip->name();
}

float GetAnimationClipLength(engine::Animator* animator, int idx) {
  if (!Alive(animator)) return 0.0f;
  engine::RuntimeAnimatorController* ctrl = animator->runtimeAnimatorController();
  if (!ctrl) return 0.0f;
  const std::vector<engine::AnimationClip*> clips = ctrl->animationClips();
  if (idx < 1 || idx >= static_cast<int>(clips.size())) return 0.0f;
  return clips[static_cast<size_t>(idx)]->length();
}

float GetAnimationClipLength(engine::Animation* animation, const std::string& state) {
  if (!Alive(animation)) return 0.0f;
  const engine::AnimationClip* clip = animation->GetClip(state);
  // A result of 0 stands for a missing clip as well as for one without length.
  return clip ? clip->length() : 0.0f;
}

engine::Texture2D* ConvertSprite2Texture(engine::Sprite* sprite) {
  if (!Alive(sprite)) throw std::invalid_argument("ConvertSprite2Texture: the sprite is null or destroyed");
  engine::Texture2D* source = sprite->texture();
  if (!source) throw std::invalid_argument("ConvertSprite2Texture: the sprite has no texture");
  const engine::Rect rect = sprite->rect();
  // A sprite as wide as its texture gets the texture itself, not a copy. Callers must not destroy
  // or repaint the result without knowing which of the two they hold.
  if (static_cast<int>(rect.width) == source->width()) return source;
  engine::Rect area = sprite->textureRect();
  // When the sprite reports an empty texture area, its full rectangle is used as the source
  // instead.
  if (area.width <= 0 || area.height <= 0) area = rect;
  const int w = std::max(1, static_cast<int>(rect.width)), h = std::max(1, static_cast<int>(rect.height));
  // The sprite lies inside its texture; the copy never exceeds either size.
  const int bw = std::min({w, static_cast<int>(area.width), source->width()});
  // For a 64 x 64 sprite with a 60 x 50 area in a larger texture, the result is 64 x 64 and a 60 x
  // 50 block is copied to its corner at 0, 0. The other pixels are not written here.
  const int bh = std::min({h, static_cast<int>(area.height), source->height()});
  auto* out = engine::Texture2D::Create(w, h);
  out->SetPixels(0, 0, bw, bh, source->GetPixels(static_cast<int>(area.x), static_cast<int>(area.y), bw, bh));
  out->Apply();
  return out;
}

engine::RenderTexture* CreateRenderTexture(int width, int height, int depth, int antiAliasing) {
  const int maxSize = engine::SystemInfo::maxTextureSize();
  if (width < 1 || height < 1 || width > maxSize || height > maxSize)
    throw std::invalid_argument("CreateRenderTexture: the size " + std::to_string(width) + " x " + std::to_string(height) +
                                " is outside 1.." + std::to_string(maxSize));
  // The texture comes from the temporary pool, so the caller should hand it back through
  // ReleaseRenderTexture.
  return engine::RenderTexture::GetTemporary(width, height, depth, engine::RenderTextureFormat::ARGB32,
                                             engine::RenderTextureReadWrite::Default, antiAliasing);
}

void ReleaseRenderTexture(engine::RenderTexture* texture) {
  // Null and destroyed textures are ignored, so cleanup code can call this without checking first.
  if (Alive(texture)) engine::RenderTexture::ReleaseTemporary(texture);
}

// ---- sizes

std::tuple<float, float, float> GetModelSize(GameObject* obj) {
  NeedObject(obj, "GetModelSize");
  float L = 0, W = 0, H = 0;
  if (auto* player = obj->GetComponentInChildren<AnimationPlayer>()) {
    const Vector3 s = player->GetBounds().size();
    // Length is x, width is z and height is y. The same mapping is used in the other branch and
    // for the scale, so change them together.
    L = s.x;
    W = s.z;
    H = s.y;
  } else {
    // Keeps the largest value per axis, not the size of a box around everything: x 2, y 5 and x 3,
    // y 1 give length 3 and height 5.
    auto largest = [&](const auto& renderers) {
      for (auto* r : renderers) {
        const Vector3 s = r->bounds().size();
        L = std::max(L, s.x);
        W = std::max(W, s.z);
        H = std::max(H, s.y);
      }
    };
    const auto skinned = obj->GetComponentsInChildren<engine::SkinnedMeshRenderer>();
    const auto meshes = obj->GetComponentsInChildren<engine::MeshRenderer>();
    // One skinned renderer is enough for the plain mesh renderers to be left out of the
    // measurement.
    if (!skinned.empty()) {
      largest(skinned);
    } else if (!meshes.empty()) {
      largest(meshes);
    } else {
      Logman::LogWarning("Sorry, couldn't get size, name = " + obj->name());
      L = W = H = 1;
    }
  }
  const Vector3 scale = obj->transform()->lossyScale();
  // The scale applies to the fallback too: a model without renderers at scale 2, 2, 2 reports 2,
  // 2, 2.
  return {L * scale.x, W * scale.z, H * scale.y};
}

GameObject* NewCube() { return GameObjectUtil::CreatePrimitive(engine::PrimitiveType::Cube); }

}  // namespace Vorkelgame::LuaUtil
