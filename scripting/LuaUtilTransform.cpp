/*
 * Flat calls for scripts that read or change one scene object's placement, parentage, layer or UI
 * rectangle. Most calls first pass their object through a guard, which throws an error naming the
 * operation or hands back the transform to work on; the engine's vectors and quaternions are then
 * unpacked into tuples of plain numbers. Rectangle calls add a cast to the rect transform on top
 * of the same guard. Nothing is cached between calls: the state lives in the scene objects, so
 * setters for a single coordinate read the current value, change one part and write the whole
 * back.
 */
#include "scripting/LuaUtilTransform.h"

#include <stdexcept>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace Vorkelgame::LuaUtil {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Null is tested before IsDestroyed, which needs a valid pointer. The operation name is only
// turned into a string on failure, so a successful call builds no text.
engine::Transform* Need(GameObject* obj, const char* op) {
  if (!obj || obj->IsDestroyed()) throw std::invalid_argument(std::string(op) + ": the object is null or destroyed");
  return obj->transform();
}

// The same guard for calls that receive a transform directly instead of a game object; it returns
// its argument so that calls can be chained.
engine::Transform* NeedTransform(Transform* t, const char* op) {
  if (!t || t->IsDestroyed()) throw std::invalid_argument(std::string(op) + ": the transform is null or destroyed");
  return t;
}

// The cast tells a UI object from one with a plain transform: the latter passes Need but gives
// null here, and the error then carries the object's name. A null object has already thrown inside
// Need, so name() is reached only on a live object.
RectTransform* NeedRect(GameObject* obj, const char* op) {
  auto* rt = dynamic_cast<RectTransform*>(Need(obj, op));
  if (!rt) throw std::invalid_argument(std::string(op) + ": the object '" + obj->name() + "' has no RectTransform");
  return rt;
}

// Component order is fixed here for script callers: x, y, z for vectors, and x, y, z, w with the
// real part last for rotations.
Float3 Tuple(Vector3 v) { return {v.x, v.y, v.z}; }
Float4 Tuple(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// Parents come before children, and one child's whole subtree before the next sibling. With
// children A and X, where A also has a child X, searching for X returns the one below A, not the
// direct child. An empty hand from the whole subtree is null.
GameObject* FindDepthFirst(GameObject* go, const std::string& name) {
  if (go->name() == name) return go;
  for (Transform* child : go->transform()->children())
    if (GameObject* found = FindDepthFirst(child->gameObject(), name)) return found;
  return nullptr;
}

// The starting object gets the layer whether active or not; only children are tested. An inactive
// child ends the descent, so an object below it keeps its layer even when its own active flag is
// set.
void SetLayerThroughActive(GameObject* go, int layer) {
  go->set_layer(layer);
  for (Transform* child : go->transform()->children())
    if (child->gameObject()->activeSelf()) SetLayerThroughActive(child->gameObject(), layer);
}

}  // namespace

// ---- world and local placement

void SetPosition(GameObject* obj, float x, float y, float z) { Need(obj, "SetPosition")->set_position({x, y, z}); }
Float3 GetPosition(GameObject* obj) { return Tuple(Need(obj, "GetPosition")->position()); }
float GetPositionX(GameObject* obj) { return Need(obj, "GetPositionX")->position().x; }
float GetPositionY(GameObject* obj) { return Need(obj, "GetPositionY")->position().y; }
float GetPositionZ(GameObject* obj) { return Need(obj, "GetPositionZ")->position().z; }

void SetLocalPosition(GameObject* obj, float x, float y, float z) {
  Need(obj, "SetLocalPosition")->set_localPosition({x, y, z});
}
Float3 GetLocalPosition(GameObject* obj) { return Tuple(Need(obj, "GetLocalPosition")->localPosition()); }
float GetLocalPositionX(GameObject* obj) { return Need(obj, "GetLocalPositionX")->localPosition().x; }
float GetLocalPositionY(GameObject* obj) { return Need(obj, "GetLocalPositionY")->localPosition().y; }

// The setter takes a whole vector, so y and z are read first and written back unchanged. The three
// calls below follow the same pattern.
void SetLocalPositionX(GameObject* obj, float x) {
  Transform* t = Need(obj, "SetLocalPositionX");
  Vector3 p = t->localPosition();
  p.x = x;
  t->set_localPosition(p);
}
void SetLocalPositionY(GameObject* obj, float y) {
  Transform* t = Need(obj, "SetLocalPositionY");
  Vector3 p = t->localPosition();
  p.y = y;
  t->set_localPosition(p);
}
void AddLocalPositionX(GameObject* obj, float dx) {
  Transform* t = Need(obj, "AddLocalPositionX");
  Vector3 p = t->localPosition();
  p.x += dx;
  t->set_localPosition(p);
}
void AddLocalPositionY(GameObject* obj, float dy) {
  Transform* t = Need(obj, "AddLocalPositionY");
  Vector3 p = t->localPosition();
  p.y += dy;
  t->set_localPosition(p);
}

void SetEulerRotation(GameObject* obj, float x, float y, float z) {
  Need(obj, "SetEulerRotation")->set_eulerAngles({x, y, z});
}
Float3 GetEulerRotation(GameObject* obj) { return Tuple(Need(obj, "GetEulerRotation")->eulerAngles()); }
// The angles are converted to a quaternion before they are stored, and the getter below converts
// back. A script may therefore read a different triple that describes the same rotation, and
// should not compare angles for exact equality.
void SetLocalEulerRotation(GameObject* obj, float x, float y, float z) {
  Need(obj, "SetLocalEulerRotation")->set_localRotation(Quaternion::Euler(x, y, z));
}
Float3 GetLocalEulerRotation(GameObject* obj) {
  return Tuple(Need(obj, "GetLocalEulerRotation")->localRotation().eulerAngles());
}
// The four numbers are passed on as given, with no normalising here; w comes last, matching what
// GetLocalRotation returns.
void SetLocalRotation(GameObject* obj, float x, float y, float z, float w) {
  Need(obj, "SetLocalRotation")->set_localRotation(Quaternion(x, y, z, w));
}
void SetWorldRotation(GameObject* obj, float x, float y, float z, float w) {
  Need(obj, "SetWorldRotation")->set_rotation(Quaternion(x, y, z, w));
}
Float4 GetLocalRotation(GameObject* obj) { return Tuple(Need(obj, "GetLocalRotation")->localRotation()); }
Float4 GetWorldRotation(GameObject* obj) { return Tuple(Need(obj, "GetWorldRotation")->rotation()); }

void SetLocalScale(GameObject* obj, float x, float y, float z) { Need(obj, "SetLocalScale")->set_localScale({x, y, z}); }
Float3 GetLocalScale(GameObject* obj) { return Tuple(Need(obj, "GetLocalScale")->localScale()); }
Float3 GetLossyScale(GameObject* obj) { return Tuple(Need(obj, "GetLossyScale")->lossyScale()); }
Float3 GetUpVector3(GameObject* obj) { return Tuple(Need(obj, "GetUpVector3")->up()); }
Float3 GetForwardVector3(GameObject* obj) { return Tuple(Need(obj, "GetForwardVector3")->forward()); }
Float3 GetRightVector3(GameObject* obj) { return Tuple(Need(obj, "GetRightVector3")->right()); }

// Turns the object further from its present rotation, unlike SetEulerRotation, which replaces it.
void Transform_RotateByWorldSpace(GameObject* obj, float x, float y, float z) {
  Need(obj, "Transform_RotateByWorldSpace")->Rotate({x, y, z}, engine::Space::World);
}

Vector3 GetRelativePos(Transform* transform, float x, float y, float z) {
  return NeedTransform(transform, "GetRelativePos")->TransformPoint({x, y, z});
}
Float3 LocalToWorldPosition(GameObject* obj, float x, float y, float z) {
  return Tuple(Need(obj, "LocalToWorldPosition")->TransformPoint({x, y, z}));
}
Float3 WorldToLocalPosition(GameObject* obj, float x, float y, float z) {
  return Tuple(Need(obj, "WorldToLocalPosition")->InverseTransformPoint({x, y, z}));
}
// The object's world rotation stands on the left, so the given angles are applied within its own
// axes. For an object turned 90 degrees about y, local (0, 30, 0) becomes a world turn of 120
// degrees about y.
Float3 LocalToWorldRotation(GameObject* obj, float x, float y, float z) {
  return Tuple((Need(obj, "LocalToWorldRotation")->rotation() * Quaternion::Euler(x, y, z)).eulerAngles());
}
// The inverse on the left cancels the object's own rotation, undoing LocalToWorldRotation: with
// the object at 90 degrees about y, a world turn of 120 gives back 30.
Float3 WorldToLocalRotation(GameObject* obj, float x, float y, float z) {
  return Tuple(
      (Quaternion::Inverse(Need(obj, "WorldToLocalRotation")->rotation()) * Quaternion::Euler(x, y, z)).eulerAngles());
}

// ---- hierarchy and lookup

GameObject* GetParent(GameObject* obj) {
  // A root object has no parent transform, so the result is null rather than an error.
  Transform* p = Need(obj, "GetParent")->parent();
  return p ? p->gameObject() : nullptr;
}

void SetParent(GameObject* child, GameObject* parent) {
  Transform* c = Need(child, "SetParent");
  // A destroyed parent counts as none. The two branches pass opposite flags: detaching keeps the
  // world pose, while attaching keeps the local values, so the child can jump. A child at local
  // (1, 0, 0) put under an unrotated, unscaled parent at (10, 0, 0) ends at world (11, 0, 0).
  if (!parent || parent->IsDestroyed()) c->SetParent(nullptr, true);
  else c->SetParent(parent->transform(), false);
}

void SetParentFix(GameObject* child, GameObject* parent, bool worldPositionStays) {
  Transform* c = Need(child, "SetParentFix");
  // Here the caller's flag applies in both cases, detaching included; a destroyed parent is again
  // treated as null.
  c->SetParent(parent && !parent->IsDestroyed() ? parent->transform() : nullptr, worldPositionStays);
}

void SetParentByTransform(Transform* child, Transform* parent, bool worldPositionStays) {
  NeedTransform(child, "SetParentByTransform")
      ->SetParent(parent && !parent->IsDestroyed() ? parent : nullptr, worldPositionStays);
}

GameObject* FindChildByName(GameObject* obj, const std::string& name) {
  // Called only for its check; the search below starts from the game object and would dereference
  // a null.
  Need(obj, "FindChildByName");
  return FindDepthFirst(obj, name);
}

GameObject* FindSelfChildByName(GameObject* obj, const std::string& path) {
  Transform* t = Need(obj, "FindSelfChildByName")->Find(path);
  return t ? t->gameObject() : nullptr;
}

// The two kinds of miss differ: a path that leads nowhere throws, naming the path and the starting
// object, whereas the component lookup's result is returned as it is.
engine::Component* GetComponentByChildName(GameObject* obj, const std::string& path, const std::string& type) {
  Transform* t = Need(obj, "GetComponentByChildName")->Find(path);
  if (!t) throw std::invalid_argument("GetComponentByChildName: no child '" + path + "' below '" + obj->name() + "'");
  return t->gameObject()->GetComponent(type);
}

void RemoveChilden(GameObject* obj) {
  // A copy: destruction may reorder the children.
  std::vector<Transform*> children = Need(obj, "RemoveChilden")->children();
  // The child's game object is passed, not its transform, so the child goes as a whole. Since
  // destruction waits for the end of the frame, code running later in the same frame can still
  // meet these children.
  for (Transform* c : children) engine::Object::Destroy(c->gameObject());
}

void SetGameObjectLayer(GameObject* obj, int layer) {
  if (!obj || obj->IsDestroyed()) return;
  SetLayerThroughActive(obj, layer);
}

// Need runs first and throws for a null or destroyed object, so the dereference on the right is
// reached only for a live one.
bool IsActive(GameObject* obj) { return Need(obj, "IsActive") && obj->activeInHierarchy(); }

// ---- rect transforms

Vector2 GetSizeDelta(GameObject* obj) { return NeedRect(obj, "GetSizeDelta")->sizeDelta(); }
float GetSizeDeltaX(GameObject* obj) { return NeedRect(obj, "GetSizeDeltaX")->sizeDelta().x; }
float GetSizeDeltaY(GameObject* obj) { return NeedRect(obj, "GetSizeDeltaY")->sizeDelta().y; }
void SetSizeDelta(GameObject* obj, float x, float y) { NeedRect(obj, "SetSizeDelta")->set_sizeDelta({x, y}); }

// The height comes from the rect, not from the old size delta. The two are equal while the
// vertical anchors coincide, and then the height stays as it was: a 50 by 40 rect given x = 100
// gets the delta (100, 40).
void SetSizeDeltaX(GameObject* obj, float x) {
  RectTransform* rt = NeedRect(obj, "SetSizeDeltaX");
  rt->set_sizeDelta({x, rt->rect().height});
}
void SetSizeDeltaY(GameObject* obj, float y) {
  RectTransform* rt = NeedRect(obj, "SetSizeDeltaY");
  rt->set_sizeDelta({rt->rect().width, y});
}
void AddSizeDeltaX(GameObject* obj, float dx) {
  RectTransform* rt = NeedRect(obj, "AddSizeDeltaX");
  rt->set_sizeDelta({rt->rect().width + dx, rt->rect().height});
}
void AddSizeDeltaY(GameObject* obj, float dy) {
  RectTransform* rt = NeedRect(obj, "AddSizeDeltaY");
  rt->set_sizeDelta({rt->rect().width, rt->rect().height + dy});
}

// Repeats the cast of NeedRect without its error, so a plain transform yields zeros; a null or
// destroyed object still throws.
Float2 GetRectTransformRect(GameObject* obj) {
  auto* rt = dynamic_cast<RectTransform*>(Need(obj, "GetRectTransformRect"));
  if (!rt) return {0.0f, 0.0f};
  return {rt->rect().width, rt->rect().height};
}

Float2 GetAnchoredPosition(GameObject* obj) {
  Vector2 p = NeedRect(obj, "GetAnchoredPosition")->anchoredPosition();
  return {p.x, p.y};
}
float GetAnchoredPositionX(GameObject* obj) { return NeedRect(obj, "GetAnchoredPositionX")->anchoredPosition().x; }
float GetAnchoredPositionY(GameObject* obj) { return NeedRect(obj, "GetAnchoredPositionY")->anchoredPosition().y; }
void SetAnchoredPosition(GameObject* obj, float x, float y) {
  NeedRect(obj, "SetAnchoredPosition")->set_anchoredPosition({x, y});
}
void SetAnchoredPositionX(GameObject* obj, float x) {
  RectTransform* rt = NeedRect(obj, "SetAnchoredPositionX");
  rt->set_anchoredPosition({x, rt->anchoredPosition().y});
}
void SetAnchoredPositionY(GameObject* obj, float y) {
  RectTransform* rt = NeedRect(obj, "SetAnchoredPositionY");
  rt->set_anchoredPosition({rt->anchoredPosition().x, y});
}
void AddAnchoredPositionX(GameObject* obj, float dx) {
  RectTransform* rt = NeedRect(obj, "AddAnchoredPositionX");
  rt->set_anchoredPosition({rt->anchoredPosition().x + dx, rt->anchoredPosition().y});
}
void AddAnchoredPositionY(GameObject* obj, float dy) {
  RectTransform* rt = NeedRect(obj, "AddAnchoredPositionY");
  rt->set_anchoredPosition({rt->anchoredPosition().x, rt->anchoredPosition().y + dy});
}

// Offsets are measured from the anchors, positive to the right and up. On a fully stretched rect,
// a minimum of (10, 20) leaves margins of 10 left and 20 below, while the same margins right and
// above need a maximum of (-10, -20).
void SetOffsetMin(GameObject* obj, float left, float bottom) {
  NeedRect(obj, "SetOffsetMin")->set_offsetMin({left, bottom});
}
void SetOffsetMax(GameObject* obj, float right, float top) { NeedRect(obj, "SetOffsetMax")->set_offsetMax({right, top}); }
void SetBottom(GameObject* obj, float bottom) {
  RectTransform* rt = NeedRect(obj, "SetBottom");
  rt->set_offsetMin({rt->offsetMin().x, bottom});
}
float GetBottom(GameObject* obj) { return NeedRect(obj, "GetBottom")->offsetMin().y; }

Float4 GetUIPosition(GameObject* obj) {
  RectTransform* rt = NeedRect(obj, "GetUIPosition");
  const Vector2 mn = rt->offsetMin(), mx = rt->offsetMax();
  return {mn.x, mn.y, mx.x, mx.y};
}

void SetPivotMiddle(GameObject* obj) { NeedRect(obj, "SetPivotMiddle")->set_pivot({0.5f, 0.5f}); }

// The transform returned by the check is not kept; everything after works on the rect transform
// that GetOrAddRectTransform returns.
void InitRectTransform(GameObject* obj) {
  Need(obj, "InitRectTransform");
  RectTransform* rt = engine::ui::GetOrAddRectTransform(obj);
  // The three-component form also clears the depth, which the two-dimensional offsets below cannot
  // reach.
  rt->set_anchoredPosition3D(Vector3::zero());
  rt->set_offsetMin(Vector2::zero());
  rt->set_offsetMax(Vector2::zero());
  // Anchors at opposite corners with zero offsets make the rect equal to its parent's: 800 by 600
  // inside a parent of that size. The scale of one set last keeps that size from being multiplied;
  // rotation and pivot are left alone.
  rt->set_anchorMin(Vector2::zero());
  rt->set_anchorMax(Vector2::one());
  rt->set_localScale(Vector3::one());
}

}  // namespace Vorkelgame::LuaUtil
