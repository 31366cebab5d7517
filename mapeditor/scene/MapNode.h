#pragma once
// A node view on the editor's grid: base cell, shape cells, direction, height, scale, and the
// trigger and object it carries. Edits change the map file's record in place.
#include <memory>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/scene/MapGrid.h"
#include "mapeditor/scene/MapObjects.h"

namespace com::vorkelgame::tools {

// The terrain height below a grid position: a ray from (x, 100, z) straight down against all
// layers. False without a walk plane in the scene or without a hit.
bool GetTerrainOffsetY(const engine::Vector3& pos, float& hitY);

class MapNode : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.MapNode")
 public:
  ~MapNode() override;
  // Finds "Arrow" and "Flag" and makes "Shape", "Closed" and "Object".
  void Awake() override;

  void Init(std::shared_ptr<MapNodeData> data);
  void SetBaseGrid(MapGrid* grid);
  void OnMove(const engine::Vector3& wPos);
  void ResetGrids();
  void Refresh();
  void ChangeGridType() {
    ResetGrids();
    Refresh();
  }
  void SetObject(int objType, int objId);
  void SetTrigger(int triggerId) { SetTrigger(triggerId, nullptr); }
  void SetTrigger(int triggerId, const std::vector<V2Int>* triggerArea);
  void AddTriggerArea(MapGrid* cell);
  void SetDir(int dir);
  void Rotate();
  float offsetY() const { return offsetY_; }
  // Rounded to hundredths (halves to even); moves "Flag", "Arrow" and "Object" to that height.
  void set_offsetY(float v);
  void SetOffsetY(const engine::Vector3& pos);
  void RefreshOffsetY();
  void RefreshScale();
  void SetObjectVisible(bool v);
  void SetTriggerVisible(bool v);
  const std::shared_ptr<MapNodeData>& ToData();
  std::vector<V2Int> GetOccupyArea() const;
  std::vector<V2Int> GetWarnningArea() const;
  bool IsMonster() const { return mObject && mObject->IsMonster(); }
  static engine::Vector3 CalcPos(int row, int col);
  static V2Int CalcRowCol(float x, float z);
  void Dispose();

  std::shared_ptr<MapNodeData> data;
  std::unique_ptr<MapObject> mObject;
  std::unique_ptr<MapTrigger> mTrigger;
  std::vector<engine::Ref<MapGrid>> grids;  // shape cells, the base first
  engine::Ref<MapGrid> baseGrid;
  int offsetZ = 0;

  engine::Transform* arrow() const { return arrow_.get(); }
  engine::Transform* flag() const { return flag_.get(); }
  engine::Transform* shape() const { return shape_.get(); }
  engine::Transform* closed() const { return closed_.get(); }
  engine::Transform* object() const { return object_.get(); }

 private:
  engine::Transform* Child(const char* name, bool create);
  void ClearShape();

  float offsetY_ = 0;
  engine::Ref<engine::Transform> arrow_, flag_, shape_, closed_, object_;
};

}  // namespace com::vorkelgame::tools
