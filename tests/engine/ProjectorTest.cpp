// Projectors drawing their material over the receivers in their volume on the software device.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/ProjectorRendering.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Holds one scene for all tests: a camera and a projector at the origin, both looking along +z at
// a white quad. A test changes one piece of it and then reads single pixels through At(), so the
// expected numbers all depend on the sizes chosen in SetUp().
class ProjectorTest : public testsupport::EngineTest {
 protected:
  // Both shaders of the fixture declare the same two properties, so the colour and texture setters
  // of a material work alike on either. They differ in name and in the list of pass programs,
  // which is moved into the description.
  static Shader* MakeShader(const std::string& name, std::vector<std::string> passes) {
    Shader::Description d;
    d.name = name;
    d.passPrograms = std::move(passes);
    d.properties.push_back({"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)});
    d.properties.push_back({"_MainTex", ShaderPropertyType::Texture, Vector4()});
    return Shader::Create(d);
  }
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("Cam");
    camera = go->AddComponent<Camera>();
    camera->set_fieldOfView(60);
    camera->set_nearClipPlane(0.3f);
    camera->set_farClipPlane(100);
    camera->set_clearFlags(CameraClearFlags::SolidColor);
    camera->set_backgroundColor(Color(0, 0, 0, 1));
    camera->set_targetTexture(RenderTexture::Create(32, 32, 0));
    // Has to exist before the first Quad() call, because Quad() builds its material from this
    // member.
    unlit = MakeShader("Test/Unlit", {""});
    // The ground: a white quad 5 units ahead, 4 x 4 units (pixels 5..27).
    ground = Quad(Vector3(0, 0, 5), 4, Color::white());
    // Projector at the origin looking the same way, covering x and y in [-1, 1] (pixels 11..21);
    // its texture is red on the left half and clear on the right.
    GameObject* pgo = GameObject::Create("Projector");
    // At z = 5 the 60 degree view is 2 * 5 * tan(30°) = 5.77 units high, so 32 pixels give about
    // 5.54 pixels per unit. The projector's sides at x = -1 and 1 therefore fall near 16 - 5.5 and
    // 16 + 5.5, and its texture changes from red to clear at column 16.
    projector = pgo->AddComponent<Projector>();
    projector->set_orthographic(true);
    projector->set_orthographicSize(1);
    projector->set_aspectRatio(1);
    projector->set_nearClipPlane(0.1f);
    projector->set_farClipPlane(50);
    Material* pm = Material::Create(MakeShader("Test/Projector", {"projector"}));
    Texture2D* tex = Texture2D::Create(2, 1, TextureFormat::RGBA32, false);
    // The clear texel has alpha 0, so blending it leaves the receiver's colour as it was. That is
    // how the tests tell "covered by the clear half" from "tinted".
    tex->mutablePixels() = {Color32(255, 0, 0, 255), Color32(0, 0, 0, 0)};
    pm->SetTexture("_MainTex", tex);
    pm->set_color(Color::white());
    projector->set_material(pm);
  }
  // Makes a quad whose scale is its size in world units, with a material of its own, so the colour
  // of one quad never changes another's. The shader is shared by all of them.
  GameObject* Quad(Vector3 at, float size, Color c) {
    GameObject* go = GameObject::Create("Quad");
    go->transform()->set_position(at);
    go->transform()->set_localScale(Vector3(size, size, 1));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
    Material* m = Material::Create(unlit);
    m->set_color(c);
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
    return go;
  }
  // Renders anew on each call, so a change made just before it is in the pixel returned. The index
  // is row times width plus column, without a range check: x and y must stay inside the 32 x 32
  // target.
  Color32 At(int x, int y) {
    camera->Render();
    Texture* t = camera->targetTexture();
    return t->pixels()[static_cast<size_t>(y) * t->width() + x];
  }
  Camera* camera = nullptr;
  Shader* unlit = nullptr;
  GameObject* ground = nullptr;
  Projector* projector = nullptr;
};

const Color32 kWhite(255, 255, 255, 255), kRed(255, 0, 0, 255);

TEST_F(ProjectorTest, ProjectsItsTextureOntoTheReceiverInsideItsVolume) {
  // The centre of pixel 13 lies at x = (13.5 - 16) / 5.54 = -0.45, in the red half. Pixel 18
  // mirrors it at 0.45, and pixel 24 lies at 1.53, past the projector's side but still on the
  // ground, which ends at 2.
  EXPECT_EQ(At(13, 16), kRed);     // left half of the projector
  EXPECT_EQ(At(18, 16), kWhite);   // its clear half
  EXPECT_EQ(At(24, 16), kWhite);   // beyond its side
  EXPECT_EQ(At(13, 24), kWhite);   // above it
  EXPECT_EQ(At(2, 16), Color32(0, 0, 0, 255));  // no receiver: the background stays
}

TEST_F(ProjectorTest, ColourTimesTextureBlendsOverTheReceiver) {
  // Without a texture the material colour alone decides the result, so both halves of the
  // projector now look the same.
  projector->material()->SetTexture("_MainTex", nullptr);
  projector->material()->set_color(Color(0, 0, 0, 0.5f));
  // Black at half alpha over white gives 255 * 0.5 = 127.5, rounded to 128, while the target's own
  // alpha stays 255.
  EXPECT_EQ(At(13, 16), Color32(128, 128, 128, 255));
  EXPECT_EQ(At(18, 16), Color32(128, 128, 128, 255));
  EXPECT_EQ(At(24, 16), kWhite);
}

TEST_F(ProjectorTest, IgnoredLayersClipPlanesAndDisablingLeaveTheReceiver) {
  // Each case pairs a change that stops the projection with the step that takes it back, so all of
  // them can run on the one scene. The last case has an empty undo and leaves the projector
  // without a material; a case added after it would fail the red check at the top of the loop.
  struct Case {
    const char* what;
    std::function<void()> set, undo;
  } cases[] = {
      {"ignored layer", [&] { ground->set_layer(8); projector->set_ignoreLayers(1 << 8); },
       [&] { projector->set_ignoreLayers(0); }},
      {"beyond the far plane", [&] { projector->set_farClipPlane(4); }, [&] { projector->set_farClipPlane(50); }},
      {"behind the near plane", [&] { projector->transform()->set_position(Vector3(0, 0, 6)); },
       [&] { projector->transform()->set_position(Vector3::zero()); }},
      {"disabled", [&] { projector->set_enabled(false); }, [&] { projector->set_enabled(true); }},
      {"no material", [&] { projector->set_material(nullptr); }, [] {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Shows that the projection works before the change, and so also that the previous undo did
    // its job. Otherwise a white pixel below would prove nothing.
    ASSERT_EQ(At(13, 16), kRed);
    c.set();
    EXPECT_EQ(At(13, 16), kWhite);
    c.undo();
  }
}

TEST_F(ProjectorTest, OccludedReceiversAndReplacementRendersGetNothing) {
  // A blue quad in front, on an ignored layer: the ground behind it fails the depth test.
  GameObject* front = Quad(Vector3(-0.5f, 0, 3), 0.6f, Color(0, 0, 1, 1));
  // The occluder lies inside the projector's volume, so without the ignored layer it would be
  // tinted red itself and the blue check could not hold.
  front->set_layer(9);
  projector->set_ignoreLayers(1 << 9);
  // At z = 3 one unit is about 9.24 pixels, so the quad of 0.6 units covers columns 9 to 13 and
  // rows 13 to 18. Pixel (13, 16) is inside it, and (13, 19) is just past its upper edge.
  EXPECT_EQ(At(13, 16), Color32(0, 0, 255, 255));
  EXPECT_EQ(At(13, 19), kRed);  // above the occluder
  front->SetActive(false);
  // The replacement is the shader the ground already uses, so the ground looks the same and the
  // missing red can come only from the projector being left out.
  camera->SetReplacementShader(unlit, "");
  EXPECT_EQ(At(13, 16), kWhite);
}

TEST_F(ProjectorTest, ColorAtFollowsThePerspectiveVolume) {
  projector->set_orthographic(false);
  projector->set_fieldOfView(90);
  projector->material()->SetTexture("_MainTex", nullptr);
  // ColorAt() answers for one world point without a camera render. With a 90 degree field of view
  // the half width equals the distance, so at z = 5 the side is at x = 5: 4.9 is inside and 5.1
  // outside.
  const Color in = ProjectorRendering::ColorAt(*projector, Vector3(4.9f, 0, 5));
  EXPECT_FLOAT_EQ(in.a, 1.0f);
  EXPECT_FLOAT_EQ(ProjectorRendering::ColorAt(*projector, Vector3(5.1f, 0, 5)).a, 0.0f);
  EXPECT_FLOAT_EQ(ProjectorRendering::ColorAt(*projector, Vector3(0, 0, -5)).a, 0.0f);  // behind
  // Turned to look along +x, the point ahead of it is covered.
  projector->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  // The turn swaps the roles of the axes: (5, 0, 0) is now 5 units ahead, while (0, 0, 5) is off
  // to the side at depth 0, short of the near plane at 0.1.
  EXPECT_FLOAT_EQ(ProjectorRendering::ColorAt(*projector, Vector3(5, 0, 0)).a, 1.0f);
  EXPECT_FLOAT_EQ(ProjectorRendering::ColorAt(*projector, Vector3(0, 0, 5)).a, 0.0f);
}

}  // namespace
