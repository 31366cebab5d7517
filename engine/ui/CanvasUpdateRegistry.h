#pragma once
// The canvas rebuild queue: elements registered for a graphic rebuild are rebuilt once per frame,
// after layout, at the pre-render and then the late pre-render stage, and told when it is over.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Behaviour;
}

namespace engine::ui {

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4 };

// A behaviour that takes part in the canvas rebuild.
class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild(CanvasUpdate executing) = 0;
  virtual void LayoutComplete() {}
  virtual void GraphicUpdateComplete() {}
};

class CanvasUpdateRegistry {
 public:
  // Queues the element (a behaviour implementing ICanvasElement) once; false when queued already.
  static bool RegisterCanvasElementForGraphicRebuild(Behaviour* element);
  static void UnRegisterCanvasElementForRebuild(Behaviour* element);
  static bool IsRebuildingGraphics();
  // Runs the queued rebuilds (the canvas update does this every frame after layout).
  static void PerformGraphicUpdates();
};

}  // namespace engine::ui
