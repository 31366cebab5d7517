// The mesh file of the `mesh` asset kind: attributes, submeshes, bone weights and bind poses, and
// the files refused with a reason.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshAsset.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
using MeshAssetTest = testsupport::EngineTest;
}

// Feeds one JSON text holding each attribute and reads it back through the mesh's accessors. The
// bone weight and bind pose sizes are asserted before indexing, so a failed read stops the test
// instead of going out of bounds.
TEST_F(MeshAssetTest, ReadsEveryAttribute) {
  Mesh* m = MeshFromJson(R"({"vertices": [[0,0,0],[1,0,0],[0,1,0],[1,1,0]], "uv": [[0,0],[1,0],[0,1],[1,1]],
      "colors": [[1,0,0,1],[1,0,0,1],[1,0,0,1],[1,0,0,1]], "submeshes": [[0,1,2],[1,3,2]],
      "boneWeights": [[0,0,0,0,1,0,0,0],[1,0,0,0,1,0,0,0],[0,1,0,0,0.25,0.75,0,0],[1,0,0,0,1,0,0,0]],
      "bindposes": [[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1],[1,0,0,0,0,1,0,0,0,0,1,0,2,0,0,1]]})", "Quad");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name(), "Quad");
  EXPECT_EQ(m->vertexCount(), 4);
  EXPECT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->GetTriangles(1), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(m->uv()[3], Vector2(1, 1));
  ASSERT_EQ(m->boneWeights().size(), 4u);
  // Each row lists four bone indices, then four weights, so row 2, [0,1,0,0,0.25,0.75,0,0], gives
  // boneIndex1 = 1 and weight1 = 0.75.
  EXPECT_EQ(m->boneWeights()[2].boneIndex1, 1);
  EXPECT_EQ(m->boneWeights()[2].weight1, 0.75f);
  ASSERT_EQ(m->bindposes().size(), 2u);
  // The 2 at position 12 opens the fourth column, which makes it the x translation.
  EXPECT_EQ(m->bindposes()[1].MultiplyPoint3x4(Vector3::zero()), Vector3(2, 0, 0));  // column-major
  EXPECT_EQ(m->bounds().size(), Vector3(1, 1, 0));
}

TEST_F(MeshAssetTest, RefusesBadFiles) {
  // Each text is built to trip a single check: the range case has three indices, and the
  // multiple-of-3 case uses only the valid index 0.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"[1, 2]", "not an object"},
      {"{\"vertices\": [[0, 0]]}", "vertices needs 3 numbers"},
      {"{\"vertices\": [[0,0,0]], \"triangles\": [0, 0, 5]}", "out of range"},
      {"{\"vertices\": [[0,0,0]], \"triangles\": [0, 0]}", "multiple of 3"},
      {"{\"vertices\": [[0,0,0]], \"uv\": [[0,0],[1,1]]}", "one entry per vertex"},
      {"{\"vertices\": ", "parse"},
  };
  for (const auto& [bytes, reason] : cases) {
    std::string error;
    EXPECT_EQ(MeshFromJson(bytes, "bad", &error), nullptr) << bytes;
    EXPECT_NE(error.find(reason), std::string::npos) << bytes << " -> " << error;
  }
}
