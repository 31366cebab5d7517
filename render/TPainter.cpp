/*
 * Turns painting data assets into live objects and pushes their values into a material. FromAsset
 * checks the asset's type, looks in a per-type cache and otherwise builds the object from JSON; a
 * painting pulls in its atlas the same way. When a controller starts, SetData calls
 * SyncMaterialData, which fills the material once and marks the data as synced. Quality changes
 * take a separate path: they set a level-of-detail limit on the paint shader and leave the
 * material alone.
 */
#include "render/TPainter.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture2DArray.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace TPainter::Runtime {
namespace {

void Keyword(engine::Material* m, const char* k, bool on) {
  if (on) m->EnableKeyword(k);
  else m->DisableKeyword(k);
}

// The object made from each data asset, by the asset's instance id.
template <class T>
struct Made {
  // The value keeps the asset beside the made object, so Find can tell when either side of the
  // pair is gone.
  std::unordered_map<int, std::pair<engine::Ref<engine::DataAsset>, engine::Ref<T>>> byAsset;
  T* Find(const engine::DataAsset* asset) {
    // Entries whose asset or made object reads as null are purged before the lookup. A hit is
    // therefore a usable pair, and a miss makes FromAsset build anew.
    std::erase_if(byAsset, [](const auto& kv) { return !kv.second.first || !kv.second.second; });
    auto it = byAsset.find(asset->GetInstanceID());
    return it != byAsset.end() ? it->second.second.get() : nullptr;
  }
  void Add(const engine::DataAsset* asset, T* made) {
    byAsset[asset->GetInstanceID()] = {engine::Ref<engine::DataAsset>(const_cast<engine::DataAsset*>(asset)),
                                       engine::Ref<T>(made)};
  }
};

// Gate for both FromAsset functions: a null asset, another data type or a value that is not a JSON
// object all give null, so callers can pass the result of a failed cast.
const nlohmann::json* ValueOf(const engine::DataAsset* asset, const char* type) {
  if (!asset || asset->dataType() != type || !asset->value().is_object()) return nullptr;
  return &asset->value();
}

// A texture array of the referenced slices; null (logged) when a slice is missing or of another size.
engine::Texture2DArray* SliceArray(const nlohmann::json& value, const char* key, const std::string& owner) {
  auto it = value.find(key);
  // A missing key, a non-array or an empty list is a quiet null: the painting simply lacks that
  // map. It also guarantees that slices[0] exists further down.
  if (it == value.end() || !it->is_array() || it->empty()) return nullptr;
  std::vector<engine::Texture2D*> slices;
  for (const auto& ref : *it) {
    auto* tex = dynamic_cast<engine::Texture2D*>(engine::AssetRefs::Read(ref));
    // The first slice sets the size for the rest. With a first slice of 256x256, a second of
    // 512x256 is reported as slice 1 and the whole array is given up, not just that slice.
    if (!tex || (!slices.empty() && (tex->width() != slices[0]->width() || tex->height() != slices[0]->height()))) {
      ::Logman::LogError("TPainterAtlas " + owner + ": " + key + " slice " + std::to_string(slices.size()) +
                         (tex ? " differs in size from the first" : " is no texture"));
      return nullptr;
    }
    slices.push_back(tex);
  }
  auto* array = engine::Texture2DArray::Create(slices[0]->width(), slices[0]->height(),
                                               static_cast<int>(slices.size()), engine::TextureFormat::RGBA32, false);
  array->set_name(owner + "." + key);
  // The list position becomes the array slice, so the order in the asset decides which layer gets
  // which texture.
  for (size_t i = 0; i < slices.size(); ++i) array->SetPixels32(slices[i]->GetPixels32(), static_cast<int>(i));
  return array;
}

Made<TPainterAtlas>& MadeAtlases() {
  static Made<TPainterAtlas> made;
  return made;
}
Made<TPainterData>& MadeData() {
  static Made<TPainterData> made;
  return made;
}
}  // namespace

TPainterAtlas* TPainterAtlas::Create() { return engine::ObjectStore::New<TPainterAtlas>(); }
TPainterData* TPainterData::Create() { return engine::ObjectStore::New<TPainterData>(); }

TPainterAtlas* TPainterAtlas::FromAsset(const engine::DataAsset* asset) {
  const nlohmann::json* value = ValueOf(asset, StaticTypeName());
  if (!value) return nullptr;
  // The cache is asked only after the type check. It comes before any texture is read, so a
  // repeated request neither rebuilds the arrays nor logs again.
  if (TPainterAtlas* made = MadeAtlases().Find(asset)) return made;
  TPainterAtlas* atlas = Create();
  atlas->set_name(asset->name());
  engine::FieldArchive in = engine::FieldArchive::Reader(*value);
  in("TextonSize", atlas->TextonSize);
  in("DataGUID", atlas->DataGUID);
  atlas->AlbedoMapsArray = SliceArray(*value, "AlbedoMapsArray", asset->name());
  atlas->NormalMapsArray = SliceArray(*value, "NormalMapsArray", asset->name());
  atlas->SpecularMapsArray = SliceArray(*value, "SpecularMapsArray", asset->name());
  // An atlas is cached even when one of its arrays came back null; the other arrays remain usable,
  // and SyncMaterialData copes with the null.
  MadeAtlases().Add(asset, atlas);
  return atlas;
}

TPainterData* TPainterData::FromAsset(const engine::DataAsset* asset) {
  const nlohmann::json* value = ValueOf(asset, StaticTypeName());
  if (!value) return nullptr;
  if (TPainterData* made = MadeData().Find(asset)) return made;
  TPainterData* d = Create();
  d->set_name(asset->name());
  engine::FieldArchive in = engine::FieldArchive::Reader(*value);
  engine::AssetField(in, "IndexMap", d->IndexMap);
  engine::AssetField(in, "BlendMap", d->BlendMap);
  std::vector<engine::Vector4> tiling;
  in("TilingOffset", tiling);
  // Copies into the fixed 16 entries: with 3 vectors given, entries 3 to 15 keep their defaults,
  // and anything past the sixteenth is ignored.
  for (size_t i = 0; i < tiling.size() && i < d->TilingOffset.size(); ++i) d->TilingOffset[i] = tiling[i];
  in("EnableNormalMap", d->EnableNormalMap);
  in("EnableSpecular", d->EnableSpecular);
  in("EnableHeightBasedBlend", d->EnableHeightBasedBlend);
  engine::AssetField(in, "PainterMaterial", d->PainterMaterial);
  if (auto it = value->find("Atlas"); it != value->end()) {
    // The reference may resolve to a finished atlas or to the data asset describing one. If it is
    // neither, both casts give null and FromAsset passes that null on, leaving the painting
    // without an atlas.
    engine::Object* o = engine::AssetRefs::Read(*it);
    auto* atlas = dynamic_cast<TPainterAtlas*>(o);
    d->Atlas = atlas ? atlas : TPainterAtlas::FromAsset(dynamic_cast<engine::DataAsset*>(o));
  }
  in("LayerCount", d->LayerCount);
  engine::AssetField(in, "PaintShader", d->PaintShader);
  in("BumpScale", d->BumpScale);
  in("Metallic", d->Metallic);
  in("Smoothness", d->Smoothness);
  in("SpecualrColor", d->SpecualrColor);
  in("HeightBlendWeight", d->HeightBlendWeight);
  MadeData().Add(asset, d);
  return d;
}

TPainterData* TPainterData::FromObject(engine::Object* o) {
  if (auto* d = dynamic_cast<TPainterData*>(o)) return d;
  return FromAsset(dynamic_cast<engine::DataAsset*>(o));
}

bool TPainterData::SyncMaterialData() {
  // Fields changed after a successful fill do not reach the material unless mSync is cleared
  // first. Terrains sharing this data also stop here after the first one has filled it.
  if (mSync) return true;
  if (!PaintShader) {
    ::Logman::Error("TPainter {0} Shader is null!!", name());
    // mSync stays false, so a later call tries again once a shader is set.
    return false;
  }
  // A supplied material is filled in place and switched to PaintShader if it has another shader;
  // one is created only when none was given.
  if (!PainterMaterial) PainterMaterial = engine::Material::Create(PaintShader.get());
  else if (PainterMaterial->shader() != PaintShader.get()) PainterMaterial->set_shader(PaintShader.get());
  engine::Material* m = PainterMaterial.get();
  m->SetTexture("_IndexMap", IndexMap.get());
  m->SetTexture("_BlendMap", BlendMap.get());
  m->SetVectorArray("_TextonTillingOffsets", std::vector<engine::Vector4>(TilingOffset.begin(), TilingOffset.end()));
  TPainterAtlas* atlas = Atlas.get();
  engine::Texture2DArray* albedo = atlas ? atlas->AlbedoMapsArray.get() : nullptr;
  // A disabled feature binds null even if the atlas has the array. The keyword below needs both
  // the flag and the array, so the shader variant is not enabled without its texture.
  engine::Texture2DArray* normal = atlas && EnableNormalMap ? atlas->NormalMapsArray.get() : nullptr;
  engine::Texture2DArray* specular = atlas && EnableSpecular ? atlas->SpecularMapsArray.get() : nullptr;
  m->SetTexture("_AlbedoMapsArray", albedo);
  m->SetTexture("_NormalMapsArray", normal);
  m->SetTexture("_SpecularMapsArray", specular);
  Keyword(m, "_ENABLE_NORMALMAP", EnableNormalMap && normal);
  Keyword(m, "_ENABLE_SPECULAR", EnableSpecular && specular);
  m->SetFloat("_BumpScale", BumpScale);
  m->SetFloat("_HeightBlendWeight", HeightBlendWeight);
  m->SetFloat("_Metallic", Metallic);
  m->SetFloat("_Smoothness", Smoothness);
  m->SetColor("_SpecualrColor", SpecualrColor);
  Keyword(m, "_ENABLE_HEIGHT_BASED_BLEND", EnableHeightBasedBlend);
  // Two layers, the default, leave this keyword off; three or more turn it on.
  Keyword(m, "_ENABLE_THREELAYER", LayerCount > 2);
  mSync = true;
  return true;
}

void TPainterController::set_QualityLevel(int level) {
  // The base call must come first, because lod reads the level back through QualityLevel().
  QualityFeatureUnitBase::set_QualityLevel(level);
  lod();
}

engine::MeshRenderer* TPainterController::TPainterRenderer() {
  if (!m_Renderer) {
    m_Renderer = GetComponent<engine::MeshRenderer>();
    if (!m_Renderer) m_Renderer = gameObject()->AddComponent<engine::MeshRenderer>();
  }
  return m_Renderer.get();
}

void TPainterController::SetData() {
  if (PainterData) PainterData->SyncMaterialData();
}

void TPainterController::Fields(engine::FieldArchive& a) {
  if (!a.reading()) {
    engine::AssetField(a, "PainterData", PainterData);
    return;
  }
  // Reading resolves the reference through FromObject, since it may name a data asset rather than
  // a TPainterData. Without the key, the current PainterData is kept.
  if (auto it = a.json().find("PainterData"); it != a.json().end())
    PainterData = TPainterData::FromObject(engine::AssetRefs::Read(*it));
}

void TPainterController::lod() {
  if (!PainterData || !PainterData->PaintShader) return;
  const int level = QualityLevel();
  // The limit belongs to the shader object, so paintings that share the shader share the level set
  // last.
  PainterData->PaintShader->set_maximumLOD(level == 1 ? 300 : level == 2 ? 500 : 200);
}

}  // namespace TPainter::Runtime
