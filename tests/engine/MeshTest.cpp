/*
 * Exercises how a Mesh checks the data it is given and what it derives from it. Vertices go in
 * first, because triangle indices are checked against them; setting triangles also refreshes the
 * bounds, while normals wait for an explicit recalculation. Refused data returns false, logs an
 * error and leaves the mesh as it was. Built-in primitives are checked against a table of shapes,
 * then for being shared between lookups until destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Player.h"
#include "engine/render/Mesh.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using MeshTest = testsupport::EngineTest;

TEST_F(MeshTest, BoundsAndNormalsAreRecalculated) {
  Mesh* m = ObjectStore::New<Mesh>();
  ASSERT_TRUE(m->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 2}}));
  EXPECT_EQ(m->bounds(), Bounds());  // not recalculated until asked or triangles are set
  ASSERT_TRUE(m->set_triangles({0, 1, 2}));
  EXPECT_EQ(m->bounds().min(), Vector3(0, 0, 0));
  // Vertex 3 is in no triangle but still counts: its z of 2 sets the maximum.
  EXPECT_EQ(m->bounds().max(), Vector3(1, 1, 2));
  // Edges (0,1,0) and (1,0,0) from vertex 0 have the cross product (0,0,-1), which becomes the
  // normal of the triangle's three vertices.
  m->RecalculateNormals();
  ASSERT_EQ(m->normals().size(), 4u);
  // Clockwise seen from -z: the face looks towards -z.
  EXPECT_EQ(m->normals()[0], Vector3(0, 0, -1));
  EXPECT_EQ(m->normals()[3], Vector3::zero());  // in no triangle
}

TEST_F(MeshTest, SharedVertexNormalsAreAreaWeighted) {
  Mesh* m = ObjectStore::New<Mesh>();
  // A large face towards -z and a small one towards +y share vertex 0.
  m->set_vertices({{0, 0, 0}, {0, 4, 0}, {4, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  m->set_triangles({0, 1, 2, 0, 4, 3});
  m->RecalculateNormals();
  const Vector3 n = m->normals()[0];
  EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
  EXPECT_LT(n.z, 0);
  // The two cross products have lengths 16 and 1, twice the areas 8 and 0.5. Averaging unit face
  // normals instead would make |z| and |y| equal and fail here.
  EXPECT_GT(std::fabs(n.z), std::fabs(n.y));  // the larger face weighs more
}

TEST_F(MeshTest, BadDataIsRefused) {
  Mesh* m = ObjectStore::New<Mesh>();
  m->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_FALSE(m->set_triangles({0, 1, 3}));  // index out of range
  EXPECT_FALSE(m->set_triangles({0, 1}));     // not whole triangles
  EXPECT_FALSE(m->SetTriangles({0, 1, 2}, 1));  // no such submesh
  EXPECT_FALSE(m->set_normals({{0, 0, 1}}));    // wrong length
  // Accepted after the refusals above, and needed so that the smaller vertex list below has live
  // indices to conflict with.
  ASSERT_TRUE(m->set_triangles({0, 1, 2}));
  EXPECT_FALSE(m->set_vertices({{0, 0, 0}}));  // would leave indices dangling
  EXPECT_EQ(m->vertexCount(), 3);
  // One error for each of the five refused calls; the accepted ones log nothing.
  EXPECT_EQ(log_->Count(LogType::Error), 5);
}

TEST_F(MeshTest, Submeshes) {
  Mesh* m = ObjectStore::New<Mesh>();
  m->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // Submesh 1 has to exist before it can be filled, since a fresh mesh refuses that index.
  m->set_subMeshCount(2);
  EXPECT_TRUE(m->SetTriangles({0, 2, 1}, 0));
  EXPECT_TRUE(m->SetTriangles({1, 2, 3}, 1));
  // The whole-mesh list joins the submeshes in order, so its six indices count as two triangles.
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 2, 1, 1, 2, 3}));
  EXPECT_EQ(m->triangleCount(), 2);
  // Reading a submesh that does not exist gives an empty list.
  EXPECT_TRUE(m->GetTriangles(5).empty());
  m->Clear();
  EXPECT_EQ(m->vertexCount(), 0);
  // Clearing goes back to one submesh, not to zero.
  EXPECT_EQ(m->subMeshCount(), 1);
}

TEST_F(MeshTest, BuiltinPrimitivesHaveTheirShapes) {
  struct Case {
    PrimitiveType type;
    int tris;
    Vector3 size;
    int degenerate;  // the sphere's pole quads, as the engine's own sphere has them
  } cases[] = {
      {PrimitiveType::Sphere, 768, {1, 1, 1}, 48},  {PrimitiveType::Capsule, 832, {1, 2, 1}, 0},
      {PrimitiveType::Cylinder, 80, {1, 2, 1}, 0},  {PrimitiveType::Cube, 12, {1, 1, 1}, 0},
      {PrimitiveType::Plane, 200, {10, 0, 10}, 0},  {PrimitiveType::Quad, 2, {1, 1, 0}, 0},
  };
  for (const auto& c : cases) {
    Mesh* m = Mesh::GetBuiltin(c.type);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), ToText(c.type));
    EXPECT_EQ(m->triangleCount(), c.tris) << ToText(c.type);
    const Vector3 size = m->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f) << ToText(c.type);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f) << ToText(c.type);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f) << ToText(c.type);
    EXPECT_NEAR(m->bounds().center.magnitude(), 0.0f, 1e-4f);
    ASSERT_EQ(m->normals().size(), m->vertices().size());
    ASSERT_EQ(m->uv().size(), m->vertices().size());
    // Every face is wound so that it faces the way its vertex normals point.
    const auto& v = m->vertices();
    const auto& n = m->normals();
    const auto tris = m->triangles();
    int degenerate = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
      const int a = tris[t], b = tris[t + 1], cc = tris[t + 2];
      const Vector3 face = Vector3::Cross(v[b] - v[a], v[cc] - v[a]);
      // A collapsed triangle has no usable face direction, so it is counted and skipped before the
      // winding check normalizes it.
      if (face.magnitude() < 1e-7f) {
        ++degenerate;
        continue;
      }
      // A dot product above 0.5 keeps the face within 60 degrees of its averaged vertex normals,
      // which leaves room for smooth shading on curved shapes but catches reversed winding.
      ASSERT_GT(Vector3::Dot(face.normalized(), (n[a] + n[b] + n[cc]).normalized()), 0.5f)
          << ToText(c.type) << " triangle " << t / 3;
    }
    EXPECT_EQ(degenerate, c.degenerate) << ToText(c.type);
  }
  // A value outside the table gives no mesh, and its text falls back to the bare number.
  EXPECT_EQ(Mesh::GetBuiltin(static_cast<PrimitiveType>(6)), nullptr);
  EXPECT_EQ(ToText(static_cast<PrimitiveType>(6)), "6");
}

TEST_F(MeshTest, BuiltinMeshIsSharedAndRemadeAfterDestruction) {
  Mesh* a = Mesh::GetBuiltin(PrimitiveType::Cube);
  EXPECT_EQ(Mesh::GetBuiltin(PrimitiveType::Cube), a);
  Ref<Mesh> ref(a);
  Object::DestroyImmediate(a);
  EXPECT_FALSE(ref);
  // The shared cube was just destroyed, so this lookup has to build a new one rather than hand
  // back the dead object.
  Mesh* b = Mesh::GetBuiltin(PrimitiveType::Cube);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->IsDestroyed());
  EXPECT_EQ(b->triangleCount(), 12);
}

}  // namespace
