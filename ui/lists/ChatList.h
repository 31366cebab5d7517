#pragma once
// The vertical recycled list of chat rows. Each message's row height is measured once per ShowList
// with the hidden text template TalkImage/"Text"; rows are stacked from the top with SpaceBetween
// above each, and only rows near the view (plus the tallest row's height above it) have cells,
// taken first in first out from a pool. Pulling the content down past `range` shows loadAnim and,
// when the pointer is released, asks the script once per ShowList to load older messages.
// A message starting with "@1|" is a fixed-height row (170).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"
#include "ui/lists/BaseLoopList.h"

namespace engine {
class GameObject;
namespace ui {
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine

namespace Vorkelgame {

class ChatList : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.ChatList")
 public:
  ObjectField CellGameObject;
  ObjectField TalkImage;
  ObjectField loadAnim;
  float SpaceBetween = 0.0f;
  bool isLoad = true;
  bool isAlwaysDown = false;
  float range = 80.0f;
  float rotateSpeed = 100.0f;
  int row = 1;

  lua::LuaFunction m_LuaCallBacnFunc;
  lua::LuaFunction m_LuaLoadCallBackFunc;
  lua::LuaTable luaSelf;
  engine::Ref<engine::GameObject> m_List;
  engine::Ref<engine::GameObject> m_CellGameObject;
  float m_CellObjectWidth = 0.0f, m_CellObjectHeight = 0.0f;
  float m_CellObjectX = 0.0f, m_CellObjectY = 0.0f;
  float m_PlaneWidth = 0.0f, m_PlaneHeight = 0.0f;
  float m_ListWidth = 0.0f, m_ListHeight = 0.0f;
  float m_TextWidth = 0.0f, m_TextHeight = 0.0f;
  std::vector<std::string> strArray, chatArray;
  std::vector<engine::Vector2> cellSizeArray;
  std::vector<engine::Vector3> cellPosArray;
  std::vector<engine::Ref<engine::GameObject>> cellObjArray;
  int listNum = 0;
  float maxHeight = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> PoolsObj;
  bool isInit = false, isAwake = false;
  bool isSendToServer = false, isMaxRange = false, isDown = false;
  engine::Vector2 lastValue{1, 1};

  void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaTable luaSelf);
  void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction LuaLoadDataCallBack, lua::LuaTable luaSelf);
  void ShowList(const std::string& str);
  void ShowList(const std::vector<std::string>& texts, float dtHeight = 0.0f);
  void ShowList(const std::vector<std::string>& strAr, bool isInitContent, float dtHeight);
  void UpdateSize();
  engine::GameObject* GetPoolsObj();
  void SetPoolsObj(engine::GameObject* cell);
  void Func(const lua::LuaFunction& luaFunc, engine::GameObject* selectObject, int type);
  void Func(const lua::LuaFunction& luaFunc);
  void DisposeAll();
  // The per-frame step (pointer state, spinner, the load request).
  void Update() override;
  void OnDestroy() override { DisposeAll(); }

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override { isAwake = true; }

 private:
  std::string Describe() const;
  float RowHeight(const std::string& s, float dtHeight);
  void GiveCell(size_t i);
  void ScrollListener(engine::Vector2 value);

  engine::Ref<engine::ui::ScrollRect> scroll_;
  engine::Ref<engine::ui::Text> text_;
  bool listening_ = false;
};

}  // namespace Vorkelgame
