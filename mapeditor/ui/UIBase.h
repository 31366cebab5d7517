#pragma once
// The base component of every editor window. The window manager calls Init each time the window
// is opened, with the opening event's argument; the drag relay calls OnDrag. Every hook is empty
// unless a window overrides it.
#include <any>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace com::vorkelgame::tools {

class UIBase : public engine::Behaviour {
  ENGINE_TYPE("UIBase")
 public:
  virtual void Init(const std::any& obj) {}
  virtual void Dispose() {}
  // screenPos: the pointer's screen position in pixels, z = 0.
  virtual void OnDragBegin(const engine::Vector3& screenPos) {}
  virtual void OnDrag(const engine::Vector3& screenPos) {}
  virtual void OnDragEnd(const engine::Vector3& screenPos) {}

  engine::RectTransform* rectTransform() const;
};

}  // namespace com::vorkelgame::tools
