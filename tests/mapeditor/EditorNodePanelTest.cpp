// The node side panel and its trigger list: create, alter, move, turn, delete, triggers.
#include <gtest/gtest.h>

#include "engine/core/FloatText.h"
#include "engine/ui/UIObject.h"
#include "mapeditor/ui/MapTriggerEditorPanel.h"
#include "tests/mapeditor/EditorPanels.h"

namespace edtest {
namespace {

// Starts with node 6 ("camp", trigger 5, object 30 of type 3) on cell (4, 4) and interactive mode
// on. Create and Alter raise the events that open the panel for a cell or a node, so the tests go
// through the same path as a pick on the map.
class NodePanelTest : public EditorPanelsTest {
 protected:
  void SetUp() override {
    EditorPanelsTest::SetUp();
    auto six = std::make_shared<MapNodeData>(6, "camp", 1, 5, 3, 30, 4, 4);
    OpenMap({six});
    // Has to follow OpenMap, as a mode chosen before a load is not applied.
    Mode(ModeState::eInteractive);
  }
  // The event sits on the stack, so the panel must take the cell out of it before Dispatch
  // returns.
  MapNodeEditorPanel* Create(int row, int col) {
    ObjEvent e{std::any(Cell(row, col))};
    EventManager::I().Dispatch(Events::CREATE_MAP_NODE, &e);
    return nodePanel();
  }
  MapNodeEditorPanel* Alter(MapNode* n) {
    ObjEvent e{std::any(n)};
    EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &e);
    return nodePanel();
  }
  static void Type(engine::ui::InputField* f, const std::string& text) { f->set_text(std::string_view(text)); }
};

TEST_F(NodePanelTest, CreateModeProposesTheNextIdAndDefaults) {
  // NodeCount is not the number of nodes: with the single node 6 it is 7, the next free id.
  ASSERT_EQ(MapNodeManager::I().NodeCount, 7);
  MapNodeEditorPanel* p = Create(1, 1);
  EXPECT_EQ(p->mode, MapNodeEditorPanel::EditorMode::Create);
  EXPECT_EQ(Text(p->iptNodeId()), "7");
  EXPECT_EQ(Text(p->iptNodeName()), "Node-7");
  EXPECT_EQ(p->nodeName, "Node-7");
  EXPECT_EQ(Text(p->iptNodePosY()), "0");
  EXPECT_EQ(Text(p->iptNodeScale()), "1");
  EXPECT_EQ(p->ddNodeType()->value(), 0);
  EXPECT_EQ(p->ddTriggerType()->value(), 0);
  EXPECT_EQ(p->ddTriggerType()->options().size(), 3u);  // the empty entry and two triggers
  // Object ids belong to an object type, and none is chosen yet.
  EXPECT_TRUE(p->ddObjectId()->options().empty());
  // These five act on an existing node, so they stay off until one has been created or picked.
  for (auto* b : {p->btnMove(), p->btnRotate(), p->btnDelObj(), p->btnDelNode(), p->btnTriggerArea()}) EXPECT_FALSE(b->interactable());
  EXPECT_TRUE(p->btnConfirm()->interactable());
}

TEST_F(NodePanelTest, ConfirmCreatesNodesWithOrWithoutATrigger) {
  struct Case {
    int triggerEntry;
    int triggerId;
  } cases[] = {{0, -1}, {1, 5}, {2, 6}};
  // Columns 1, 3 and 5 of row 1 give every case an empty cell, clear of node 6.
  int col = 1;
  for (const Case& c : cases) {
    MapNodeEditorPanel* p = Create(1, col);
    p->ddTriggerType()->set_value(c.triggerEntry);
    // The type goes first because it decides which ids the next list offers; entry 1 then means
    // the second object of that type.
    p->ddObjectType()->set_value(3);
    p->ddObjectId()->set_value(1);
    Click(p->btnConfirm());
    MapNode* n = p->node();
    ASSERT_TRUE(n) << c.triggerEntry;
    EXPECT_EQ(Cell(1, col)->node, n);
    EXPECT_EQ(n->data->triggerId, c.triggerId);
    EXPECT_EQ(n->mTrigger != nullptr, c.triggerId > 0);
    EXPECT_EQ(n->data->objectType, 3);
    EXPECT_EQ(n->data->objectId, 31);  // row 1 of the barracks
    // Creating a node selects it and turns the panel to altering, so a second confirm would change
    // this node, not add another.
    EXPECT_EQ(p->mode, MapNodeEditorPanel::EditorMode::Alter);
    EXPECT_TRUE(p->btnDelObj()->interactable());
    // A node with a trigger lists at least one trigger cell from the start; without a trigger the
    // list is empty.
    EXPECT_EQ(p->mMapTriggerList()->isEmpty, c.triggerId <= 0);
    col += 2;
  }
  EXPECT_EQ(MapNodeManager::I().NodeCount, 10);
}

TEST_F(NodePanelTest, AlteringKeepsTheCellsUnlessTheCellTypeChanges) {
  MapNode* n = MapNodeManager::I().GetNode(6);
  MapNodeEditorPanel* p = Alter(n);
  EXPECT_EQ(Text(p->iptNodeId()), "6");
  EXPECT_EQ(Text(p->iptNodeName()), "camp");
  EXPECT_EQ(p->ddTriggerType()->value(), 1);
  EXPECT_EQ(p->ddObjectType()->value(), 3);
  EXPECT_EQ(p->ddObjectId()->value(), 0);  // the barracks row with id 30
  // Kept to compare by address: the same pointer after confirming shows that the cells were left
  // alone and not built again. Only a new cell type may rebuild them.
  MapGrid* shape = n->grids.at(0).get();
  Click(p->btnConfirm());
  EXPECT_EQ(n->grids.at(0).get(), shape);
  EXPECT_EQ(n->grids.size(), 1u);

  p->ddNodeType()->set_value(1);  // "pair": two cells
  Click(p->btnConfirm());
  EXPECT_EQ(n->data->gridType, 2);
  EXPECT_EQ(n->grids.size(), 2u);
}

TEST_F(NodePanelTest, LeavingInteractiveModeCommitsAllSixFields) {
  MapNode* n = MapNodeManager::I().GetNode(6);
  MapNodeEditorPanel* p = Alter(n);
  Type(p->iptNodeName(), "fort");
  p->ddNodeType()->set_value(1);
  p->ddTriggerType()->set_value(0);
  p->ddObjectType()->set_value(1);
  p->ddObjectId()->set_value(0);
  Type(p->iptNodePosY(), "0.126");
  Type(p->iptNodeScale(), "2.5");
  // No confirm click comes before this; leaving the mode must itself write every field to the
  // node.
  Mode(ModeState::eNormal);
  EXPECT_EQ(n->data->name, "fort");
  EXPECT_EQ(n->gameObject()->name(), "fort");
  EXPECT_EQ(n->data->gridType, 2);
  EXPECT_EQ(n->data->triggerId, -1);
  EXPECT_FALSE(n->mTrigger);
  EXPECT_EQ(n->data->objectType, 1);
  EXPECT_EQ(n->data->objectId, 20);
  // The height is rounded to two decimals, so 0.126 becomes 0.13, while the scale keeps the 2.5
  // typed.
  EXPECT_FLOAT_EQ(n->offsetY(), 0.13f);
  EXPECT_FLOAT_EQ(n->data->scale, 2.5f);
  EXPECT_FALSE(Active(p));
}

TEST_F(NodePanelTest, TypedTextThatIsNotANumberChangesNothing) {
  MapNode* n = MapNodeManager::I().GetNode(6);
  MapNodeEditorPanel* p = Alter(n);
  // Height and scale are checked before anything is written, so one bad number holds back the
  // valid changes as well. A decimal comma, an empty field and "inf" all count as not a number,
  // and the log names the field at fault.
  for (const auto& [posY, scale, field] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"high", "1", "高度偏移"}, {"0.5", "1,5", "缩放"}, {"", "1", "高度偏移"}, {"0.5", "inf", "缩放"}}) {
    EditorLog::Clear();
    // Typed anew for each row, so every refusal has a changed name, trigger and object type to
    // hold back.
    Type(p->iptNodeName(), "renamed");
    p->ddTriggerType()->set_value(0);
    p->ddObjectType()->set_value(0);
    Type(p->iptNodePosY(), posY);
    Type(p->iptNodeScale(), scale);
    Click(p->btnConfirm());
    EXPECT_EQ(n->data->name, "camp") << posY << " " << scale;
    EXPECT_EQ(n->data->triggerId, 5);
    EXPECT_EQ(n->data->objectType, 3);
    EXPECT_EQ(n->data->scale, 1);
    EXPECT_TRUE(EditorLog::Contains(field + "必须是数字")) << EditorLog::Dump();
  }
}

TEST_F(NodePanelTest, DeletingReturnsToCreateModeOnTheSameCell) {
  MapNode* n = MapNodeManager::I().GetNode(6);
  MapNodeEditorPanel* p = Alter(n);
  // Fetched now because the node, and baseGrid with it, is gone after the click.
  MapGrid* base = n->baseGrid.get();
  Click(p->btnDelNode());
  EXPECT_FALSE(MapNodeManager::I().GetNode(6));
  EXPECT_EQ(p->mode, MapNodeEditorPanel::EditorMode::Create);
  EXPECT_EQ(p->grid(), base);
  EXPECT_EQ(Text(p->iptNodeId()), "7");  // deletion does not lower the count
  EXPECT_FALSE(base->node);
  // The panel keeps the cell after the deletion, so confirming puts a new node there straight
  // away. It gets id 7; the freed 6 is not used again.
  Click(p->btnConfirm());
  ASSERT_TRUE(p->node());
  EXPECT_EQ(base->node, p->node());
  EXPECT_EQ(p->node()->data->tmplId, 7);
}

TEST_F(NodePanelTest, RotateObjectRemovalAndTriggerPainting) {
  MapNode* n = MapNodeManager::I().GetNode(6);
  MapNodeEditorPanel* p = Alter(n);
  Click(p->btnRotate());
  EXPECT_EQ(n->data->forward, 10);
  Click(p->btnDelObj());
  EXPECT_EQ(n->data->objectType, 0);
  // The type and the id are cleared together, after which the button goes off and the type list
  // returns to its empty entry.
  EXPECT_EQ(n->data->objectId, 0);
  EXPECT_FALSE(p->btnDelObj()->interactable());
  EXPECT_EQ(p->ddObjectType()->value(), 0);

  // Painting involves three states that must change together: the panel's mode, the node layer's
  // curNode and the camera's mode. Left out of step, clicks on the map could be taken for the
  // wrong node or mode.
  Click(p->btnTriggerArea());
  EXPECT_EQ(p->mode, MapNodeEditorPanel::EditorMode::Trigger);
  EXPECT_EQ(MapNodeManager::I().curNode.get(), n);
  EXPECT_EQ(CameraManager::I().modeState, ModeState::eTrigger);
  // In trigger mode this button ends the painting and returns to altering.
  Click(p->btnConfirm());
  EXPECT_EQ(p->mode, MapNodeEditorPanel::EditorMode::Alter);
  EXPECT_FALSE(MapNodeManager::I().curNode);
  EXPECT_EQ(CameraManager::I().modeState, ModeState::eInteractive);

  // Without a trigger painting is refused.
  p->ddTriggerType()->set_value(0);
  // Back in alter mode the same button writes the fields, and the empty trigger entry takes the
  // trigger off the node.
  Click(p->btnConfirm());
  EditorLog::Clear();
  // Called directly, so the refusal is tested whatever state the button is in.
  p->OnTriggerArea();
  EXPECT_TRUE(EditorLog::Contains("请先选择触发器!!!!"));
  EXPECT_EQ(p->mode, MapNodeEditorPanel::EditorMode::Alter);

  // An empty name is put back.
  EditorLog::Clear();
  Type(p->iptNodeName(), "");
  EXPECT_EQ(Text(p->iptNodeName()), "camp");
  EXPECT_TRUE(EditorLog::Contains("路点名称不能为空!!!"));
}

TEST_F(NodePanelTest, MoveOpensTheHandleOverTheNodeAndModeChangesCloseIt) {
  MapNode* n = MapNodeManager::I().GetNode(6);
  MapNodeEditorPanel* p = Alter(n);
  Click(p->btnMove());
  auto* handle = UIManager::I().Get<DragWindow>(DragWindow::NAME);
  ASSERT_TRUE(handle);
  EXPECT_TRUE(UIManager::I().IsOpen(DragWindow::NAME));
  EXPECT_EQ(handle->node.get(), n);
  // The handle is placed in UI coordinates, so the expected point is the node's base cell put
  // through the camera's own conversion.
  const engine::Vector3 p3 = CameraManager::I().WorldPos2UguiPos(n->baseGrid->transform()->position());
  EXPECT_NEAR(Anchored(handle).x, p3.x, 1e-3);
  EXPECT_NEAR(Anchored(handle).y, p3.y, 1e-3);
  Click(p->btnRotate());  // a state change of the panel closes the handle
  EXPECT_TRUE(UIManager::I().IsOpen(DragWindow::NAME));
  // Turning the node left the handle open; a call to OnChangeMode is what closes it.
  p->OnChangeMode(MapNodeEditorPanel::EditorMode::Alter);
  EXPECT_FALSE(UIManager::I().IsOpen(DragWindow::NAME));
}

TEST_F(NodePanelTest, AlterWithoutANodeLogsAndKeepsThePanel) {
  MapNodeEditorPanel* p = Alter(MapNodeManager::I().GetNode(6));
  EditorLog::Clear();
  // An int in place of a node pointer: the panel reads the argument by type, so it finds no node,
  // just as if none had been sent.
  ObjEvent none{std::any(42)};
  EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &none);
  EXPECT_TRUE(EditorLog::Contains("打开路点编辑面板, 但是MapNode参数为空!!!"));
  // The old node is let go although its name still stands in the field, so confirming must not
  // write to it.
  EXPECT_FALSE(p->node());
  EXPECT_EQ(p->mode, MapNodeEditorPanel::EditorMode::Alter);
  EXPECT_EQ(Text(p->iptNodeName()), "camp");
  p->OnConfirm();  // nothing to apply
  EXPECT_EQ(MapNodeManager::I().GetNode(6)->data->name, "camp");

  // Create mode without a cell: nothing is created.
  EditorLog::Clear();
  ObjEvent noCell{std::any(42)};
  EventManager::I().Dispatch(Events::CREATE_MAP_NODE, &noCell);
  EXPECT_EQ(p->mode, MapNodeEditorPanel::EditorMode::Create);
  // Without a cell the confirm only logs: the count stays at 7 and the panel stays in create mode,
  // ready for a cell.
  Click(p->btnConfirm());
  EXPECT_TRUE(EditorLog::Contains("没有选中的格子"));
  EXPECT_EQ(MapNodeManager::I().NodeCount, 7);
  EXPECT_EQ(p->mode, MapNodeEditorPanel::EditorMode::Create);
}

TEST_F(NodePanelTest, TriggerListShowsTheCellsAndPickingOneMovesTheCamera) {
  MapNode* n = MapNodeManager::I().GetNode(6);
  // The node's own cell (4, 4) is already in its trigger area, so two additions make three
  // entries.
  n->AddTriggerArea(Cell(5, 4));
  n->AddTriggerArea(Cell(5, 5));
  MapNodeEditorPanel* p = Alter(n);
  MapTriggerList* list = p->mMapTriggerList();
  ASSERT_EQ(list->data().size(), 3u);
  Tick(1);
  auto rows = list->listView()->visibleItems();
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> labels;
  for (auto* r : rows) labels.push_back(static_cast<MapListItem*>(r)->label());
  // Labels put the column first: the cell at row 5, column 4 reads "(4,5)".
  EXPECT_EQ(labels, std::vector<std::string>({"(4,4)", "(4,5)", "(5,5)"}));

  EditorLog::Clear();
  // The jump is checked through the log, which must hold the cell's world position written with
  // two decimals.
  rows[2]->Select();  // the camera jumps to the cell (5, 5)
  MapGrid* picked = ObjectArg<MapGrid>(rows[2]->data());
  ASSERT_TRUE(picked);
  const engine::Vector3 cell = picked->transform()->position();
  const std::string aim = "格子坐标:(" + engine::FormatFixed(cell.x, 2) + ", " + engine::FormatFixed(cell.y, 2) + ", " +
                          engine::FormatFixed(cell.z, 2) + ")";
  EXPECT_TRUE(EditorLog::Contains(aim)) << aim << "\n" << EditorLog::Dump();
}

}  // namespace
}  // namespace edtest

namespace edtest {
namespace {

// The trigger-only panel, built on an inactive object so its controls are set before it wakes.
TEST_F(NodePanelTest, TriggerEditorPanelChoosesPaintsAndRemovesTheTrigger) {
  engine::GameObject* go = engine::ui::CreateUIObject("MapTriggerEditorPanel");
  go->SetActive(false);
  auto* p = go->AddComponent<MapTriggerEditorPanel>();
  // Controls made under the inactive object stay inactive with it until the whole panel is
  // switched on.
  auto field = [&](const char* name) {
    return engine::ui::CreateUIObject(name, go->transform())->AddComponent<engine::ui::InputField>();
  };
  auto button = [&](const char* name) { return engine::ui::CreateUIObject(name, go->transform())->AddComponent<engine::ui::Button>(); };
  p->iptNodeId_.set(field("iptNodeId"));
  p->iptNodeName_.set(field("iptNodeName"));
  p->ddTriggerId_.set(engine::ui::CreateUIObject("ddTriggerId", go->transform())->AddComponent<engine::ui::Dropdown>());
  p->btnConfirm_.set(button("btnConfirm"));
  p->btnTriggerArea_.set(button("btnTriggerArea"));
  p->btnDelTrigger_.set(button("btnDelTrigger"));
  go->SetActive(true);

  MapNode* n = MapNodeManager::I().GetNode(6);
  p->Init(n);
  EXPECT_EQ(Text(p->iptNodeId()), "6");
  EXPECT_EQ(Text(p->iptNodeName()), "camp");
  EXPECT_EQ(p->ddTriggerId()->value(), 1);
  // Unlike the node panel, this one writes the trigger as soon as the entry changes, with no
  // confirm: entry 2 is trigger 6.
  p->ddTriggerId()->set_value(2);
  EXPECT_EQ(n->data->triggerId, 6);
  Click(p->btnTriggerArea());
  EXPECT_EQ(MapNodeManager::I().curNode.get(), n);
  EXPECT_EQ(CameraManager::I().modeState, ModeState::eTrigger);
  // Confirming ends the painting and also hands the node over to the node panel.
  Click(p->btnConfirm());
  EXPECT_EQ(CameraManager::I().modeState, ModeState::eInteractive);
  EXPECT_EQ(nodePanel()->node(), n);  // opened in the node panel
  Click(p->btnDelTrigger());
  EXPECT_FALSE(n->mTrigger);
  // The list is emptied and not just set back to its empty entry, so no trigger can be chosen here
  // after the removal, and painting is refused below.
  EXPECT_TRUE(p->ddTriggerId()->options().empty());
  EditorLog::Clear();
  Click(p->btnTriggerArea());
  EXPECT_TRUE(EditorLog::Contains("请先选择触发器!!!!"));
}

}  // namespace
}  // namespace edtest
