#pragma once
// Clips the particle effects below its object to the scroll view around them through the stencil
// buffer: the scroll view's image becomes a transparent stencil writer with this component's own
// mask material, and each particle renderer gets its own copy of its material with the stencil test
// (so a material shared with particles outside the scroll view is not clipped). The masks of one
// scroll view share its mask material, which lives while any of them does. Destroying the component
// gives the renderers their materials back and destroys only what it created (the mask material when
// it is the last mask using it).
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
}  // namespace engine

class ParticleMask : public engine::Behaviour {
  ENGINE_TYPE("ParticleMask")
 public:
  static constexpr const char* kMaskShader = "vorkelgame/UI/UIMask";
  // The scroll view object found when the component woke, or null.
  engine::GameObject* maskObject() const { return mMask.get(); }
  // The mask material of this component's scroll view (null without a scroll view or without the
  // mask shader).
  engine::Material* maskMaterial() const { return mMat.get(); }
  // The mask material most recently created by any ParticleMask (inspection).
  static engine::Material* lastMaskMaterial();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Clipped {
    engine::Ref<engine::Renderer> renderer;
    engine::Ref<engine::Material> original;
    engine::Ref<engine::Material> copy;
  };
  engine::Ref<engine::GameObject> mMask;
  engine::Ref<engine::Material> mMat;
  std::vector<Clipped> mClipped;
};

namespace Vorkelgame {
using ::ParticleMask;
}

// Gives a renderer the sort order of the nearest canvas above its object when it starts.
class RendererAutoResetOrder : public engine::Behaviour {
  ENGINE_TYPE("RendererAutoResetOrder")
 protected:
  void Start() override;
};
