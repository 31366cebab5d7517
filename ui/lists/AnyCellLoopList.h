#pragma once
// A vertical recycled list of cells of any height. The fill function fills and sizes a cell; the
// list measures it afterwards, stacks the cells from the top, keeps only the cells around the view
// and estimates the content length of items not measured yet from the last cell of the window.
// Cells may hold sub-cells of several kinds (the content's other children at Init), taken with
// GetSubCell from per-kind pools and returned with their cell. Pooled objects are scaled to zero
// under the view. Cells are named by their item index from 0; fill calls get (self, cell, index
// from 1).
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

namespace engine {
class GameObject;
class RectTransform;
namespace ui {
class ScrollRect;
}
}  // namespace engine

namespace Vorkelgame {

class AnyCellLoopList : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.AnyCellLoopList")
 public:
  using Stack = std::vector<engine::Ref<engine::GameObject>>;

  engine::Ref<engine::GameObject> cellGo;
  std::vector<engine::Ref<engine::GameObject>> subCellGos;
  lua::LuaTable luaSelf;
  lua::LuaFunction luaCallBack;
  engine::Ref<engine::RectTransform> view;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  float contentPosY = 0.0f;
  int dataCount = 0;
  int startIndex = 0, endIndex = 0;
  std::map<int, engine::Ref<engine::GameObject>> cellDict;
  std::vector<engine::Vector2> cellsHeight;  // per item: (top, height); (0, 0) until measured
  Stack poolsObj;
  std::vector<Stack> subCellPools;
  std::map<int, std::vector<Stack>> objDict;  // by cell object id: the sub-cells it took, per kind

  // Nothing while a fill callback is alive (the given handles are released).
  void Init(lua::LuaFunction luaCallBack, lua::LuaTable luaSelf);
  void ShowList(int num);
  void AddToList(int num);
  // Index from 0; the item must have a cell.
  void Refresh(int index);
  void UpdateList();
  // Kind from 1.
  engine::GameObject* GetSubCell(engine::GameObject* parent, int type);
  void DisposeAll();

 protected:
  void OnDestroy() override { DisposeAll(); }

 private:
  std::string Describe() const;
  float ViewHeight() const;
  bool IsOutRange(int k) const;
  float Bottom(int k) const { return cellsHeight[static_cast<size_t>(k)].y - cellsHeight[static_cast<size_t>(k)].x; }
  void AddCell(int i);
  // Moves the cells after item i up to endIndex down by d (stops at the first without a cell).
  void Shift(int i, float d);
  void ReturnCell(engine::GameObject* cell);
  engine::GameObject* TakeCell();
  void Estimate();
  void SetContentHeight(float h);
  void ScrollListener();
};

}  // namespace Vorkelgame
