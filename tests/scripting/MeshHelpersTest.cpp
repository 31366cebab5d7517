/*
 * Drives the mesh, material, model size and texture helpers of LuaUtil from Lua and checks the
 * engine objects they leave behind from C++. The mesh helpers share vertex and UV buffers between
 * calls: a Begin call sets the length, indexed calls fill the slots, and an End call hands the
 * content to a mesh. The tests keep two kinds of failure apart. Some calls raise a script error,
 * which RunError returns, while others only write to the engine log and carry on, which is counted
 * through log_.
 */
#include <gtest/gtest.h>

#include "LuaUtilTestSupport.h"
#include "animation/AnimationPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "content/ShaderHelper.h"
#include "scripting/LuaUtilMesh.h"
#include "scripting/LuaUtilMeshLua.h"

using namespace Vorkelgame;

namespace {

class MeshHelpersTest : public luatest::LuaUtilTest {
 protected:
  // The base SetUp creates lua_, so it has to run before the helpers are registered. U is then the
  // short global name the scripts use for the module.
  void SetUp() override {
    LuaUtilTest::SetUp();
    RegisterLuaUtilMesh(*lua_);
    ASSERT_TRUE(lua_->DoString("U = require('Vorkelgame.LuaUtil')"));
  }
  // An object with a mesh filter and a mesh renderer whose mesh spans (0, 0, 0)..size.
  engine::GameObject* Model(const std::string& name, engine::Vector3 size) {
    auto* go = engine::GameObject::Create(name);
    auto* mesh = engine::ObjectStore::New<engine::Mesh>();
    // Zero and size are opposite corners and fix the bounding box. The third point only completes
    // a triangle and lies within that box, so the bounds are exactly size.
    mesh->set_vertices({engine::Vector3::zero(), size, engine::Vector3(size.x, 0, 0)});
    mesh->set_triangles({0, 1, 2});
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
    go->AddComponent<engine::MeshRenderer>();
    return go;
  }
  engine::Material* NewMaterial(const std::string& shaderName) {
    // The lookup comes first so that materials asking for the same name share one shader; a shader
    // is created only when the name is unknown.
    engine::Shader* shader = engine::Shader::Find(shaderName);
    if (!shader) shader = engine::Shader::Create(engine::Shader::Description{shaderName});
    return engine::Material::Create(shader);
  }
};

}  // namespace

TEST_F(MeshHelpersTest, BuildsATenThousandVertexMeshThroughTheSharedBuffers) {
  auto* go = engine::GameObject::Create("strip");
  go->AddComponent<engine::MeshFilter>();
  SetGlobal("go", go);
  // Vertex i is (i, i % 100, 0) and its UV is (i / n, 1), so vertex 9999 is (9999, 99, 0) and UV
  // 5000 has x = 0.5. The vertices reach the mesh before the triangles, because the last triangle
  // index, 9999, must name an existing vertex.
  ASSERT_EQ(luatest::RunError(*lua_, R"(
    local n = 10000
    U.SetVerticesBegin(n)
    U.SetUVsBegin(n)
    for i = 0, n - 1 do
      U.SetVerticesXYZ(i, i, i % 100, 0)
      U.SetUVsXY(i, i / n, 1)
    end
    U.SetVerticesEnd(go)
    U.SetUvsEnd(go)
    U.SetTriangles6(go, 0, 1, 2, 2, 3, 9999)
    U.SetVerticesXYZ(5, -1, -1, -1)  -- the mesh holds a copy
  )"),
            "");
  engine::Mesh* mesh = LuaUtil::GetMesh(go);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertexCount(), 10000);
  EXPECT_EQ(mesh->vertices()[9999], engine::Vector3(9999, 99, 0));
  // Slot 5 of the buffer was overwritten with -1 after SetVerticesEnd, yet the mesh still has the
  // old point.
  EXPECT_EQ(mesh->vertices()[5], engine::Vector3(5, 5, 0));
  ASSERT_EQ(mesh->uv().size(), 10000u);
  EXPECT_FLOAT_EQ(mesh->uv()[5000].x, 0.5f);
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 9999}));
  // x runs from 0 to 9999 and y from 0 to 99, while z stays 0.
  EXPECT_EQ(mesh->bounds().size(), engine::Vector3(9999, 99, 0));
  // Handing the vertices over does not shrink or empty the buffer; its length stays until the next
  // SetVerticesBegin.
  EXPECT_EQ(LuaUtil::VertexBufferLength(), 10000);
  EXPECT_EQ(luatest::Eval(*lua_, "U.GetMesh(go).vertexCount"), "10000");
}

TEST_F(MeshHelpersTest, QuadBuffersAndMeshForms) {
  auto* mesh = engine::ObjectStore::New<engine::Mesh>();
  SetGlobal("mesh", mesh);
  // The quad helpers need no Begin call, since their buffers have four fixed slots. The corners go
  // round the unit square, and the triangles 0, 1, 2 and 2, 3, 0 share the diagonal between
  // corners 0 and 2.
  ASSERT_EQ(luatest::RunError(*lua_, R"(
    U.SetVertices4XYZ(0, 0, 0, 0) U.SetVertices4XYZ(1, 0, 1, 0) U.SetVertices4XYZ(2, 1, 1, 0) U.SetVertices4XYZ(3, 1, 0, 0)
    U.SetUvs4(0, 0, 0) U.SetUvs4(1, 0, 1) U.SetUvs4(2, 1, 1) U.SetUvs4(3, 1, 0)
    U.SetVertices4Mesh(mesh) U.SetUvs4Mesh(mesh) U.SetMeshTriangles6(mesh, 0, 1, 2, 2, 3, 0)
  )"),
            "");
  EXPECT_EQ(mesh->vertexCount(), 4);
  EXPECT_EQ(mesh->vertices()[2], engine::Vector3(1, 1, 0));
  EXPECT_EQ(mesh->uv()[1], engine::Vector2(0, 1));
  EXPECT_EQ(mesh->triangleCount(), 2);
  // The refusal is not a script error: RunError stays empty, and only the unchanged mesh shows
  // that the three vertices were not taken.
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetVerticesBegin(3) U.SetVerticesXYZ(2, 5, 5, 5) U.SetMeshVerticesEnd(mesh)"), "");
  EXPECT_EQ(mesh->vertexCount(), 4);  // refused by the mesh: its triangles use vertex 3
  EXPECT_EQ(mesh->triangleCount(), 2);
}

TEST_F(MeshHelpersTest, OutOfRangeIndicesAndMissingObjectsAreScriptErrors) {
  auto* bare = engine::GameObject::Create("bare");
  auto* gone = engine::ObjectStore::New<engine::Mesh>();
  SetGlobal("bare", bare);
  SetGlobal("gone", gone);
  // Destroyed only after it was published, so the script still holds a global for an object that
  // is gone. That is a different case from passing nil.
  engine::Object::DestroyImmediate(gone);
  // The two capacities differ on purpose: index 2 fits the vertex buffer of 4 but not the UV
  // buffer of 2, so a check against the wrong buffer would show.
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetVerticesBegin(4) U.SetUVsBegin(2)"), "");
  // Each call is paired with a part of its expected message, which starts with the helper's own
  // name so that a script author can find the failing call. Valid indices run from 0 to length -
  // 1, hence 4 fails for a buffer of 4. The quad helpers report 4 because of their fixed slots,
  // not because of the Begin call above.
  const std::pair<const char*, const char*> cases[] = {
      {"U.SetVerticesXYZ(4, 0, 0, 0)", "SetVerticesXYZ: index 4 is outside the buffer of 4"},
      {"U.SetVerticesXYZ(-1, 0, 0, 0)", "SetVerticesXYZ: index -1 is outside the buffer of 4"},
      {"U.SetUVsXY(2, 0, 0)", "SetUVsXY: index 2 is outside the buffer of 2"},
      {"U.SetVertices4XYZ(4, 0, 0, 0)", "SetVertices4XYZ: index 4 is outside the buffer of 4"},
      {"U.SetUvs4(-1, 0, 0)", "SetUvs4: index -1 is outside the buffer of 4"},
      {"U.SetVerticesBegin(-5)", "SetVerticesBegin: capacity -5 is outside"},
      {"U.SetUVsBegin(1e12)", "SetUVsBegin: capacity"},
      {"U.SetVerticesEnd(nil)", "SetVerticesEnd: the object is null or destroyed"},
      {"U.SetUvsEnd(bare)", "SetUvsEnd: the object 'bare' has no MeshFilter"},
      {"U.SetMeshVerticesEnd(gone)", "SetMeshVerticesEnd: the mesh is null or destroyed"},
      {"U.GetModelSize(nil)", "GetModelSize: the object is null or destroyed"},
      {"U.ConvertSprite2Texture(nil)", "ConvertSprite2Texture: the sprite is null or destroyed"},
      {"U.CreateRenderTexture(0, 10, 0, 1)", "CreateRenderTexture: the size 0 x 10"},
  };
  for (const auto& [call, text] : cases) {
    // The calls run one after another in the same state, so a refused one must not disturb those
    // after it.
    const std::string e = luatest::RunError(*lua_, call);
    EXPECT_NE(e.find(text), std::string::npos) << call << " -> " << e;
  }
  EXPECT_EQ(LuaUtil::VertexBufferLength(), 4);  // a refused call leaves the buffer as it was
  EXPECT_EQ(luatest::Eval(*lua_, "U.GetMesh(bare)"), "nil");
  // Null-safe forms return their neutral value.
  EXPECT_EQ(luatest::RunError(*lua_, "U.ChangeMaterial(nil, nil) U.AddMaterial(nil, nil) U.DelMaterial(nil, 0) "
                                     "U.SetWarObjColor(nil, '_Color', 1, 1, 1) U.SetShaderColor(nil, '_Color', 1, 1, 1) "
                                     "U.ReleaseRenderTexture(nil)"),
            "");
  // Without an object there is nothing to copy, and the result is nil instead of an error.
  EXPECT_EQ(luatest::Eval(*lua_, "U.CreatMaterial(nil)"), "nil");
}

TEST_F(MeshHelpersTest, MaterialListsCopiesAndColours) {
  engine::GameObject* root = Model("root", {1, 1, 1});
  engine::GameObject* child = Model("child", {1, 1, 1});
  child->transform()->SetParent(root->transform());
  engine::Material* a = NewMaterial("Unlit/Color");
  engine::Material* b = NewMaterial("Unlit/Texture");
  auto* r = root->GetComponent<engine::Renderer>();
  // Only the root's renderer gets a list here. The child starts without a material of its own,
  // which later shows that ChangeMaterial also reaches children.
  r->set_sharedMaterials({a, b});
  SetGlobal("root", root);
  SetGlobal("a", a);
  SetGlobal("b", b);

  // Index 2 is one past the end of a list of two. The helper logs an error and keeps the list, and
  // the script goes on.
  ASSERT_EQ(luatest::RunError(*lua_, "U.DelMaterial(root, 2)"), "");
  EXPECT_EQ(r->sharedMaterials().size(), 2u);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "索引超出数组长度！！"), 1);
  // A negative index leaves the list alone too; it does not count from the end.
  ASSERT_EQ(luatest::RunError(*lua_, "U.DelMaterial(root, -1)"), "");
  EXPECT_EQ(r->sharedMaterials(), (std::vector<engine::Material*>{a, b}));
  ASSERT_EQ(luatest::RunError(*lua_, "U.DelMaterial(root, 0)"), "");
  EXPECT_EQ(r->sharedMaterials(), (std::vector<engine::Material*>{b}));
  // The new material goes to the front: adding a to {b} gives {a, b}. Code that relies on the
  // first material sees the added one.
  ASSERT_EQ(luatest::RunError(*lua_, "U.AddMaterial(root, a)"), "");
  EXPECT_EQ(r->sharedMaterials(), (std::vector<engine::Material*>{a, b}));

  ASSERT_EQ(luatest::RunError(*lua_, "U.ChangeMaterial(root, b)"), "");
  EXPECT_EQ(r->sharedMaterial(), b);
  EXPECT_EQ(child->GetComponent<engine::Renderer>()->sharedMaterial(), b);
  ASSERT_EQ(luatest::RunError(*lua_, "copy = U.CreatMaterial(root)"), "");
  // The expression gives "false" if the copy is b itself and the name otherwise, so one comparison
  // checks both that the object is new and that it kept the name.
  EXPECT_EQ(luatest::Eval(*lua_, "copy ~= b and copy.name"), "Unlit/Texture");

  // The colour lands on the shared material b, so everything that uses b changes with it. The
  // script passes three components, and alpha becomes 1.
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetWarObjColor(root, '_Color', 1, 0.5, 0)"), "");
  EXPECT_EQ(b->GetColor("_Color"), engine::Color(1, 0.5f, 0, 1));
  // The property may be given by name or by numeric id. A table is neither, and the call below is
  // refused with a message that says so.
  const int id = engine::Shader::PropertyToID("_TintColor");
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetShaderColor(a, " + std::to_string(id) + ", 0, 0, 1)"), "");
  EXPECT_EQ(a->GetColor("_TintColor"), engine::Color(0, 0, 1, 1));
  EXPECT_NE(luatest::RunError(*lua_, "U.SetShaderColor(a, {}, 0, 0, 1)").find("a name or an id"), std::string::npos);

  // GetMaterial gives the renderer's own copy; without a renderer it logs and gives nil.
  EXPECT_EQ(luatest::Eval(*lua_, "U.GetMaterial(root).name"), "Unlit/Texture (Instance)");
  SetGlobal("bare", engine::GameObject::Create("bare"));
  EXPECT_EQ(luatest::Eval(*lua_, "U.GetMaterial(bare)"), "nil");
  EXPECT_EQ(log_->Count(engine::LogType::Error, "couldn't find renderer in gameobject name = bare"), 1);
}

TEST_F(MeshHelpersTest, TransparentPbrAndClipVariants) {
  engine::Material* pbr = NewMaterial("vorkelgame/PBR/Standard (Metallic)");
  engine::Material* other = NewMaterial("Unlit/Color");
  // Switched on beforehand so that the later check proves the helper turns it off, and not merely
  // that it was never set.
  pbr->EnableKeyword("_ALPHATEST_ON");
  SetGlobal("pbr", pbr);
  SetGlobal("other", other);
  // The material is changed in place and returned, so there is no copy to keep track of; its other
  // users see the change as well.
  EXPECT_EQ(luatest::Eval(*lua_, "U.GetTransparentPBR(pbr) == pbr"), "true");
  EXPECT_EQ(pbr->GetTag("RenderType", false), "Transparent");
  EXPECT_EQ(pbr->GetInt("_SrcBlend"), 1);
  EXPECT_EQ(pbr->GetInt("_DstBlend"), 10);
  EXPECT_EQ(pbr->GetInt("_ZWrite"), 1);
  EXPECT_FALSE(pbr->IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_TRUE(pbr->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_EQ(pbr->renderQueue(), 3100);
  // Read before the call, to show that a material with another shader is refused before its queue
  // is touched. The refusal is a log entry and a nil result.
  const int queue = other->renderQueue();
  EXPECT_EQ(luatest::Eval(*lua_, "U.GetTransparentPBR(other)"), "nil");
  EXPECT_EQ(other->renderQueue(), queue);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Origin material shader not PBR!!"), 1);
  EXPECT_EQ(luatest::Eval(*lua_, "U.GetTransparentPBR(nil)"), "nil");
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Origin material is null!!"), 1);

  engine::Shader* clip = engine::Shader::Create(engine::Shader::Description{"Game/Unit-Clip"});
  // The registry is shared by the process. It is emptied first so that the clip shader is its only
  // entry and Game/NoClip cannot find a variant.
  ShaderHelper::Clear();
  ShaderHelper::AddShader(clip);  // the shader registry knows the clip variant
  engine::GameObject* root = Model("unit", {1, 1, 1});
  engine::GameObject* rud = Model("Body_RUD", {1, 1, 1});
  rud->transform()->SetParent(root->transform());
  // Slot 0 has a partner in the registry, its own name plus "-Clip", and is switched to it. Slot 1
  // has none and must keep its shader.
  rud->GetComponent<engine::Renderer>()->set_sharedMaterials({NewMaterial("Game/Unit"), NewMaterial("Game/NoClip")});
  // The root uses the same shader as slot 0 but lacks the RUD part in its name, so it must stay as
  // it is even though a variant exists.
  root->GetComponent<engine::Renderer>()->set_sharedMaterial(NewMaterial("Game/Unit"));
  SetGlobal("root", root);
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetRUDMaterials(root, 'unused')"), "");
  auto mats = rud->GetComponent<engine::Renderer>()->materials();
  EXPECT_EQ(mats[0]->shader(), clip);
  EXPECT_EQ(mats[1]->shader()->name(), "Game/NoClip");
  EXPECT_EQ(root->GetComponent<engine::Renderer>()->sharedMaterial()->shader()->name(), "Game/Unit");
  EXPECT_EQ(luatest::Eval(*lua_, "U.ShaderFind('Game/Unit-Clip') ~= nil"), "true");
  // Leaves no pointer to this test's shader in the registry for tests that run later.
  ShaderHelper::Clear();
}

TEST_F(MeshHelpersTest, ModelSizes) {
  engine::GameObject* root = engine::GameObject::Create("model");
  // The largest extent is taken per axis over both children, x from a and y from b, and the result
  // is printed in the order x, z, y: 2, 1, 3.
  Model("a", {2, 1, 1})->transform()->SetParent(root->transform());
  Model("b", {1, 3, 1})->transform()->SetParent(root->transform());
  SetGlobal("root", root);
  EXPECT_EQ(luatest::Eval(*lua_, "fmt(U.GetModelSize(root))"), "2.000 1.000 3.000");
  // Scaling the parent enters the result twice: x gives 4 * 2 = 8, z gives 4 * 4 = 16 and y gives
  // 9 * 3 = 27.
  root->transform()->set_localScale({2, 3, 4});
  // The renderer bounds are in world space, (4, 3, 4) and (2, 9, 4); the largest x, z and y are then
  // multiplied by the world scale's x, z and y once more.
  EXPECT_EQ(luatest::Eval(*lua_, "fmt(U.GetModelSize(root))"), "8.000 16.000 27.000");
  // Back to scale 1, so the numbers of the animation case below are not multiplied.
  root->transform()->set_localScale({1, 1, 1});

  // With an animation player, the manifest entry whose name equals the current animation decides
  // the size. The children would still give 2, 1, 3, but the box (4, 5, 6) of "Idle" wins and
  // prints as 4, 6, 5.
  auto* player = root->AddComponent<AnimationPlayer>();
  auto manifest = std::make_shared<AnimationBoundsManifest>();
  manifest->AnimationBoundsMetadatas =
      std::vector<AnimationBoundsMetadata>{{"Idle", engine::Bounds(engine::Vector3::zero(), {4, 5, 6})}};
  player->animationBoundsManifest = manifest;
  auto idle = std::make_shared<AnimationMetadataBase>();
  idle->AnimationName = "Idle";
  player->SetCurrentAnimation(idle);
  EXPECT_EQ(luatest::Eval(*lua_, "fmt(U.GetModelSize(root))"), "4.000 6.000 5.000");

  // An object without renderers or a player gets size 1 on each axis and a warning, so callers can
  // still divide by the result.
  SetGlobal("empty", engine::GameObject::Create("empty"));
  EXPECT_EQ(luatest::Eval(*lua_, "fmt(U.GetModelSize(empty))"), "1.000 1.000 1.000");
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "Sorry, couldn't get size, name = empty"), 1);
}

TEST_F(MeshHelpersTest, SpritesToTexturesAndRenderTextures) {
  auto* atlas = engine::Texture2D::Create(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) atlas->SetPixel(x, y, x < 4 ? engine::Color::red() : engine::Color::green());
  atlas->Apply();
  // A sprite that covers its whole texture needs no copy, and the helper returns the atlas itself.
  // Changing that result would change the atlas.
  engine::Sprite* whole = engine::Sprite::Create(atlas, engine::Rect(0, 0, 8, 4), {0.5f, 0.5f});
  // This rectangle starts at x = 4, in the green half. Pixel (1, 1) of the copy is pixel (5, 1) of
  // the atlas, so a copy taken from the origin would come out red.
  engine::Sprite* part = engine::Sprite::Create(atlas, engine::Rect(4, 0, 2, 2), {0.5f, 0.5f});
  SetGlobal("whole", whole);
  SetGlobal("part", part);
  SetGlobal("atlas", atlas);
  EXPECT_EQ(luatest::Eval(*lua_, "U.ConvertSprite2Texture(whole) == atlas"), "true");
  engine::Texture2D* copy = LuaUtil::ConvertSprite2Texture(part);
  ASSERT_NE(copy, atlas);
  EXPECT_EQ(copy->width(), 2);
  EXPECT_EQ(copy->height(), 2);
  EXPECT_EQ(copy->GetPixel(1, 1), engine::Color::green());

  // The count is global to the engine, so the test compares with its value at the start rather
  // than with 0.
  const int before = engine::RenderTexture::temporaryInUseCount();
  ASSERT_EQ(luatest::RunError(*lua_, "rt = U.CreateRenderTexture(64, 32, 16, 1)"), "");
  EXPECT_EQ(luatest::Eval(*lua_, "rt.width"), "64");
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), before + 1);
  ASSERT_EQ(luatest::RunError(*lua_, "U.ReleaseRenderTexture(rt)"), "");
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), before);
}
