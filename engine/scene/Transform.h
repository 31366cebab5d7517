#pragma once
// Position, rotation and scale of a GameObject, and the object hierarchy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
 public:
  const char* TypeName() const override { return "engine.Transform"; }
  static const char* StaticTypeName() { return "engine.Transform"; }

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like the engine does.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Finds a descendant by a relative path "a/b".
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  const Vector3& localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& v) { localPosition_ = v; Changed(); }
  const Quaternion& localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& q) { localRotation_ = q; Changed(); }
  const Vector3& localScale() const { return localScale_; }
  void set_localScale(const Vector3& v) { localScale_ = v; Changed(); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void set_position(const Vector3& world);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  void Translate(const Vector3& d, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  bool hasChanged = false;

  // True for a RectTransform (a type test without a cast).
  bool isRectTransform() const { return isRectTransform_; }
  // Changes whenever the transform's own pose, parent or (for a RectTransform) rectangle changes.
  uint32_t changes() const { return changes_; }

  // Changes of transforms marked as tracked (physics marks those carrying colliders), counted over
  // all transforms: spatial indexes rebuild when the count moves.
  static uint64_t trackedChanges() { return trackedChanges_; }
  void set_physicsTracked(bool on) { physicsTracked_ = on; }
  // The tracked transforms that changed (or whose collider shapes changed, NoteTrackedChange) since
  // the last call, for the physics index, its one reader; false when more changed than the log
  // holds, and the reader must look at every collider.
  static bool TakeTrackedLog(std::vector<Ref<Transform>>& out);
  void NoteTrackedChange();
  // The same for transforms marked by rendering (those carrying renderers), counted apart so that
  // moving a renderer does not rebuild the physics indexes nor moving a collider the culling.
  static uint64_t renderTrackedChanges() { return renderTrackedChanges_; }
  void set_renderTracked(bool on) { renderTracked_ = on; }

 protected:
  virtual void OnTransformChanged() {}
  // The list of children changed: a child was added, removed or moved among its siblings.
  virtual void OnChildrenChanged() {}
  // This transform was given another parent.
  virtual void OnParentChanged() {}
  // A component of the object was added, removed, enabled or disabled.
  virtual void OnComponentsChanged() {}
  void OnComponentDestroy() override;
  bool CanDestroy() const override { return false; }

  bool isRectTransform_ = false;  // set by RectTransform
  uint32_t changes_ = 0;

 private:
  friend class GameObject;
  friend class Behaviour;
  void Changed();
  void DetachChild(Transform* child);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  bool physicsTracked_ = false;
  static inline uint64_t trackedChanges_ = 0;
  bool renderTracked_ = false;
  static inline uint64_t renderTrackedChanges_ = 0;
};

}  // namespace engine
