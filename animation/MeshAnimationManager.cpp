/*
 * Lets models with equal property values share one material copy. A request passes through
 * Buffers, which finds or makes the store of an origin material and counts the asking model once;
 * findContainer then looks for a container already holding the wanted units. SetPropertyUnit only
 * marks a container dirty, and the values reach the copy at the next GetMaterial. Remove is the
 * counterpart of Buffers.
 */
#include "animation/MeshAnimationManager.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

// A real change restarts the read count, while None reports one read and clears the mark after
// Count reads. With Count 2 the first None leaves Dirty set and the second clears it; with the
// default 0 the first one clears it.
void DirtyMark::Change(EDirtyType type, bool) {
  if (type != EDirtyType::None) {
    Dirty = type;
    Readed = 0;
    return;
  }
  ++Readed;
  if (Readed >= Count) Dirty = EDirtyType::None;
}

namespace {
bool SameFloats(const float* a, const float* b, int n) {
  // The negated == makes NaN differ even from itself, while 0.0 and -0.0 count as equal.
  for (int i = 0; i < n; ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}
}  // namespace

bool SamePropertyValue(engine::Color a, engine::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool SamePropertyValue(float a, float b) { return a == b; }
bool SamePropertyValue(const engine::Matrix4x4& a, const engine::Matrix4x4& b) {
  for (int i = 0; i < 4; ++i)
    if (!SamePropertyValue(a.GetColumn(i), b.GetColumn(i))) return false;
  return true;
}
bool SamePropertyValue(engine::Texture* a, engine::Texture* b) { return a == b; }
bool SamePropertyValue(engine::Vector4 a, engine::Vector4 b) {
  const float x[4] = {a.x, a.y, a.z, a.w}, y[4] = {b.x, b.y, b.z, b.w};
  return SameFloats(x, y, 4);
}

// PropertyUnit::WriteTo picks among these overloads by its value type, so it needs no switch on
// MaterialPropertyType.
void WritePropertyValue(engine::Material& m, int id, engine::Color v) { m.SetColor(id, v); }
void WritePropertyValue(engine::Material& m, int id, float v) { m.SetFloat(id, v); }
void WritePropertyValue(engine::Material& m, int id, const engine::Matrix4x4& v) { m.SetMatrix(id, v); }
void WritePropertyValue(engine::Material& m, int id, engine::Texture* v) { m.SetTexture(id, v); }
void WritePropertyValue(engine::Material& m, int id, engine::Vector4 v) { m.SetVector(id, v); }

// ---- containers ------------------------------------------------------------------------------------

void PropertyContainerBase::SetPropertyUnit(std::shared_ptr<PropertyUnitBase> unit) {
  if (!unit) return;
  for (auto& [id, u] : MaterialPropertys)
    if (id == unit->PropertyId) {
      // Swaps this container's pointer only; the old unit object stays unchanged for other
      // containers that hold it.
      u = std::move(unit);
      Change(EDirtyType::Modify);
      return;
    }
  MaterialPropertys.emplace_back(unit->PropertyId, std::move(unit));
  Change(EDirtyType::Add);
}

PropertyUnitBase* PropertyContainerBase::GetPropertyUnit(int32_t propertyId) const {
  for (const auto& [id, u] : MaterialPropertys)
    if (id == propertyId) return u.get();
  return nullptr;
}

void PropertyContainerBase::RefuseRewrite(int32_t propertyId) {
  Logman::LogErrorFormat("{0} 单元重写失败!", {std::to_string(propertyId)});
}

MaterialPropertyContainer::MaterialPropertyContainer(engine::Material* origin) : mOriginMaterial(origin) {
  MaterialPropertys.reserve(10);
}

engine::Material* MaterialPropertyContainer::GetMaterial() {
  if (Dirty == EDirtyType::None && mMaterial) return mMaterial.get();
  if (!mMaterial) {
    engine::Material* copy = engine::Material::Create(mOriginMaterial.get());
    if (engine::Material* o = mOriginMaterial.get()) copy->set_name(o->name());
    mMaterial = engine::Ref<engine::Material>(copy);
  }
  // Every held unit is written again, because the mark does not tell which one changed.
  if (engine::Material* m = mMaterial.get())
    for (const auto& [id, u] : MaterialPropertys) u->WriteTo(*m);
  Change(EDirtyType::None);
  return mMaterial.get();
}

void MaterialPropertyContainer::Clear() {
  if (engine::Material* m = mMaterial.get()) engine::Object::DestroyImmediate(m);
  // With the reference empty, the next GetMaterial builds a new copy even if Dirty is None; the
  // units stay in the container.
  mMaterial.reset();
}

// ---- buffers ---------------------------------------------------------------------------------------

MaterialPropertyContainerBuffers::MaterialPropertyContainerBuffers() {
  PropertyUnitCollections.reserve(10);
  Containers.reserve(50);
  mTargets.reserve(100);
}

bool MaterialPropertyContainerBuffers::AddTarget(int32_t id) {
  // A repeated id gives false, so Buffers takes one reference per model however many properties it
  // sets.
  if (std::find(mTargets.begin(), mTargets.end(), id) != mTargets.end()) return false;
  mTargets.push_back(id);
  return true;
}

bool MaterialPropertyContainerBuffers::RemoveTarget(int32_t id) {
  auto it = std::find(mTargets.begin(), mTargets.end(), id);
  if (it == mTargets.end()) return false;
  mTargets.erase(it);
  return true;
}

void MaterialPropertyContainerBuffers::Clear() {
  PropertyUnitCollections.clear();
  for (auto& [unit, list] : Containers)
    for (auto& c : list) c->Release();
  Containers.clear();
}

// ---- manager ---------------------------------------------------------------------------------------

MaterialPropertyContainerBuffers& MeshAnimationManager::Buffers(int32_t matInstanceId, int32_t instanceId) {
  auto& slot = mBuffers[matInstanceId];
  if (!slot) slot = std::make_unique<MaterialPropertyContainerBuffers>();
  if (slot->AddTarget(instanceId)) slot->Reference();
  return *slot;
}

MaterialPropertyContainerBuffers* MeshAnimationManager::FindBuffers(int32_t matInstanceId) const {
  auto it = mBuffers.find(matInstanceId);
  return it == mBuffers.end() ? nullptr : it->second.get();
}

std::shared_ptr<MaterialPropertyContainer> MeshAnimationManager::findContainer(
    const ContainerList& containers, const MaterialPropertyContainer* current, const PropertyUnitBase& unit) {
  // Units are interned, so comparing pointers compares values. If current holds colour A and float
  // 1 and the request is colour B, a match must hold the unit of B and the same float unit; A is
  // skipped because B replaces it.
  for (const auto& c : containers) {
    if (c->GetPropertyUnit(unit.PropertyId) != &unit) continue;
    bool match = true;
    if (current)
      for (const auto& [id, other] : current->GetAllPropertyBase())
        if (id != unit.PropertyId && c->GetPropertyUnit(id) != other.get()) {
          match = false;
          break;
        }
    if (match) return c;
  }
  return nullptr;
}

void MeshAnimationManager::Remove(int32_t matInstanceId, int32_t instanceId) {
  auto it = mBuffers.find(matInstanceId);
  if (it == mBuffers.end()) return;
  // An id that is not listed stops at RemoveTarget, so a repeated call cannot give back another
  // model's reference.
  if (it->second->RemoveTarget(instanceId) && it->second->Release()) mBuffers.erase(it);
}

void MeshAnimationManager::LogNoContainer() { Logman::LogError("Current container is null!"); }
void MeshAnimationManager::LogNoList() { Logman::LogError("Container list not found!"); }

}  // namespace Vorkelgame
