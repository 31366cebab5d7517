#pragma once
// Centres a horizontal row of children that is narrower than its viewport and switches scrolling
// off for it; a row wider than the viewport starts at its left end and scrolls.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class RectTransform;
namespace ui {
class HorizontalLayoutGroup;
class ScrollRect;
}  // namespace ui
}  // namespace engine

namespace Vorkelgame {

class CenterOnChild : public engine::Behaviour {
  ENGINE_TYPE("CenterOnChild")
 public:
  engine::ComponentRef<engine::ui::ScrollRect> scrollRect;  // the one on this object when unset
  engine::Ref<engine::RectTransform> scrollContent;
  engine::Ref<engine::RectTransform> viewTrans;
  engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalLayout;
  bool isInitSucc = false;
  int lastChildCount = -1;

 protected:
  void Start() override;
  void LateUpdate() override;

 public:
  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame
