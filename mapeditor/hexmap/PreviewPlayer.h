#pragma once
// The preview walker: a character with a navigation agent tries a hex map out. A click on the
// terrain picks a cell; when it is a road cell reachable over road cells the character walks there,
// dots mark the path, and a camera follows at a fixed angle (the scroll wheel sets the distance).
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorInt.h"
#include "engine/scene/Component.h"
#include "mapeditor/hexmap/HexLayout.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace HexMapEditor {

class Player : public engine::Behaviour {
  ENGINE_TYPE("HexMapEditor.Player")
 public:
  engine::Vector2Int angel{55, 0};
  int fov = 60;
  float distance = 7.5f;
  float moveSpeed = 3.0f;
  float stopDistance = 0.2f;
  float radius = 0.16f;
  float height = 1.0f;
  float gap = 0.7f;
  float moveSmooth = 10.0f;
  float fovSpeed = 20.0f;
  engine::Ref<engine::GameObject> dot;

  // The walkable cells and the layout. Without a layout clicks are ignored; at start both are taken
  // from the scene's map overlay when none was set.
  void SetRoad(CubeSet cells) { road_ = std::move(cells); }
  void SetLayout(const a_Layout& layout) { layout_ = layout; }
  const CubeSet& road() const { return road_; }
  bool playerStop() const { return playerStop_; }
  engine::Vector3 destination() const { return destination_; }
  const std::deque<engine::Ref<engine::GameObject>>& pool() const { return pool_; }

  engine::Quaternion GetCamRotation() const;
  engine::Vector3 GetCamPos() const;
  engine::Vector2 GetDistance2D(engine::Vector3 point) const;
  bool CanMove(engine::Vector3 point) const;
  engine::Routine TryMoveTo(engine::Vector3 point);
  void StartMove();
  void EndMove();
  void ClearDot();
  void DrawPath(const std::vector<engine::Vector3>& corners);
  void UpdateCam();

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override { UpdateCam(); }

 private:
  void Play(const char* state);

  engine::Ref<engine::Camera> cam_;
  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Ref<engine::Animator> anim_;
  bool playerStop_ = true;
  engine::Vector3 destination_;
  CubeSet road_;
  std::optional<a_Layout> layout_;
  std::deque<engine::Ref<engine::GameObject>> pool_;
  engine::Ref<engine::GameObject> pathPar_;
};

}  // namespace HexMapEditor
