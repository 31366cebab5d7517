#pragma once
// A march line of the world map: moves a unit marker along the straight line from start to end in
// a given time and scrolls the line's texture.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

class LineMove : public engine::Behaviour {
  ENGINE_TYPE("LineMove")
 public:
  float speed = 1.0f;  // texture widths per second
  engine::Ref<engine::Transform> unit;  // the moving marker root, set in the scene

  // Points of the ground plane (x and z).
  void Init(engine::Vector2 start, engine::Vector2 end);
  // Detaches the previous display to the scene root and parents the new one under `unit`.
  void SetUnit(engine::Transform* display);
  // Places the marker at `progress` (clamped to 0..1) and moves it to the end in `remainTime`.
  void SetUnitProgress(float progress, float remainTime);

  bool moving() const { return _moving; }
  float uvTime() const { return _uvTime; }

  void Fields(engine::FieldArchive& a) override;
  // `unit`, with a reference the scene named resolved.
  engine::Transform* unitRoot();

 protected:
  void Start() override;
  void Update() override;

 private:
  float _uvTime = 0;
  engine::Ref<engine::Material> _material;
  engine::Vector2 _startPosition, _endPosition, _moveDir;
  engine::Ref<engine::Transform> _unit;
  engine::Vector2 _unitStartPosition;
  float _moveLength = 0, _unitStartTime = 0, _unitEndTime = 0, _totalTime = 0, _progress = 0;
  bool _moving = false;
  std::optional<engine::ComponentRef<engine::Transform>> pendingUnit_;
};
