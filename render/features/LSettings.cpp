/*
 * Puts a scene's baked lightmaps into the engine's global list and points single renderers at
 * places in it. LSettings::Init derives the direction-map switch from the quality level, then
 * builds and installs the list; OnDestroy empties it. An element holds an index and a
 * scale-offset, and Place copies both to the renderer that the element's GetRender returns.
 * LDynamicGroup runs its elements from Awake and OnEnable, and both components keep their lists as
 * JSON through Fields.
 */
#include "render/features/LSettings.h"

#include "engine/render/AssetRef.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "render/quality/QualityManager.h"

namespace Vorkelgame::LightSystem::Runtime {
namespace {

void Place(engine::MeshRenderer* r, const LElementData& d) {
  r->set_lightmapIndex(d.LightmapIndex);
  r->set_lightmapScaleOffset(d.LightmapScaleOffset);
}

}  // namespace

// ---- LSettings ---------------------------------------------------------------------------------

int LSettings::LightmapKeyword::EnableDirLightmap() {
  static const int id = engine::Shader::PropertyToID("_Directional_Lightmap");
  return id;
}

// Both conditions must hold: level 1 with shader level 35 is on, while level 0 or shader level 34
// is off.
bool LSettings::IsDirLightmapEnableByLevel(int level) {
  return level > 0 && engine::SystemInfo::graphicsShaderLevel() > 34;
}

void LSettings::Init(bool force) {
  // Leaves mCurrentQualityLevel alone, so a call without data does not count as having applied the
  // level.
  if (mLightingData.empty()) return;
  const int level =
      Quality::Runtime::QualityManager::Instance().GetFeatureQualityLevel(Quality::Runtime::EQualityFeature::RenderQuality);
  if (!force && level == mCurrentQualityLevel) return;
  mCurrentQualityLevel = level;
  engine::Shader::SetGlobalFloat(LightmapKeyword::EnableDirLightmap(), IsDirLightmapEnableByLevel(level) ? 1.0f : 0.0f);
  std::vector<engine::LightmapData> maps;
  maps.reserve(mLightingData.size());
  // Entry i of mLightingData becomes lightmap i. An entry with null textures still takes its slot,
  // so the indices stored in elements keep their meaning.
  for (const LightmapMetadata& m : mLightingData) maps.push_back(m.GetLightmapData());
  engine::LightmapSettings::set_lightmaps(std::move(maps));
}

void LSettings::OnDestroy() { engine::LightmapSettings::set_lightmaps({}); }

void LSettings::Fields(engine::FieldArchive& a) {
  if (!a.reading()) {
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& m : mLightingData)
      arr.push_back({{"LightmapColor", engine::AssetRefs::Write(m.LightmapColor.get())},
                     {"LightmapDir", engine::AssetRefs::Write(m.LightmapDir.get())}});
    a("mLightingData", arr);
    return;
  }
  auto it = a.json().find("mLightingData");
  // A missing or non-array key keeps the current list; otherwise the list is replaced, not
  // appended to.
  if (it == a.json().end() || !it->is_array()) return;
  mLightingData.clear();
  for (const auto& j : *it) {
    if (!j.is_object()) continue;
    // An asset of another type becomes a null reference through dynamic_cast, and the entry is
    // still added.
    LightmapMetadata m;
    if (auto c = j.find("LightmapColor"); c != j.end())
      m.LightmapColor = dynamic_cast<engine::Texture2D*>(engine::AssetRefs::Read(*c));
    if (auto d = j.find("LightmapDir"); d != j.end())
      m.LightmapDir = dynamic_cast<engine::Texture2D*>(engine::AssetRefs::Read(*d));
    mLightingData.push_back(m);
  }
}

// ---- elements ----------------------------------------------------------------------------------

LElementData::LElementData(const engine::MeshRenderer* renderer) {
  if (!renderer) return;
  LightmapIndex = renderer->lightmapIndex();
  LightmapScaleOffset = renderer->lightmapScaleOffset();
}

void LElementBase::Init() {
  if (engine::MeshRenderer* r = GetRender()) Place(r, LightData);
}

LDynamicElement::LDynamicElement(engine::MeshRenderer* renderer) : LElementBase(renderer), Renderer(renderer) {}

engine::MeshRenderer* LDynamicElement::GetRender() { return Renderer.get(); }

LDependentElement::LDependentElement(engine::MeshRenderer* renderer) : LElementBase(renderer) {
  if (renderer) ElementPath = GetGameObjectHierarchies(renderer->transform());
  // Both placements start equal. LightData can then be changed for Init to apply, while
  // StaticLightData keeps what Clear puts back.
  StaticLightData = LightData;
}

engine::MeshRenderer* LDependentElement::GetRender() {
  // The search runs only without a live cached renderer. A failed one caches null, so the next
  // call searches again and can pick up an object created later.
  if (engine::MeshRenderer* r = mRender.get()) return r;
  engine::GameObject* go = engine::GameObject::Find(ElementPath);
  mRender = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
  return mRender.get();
}

void LDependentElement::Clear() {
  // Reads mRender instead of calling GetRender, so no search starts here and a renderer that was
  // not found before is left alone.
  if (engine::MeshRenderer* r = mRender.get()) Place(r, StaticLightData);
}

std::string LDependentElement::GetGameObjectHierarchies(const engine::Transform* transform) {
  // The recursion climbs to the root, whose null parent ends it with "", and the names are
  // appended from the top down on the way back.
  if (!transform) return {};
  return GetGameObjectHierarchies(transform->parent()) + "/" + transform->gameObject()->name();
}

// ---- LDynamicGroup -----------------------------------------------------------------------------

void LDynamicGroup::Init() {
  for (auto& e : Elements) {
    e.Renderer.get(this);  // a reference read from a document resolves from the group's object
    e.Init();
  }
  for (auto& d : Dependents) d.Init();
}

void LDynamicGroup::Awake() {
  // Awake and OnEnable can both lead to Init; a repeat only writes the same stored values again.
  if (gameObject() && gameObject()->activeInHierarchy() && enabled()) Init();
}

void LDynamicGroup::OnEnable() { Init(); }

void LDynamicGroup::OnDisable() {
  // Only dependents carry a second placement to go back to; renderers in Elements keep the one
  // they were given.
  for (auto& d : Dependents) d.Clear();
}

void LDynamicGroup::Fields(engine::FieldArchive& a) {
  // Dynamic elements point at renderers of the group's hierarchy or scene; dependents are found by path.
  if (!a.reading()) {
    nlohmann::json elements = nlohmann::json::array();
    for (auto& e : Elements) {
      // A writer per element keeps the keys of different elements apart; the group is passed along
      // as the owner of the renderer reference.
      engine::FieldArchive w = engine::FieldArchive::Writer();
      e.Renderer.Field(w, "Renderer", this);
      w("LightmapIndex", e.LightData.LightmapIndex);
      w("LightmapScaleOffset", e.LightData.LightmapScaleOffset);
      elements.push_back(w.json());
    }
    a("Elements", elements);
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& d : Dependents) {
      nlohmann::json j;
      j["ElementPath"] = d.ElementPath;
      j["LightmapIndex"] = d.LightData.LightmapIndex;
      j["LightmapScaleOffset"] = engine::FieldArchive::Write(d.LightData.LightmapScaleOffset);
      j["StaticLightmapIndex"] = d.StaticLightData.LightmapIndex;
      j["StaticLightmapScaleOffset"] = engine::FieldArchive::Write(d.StaticLightData.LightmapScaleOffset);
      arr.push_back(j);
    }
    a("Dependents", arr);
    return;
  }
  // Elements and Dependents are read independently: if one key is missing or not an array, that
  // list stays as it was.
  if (auto it = a.json().find("Elements"); it != a.json().end() && it->is_array()) {
    Elements.clear();
    for (const auto& j : *it) {
      if (!j.is_object()) continue;
      engine::FieldArchive r = engine::FieldArchive::Reader(j);
      LDynamicElement e;
      e.Renderer.Field(r, "Renderer", this);
      r("LightmapIndex", e.LightData.LightmapIndex);
      r("LightmapScaleOffset", e.LightData.LightmapScaleOffset);
      Elements.push_back(std::move(e));
    }
  }
  auto it = a.json().find("Dependents");
  if (it == a.json().end() || !it->is_array()) return;
  Dependents.clear();
  for (const auto& j : *it) {
    if (!j.is_object()) continue;
    // Starts without a cached renderer, so the first GetRender searches by the path read here.
    LDependentElement d;
    d.ElementPath = j.value("ElementPath", std::string());
    // A missing index reads as 0; a missing scale-offset keeps the default-constructed vector.
    d.LightData.LightmapIndex = j.value("LightmapIndex", 0);
    d.StaticLightData.LightmapIndex = j.value("StaticLightmapIndex", 0);
    if (auto v = j.find("LightmapScaleOffset"); v != j.end())
      engine::FieldArchive::Read(*v, d.LightData.LightmapScaleOffset);
    if (auto v = j.find("StaticLightmapScaleOffset"); v != j.end())
      engine::FieldArchive::Read(*v, d.StaticLightData.LightmapScaleOffset);
    Dependents.push_back(std::move(d));
  }
}

}  // namespace Vorkelgame::LightSystem::Runtime
