// Script binding of ExpandLoopList (below BaseLoopList, whose members it inherits).
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "ui/lists/ExpandLoopList.h"
#include "ui/lists/ListsLua.h"

namespace Vorkelgame {

// Exposes the settings under their C++ names. ShowList reads m_IsShowExpand on each call but
// m_IsExpand only when it resets the groups. m_ExpandButton has to be set before the Init that
// finds a template, since later Init calls skip the lookup.
void RegisterExpandLoopListLua(lua::LuaState& state) {
  lua::Module(state, "Vorkelgame")
      .Class<ExpandLoopList, BaseLoopList>("ExpandLoopList")
      .Method("ExpandButton", &ExpandLoopList::ExpandButton)
      .Method("ContractButton", &ExpandLoopList::ContractButton)
      .Property("m_BackgroundMargin", &ExpandLoopList::m_BackgroundMargin)
      .Property("m_IsExpand", &ExpandLoopList::m_IsExpand)
      .Property("m_IsShowExpand", &ExpandLoopList::m_IsShowExpand)
      .Property(
          "m_ExpandButton", [](ExpandLoopList& l) { return l.m_ExpandButton.get(&l); },
          [](ExpandLoopList& l, engine::GameObject* go) { l.m_ExpandButton.set(go); });
}

}  // namespace Vorkelgame
