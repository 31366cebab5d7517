#pragma once
// Camera companions: a skybox with its own material, and the lens-flare layer (recorded state).
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;

class Skybox : public Behaviour {
  ENGINE_TYPE("engine.Skybox")
 public:
  Material* material() const { return material_.get(); }
  void set_material(Material* m) { material_ = m; }

 private:
  Ref<Material> material_;
};

class FlareLayer : public Behaviour {
  ENGINE_TYPE("engine.FlareLayer")
};

}  // namespace engine
