#pragma once
// The area layer: the map's areas, a second cell grid showing each cell's area by tint and
// number, the current area that painting applies to, and the default unlocked area.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/scene/GameObject.h"
#include "foundation/EditorSingleton.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/scene/MapGrid.h"

namespace com::vorkelgame::tools {

class MapAreaManager : public Singleton<MapAreaManager> {
 public:
  static constexpr const char* kLayerName = "AreaLayer";
  static constexpr engine::Color32 defaultColor{255, 255, 255, 40};

  ~MapAreaManager() override;
  void Init() override;
  void Dispose() override {}

  // Takes the map's area list (a map without one gets a fresh empty list), tints and highest id
  // from the current map, builds the cells and hides the layer.
  void OnSceneLoaded(IEvent* e);
  void InitGrids();
  void Clear();

  void CreateArea();
  void RemoveArea(const std::shared_ptr<MapAreaData>& data);
  void OnSelecArea(const std::shared_ptr<MapAreaData>& data);
  void OnSetDefaultUnlockArea(const std::shared_ptr<MapAreaData>& data, bool isSelect);
  void AddAreaScope(MapGrid* grid);
  void DelAreaScope(MapGrid* grid);

  MapGrid* GetGridByPos(const engine::Vector3& pos) const;
  MapGrid* GetGrid(int row, int col) const;
  // rows arrays of cols area ids, -1 for none.
  Grid GetAreaShape() const;
  // The areas by id, in list order.
  std::vector<std::pair<int, std::shared_ptr<MapAreaData>>> GetAreas() const;
  // The area id of a cell, -1 for none or outside the grid.
  int GetAreaByPos(int row, int col) const;
  std::vector<MapGrid*> GetMapArea(int area) const;

  void Show();
  void Hide();
  engine::GameObject* layerObject() const { return areaLayer_.get(); }

  std::vector<std::shared_ptr<MapAreaData>>& listArea();
  std::map<int, engine::Color32> colors;
  std::shared_ptr<MapAreaData> m_curArea;
  int m_curAreaId = 0;
  int m_maxAreaId = 0;
  int defaultUnlockArea = 0;
  int rows = 0, cols = 0;
  std::vector<std::vector<engine::Ref<MapGrid>>> grids;

 private:
  engine::Color32 TintOf(int id);

  std::shared_ptr<tpl_adventure_point> map_;  // owner of the adopted list
  std::vector<std::shared_ptr<MapAreaData>> ownList_;
  engine::Ref<engine::GameObject> areaLayer_;
  std::shared_ptr<bool> alive_;
};

}  // namespace com::vorkelgame::tools
