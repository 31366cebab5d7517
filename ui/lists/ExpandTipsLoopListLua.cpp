// Script binding of ExpandTipsLoopList (below BaseLoopList, whose members it inherits).
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "ui/lists/ExpandTipsLoopList.h"
#include "ui/lists/ListsLua.h"

namespace Vorkelgame {

// Init throws without m_ExpandTips and takes the rects of panel and arrow for later placing, so
// scripts have to assign both before it. m_TipsSpacing is read at every click. m_IsLock is not
// bound here and comes from the archived fields.
void RegisterExpandTipsLoopListLua(lua::LuaState& state) {
  lua::Module(state, "Vorkelgame")
      .Class<ExpandTipsLoopList, BaseLoopList>("ExpandTipsLoopList")
      .Property("m_TipsSpacing", &ExpandTipsLoopList::m_TipsSpacing)
      .Property(
          "m_ExpandTips", [](ExpandTipsLoopList& l) { return l.m_ExpandTips.get(&l); },
          [](ExpandTipsLoopList& l, engine::GameObject* go) { l.m_ExpandTips.set(go); })
      .Property(
          "m_Arrow", [](ExpandTipsLoopList& l) { return l.m_Arrow.get(&l); },
          [](ExpandTipsLoopList& l, engine::GameObject* go) { l.m_Arrow.set(go); });
}

}  // namespace Vorkelgame
