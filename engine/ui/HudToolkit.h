#pragma once
// Stand-in of the widget toolkit used for world-space heads-up layers: panels with draw depth and
// render-queue control, widgets anchored to targets on their sides, and the toolkit root that scales
// the layers. Calls are recorded and counted; nothing is drawn by the toolkit itself.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine::hud {

class Panel : public Behaviour {
  ENGINE_TYPE("engine.Hud.Panel")
 public:
  enum class RenderQueue { Automatic = 0, StartAt = 1, Explicit = 2 };
  int depth = 0;
  int startingRenderQueue = 3000;
  bool useSortingOrder = false;
  int sortingOrder = 0;
  RenderQueue renderQueue = RenderQueue::Automatic;
  void Fields(FieldArchive& a) override;
};

class Widget : public Behaviour {
  ENGINE_TYPE("engine.Hud.Widget")
 public:
  enum class AnchorUpdate { OnEnable = 0, OnUpdate = 1, OnStart = 2 };
  Ref<Transform> leftAnchor, rightAnchor, bottomAnchor, topAnchor;
  AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
  // True when at least one side has a target.
  bool isAnchored() const { return leftAnchor || rightAnchor || bottomAnchor || topAnchor; }
  void UpdateAnchors() { ++updateAnchorsCalls; }
  // Recomputes the widget once (geometry and anchors).
  void Refresh() { ++refreshCalls; }
  int updateAnchorsCalls = 0;
  int refreshCalls = 0;
  int enableCount = 0;
  int disableCount = 0;

 protected:
  void OnEnable() override { ++enableCount; }
  void OnDisable() override { ++disableCount; }
};

class Root : public Behaviour {
  ENGINE_TYPE("engine.Hud.Root")
 public:
  void UpdateScale() { ++updateScaleCalls; }
  int updateScaleCalls = 0;
};

}  // namespace engine::hud
