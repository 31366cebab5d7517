#pragma once
// The editor with its main panel, side panels and node windows on the canvas of the start scene,
// over a project with object types, objects and unlock conditions.
#include <string>

#include "engine/render/Screen.h"
#include "engine/ui/EventData.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/ui/AdventureMapEditorPanel.h"
#include "mapeditor/ui/MapAreaEditorPanel.h"
#include "mapeditor/ui/MapAreaList.h"
#include "mapeditor/ui/MapNodeEditorPanel.h"
#include "mapeditor/ui/NodeLists.h"
#include "mapeditor/ui/MapTriggerList.h"
#include "mapeditor/ui/UIWidgets.h"
#include "tests/mapeditor/EditorUI.h"

namespace edtest {

class EditorPanelsTest : public EditorUITest {
 protected:
  void SetUp() override {
    EditorUITest::SetUp();
    project_->Table("tpl_adventure_object_type", {"tmplId", "name"},
                    {{"k1", {"1", "\"creature\""}}, {"k2", {"2", "\"collection\""}}, {"k3", {"3", "\"barracks\""}}});
    project_->Table("tpl_adventure_trigger", {"tmplId", "name", "onlyClient"},
                    {{"k5", {"5", "\"enter\"", "true"}}, {"k6", {"6", "\"leave\"", "false"}}});
    project_->Table("tpl_adventure_unlock", {"tmplId", "name", "description", "logicType"},
                    {{"k70", {"70", "\"boss\"", "\"beat the boss\"", "1"}}, {"k71", {"71", "\"key\"", "\"find the key\"", "1"}}});
    StartEditor();
    ASSERT_TRUE(panel());
    EventManager::I().AddListener(Events::UI_CLOSE, [this](IEvent* e) {
      if (auto* u = dynamic_cast<UIEvent*>(e)) closed_.push_back(u->name);
    });
  }
  static AdventureMapEditorPanel* panel() { return engine::SceneManager::FindObjectOfType<AdventureMapEditorPanel>(true); }
  static MapNodeEditorPanel* nodePanel() { return panel()->pMapNodeEditor(); }
  static MapAreaEditorPanel* areaPanel() { return panel()->pMapAreaEditor(); }
  static MapAreaList* areaList() { return panel()->mMapAreaList(); }
  static bool Active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Active(engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static std::string Text(engine::ui::InputField* f) { return f ? f->textUtf8() : "<none>"; }
  // Opens a 10 x 10 map of scene map_a and runs the frames of its load.
  std::shared_ptr<tpl_adventure_point> OpenMap(std::vector<std::shared_ptr<MapNodeData>> nodes = {}) {
    auto m = Map(100, 1, "map_a", 10, 10);
    m->nodes = std::move(nodes);
    Open(m);
    return m;
  }
  // A left click on the button: does nothing while it is inactive or not interactable.
  static void Click(engine::ui::Button* b) {
    ASSERT_TRUE(b);
    engine::ui::PointerEventData e;
    b->OnPointerClick(e);
  }
  static MapGrid* Cell(int row, int col) { return MapGridManager::I().GetGrid(row, col); }
  static void Mode(ModeState s) { panel()->mode()->set_value(static_cast<int>(s)); }
  int Closed(const std::string& name) const { return static_cast<int>(std::count(closed_.begin(), closed_.end(), name)); }

  std::vector<std::string> closed_;
};

}  // namespace edtest
