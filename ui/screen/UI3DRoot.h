#pragma once
// UI that lives outside the main canvas: the world-space heads-up root with one toolkit panel per
// numbered layer, the anchor refresher of toolkit widgets, and two UI camera sizers.
#include <map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/HudToolkit.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Vorkelgame::Core::Runtime {

class UI3DRoot : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Core.Runtime.UI3DRoot")
 public:
  static UI3DRoot* Instance();
  void Set3DUI(engine::GameObject* object, int layer);
  void Set3DUI(engine::Transform* transform, int layer);
  void ShowLayer(int layer, bool show);
  void SetUIPosition(engine::GameObject* object, float x, float y, float z);
  void SyncRotation();
  void SetSyncRotation(bool flag) { isSyncRotation = flag; }
  bool isSyncRotation = true;
  // The layer's panel, created on first use.
  engine::hud::Panel* Layer(int layer);
  const std::map<int, engine::Ref<engine::hud::Panel>>& layers() const { return mUILayers; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::map<int, engine::Ref<engine::hud::Panel>> mUILayers;
};

}  // namespace Vorkelgame::Core::Runtime

// Re-runs the anchoring of the toolkit widgets under it when asked; waits while its object or its
// parent is scaled to zero.
class WidgetAnchorsUpdater : public engine::Behaviour {
  ENGINE_TYPE("WidgetAnchorsUpdater")
 public:
  // May be set in the template; when empty at start, the anchored widgets below are collected.
  engine::ComponentRefList<engine::hud::Widget> Widgets;
  void AnchorsUpdate();
  bool dirty() const { return mDirty; }
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool mDirty = false;
};

// Sets its camera's orthographic size from the screen aspect against 16:9.
class UICameraAdjustor : public engine::Behaviour {
  ENGINE_TYPE("UICameraAdjustor")
 public:
  static UICameraAdjustor* Instance();
  float device_width = 0, device_height = 0;
  float standard_width = 1280, standard_height = 720;
  void ResetCamerOrthographicSize(bool show);
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void Start() override;
};

// Keeps its camera's orthographic size proportional to a canvas rectangle's height.
class UICameraScaler : public engine::Behaviour {
  ENGINE_TYPE("UICameraScaler")
 public:
  engine::ComponentRef<engine::RectTransform> m_canvasTransform;
  float m_scale = 0.002f;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
  engine::Ref<engine::Camera> m_camera;
};
