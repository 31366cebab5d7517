#pragma once
// A scroll view with two-finger pinch zoom of its content (scale kept strictly inside
// (MinScale, MaxScale)) and optional bounds of the content's anchored position.
#include "engine/ui/ScrollRect.h"

namespace Vorkelgame {

class TechScrollRect : public engine::ui::ScrollRect {
  ENGINE_TYPE("Vorkelgame.TechScrollRect")
 public:
  float minScale = 1.0f, maxScale = 1.0f;
  float preX = 0.0f, preY = 0.0f;
  bool isMove = false;
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  bool dragLimit = false;

  float MinScale() const { return minScale; }
  void set_MinScale(float v) { minScale = v; }
  float MaxScale() const { return maxScale; }
  void set_MaxScale(float v) { maxScale = v; }
  void SetBounds(float minX, float maxX, float minY, float maxY);
  void SetDragLimit(bool dragLimit) { this->dragLimit = dragLimit; }

  // With two or more touches down a drag is a pinch: the content does not follow it.
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Update() override;
  void SetContentAnchoredPosition(engine::Vector2 position) override;
};

}  // namespace Vorkelgame
