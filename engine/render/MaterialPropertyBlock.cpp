/*
 * Keeps property overrides in four flat lists, one per kind of value, searched by property id. The
 * name overloads turn the name into an id with Shader::PropertyToID and forward to the id
 * overloads, so both reach the same entry. Writes go through Put and reads through Find. An id
 * appears at most once in a list, but may sit in several lists at once with unrelated values.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Linear scan that yields a pointer into the list, valid until the list grows or is cleared, or
// null when the id is absent. The null is cast so that both returns deduce one type; decltype
// never evaluates list[0], so an empty list is fine.
template <class List>
auto* Find(List& list, int id) {
  for (auto& e : list)
    if (e.id == id) return &e;
  return static_cast<decltype(&list[0])>(nullptr);
}

// Overwrites an existing entry in place, which keeps ids unique; Find would only ever see the
// first of two duplicates.
template <class List, class V>
void Put(List& list, int id, V&& v) {
  if (auto* e = Find(list, id)) e->value = std::forward<V>(v);
  else list.push_back({id, std::forward<V>(v)});
}

}  // namespace

bool MaterialPropertyBlock::isEmpty() const {
  return floats_.empty() && vectors_.empty() && matrices_.empty() && textures_.empty();
}

void MaterialPropertyBlock::Clear() {
  floats_.clear();
  vectors_.clear();
  matrices_.clear();
  textures_.clear();
}

void MaterialPropertyBlock::SetFloat(int id, float v) { Put(floats_, id, v); }
void MaterialPropertyBlock::SetFloat(const std::string& n, float v) { SetFloat(Shader::PropertyToID(n), v); }
// Stored as x = r, y = g, z = b, w = a, so SetColor and SetVector on one id replace each other's
// value.
void MaterialPropertyBlock::SetColor(int id, Color c) { Put(vectors_, id, Vector4(c.r, c.g, c.b, c.a)); }
void MaterialPropertyBlock::SetColor(const std::string& n, Color c) { SetColor(Shader::PropertyToID(n), c); }
void MaterialPropertyBlock::SetVector(int id, Vector4 v) { Put(vectors_, id, v); }
void MaterialPropertyBlock::SetVector(const std::string& n, Vector4 v) { SetVector(Shader::PropertyToID(n), v); }
void MaterialPropertyBlock::SetMatrix(int id, const Matrix4x4& m) { Put(matrices_, id, m); }
void MaterialPropertyBlock::SetMatrix(const std::string& n, const Matrix4x4& m) {
  SetMatrix(Shader::PropertyToID(n), m);
}
// A null texture still makes an entry: HasTexture is then true and isEmpty false, though
// GetTexture returns null.
void MaterialPropertyBlock::SetTexture(int id, Texture* t) { Put(textures_, id, Ref<Texture>(t)); }
void MaterialPropertyBlock::SetTexture(const std::string& n, Texture* t) { SetTexture(Shader::PropertyToID(n), t); }

float MaterialPropertyBlock::GetFloat(int id) const {
  const auto* e = Find(floats_, id);
  return e ? e->value : 0.0f;
}
float MaterialPropertyBlock::GetFloat(const std::string& n) const { return GetFloat(Shader::PropertyToID(n)); }
Color MaterialPropertyBlock::GetColor(int id) const {
  const Vector4 v = GetVector(id);
  return Color(v.x, v.y, v.z, v.w);
}
Color MaterialPropertyBlock::GetColor(const std::string& n) const { return GetColor(Shader::PropertyToID(n)); }
Vector4 MaterialPropertyBlock::GetVector(int id) const {
  const auto* e = Find(vectors_, id);
  return e ? e->value : Vector4(0, 0, 0, 0);
}
Vector4 MaterialPropertyBlock::GetVector(const std::string& n) const { return GetVector(Shader::PropertyToID(n)); }
Matrix4x4 MaterialPropertyBlock::GetMatrix(int id) const {
  const auto* e = Find(matrices_, id);
  return e ? e->value : Matrix4x4::identity();
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(const std::string& n) const { return GetMatrix(Shader::PropertyToID(n)); }
Texture* MaterialPropertyBlock::GetTexture(int id) const {
  const auto* e = Find(textures_, id);
  return e ? e->value.get() : nullptr;
}
Texture* MaterialPropertyBlock::GetTexture(const std::string& n) const { return GetTexture(Shader::PropertyToID(n)); }

bool MaterialPropertyBlock::HasFloat(int id) const { return Find(floats_, id) != nullptr; }
bool MaterialPropertyBlock::HasVector(int id) const { return Find(vectors_, id) != nullptr; }
bool MaterialPropertyBlock::HasMatrix(int id) const { return Find(matrices_, id) != nullptr; }
bool MaterialPropertyBlock::HasTexture(int id) const { return Find(textures_, id) != nullptr; }

// Without the self check, clearing textures_ would empty the source before it is read.
void MaterialPropertyBlock::CopyFrom(const MaterialPropertyBlock& o) {
  if (&o == this) return;
  floats_.assign(o.floats_.begin(), o.floats_.end());
  vectors_.assign(o.vectors_.begin(), o.vectors_.end());
  matrices_.assign(o.matrices_.begin(), o.matrices_.end());
  textures_.clear();
  for (const auto& e : o.textures_) textures_.push_back({e.id, Ref<Texture>(e.value.get())});
}

}  // namespace engine
