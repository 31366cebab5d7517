#pragma once
// A tab group over the active children of its object: the chosen tab shows its "selected" child,
// a click asks for the click sound ("PlayClickAudio") and the script hears the 1-based index.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace Vorkelgame {

class UITabUtil : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.UITabUtil")
 public:
  std::vector<engine::Ref<engine::GameObject>> _tabList;
  std::vector<engine::Vector3> _posList;
  engine::Ref<engine::ui::Button> _currentBtn;
  int _currentIndex = 0;
  lua::LuaFunction _callBack;
  lua::LuaTable luaSelf;
  bool _isAwake = false;

  // Rebuilds the group from the children active now; the table's "addclick" (when present)
  // decides whether tab buttons get a click listener.
  void Init(lua::LuaFunction call, lua::LuaTable luaSelf);
  // Highlights the tab whose button is `btn` and reports its index (the previous one when no tab has
  // that button).
  void OnBtnHandler(engine::ui::Button* btn);
  // 1-based; an index outside the tabs throws std::out_of_range naming the range.
  void SelectOne(int index);
  void SetOneVisible(int index, bool boo);
  void DisplayAll();
  void HiddenAll();
  void SetPos(const std::vector<engine::GameObject*>& list);
  void DisposeAll();

 protected:
  void Awake() override { _isAwake = true; }
  void OnDestroy() override { DisposeAll(); }

 private:
  void CheckIndex(const char* op, int index) const;
  void Highlight(int index);
  void Report();
  static void ShowSelected(engine::GameObject* tab, bool on);
};

}  // namespace Vorkelgame
