#pragma once
// Material animators of effect and building templates: curve-driven colours of additive materials,
// tint and texture scrolling with a limited life, and the pulsing glow of upgrade effects.
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

// Colours materials by four curves (red, green, blue, alpha) on the fixed step. The timer advances
// once per coloured material, so a second material runs one step later on the curves.
class AdditiveAlphaController : public engine::Behaviour {
  ENGINE_TYPE("AdditiveAlphaController")
 public:
  engine::AnimationCurve m_AlphaCurve;
  engine::AnimationCurve m_RedCurve;
  engine::AnimationCurve m_GreenCurve;
  engine::AnimationCurve m_BlueCurve;
  bool m_Loop = false;
  bool m_Reset = false;  // one-shot restart request
  engine::ComponentRefList<engine::Renderer> m_Objects{this};
  std::vector<engine::Ref<engine::Material>> m_Material;  // given directly, or the renderers' own at start
  float m_Timer = 0.0f;
  float m_AnimTime = 0.0f;

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

// Writes "_TintColor" with the alpha curve read at the game time and scrolls the main texture;
// destroys its object after `life` seconds when `life` is positive.
class BaseMaterial : public engine::Behaviour {
  ENGINE_TYPE("BaseMaterial")
 public:
  float life = 0.0f;
  engine::Color _TintColor{0.5f, 0.5f, 0.5f, 0.5f};
  engine::AnimationCurve alphaCurve{{engine::Keyframe(0, 1), engine::Keyframe(2, 1)}};
  engine::Vector2 UVTile{1.0f, 1.0f};
  engine::Vector2 UVSpeed{0.0f, 0.0f};
  engine::Ref<engine::Renderer> myRender;

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;
};

namespace Vorkelgame {

// Pulses "_AllPower" of the object's "Fxpublicmtl296" materials between 0.3 and 3, a fixed step
// per frame.
class BuildUpgradeEffAnim : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.BuildUpgradeEffAnim")
 public:
  static constexpr float kStep = 0.0685f;
  float allPower = 0.0f;  // last value written
  std::vector<engine::Ref<engine::Material>> _materials;
  std::vector<bool> _isFlag;  // true while rising

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Vorkelgame
