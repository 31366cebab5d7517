/*
 * Slides a marker root along a straight ground segment by game time and scrolls a texture offset
 * in the same frame loop. Init stores the segment and stops any motion, and SetUnitProgress
 * derives its start point and remaining length from that segment, so Init has to come first.
 * Update then recomputes the position from the elapsed time until that time is used up, while the
 * texture scrolls whether or not the marker moves.
 */
#include "world/camera/LineMove.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void LineMove::Fields(engine::FieldArchive& a) {
  a("speed", speed);
  engine::RefField(a, "unit", this, unit, pendingUnit_);
}

engine::Transform* LineMove::unitRoot() { return engine::ResolveRef(this, unit, pendingUnit_); }

void LineMove::Start() {
  _uvTime = 0;
  SetUnit(transform()->Find("unit/display"));
  if (auto* r = GetComponent<engine::MeshRenderer>()) _material = r->material();
}

void LineMove::SetUnit(engine::Transform* display) {
  if (engine::Transform* old = _unit.get()) old->SetParent(nullptr, true);
  _unit = display;
  // A null display leaves _unit empty, and Update then stops moving the marker root.
  if (engine::Transform* root = unitRoot(); display && root) display->SetParent(root, true);
}

void LineMove::Init(engine::Vector2 start, engine::Vector2 end) {
  _startPosition = start;
  _endPosition = end;
  _moveDir = (end - start).normalized();
  _moving = false;
}

void LineMove::SetUnitProgress(float progress, float remainTime) {
  _progress = std::clamp(progress, 0.0f, 1.0f);
  _totalTime = remainTime;
  const float now = static_cast<float>(engine::Time::time());
  _unitStartTime = now;
  _unitEndTime = now + remainTime;
  // From (0, 0) to (10, 0), progress 0.3 gives a start of (3, 0) and a _moveLength of 7; half of
  // remainTime later the marker is at (6.5, 0).
  _unitStartPosition = _startPosition + _moveDir * (_progress * (_endPosition - _startPosition).magnitude());
  _moveLength = (_endPosition - _unitStartPosition).magnitude();
  _moving = true;
}

void LineMove::Update() {
  // Calling unitRoot() here also resolves a pending reference, which the direct use of `unit`
  // below relies on.
  if (_moving && _unit && unitRoot()) {
    // A zero remaining time places the marker at the end at once.
    const float elapsed = static_cast<float>(engine::Time::time()) - _unitStartTime;
    const float t = _totalTime > 0 ? elapsed / _totalTime : 1.0f;
    const engine::Vector2 p = _unitStartPosition + _moveDir * (_moveLength * t);
    unit->set_position({p.x, 0, p.y});
    if (t >= 1) _moving = false;
  }
  _uvTime = _uvTime + engine::Time::deltaTime() * speed;
  // The cast truncates toward zero, so 1.25 becomes 0.25 and a negative speed keeps its sign.
  _uvTime -= static_cast<float>(static_cast<int>(_uvTime));  // modulo 1
  if (engine::Material* m = _material.get()) m->set_mainTextureOffset({-_uvTime, 0});
}
