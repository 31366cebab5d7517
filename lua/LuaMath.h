/*
 * Maps eight engine value types to the names scripts see, as compile-time data with no functions
 * of its own. Each specialization pairs a type name with a tuple of field names and member
 * pointers, through which generic code can read or write a listed member without knowing the type.
 * C++ requires an explicit specialization to be declared before the first use that would
 * instantiate the template for that type, so code that passes these types to or from scripts has
 * to include this header before that use.
 */
#pragma once
// The engine's math value types as script tables (see ValueType in LuaStack.h).
#include <tuple>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "lua/LuaStack.h"

namespace lua {

template <>
struct ValueType<engine::Vector2> {
  using V = engine::Vector2;
  static constexpr const char* kName = "Vector2";
  // The quoted strings are the script-side keys and the pointers select the C++ members, so
  // changing a string changes what scripts see, while renaming a member does not.
  static constexpr auto kFields = std::make_tuple(Field<V, float>{"x", &V::x}, Field<V, float>{"y", &V::y});
};

template <>
struct ValueType<engine::Vector3> {
  using V = engine::Vector3;
  static constexpr const char* kName = "Vector3";
  static constexpr auto kFields =
      std::make_tuple(Field<V, float>{"x", &V::x}, Field<V, float>{"y", &V::y}, Field<V, float>{"z", &V::z});
};

template <>
struct ValueType<engine::Vector4> {
  using V = engine::Vector4;
  static constexpr const char* kName = "Vector4";
  static constexpr auto kFields = std::make_tuple(Field<V, float>{"x", &V::x}, Field<V, float>{"y", &V::y},
                                                  Field<V, float>{"z", &V::z}, Field<V, float>{"w", &V::w});
};

// Has the same four keys as Vector4, so only kName and the C++ type tell the two apart.
template <>
struct ValueType<engine::Quaternion> {
  using V = engine::Quaternion;
  static constexpr const char* kName = "Quaternion";
  static constexpr auto kFields = std::make_tuple(Field<V, float>{"x", &V::x}, Field<V, float>{"y", &V::y},
                                                  Field<V, float>{"z", &V::z}, Field<V, float>{"w", &V::w});
};

template <>
struct ValueType<engine::Color> {
  using V = engine::Color;
  static constexpr const char* kName = "Color";
  static constexpr auto kFields = std::make_tuple(Field<V, float>{"r", &V::r}, Field<V, float>{"g", &V::g},
                                                  Field<V, float>{"b", &V::b}, Field<V, float>{"a", &V::a});
};

template <>
struct ValueType<engine::Rect> {
  using V = engine::Rect;
  static constexpr const char* kName = "Rect";
  static constexpr auto kFields = std::make_tuple(Field<V, float>{"x", &V::x}, Field<V, float>{"y", &V::y},
                                                  Field<V, float>{"width", &V::width},
                                                  Field<V, float>{"height", &V::height});
};

template <>
struct ValueType<engine::Plane> {
  using V = engine::Plane;
  static constexpr const char* kName = "Plane";
  // The normal is itself a value type, so a plane is nested, as in {normal = {x, y, z}, distance =
  // d}, and not four flat numbers.
  static constexpr auto kFields =
      std::make_tuple(Field<V, engine::Vector3>{"normal", &V::normal}, Field<V, float>{"distance", &V::distance});
};

// A curve's key; curves cross as lists of keys.
template <>
struct ValueType<engine::Keyframe> {
  using V = engine::Keyframe;
  static constexpr const char* kName = "Keyframe";
  // Only members listed here are described to the binding; a member added to the key type needs
  // its own entry.
  static constexpr auto kFields = std::make_tuple(Field<V, float>{"time", &V::time}, Field<V, float>{"value", &V::value},
                                                  Field<V, float>{"inTangent", &V::inTangent},
                                                  Field<V, float>{"outTangent", &V::outTangent});
};

}  // namespace lua
