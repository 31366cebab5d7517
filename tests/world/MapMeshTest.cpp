/*
 * Checks the map's mesh building by comparing vertices, indices and materials with numbers worked
 * out by hand. MapMeshHelpler keeps the batches for cells, territory squares and border strips in
 * static state, so a batch runs from its Begin to its End and what one call leaves is seen by the
 * next. The road builder and the MapMesh, Draw and PolygonDrawer components are run on game
 * objects, partly after a Tick has let them start. Map grids, flat quads and roads lie in the x-z
 * plane with y up, and their indices come in groups of six per quad.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/core/DebugDraw.h"
#include "engine/core/Gizmos.h"
#include "engine/math/BezierPath.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "support/EngineFixture.h"
#include "world/MapMeshHelpler.h"
#include "world/mesh/CurveMeshBuilder.h"

using namespace Vorkelgame;

namespace {

using MapMeshTest = testsupport::EngineTest;

// The material shows only the sprite's part of the atlas: scale is the sprite's size over the
// atlas size and offset its lower left corner over the same size. For the trimmed case the corner
// is moved back by the trimmed border: (104 - 4) / 200 = 0.5 and (42 - 2) / 100 = 0.4, with the
// untrimmed 50 / 200 = 0.25 as scale.
TEST_F(MapMeshTest, OffsetAndTilingSampleTheSpriteAreaOfItsAtlas) {
  auto* atlas = engine::Texture2D::Create(200, 100);
  auto* material = engine::Material::Create(engine::Shader::Create(engine::Shader::Description{"Map/Tile"}));
  struct Case {
    const char* what;
    engine::Rect rect, textureRect;
    engine::Vector2 offsetInRect;
    engine::Vector2 scale, offset;
  };
  const Case cases[] = {
      {"untrimmed", {50, 20, 100, 50}, {}, {}, {0.5f, 0.5f}, {0.25f, 0.2f}},
      {"packed without trimming", {0, 0, 40, 40}, {120, 60, 40, 40}, {}, {0.2f, 0.4f}, {0.6f, 0.6f}},
      // 4 left, 2 bottom, 6 right, 8 top trimmed away: the whole rectangle is sampled, the packed
      // pixels where they lie.
      {"trimmed", {0, 0, 50, 40}, {104, 42, 40, 30}, {4, 2}, {0.25f, 0.4f}, {0.5f, 0.4f}},
  };
  for (const Case& c : cases) {
    engine::Sprite::Data d;
    d.rect = c.rect;
    d.textureRect = c.textureRect;
    d.textureRectOffset = c.offsetInRect;
    engine::Sprite* sprite = engine::Sprite::Create(atlas, d);
    ASSERT_NE(sprite, nullptr) << c.what;
    MapMeshHelpler::SetTextureOffsetAndTill(material, "_MainTex", sprite);
    EXPECT_FLOAT_EQ(material->GetTextureScale("_MainTex").x, c.scale.x) << c.what;
    EXPECT_FLOAT_EQ(material->GetTextureScale("_MainTex").y, c.scale.y) << c.what;
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").x, c.offset.x) << c.what;
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").y, c.offset.y) << c.what;
  }
  MapMeshHelpler::SetTextureOffsetAndTill(material, "_Other", nullptr);  // nothing happens
  EXPECT_EQ(material->GetTextureScale("_Other"), engine::Vector2(1, 1));

  // The id form does the same for the numbered property.
  engine::Sprite::Data d;
  d.rect = {0, 0, 50, 40};
  d.textureRect = {104, 42, 40, 30};
  d.textureRectOffset = {4, 2};
  MapMeshHelpler::SetTextureOffsetAndTill(material, engine::Shader::PropertyToID("_Detail"),
                                          engine::Sprite::Create(atlas, d));
  EXPECT_FLOAT_EQ(material->GetTextureScale("_Detail").x, 0.25f);
  EXPECT_FLOAT_EQ(material->GetTextureOffset("_Detail").y, 0.4f);
}

using engine::Vector2;
using engine::Vector3;

// Copies n entries starting at position from. The range isn't checked, so from + n must not pass
// the end of v.
std::vector<int> Slice(const std::vector<int>& v, size_t from, size_t n) {
  return std::vector<int>(v.begin() + from, v.begin() + from + n);
}

// A grid of rows by columns has (rows + 1) x (columns + 1) vertices, shared between neighbouring
// cells, and six indices a cell. Removing a cell sets its six indices to 0; the triangles then
// have no area, and the places of the other cells in the index list stay as they are.
TEST_F(MapMeshTest, CellGridsAndRemovedCells) {
  auto* mesh = engine::ObjectStore::New<engine::Mesh>();
  MapMeshHelpler::InitMapMesh(mesh, 1, 2);
  ASSERT_EQ(mesh->vertexCount(), 6);
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
  EXPECT_EQ(mesh->vertices()[4], Vector3(1, 0, 1));
  EXPECT_EQ(mesh->uv()[4], Vector2(1, 1));
  EXPECT_EQ(mesh->uv()[2], Vector2(0, 0));
  // The arguments after the mesh are the column count, the row and the column, and the cell index
  // is row x columns + column = 0 x 2 + 1 = 1, so indices 6 to 11 are cleared.
  MapMeshHelpler::RemoveMapMeshCell(mesh, 2, 0, 1);
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 3, 1, 1, 3, 4, 0, 0, 0, 0, 0, 0}));
  // Any row and column naming an existing cell index: here cell 1 as column 1 of one-column rows.
  MapMeshHelpler::InitMapMesh(mesh, 1, 2);
  MapMeshHelpler::RemoveMapMeshCell(mesh, 1, 0, 1);
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 3, 1, 1, 3, 4, 0, 0, 0, 0, 0, 0}));

  MapMeshHelpler::InitCellsMeshBegin(2, 3);
  EXPECT_EQ(MapMeshHelpler::cellsCols, 3);
  MapMeshHelpler::RemoveCell(1, 2);
  engine::Mesh* first = MapMeshHelpler::InitCellsMeshEnd();
  MapMeshHelpler::RemoveCell(0, 0);  // after End: only the next mesh changes
  engine::Mesh* second = MapMeshHelpler::InitCellsMeshEnd();
  // Cell (1, 2) in rows of three is number 1 x 3 + 2 = 5, and its indices start at 5 x 6 = 30.
  EXPECT_EQ(Slice(first->triangles(), 30, 6), std::vector<int>(6, 0));
  EXPECT_EQ(Slice(first->triangles(), 0, 6), (std::vector<int>{0, 4, 1, 1, 4, 5}));
  EXPECT_EQ(Slice(second->triangles(), 0, 6), std::vector<int>(6, 0));

  // Bad sizes and cells are errors that change nothing.
  EXPECT_THROW(MapMeshHelpler::InitMapMesh(mesh, -1, 2), std::invalid_argument);
  EXPECT_THROW(MapMeshHelpler::InitMapMesh(mesh, 100000, 100000), std::invalid_argument);
  EXPECT_THROW(MapMeshHelpler::InitMapMesh(nullptr, 1, 1), std::invalid_argument);
  EXPECT_EQ(mesh->vertexCount(), 6);
  // Row 0, column 2 and row 1, column 0 both come to cell 2, and this mesh has only cells 0 and 1.
  EXPECT_THROW(MapMeshHelpler::RemoveMapMeshCell(mesh, 2, 0, 2), std::out_of_range);
  EXPECT_THROW(MapMeshHelpler::RemoveMapMeshCell(mesh, 2, 1, 0), std::out_of_range);
  EXPECT_THROW(MapMeshHelpler::RemoveMapMeshCell(mesh, 2, -1, 0), std::out_of_range);
  EXPECT_THROW(MapMeshHelpler::RemoveCell(2, 0), std::out_of_range);
  EXPECT_THROW(MapMeshHelpler::RemoveCell(0, 3), std::out_of_range);
  EXPECT_THROW(MapMeshHelpler::InitCellsMeshBegin(3, -2), std::invalid_argument);
  EXPECT_EQ(MapMeshHelpler::cellsCols, 3);
}

// Each square or strip adds four vertices and six indices to its batch, so the second one's
// indices start at 4. A batch that got nothing ends in null and not in an empty mesh.
TEST_F(MapMeshTest, TerritorySquaresAndBorderStripsShareOneBatch) {
  MapMeshHelpler::CreateManorMeshBegin();
  EXPECT_EQ(MapMeshHelpler::CreateManorMeshEnd(), nullptr);
  MapMeshHelpler::CreateKingdomEdgeBegin(0.1f);
  EXPECT_EQ(MapMeshHelpler::CreateKingdomEdgeEnd(), nullptr);

  MapMeshHelpler::CreateManorMeshBegin();
  MapMeshHelpler::AddManor(2, 3);
  MapMeshHelpler::AddManor(5, 5);
  engine::Mesh* manor = MapMeshHelpler::CreateManorMeshEnd();
  ASSERT_NE(manor, nullptr);
  EXPECT_EQ(manor->vertices()[3], Vector3(3, 0, 4));
  EXPECT_EQ(Slice(manor->triangles(), 6, 6), (std::vector<int>{4, 6, 5, 5, 6, 7}));

  MapMeshHelpler::CreateKingdomEdgeBegin(0.1f);
  MapMeshHelpler::AddKingdomEdge(3, 5, 3, 8);  // along z
  MapMeshHelpler::AddKingdomEdge(1, 2, 4, 2);  // along x
  engine::Mesh* edge = MapMeshHelpler::CreateKingdomEdgeEnd();
  ASSERT_NE(edge, nullptr);
  const auto& v = edge->vertices();
  // The border runs at x = 3 and the strip lies beside it, from 2.9 to 3; a tolerance is needed
  // because 3 - 0.1f isn't exact.
  EXPECT_NEAR(v[0].x, 2.9f, 1e-6);
  EXPECT_EQ(v[0].z, 8);
  EXPECT_EQ(v[1], Vector3(3, 0, 8));
  EXPECT_NEAR(v[2].x, 2.9f, 1e-6);
  EXPECT_EQ(v[2].z, 5);
  EXPECT_EQ(v[3], Vector3(3, 0, 5));
  // The strip along x starts one width before its first point, at 1 - 0.1 = 0.9, and reaches from
  // z = 2 to 2.1. It thereby closes the corner with a strip along z at x = 1, which would cover
  // 0.9 to 1.
  EXPECT_NEAR(v[4].x, 0.9f, 1e-6);
  EXPECT_NEAR(v[7].z, 2.1f, 1e-6);
  EXPECT_EQ(Slice(edge->triangles(), 0, 6), (std::vector<int>{0, 2, 1, 2, 3, 1}));
  EXPECT_EQ(edge->triangles().size(), 12u);
  EXPECT_EQ(MapMeshHelpler::edgeWidth, 0.1f);
  EXPECT_THROW(MapMeshHelpler::AddManor(NAN, 0), std::invalid_argument);
  // The counter is set by hand, as adding that many squares would take too long. 357913941 squares
  // have 2147483646 indices, one below the largest int, so six more can't be numbered. The Begin
  // below starts a new batch, so later tests don't meet this count.
  MapMeshHelpler::manorCount = INT_MAX / 6;  // the batch's indices would pass 32 bits
  EXPECT_THROW(MapMeshHelpler::AddManor(0, 0), std::invalid_argument);
  MapMeshHelpler::CreateManorMeshBegin();
}

TEST_F(MapMeshTest, MoveLineQuadsFlatObjectsAndAreaWalls) {
  auto* shader = engine::Shader::Create(engine::Shader::Description{"Map/Line"});
  auto* line = engine::GameObject::Create("line");
  line->AddComponent<engine::MeshFilter>();
  line->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(engine::Material::Create(shader));
  auto* point = engine::GameObject::Create("point");
  point->AddComponent<engine::MeshFilter>();
  // The line runs from (0, 0) to (2, 0) and is 0.2 wide, 0.1 to each side. Its texture scale of 10
  // over a length of 2 makes one repeat for each 0.2, as long as the strip is wide.
  MapMeshHelpler::InitMoveLine(line, point, 0, 0, 2, 0);
  engine::Mesh* lm = line->GetComponent<engine::MeshFilter>()->sharedMesh();
  ASSERT_EQ(lm->vertexCount(), 4);
  EXPECT_EQ(lm->vertices()[0], Vector3(0, 0, 0.1f));
  EXPECT_EQ(lm->vertices()[1], Vector3(2, 0, 0.1f));
  EXPECT_EQ(lm->vertices()[2], Vector3(2, 0, -0.1f));
  EXPECT_EQ(lm->vertices()[3], Vector3(0, 0, -0.1f));
  EXPECT_EQ(lm->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(lm->uv()[0], Vector2(0, 1));
  EXPECT_EQ(line->GetComponent<engine::MeshRenderer>()->material()->mainTextureScale(), Vector2(10, 1));
  engine::Mesh* pm = point->GetComponent<engine::MeshFilter>()->sharedMesh();
  // The marker runs from E to C = (2.2, 0, -0.2), 0.1 to each side of that direction.
  const Vector3 side = Vector3(0.2f, 0, 0.2f).normalized() * 0.1f;
  EXPECT_EQ(pm->vertices()[0], Vector3(2, 0, 0) + side);
  EXPECT_EQ(pm->vertices()[1], Vector3(2.2f, 0, -0.2f) + side);
  EXPECT_THROW(MapMeshHelpler::InitMoveLine(nullptr, point, 0, 0, 1, 1), std::invalid_argument);

  auto* mat = engine::Material::Create(shader);
  engine::GameObject* quad = MapMeshHelpler::CreateNormalGameObject(4, 2, mat);
  engine::Mesh* qm = quad->GetComponent<engine::MeshFilter>()->sharedMesh();
  EXPECT_EQ(qm->vertices()[0], Vector3(-2, 0, -1));
  EXPECT_EQ(qm->vertices()[3], Vector3(2, 0, 1));
  EXPECT_EQ(qm->triangles(), (std::vector<int>{0, 2, 1, 1, 2, 3}));
  EXPECT_EQ(quad->GetComponent<engine::MeshRenderer>()->sharedMaterial(), mat);
  EXPECT_THROW(MapMeshHelpler::CreateNormalGameObject(-1, 2, mat), std::invalid_argument);

  auto* vertical = engine::Material::Create(shader);
  // The wall object has four vertices and 12 indices for each of its four sides, which stand one
  // unit high at half the size, 2, from the centre. The ground is a child with its own mesh and
  // material, so it moves with the wall.
  engine::GameObject* wall = MapMeshHelpler::CreateAreaSizeEffect(4, vertical, mat);
  engine::Mesh* wm = wall->GetComponent<engine::MeshFilter>()->sharedMesh();
  ASSERT_EQ(wm->vertexCount(), 16);
  EXPECT_EQ(wm->triangles().size(), 48u);
  EXPECT_EQ(wm->vertices()[5], Vector3(2, 1, 2));
  EXPECT_EQ(Slice(wm->triangles(), 24, 6), (std::vector<int>{2, 3, 0, 3, 1, 0}));
  auto* wr = wall->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(wr->sharedMaterial(), vertical);
  EXPECT_FALSE(wr->receiveShadows());
  EXPECT_EQ(wr->shadowCastingMode(), engine::ShadowCastingMode::Off);
  ASSERT_EQ(wall->transform()->childCount(), 1);
  engine::GameObject* ground = wall->transform()->GetChild(0)->gameObject();
  engine::Mesh* gm = ground->GetComponent<engine::MeshFilter>()->sharedMesh();
  // 24 indices make four quads, and the first vertex lies 0.5 inside the edge at z = 2: a frame
  // and not a full square.
  EXPECT_EQ(gm->triangles().size(), 24u);
  EXPECT_EQ(gm->vertices()[0], Vector3(-2, 0, 1.5f));
  EXPECT_EQ(ground->GetComponent<engine::MeshRenderer>()->sharedMaterial(), mat);
  EXPECT_THROW(MapMeshHelpler::CreateAreaSizeEffect(-2, vertical, mat), std::invalid_argument);

  // Materials of scene objects.
  MapMeshHelpler::SetGameObjectMaterial(quad, vertical);
  EXPECT_EQ(quad->GetComponent<engine::MeshRenderer>()->sharedMaterial(), vertical);
  EXPECT_NE(MapMeshHelpler::GetGameObjectMaterial(quad), nullptr);
  EXPECT_EQ(MapMeshHelpler::GetGameObjectSkinMaterial(quad), nullptr);
  MapMeshHelpler::SetGameObjectSkinMaterial(quad, mat);  // no skinned renderer: nothing
  auto* skinned = engine::GameObject::Create("skinned");
  skinned->AddComponent<engine::SkinnedMeshRenderer>();
  MapMeshHelpler::SetGameObjectSkinMaterial(skinned, mat);
  EXPECT_EQ(skinned->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial(), mat);
}

class RoadTest : public MapMeshTest {
 protected:
  // The renderer is added before the builder, which already turns its shadows off when it is
  // added.
  Vorkelgame::CurveMeshBuilder* Make() {
    auto* go = engine::GameObject::Create("road");
    go->AddComponent<engine::MeshRenderer>();
    return go->AddComponent<Vorkelgame::CurveMeshBuilder>();
  }
};

// A road has eight vertices for each point of the path. The first two are the left and right edge
// of the top, the next ones lie 0.15 below, and the road is 0.2 wide to each side. Two points give
// the same road as three with the middle put in.
TEST_F(RoadTest, RoadRibbonFromTwoPointsIsTheThreePointRoad) {
  auto* mat = engine::Material::Create(engine::Shader::Create(engine::Shader::Description{"Road"}));
  auto* a = Make();
  auto* b = Make();
  ASSERT_NE(a->mesh(), nullptr);
  EXPECT_EQ(a->mesh()->name(), "CurveMesh");
  EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->shadowCastingMode(), engine::ShadowCastingMode::Off);
  a->GeneratePath({{0, 0, 0}, {4, 0, 0}}, mat);
  b->GeneratePath({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, mat);
  EXPECT_EQ(a->mesh()->vertices(), b->mesh()->vertices());
  EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->sharedMaterial(), mat);
  const int n = a->mesh()->vertexCount() / 8;
  ASSERT_EQ(n, 3);
  EXPECT_EQ(a->mesh()->triangles().size(), 6u * (n - 1));  // open: 6(N - 1)
  // Along +x the right-hand side is -z: A = p + z 0.2, B = p - z 0.2, then 0.15 below.
  EXPECT_EQ(a->mesh()->vertices()[0], Vector3(0, 0, 0.2f));
  EXPECT_EQ(a->mesh()->vertices()[1], Vector3(0, 0, -0.2f));
  EXPECT_EQ(a->mesh()->vertices()[2], Vector3(0, -0.15f, 0.2f));
  EXPECT_EQ(a->mesh()->uv()[8], Vector2(0, 0.5f));
  EXPECT_EQ(a->mesh()->uv()[9], Vector2(1, 0.5f));
  EXPECT_EQ(a->mesh()->normals()[0], Vector3(0, 1, 0));
  EXPECT_EQ(a->mesh()->normals()[5], Vector3(0, 0, -1));
  EXPECT_EQ(Slice(a->mesh()->triangles(), 0, 6), (std::vector<int>{0, 8, 1, 1, 8, 9}));

  // A negative width is its absolute value.
  b->roadWidth = -0.2f;
  // roadWidth is a plain field, so the road changes only when the mesh is built again.
  b->ResetMesh();
  EXPECT_EQ(a->mesh()->vertices(), b->mesh()->vertices());

  // Control points that coincide: a segment with a zero tangent is not split, so the road stays small.
  for (const std::vector<Vector3>& same : {std::vector<Vector3>{{1, 0, 1}, {1, 0, 1}},
                                           std::vector<Vector3>{{1, 0, 1}, {1, 0, 1}, {1, 0, 1}},
                                           std::vector<Vector3>{{1, 0, 1}, {1, 0, 1}, {3, 0, 1}}}) {
    b->GeneratePath(same, mat);
    // Limits the road to 16 path points; more would mean that a segment without length was split
    // again and again.
    EXPECT_LE(b->mesh()->vertexCount(), 8 * 16) << same.size();
    EXPECT_EQ(b->mesh()->triangles().size(), 6u * (b->mesh()->vertexCount() / 8 - 1));
  }

  // Fewer than two points: the material is set, the old road stays.
  auto* other = engine::Material::Create(engine::Shader::Create(engine::Shader::Description{"Road2"}));
  const std::vector<Vector3> before = a->mesh()->vertices();
  // The material is set before the points are checked, so a failed call still changes the look of
  // the old road.
  EXPECT_THROW(a->GeneratePath({{1, 0, 1}}, other), std::invalid_argument);
  EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->sharedMaterial(), other);
  EXPECT_EQ(a->mesh()->vertices(), before);

  // A closed path: 6N indices, the last quad joining the last point to the first.
  b->SetPath(engine::VertexPath(engine::BezierPath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true)));
  b->ResetMesh();
  const int m = b->mesh()->vertexCount() / 8;
  const std::vector<int> tri = b->mesh()->triangles();
  ASSERT_EQ(tri.size(), 6u * m);
  // First vertex of the last path point; its quad has to use vertices 0 and 1 of the first point
  // for the ring to close.
  const int last = 8 * (m - 1);
  EXPECT_EQ(Slice(tri, 6 * (m - 1), 6), (std::vector<int>{last, 0, last + 1, last + 1, 0, 1}));
}

// MapMesh builds a 10 by 10 grid when it starts, which takes a tick: 11 x 11 = 121 vertices and
// 100 x 6 = 600 indices. The count includes the removed cells, so it says nothing about the holes,
// and the mesh is drawn to see them.
TEST_F(RoadTest, MapMeshShowsItsHolesDrawAndPolygonDrawer) {
  auto* go = engine::GameObject::Create("grid");
  go->AddComponent<engine::MeshFilter>();
  auto* grid = go->AddComponent<MapMesh>();
  Tick();
  engine::Mesh* mesh = go->GetComponent<engine::MeshFilter>()->sharedMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertexCount(), 121);
  ASSERT_EQ(mesh->triangles().size(), 600u);
  EXPECT_EQ(mesh->normals().size(), 121u);
  EXPECT_EQ(grid->_rows, 10);

  // Pixels: the grid seen from above, 10 pixels a cell; holes at (row 2, cols 4-6) and (5, 5).
  auto* target = engine::Texture2D::Create(100, 100);
  engine::SoftwareRasterizer raster(target);
  raster.Clear(engine::Color::black());
  std::vector<engine::RasterVertex> verts;
  for (const Vector3& v : mesh->vertices()) verts.push_back({Vector2(v.x * 10, v.z * 10), engine::Color::white(), {}});
  raster.DrawTriangles(verts, mesh->triangles(), nullptr, false);
  // Samples the middle of a cell, (45, 25) for column 4 and row 2, away from the edges where
  // rounding could decide. x is the column and z the row.
  auto filled = [&](int col, int row) { return target->GetPixel(col * 10 + 5, row * 10 + 5).r > 0.5f; };
  EXPECT_FALSE(filled(4, 2));
  EXPECT_FALSE(filled(5, 2));
  EXPECT_FALSE(filled(6, 2));
  EXPECT_FALSE(filled(5, 5));
  EXPECT_TRUE(filled(3, 2));
  EXPECT_TRUE(filled(7, 2));
  EXPECT_TRUE(filled(5, 4));
  EXPECT_TRUE(filled(0, 0));
  EXPECT_THROW(grid->RemoveCell(10, 0), std::out_of_range);

  // Draw: the rounded band of (50, 50)-(100, 400) with red lines around its vertices.
  engine::Application::Settings s = engine::Application::Current();
  s.isEditor = true;
  engine::Application::Configure(s);
  auto* band = engine::GameObject::Create("band")->AddComponent<Draw>();
  Tick();
  ASSERT_TRUE(band->mesh);
  EXPECT_EQ(band->mesh->vertexCount(), 2 * 3 * 4 + 2);
  EXPECT_TRUE(log_->Contains("=================================(0.00, 0.00, -1.00)")) << log_->Dump();
  EXPECT_EQ(engine::DebugDraw::Lines().size(), 26u);
  band->OnDrawGizmos();
  EXPECT_EQ(engine::Gizmos::Spheres().size(), 13u);
  EXPECT_EQ(engine::Gizmos::Spheres()[0].radius, 0.5f);

  // PolygonDrawer: the positions of its objects, triangulated.
  auto* poly = engine::GameObject::Create("poly");
  poly->AddComponent<engine::MeshFilter>();
  poly->AddComponent<engine::MeshRenderer>();
  auto* drawer = poly->AddComponent<PolygonDrawer>();
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0), Vector3(0, 2, 0)}) {
    auto* v = engine::GameObject::Create("v");
    v->transform()->set_localPosition(p);
    // The drawer keeps transforms and builds its mesh from their positions, so the list has to be
    // filled before the tick.
    drawer->vertices.push_back(v->transform());
  }
  Tick();
  ASSERT_NE(drawer->mesh(), nullptr);
  EXPECT_EQ(poly->GetComponent<engine::MeshFilter>()->sharedMesh(), drawer->mesh());
  EXPECT_EQ(drawer->mesh()->vertexCount(), 4);
  EXPECT_EQ(drawer->mesh()->triangles().size(), 6u);
}

}  // namespace
