/*
 * Hands the engine's built-in types to TypeRegistry through one function, with one explicit
 * Register call per type. The type is passed as a template argument, so the list is fixed at
 * compile time and each name must be declared by one of the headers included here. Nothing in this
 * code runs by itself: the registrations happen when RegisterEngineTypes is called. The function
 * takes no arguments, returns nothing and keeps no state of its own, so its whole effect is on the
 * registry.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LegacyParticles.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HudToolkit.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

// A new engine type needs its own line here and a header that declares it; deriving from a listed
// type adds no call for it. The calls run from top to bottom without conditions, and no result is
// checked.
void RegisterEngineTypes() {
  using R = TypeRegistry;
  // Animation, audio, video, navigation.
  R::Register<Animation>();
  R::Register<Animator>();
  R::Register<PlayableDirector>();
  R::Register<AudioSource>();
  R::Register<VideoPlayer>();
  R::Register<NavMeshAgent>();
  R::Register<NavMeshObstacle>();
  // Physics.
  R::Register<BoxCollider>();
  R::Register<SphereCollider>();
  R::Register<CapsuleCollider>();
  R::Register<MeshCollider>();
  // The 2D colliders are types of their own, so each needs a call beside the 3D ones.
  R::Register<BoxCollider2D>();
  R::Register<CircleCollider2D>();
  R::Register<PolygonCollider2D>();
  R::Register<Rigidbody>();
  // Rendering.
  R::Register<Camera>();
  R::Register<Light>();
  R::Register<Projector>();
  R::Register<Skybox>();
  R::Register<FlareLayer>();
  R::Register<PostProcessVolume>();
  R::Register<PostProcessLayer>();
  // Renderer has its own call besides the more specific renderers below; none of those calls
  // stands in for it.
  R::Register<Renderer>();
  R::Register<MeshFilter>();
  R::Register<MeshRenderer>();
  R::Register<SkinnedMeshRenderer>();
  R::Register<TrailRenderer>();
  R::Register<LineRenderer>();
  R::Register<TextMesh>();
  R::Register<ParticleSystem>();
  R::Register<ParticleSystemRenderer>();
  R::Register<ParticleEmitter>();
  R::Register<ParticleAnimator>();
  // UI.
  R::Register<RectTransform>();
  R::Register<Canvas>();
  R::Register<CanvasGroup>();
  // From here the UI types need the ui:: prefix, while RectTransform, Canvas and CanvasGroup above
  // are found without it. The prefix follows the namespace a type is declared in, not its header's
  // folder.
  R::Register<ui::CanvasRenderer>();
  R::Register<ui::CanvasScaler>();
  R::Register<ui::GraphicRaycaster>();
  // Graphic and MaskableGraphic are registered as types themselves, alongside concrete ones such
  // as Image and Text.
  R::Register<ui::Graphic>();
  R::Register<ui::MaskableGraphic>();
  R::Register<ui::Image>();
  R::Register<ui::RawImage>();
  R::Register<ui::Text>();
  R::Register<ui::HyperText>();
  R::Register<ui::Mask>();
  R::Register<ui::RectMask2D>();
  R::Register<ui::Selectable>();
  R::Register<ui::Button>();
  R::Register<ui::Toggle>();
  R::Register<ui::ToggleGroup>();
  R::Register<ui::Slider>();
  R::Register<ui::Scrollbar>();
  R::Register<ui::ScrollRect>();
  R::Register<ui::RecycledListItem>();
  R::Register<ui::RecycledListView>();
  R::Register<ui::InputField>();
  R::Register<ui::Dropdown>();
  R::Register<ui::LayoutElement>();
  R::Register<ui::HorizontalLayoutGroup>();
  R::Register<ui::VerticalLayoutGroup>();
  R::Register<ui::GridLayoutGroup>();
  R::Register<ui::ContentSizeFitter>();
  R::Register<ui::EventSystem>();
  R::Register<ui::StandaloneInputModule>();
  R::Register<ui::EventTrigger>();
  // The heads-up widget toolkit.
  R::Register<hud::Panel>();
  // The hud:: prefix keeps these short, general names apart from the ui:: types above.
  R::Register<hud::Widget>();
  R::Register<hud::Root>();
}

}  // namespace engine
