/*
 * Exercises small helpers laid over the engine types: matrix parts, string tests, number parsing,
 * object destruction, type handles, built-in meshes and primitive prefabs. Each test stands alone
 * and runs on the engine fixture, which supplies the captured log, a package folder and frame
 * ticks. Where a helper rejects its input, the tests fix how: string parsing throws, while mesh
 * and prefab lookups return null and write one error to the log.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/content/Assets.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/Matrix4x4Expansion.h"
#include "foundation/MeshUtil.h"
#include "foundation/MinMaxRangeAttribute.h"
#include "foundation/ObjectUtil.h"
#include "foundation/StringExpansion.h"
#include "foundation/TypeUtil.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;
using engine::PrimitiveType;
namespace fs = std::filesystem;

namespace {

using UtilityTest = testsupport::EngineTest;

TEST_F(UtilityTest, MatrixPoseParts) {
  const engine::Quaternion q = engine::Quaternion::Euler(10, 20, 30);
  const engine::Matrix4x4 m = engine::Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
  const engine::Vector3 p = Matrix4x4Expansion::GetPosition(m);
  EXPECT_EQ(p, engine::Vector3(1, 2, 3));
  const engine::Quaternion r = Matrix4x4Expansion::GetRotation(m);
  // q and -q describe the same rotation, so the absolute dot product is compared: it is 1 for
  // equal rotations whichever sign comes back. The matrix also carries a scale of 2, which must
  // not leak into the rotation.
  EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(r, q)), 1.0f, 1e-5f);
}

TEST_F(UtilityTest, TwoSidedPrefixAndSuffix) {
  struct Case {
    const char* str;
    const char* value;
    // The test runs over the shorter of the two strings, so either one may be the prefix of the
    // other: "Assets" starts with "Assets/" because its six characters match. An empty string
    // leaves nothing to compare and gives true.
    bool starts;
    // The same rule counted from the back: "lua" ends with ".lua", but "ab" does not end with
    // "abc", since b meets c in the last place.
    bool ends;
  } cases[] = {
      {"Assets", "Assets/", true, false},
      {"abc", "abd", false, false},
      {"", "abc", true, true},
      {"ab", "abc", true, false},
      {"a.lua", ".lua", false, true},
      {"lua", ".lua", false, true},
      {"abc", "", true, true},
      {"ABC", "abc", false, false},  // ordinal
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringExpansion::BetterStartsWith(c.str, c.value), c.starts) << c.str << " / " << c.value;
    EXPECT_EQ(StringExpansion::BetterEndsWith(c.str, c.value), c.ends) << c.str << " / " << c.value;
  }
}

TEST_F(UtilityTest, InvariantNumbersIgnoreTheProcessLocale) {
  // setlocale returns a pointer to storage that a later setlocale call may overwrite, so the name
  // is copied into a string before the locale changes.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  // A locale with "," as decimal point, when the machine has one.
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  // Under a comma locale, a parser that follows the process locale would stop at the point and
  // give 1.
  EXPECT_FLOAT_EQ(StringExpansion::ParseInvariantFloat("1.5"), 1.5f);
  // Surrounding blanks are skipped and exponents are read: -2.25 times 100 is -225.
  EXPECT_FLOAT_EQ(StringExpansion::ParseInvariantFloat("  -2.25e2 "), -225.0f);
  EXPECT_FLOAT_EQ(StringExpansion::ParseInvariantFloat("+.5"), 0.5f);
  EXPECT_TRUE(std::isnan(StringExpansion::ParseInvariantFloat("NaN")));
  EXPECT_TRUE(std::isinf(StringExpansion::ParseInvariantFloat("-Infinity")));
  // 1e60 is beyond the float range of about 3.4e38 and becomes infinity. Integers behave
  // differently: too large a value throws.
  EXPECT_TRUE(std::isinf(StringExpansion::ParseInvariantFloat("1e60")));
  EXPECT_EQ(StringExpansion::ParseInvariantInt(" 42 "), 42);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
  // minus sign would be applied to it afterwards.
  EXPECT_EQ(StringExpansion::ParseInvariantInt("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(StringExpansion::ParseInvariantInt("+7"), 7);
  // The whole text has to be a number, so "1.5x" is refused instead of read as 1.5. "1,5" fails
  // even where the locale uses a comma, and "inf" fails although "-Infinity" is accepted.
  for (const char* bad : {"", "1,5", "abc", "1.5x", "--1", "0x10", "inf"})
    EXPECT_THROW(StringExpansion::ParseInvariantFloat(bad), std::invalid_argument) << bad;
  for (const char* bad : {"", "1.0", "12a", "+-1"})
    EXPECT_THROW(StringExpansion::ParseInvariantInt(bad), std::invalid_argument) << bad;
  // This is one more than the largest int, 2147483647. The next text would not fit 64 bits either,
  // so a wider accumulator alone would not be enough to detect it.
  EXPECT_THROW(StringExpansion::ParseInvariantInt("2147483648"), std::out_of_range);
  EXPECT_THROW(StringExpansion::ParseInvariantInt("99999999999999999999999"), std::out_of_range);
  // The locale belongs to the whole process, so without this line it would carry over into the
  // tests that run afterwards.
  std::setlocale(LC_ALL, old.c_str());
  if (!comma) GTEST_LOG_(INFO) << "no de_DE locale here; parsed in the C locale only";
}

TEST_F(UtilityTest, DestroyToleratesAbsentAndDestroyedObjects) {
  ObjectUtil::Destroy(static_cast<engine::Object*>(nullptr));
  auto* go = engine::GameObject::Create("Doomed");
  engine::Ref<engine::GameObject> ref(go);
  engine::Object::DestroyImmediate(go);
  // The Ref outlives its object, and destroying through it has to notice that instead of touching
  // the old pointer.
  ObjectUtil::Destroy(ref);  // already destroyed: nothing
  engine::Ref<engine::GameObject> other(engine::GameObject::Create("Other"));
  ObjectUtil::Destroy(other.get());
  // The result is read after a full frame, which leaves room for a destruction that is carried out
  // at the end of the frame.
  Tick();
  EXPECT_FALSE(other);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 0);
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

TEST_F(UtilityTest, TypeHandlesAcceptTheirObjects) {
  auto* mesh = engine::ObjectStore::New<engine::Mesh>();
  auto* text = engine::ObjectStore::New<engine::TextAsset>("t");
  auto* go = engine::GameObject::Create("Go");
  auto* prefab = engine::ObjectStore::New<engine::Prefab>(nlohmann::json::object());
  EXPECT_TRUE(TypeUtil::TypeObject().Accepts(text));
  EXPECT_TRUE(TypeUtil::TypeMesh().Accepts(mesh));
  EXPECT_FALSE(TypeUtil::TypeMesh().Accepts(text));
  EXPECT_TRUE(TypeUtil::TypeGameObject().Accepts(go));
  // The game object handle takes a prefab as well as a scene object, while a mesh is turned down
  // below.
  EXPECT_TRUE(TypeUtil::TypeGameObject().Accepts(prefab));
  EXPECT_FALSE(TypeUtil::TypeGameObject().Accepts(mesh));
  EXPECT_FALSE(TypeUtil::TypeSprite().Accepts(mesh));
  EXPECT_FALSE(TypeUtil::TypeAudioClip().Accepts(nullptr));
  EXPECT_EQ(&TypeUtil::TypeMesh(), &TypeUtil::TypeMesh());  // fixed at first use
  EXPECT_EQ(TypeUtil::TypeSprite().name(), "engine.Sprite");
}

TEST_F(UtilityTest, PrimitiveMeshesAndTheirTriangleCounts) {
  struct Case {
    // Kept as a plain int so that the rows can hold 6 and -1, for which no mesh exists.
    int type;
    // Zero marks a type without a mesh; the loop then expects a null pointer instead of comparing
    // counts.
    int tris;
  } cases[] = {{0, 768}, {1, 832}, {2, 80}, {3, 12}, {4, 200}, {5, 2}, {6, 0}, {-1, 0}};
  for (const auto& c : cases) {
    const auto type = static_cast<PrimitiveType>(c.type);
    EXPECT_EQ(MeshUtil::GetPrimitiveMeshTriCount(type), c.tris) << c.type;
    engine::Mesh* mesh = MeshUtil::GetPrimitiveMesh(type);
    if (c.tris == 0) {
      EXPECT_EQ(mesh, nullptr);
    } else {
      ASSERT_NE(mesh, nullptr) << c.type;
      EXPECT_EQ(mesh->triangleCount(), c.tris) << c.type;
    }
  }
  // Both the count and the mesh were asked for with type 6, yet one error is expected, so just one
  // of the two calls may report it.
  EXPECT_EQ(log_->Count(engine::LogType::Error, "加载内置网格 : 6 失败"), 1) << log_->Dump();
  EXPECT_EQ(log_->Count(engine::LogType::Error, "加载内置网格 : -1 失败"), 1);
}

TEST_F(UtilityTest, CreatePrimitiveInstantiatesThePackagedResource) {
  fs::create_directories(package_ / "Resources");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // prefab before CreatePrimitive reads it.
  std::ofstream(package_ / "Resources" / "Sphere.prefab")
      << R"({"format":1,"root":{"name":"Sphere","transform":{"localScale":{"x":2,"y":2,"z":2}}}})";
  engine::GameObject* a = GameObjectUtil::CreatePrimitive(PrimitiveType::Sphere);
  engine::GameObject* b = GameObjectUtil::CreatePrimitive(PrimitiveType::Sphere);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Sphere(Clone)");
  EXPECT_EQ(a->transform()->localScale(), engine::Vector3(2, 2, 2));

  // Sphere.prefab is the one resource written above, so the cube has nothing to load: the answer
  // is null with one error, not a mesh built in its place.
  EXPECT_EQ(GameObjectUtil::CreatePrimitive(PrimitiveType::Cube), nullptr);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "加载默认资源 : Cube 失败!"), 1) << log_->Dump();
}

TEST_F(UtilityTest, MinMaxRangeCarriesItsLimits) {
  constexpr MinMaxRangeAttribute range(0.5f, 4.0f);
  // The limits are checked while compiling, so the constructor has to stay constexpr. Exact
  // comparison holds because 0.5 and 4 have exact binary forms.
  static_assert(range.minLimit == 0.5f && range.maxLimit == 4.0f);
}

}  // namespace
