#pragma once
// Transform and rect-transform helpers of the script utility LuaUtil: flat calls on scene objects
// that pass and return plain numbers. Several results come back as a tuple (extra script results).
//
// Unless a comment says "null-safe", an operation given a null or destroyed object, or an object
// without the component it works on, throws std::invalid_argument naming the operation; the
// binding turns that into a script error.
#include <string>
#include <tuple>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace Vorkelgame::LuaUtil {

using Float2 = std::tuple<float, float>;
using Float3 = std::tuple<float, float, float>;
using Float4 = std::tuple<float, float, float, float>;

// ---- world and local placement (angles in degrees, rotations as quaternion x, y, z, w)
void SetPosition(engine::GameObject* obj, float x, float y, float z);
Float3 GetPosition(engine::GameObject* obj);
float GetPositionX(engine::GameObject* obj);
float GetPositionY(engine::GameObject* obj);
float GetPositionZ(engine::GameObject* obj);
void SetLocalPosition(engine::GameObject* obj, float x, float y, float z);
Float3 GetLocalPosition(engine::GameObject* obj);
float GetLocalPositionX(engine::GameObject* obj);
float GetLocalPositionY(engine::GameObject* obj);
void SetLocalPositionX(engine::GameObject* obj, float x);
void SetLocalPositionY(engine::GameObject* obj, float y);
void AddLocalPositionX(engine::GameObject* obj, float dx);
void AddLocalPositionY(engine::GameObject* obj, float dy);
void SetEulerRotation(engine::GameObject* obj, float x, float y, float z);
Float3 GetEulerRotation(engine::GameObject* obj);
void SetLocalEulerRotation(engine::GameObject* obj, float x, float y, float z);
Float3 GetLocalEulerRotation(engine::GameObject* obj);
void SetLocalRotation(engine::GameObject* obj, float x, float y, float z, float w);
void SetWorldRotation(engine::GameObject* obj, float x, float y, float z, float w);
Float4 GetLocalRotation(engine::GameObject* obj);
Float4 GetWorldRotation(engine::GameObject* obj);
void SetLocalScale(engine::GameObject* obj, float x, float y, float z);
Float3 GetLocalScale(engine::GameObject* obj);
Float3 GetLossyScale(engine::GameObject* obj);
Float3 GetUpVector3(engine::GameObject* obj);
Float3 GetForwardVector3(engine::GameObject* obj);
Float3 GetRightVector3(engine::GameObject* obj);
// Rotates by Euler angles about the world axes.
void Transform_RotateByWorldSpace(engine::GameObject* obj, float x, float y, float z);
// The local point (x, y, z) of the transform in world space.
engine::Vector3 GetRelativePos(engine::Transform* transform, float x, float y, float z);
Float3 LocalToWorldPosition(engine::GameObject* obj, float x, float y, float z);
Float3 WorldToLocalPosition(engine::GameObject* obj, float x, float y, float z);
// Euler angles of (world rotation x rotation from x, y, z), and of its inverse's product.
Float3 LocalToWorldRotation(engine::GameObject* obj, float x, float y, float z);
Float3 WorldToLocalRotation(engine::GameObject* obj, float x, float y, float z);

// ---- hierarchy and lookup
engine::GameObject* GetParent(engine::GameObject* obj);
// A null parent detaches the child (keeping its world pose); otherwise it keeps its local values.
void SetParent(engine::GameObject* child, engine::GameObject* parent);
void SetParentFix(engine::GameObject* child, engine::GameObject* parent, bool worldPositionStays);
void SetParentByTransform(engine::Transform* child, engine::Transform* parent, bool worldPositionStays);
// The object itself or its first descendant (inactive ones included, depth first) named exactly so.
engine::GameObject* FindChildByName(engine::GameObject* obj, const std::string& name);
// The descendant at a "/"-separated path, or null.
engine::GameObject* FindSelfChildByName(engine::GameObject* obj, const std::string& path);
// The component of the registered type (full or short name) on the descendant at the path, or null.
engine::Component* GetComponentByChildName(engine::GameObject* obj, const std::string& path, const std::string& type);
// Destroys every direct child at the end of the frame.
void RemoveChilden(engine::GameObject* obj);
// Null-safe. The layer of the object and of the descendants reached through active objects only.
void SetGameObjectLayer(engine::GameObject* obj, int layer);
// False when the object or an ancestor is inactive by itself.
bool IsActive(engine::GameObject* obj);

// ---- rect transforms
engine::Vector2 GetSizeDelta(engine::GameObject* obj);
float GetSizeDeltaX(engine::GameObject* obj);
float GetSizeDeltaY(engine::GameObject* obj);
void SetSizeDelta(engine::GameObject* obj, float x, float y);
// Size delta := (x, current rect height) / (current rect width, y).
void SetSizeDeltaX(engine::GameObject* obj, float x);
void SetSizeDeltaY(engine::GameObject* obj, float y);
void AddSizeDeltaX(engine::GameObject* obj, float dx);
void AddSizeDeltaY(engine::GameObject* obj, float dy);
// The rect's width and height; (0, 0) for an object without a rect transform.
Float2 GetRectTransformRect(engine::GameObject* obj);
Float2 GetAnchoredPosition(engine::GameObject* obj);
float GetAnchoredPositionX(engine::GameObject* obj);
float GetAnchoredPositionY(engine::GameObject* obj);
void SetAnchoredPosition(engine::GameObject* obj, float x, float y);
void SetAnchoredPositionX(engine::GameObject* obj, float x);
void SetAnchoredPositionY(engine::GameObject* obj, float y);
void AddAnchoredPositionX(engine::GameObject* obj, float dx);
void AddAnchoredPositionY(engine::GameObject* obj, float dy);
void SetOffsetMin(engine::GameObject* obj, float left, float bottom);
void SetOffsetMax(engine::GameObject* obj, float right, float top);
void SetBottom(engine::GameObject* obj, float bottom);
float GetBottom(engine::GameObject* obj);
// Lower-left and upper-right offsets: minX, minY, maxX, maxY.
Float4 GetUIPosition(engine::GameObject* obj);
void SetPivotMiddle(engine::GameObject* obj);
// Takes or adds a rect transform and stretches it over the parent.
void InitRectTransform(engine::GameObject* obj);

}  // namespace Vorkelgame::LuaUtil
