#pragma once
// The post-processing stack as recorded state: effect settings kept in a profile, volumes that carry
// a profile, and the per-camera layer that applies the volumes of its layer mask.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

// A float value an effect overrides when overrideState is set.
struct FloatParameter {
  float value = 0.0f;
  bool overrideState = false;
  void Override(float v) {
    value = v;
    overrideState = true;
  }
};

// One effect's settings; `active` switches the effect on or off within its profile.
class PostProcessEffectSettings : public Object {
 public:
  const char* TypeName() const override { return "engine.PostProcessEffectSettings"; }
  bool active = true;
  FloatParameter intensity;
};

class Vignette : public PostProcessEffectSettings {
 public:
  const char* TypeName() const override { return "engine.Vignette"; }
  static const char* StaticTypeName() { return "engine.Vignette"; }
};

class ChromaticAberration : public PostProcessEffectSettings {
 public:
  const char* TypeName() const override { return "engine.ChromaticAberration"; }
  static const char* StaticTypeName() { return "engine.ChromaticAberration"; }
};

class PostProcessProfile : public Object {
 public:
  const char* TypeName() const override { return "engine.PostProcessProfile"; }
  static const char* StaticTypeName() { return "engine.PostProcessProfile"; }
  static PostProcessProfile* Create(const std::string& name);

  // Adds settings of type T (the existing ones when the profile has them).
  template <class T>
  T* AddSettings() {
    if (T* t = GetSetting<T>()) return t;
    T* t = ObjectStore::New<T>();
    settings_.emplace_back(t);
    return t;
  }
  template <class T>
  T* GetSetting() const {
    for (const auto& s : settings_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetSettings(T*& out) const {
    out = GetSetting<T>();
    return out != nullptr;
  }
  bool HasSettings(const std::string& typeName) const;

 private:
  std::vector<Ref<PostProcessEffectSettings>> settings_;
};

class PostProcessVolume : public Behaviour {
  ENGINE_TYPE("engine.PostProcessVolume")
 public:
  PostProcessProfile* sharedProfile() const { return shared_.get(); }
  void set_sharedProfile(PostProcessProfile* p) { shared_ = Ref<PostProcessProfile>(p); }
  bool isGlobal = true;
  float weight = 1.0f;
  float priority = 0.0f;
  void Fields(FieldArchive& a) override;

 private:
  Ref<PostProcessProfile> shared_;
};

class PostProcessLayer : public Behaviour {
  ENGINE_TYPE("engine.PostProcessLayer")
 public:
  int volumeLayer = 0;  // layer mask of the volumes this camera applies
  void Fields(FieldArchive& a) override;
};

}  // namespace engine
