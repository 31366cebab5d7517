#pragma once
// What a node carries: its trigger (a trigger-table id and the cells where it fires) and its
// placed object (model and the ring of border cells). Each owns one scene object.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/data/Rows.h"
#include "mapeditor/scene/MapGrid.h"

namespace com::vorkelgame::tools {

class BaseGameObject {
 public:
  virtual ~BaseGameObject() = default;
  void Init(const std::string& name);
  // Under t with local scale 1, zero rotation and position.
  void SetParent(engine::Transform* t);
  engine::Vector3 localPosition() const;
  void set_localPosition(const engine::Vector3& v);
  engine::Vector3 position() const;
  void set_position(const engine::Vector3& v);
  void set_localScale(const engine::Vector3& v);
  void set_localEulerAngles(const engine::Vector3& v);
  bool visible() const;
  void set_visible(bool v);
  virtual void Dispose();

  engine::GameObject* gameObject() const { return gameObject_.get(); }
  engine::Transform* transform() const;
  engine::Transform* mParent = nullptr;

 protected:
  engine::Ref<engine::GameObject> gameObject_;
};

class MapTrigger : public BaseGameObject {
 public:
  static constexpr float offsetY = 0.01f;

  explicit MapTrigger(int triggerId);
  void SetTriggerId(int id);
  void SetBaseGrid(MapGrid* base) { baseGrid = engine::Ref<MapGrid>(base); }
  // The stored area, or the base cell alone when there is none.
  void OnInit(MapGrid* base, const std::vector<V2Int>* triggerArea);
  void SetTriggerArea(const std::vector<V2Int>& area);
  // Toggles the grid-layer cell (col, row) in the trigger.
  void AddTriggerArea(int col, int row);
  void AddTriggerArea(MapGrid* cell);
  void AddArea(MapGrid* cell);
  void RemoveArea(int key);
  static int GetKey(int row, int col) { return col + row * 10000; }
  std::vector<MapGrid*> GetTriggerGrids() const;
  // The cells' current absolute (column, row) pairs.
  std::vector<V2Int> GetTriggerArea() const;
  void Dispose() override;

  std::shared_ptr<tpl_adventure_trigger> tmpl;
  int triggerId = 0;
  std::map<int, engine::Ref<MapGrid>> grids;  // by key relative to the base cell
  engine::Ref<MapGrid> baseGrid;
};

class MapObject : public BaseGameObject {
 public:
  static constexpr int kSoundType = 11;
  MapObject(int objType, int objId);
  bool IsMonster() const { return objType == 1; }

  // Border keys "col-row" to (column, row), in insertion order; shape cells' sites are offsets
  // from the base.
  std::vector<std::pair<std::string, V2Int>> CalcCloseGrids(const MapGrid* baseGrid, const std::vector<MapGrid*>& shape,
                                                            int offsetZ) const;
  void SetCloseGrid(engine::Transform* parent, const MapGrid* baseGrid, const std::vector<MapGrid*>& shape, int offsetZ);
  void Render();
  std::vector<V2Int> GetObjArea() const;
  void Dispose() override;

  int objType = 0, objId = 0;
  std::string resPath;
  engine::Ref<engine::GameObject> res;
  std::vector<engine::Ref<MapGrid>> closeGrids;

 private:
  void ClearCloseGrids();
};

// A plain cube object (mesh filter and renderer), the stand-in for missing templates.
engine::GameObject* CreateCube(const std::string& name);

}  // namespace com::vorkelgame::tools
