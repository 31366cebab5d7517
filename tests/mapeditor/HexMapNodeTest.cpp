/*
 * Checks the node records of the hex map, the container that turns them into scene objects, and
 * the overlay that shows them through a projector. Records go either to the static conflict rules
 * or into a container, which gives them an id, an object name and a terrain height and finds them
 * by cell, id or order. The overlay fills its road and its unlock container from such records.
 * Container tests rely on the ground collider and the cube prefab that the scene fixture prepares
 * first. Cells are cube coordinates whose three parts sum to zero, often converted from column and
 * row pairs by the layout.
 */
#include <gtest/gtest.h>

#include "engine/render/DeviceProfile.h"
#include "engine/scene/FieldArchive.h"
#include "engine/render/SystemInfo.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "mapeditor/hexmap/AdditionalMapStream.h"
#include "mapeditor/hexmap/MapDataContainer.h"
#include "mapeditor/hexmap/MapNode.h"
#include "support/EngineFixture.h"

using namespace HexMapEditor;
using engine::GameObject;
using engine::Vector3;
using engine::Vector3Int;

namespace {

// The kinds are flags and can be joined, as in Road | Trigger below.
constexpr a_MapNodeType Road = a_MapNodeType::Road, Fog = a_MapNodeType::Fog, Trigger = a_MapNodeType::Trigger,
                        Interaction = a_MapNodeType::Interaction, NoKind = a_MapNodeType::None;
using Conflict = a_MapNodeConflict;

// By default objArea is present but empty. That differs from a missing one, which makes a record
// invalid.
a_MapNode Node(a_MapNodeType type, Vector3Int pos, CubeList objArea = {}, int nodeScale = 0) {
  a_MapNode n;
  n.type = type;
  n.pos = pos;
  n.objArea = std::move(objArea);
  n.nodeScale = nodeScale;
  return n;
}

TEST(HexMapNode, ConflictKindsAndFootprints) {
  // Conflicts arise only between kinds that hold Trigger or Interaction, in either order. Road |
  // Trigger against Interaction conflicts through its Trigger part, while Road alone does not.
  struct Case {
    a_MapNodeType a, b;
    Conflict want;
  } cases[] = {{Trigger, Interaction, Conflict::ConflictByNodeGroup},
               {Interaction, Trigger, Conflict::ConflictByNodeGroup},
               {Trigger, Trigger, Conflict::ConflictByNodeGroup},
               {Interaction, Interaction, Conflict::ConflictByNodeGroup},
               {Road, Trigger, Conflict::None},
               {Road | Trigger, Interaction, Conflict::ConflictByNodeGroup},
               {NoKind, Interaction, Conflict::None},
               {Fog, Fog, Conflict::None}};
  for (const Case& c : cases)
    EXPECT_EQ(a_EnumTools::GetConflictType(c.a, c.b), c.want) << static_cast<int>(c.a) << "/" << static_cast<int>(c.b);

  // Contain asks for all flags of the second argument, so Road does not contain Road | Fog
  // although they share Road.
  EXPECT_TRUE(a_EnumTools::Contain(Road | Fog, Fog));
  EXPECT_FALSE(a_EnumTools::Contain(Road, Road | Fog));
  EXPECT_EQ(a_EnumTools::Remove(Road | Fog, Fog), Road);
  EXPECT_EQ(a_EnumTools::Combain(Road, Fog), Road | Fog);

  const Vector3Int p(0, 0, 0), next(1, -1, 0);
  EXPECT_FALSE(a_Util::CheckConflict(Node(Interaction, p), Node(Interaction, next)));
  // Area cells are offsets from the node's own cell. Here p + (next - p) is next, so the first
  // node reaches the cell of the second; without that area the two are merely neighbours.
  EXPECT_TRUE(a_Util::CheckConflict(Node(Interaction, p, {next - p}), Node(Interaction, next)));
  EXPECT_FALSE(a_Util::CheckConflict(Node(Trigger, p), Node(Trigger, {10, -10, 0})));  // distance pre-test
  EXPECT_FALSE(a_Util::CheckConflict(Node(Road, p), Node(Road, p)));                  // never conflict
  // Called directly, this test ignores the kinds, so even roads can conflict. With true, cells two
  // steps apart touch and cells three apart do not, as if each were widened by one ring.
  EXPECT_TRUE(a_Util::CheckConflictByPointRanges(Node(Road, p), Node(Road, {2, -2, 0}), true));
  EXPECT_FALSE(a_Util::CheckConflictByPointRanges(Node(Road, p), Node(Road, {3, -3, 0}), true));
}

TEST(HexMapNode, RecordAreasLabelAndValidity) {
  a_MapNode n = Node(Trigger, {1, -1, 0});
  // Starts from a missing area: a remove must leave it missing, and the first append must create
  // it.
  n.triggerArea.reset();
  n.RemoveAddNodes({2, -2, 0});
  EXPECT_FALSE(n.triggerArea.has_value());
  n.AppendAddNodes({2, -2, 0});
  n.AppendAddNodes({2, -2, 0});
  ASSERT_TRUE(n.triggerArea.has_value());
  // The absolute cell (2,-2,0) is stored relative to the node at (1,-1,0), which gives (1,-1,0).
  // The second append of the same cell adds nothing.
  EXPECT_EQ(*n.triggerArea, CubeList{Vector3Int(1, -1, 0)});
  n.RemoveAddNodes({2, -2, 0});
  // Taking out the last cell leaves an empty list, not a missing one.
  EXPECT_TRUE(n.triggerArea->empty());

  n.id = 3;
  n.nodeName = "Gate";
  n.oddqPos = {2, 5};
  // The label starts with a space. With an empty name two spaces remain before the bracket, as in
  // " 1  (1_1)" in the container test.
  EXPECT_EQ(n.ToString(), " 3 Gate (2_5)");
  EXPECT_TRUE(n.IsValid());
  n.type = NoKind;
  EXPECT_FALSE(n.IsValid());
  // The kind is restored first, so that the missing objArea is the only cause of the second
  // refusal.
  n.type = Trigger;
  n.objArea.reset();
  EXPECT_FALSE(n.IsValid());
}

// A scene with a flat terrain at y = 0.5 on the layer "Terrain" and a packaged default cube.
class HexSceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Nodes take their height from the layer of this name, so the name must be bound to index 9
    // before the ground is used.
    engine::LayerMask::SetLayerName(9, "Terrain");
    GameObject* ground = GameObject::Create("ground");
    ground->set_layer(9);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    // A box 1 high and centred on the origin has its top at 0.5, the height expected of placed
    // nodes.
    box->set_size({200, 1, 200});
    std::filesystem::create_directories(package_ / "Resources");
    // The stream is a temporary that closes at the end of this statement, so the prefab is
    // complete on disk before a test loads it. Its single MeshRenderer is what hiding a node
    // switches off.
    std::ofstream(package_ / "Resources" / "Cube.prefab")
        << R"({"format":1,"root":{"name":"Cube","components":[{"type":"engine.MeshRenderer"}]}})";
  }
  // The default layout also bounds the map: columns and rows such as {2, 3} and {0, 4} lie on it,
  // {5, 0} and {9, 9} do not.
  a_Layout layout_;
};

TEST_F(HexSceneTest, ContainerCreatesIndexesAndReusesIds) {
  GameObject* root = GameObject::Create("map");
  a_MapDataContainer c(layout_, root->transform(), "Interaction", true);
  const Vector3Int cellA = layout_.QddqToCube({1, 1}), cellB = layout_.QddqToCube({2, 3});

  // Creat returns the place in the order, counted from 0, while ids count from 1. The two must not
  // be mixed up: index 0 holds id 1.
  EXPECT_EQ(c.Creat(Node(Interaction, cellA)), 0);
  EXPECT_EQ(c.Creat(Node(Interaction, cellB)), 1);
  EXPECT_EQ(c.GetNodeID(0), 1);
  EXPECT_EQ(c.GetNodeID(1), 2);
  MapNode* a = c.GetNodeByPos(cellA);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->name(), "1_1");
  EXPECT_EQ(a->transform()->parent(), c.trans());
  EXPECT_EQ(c.trans()->parent(), root->transform());
  EXPECT_NEAR(a->data.height, 0.5f, 1e-4f);  // the terrain point of the cell centre
  EXPECT_NEAR(a->transform()->position().y, 0.5f, 1e-4f);
  ASSERT_EQ(a->transform()->children().size(), 1u);  // the default cube
  EXPECT_EQ(a->data.go.get(), a->gameObject());
  EXPECT_EQ(c.selectionList(), (std::vector<std::string>{" 1  (1_1)", " 2  (2_3)"}));

  // Taken or outside cells place nothing.
  EXPECT_EQ(c.Creat(Node(Interaction, cellA)), a_MapDataContainer::EmptyIndex);
  EXPECT_EQ(c.Creat(Node(Interaction, layout_.QddqToCube({5, 0}))), a_MapDataContainer::EmptyIndex);
  EXPECT_EQ(c.GetAllNode().size(), 2u);
  EXPECT_EQ(c.GetNodeIndex(99), a_MapDataContainer::EmptyIndex);

  // Removes the node that a points to, so a must not be used from here on.
  c.DeleteByID(1);
  EXPECT_EQ(a_Util::IsValid(&c), true);
  EXPECT_EQ(c.Creat(Node(Interaction, layout_.QddqToCube({0, 4}))), 0);  // id 1 again, first in order
  EXPECT_EQ(c.GetNodeID(0), 1);

  // Id changes: 0, negative and used ids are refused and the old id is put back.
  for (int bad : {0, -1, 2}) {
    // Index and id are passed by reference: a refusal writes the old id back, and a success
    // updates the index.
    int index = 0, id = bad;
    EXPECT_FALSE(c.OnNodeIDChange(index, id));
    EXPECT_EQ(id, 1);
  }
  int index = 0, id = 7;
  EXPECT_TRUE(c.OnNodeIDChange(index, id));
  // The order follows the ids. Once 1 has become 7, the node stands behind id 2 and its index goes
  // from 0 to 1.
  EXPECT_EQ(index, 1);
  EXPECT_EQ(c.GetNodeByID(7)->data.id, 7);
}

TEST_F(HexSceneTest, ContainerMovesWithAndWithoutTheirAreas) {
  a_MapDataContainer c(layout_, nullptr, "Unlock", true);
  const Vector3Int from = layout_.QddqToCube({1, 1}), to = layout_.QddqToCube({2, 2}), other = layout_.QddqToCube({3, 1});
  const Vector3Int d(1, -1, 0);
  a_MapNode rec = Node(Interaction, from, {d});
  rec.triggerArea = CubeList{d};
  ASSERT_EQ(c.Creat(rec), 0);
  ASSERT_EQ(c.Creat(Node(Interaction, other)), 1);
  MapNode* n = c.GetNodeByIndex(0);

  // The node itself does not count as an obstacle, so its current cell is a valid target.
  EXPECT_TRUE(c.TryMoveNode(0, from, false));  // onto its own cell
  EXPECT_FALSE(c.TryMoveNode(0, other, false));
  EXPECT_FALSE(c.TryMoveNode(0, layout_.QddqToCube({9, 9}), false));

  c.MoveNode(0, to, false);  // the areas keep their absolute cells
  EXPECT_EQ(n->data.pos, to);
  EXPECT_EQ(n->gameObject()->name(), "2_2");
  EXPECT_EQ(c.GetNodeByPos(to), n);
  EXPECT_EQ(c.GetNodeByPos(from), nullptr);
  // Offsets are counted from the node. To stay on the same cells they lose the distance moved:
  // from + d equals to + (d - (to - from)).
  EXPECT_EQ((*n->data.objArea)[0], d - (to - from));
  EXPECT_EQ((*n->data.triggerArea)[0], d - (to - from));

  // With the areas travelling along, every area cell must stay on the map.
  a_MapNode& data = n->data;
  data.objArea = CubeList{{-2, 0, 2}};  // two columns left of the node
  // In column 0 the area cell would fall in column -2, off the map. In column 2 it falls in column
  // 0, which is still inside.
  EXPECT_FALSE(c.TryMoveNode(0, layout_.QddqToCube({0, 2}), true));
  EXPECT_TRUE(c.TryMoveNode(0, layout_.QddqToCube({2, 3}), true));
  c.MoveNode(0, layout_.QddqToCube({2, 3}), true);
  // The offset is unchanged, because the area moved together with its node.
  EXPECT_EQ((*n->data.objArea)[0], Vector3Int(-2, 0, 2));

  // The visible part of a node is its model child, so the renderer is looked up there and not on
  // the node's own object.
  auto* cube = n->transform()->children().front()->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_NE(cube, nullptr);
  c.HideNode(0);
  EXPECT_FALSE(cube->enabled());
  c.UnHideNode(0);
  EXPECT_TRUE(cube->enabled());
  c.SetRenderEnable(false);
  c.UnHideNode(0);
  EXPECT_FALSE(cube->enabled());  // back to ShowModel, not to the earlier state
}

TEST_F(HexSceneTest, ContainerRebuildsFromItsChildren) {
  a_MapDataContainer c(layout_, nullptr, "Interaction", true);
  ASSERT_EQ(c.Creat(Node(Interaction, layout_.QddqToCube({1, 1}))), 0);
  ASSERT_EQ(c.Creat(Node(Interaction, layout_.QddqToCube({2, 1}))), 1);
  // A child without a MapNode, which the rebuild has to pass over.
  GameObject::Create("foreign")->transform()->SetParent(c.trans());
  c.ReFreshChild();
  EXPECT_EQ(c.GetAllNode().size(), 2u);

  // A stored node with a registered id is refused, never registered twice.
  a_MapNode stored = Node(Interaction, layout_.QddqToCube({3, 3}));
  stored.id = 2;
  c.Add(stored);
  EXPECT_EQ(c.GetAllNode().size(), 2u);
  EXPECT_EQ(c.GetNodeByPos(stored.pos), nullptr);
  EXPECT_TRUE(log_->Contains("Map node id 2 of Interaction is registered already")) << log_->Dump();

  MapNode* temp = c.CreatTempNodeData(0);
  ASSERT_NE(temp, nullptr);
  // The temporary node carries the id of the node at index 0 and has a model of its own, yet the
  // register does not grow.
  EXPECT_EQ(temp->data.id, 1);
  EXPECT_EQ(temp->transform()->children().size(), 1u);
  EXPECT_EQ(c.GetAllNode().size(), 2u);  // not registered

  c.Clear();
  EXPECT_TRUE(c.GetAllNode().empty());
  // Nothing remains below the container, not even an object that was never registered.
  EXPECT_TRUE(c.trans()->children().empty());
}

// The overlay's size settings are fields of its scene, rowCol among them.
TEST_F(HexSceneTest, OverlaySizeSettingsAreSceneFields) {
  GameObject* go = GameObject::Create("overlay");
  auto* overlay = go->AddComponent<a_AdditionalMapStream>();
  engine::FieldArchive in = engine::FieldArchive::Reader(
      {{"mapSize", 12}, {"size", 2}, {"flat", false}, {"rowCol", {{"x", 7}, {"y", 9}}}, {"origin", {{"x", -6}, {"y", -5}}}});
  overlay->Fields(in);
  auto* copy = GameObject::Instantiate(go)->GetComponent<a_AdditionalMapStream>();
  // The same checks run on the overlay and on its copy, so a setting that is read but lost when
  // the object is instantiated is noticed too.
  for (const a_AdditionalMapStream* o : {overlay, copy}) {
    EXPECT_EQ(o->mapSizeSet.rowCol, engine::Vector2Int(7, 9));
    EXPECT_FLOAT_EQ(o->mapSizeSet.mapSize, 12);
    EXPECT_FLOAT_EQ(o->mapSizeSet.size, 2);
    EXPECT_FALSE(o->mapSizeSet.flat);
    EXPECT_EQ(o->mapSizeSet.origin, engine::Vector2(-6, -5));
  }
}

TEST_F(HexSceneTest, OverlayTextureProjectorAndUnlockAreas) {
  GameObject* go = GameObject::Create("overlay");
  auto* overlay = go->AddComponent<a_AdditionalMapStream>();
  GameObject* pgo = GameObject::Create("projector");
  auto* projector = pgo->AddComponent<engine::Projector>();
  // The cast gives the null pointer a definite type. No shader is needed, since the test only
  // reads back values stored in the material.
  engine::Material* mat = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
  projector->set_material(mat);
  // The projector must be in place before the Tick, because Start already draws into its material.
  overlay->projector = projector;
  Tick();  // Start redraws from the scene

  ASSERT_NE(overlay->Tex(), nullptr);
  EXPECT_EQ(overlay->Tex()->width(), 8);
  EXPECT_EQ(overlay->Tex()->filterMode(), engine::FilterMode::Point);
  EXPECT_EQ(overlay->Tex()->GetPixel(3, 3), engine::Color(0, 1, 0, 0));
  EXPECT_FLOAT_EQ(projector->orthographicSize(), 2.0f);
  EXPECT_EQ(projector->transform()->position(), Vector3(0, 50, 0));
  EXPECT_EQ(mat->GetVector("_HexVector"), engine::Vector4(1, 0, 4, 0));
  EXPECT_EQ(mat->GetTexture("_MainTex"), overlay->Tex());
  overlay->SetPorjectVisible(false);
  EXPECT_FALSE(projector->enabled());
  // Hiding turns off only the projector component; the material keeps its texture for when it is
  // shown again.
  EXPECT_EQ(mat->GetTexture("_MainTex"), overlay->Tex());

  // Sides are powers of two that cover the far edges, x + width and y + height. So 17 by 3 gives
  // 32 and 5 by 5 gives 8, while an empty rectangle, or one ending at -4 + 2 = -2, gives the
  // smallest side, 1.
  struct TexCase {
    engine::RectInt r;
    int side;
  } texCases[] = {{{0, 0, 16, 16}, 16}, {{0, 0, 17, 3}, 32}, {{0, 0, 5, 5}, 8}, {{0, 0, 0, 0}, 1}, {{-4, -4, 2, 2}, 1}};
  for (const TexCase& t : texCases) {
    engine::Texture2D* tex = a_AdditionalMapStream::CreatTex(t.r);
    EXPECT_EQ(tex->width(), t.side);
    EXPECT_EQ(tex->height(), t.side);
    engine::Object::Destroy(tex);
  }
  // Cells beyond the largest texture side make no texture (never a hang or a failed allocation);
  // the message names the field the rectangle comes from.
  engine::DeviceProfile small = engine::DeviceProfile::Current();
  // A low limit lets the test reach it with small textures on any device.
  small.maxTextureSize = 64;
  engine::DeviceProfile::Set(small);
  const int largest = engine::SystemInfo::maxTextureSize();
  ASSERT_EQ(largest, 64);
  // Exactly 64 is still allowed; the limit itself is part of the valid range.
  engine::Texture2D* widest = a_AdditionalMapStream::CreatTex({0, 0, largest, 4});
  EXPECT_EQ(widest->width(), largest);
  engine::Object::Destroy(widest);
  // 65 is just over the limit. For (1 << 30) + 1 the next power of two is 2^31, beyond a 32-bit
  // int, and 2147483000 + 2000 exceeds that range in the sum itself. All must be refused before
  // such a value is used.
  for (const engine::RectInt& r : {engine::RectInt(0, 0, largest + 1, 4), engine::RectInt(0, 0, 3, (1 << 20) + 5),
                                   engine::RectInt(0, 0, (1 << 30) + 1, (1 << 30) + 1), engine::RectInt(2147483000, 0, 2000, 1)}) {
    // Emptied in each round, so the message found below must belong to this rectangle.
    log_->Clear();
    EXPECT_EQ(a_AdditionalMapStream::CreatTex(r), nullptr) << r.width << " x " << r.height;
    EXPECT_TRUE(log_->Contains("(mapSizeSet.mapSize over mapSizeSet.size), more than the largest texture side 64")) << log_->Dump();
  }
  // The profile is shared state, so the limit is lifted before the overlay is redrawn.
  engine::DeviceProfile::Reset();

  // Two unlock records on one cell: the first stays. The road keeps absolute cells.
  const Vector3Int a = overlay->Layout().QddqToCube({1, 1}), b = overlay->Layout().QddqToCube({3, 3});
  a_MapNode u1 = Node(Interaction, a, {{0, 0, 0}, {1, -1, 0}});
  u1.id = 4;
  a_MapNode u2 = Node(Interaction, a);
  u2.id = 5;
  a_MapNode u3 = Node(Interaction, b, {Vector3Int(1, -1, 0), Vector3Int(0, 1, -1)});
  u3.id = 6;
  // Deliberately different from the terrain's 0.5, to show which of the two heights wins.
  u3.height = 9;
  overlay->RedrawMapByData("scene", 2, 3, 4, a_MapSizeSet::OddqDefualt(), {a, b}, {u1, u2, u3}, {});
  ASSERT_EQ(overlay->Unlock().GetAllNode().size(), 2u);
  EXPECT_EQ(overlay->Unlock().GetNodeByPos(a)->data.id, 4);
  EXPECT_NEAR(overlay->Unlock().GetNodeByPos(b)->data.height, 0.5f, 1e-4f);  // terrain height, not the stored one
  // The road's list holds a and b themselves, whereas the unlock nodes store offsets from their
  // own cells.
  EXPECT_EQ(*overlay->road()->data.objArea, (CubeList{a, b}));

  // Node 6 takes the cell a + (1, -1, 0) from node 4.
  const Vector3Int taken = a + Vector3Int(1, -1, 0);
  // Index 1 is the node with id 6, since id 5 was dropped. The cell is passed as an offset from b,
  // because b + (taken - b) is the cell to take.
  overlay->SetUnlockArea(1, {taken - b});
  EXPECT_EQ(*overlay->Unlock().GetNodeByID(4)->data.objArea, CubeList{Vector3Int(0, 0, 0)});
  // The new list replaces the two offsets stored before; it is not added to them.
  EXPECT_EQ(*overlay->Unlock().GetNodeByID(6)->data.objArea, CubeList{taken - b});
}

}  // namespace
