#pragma once
// Places the active children in a grid of `columnCount` columns, every cell the size of the first
// child, with the incomplete last row centred.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace Vorkelgame {

class MyGridLayout : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.MyGridLayout")
 public:
  int columnCount = 1;
  engine::Vector2 spacing;

  engine::Ref<engine::RectTransform> m_Rect;
  std::vector<engine::Ref<engine::RectTransform>> m_RectChildren;  // emptied after each layout
  float rectWidth = 0.0f;
  float width = 0.0f, height = 0.0f;

  // A columnCount below 1 logs an error and moves nothing.
  void CalculatePos();

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override { CalculatePos(); }
};

}  // namespace Vorkelgame
