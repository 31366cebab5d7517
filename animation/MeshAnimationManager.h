#pragma once
// Shared material copies of baked-mesh models: every model shows its property values through a
// copy of its origin material that it shares with every model of equal values. Values are interned
// as property units; a container is a set of units with one copy; containers are found again by
// their units. All copies of an origin material go when its last model is released.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "foundation/Countor.h"
#include "foundation/Singleton.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace Vorkelgame {

enum class EDirtyType { None = 0, Add = 1, Modify = 2, Delete = 3 };
enum class EMaterialPropertyType { Color = 0, Float = 1, Matrix = 2, Texture = 3, Vector = 4 };

// Change marks shared by units and containers.
struct DirtyMark {
  EDirtyType Dirty = EDirtyType::None;
  int32_t Count = 0;
  int32_t Readed = 0;
  void Change(EDirtyType type, bool force = false);
};

class PropertyUnitBase : public DirtyMark {
 public:
  virtual ~PropertyUnitBase() = default;
  int32_t PropertyId = 0;
  EMaterialPropertyType MaterialPropertyType = EMaterialPropertyType::Float;
  // Writes the value into the material under the property id, by the property type.
  virtual void WriteTo(engine::Material& m) const = 0;
};

template <class T>
struct MaterialPropertyTraits;
template <>
struct MaterialPropertyTraits<engine::Color> {
  static constexpr EMaterialPropertyType kType = EMaterialPropertyType::Color;
};
template <>
struct MaterialPropertyTraits<float> {
  static constexpr EMaterialPropertyType kType = EMaterialPropertyType::Float;
};
template <>
struct MaterialPropertyTraits<engine::Matrix4x4> {
  static constexpr EMaterialPropertyType kType = EMaterialPropertyType::Matrix;
};
template <>
struct MaterialPropertyTraits<engine::Texture*> {
  static constexpr EMaterialPropertyType kType = EMaterialPropertyType::Texture;
};
template <>
struct MaterialPropertyTraits<engine::Vector4> {
  static constexpr EMaterialPropertyType kType = EMaterialPropertyType::Vector;
};

// Exact equality (component by component; textures by identity).
bool SamePropertyValue(engine::Color a, engine::Color b);
bool SamePropertyValue(float a, float b);
bool SamePropertyValue(const engine::Matrix4x4& a, const engine::Matrix4x4& b);
bool SamePropertyValue(engine::Texture* a, engine::Texture* b);
bool SamePropertyValue(engine::Vector4 a, engine::Vector4 b);
void WritePropertyValue(engine::Material& m, int id, engine::Color v);
void WritePropertyValue(engine::Material& m, int id, float v);
void WritePropertyValue(engine::Material& m, int id, const engine::Matrix4x4& v);
void WritePropertyValue(engine::Material& m, int id, engine::Texture* v);
void WritePropertyValue(engine::Material& m, int id, engine::Vector4 v);

template <class T>
class PropertyUnit : public PropertyUnitBase {
 public:
  PropertyUnit(int32_t propertyId, const T& value) : mValue(value) {
    PropertyId = propertyId;
    MaterialPropertyType = MaterialPropertyTraits<T>::kType;
  }
  const T& Value() const { return mValue; }
  void SetValue(const T& v) {
    mValue = v;
    Change(EDirtyType::Modify);
  }
  void WriteTo(engine::Material& m) const override { WritePropertyValue(m, PropertyId, mValue); }

 private:
  T mValue;
};

struct PropertyUnitsCollectionBase {
  virtual ~PropertyUnitsCollectionBase() = default;
  int32_t PropertyId = 0;
};

// One unit object per distinct value of a property.
template <class T>
struct PropertyUnitCollection : PropertyUnitsCollectionBase {
  std::vector<std::shared_ptr<PropertyUnit<T>>> PropertyUnitDict;
  explicit PropertyUnitCollection(int32_t id) {
    PropertyId = id;
    PropertyUnitDict.reserve(10);
  }
  std::shared_ptr<PropertyUnit<T>> GetUnit(const T& value) {
    for (const auto& u : PropertyUnitDict)
      if (SamePropertyValue(u->Value(), value)) return u;
    auto u = std::make_shared<PropertyUnit<T>>(PropertyId, value);
    u->Change(EDirtyType::Modify);
    PropertyUnitDict.push_back(u);
    return u;
  }
};

class PropertyContainerBase : public Countor, public DirtyMark {
 public:
  using Units = std::vector<std::pair<int32_t, std::shared_ptr<PropertyUnitBase>>>;
  void SetPropertyUnit(std::shared_ptr<PropertyUnitBase> unit);
  PropertyUnitBase* GetPropertyUnit(int32_t propertyId) const;
  const Units& GetAllPropertyBase() const { return MaterialPropertys; }

  // Generic write: a held unit of another value type is refused (logged).
  template <class T>
  void SetValue(int32_t propertyId, const T& value) {
    PropertyUnitBase* held = GetPropertyUnit(propertyId);
    if (!held) {
      auto u = std::make_shared<PropertyUnit<T>>(propertyId, value);
      u->Count = Count;
      u->Change(EDirtyType::Modify);
      Change(EDirtyType::Add);
      MaterialPropertys.emplace_back(propertyId, std::move(u));
      return;
    }
    Change(EDirtyType::Modify);
    if (auto* typed = dynamic_cast<PropertyUnit<T>*>(held)) typed->SetValue(value);
    else RefuseRewrite(propertyId);
  }
  template <class T>
  T GetValue(int32_t propertyId) const {
    if (auto* typed = dynamic_cast<PropertyUnit<T>*>(GetPropertyUnit(propertyId))) return typed->Value();
    return T{};
  }

 protected:
  static void RefuseRewrite(int32_t propertyId);
  Units MaterialPropertys;  // at most one unit per property
};

class MaterialPropertyContainer : public PropertyContainerBase {
 public:
  explicit MaterialPropertyContainer(engine::Material* origin);
  // The copy with every held unit written in (made on first read, rewritten after changes).
  engine::Material* GetMaterial();
  engine::Material* copy() const { return mMaterial.get(); }
  // Destroys the copy.
  void Clear() override;

 private:
  engine::Ref<engine::Material> mMaterial;
  engine::Ref<engine::Material> mOriginMaterial;
};

using ContainerList = std::vector<std::shared_ptr<MaterialPropertyContainer>>;

class MaterialPropertyContainerBuffers : public Countor {
 public:
  MaterialPropertyContainerBuffers();
  std::unordered_map<int32_t, std::unique_ptr<PropertyUnitsCollectionBase>> PropertyUnitCollections;
  std::unordered_map<const PropertyUnitBase*, ContainerList> Containers;
  bool AddTarget(int32_t instanceId);
  bool RemoveTarget(int32_t instanceId);
  const std::vector<int32_t>& targets() const { return mTargets; }
  // Drops the units and releases every container once (destroying the copies).
  void Clear() override;

  template <class T>
  std::shared_ptr<PropertyUnit<T>> Unit(int32_t propertyId, const T& value) {
    auto& slot = PropertyUnitCollections[propertyId];
    if (!slot) slot = std::make_unique<PropertyUnitCollection<T>>(propertyId);
    auto* typed = dynamic_cast<PropertyUnitCollection<T>*>(slot.get());
    if (!typed) return nullptr;  // the property was set with another value type
    return typed->GetUnit(value);
  }

 private:
  std::vector<int32_t> mTargets;
};

class MeshAnimationManager : public Singleton<MeshAnimationManager> {
 public:
  MeshAnimationManager() { mBuffers.reserve(40); }

  // A container showing the value together with the current container's other units; shared
  // with every model of the origin material that shows the same units.
  template <class T>
  std::shared_ptr<MaterialPropertyContainer> GetMaterialPropertyContainer(
      int32_t matInstanceId, int32_t instanceId, int32_t propertyId, const T& value, engine::Material* originMaterial,
      const std::shared_ptr<MaterialPropertyContainer>& currentContainer) {
    MaterialPropertyContainerBuffers& buffers = Buffers(matInstanceId, instanceId);
    auto unit = buffers.Unit<T>(propertyId, value);
    if (!unit) return nullptr;
    ContainerList& list = buffers.Containers[unit.get()];
    if (auto found = findContainer(list, currentContainer.get(), *unit)) return found;
    auto made = std::make_shared<MaterialPropertyContainer>(originMaterial);
    if (currentContainer)
      for (const auto& [id, u] : currentContainer->GetAllPropertyBase())
        if (id != propertyId) made->SetPropertyUnit(u);
    made->SetPropertyUnit(unit);
    made->Reference();
    list.push_back(made);
    return made;
  }

  // Changes the current container (every model on it) to hold the value; none (logged) without
  // a container or when the container does not hold the property.
  template <class T>
  std::shared_ptr<MaterialPropertyContainer> ModifyMaterialPropertyContainer(
      int32_t matInstanceId, int32_t instanceId, int32_t propertyId, const T& value,
      const std::shared_ptr<MaterialPropertyContainer>& currentContainer) {
    if (!currentContainer) {
      LogNoContainer();
      return nullptr;
    }
    MaterialPropertyContainerBuffers& buffers = Buffers(matInstanceId, instanceId);
    PropertyUnitBase* held = currentContainer->GetPropertyUnit(propertyId);
    auto listIt = held ? buffers.Containers.find(held) : buffers.Containers.end();
    if (listIt == buffers.Containers.end()) {
      LogNoList();
      return nullptr;
    }
    std::erase(listIt->second, currentContainer);
    auto unit = buffers.Unit<T>(propertyId, value);
    if (!unit) return nullptr;
    currentContainer->SetPropertyUnit(unit);
    buffers.Containers[unit.get()].push_back(currentContainer);
    return currentContainer;
  }

  static std::shared_ptr<MaterialPropertyContainer> findContainer(const ContainerList& containers,
                                                                  const MaterialPropertyContainer* currentContainer,
                                                                  const PropertyUnitBase& mainCondition);
  // The model stops using the origin material's copies; the last one destroys them all.
  void Remove(int32_t matInstanceId, int32_t instanceId);

  // Buffers by origin material instance id (null when none).
  MaterialPropertyContainerBuffers* FindBuffers(int32_t matInstanceId) const;
  size_t bufferCount() const { return mBuffers.size(); }

 private:
  MaterialPropertyContainerBuffers& Buffers(int32_t matInstanceId, int32_t instanceId);
  static void LogNoContainer();
  static void LogNoList();
  std::unordered_map<int32_t, std::unique_ptr<MaterialPropertyContainerBuffers>> mBuffers;
};

}  // namespace Vorkelgame
