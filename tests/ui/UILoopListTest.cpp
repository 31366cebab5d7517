// The loop list facade: the one-time copy into the list it adds, forwarding, its errors, the panel
// reset, and a panel prefab packed into a bundle driven from scripts with injected drags.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/AssetBundle.h"
#include "engine/content/PrefabAssetKind.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "scripting/LuaHelper.h"
#include "scripting/ScriptModules.h"
#include "support/BundleBuilder.h"
#include "support/LuaTestSupport.h"
#include "UiEventsFixture.h"
#include "ui/lists/UILoopList.h"

using namespace Vorkelgame;
using engine::GameObject;

namespace {

class UILoopListTest : public uitest::UiEventsTest {
 protected:
  void SetUp() override {
    UiEventsTest::SetUp();
    for (const ScriptModule& m : ScriptModuleList())
      if (std::string(m.name) != "Engine") m.Register(state);
  }
  // A 200 × 300 list image at the screen's (100, 100) with a scroll view, a facade, a content and a
  // 200 × 50 cell template as the content's first child.
  GameObject* MakeListObject(engine::Transform* parent) {
    GameObject* list = MakeImage("List", {100, 100, 200, 300}, parent);
    auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
    scroll->set_horizontal(false);
    auto* content = MakeRect("Content", list->transform(), 200, 300);
    content->set_anchorMin({0, 1});
    content->set_anchorMax({0, 1});
    content->set_pivot({0, 1});
    content->set_anchoredPosition({0, 0});
    scroll->set_content(content);
    auto* cell = MakeRect("Cell", content->transform(), 200, 50);
    cell->set_anchorMin({0, 1});
    cell->set_anchorMax({0, 1});
    list->AddComponent<UILoopList>();
    return list;
  }
};

TEST_F(UILoopListTest, CopiesItsFieldsOnceAndForwards) {
  GameObject* obj = MakeListObject(nullptr);
  auto* facade = obj->GetComponent<UILoopList>();
  EXPECT_EQ(facade->m_BackgroundMargin, 25.0f);
  EXPECT_TRUE(facade->m_IsLock);
  EXPECT_EQ(facade->m_IconSize, 20.0f);
  facade->m_Spacing = 10;
  facade->m_ForcedRefreshOffset = {0, 7};
  EXPECT_EQ(obj->GetComponent<BaseLoopList>(), nullptr);  // nothing until first use
  facade->ShowList(0);
  BaseLoopList* list = obj->GetComponent<BaseLoopList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(facade->LoopList(), list);
  EXPECT_EQ(list->m_Spacing, 10.0f);
  EXPECT_EQ(list->ForcedRefreshOffset, engine::Vector2(0, 7));
  facade->m_Spacing = 30;  // later changes stay on the facade
  facade->ShowList(3);
  EXPECT_EQ(list->m_Spacing, 10.0f);
  EXPECT_EQ(obj->GetComponents<BaseLoopList>().size(), 1u);
  // Init with no template named: the facade learns the content's first child the list took.
  facade->Init(lua::LuaFunction(), lua::LuaTable());
  ASSERT_NE(facade->m_CellGameObject.get(facade), nullptr);
  EXPECT_EQ(facade->m_CellGameObject.get(facade), list->m_CellGameObject.get(list));

  // Dragging through the facade turns on passing drags to the scroll view.
  engine::ui::PointerEventData e(nullptr);
  facade->OnBeginDrag(e);
  EXPECT_TRUE(list->m_IsOpenParentDrag);
  facade->OnEndDrag(e);
}

TEST_F(UILoopListTest, ErrorsAndTheUnusedFacade) {
  GameObject* obj = MakeListObject(nullptr);
  auto* facade = obj->GetComponent<UILoopList>();
  engine::ui::PointerEventData e(nullptr);
  EXPECT_THROW(facade->OnBeginDrag(e), std::logic_error);
  EXPECT_THROW(facade->SetOriginalPos(), std::logic_error);
  facade->m_ListType = static_cast<ListType>(7);
  try {
    facade->ListInit();
    FAIL() << "no error";
  } catch (const std::invalid_argument& ex) {
    EXPECT_NE(std::string(ex.what()).find("\"List\": list type 7 is outside 0-3"), std::string::npos);
  }
  facade->m_ListType = ListType::Normal;

  // DisposeAll on a facade never used adds the list; an inactive object warns first.
  GameObject* hidden = MakeListObject(nullptr);
  hidden->SetActive(false);
  GameObject* fresh = engine::ui::CreateUIObject("Fresh", hidden->transform());
  auto* unused = fresh->AddComponent<UILoopList>();
  EXPECT_FALSE(unused->m_IsAwake);
  log_->Clear();
  unused->DisposeAll();
  EXPECT_NE(fresh->GetComponent<BaseLoopList>(), nullptr);
  EXPECT_EQ(log_->Count("This GameObject(Fresh) is not activated"), 1) << log_->Dump();
}

TEST_F(UILoopListTest, APackedPanelDrivenFromScripts) {
  // The panel, written as a prefab and packed.
  GameObject* design = engine::ui::CreateUIObject("LoopPanel");
  Rt(design)->set_sizeDelta({800, 600});
  MakeListObject(design->transform());
  const std::string doc = engine::PrefabFormat::WritePrefab(design).dump();
  engine::Object::DestroyImmediate(design);
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("Res/UI/LoopPanel.prefab", doc);
  const std::filesystem::path out = temp_->path() / "packed";
  ASSERT_TRUE(b.Pack(out).ok);
  engine::PrefabAssetKind::Register();
  auto* bundle = engine::AssetBundle::LoadFromFile(testsupport::BundleBuilder::BundleFile(out, "res/ui.gamepak.bytes").string());
  ASSERT_NE(bundle, nullptr);
  auto* prefab = bundle->LoadAsset<engine::Prefab>("LoopPanel.prefab");
  ASSERT_NE(prefab, nullptr) << log_->Dump();
  GameObject* panel = prefab->Instantiate(canvas->transform());
  ASSERT_NE(panel, nullptr);
  Rt(panel)->set_anchoredPosition({0, 0});
  GameObject* listObj = panel->transform()->Find("List")->gameObject();
  Publish("list", listObj->GetComponent<UILoopList>());
  Tick();
  const long refs = state.RefCount();

  Run(R"(
    me = { name = "me" }
    fills = {}
    function fill(self, cell, index, full)
      fills[#fills + 1] = self.name .. ":" .. cell.name .. ":" .. index .. ":" .. tostring(full)
    end
    list:Init(fill, me)
    list:ShowList(200)
  )");
  EXPECT_EQ(luatest::Eval(state, "#fills"), "6");  // 300 / 50
  EXPECT_EQ(luatest::Eval(state, "fills[1]"), "me:0:1:true");
  EXPECT_EQ(luatest::Eval(state, "fills[6]"), "me:5:6:true");
  Run("fills = {}");
  // A drag upwards by 125 moves the content up: cells of the later items are filled in scroll form.
  engine::Vector3 corners[4];
  Rt(listObj)->GetWorldCorners(corners);
  const float x = corners[0].x + 100, y0 = corners[0].y + 20;
  engine::Input::InjectMouse({x, y0}, 0, true);
  Tick();
  for (float y = y0 + 10; y <= y0 + 125; y += 5) {
    engine::Input::InjectMouse({x, y}, 0, true);
    Tick();
  }
  engine::Input::InjectMouse({x, y0 + 125}, 0, false);
  Tick();
  EXPECT_GT(listObj->GetComponent<engine::ui::ScrollRect>()->content()->anchoredPosition().y, 60.0f);
  EXPECT_NE(luatest::Eval(state, "fills[1]"), "nil");
  EXPECT_EQ(luatest::Eval(state, "fills[1]"), "me:6:7:nil");
  EXPECT_EQ(luatest::Eval(state, "fills[2]"), "me:7:8:nil");
  EXPECT_NE(luatest::RunError(state, "list:Init(fill)").find("UILoopList \"List\": Init does not take 1 arguments"),
            std::string::npos);
  EXPECT_NE(luatest::RunError(state, "list:ShowList(1, 2)").find("ShowList does not take 2"), std::string::npos);

  // The panel reset releases the script handles; the list and its cells stay.
  EXPECT_GT(state.RefCount(), refs);
  LuaHelper::ResetAllBehaviour(panel);
  EXPECT_EQ(state.RefCount(), refs);
  EXPECT_NE(listObj->GetComponent<BaseLoopList>(), nullptr);
}

}  // namespace
