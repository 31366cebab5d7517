/*
 * Stores a material's own property values in maps keyed by the ids of Shader::PropertyToID, on top
 * of a shader that supplies defaults. The string overloads turn the name into an id and share the
 * same maps. Float and vector reads look in the material first, then in the shader's property,
 * then fall back to zero; matrices and textures skip the shader step. Tags and the render queue
 * are overrides too, resolved against the shader when read.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

Material::Material(Shader* shader) : shader_(shader) {
  if (shader) set_name(shader->name());
}

// A null shader is replaced by the error shader, looked up by name.
Material* Material::Create(Shader* shader) {
  if (!shader) shader = Shader::Find("Hidden/InternalErrorShader");
  return ObjectStore::New<Material>(shader);
}

// CopyPropertiesFromMaterial leaves out tags, queue and instancing, so they are copied here one by
// one. The source's name replaces the one the constructor took from the shader.
Material* Material::Create(const Material* source) {
  if (!source) {
    Debug::LogError("Material: the source material is null");
    return nullptr;
  }
  Material* m = ObjectStore::New<Material>(source->shader());
  m->set_name(source->name());
  m->CopyPropertiesFromMaterial(source);
  m->tags_ = source->tags_;
  m->renderQueue_ = source->renderQueue_;
  m->enableInstancing_ = source->enableInstancing_;
  return m;
}

Shader* Material::shader() const { return shader_.get(); }
// Stored values stay when the shader changes; those the new shader doesn't declare are still found
// by id.
void Material::set_shader(Shader* s) { shader_ = Ref<Shader>(s); }

void Material::SetFloat(const std::string& n, float v) { SetFloat(Shader::PropertyToID(n), v); }
void Material::SetFloat(int id, float v) { floats_[id] = v; }
float Material::GetFloat(const std::string& n) const { return GetFloat(Shader::PropertyToID(n)); }
// A stored value wins even when it is 0; the shader's default counts only if nothing was stored
// under the id.
float Material::GetFloat(int id) const {
  if (auto it = floats_.find(id); it != floats_.end()) return it->second;
  if (Shader* s = shader_.get())
    if (const ShaderProperty* p = s->FindProperty(id)) return p->defaultValue.x;
  return 0.0f;
}
// Ints share the float map, so GetFloat sees them too. Whole numbers are exact up to 16,777,216 in
// size.
void Material::SetInt(const std::string& n, int v) { SetFloat(n, static_cast<float>(v)); }
void Material::SetInt(int id, int v) { SetFloat(id, static_cast<float>(v)); }
// The cast drops the fraction: 2.9 reads as 2 and -2.9 as -2.
int Material::GetInt(const std::string& n) const { return static_cast<int>(GetFloat(n)); }
int Material::GetInt(int id) const { return static_cast<int>(GetFloat(id)); }

void Material::SetColor(const std::string& n, Color c) { SetColor(Shader::PropertyToID(n), c); }
// Colours and vectors share one map, so a colour can be read back with GetVector and a later
// SetVector under the same id replaces it.
void Material::SetColor(int id, Color c) { vectors_[id] = c.ToVector4(); }
Color Material::GetColor(const std::string& n) const { return GetColor(Shader::PropertyToID(n)); }
Color Material::GetColor(int id) const { return Color(GetVector(id)); }
void Material::SetVector(const std::string& n, Vector4 v) { SetVector(Shader::PropertyToID(n), v); }
void Material::SetVector(int id, Vector4 v) { vectors_[id] = v; }
Vector4 Material::GetVector(const std::string& n) const { return GetVector(Shader::PropertyToID(n)); }
Vector4 Material::GetVector(int id) const {
  if (auto it = vectors_.find(id); it != vectors_.end()) return it->second;
  if (Shader* s = shader_.get())
    if (const ShaderProperty* p = s->FindProperty(id)) return p->defaultValue;
  return Vector4();
}
void Material::SetMatrix(const std::string& n, const Matrix4x4& m) { matrices_[Shader::PropertyToID(n)] = m; }
void Material::SetMatrix(int id, const Matrix4x4& m) { matrices_[id] = m; }
Matrix4x4 Material::GetMatrix(int id) const {
  auto it = matrices_.find(id);
  return it == matrices_.end() ? Matrix4x4::identity() : it->second;
}
Matrix4x4 Material::GetMatrix(const std::string& n) const {
  auto it = matrices_.find(Shader::PropertyToID(n));
  return it == matrices_.end() ? Matrix4x4::identity() : it->second;
}

// Looks up without inserting, so reading an absent texture, offset or scale leaves the material
// unchanged.
const Material::TextureSlot* Material::Slot(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : &it->second;
}
// Creates the slot if needed. Setting just an offset or scale is therefore enough for HasProperty
// to report the id, while GetTexture still gives null.
Material::TextureSlot& Material::MutableSlot(int id) { return textures_[id]; }

void Material::SetTexture(const std::string& n, Texture* t) { SetTexture(Shader::PropertyToID(n), t); }
void Material::SetTexture(int id, Texture* t) { MutableSlot(id).texture = Ref<Texture>(t); }
Texture* Material::GetTexture(const std::string& n) const { return GetTexture(Shader::PropertyToID(n)); }
Texture* Material::GetTexture(int id) const {
  const TextureSlot* s = Slot(id);
  return s ? s->texture.get() : nullptr;
}
void Material::SetTextureOffset(const std::string& n, Vector2 o) { SetTextureOffset(Shader::PropertyToID(n), o); }
void Material::SetTextureOffset(int id, Vector2 o) { MutableSlot(id).offset = o; }
Vector2 Material::GetTextureOffset(const std::string& n) const { return GetTextureOffset(Shader::PropertyToID(n)); }
Vector2 Material::GetTextureOffset(int id) const {
  const TextureSlot* s = Slot(id);
  return s ? s->offset : Vector2::zero();
}
void Material::SetTextureScale(const std::string& n, Vector2 v) { SetTextureScale(Shader::PropertyToID(n), v); }
void Material::SetTextureScale(int id, Vector2 v) { MutableSlot(id).scale = v; }
Vector2 Material::GetTextureScale(const std::string& n) const { return GetTextureScale(Shader::PropertyToID(n)); }
Vector2 Material::GetTextureScale(int id) const {
  const TextureSlot* s = Slot(id);
  return s ? s->scale : Vector2::one();
}

// Names declared by the shader come first, then those set only here. With "_MainTex" declared and
// both "_MainTex" and "_Mask" set, the result is "_MainTex", "_Mask".
std::vector<std::string> Material::GetTexturePropertyNames() const {
  std::vector<std::string> out;
  if (Shader* s = shader_.get())
    for (const auto& p : s->properties())
      if (p.type == ShaderPropertyType::Texture) out.push_back(p.name);
  for (const auto& [id, slot] : textures_) {
    std::string n = Shader::IDToProperty(id);
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  }
  return out;
}

bool Material::HasProperty(const std::string& n) const { return HasProperty(Shader::PropertyToID(n)); }
bool Material::HasProperty(int id) const {
  if (Shader* s = shader_.get())
    if (s->FindProperty(id)) return true;
  return floats_.count(id) || vectors_.count(id) || textures_.count(id) || matrices_.count(id);
}

void Material::EnableKeyword(const std::string& k) { keywords_.insert(k); }
void Material::DisableKeyword(const std::string& k) { keywords_.erase(k); }
bool Material::IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }
std::vector<std::string> Material::shaderKeywords() const {
  return std::vector<std::string>(keywords_.begin(), keywords_.end());
}
// Replaces the whole set rather than adding to it; empty strings are skipped.
void Material::set_shaderKeywords(const std::vector<std::string>& keywords) {
  keywords_.clear();
  for (const auto& k : keywords)
    if (!k.empty()) keywords_.insert(k);
}

// A negative stored queue means no override, so 0 is a valid one and hides the shader's queue.
int Material::renderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  Shader* s = shader_.get();
  return s ? s->renderQueue() : 2000;
}

int Material::passCount() const {
  Shader* s = shader_.get();
  return s ? s->passCount() : 0;
}

// An empty value removes the override, which lets GetTag see the shader's tag again.
void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
  if (value.empty()) tags_.erase(tag);
  else tags_[tag] = value;
}

// The order is override, shader tag, `def`. An empty shader tag counts as absent, and the bool has
// no effect.
std::string Material::GetTag(const std::string& tag, bool, const std::string& def) const {
  if (auto it = tags_.find(tag); it != tags_.end()) return it->second;
  if (Shader* s = shader_.get()) {
    std::string v = s->GetTag(tag);
    if (!v.empty()) return v;
  }
  return def;
}

// The index is recorded even when it is refused. Without a shader passCount is 0, so no pass is
// accepted.
bool Material::SetPass(int pass) {
  lastPass_ = pass;
  return pass >= 0 && pass < passCount();
}

// Replaces the maps instead of merging them: a value set only on this material is gone afterwards.
// Shader, name, tags and queue stay.
void Material::CopyPropertiesFromMaterial(const Material* other) {
  if (!other) {
    Debug::LogError("Material.CopyPropertiesFromMaterial: the material is null");
    return;
  }
  if (other == this) return;
  floats_ = other->floats_;
  vectors_ = other->vectors_;
  matrices_ = other->matrices_;
  textures_ = other->textures_;
  vectorArrays_ = other->vectorArrays_;
  keywords_ = other->keywords_;
}

// Blends only the vectors and floats stored in `a`; values stored just in `b` are not picked up,
// and textures, matrices and keywords stay as they are. For `b` the getters apply, so its shader
// default can be the end point. From 2 to 6 at t = 0.25 gives 3.
void Material::Lerp(const Material* a, const Material* b, float t) {
  if (!a || !b) return;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  // t is already clamped, so the unclamped form is enough. When `a` is this material the ids exist
  // already, so nothing is inserted into the map being walked.
  for (const auto& [id, va] : a->vectors_) vectors_[id] = Vector4::LerpUnclamped(va, b->GetVector(id), t);
  for (const auto& [id, fa] : a->floats_) floats_[id] = fa + (b->GetFloat(id) - fa) * t;
}

}  // namespace engine

namespace engine {

void Material::SetVectorArray(const std::string& name, const std::vector<Vector4>& values) {
  SetVectorArray(Shader::PropertyToID(name), values);
}

// An empty list erases the entry, so GetVectorArray gives the same empty result for a cleared
// array as for one that was never set.
void Material::SetVectorArray(int nameID, const std::vector<Vector4>& values) {
  if (values.empty()) vectorArrays_.erase(nameID);
  else vectorArrays_[nameID] = values;
}

std::vector<Vector4> Material::GetVectorArray(const std::string& name) const {
  return GetVectorArray(Shader::PropertyToID(name));
}

// Returns a copy: changing it has no effect on the material until it is passed to SetVectorArray.
std::vector<Vector4> Material::GetVectorArray(int nameID) const {
  auto it = vectorArrays_.find(nameID);
  return it == vectorArrays_.end() ? std::vector<Vector4>() : it->second;
}

}  // namespace engine
