// Engine pieces under the UI graphics: vertex channels, material programs in the canvas drawer,
// canvas renderers drawn in hierarchy order with culling and clipping, sprite tight meshes, the
// unreadable-texture read, 2D colliders, the HUD toolkit stand-in and the video player on game time.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/BundleFormat.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/HudToolkit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIShaderProgram.h"
#include "engine/ui/UiTypes.h"
#include "engine/video/VideoPlayer.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Renders a small canvas in software and lets tests compare single pixels with the expected
// colours.
class UiGraphicsEngine : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DeviceProfile p;
    // On a 100 by 100 screen, the positions and sizes given to Box can be read directly as pixels.
    // The profile is set before the canvas is created.
    p.screenWidth = 100;
    p.screenHeight = 100;
    DeviceProfile::Set(p);
    root_ = CreateUIObject("Canvas");
    root_->AddComponent<Canvas>();
  }
  void TearDown() override {
    // Programs are registered by name for the whole process, and the test's program refers to a
    // local variable, so it must not stay behind. This runs after every test, including those that
    // registered nothing.
    UIShaderPrograms::Unregister("test/Invert");
    EngineTest::TearDown();
  }
  // A child image at (x, y) of size (w, h), pivot at its lower left.
  Image* Box(const char* name, float x, float y, float w, float h, Color c, Transform* parent = nullptr) {
    GameObject* go = CreateUIObject(name, parent ? parent : root_->transform());
    auto* r = dynamic_cast<RectTransform*>(go->transform());
    // With anchors and pivot at the lower left, the position is the box's lower left corner within
    // its parent and sizeDelta is its size.
    r->set_anchorMin({0, 0});
    r->set_anchorMax({0, 0});
    r->set_pivot({0, 0});
    r->set_anchoredPosition({x, y});
    r->set_sizeDelta({w, h});
    auto* img = go->AddComponent<Image>();
    img->set_color(c);
    return img;
  }
  // Reads the last rendered image, so call Render after a change before checking pixels.
  Color32 Pixel(int x, int y) {
    return Color32(SoftwareRasterizer::ScreenTexture()->GetPixel(x, y));
  }
  void Render() {
    // The frame lets the UI take up changes before the screen is drawn from it.
    Tick();
    SoftwareRasterizer::RenderScreen();
  }
  GameObject* root_ = nullptr;
};

TEST_F(UiGraphicsEngine, VerticesCarryFourUvChannelsAndNestedCanvasesReadTheRootChannels) {
  UIVertex v;
  v.uv2 = Vector4(1, 2, 3, 4);
  v.uv3 = Vector4(5, 6, 7, 8);
  VertexHelper vh;
  vh.AddVert(v);
  UIVertex back;
  // Reads the vertex back from the helper, which must keep all four components of the extra
  // channels.
  vh.PopulateUIVertex(back, 0);
  EXPECT_EQ(back.uv2, Vector4(1, 2, 3, 4));
  EXPECT_EQ(back.uv3, Vector4(5, 6, 7, 8));

  auto* canvas = root_->GetComponent<Canvas>();
  GameObject* nested = CreateUIObject("Nested", root_->transform());
  auto* inner = nested->AddComponent<Canvas>();
  EXPECT_EQ(canvas->additionalShaderChannels(), AdditionalCanvasShaderChannels::None);
  canvas->set_additionalShaderChannels(AdditionalCanvasShaderChannels::TexCoord1);
  // The channel was set on the root only, after the nested canvas was created, so the nested one
  // must ask the root rather than keep its own copy.
  EXPECT_TRUE(inner->HasShaderChannel(AdditionalCanvasShaderChannels::TexCoord1));
  EXPECT_FALSE(inner->HasShaderChannel(AdditionalCanvasShaderChannels::Tangent));
}

TEST_F(UiGraphicsEngine, TheDrawerShadesWithTheProgramOfTheMaterialsShaderAndPassesTangentsOnlyWhenAsked) {
  Shader::Description d;
  // The shader's name is the link: the drawer finds the program registered under the same name.
  d.name = "test/Invert";
  Material* mat = Material::Create(Shader::Create(d));
  Vector4 seenTangent;
  UIShaderPrograms::Register("test/Invert", [&](const UIFragment& f) {
    // Keeps the tangent of the last shaded fragment, which tells what the drawer passed in.
    seenTangent = f.tangent;
    // Inverts the colour and keeps alpha, so opaque red (1, 0, 0) becomes opaque cyan (0, 1, 1).
    return Color(1 - f.color.r, 1 - f.color.g, 1 - f.color.b, f.color.a);
  });
  Image* shaded = Box("Shaded", 10, 10, 30, 30, Color::red());
  Image* plain = Box("Plain", 60, 10, 30, 30, Color::red());
  shaded->set_material(mat);
  Render();
  EXPECT_TRUE(Pixel(25, 25) == Color32(0, 255, 255, 255));  // inverted red
  EXPECT_TRUE(Pixel(75, 25) == Color32(255, 0, 0, 255));    // default material
  EXPECT_EQ(seenTangent, Vector4(1, 0, 0, -1));  // the default tangent without the channel

  // With the channel on, fragments receive the tangent stored in the vertices, which for an image
  // is the default of UIVertex.
  root_->GetComponent<Canvas>()->set_additionalShaderChannels(AdditionalCanvasShaderChannels::Tangent);
  Render();
  EXPECT_EQ(seenTangent, UIVertex{}.tangent);
  (void)plain;
}

TEST_F(UiGraphicsEngine, CanvasRenderersDrawInHierarchyOrderUnlessCulledAndClipToTheirRectangle) {
  Image* under = Box("Under", 0, 0, 100, 100, Color::blue());
  // The image is fully transparent, so any green on the screen comes from the mesh given to the
  // canvas renderer.
  GameObject* go = Box("Mesh", 0, 0, 100, 100, Color::clear())->gameObject();
  auto* cr = go->AddComponent<CanvasRenderer>();
  std::vector<UIVertex> quad(4);
  // Corners in the object's local space, which starts at its lower left pivot, so the quad covers
  // the whole screen.
  const Vector3 corners[4] = {{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    quad[i].position = corners[i];
    quad[i].color = Color32(0, 255, 0, 255);
  }
  cr->SetMesh(quad);
  Box("Over", 80, 80, 20, 20, Color::red());
  Render();
  EXPECT_TRUE(Pixel(50, 50) == Color32(0, 255, 0, 255));  // over the image before it
  EXPECT_TRUE(Pixel(90, 90) == Color32(255, 0, 0, 255));  // under the image after it

  // Clipping in the root canvas's space (the canvas covers the screen, centred).
  cr->EnableRectClipping(Rect(-50, -50, 40, 100));
  Render();
  EXPECT_TRUE(Pixel(5, 50) == Color32(0, 255, 0, 255));
  EXPECT_TRUE(Pixel(60, 50) == Color32(0, 0, 255, 255));
  cr->DisableRectClipping();
  // Pixel 5 was green with the clip on as well, so blue there now can only come from culling.
  cr->set_cull(true);
  Render();
  EXPECT_TRUE(Pixel(5, 50) == Color32(0, 0, 255, 255));
  (void)under;
}

TEST_F(UiGraphicsEngine, AMaskableGraphicCulledIsNeitherDrawnNorHitAndItsClipRectangleLimitsDrawing) {
  Image* img = Box("Img", 0, 0, 100, 100, Color::blue());
  root_->AddComponent<GraphicRaycaster>();
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  // True when the front result at the screen's centre is this image. It asks the raycaster afresh,
  // so it follows the cull state of each case below.
  auto hit = [&] {
    PointerEventData data(es);
    data.position = Vector2(50, 50);
    std::vector<RaycastResult> results;
    es->RaycastAll(data, results);
    return !results.empty() && results[0].gameObject.get() == img->gameObject();
  };
  img->SetClipRect(Rect(-50, -50, 40, 100), true);  // the root canvas's space: the left 40 pixels
  Render();
  EXPECT_TRUE(Pixel(5, 50) == Color32(0, 0, 255, 255));
  // Nothing lies behind the image, so the clipped part shows the black background.
  EXPECT_TRUE(Pixel(60, 50) == Color32(0, 0, 0, 255));
  // With the second argument false the rectangle is ignored and the image is drawn whole again.
  img->SetClipRect(Rect(), false);
  Render();
  EXPECT_TRUE(Pixel(60, 50) == Color32(0, 0, 255, 255));
  // In the centred space the image spans -50 to 50. A clip around the centre overlaps it and keeps
  // it; one starting at 60 misses it and culls it. An invalid clip culls even though its rectangle
  // overlaps.
  struct Case {
    Rect clip;
    bool valid, culled;
  } cases[] = {{Rect(-10, -10, 20, 20), true, false}, {Rect(60, 60, 5, 5), true, true}, {Rect(-10, -10, 20, 20), false, true}};
  for (const Case& c : cases) {
    img->Cull(c.clip, c.valid);
    EXPECT_EQ(img->culled(), c.culled);
    Render();
    EXPECT_EQ(Pixel(50, 50) == Color32(0, 0, 255, 255), !c.culled);
    EXPECT_EQ(hit(), !c.culled);
  }
  // No mask sits above the image, so its material comes back unchanged.
  EXPECT_EQ(img->GetModifiedMaterial(img->material()), img->material());
}

// A graphic whose main mesh is empty and whose one sub-mesh covers its rectangle with a texture.
class PictureGraphic : public MaskableGraphic {
 public:
  Texture2D* picture = nullptr;
  // Counts the calls that build the sub-mesh, so the test can see that reading the result does not
  // rebuild it.
  int builds = 0;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
  void OnPopulateSubMeshes(std::vector<UISubMesh>& out) override {
    ++builds;
    // The rectangle is in the graphic's local space, the same space its vertices use.
    const Rect r = GetPixelAdjustedRect();
    UISubMesh sub;
    sub.texture = Ref<Texture>(picture);
    // The corners run lower left, upper left, upper right, lower right. The texture coordinates
    // below use the same order, so changing one means changing the other.
    const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      UIVertex v;
      v.position = corners[i];
      v.uv0 = Vector4(uvs[i].x, uvs[i].y, 0, 0);
      // White leaves the texture's colours as they are; the tint comes from the graphic when it is
      // drawn.
      v.color = Color32(255, 255, 255, 255);
      sub.vertices.push_back(v);
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    sub.indices = {0, 1, 2, 2, 3, 0};
    out.push_back(std::move(sub));
  }
};

TEST_F(UiGraphicsEngine, SubMeshesDrawWithTheirOwnTextureInsideTheGraphicsClip) {
  // Two texels stretched over 100 pixels: red fills x 0 to 50 and green x 50 to 100.
  Texture2D* tex = Texture2D::Create(2, 1);
  tex->SetPixel(0, 0, Color::red());
  tex->SetPixel(1, 0, Color::green());
  tex->Apply();
  GameObject* clipper = CreateUIObject("Clip", root_->transform());
  auto* cr = dynamic_cast<RectTransform*>(clipper->transform());
  cr->set_anchorMin({0, 0});
  cr->set_anchorMax({0, 0});
  cr->set_pivot({0, 0});
  cr->set_anchoredPosition({0, 0});
  // The mask is 70 wide and the picture 100, so pixel 85 is inside the picture but cut off.
  cr->set_sizeDelta({70, 100});
  clipper->AddComponent<RectMask2D>();
  GameObject* go = CreateUIObject("Picture", clipper->transform());
  auto* r = dynamic_cast<RectTransform*>(go->transform());
  r->set_anchorMin({0, 0});
  r->set_anchorMax({0, 0});
  r->set_pivot({0, 0});
  r->set_anchoredPosition({0, 0});
  r->set_sizeDelta({100, 100});
  auto* g = go->AddComponent<PictureGraphic>();
  g->picture = tex;
  Render();
  ASSERT_EQ(g->subMeshes().size(), 1u);
  // The main mesh is empty, so the pixels below come from the sub-mesh alone.
  EXPECT_TRUE(g->meshVertices().empty());
  EXPECT_TRUE(Pixel(20, 50) == Color32(255, 0, 0, 255));  // the left texel
  EXPECT_TRUE(Pixel(60, 50) == Color32(0, 255, 0, 255));  // the right texel
  EXPECT_TRUE(Pixel(85, 50) == Color32(0, 0, 0, 255));    // clipped by the mask like the graphic
  const int builds = g->builds;
  (void)g->subMeshes();
  EXPECT_EQ(g->builds, builds);  // rebuilt only with the main mesh
  g->set_color(Color(1, 1, 1, 0.5f));
  // A fade with duration 0 takes effect at once. The resulting alpha is 0, so the picture vanishes
  // although its vertices are opaque white.
  g->CrossFadeAlpha(0.0f, 0, true);
  Render();
  EXPECT_TRUE(Pixel(20, 50) == Color32(0, 0, 0, 255));  // the graphic's tint applies
}

TEST_F(UiGraphicsEngine, SpritesCarryTheTightMeshOfTheirMetadataOrAQuad) {
  // Asset kinds are registered for the whole process. The entry is cleared before the UI kinds are
  // registered and again at the end, so the loader does not carry over into another test.
  AssetBundle::RegisterKind(bundle::kind::Sprite, nullptr);
  ui::RegisterAssetKinds();
  Texture2D* src = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
  // All three sprites use the same 8 by 8 picture, so their differences come from the metadata
  // alone.
  const std::string png = src->EncodeToPNG();
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("Res/Art/Tri.png", png)
      .Meta("Res/Art/Tri.png", {{"kind", "sprite"},
                                {"pixelsPerUnit", 8},
                                {"pivot", {0, 0}},
                                {"vertices", {{0, 0}, {8, 0}, {4, 8}}},
                                {"triangles", {0, 2, 1}}})
      .Asset("Res/Art/Quad.png", png)
      .Meta("Res/Art/Quad.png", {{"kind", "sprite"}, {"pixelsPerUnit", 8}})
      .Asset("Res/Art/Bad.png", png)
      .Meta("Res/Art/Bad.png", {{"kind", "sprite"}, {"vertices", {{0, 0}}}, {"triangles", {0, 1, 2}}});
  // The content must be packed first, because the bundle is then loaded from the packed output.
  ASSERT_TRUE(b.Pack(temp_->path() / "out").ok);
  AssetBundle* bundle =
      AssetBundle::LoadFromFile(testsupport::BundleBuilder::BundleFile(temp_->path() / "out", "res/art.gamepak.bytes").string());
  ASSERT_NE(bundle, nullptr) << log_->Dump();
  auto* tri = bundle->LoadAsset<Sprite>("Tri");
  ASSERT_NE(tri, nullptr);
  ASSERT_EQ(tri->vertices().size(), 3u);
  // Metadata vertices are in pixels from the lower left. With the pivot at (0, 0) and 8 pixels per
  // unit, (4, 8) becomes (0.5, 1).
  EXPECT_EQ(tri->vertices()[2], Vector2(0.5f, 1.0f));
  // Texture coordinates divide by the picture's size instead: (8, 0) / 8 = (1, 0).
  EXPECT_EQ(tri->uv()[1], Vector2(1.0f, 0.0f));
  EXPECT_EQ(tri->triangles(), (std::vector<int>{0, 2, 1}));
  auto* quad = bundle->LoadAsset<Sprite>("Quad");
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->vertices().size(), 4u);
  EXPECT_EQ(quad->triangles().size(), 6u);
  // Without a pivot the sprite is centred: 8 pixels at 8 per unit is one unit, so the top left
  // corner is (-0.5, 0.5).
  EXPECT_EQ(quad->vertices()[0], Vector2(-0.5f, 0.5f));
  auto* bad = bundle->LoadAsset<Sprite>("Bad");  // an index past the vertices: the quad
  ASSERT_NE(bad, nullptr);
  // The metadata lists one vertex but uses indices up to 2, so it is rejected as a whole and the
  // sprite still loads, with the six indices of a quad.
  EXPECT_EQ(bad->triangles().size(), 6u);
  AssetBundle::RegisterKind(bundle::kind::Sprite, nullptr);
}

TEST_F(UiGraphicsEngine, AnUnreadableTextureReadThrowsWithItsMessage) {
  Texture2D* t = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
  t->set_name("Atlas");
  EXPECT_NO_THROW(t->ReadPixelBilinear(0.5f, 0.5f));
  // The second argument gives up the readable copy; the same read worked just before this call.
  t->Apply(false, true);
  try {
    t->ReadPixelBilinear(0.5f, 0.5f);
    FAIL() << "no exception";
  } catch (const UnreadableTextureException& e) {
    EXPECT_NE(std::string(e.what()).find("'Atlas' is not readable"), std::string::npos);
  }
  // The failed read is reported by the exception alone and adds no error to the log.
  EXPECT_EQ(log_->Count(LogType::Error), 0);
  Material* m = Material::Create(Shader::Find("UI/Default"));
  m->set_hideFlags(HideFlags::HideAndDontSave);
  EXPECT_EQ(m->hideFlags(), HideFlags::HideAndDontSave);
}

TEST_F(UiGraphicsEngine, TwoDimensionalCollidersOverlapPointsInTheirLocalSpace) {
  // All three colliders share this transform, so a local point is doubled and then moved by 10 in
  // x. The depth of 5 plays no part in the overlap.
  GameObject* go = GameObject::Create("Shapes");
  go->transform()->set_position(Vector3(10, 0, 5));
  go->transform()->set_localScale(Vector3(2, 2, 1));
  auto* box = go->AddComponent<BoxCollider2D>();
  // Covers world x 8 to 12 and y -4 to 4, so (11.9, 3.9) is just inside and (12.1, 0.5) just
  // outside.
  box->set_size(Vector2(2, 4));  // world 4 x 8 around (10, 0)
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->set_radius(1);
  // The offset is scaled too: 5 * 2 + 10 = 20. With radius 2 the right edge is at x 22, between
  // the test points at 21.9 and 22.1.
  circle->set_offset(Vector2(5, 0));  // world centre (20, 0), radius 2
  auto* poly = go->AddComponent<PolygonCollider2D>();
  // The slanted side runs where (x - 10) + y is 4. For (12.1, 0.5) the sum is 2.6, inside; for
  // (11.9, 3.9) it is 5.8, outside.
  poly->set_points({{0, 0}, {2, 0}, {0, 2}});  // world triangle (10,0) (14,0) (10,4)
  struct Case {
    Vector2 p;
    bool box, circle, poly;
  } cases[] = {
      {{9.9f, 0.1f}, true, false, false}, {{11.9f, 3.9f}, true, false, false}, {{12.1f, 0.5f}, false, false, true},
      {{21.9f, 0}, false, true, false}, {{22.1f, 0}, false, false, false}, {{10.5f, 0.5f}, true, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box->OverlapPoint(c.p), c.box) << c.p.x << "," << c.p.y;
    EXPECT_EQ(circle->OverlapPoint(c.p), c.circle) << c.p.x << "," << c.p.y;
    EXPECT_EQ(poly->OverlapPoint(c.p), c.poly) << c.p.x << "," << c.p.y;
  }
  box->set_enabled(false);
  // The point is the box's centre, so only the disabled state can make this false.
  EXPECT_FALSE(box->OverlapPoint(Vector2(10, 0)));
}

TEST_F(UiGraphicsEngine, TheHudToolkitRecordsPanelsWidgetsAndScaleUpdates) {
  GameObject* go = GameObject::Create("Hud");
  auto* panel = go->AddComponent<hud::Panel>();
  panel->depth = 1;
  panel->renderQueue = hud::Panel::RenderQueue::StartAt;
  auto* widget = go->AddComponent<hud::Widget>();
  EXPECT_FALSE(widget->isAnchored());
  // One anchored side is enough for the widget to count as anchored.
  widget->topAnchor = Ref<Transform>(go->transform());
  EXPECT_TRUE(widget->isAnchored());
  widget->UpdateAnchors();
  widget->set_enabled(false);
  widget->set_enabled(true);
  // Switching the widget off and on does not update its anchors; only the direct call is counted.
  EXPECT_EQ(widget->updateAnchorsCalls, 1);
  EXPECT_EQ(widget->disableCount, 1);
  // The first enable came with AddComponent and the second from switching it back on.
  EXPECT_EQ(widget->enableCount, 2);
  auto* root = go->AddComponent<hud::Root>();
  root->UpdateScale();
  EXPECT_EQ(root->updateScaleCalls, 1);
}

TEST_F(UiGraphicsEngine, TheVideoPlayerPreparesNextFramePlaysTheClipLengthAndReportsTheEnd) {
  // LoadResource takes a path below this Resources folder without the extension, so "Video/Intro"
  // finds Intro.json.
  const auto dir = std::filesystem::path(Application::streamingAssetsPath()) / "Resources" / "Video";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Intro.json") << R"({"videoClip": {"length": 1.0, "width": 64, "height": 32}})";
  std::ofstream(dir / "Text.json") << R"({"other": 1})";
  EXPECT_EQ(VideoClip::LoadResource("Video/Missing"), nullptr);
  // A file without a videoClip entry gives null, just like a missing file.
  EXPECT_EQ(VideoClip::LoadResource("Video/Text"), nullptr);
  VideoClip* clip = VideoClip::LoadResource("Video/Intro");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length(), 1.0);

  GameObject* go = GameObject::Create("Video");
  auto* player = go->AddComponent<VideoPlayer>();
  auto* audio = go->AddComponent<AudioSource>();
  player->SetTargetAudioSource(0, audio);
  std::vector<std::string> events;
  // All four callbacks write to one list, so the checks cover the order of events as well as their
  // number.
  player->AddPrepareCompleted([&](VideoPlayer*) { events.push_back("prepared"); });
  player->AddLoopPointReached([&](VideoPlayer*) { events.push_back("end"); });
  player->AddErrorReceived([&](VideoPlayer*, const std::string& m) { events.push_back("error:" + m); });
  player->AddFrameDropped([&](VideoPlayer*) { events.push_back("dropped"); });
  // Without a clip, Play leaves nothing waiting, so the next frame raises no event.
  player->Play();  // no clip: nothing
  Tick();
  EXPECT_TRUE(events.empty());
  player->set_clip(clip);
  player->Play();
  // Play only asks for preparation. The player is ready on the next frame, when it reports
  // "prepared" and starts together with its audio source.
  EXPECT_FALSE(player->isPlaying());
  Tick(1, 0.25f);
  ASSERT_EQ(events, (std::vector<std::string>{"prepared"}));
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(audio->isPlaying());
  ASSERT_NE(player->texture(), nullptr);
  // The texture takes its size from the clip's metadata.
  EXPECT_EQ(player->texture()->width(), 64);
  player->InjectError("decoder");
  player->InjectFrameDrop();
  // At most 0.75 seconds have been played by now, less than the clip's 1.0, so the player must
  // still be running.
  Tick(2, 0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "error:decoder", "dropped"}));
  EXPECT_TRUE(player->isPlaying());  // errors do not stop playback
  // Three more quarter seconds bring the total to at least 1.25, past the clip's end. The player
  // then reports the end and stops, and the audio source stops with it.
  Tick(3, 0.25f);
  EXPECT_EQ(events.back(), "end");
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(audio->isPlaying());
}

}  // namespace
