#pragma once
// Reads or writes a component's serialized fields as a JSON object. A component declares its
// fields once in Fields(); prefabs, scenes, Instantiate and scripts all go through it.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Where a reader found each field a component asked for, in the order it asked. A reader given the
// slots of earlier reads of the same document answers each field from its slot while the component
// asks for the same names in the same order (instances of one prefab), and looks up the rest.
struct FieldSlots {
  struct Slot {
    std::string name;
    const nlohmann::json* value;  // null: the document has no such field
  };
  std::vector<Slot> slots;
};

class FieldArchive {
 public:
  static FieldArchive Writer() { return FieldArchive(false, nlohmann::json::object()); }
  // A reader of a document that outlives it reads the document in place; a temporary is kept.
  static FieldArchive Reader(const nlohmann::json& j) { return FieldArchive(&j); }
  static FieldArchive Reader(nlohmann::json&& j) { return FieldArchive(true, std::move(j)); }
  // A reader of a document that outlives it and `slots`, which it fills and answers from.
  static FieldArchive Reader(const nlohmann::json& j, FieldSlots* slots) {
    FieldArchive a(&j);
    a.slots_ = slots;
    return a;
  }

  bool reading() const { return reading_; }
  const nlohmann::json& json() const { return source_ ? *source_ : json_; }

  template <class T>
  void operator()(const char* name, T& value) {
    if (reading_) {
      if (const nlohmann::json* v = Find(name)) Read(*v, value);
    } else {
      json_[name] = Write(value);
    }
  }

  // The value of the field `name` in the document read, or null.
  const nlohmann::json* Find(const char* name) const {
    const nlohmann::json& j = json();
    if (!slots_) {
      auto it = j.find(name);
      return it == j.end() ? nullptr : &*it;
    }
    std::vector<FieldSlots::Slot>& v = slots_->slots;
    const size_t i = cursor_++;
    if (i < v.size() && v[i].name == name) return v[i].value;
    auto it = j.find(name);
    const nlohmann::json* found = it == j.end() ? nullptr : &*it;
    if (i < v.size()) v[i] = {name, found};
    else if (i == v.size()) v.push_back({name, found});
    return found;
  }

  // Value conversions, public so scripts and readers can reuse them.
  template <class T>
  static bool Read(const nlohmann::json& j, T& v) {
    try {
      if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number()) v = j.get<double>() != 0;
        else return false;
      } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number()) return false;
        v = static_cast<T>(j.get<long long>());
      } else if constexpr (std::is_arithmetic_v<T>) {
        if (!j.is_number()) return false;
        v = j.get<T>();
      } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
      } else if constexpr (std::is_same_v<T, Vector2>) {
        v = Vector2(F(j, "x"), F(j, "y"));
      } else if constexpr (std::is_same_v<T, Vector3>) {
        v = Vector3(F(j, "x"), F(j, "y"), F(j, "z"));
      } else if constexpr (std::is_same_v<T, Vector4>) {
        v = Vector4(F(j, "x"), F(j, "y"), F(j, "z"), F(j, "w"));
      } else if constexpr (std::is_same_v<T, Quaternion>) {
        v = Quaternion(F(j, "x"), F(j, "y"), F(j, "z"), F(j, "w", 1.0f));
      } else if constexpr (std::is_same_v<T, Color>) {
        v = Color(F(j, "r"), F(j, "g"), F(j, "b"), F(j, "a", 1.0f));
      } else if constexpr (std::is_same_v<T, Rect>) {
        v = Rect(F(j, "x"), F(j, "y"), F(j, "width"), F(j, "height"));
      } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        v = j;
      } else if constexpr (requires { T::FromJson(j, v); }) {
        // Value types with their own JSON form (AnimationCurve).
        return T::FromJson(j, v);
      } else {
        // std::vector<U>
        if (!j.is_array()) return false;
        v.clear();
        for (const auto& e : j) {
          typename T::value_type item{};
          if (Read(e, item)) v.push_back(std::move(item));
        }
      }
      return true;
    } catch (...) {
      return false;
    }
  }

  template <class T>
  static nlohmann::json Write(const T& v) {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<long long>(v);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, nlohmann::json>) {
      return v;
    } else if constexpr (std::is_same_v<T, Vector2>) {
      return {{"x", v.x}, {"y", v.y}};
    } else if constexpr (std::is_same_v<T, Vector3>) {
      return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
    } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
      return {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
    } else if constexpr (std::is_same_v<T, Color>) {
      return {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}};
    } else if constexpr (std::is_same_v<T, Rect>) {
      return {{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}};
    } else if constexpr (requires { v.ToJson(); }) {
      return v.ToJson();
    } else {
      nlohmann::json a = nlohmann::json::array();
      for (const auto& e : v) a.push_back(Write(e));
      return a;
    }
  }

 private:
  FieldArchive(bool reading, nlohmann::json j) : reading_(reading), json_(std::move(j)) {}
  explicit FieldArchive(const nlohmann::json* source) : reading_(true), source_(source) {}
  static float F(const nlohmann::json& j, const char* k, float def = 0.0f) {
    auto it = j.find(k);
    return (it != j.end() && it->is_number()) ? it->get<float>() : def;
  }
  bool reading_;
  const nlohmann::json* source_ = nullptr;  // the document a reader reads in place
  FieldSlots* slots_ = nullptr;
  mutable size_t cursor_ = 0;  // fields asked for so far
  nlohmann::json json_;
};

}  // namespace engine
