// Script binding of FlipPageLoopList (below BaseLoopList, whose members it inherits).
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "ui/lists/FlipPageLoopList.h"
#include "ui/lists/ListsLua.h"

namespace Vorkelgame {

// Binds the list's settings only. The paging state, such as m_NowIndex, m_TargetPos and
// m_ListPageValue, gets no property here, so this binding gives scripts no direct way to write it.
void RegisterFlipPageLoopListLua(lua::LuaState& state) {
  using F = FlipPageLoopList;
  // Plain numbers and flags bind by member pointer. The sprites are unwrapped with get() and
  // wrapped in a new Ref on writing, and m_ObjNavigation is read with the list as its owner, so
  // scripts deal in Sprite and GameObject.
  lua::Module(state, "Vorkelgame")
      .Class<F, BaseLoopList>("FlipPageLoopList")
      .Property("m_OnePageCount", &F::m_OnePageCount)
      .Property("m_SlideSpeed", &F::m_SlideSpeed)
      .Property("m_IsMaxRange", &F::m_IsMaxRange)
      .Property("m_IsOpenNavIcon", &F::m_IsOpenNavIcon)
      .Property("m_IconSize", &F::m_IconSize)
      .Property("m_IconSpacing", &F::m_IconSpacing)
      .Property(
          "m_SelectIcon", [](F& l) { return l.m_SelectIcon.get(); },
          [](F& l, engine::Sprite* s) { l.m_SelectIcon = engine::Ref<engine::Sprite>(s); })
      .Property(
          "m_NormalIcon", [](F& l) { return l.m_NormalIcon.get(); },
          [](F& l, engine::Sprite* s) { l.m_NormalIcon = engine::Ref<engine::Sprite>(s); })
      .Property(
          "m_ObjNavigation", [](F& l) { return l.m_ObjNavigation.get(&l); },
          [](F& l, engine::GameObject* go) { l.m_ObjNavigation.set(go); });
}

}  // namespace Vorkelgame
