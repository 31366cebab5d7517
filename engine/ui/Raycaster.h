#pragma once
// Ray casters find what lies under a pointer. GraphicRaycaster tests the ray-cast targets of its canvas
// in draw order (front first), honouring masks, canvas groups and other ray-cast filters.
#include <climits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace engine::ui {

class BaseRaycaster : public Behaviour {
  ENGINE_ABSTRACT_TYPE("engine.EventSystems.BaseRaycaster")
 public:
  virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
  virtual Camera* eventCamera() const = 0;
  virtual int sortOrderPriority() const { return INT_MIN; }
  virtual int renderOrderPriority() const { return INT_MIN; }
  // Hits of raycasters with the same scope compare by depth.
  virtual const Object* depthScope() const { return this; }

  static std::vector<BaseRaycaster*> All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class GraphicRaycaster : public BaseRaycaster {
  ENGINE_TYPE("engine.UI.GraphicRaycaster")
 public:
  enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  int sortOrderPriority() const override;
  int renderOrderPriority() const override;
  const Object* depthScope() const override;

  bool ignoreReversedGraphics() const { return ignoreReversed_; }
  void set_ignoreReversedGraphics(bool on) { ignoreReversed_ = on; }
  BlockingObjects blockingObjects() const { return blocking_; }
  void set_blockingObjects(BlockingObjects b) { blocking_ = b; }
  Canvas* canvas() const;

  void Fields(FieldArchive& a) override;

 private:
  bool ignoreReversed_ = true;
  BlockingObjects blocking_ = BlockingObjects::None;
};

}  // namespace engine::ui
