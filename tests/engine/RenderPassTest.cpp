// The frame's render pass: camera order, culling and visibility callbacks, the place of the command
// buffers around the queues, temporaries as globals, mesh draws in buffers, device-profile support
// queries and hide flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The log that the recording behaviours append to, in the order the engine calls them. It is a
// function-local static and so outlives a test, which is why SetUp clears it; tests also clear it
// midway to look at the events of the next frames alone.
std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

// Turns render callbacks into "Object.Event" strings, so a whole frame can be compared with a
// list. The will-render entry also names the camera current at that moment ("Seen.Will@Early"), or
// "-" when there is none, which tells apart the same object drawn by two cameras.
class Recorder : public Behaviour {
 public:
  void OnPreCull() override { Events().push_back(gameObject()->name() + ".PreCull"); }
  void OnPreRender() override { Events().push_back(gameObject()->name() + ".PreRender"); }
  void OnPostRender() override {
    Events().push_back(gameObject()->name() + ".PostRender");
    // Sampled here because the global is gone again once Render() has returned; the pointer kept
    // in postTemp is the proof that it was set during the camera's render.
    postTemp = Shader::GetGlobalTexture("_PassTemp");
  }
  void OnWillRenderObject() override {
    Events().push_back(gameObject()->name() + ".Will@" + (Camera::current() ? Camera::current()->gameObject()->name() : "-"));
  }
  void OnBecameVisible() override { Events().push_back(gameObject()->name() + ".Visible"); }
  void OnBecameInvisible() override { Events().push_back(gameObject()->name() + ".Invisible"); }
  Texture* postTemp = nullptr;
};

// Renders its camera again from inside the camera's culling, once.
class Reenter : public Behaviour {
 public:
  Camera* camera = nullptr;
  void OnWillRenderObject() override {
    if (!camera || done) return;
    // Set before the nested render: that render culls the same object and calls this hook again,
    // so with the flag set later the recursion would not end.
    done = true;
    camera->Render();
  }
  bool done = false;
};

// Counts its calls and renders another camera from inside the culling (as a reflection does).
class RendersOther : public Behaviour {
 public:
  Camera* other = nullptr;
  int calls = 0;
  void OnWillRenderObject() override {
    ++calls;
    // With no other camera assigned the hook just counts. The other camera's mask must leave this
    // object out, or its culling would call the hook again from within.
    if (other) other->Render();
  }
};

// Leaves every render callback empty.
class Plain : public Behaviour {};

// Fails in the first callback of a camera's render, so a test can see whether the rest of that
// render still takes place.
class Thrower : public Behaviour {
 public:
  void OnPreCull() override { throw std::runtime_error("cull failed"); }
};

class RenderPassTest : public testsupport::EngineTest {
 protected:
  // The base fixture is set up first, then the log left by an earlier test is emptied. The device
  // profile is global state too; its 32 x 32 screen has the same size as the camera targets made
  // below.
  void SetUp() override {
    EngineTest::SetUp();
    Events().clear();
    DeviceProfile p;
    p.screenWidth = 32;
    p.screenHeight = 32;
    DeviceProfile::Set(p);
  }
  void TearDown() override {
    // Put back before the base teardown, so a profile changed by one test (pixels drawn, lower
    // shader level) does not reach the next.
    DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  // A camera at z = -10 looking down +z at the origin, drawing into a 32x32 texture.
  Camera* MakeCamera(const std::string& name, float depth) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(Vector3(0, 0, -10));
    auto* cam = go->AddComponent<Camera>();
    cam->set_depth(depth);
    cam->set_orthographic(true);
    // This is half the height of the view. On a square target the camera sees x and y from -1 to
    // 1, at 16 pixels per unit, so a 2 x 2 quad at the origin just fills the view while one
    // centred at x = 10 lies well outside. The positions in the culling tests rest on these
    // numbers.
    cam->set_orthographicSize(1);
    cam->set_clearFlags(CameraClearFlags::SolidColor);
    cam->set_backgroundColor(Color(0, 0, 0, 1));
    cam->set_targetTexture(RenderTexture::Create(32, 32, 0));
    go->AddComponent<Recorder>();
    return cam;
  }
  // A quad of twice the unit size at the position, facing the camera, of the colour, with a
  // material of its own.
  static MeshRenderer* Quad(const std::string& name, Vector3 position, Color c, const char* shader = "Unlit/Color") {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(position);
    go->transform()->set_localScale(Vector3(2, 2, 1));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
    auto* r = go->AddComponent<MeshRenderer>();
    Material* m = Material::Create(Shader::Find(shader));
    m->set_color(c);
    r->set_sharedMaterial(m);
    return r;
  }
  // A unit quad at z facing the camera, of the colour (queue 3000 when transparent).
  MeshRenderer* MakeQuad(const std::string& name, float z, Color c, bool transparent) {
    MeshRenderer* r = Quad(name, Vector3(0, 0, z), c, transparent ? "Unlit/Transparent" : "Unlit/Color");
    // Set on the material, so the queue the quad is drawn in does not hang on what the built-in
    // shader declares.
    r->sharedMaterial()->set_renderQueue(transparent ? 3000 : 2000);
    r->gameObject()->AddComponent<Recorder>();
    return r;
  }
  static Color32 Center(Camera* cam) {
    Texture* t = cam->targetTexture();
    // Row 16, column 16 of the 32 x 32 target: index 16 * 32 + 16 = 528, next to the middle of the
    // view.
    return t->pixels()[static_cast<size_t>(16) * t->width() + 16];
  }
};

// The cameras are created in the reverse of their depth order, so the expected list can come out
// right by depth alone (-1 before 5). Of the three quads one passes: "Masked" sits on layer 3,
// which both masks clear, and "Behind" at z = -20 lies behind the cameras at z = -10.
TEST_F(RenderPassTest, CamerasRenderInDepthOrderWithCullingAndCallbacks) {
  Camera* late = MakeCamera("Late", 5);
  Camera* early = MakeCamera("Early", -1);
  MeshRenderer* seen = MakeQuad("Seen", 0, Color(1, 0, 0, 1), false);
  MeshRenderer* masked = MakeQuad("Masked", 0, Color(0, 1, 0, 1), false);
  masked->gameObject()->set_layer(3);
  MeshRenderer* behind = MakeQuad("Behind", -20, Color(0, 0, 1, 1), false);
  early->set_cullingMask(~(1 << 3));
  late->set_cullingMask(~(1 << 3));
  Tick();
  // For each camera, culling comes between PreCull and PreRender, and the will-render call is made
  // while culling. Becoming visible is reported once, after the last camera, although both cameras
  // saw the quad.
  const std::vector<std::string> expected = {
      "Early.PreCull", "Seen.Will@Early", "Early.PreRender", "Early.PostRender",
      "Late.PreCull",  "Seen.Will@Late",  "Late.PreRender",  "Late.PostRender", "Seen.Visible"};
  EXPECT_EQ(Events(), expected);
  EXPECT_TRUE(seen->isVisible());
  EXPECT_FALSE(masked->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_EQ(Camera::current(), nullptr);
  // Pixels are off in the frame's pass by default.
  EXPECT_EQ(early->renderCount(), 0);

  Events().clear();
  // The object stays active with its renderer disabled, so its behaviours are still told that it
  // went out of sight.
  seen->set_enabled(false);
  Tick();
  EXPECT_EQ(Events().back(), "Seen.Invisible");
  EXPECT_FALSE(seen->isVisible());
  Events().clear();
  Tick();  // invisible stays invisible without a second callback
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "Seen.Invisible"), 0);

  // Starts from the current profile rather than a fresh one, to keep the 32 x 32 screen of SetUp.
  // With pixels on, the frame's pass raises renderCount from 0 to 1 and leaves the quad's red in
  // the target.
  DeviceProfile p = DeviceProfile::Current();
  p.drawPixels = true;
  DeviceProfile::Set(p);
  seen->set_enabled(true);
  Tick();
  EXPECT_EQ(early->renderCount(), 1);
  EXPECT_TRUE(Center(early) == Color32(255, 0, 0, 255));
}

TEST_F(RenderPassTest, BeforeForwardAlphaBuffersRunBetweenTheOpaqueAndTransparentQueues) {
  Camera* cam = MakeCamera("Cam", 0);
  MakeQuad("Red", 1, Color(1, 0, 0, 1), false);
  MakeQuad("Blue", 0, Color(0, 0, 1, 0.5f), true);
  RenderTexture* beforeAlpha = RenderTexture::Create(32, 32, 0);
  RenderTexture* afterAlpha = RenderTexture::Create(32, 32, 0);
  CommandBuffer* a = CommandBuffer::Create("A");
  a->Blit(BuiltinRenderTextureType::CurrentActive, beforeAlpha);
  CommandBuffer* b = CommandBuffer::Create("B");
  b->Blit(BuiltinRenderTextureType::CameraTarget, afterAlpha);
  // Added in the opposite order to the one they run in: the camera event decides the place of a
  // buffer, not the order of adding.
  cam->AddCommandBuffer(CameraEvent::AfterForwardAlpha, b);
  cam->AddCommandBuffer(CameraEvent::BeforeForwardAlpha, a);
  cam->Render();
  // Pure red shows that the opaque quad was already drawn and the transparent one was not.
  EXPECT_TRUE(beforeAlpha->pixels()[16 * 32 + 16] == Color32(255, 0, 0, 255));
  const Color32 blend = afterAlpha->pixels()[16 * 32 + 16];
  // The blue quad has alpha 0.5 and is nearer than the red one: red keeps 255 x (1 - 0.5) and blue
  // adds 255 x 0.5, about 128 each. The copy taken after the transparent queue equals the camera's
  // final pixel.
  EXPECT_NEAR(blend.r, 128, 2);
  EXPECT_NEAR(blend.b, 128, 2);
  EXPECT_TRUE(Center(cam) == blend);
}

// A shader that tints through "_TintColor" (no "_Color") is drawn in that tint, blended or written
// as the material's queue says.
TEST_F(RenderPassTest, TintColorShadersAreTintedAndBlendByTheirQueue) {
  Camera* cam = MakeCamera("Cam", 0);
  MakeQuad("Red", 1, Color(1, 0, 0, 1), false);
  Shader::Description d;
  d.name = "Test/TintOnly";
  d.properties = {ShaderProperty{}};
  d.properties[0].name = "_TintColor";
  d.properties[0].type = ShaderPropertyType::Color;
  d.properties[0].defaultValue = Vector4(1, 1, 1, 1);
  d.renderQueue = 3000;
  Shader* tintOnly = Shader::Create(d);
  // The quad starts with a material that has "_Color"; replacing that material below leaves the
  // tint as the one colour the draw can take.
  MeshRenderer* cell = MakeQuad("Cell", 0, Color(1, 1, 1, 1), true);
  Material* m = Material::Create(tintOnly);
  m->SetColor("_TintColor", Color(0, 0, 1, 0.5f));
  cell->set_sharedMaterial(m);
  struct Case {
    int queue;
    Color32 expected;
  };
  // Queue -1 falls back to the shader's own 3000, so it must blend just as an explicit 3000 does:
  // half blue over red gives (128, 0, 128). At 2000 the tint is written unblended, with its alpha
  // of 0.5 landing in the target as 128.
  for (const Case& c : {Case{-1, Color32(128, 0, 128, 255)}, Case{3000, Color32(128, 0, 128, 255)},
                        Case{2000, Color32(0, 0, 255, 128)}}) {
    SCOPED_TRACE(c.queue);
    m->set_renderQueue(c.queue);
    cam->Render();
    const Color32 p = Center(cam);
    EXPECT_NEAR(p.r, c.expected.r, 2);
    EXPECT_NEAR(p.g, c.expected.g, 2);
    EXPECT_NEAR(p.b, c.expected.b, 2);
    EXPECT_NEAR(p.a, c.expected.a, 2);
  }
  // A property block's tint wins.
  MaterialPropertyBlock block;
  // The block's tint is opaque green, so in the transparent queue it covers the red quad fully; a
  // trace of blue would mean that the material's tint was still in use.
  block.SetColor("_TintColor", Color(0, 1, 0, 1));
  cell->SetPropertyBlock(&block);
  m->set_renderQueue(3000);
  cam->Render();
  EXPECT_TRUE(Center(cam) == Color32(0, 255, 0, 255));
}

TEST_F(RenderPassTest, TemporariesAreGlobalsWhileTheirCameraRenders) {
  Camera* cam = MakeCamera("Cam", 0);
  const int id = Shader::PropertyToID("_PassTemp");
  CommandBuffer* cb = CommandBuffer::Create("Temp");
  // A size of -1 means the camera's own size, here 32. The buffer holds no release command, so the
  // texture can be let go by the end of the camera's render alone, which the last two checks look
  // at.
  cb->GetTemporaryRT(id, -1, -1, 0);
  cb->Blit(BuiltinRenderTextureType::CurrentActive, id);
  cam->AddCommandBuffer(CameraEvent::BeforeForwardAlpha, cb);
  cam->Render();
  // Reads what the camera's Recorder stored in OnPostRender, the last callback of the render.
  auto* rec = cam->GetComponent<Recorder>();
  ASSERT_NE(rec->postTemp, nullptr);  // seen by the camera's own callbacks
  EXPECT_EQ(rec->postTemp->width(), 32);
  EXPECT_EQ(Shader::GetGlobalTexture(id), nullptr);  // released at the camera's end
  EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0);
}

TEST_F(RenderPassTest, MeshDrawsInCommandBuffersAreRasterized) {
  Camera* cam = MakeCamera("Cam", 0);
  Material* green = Material::Create(Shader::Find("Unlit/Color"));
  green->set_color(Color(0, 1, 0, 1));
  CommandBuffer* cb = CommandBuffer::Create("Draw");
  // The unit quad scaled by 0.5 covers -0.25 to 0.25, which is about pixels 12 to 19 of 32 in each
  // direction. The centre pixel is therefore green, while pixel (2, 2) keeps the clear colour.
  cb->DrawMesh(Mesh::GetBuiltin(PrimitiveType::Quad),
               Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::identity(), Vector3(0.5f, 0.5f, 1)), green, 0, 0);
  cam->AddCommandBuffer(CameraEvent::AfterForwardOpaque, cb);
  cam->Render();
  EXPECT_TRUE(Center(cam) == Color32(0, 255, 0, 255));
  const Texture* t = cam->targetTexture();
  EXPECT_TRUE(t->pixels()[2 * 32 + 2] == Color32(0, 0, 0, 255));  // outside the small quad
  EXPECT_EQ(green->lastPass(), 0);
  // Rendering leaves the recorded command in the buffer, so the camera can run it again in a later
  // frame.
  ASSERT_EQ(cb->commands().size(), 1u);
  EXPECT_EQ(cb->commands()[0].op, CommandBuffer::Op::DrawMesh);
}

TEST_F(RenderPassTest, SupportQueriesComeFromTheDeviceProfile) {
  EXPECT_TRUE(SystemInfo::supportsImageEffects());
  EXPECT_TRUE(SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
  Shader::Description d;
  d.name = "Test/Level40";
  d.minimumShaderLevel = 40;
  Shader* s = Shader::Create(d);
  // The same shader object is asked again after the profile changes: support is worked out from
  // the current profile, not fixed at creation. Level 40 passes at first and fails once the device
  // offers 35.
  EXPECT_TRUE(s->isSupported());
  DeviceProfile p = DeviceProfile::Current();
  p.supportsImageEffects = false;
  p.unsupportedRenderTextureFormats = {RenderTextureFormat::ARGBHalf};
  p.graphicsShaderLevel = 35;
  DeviceProfile::Set(p);
  EXPECT_FALSE(SystemInfo::supportsImageEffects());
  EXPECT_FALSE(SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
  // A format missing from the unsupported list counts as supported, so listing one format leaves
  // the others as they were.
  EXPECT_TRUE(SupportsRenderTextureFormat(RenderTextureFormat::BGR101010_XR));
  EXPECT_FALSE(s->isSupported());
}

TEST_F(RenderPassTest, HiddenObjectsAreLeftOutOfRootsAndFinds) {
  Scene* scene = SceneManager::CreateScene("Hide");
  // New objects go into the active scene, so the three below become roots of this one, in the
  // order of their creation.
  SceneManager::SetActiveScene(scene);
  GameObject* shown = GameObject::Create("Shown");
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->set_hideFlags(HideFlags::HideAndDontSave);
  GameObject* saved = GameObject::Create("Unsaved");
  saved->set_hideFlags(HideFlags::DontSave);  // not hidden
  const auto roots = scene->GetRootGameObjects();
  EXPECT_EQ(roots, (std::vector<GameObject*>{shown, saved}));
  // The bare name and the rooted path are both tried, since neither way of searching may return a
  // hidden object.
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("/Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("Unsaved"), saved);
  Ref<GameObject> ref(hidden);
  SceneManager::UnloadScene(scene);
  EXPECT_FALSE(ref);  // unloading still destroys it
}

TEST_F(RenderPassTest, AThrowingCallbackIsLoggedAndExplicitRendersCountAsSeen) {
  Camera* cam = MakeCamera("Cam", 0);
  cam->gameObject()->AddComponent<Thrower>();
  MeshRenderer* quad = MakeQuad("Quad", 0, Color(1, 1, 1, 1), false);
  cam->Render();
  // The exception from OnPreCull ends up in the log, once, and does not stop the render: the quad
  // is still culled as visible and renderCount goes up. An explicit Render() draws pixels even
  // with the profile's drawPixels left off.
  EXPECT_EQ(log_->Count(LogType::Exception, "cull failed"), 1);
  EXPECT_TRUE(quad->isVisible());
  EXPECT_EQ(cam->renderCount(), 1);
  cam->set_enabled(false);  // the frame's pass has no camera: the explicit render made it visible
  Tick();
  // Render() sets the visible flag at once, but the callback waits for the next frame's pass. That
  // pass reports the quad as visible; the one after it, with nobody having drawn the quad, reports
  // it as invisible.
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "Quad.Visible"), 1);
  Tick();
  EXPECT_FALSE(quad->isVisible());
  EXPECT_EQ(Events().back(), "Quad.Invisible");
}

// Culling keeps what it found while nothing it depends on changed; each change below must still
// show in the next frame's visibility and callbacks, as when everything was culled afresh.
TEST_F(RenderPassTest, KeptCullingFollowsEveryChangeItDependsOn) {
  // A pair of changes: hide takes the quad out of the camera's sight and show brings it back, each
  // by touching one thing culling depends on. Further cases can be added without changing the
  // loop.
  struct Case {
    const char* what;
    std::function<void(Camera*, MeshRenderer*)> hide;
    std::function<void(Camera*, MeshRenderer*)> show;
    bool inactiveWhileHidden = false;  // the object's own behaviours get no callback meanwhile
  };
  // The quad is 2 wide, so at x = 10 it spans 9 to 11, far from the view's edge at 1; at 2.5, as
  // the last case uses it, it spans 1.5 to 3.5 and comes into view once the camera's half size
  // grows to 3.
  const auto moveTo = [](MeshRenderer* r, float x) { r->transform()->set_position(Vector3(x, 0, 0)); };
  const Case cases[] = {
      {"moved out of the view", [&](Camera*, MeshRenderer* r) { moveTo(r, 10); }, [&](Camera*, MeshRenderer* r) { moveTo(r, 0); }},
      {"its parent moved",
       [](Camera*, MeshRenderer* r) {
         // The quad keeps its world position when it joins the holder, so the move of the holder
         // alone takes it out of view. Its own local position is not written, and culling must
         // notice the change through the parent.
         GameObject* holder = GameObject::Create("Holder");
         r->transform()->SetParent(holder->transform(), true);
         holder->transform()->set_position(Vector3(10, 0, 0));
       },
       [](Camera*, MeshRenderer* r) { r->transform()->parent()->set_position(Vector3(0, 0, 0)); }},
      {"mesh swapped for one far away",
       [](Camera*, MeshRenderer* r) {
         // The renderer and its transform stay as they are; the new bounds come purely from the
         // other mesh, whose vertices start at x = 20.
         Mesh* far = ObjectStore::New<Mesh>();
         far->set_vertices({Vector3(20, 0, 0), Vector3(21, 0, 0), Vector3(20, 1, 0)});
         far->set_triangles({0, 1, 2});
         r->GetComponent<MeshFilter>()->set_sharedMesh(far);
       },
       [](Camera*, MeshRenderer* r) { r->GetComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad)); }},
      {"its mesh's vertices moved",
       [](Camera*, MeshRenderer* r) {
         // mesh() gives the renderer a mesh of its own, so the built-in quad shared with other
         // tests is not moved. The show step relies on getting this same mesh again: it takes off
         // the 20 that was added here.
         Mesh* own = r->GetComponent<MeshFilter>()->mesh();
         std::vector<Vector3> v = own->vertices();
         for (auto& p : v) p.x += 20;
         own->set_vertices(v);
         // Culling goes by the mesh's bounds, so they are recomputed after the vertices are
         // replaced.
         own->RecalculateBounds();
       },
       [](Camera*, MeshRenderer* r) {
         Mesh* own = r->GetComponent<MeshFilter>()->mesh();
         std::vector<Vector3> v = own->vertices();
         for (auto& p : v) p.x -= 20;
         own->set_vertices(v);
         own->RecalculateBounds();
       }},
      {"renderer disabled", [](Camera*, MeshRenderer* r) { r->set_enabled(false); }, [](Camera*, MeshRenderer* r) { r->set_enabled(true); }},
      {"object deactivated", [](Camera*, MeshRenderer* r) { r->gameObject()->SetActive(false); },
       [](Camera*, MeshRenderer* r) { r->gameObject()->SetActive(true); }, true},
      {"parent deactivated",
       [](Camera*, MeshRenderer* r) {
         // The quad's own active flag stays set; it becomes inactive through its parent. Its
         // behaviours then get no callback, which is what the trailing true of this case says.
         GameObject* holder = GameObject::Create("Holder");
         r->transform()->SetParent(holder->transform(), true);
         holder->SetActive(false);
       },
       [](Camera*, MeshRenderer* r) { r->transform()->parent()->gameObject()->SetActive(true); }, true},
      {"layer outside the mask and back", [](Camera*, MeshRenderer* r) { r->gameObject()->set_layer(3); },
       [](Camera*, MeshRenderer* r) { r->gameObject()->set_layer(0); }},
      {"camera moved away", [](Camera* c, MeshRenderer*) { c->transform()->set_position(Vector3(10, 0, -10)); },
       [](Camera* c, MeshRenderer*) { c->transform()->set_position(Vector3(0, 0, -10)); }},
      {"camera mask", [](Camera* c, MeshRenderer*) { c->set_cullingMask(~1); }, [](Camera* c, MeshRenderer*) { c->set_cullingMask(~(1 << 3)); }},
      {"camera grown over it", [&](Camera*, MeshRenderer* r) { moveTo(r, 2.5f); },
       [](Camera* c, MeshRenderer*) { c->set_orthographicSize(3); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Camera* cam = MakeCamera("Cam", 0);
    cam->set_cullingMask(~(1 << 3));
    MeshRenderer* quad = MakeQuad("Quad", 0, Color(1, 1, 1, 1), false);
    // Several unchanged frames come first, so that the change below meets a kept culling result
    // and not a first cull.
    Tick(3);
    ASSERT_TRUE(quad->isVisible());
    Events().clear();
    k.hide(cam, quad);
    Tick();
    EXPECT_FALSE(quad->isVisible());
    // An inactive object's behaviours are not called, so its going out of sight shows in
    // isVisible() but leaves no event.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Quad.Invisible"), k.inactiveWhileHidden ? 0 : 1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Quad.Will@Cam"), 0);
    // Lets the hidden state become the kept one as well, so that showing the quad again is tested
    // against it.
    Tick(2);
    Events().clear();
    k.show(cam, quad);
    Tick();
    EXPECT_TRUE(quad->isVisible());
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Quad.Visible"), 1);
    // The will-render call comes in each frame the quad is drawn, so its count goes to 2 in the
    // next frame, while the visible callback stays at 1.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Quad.Will@Cam"), 1);
    Tick();
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Quad.Visible"), 1);  // once, while it stays
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Quad.Will@Cam"), 2);
    // The next case creates objects with the same names, and a camera or quad left over would add
    // to its counts. The extra frame lets the pass run once without them.
    Object::DestroyImmediate(cam->gameObject());
    Object::DestroyImmediate(quad->gameObject());
    Tick();
  }
}

// Renderers coming and going, meshes destroyed and bounds that follow more than the transform
// (a line's points) while the camera and everything else stand still.
TEST_F(RenderPassTest, KeptCullingSeesRenderersComeAndGoAndBoundsOfTheirOwn) {
  Camera* cam = MakeCamera("Cam", 0);
  MeshRenderer* quad = MakeQuad("Quad", 0, Color(1, 1, 1, 1), false);
  Tick(3);
  MeshRenderer* late = MakeQuad("Late", 0, Color(1, 1, 1, 1), false);
  Tick();
  EXPECT_TRUE(late->isVisible());
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "Late.Visible"), 1);
  // A plain Destroy takes effect at the end of the frame, so two frames are needed: the quad is
  // still there in the first and gone in the second.
  Object::Destroy(late->gameObject());
  Tick(2);  // a renderer destroyed while kept by culling is dropped without a callback
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "Late.Invisible"), 0);
  EXPECT_TRUE(quad->isVisible());

  // Without its mesh the renderer's bounds are its position, outside the view.
  Mesh* own = ObjectStore::New<Mesh>();
  // The triangle reaches from x = -1 to 0 around its object. Placed at 1.8 with scale 1 it spans
  // 0.8 to 1.8 and so crosses the view's edge at 1, whereas the object's position itself lies
  // beyond it.
  own->set_vertices({Vector3(-1, -0.5f, 0), Vector3(-1, 0.5f, 0), Vector3(0, 0, 0)});
  own->set_triangles({0, 1, 2});
  quad->transform()->set_position(Vector3(1.8f, 0, 0));
  quad->transform()->set_localScale(Vector3::one());
  quad->GetComponent<MeshFilter>()->set_sharedMesh(own);
  Tick(2);
  EXPECT_TRUE(quad->isVisible());
  // Neither the renderer nor its mesh filter is told anything here: culling has to find out for
  // itself that the mesh is gone and fall back to the position 1.8.
  Object::DestroyImmediate(own);
  Tick();
  EXPECT_FALSE(quad->isVisible());

  GameObject* lineObject = GameObject::Create("Line");
  auto* line = lineObject->AddComponent<LineRenderer>();
  line->SetPositions({Vector3(0, 0, 0), Vector3(0.5f, 0, 0)});
  lineObject->AddComponent<Recorder>();
  Tick(2);
  EXPECT_TRUE(line->isVisible());
  // The line object stays at the origin; its points alone move to x = 10, so a check of transforms
  // would miss the change.
  line->SetPositions({Vector3(10, 0, 0), Vector3(10.5f, 0, 0)});
  Tick();
  EXPECT_FALSE(line->isVisible());
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "Line.Invisible"), 1);
  line->SetPositions({Vector3(0, 0, 0), Vector3(0.5f, 0, 0)});
  Tick();
  EXPECT_TRUE(line->isVisible());
}

// A callback that renders its camera again while the camera's culling walks its renderers: both
// walks reach every renderer, and the next frames cull as before.
TEST_F(RenderPassTest, ACameraRenderedFromItsOwnCullingWalksAllItsRenderers) {
  Camera* cam = MakeCamera("Cam", 0);
  MeshRenderer* a = MakeQuad("A", 0, Color(1, 1, 1, 1), false);
  MeshRenderer* b = MakeQuad("B", 1, Color(1, 1, 1, 1), false);
  Tick(2);
  // Added after the quad's Recorder, so "A.Will@Cam" is logged before the nested render starts.
  a->gameObject()->AddComponent<Reenter>()->camera = cam;
  // A renderer that is new in this frame, so the list of renderers has changed when the outer walk
  // begins and the nested walk runs inside it.
  MeshRenderer* c = MakeQuad("C", 2, Color(1, 1, 1, 1), false);
  Events().clear();
  Tick();
  // The first A belongs to the outer walk. Its hook then runs a whole render, from the second
  // PreCull to the first PostRender, and the outer walk goes on with B and C. Since A and B were
  // visible before, C alone gets a visible callback, and gets it once.
  const std::vector<std::string> expected = {"Cam.PreCull", "A.Will@Cam", "Cam.PreCull", "A.Will@Cam", "B.Will@Cam",
                                             "C.Will@Cam", "Cam.PreRender", "Cam.PostRender", "B.Will@Cam",
                                             "C.Will@Cam", "Cam.PreRender", "Cam.PostRender", "C.Visible"};
  EXPECT_EQ(Events(), expected);
  Events().clear();
  // Reenter has used up its one nested render, so this frame must be an ordinary one.
  Tick();
  const std::vector<std::string> next = {"Cam.PreCull", "A.Will@Cam", "B.Will@Cam", "C.Will@Cam", "Cam.PreRender", "Cam.PostRender"};
  EXPECT_EQ(Events(), next);
  EXPECT_TRUE(a->isVisible() && b->isVisible() && c->isVisible());
}

}  // namespace

namespace {

// Records its own name, so two behaviours of one object can be told apart.
class Named : public Behaviour {
 public:
  std::string tag;
  void OnWillRenderObject() override { Events().push_back(tag + ".Will"); }
};

TEST_F(RenderPassTest, BehavioursAddedRemovedOrDisabledOnADrawnObjectAreSeenByTheNextCull) {
  MakeCamera("Cam", 0);
  MeshRenderer* quad = MakeQuad("Quad", 0, Color(1, 1, 1, 1), false);
  GameObject* go = quad->gameObject();
  // MakeQuad adds a Recorder; it is removed so that culling first gets to know the object as one
  // with nobody to call.
  Object::DestroyImmediate(go->GetComponent<Recorder>());
  Tick(3);  // drawn with no behaviour on its object
  const auto count = [](const std::string& what) { return std::count(Events().begin(), Events().end(), what); };
  auto* a = go->AddComponent<Named>();
  a->tag = "A";
  Events().clear();
  Tick();
  EXPECT_EQ(count("A.Will"), 1);
  // Disabling the behaviour changes neither the renderer nor the object's list of components, yet
  // the next cull must leave it out: the count stays at 1.
  a->set_enabled(false);
  Tick();
  EXPECT_EQ(count("A.Will"), 1);
  a->set_enabled(true);
  auto* b = go->AddComponent<Named>();
  b->tag = "B";
  Tick();
  // A goes from 1 to 2 after being enabled again, and B starts at 1 in the frame it was added.
  EXPECT_EQ(count("A.Will"), 2);
  EXPECT_EQ(count("B.Will"), 1);
  Object::Destroy(a);  // still called in this frame; destroyed at its end
  Tick();
  EXPECT_EQ(count("A.Will"), 3);
  EXPECT_EQ(count("B.Will"), 2);
  Tick();
  EXPECT_EQ(count("A.Will"), 3);
  EXPECT_EQ(count("B.Will"), 3);
  // Unlike Destroy above, this takes effect at once, so the next frame no longer calls B. The quad
  // itself stays visible with no behaviour left.
  Object::DestroyImmediate(b);
  Tick();
  EXPECT_EQ(count("B.Will"), 3);
  EXPECT_TRUE(quad->isVisible());
}

}  // namespace

namespace {

// Culling watches the transforms of renderers apart from those physics watches: moving a renderer
// leaves the colliders' spatial index standing, and moving a collider keeps the kept culling.
TEST_F(RenderPassTest, RendererAndColliderTransformsAreWatchedApart) {
  MakeCamera("Cam", 0);
  MeshRenderer* quad = MakeQuad("Quad", 0, Color(1, 1, 1, 1), false);
  GameObject* body = GameObject::Create("Body");
  body->transform()->set_physicsTracked(true);  // as a collider marks its transform
  Tick(2);
  // Two separate counters, one for physics and one for rendering. Both are read after the frames
  // have settled, so a difference further down comes from the single move made in between.
  const uint64_t physics = Transform::trackedChanges(), render = Transform::renderTrackedChanges();
  quad->transform()->set_position(Vector3(0.5f, 0, 0));
  EXPECT_EQ(Transform::trackedChanges(), physics);
  EXPECT_GT(Transform::renderTrackedChanges(), render);
  // Read again because the quad's move has already raised it; the collider's move must leave this
  // newer value alone.
  const uint64_t moved = Transform::renderTrackedChanges();
  body->transform()->set_position(Vector3(3, 0, 0));
  EXPECT_GT(Transform::trackedChanges(), physics);
  EXPECT_EQ(Transform::renderTrackedChanges(), moved);
  Tick();
  EXPECT_TRUE(quad->isVisible());
}

TEST_F(RenderPassTest, AHookThatRendersAnotherCameraKeepsBeingCalledAmongObjectsThatLeaveItEmpty) {
  Camera* main = MakeCamera("Main", 0);
  Camera* other = MakeCamera("Other", 1);
  // Disabled, so it renders solely when the hook asks for it, and the pixels checked later must
  // come from there.
  other->set_enabled(false);
  auto quad = [&](const std::string& name, Color c) { return Quad(name, Vector3(), c)->gameObject(); };
  GameObject* mirror = quad("Mirror", Color(1, 0, 0, 1));
  mirror->set_layer(1);
  auto* hook = mirror->AddComponent<RendersOther>();
  hook->other = other;
  GameObject* seen = quad("Seen", Color(0, 1, 0, 1));
  seen->set_layer(2);
  seen->AddComponent<Plain>();
  // The masks share no layer: the main camera sees the mirror on layer 1 and the other camera the
  // quad on layer 2. The nested cull thus cannot reach the mirror's hook and start over.
  main->set_cullingMask(1 << 1);
  other->set_cullingMask(1 << 2);
  // The nested cull meets an object whose will-render callback is empty. If that finding spilled
  // over to the mirror, its hook would stop being called and the count would fall behind the frame
  // number.
  for (int frame = 1; frame <= 3; ++frame) {
    main->Render();
    EXPECT_EQ(hook->calls, frame) << "frame " << frame;
  }
  // The other camera drew its quad from inside the hook every time.
  EXPECT_EQ(Center(other), Color32(0, 255, 0, 255));
  // A layer change alone is seen by the next cull: the hook's object leaves the main camera's mask.
  mirror->set_layer(3);
  main->Render();
  // On layer 3 the mirror is in neither mask: the hook count stays at 3 and the main camera shows
  // its clear colour. Moving it back to layer 1 brings the next call.
  EXPECT_EQ(hook->calls, 3);
  EXPECT_EQ(Center(main), Color32(0, 0, 0, 255));
  mirror->set_layer(1);
  main->Render();
  EXPECT_EQ(hook->calls, 4);
}

}  // namespace

namespace {

// Records becoming visible and invisible; leaves OnWillRenderObject empty, as most drawn objects do.
class Watcher : public Behaviour {
 public:
  void OnBecameVisible() override { Events().push_back(gameObject()->name() + ".Visible"); }
  void OnBecameInvisible() override { Events().push_back(gameObject()->name() + ".Invisible"); }
};

// Counts the frames it is about to be drawn in.
class WillCounter : public Behaviour {
 public:
  int calls = 0;
  void OnWillRenderObject() override { ++calls; }
};

// Frames in which nothing changed repeat the last visibility without walking the drawn renderers
// again; any change between two such frames must still show exactly as when everything is culled
// afresh: the renderers' visible flags, the callbacks and the pixels.
TEST_F(RenderPassTest, IdleFramesKeepTheirVisibilityAndEveryChangeBetweenThemShows) {
  // Needed because the centre pixel is compared after Tick(), and the frame's pass draws no pixels
  // by default.
  DeviceProfile p = DeviceProfile::Current();
  p.drawPixels = true;
  DeviceProfile::Set(p);
  // The three cameras and the quads of one case, passed to its change. Quads are held by Ref
  // because a case may destroy one: Get then skips it and returns null, as it also does for a name
  // that was not created. A deactivated quad is still found.
  struct World {
    Camera* main = nullptr;
    Camera* side = nullptr;
    Camera* far = nullptr;  // disabled: renders only when asked
    std::vector<Ref<MeshRenderer>> quads;
    MeshRenderer* Get(const std::string& name) const {
      for (const Ref<MeshRenderer>& ref : quads)
        if (MeshRenderer* r = ref.get(); r && !r->IsDestroyed() && r->gameObject()->name() == name) return r;
      return nullptr;
    }
  };
  // Adds the quad to the world so that cleanup reaches it too, even when a case creates it. An
  // unwatched quad can change its visible flag without leaving an event.
  const auto quad = [](World& w, const std::string& name, float x, float z, Color c, bool watched) {
    MeshRenderer* r = Quad(name, Vector3(x, 0, z), c);
    if (watched) r->gameObject()->AddComponent<Watcher>();
    w.quads.emplace_back(r);
    return r;
  };
  struct Case {
    const char* what;
    std::function<void(World&)> change;
    std::string visible;  // the quads visible after the change, by name
    Color32 centre;       // the main camera's centre pixel after the change
  };
  const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255), black(0, 0, 0, 255);
  // In the starting world A (red) hides C (blue) from the main camera at x = 0, and the side
  // camera at x = 5 sees B. Taking A out of the main view therefore turns the centre blue. Moved
  // to x = 5, A stays visible through the side camera while the centre still turns blue. With the
  // main camera gone elsewhere or masked, B alone is left and the centre is black.
  const Case cases[] = {
      {"nothing", [](World&) {}, "ABC", red},
      {"renderer disabled", [](World& w) { w.Get("A")->set_enabled(false); }, "BC", blue},
      {"object deactivated", [](World& w) { w.Get("A")->gameObject()->SetActive(false); }, "BC", blue},
      {"parent deactivated",
       [](World& w) {
         GameObject* holder = GameObject::Create("Holder");
         w.Get("A")->transform()->SetParent(holder->transform(), true);
         holder->SetActive(false);
       },
       "BC", blue},
      {"moved out of every view", [](World& w) { w.Get("A")->transform()->set_position(Vector3(20, 0, 0)); }, "BC", blue},
      {"moved into the other camera's view", [](World& w) { w.Get("A")->transform()->set_position(Vector3(5, 0, -1)); }, "ABC", blue},
      {"re-layered outside the mask", [](World& w) { w.Get("A")->gameObject()->set_layer(3); }, "BC", blue},
      {"object destroyed", [](World& w) { Object::DestroyImmediate(w.Get("A")->gameObject()); }, "BC", blue},
      {"renderer added in front",
       [&](World& w) { quad(w, "D", 0, -1, Color(0, 1, 0, 1), true); }, "ABCD", green},
      {"material colour changed", [](World& w) { w.Get("A")->sharedMaterial()->set_color(Color(0, 1, 0, 1)); }, "ABC", green},
      {"material swapped",
       [](World& w) {
         // The colour cases leave visibility as it was: they check that frames which reuse the
         // last visibility still draw with the present material.
         Material* m = Material::Create(Shader::Find("Unlit/Color"));
         m->set_color(Color(0, 1, 0, 1));
         w.Get("A")->set_sharedMaterial(m);
       },
       "ABC", green},
      {"camera moved", [](World& w) { w.main->transform()->set_position(Vector3(20, 0, -10)); }, "B", black},
      {"camera mask", [](World& w) { w.main->set_cullingMask(1 << 3); }, "B", black},
      {"other camera disabled", [](World& w) { w.side->set_enabled(false); }, "AC", red},
      {"cameras swap their order", [](World& w) { w.side->set_depth(-5); }, "ABC", red},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    World w;
    w.main = MakeCamera("Main", 0);
    w.main->set_cullingMask(~(1 << 3));
    w.side = MakeCamera("Side", 1);
    w.side->transform()->set_position(Vector3(5, 0, -10));
    w.far = MakeCamera("Far", 2);
    w.far->transform()->set_position(Vector3(10, 0, -10));
    w.far->set_enabled(false);
    quad(w, "A", 0, 0, Color(1, 0, 0, 1), true);
    quad(w, "B", 5, 0, Color(1, 1, 1, 1), true);
    quad(w, "C", 0, 1, Color(0, 0, 1, 1), false);  // behind A, with no behaviour
    quad(w, "E", 10, 0, Color(1, 1, 1, 1), true);  // seen by no enabled camera
    // Enough frames for the world to become idle before the change is made.
    Tick(4);
    // C is visible but has no Watcher, and E stands at x = 10 where the one camera facing it is
    // disabled, so neither shows up here.
    const std::vector<std::string> joined = {"A.Visible", "B.Visible"};
    // The cameras' Recorders write to the same log, so the visibility events are picked out. They
    // are sorted because the order among objects is not part of what is checked; the expected list
    // is sorted to match.
    const auto visibility = [] {
      std::vector<std::string> out;
      for (const std::string& e : Events())
        if (e.find(".Visible") != std::string::npos || e.find(".Invisible") != std::string::npos) out.push_back(e);
      std::sort(out.begin(), out.end());
      return out;
    };
    ASSERT_EQ(visibility(), joined);
    // Joins the names of the visible quads in a fixed order, giving strings such as "ABC" that
    // compare directly with the case's own. D counts as absent until a case adds it.
    const auto visibleNow = [&] {
      std::string out;
      for (const char* name : {"A", "B", "C", "D", "E"})
        if (MeshRenderer* r = w.Get(name); r && r->isVisible()) out += name;
      return out;
    };
    ASSERT_EQ(visibleNow(), "ABC");
    ASSERT_EQ(Center(w.main), red);
    Events().clear();
    k.change(w);
    Tick();
    EXPECT_EQ(visibleNow(), k.visible);
    EXPECT_EQ(Center(w.main), k.centre);
    // One callback for each watched quad that joined or left.
    std::vector<std::string> expected;
    // C has no Watcher and E is visible in no case, so three names are enough. A and B were
    // visible before the change.
    for (const char* name : {"A", "B", "D"}) {
      const bool before = std::string("AB").find(name) != std::string::npos;
      const bool after = k.visible.find(name) != std::string::npos;
      MeshRenderer* r = w.Get(name);
      // Leaving is reported when the object can still be called: a quad that was destroyed or is
      // inactive expects no event. With A's renderer disabled the list is "A.Invisible"; with D
      // added it is "D.Visible".
      if (before && !after && r && r->gameObject()->activeInHierarchy()) expected.push_back(std::string(name) + ".Invisible");
      if (!before && after) expected.push_back(std::string(name) + ".Visible");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(visibility(), expected);
    // Idle again: nothing more is called and everything stays.
    Events().clear();
    // A change must be taken in within one frame, so three more bring neither callbacks nor
    // different pixels.
    Tick(3);
    EXPECT_EQ(visibility(), std::vector<std::string>{});
    EXPECT_EQ(visibleNow(), k.visible);
    EXPECT_EQ(Center(w.main), k.centre);
    Object::DestroyImmediate(w.main->gameObject());
    Object::DestroyImmediate(w.side->gameObject());
    Object::DestroyImmediate(w.far->gameObject());
    // A case may already have destroyed one of the quads, hence the checks on the reference. The
    // last frame runs before the next world is built with the same names.
    for (const Ref<MeshRenderer>& ref : w.quads)
      if (MeshRenderer* r = ref.get(); r && !r->IsDestroyed()) Object::DestroyImmediate(r->gameObject());
    Tick();
  }
}

// Destroys an object when its camera is about to cull, once.
class DestroyOnPreCull : public Behaviour {
 public:
  GameObject* victim = nullptr;
  void OnPreCull() override {
    if (victim) Object::DestroyImmediate(victim);
    // Cleared after the first use, so later frames do not try to destroy the same object again.
    victim = nullptr;
  }
};

// In a pass whose first camera kept the last visibility, a later camera's callback destroys a
// renderer the first one drew: the others stay visible and no callback reaches the destroyed one.
TEST_F(RenderPassTest, ARendererDestroyedInsideAnIdlePassLeavesTheOthersVisible) {
  // The main camera has the lower depth and goes first; it draws A and B, at x = 0 and 0.5. The
  // side camera draws S at x = 5, and its PreCull, where A is destroyed, comes after the main
  // camera has finished.
  MakeCamera("Main", 0);
  Camera* side = MakeCamera("Side", 1);
  side->transform()->set_position(Vector3(5, 0, -10));
  std::vector<Ref<MeshRenderer>> quads;
  for (const auto& [name, x] : std::vector<std::pair<std::string, float>>{{"A", 0}, {"B", 0.5f}, {"S", 5}}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(Vector3(x, 0, 0));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::Create(Shader::Find("Unlit/Color")));
    go->AddComponent<Watcher>();
    quads.emplace_back(go->GetComponent<MeshRenderer>());
  }
  auto* destroyer = side->gameObject()->AddComponent<DestroyOnPreCull>();
  Tick(4);
  Events().clear();
  destroyer->victim = quads[0]->gameObject();
  Tick();
  // The Ref turns null by the end of the frame, while B and S, held in the same kept result, must
  // keep their visible flags in this frame and the idle ones after it.
  EXPECT_EQ(quads[0].get(), nullptr);
  EXPECT_TRUE(quads[1]->isVisible());
  EXPECT_TRUE(quads[2]->isVisible());
  Tick(3);
  EXPECT_TRUE(quads[1]->isVisible());
  EXPECT_TRUE(quads[2]->isVisible());
  std::vector<std::string> visibility;
  for (const std::string& e : Events())
    if (e.find("Visible") != std::string::npos) visibility.push_back(e);
  EXPECT_EQ(visibility, std::vector<std::string>{});
}

// Between idle frames: an explicit render shows its renderers for one pass, and a hook added to an
// idle object is called at every frame from then on.
TEST_F(RenderPassTest, IdleFramesStillSeeExplicitRendersAndNewHooks) {
  Camera* main = MakeCamera("Main", 0);
  Camera* far = MakeCamera("Far", 1);
  far->transform()->set_position(Vector3(10, 0, -10));
  // E at x = 10 is within this camera's view alone, so with the camera disabled it can become
  // visible just through the explicit render below.
  far->set_enabled(false);
  std::vector<MeshRenderer*> quads;
  for (const auto& [name, x] : std::vector<std::pair<std::string, float>>{{"A", 0}, {"E", 10}}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(Vector3(x, 0, 0));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::Create(Shader::Find("Unlit/Color")));
    go->AddComponent<Watcher>();
    quads.push_back(go->GetComponent<MeshRenderer>());
  }
  MeshRenderer* a = quads[0];
  MeshRenderer* e = quads[1];
  Tick(4);
  ASSERT_TRUE(a->isVisible());
  ASSERT_FALSE(e->isVisible());
  Events().clear();
  far->Render();
  // The flag is set as soon as Render() returns. The next frame's pass counts that render as a
  // sighting and sends "E.Visible"; the pass after it has no sighting and sends "E.Invisible".
  EXPECT_TRUE(e->isVisible());
  Tick();
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "E.Visible"), 1);
  Tick();
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(Events().back(), "E.Invisible");
  Tick(2);
  EXPECT_TRUE(a->isVisible());
  EXPECT_FALSE(e->isVisible());

  // Up to here A has a Watcher, which leaves the will-render callback empty. The new hook must be
  // called from the very next frame: 1 call, then 1 + 3 = 4.
  auto* counter = a->gameObject()->AddComponent<WillCounter>();
  Tick();
  EXPECT_EQ(counter->calls, 1);
  Tick(3);
  EXPECT_EQ(counter->calls, 4);
  Object::DestroyImmediate(counter);
  Tick(2);
  // After two idle frames without a hook, a second one is added to check that the object is not
  // remembered as having nothing to call. It starts from zero and gets one call for each of the
  // two frames.
  auto* again = a->gameObject()->AddComponent<WillCounter>();
  Tick(2);
  EXPECT_EQ(again->calls, 2);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "A.Invisible"), 0);
  EXPECT_TRUE(a->isVisible());
  (void)main;
}

}  // namespace
