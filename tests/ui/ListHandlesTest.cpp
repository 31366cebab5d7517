// Every list kind releases each script handle exactly once: when replaced, at DisposeAll (twice is
// harmless), at destroy, and after the script state has been closed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "ui/lists/AnyCellLoopList.h"
#include "ui/lists/ChatList.h"
#include "ui/lists/ExpandLoopList.h"
#include "ui/lists/ExpandTipsLoopList.h"
#include "ui/lists/FlipPageLoopList.h"
#include "ui/lists/UILoopList.h"

using namespace Vorkelgame;
using engine::GameObject;

namespace {

// Builds the least the lists need before Init: a scroll view with its content set and one cell
// template as the content's first child.
GameObject* ListObject(const std::string& name) {
  GameObject* go = engine::ui::CreateUIObject(name);
  dynamic_cast<engine::RectTransform*>(go->transform())->set_sizeDelta({200, 200});
  auto* s = go->AddComponent<engine::ui::ScrollRect>();
  GameObject* content = engine::ui::CreateUIObject("Content", go->transform());
  s->set_content(dynamic_cast<engine::RectTransform*>(content->transform()));
  dynamic_cast<engine::RectTransform*>(engine::ui::CreateUIObject("Cell", content->transform())->transform())
      ->set_sizeDelta({200, 40});
  return go;
}

// One row of the test's table. Both functions run several times on the same object, so init has to
// cope with a list that is already set up, and dispose with one that is already disposed.
struct Kind {
  const char* name;
  int handles;  // held after Init
  int kept;     // still held after DisposeAll: the header-button callback, which DisposeAll keeps
  // Adds the list to `go` and runs its Init with fresh handles of `lua`.
  std::function<void(GameObject* go, lua::LuaState& lua)> init;
  // Looks the list up without adding it, so init has to have run on the object first.
  std::function<void(GameObject* go)> dispose;
};

// Each call makes a fresh handle. The handles column can therefore be counted from the F and
// GetTable calls in a row's init: four F calls and one table give 5 for BaseLoopList.
lua::LuaFunction F(lua::LuaState& lua) { return lua.GetFunction("f"); }

// Reusing the component matters for the replacement check: a second component would hold its own
// handles beside the old ones and the count would double.
template <class T>
T* Get(GameObject* go) {
  T* c = go->GetComponent<T>();
  return c ? c : go->AddComponent<T>();
}

class ListHandlesTest : public testsupport::EngineTest {};

TEST_F(ListHandlesTest, EachKindReleasesItsHandlesOnce) {
  const Kind kinds[] = {
      {"BaseLoopList", 5, 1,
       [](GameObject* go, lua::LuaState& lua) {
         auto* l = Get<BaseLoopList>(go);
         l->Init(F(lua), F(lua), F(lua), lua.GetTable("me"));
         // This is the fifth handle. Unlike the header-button callback it is released by
         // DisposeAll, which leaves 1 of the 5.
         l->SetMovementEndCallBackFunc(F(lua));
       },
       [](GameObject* go) { go->GetComponent<BaseLoopList>()->DisposeAll(); }},
      {"ExpandLoopList", 4, 1,
       [](GameObject* go, lua::LuaState& lua) {
         Get<ExpandLoopList>(go)->Init(F(lua), F(lua), F(lua), lua.GetTable("me"));
       },
       [](GameObject* go) { go->GetComponent<ExpandLoopList>()->DisposeAll(); }},
      {"ExpandTipsLoopList", 3, 0,
       [](GameObject* go, lua::LuaState& lua) {
         auto* l = Get<ExpandTipsLoopList>(go);
         // Init throws without a panel. It is created on the first run only, so repeated inits do
         // not pile up panels.
         if (!l->m_ExpandTips.get(l)) l->m_ExpandTips.set(engine::ui::CreateUIObject("Tips", go->transform()));
         l->Init(F(lua), F(lua), lua.GetTable("me"));
       },
       [](GameObject* go) { go->GetComponent<ExpandTipsLoopList>()->DisposeAll(); }},
      {"FlipPageLoopList", 3, 0,
       [](GameObject* go, lua::LuaState& lua) { Get<FlipPageLoopList>(go)->Init(F(lua), F(lua), lua.GetTable("me")); },
       [](GameObject* go) { go->GetComponent<FlipPageLoopList>()->DisposeAll(); }},
      {"UILoopList", 4, 1,
       [](GameObject* go, lua::LuaState& lua) { Get<UILoopList>(go)->Init(F(lua), F(lua), F(lua), lua.GetTable("me")); },
       [](GameObject* go) { go->GetComponent<UILoopList>()->DisposeAll(); }},
      {"AnyCellLoopList", 2, 0,
       [](GameObject* go, lua::LuaState& lua) {
         auto* l = Get<AnyCellLoopList>(go);
         l->DisposeAll();  // Init keeps a live callback; replacing goes through DisposeAll
         l->Init(F(lua), lua.GetTable("me"));
       },
       [](GameObject* go) { go->GetComponent<AnyCellLoopList>()->DisposeAll(); }},
      {"ChatList", 3, 0,
       [](GameObject* go, lua::LuaState& lua) {
         auto* l = Get<ChatList>(go);
         if (!l->TalkImage.get(l)) {
           // The talk template gets a child with a Text and is made once per list, like the panel
           // above.
           GameObject* talk = engine::ui::CreateUIObject("Talk", go->transform());
           engine::ui::CreateUIObject("Text", talk->transform())->AddComponent<engine::ui::Text>();
           l->TalkImage.set(talk);
         }
         l->Init(F(lua), F(lua), lua.GetTable("me"));
       },
       [](GameObject* go) { go->GetComponent<ChatList>()->DisposeAll(); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    // Each kind gets its own state, because the state is closed at the end of the round.
    auto lua = std::make_unique<lua::LuaState>();
    ASSERT_TRUE(lua->DoString("function f() end; me = {}"));
    // The live count is shared by the whole process, so the checks compare against this starting
    // value and not against zero. It is read before the list takes its first handle.
    const long base = lua::LuaRef::LiveCount();
    GameObject* go = ListObject(k.name);
    k.init(go, *lua);
    EXPECT_EQ(lua::LuaRef::LiveCount(), base + k.handles);
    k.init(go, *lua);  // replaced: the earlier handles are released
    // For BaseLoopList a list that forgot to release on replacement would show base + 10 here
    // instead of base + 5.
    EXPECT_EQ(lua::LuaRef::LiveCount(), base + k.handles);
    k.dispose(go);
    k.dispose(go);
    EXPECT_EQ(lua::LuaRef::LiveCount(), base + k.kept);
    // Init after DisposeAll must work again. Where one handle was kept, the new one takes its
    // place, so the total is back to k.handles and not one more.
    k.init(go, *lua);
    EXPECT_EQ(lua::LuaRef::LiveCount(), base + k.handles);  // the kept handle replaced, released once
    // DestroyImmediate destroys at once, not at the end of the frame, so the count can be read on
    // the next line.
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(lua::LuaRef::LiveCount(), base);

    // The state closed first: disposing and destroying later are harmless.
    GameObject* again = ListObject(k.name);
    k.init(again, *lua);
    lua->Close();
    // The handles now point into a closed state, so releasing them must not touch Lua any more.
    // The same holds for the destroy that follows.
    k.dispose(again);
    engine::Object::DestroyImmediate(again);
    // An upper bound is enough here: it demands that no handle of this list is still counted.
    EXPECT_LE(lua::LuaRef::LiveCount(), base);
  }
}

}  // namespace
