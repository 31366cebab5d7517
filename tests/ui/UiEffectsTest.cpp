// UI mesh effects and shaped images: outline widening and its pixels, circle and ring meshes, sprite
// meshes, mirrors, grey looks, lines, particle clipping and renderer sort orders. Looks are checked
// by pixels drawn with the software rasterizer and read back through PNG.
#include <gtest/gtest.h>

#include <cmath>

#include "content/ShaderHelper.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"
#include "ui/effects/CircleImage.h"
#include "ui/effects/EffectShaders.h"
#include "ui/effects/ImageDrawLine.h"
#include "ui/effects/ImageGray.h"
#include "ui/effects/Mirror.h"
#include "ui/effects/OutlineEx.h"
#include "ui/effects/ParticleMask.h"

using namespace engine;
using namespace engine::ui;
using namespace Vorkelgame;

namespace {

// Registers a shader under this name with ShaderHelper, where tests that leave it out get a failed
// lookup. The listed properties are declared as floats so that a material made from the shader can
// answer for them by name.
void AddShader(const std::string& name, std::vector<std::string> props = {}) {
  Shader::Description d;
  d.name = name;
  for (auto& p : props) d.properties.push_back({p, ShaderPropertyType::Float, {}, "white"});
  ShaderHelper::AddShader(Shader::Create(d));
}

// Shared setup for the tests: an emptied shader registry and a 200 x 200 screen with one canvas.
// The registry starts without the effect shaders, and the missing-shader tests rely on that; tests
// that need them call WithEffectShaders first.
class UiEffects : public testsupport::EngineTest {
 protected:
  // The screen profile is set before the canvas is created, so the canvas starts out with the 200
  // x 200 size that the pixel positions in these tests assume.
  void SetUp() override {
    EngineTest::SetUp();
    ShaderHelper::Clear();
    DeviceProfile p;
    p.screenWidth = 200;
    p.screenHeight = 200;
    DeviceProfile::Set(p);
    root_ = CreateUIObject("Canvas");
    canvas_ = root_->AddComponent<Canvas>();
  }
  // Undoes SetUp in reverse: the registry is emptied while the engine is still up, and no shader
  // is left for the next test to find.
  void TearDown() override {
    ShaderHelper::Clear();
    EngineTest::TearDown();
  }
  // Call this before adding an effect component, because the effects fetch their material as they
  // are added. The property spellings must match the names the tests read back from the grey
  // material, "_LightScaleAmout" included.
  void WithEffectShaders() {
    AddShader(kImageGrayShader, {"_LuminosityAmount", "_LightScaleAmout"});
    AddShader(kOutlineExShader);
    AddShader(kUIMaskShader);
    AddShader(kUICustomShader);
  }
  // An object at (x, y) in screen pixels (pivot at its centre), of size (w, h).
  GameObject* Place(const char* name, float x, float y, float w, float h, Transform* parent = nullptr) {
    // Both anchors sit on the parent's lower left corner. The anchored position is therefore
    // measured from that corner and sizeDelta is the size itself. With a parent given, x and y
    // count from the parent's corner and no longer from the screen's.
    GameObject* go = CreateUIObject(name, parent ? parent : root_->transform());
    auto* r = dynamic_cast<RectTransform*>(go->transform());
    r->set_anchorMin({0, 0});
    r->set_anchorMax({0, 0});
    r->set_pivot({0.5f, 0.5f});
    r->set_anchoredPosition({x, y});
    r->set_sizeDelta({w, h});
    return go;
  }
  static RectTransform* Rt(Component* c) { return dynamic_cast<RectTransform*>(c->transform()); }
  // The screen rendered, written as PNG and read back.
  Texture2D* Shot() {
    // The tick comes first so that changes made since the last frame reach the meshes before they
    // are rasterized. The target texture starts as 1 x 1 because LoadImage gives it the size of
    // the PNG.
    Tick();
    SoftwareRasterizer::RenderScreen();
    const std::string png = SoftwareRasterizer::ScreenTexture()->EncodeToPNG();
    Texture2D* back = Texture2D::Create(1, 1);
    EXPECT_TRUE(back->LoadImage(png));
    return back;
  }
  static Color32 At(Texture2D* t, int x, int y) { return Color32(t->GetPixel(x, y)); }
  // A sprite of a w x h texture whose left half is red and right half blue.
  Sprite* SplitSprite(int w, int h) {
    Texture2D* tex = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
    // Pixels are stored row by row, so (x, y) is at y * w + x. For w = 4, columns 0 and 1 are red
    // and columns 2 and 3 blue. The sprite has one pixel per unit, which the native size and
    // tiling tests count on.
    std::vector<Color32> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = x < w / 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
    tex->SetPixels32(px);
    tex->Apply();
    return Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), Vector2(0.5f, 0.5f), 1.0f);
  }
  GameObject* root_ = nullptr;
  Canvas* canvas_ = nullptr;
};

// ---- OutlineEx ------------------------------------------------------------------------------------

// A mesh of glyph quads, corners from the top left clockwise.
void Glyph(VertexHelper& vh, float x0, float y0, float x1, float y1, Vector4 uv, Color32 c = Color32(255, 255, 255, 255)) {
  UIVertex q[4];
  const Vector3 p[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
  // uv holds left, bottom, right and top in x, y, z and w. For (0.1, 0.5, 0.2, 0.7) the top left
  // corner gets (0.1, 0.7) and the bottom right one (0.2, 0.5).
  const Vector2 t[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
  for (int i = 0; i < 4; ++i) {
    q[i].position = p[i];
    q[i].uv0 = Vector4(t[i].x, t[i].y, 0, 0);
    q[i].color = c;
  }
  vh.AddUIVertexQuad(q);
}

// Calls ModifyMesh directly on hand-made quads, so the numbers depend on no font. The outline must
// have its material and the canvas its tangent channel as soon as the component is added, since
// the glyph rectangle travels in the tangent.
TEST_F(UiEffects, OutlineWidensGlyphQuadsExtendsUvAndAlwaysStoresTheGlyphRectangle) {
  WithEffectShaders();
  auto* text = Place("Text", 100, 100, 100, 40)->AddComponent<Text>();
  auto* o = text->gameObject()->AddComponent<OutlineEx>();
  EXPECT_EQ(OutlineEx::VertexList().capacity() >= 2048u, true);
  ASSERT_NE(o->material(), nullptr);
  EXPECT_EQ(text->material(), o->material());
  EXPECT_TRUE(canvas_->HasShaderChannel(AdditionalCanvasShaderChannels::Tangent));
  EXPECT_EQ(o->material()->GetInt("_OutlineWidth"), 0);

  // Expected lower left and upper right corner and the u range. Only the last row has both the
  // OutLine type and a width above 0, so only it grows. Its quad shows 0.1 of u over 10 units, or
  // 0.01 per unit; two units more on either side give 0.08 and 0.22.
  struct Case {
    ShadowType shadow;
    int width;
    float x0, y0, x1, y1, u0, u1;
  } cases[] = {
      {ShadowType::None, 2, 0, 0, 10, 20, 0.1f, 0.2f},
      {ShadowType::Shadow, 2, 0, 0, 10, 20, 0.1f, 0.2f},
      {ShadowType::OutLine, 0, 0, 0, 10, 20, 0.1f, 0.2f},
      {ShadowType::OutLine, 2, -2, -2, 12, 22, 0.08f, 0.22f},
  };
  for (const Case& c : cases) {
    o->shadowType = c.shadow;
    o->OutlineWidth = c.width;
    VertexHelper vh;
    Glyph(vh, 0, 0, 10, 20, Vector4(0.1f, 0.5f, 0.2f, 0.7f));
    vh.AddVert(UIVertex{});  // a trailing partial quad is dropped
    o->ModifyMesh(vh);
    ASSERT_EQ(vh.currentVertCount(), 4);
    // Glyph's corner order survives the change: index 3 is the lower left corner and index 1 the
    // upper right one, so these two describe the whole quad.
    const auto& v = vh.vertices();
    EXPECT_NEAR(v[3].position.x, c.x0, 1e-4);
    EXPECT_NEAR(v[3].position.y, c.y0, 1e-4);
    EXPECT_NEAR(v[1].position.x, c.x1, 1e-4);
    EXPECT_NEAR(v[1].position.y, c.y1, 1e-4);
    EXPECT_NEAR(v[0].uv0.x, c.u0, 1e-5);
    EXPECT_NEAR(v[1].uv0.x, c.u1, 1e-5);
    // The tangent keeps the uv rectangle from before the widening, also in the row where uv0 has
    // grown to 0.08..0.22 and in the rows where nothing grows. All four corners carry the same
    // value.
    for (const UIVertex& x : v) EXPECT_EQ(x.tangent, Vector4(0.1f, 0.5f, 0.2f, 0.7f));
  }
  // A zero-size quad gets no NaN.
  VertexHelper flat;
  // The last case left OutLine with width 2 in force, so this quad does go through the widening.
  // Its width and its uv range are both 0, where uv per unit would be 0 / 0.
  Glyph(flat, 5, 5, 5, 5, Vector4(0.1f, 0.1f, 0.1f, 0.1f));
  o->ModifyMesh(flat);
  for (const UIVertex& x : flat.vertices()) EXPECT_TRUE(std::isfinite(x.uv0.x) && std::isfinite(x.uv0.y));
  // Fewer than four vertices: empty.
  VertexHelper few;
  few.AddVert(UIVertex{});
  o->ModifyMesh(few);
  EXPECT_EQ(few.currentVertCount(), 0);
}

// Two colours recolour the quad in place, while three colours cut it into three stacked quads. In
// both, the gradient colour replaces the vertex colour, alpha included: 9 becomes 255.
TEST_F(UiEffects, OutlineGradientsRecolourTwoOrThreeBands) {
  WithEffectShaders();
  auto* text = Place("Text", 100, 100, 100, 40)->AddComponent<Text>();
  auto* o = text->gameObject()->AddComponent<OutlineEx>();
  o->top = Color::red();
  o->center = Color::green();
  o->bottom = Color::blue();
  o->gradientType = GradientType::TwoColor;
  VertexHelper vh;
  Glyph(vh, 0, 0, 10, 30, Vector4(0, 0, 1, 1), Color32(9, 9, 9, 9));
  o->ModifyMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 4);
  EXPECT_TRUE(vh.vertices()[0].color == Color32(255, 0, 0, 255));
  EXPECT_TRUE(vh.vertices()[2].color == Color32(0, 0, 255, 255));

  o->gradientType = GradientType::ThreeColor;
  // A split lies at top - control * height. With control0 taken as 0 the first split is 30 - 0 *
  // 30 = 30, so the first band has no height. The second is 30 - 0.666 * 30 = 10.02.
  o->control0 = -1;  // acts as 0
  VertexHelper three;
  Glyph(three, 0, 0, 10, 30, Vector4(0, 0, 1, 1));
  o->ModifyMesh(three);
  // Three bands of four vertices. Indices 0 to 3 are the top band, 4 to 7 the middle and 8 to 11
  // the bottom, each in Glyph's corner order, so 2 and 6 are the lower right corners of the first
  // two bands.
  ASSERT_EQ(three.currentVertCount(), 12);
  const auto& v = three.vertices();
  EXPECT_NEAR(v[2].position.y, 30, 1e-4);                       // split at the top (control0 0)
  EXPECT_NEAR(v[6].position.y, 30 - 0.666f * 30, 1e-3);         // second split
  EXPECT_TRUE(v[0].color == Color32(255, 0, 0, 255));
  EXPECT_TRUE(v[4].color == Color32(0, 255, 0, 255));
  EXPECT_TRUE(v[11].color == Color32(0, 0, 255, 255));

  o->gradientType = static_cast<GradientType>(7);  // any other value: no gradient
  VertexHelper none;
  Glyph(none, 0, 0, 10, 30, Vector4(0, 0, 1, 1), Color32(9, 9, 9, 9));
  o->ModifyMesh(none);
  EXPECT_TRUE(none.vertices()[0].color == Color32(9, 9, 9, 9));
}

// Compares the same text before and after it gets an outline width. The sample positions come from
// the text's own mesh, so they follow the glyph wherever the font and the alignment put it.
TEST_F(UiEffects, OutlinedGlyphIsRingedInTheOutlineColourOnlyWithAWidth) {
  WithEffectShaders();
  auto* text = Place("Text", 100, 100, 180, 120)->AddComponent<Text>();
  text->set_fontSize(60);
  text->set_color(Color::white());
  // The full block character is a plain solid shape, so the middle row crosses one straight left
  // edge and an even interior.
  text->set_text(u"\u2588");
  auto* o = text->gameObject()->AddComponent<OutlineEx>();
  o->OutlineColor = Color::red();
  Tick();
  // Read after the Tick and before any width is set, so these corners are the plain glyph's.
  // Indices 0 and 2 are opposite corners; the min below finds the left edge whichever of the two
  // lies there.
  const auto& verts = text->meshVertices();
  ASSERT_GE(verts.size(), 4u);
  const Vector3 left = text->transform()->TransformPoint(verts[0].position);
  const Vector3 right = text->transform()->TransformPoint(verts[2].position);
  const int midY = static_cast<int>((left.y + right.y) / 2);
  const int edge = static_cast<int>(std::floor(std::min(left.x, right.x)));
  // Width 0: nothing left of the glyph's quad.
  Texture2D* plain = Shot();
  const Color32 outside0 = At(plain, edge - 3, midY);
  EXPECT_LT(outside0.r, 40);

  // The two values are plain fields, so assigning them changes neither material nor picture.
  // _Refresh carries them over, as the check on "_OutlineWidth" shows.
  o->shadowType = ShadowType::OutLine;
  o->OutlineWidth = 2;
  o->_Refresh();
  Texture2D* ringed = Shot();
  EXPECT_EQ(o->material()->GetInt("_OutlineWidth"), 2);
  // One pixel left of the glyph lies inside the two-unit ring. The limits leave room for blended
  // edge pixels, where an exact colour would not hold.
  const Color32 ring = At(ringed, edge - 1, midY);
  EXPECT_GT(ring.r, 200);
  EXPECT_LT(ring.g, 80);
  const Color32 inner = At(ringed, static_cast<int>((left.x + right.x) / 2), midY);
  EXPECT_GT(inner.g, 200);  // the white glyph itself
}

// An outline puts its material on the text and stores the glyph rectangle in the mesh. Here the
// outline is switched off in two ways, at run time and in a template, and the glyph must still be
// drawn in both.
TEST_F(UiEffects, ADisabledOutlineLeavesItsTextVisibleAlsoWhenTheTemplateDisablesIt) {
  WithEffectShaders();
  // A white block glyph with a red two-unit outline, 100 units right of the screen's left edge.
  auto make = [&](const char* name, float x) {
    auto* text = Place(name, x, 100, 80, 120)->AddComponent<Text>();
    text->set_fontSize(60);
    text->set_color(Color::white());
    text->set_text(u"\u2588");
    auto* o = text->gameObject()->AddComponent<OutlineEx>();
    o->OutlineColor = Color::red();
    o->shadowType = ShadowType::OutLine;
    o->OutlineWidth = 2;
    o->_Refresh();
    return o;
  };
  OutlineEx* on = make("On", 40);
  // Disabled after make has run, so the text has already been given the outline's material by
  // then.
  make("Off", 100)->set_enabled(false);
  // A template whose outline is disabled; its copy's outline wakes (taking the text's material) while
  // disabled.
  OutlineEx* tmpl = make("Template", 160);
  tmpl->set_enabled(false);
  // The template is written out before it is deactivated, so the document holds an active root. It
  // is then hidden because the copy stands in the same place, and a pixel there must come from the
  // copy.
  nlohmann::json doc = PrefabFormat::WritePrefab(tmpl->gameObject());
  tmpl->gameObject()->SetActive(false);
  // The outline was added last, so it is the last component in the document. The fallback of true
  // makes the check fail if the flag were left out of the document.
  ASSERT_EQ(doc["root"]["components"].back().value("enabled", true), false);
  GameObject* copy = Prefab::Parse(doc.dump(), "Template")->Instantiate(root_->transform());
  ASSERT_NE(copy->GetComponent<OutlineEx>()->material(), nullptr);
  EXPECT_FALSE(copy->GetComponent<OutlineEx>()->enabled());
  EXPECT_EQ(copy->GetComponent<Text>()->material(), copy->GetComponent<OutlineEx>()->material());
  Texture2D* shot = Shot();
  // The names serve only the failure trace. The x values are the centres given to make, and the
  // copy keeps the template's 160.
  for (const auto& [name, x] : {std::pair{"On", 40}, std::pair{"Off", 100}, std::pair{"Template(Clone)", 160}}) {
    SCOPED_TRACE(name);
    const Color32 c = At(shot, x, 100);
    // Green and blue tell the white glyph from both the red outline and the black screen. A high
    // red value would not, as an outline pixel has it too.
    EXPECT_GT(c.g, 200);  // the white glyph itself, not transparent
    EXPECT_GT(c.b, 200);
  }
  EXPECT_TRUE(on->enabled());
}

// ---- CircleImage, BaseImage, PolygonImage -----------------------------------------------------------

TEST_F(UiEffects, CircleMeshCountsAndEveryIndexBelowTheVertexCount) {
  auto* c = Place("Circle", 100, 100, 100, 100)->AddComponent<CircleImage>();
  // A filled shape has a centre vertex plus one rim vertex per segment; a ring has an inner and an
  // outer one. A full circle of 20 gives 21 vertices and 20 triangles. Half a ring has 10 pairs
  // with 9 gaps of two triangles, so 20 and 18; the full ring closes its last gap, so 40 and 40.
  // At 0.04, 20 * 0.04 = 0.8 counts as no segment, leaving the centre alone or nothing.
  struct Case {
    int segements;
    float percent;
    bool fill;
    size_t verts, tris;
  } cases[] = {
      {20, 1.0f, true, 21, 20}, {20, 0.5f, false, 20, 18}, {20, 0.04f, true, 1, 0},
      {20, 0.04f, false, 0, 0}, {0, 1.0f, true, 0, 0},     {1, 1.0f, true, 2, 0},
      {1, 1.0f, false, 2, 0},   {20, 1.0f, false, 40, 40},
  };
  for (const Case& k : cases) {
    c->segements = k.segements;
    c->fillPercent = k.percent;
    c->fill = k.fill;
    // The three values are plain fields, so the mesh has to be marked dirty by hand. The getters
    // below then return the rebuilt one.
    c->SetVerticesDirty();
    const auto& v = c->meshVertices();
    const auto& idx = c->meshIndices();
    EXPECT_EQ(v.size(), k.verts) << k.segements << " " << k.percent << " " << k.fill;
    EXPECT_EQ(idx.size(), k.tris * 3) << k.segements << " " << k.percent << " " << k.fill;
    for (int i : idx) EXPECT_TRUE(i >= 0 && i < static_cast<int>(v.size()));
  }
  c->segements = 20;
  c->fillPercent = 0.5f;
  c->fill = false;
  c->SetVerticesDirty();
  // Called for its effect: the rebuild refills outterVertices, which the next line reads.
  c->meshVertices();
  // 20 segments are 18 degrees apart. Half of them are 10 points starting at 0, so the last one is
  // at 9 * 18 = 162 degrees and not at 180. The factor 57.2958 turns radians into degrees.
  EXPECT_NEAR(std::atan2(c->outterVertices.back().y, c->outterVertices.back().x) * 57.2958f, 162.0f, 1e-3);
  // Too thick for a circle 100 wide. The field takes the 80 as it is, and the limit of 50 is
  // applied during the tick.
  c->thickness = 80;
  Tick();
  EXPECT_EQ(c->thickness, 50);  // clamped to half the width
}

TEST_F(UiEffects, FilledCircleAndRingReachThePixelsAndTheRingHitSkipsTheHole) {
  auto* disc = Place("Disc", 50, 100, 80, 80)->AddComponent<CircleImage>();
  disc->set_color(Color::red());
  auto* ring = Place("Ring", 150, 100, 80, 80)->AddComponent<CircleImage>();
  ring->set_color(Color::green());
  ring->fill = false;
  // The shape is 80 wide, so its outer radius is 40 and the band covers distances 30 to 40 from
  // the centre. The corner sample at (13, 63) is about 52 from the disc's centre: inside the
  // rectangle but outside the circle.
  ring->thickness = 10;
  Texture2D* shot = Shot();
  EXPECT_TRUE(At(shot, 50, 100) == Color32(255, 0, 0, 255));  // centre
  EXPECT_TRUE(At(shot, 13, 63) == Color32(0, 0, 0, 255));     // corner clear
  EXPECT_TRUE(At(shot, 150 + 35, 100) == Color32(0, 255, 0, 255));  // band
  EXPECT_TRUE(At(shot, 150, 100) == Color32(0, 0, 0, 255));  // hole clear

  // Hit test (with a sprite; without one every point hits).
  EXPECT_TRUE(ring->IsRaycastLocationValid(Vector2(150, 100), nullptr));
  // A sprite switches the real hit test on. The mesh is rebuilt straight away, so the points are
  // tested against a current shape without waiting for a tick.
  ring->set_sprite(SplitSprite(4, 4));
  ring->SetVerticesDirty();
  ring->meshVertices();
  struct Hit {
    Vector2 p;
    // Distances from the centre (150, 100): 0 is in the hole, about 35 and 37 are in the band, and
    // (199, 140) is about 63 away, beyond the rim.
    bool hit;
  } hits[] = {{{150, 100}, false}, {{185, 100.5f}, true}, {{150.5f, 63}, true}, {{199, 140}, false}};
  for (const Hit& h : hits) EXPECT_EQ(ring->IsRaycastLocationValid(h.p, nullptr), h.hit) << h.p.x << "," << h.p.y;
}

TEST_F(UiEffects, BaseImageLayoutAndPolygonImagePassThrough) {
  auto* b = Place("Base", 100, 100, 50, 50)->AddComponent<BaseImage>();
  EXPECT_EQ(b->preferredWidth(), 0);
  Sprite* s = SplitSprite(128, 64);
  b->set_sprite(s);
  EXPECT_EQ(b->mainTexture(), s->texture());
  // The sprite has 1 pixel per unit and the result is 0.01, which fits a canvas reference of 100.
  // The preferred width is the sprite's width divided by it: 128 / 0.01 = 12800. Without a sprite
  // it is 0, as checked above.
  EXPECT_NEAR(b->pixelsPerUnit(), 0.01f, 1e-6);
  EXPECT_NEAR(b->preferredWidth(), 12800, 1e-2);
  // (0, 0) lies outside the image's rectangle, which covers 75..125 on both axes. BaseImage
  // accepts it all the same.
  EXPECT_TRUE(b->IsRaycastLocationValid(Vector2(0, 0), nullptr));
  const auto& v = b->meshVertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[1].uv0, Vector4(0, 1, 0, 0));

  // A simple image with a full-rect sprite (6 indices) or a sliced image: unchanged.
  auto* img = Place("Poly", 100, 100, 40, 40)->AddComponent<Image>();
  img->set_sprite(SplitSprite(8, 8));
  img->gameObject()->AddComponent<PolygonImage>();
  EXPECT_EQ(img->meshVertices().size(), 4u);
  Texture2D* tex = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
  Sprite::Data d;
  d.rect = Rect(0, 0, 8, 8);
  d.pivot = Vector2(0, 0);
  // A triangle in sprite pixels, scaled to the 40 x 40 rectangle around its centre. The apex (4,
  // 8) becomes (4 / 8 * 40 - 20, 8 / 8 * 40 - 20) = (0, 20), and the corner (8, 0) has u = 8 / 8 =
  // 1.
  d.meshVertices = {{0, 0}, {8, 0}, {4, 8}};
  d.meshTriangles = {0, 2, 1};
  img->set_sprite(Sprite::Create(tex, d));
  img->SetVerticesDirty();
  const auto& tri = img->meshVertices();
  ASSERT_EQ(tri.size(), 3u);
  EXPECT_EQ(img->meshIndices(), (std::vector<int>{0, 2, 1}));
  EXPECT_NEAR(tri[2].position.x, 0, 1e-4);   // apex in the middle of the rectangle
  EXPECT_NEAR(tri[2].position.y, 20, 1e-4);  // top edge
  EXPECT_NEAR(tri[1].uv0.x, 1, 1e-5);
  img->set_type(Image::Type::Sliced);
  img->SetVerticesDirty();
  EXPECT_NE(img->meshVertices().size(), 3u);
}

// ---- Mirror -----------------------------------------------------------------------------------------

TEST_F(UiEffects, MirrorKindsSqueezeAndCopyTheMesh) {
  auto* img = Place("Img", 100, 100, 100, 50)->AddComponent<Image>();
  auto* m = img->gameObject()->AddComponent<Mirror>();
  // Lowest and highest position on one axis over the vertices from..to - 1. The mirrored mesh is a
  // triangle list with the original's six vertices first and the copy's after them, so a range
  // picks out one of the two.
  auto span = [&](bool xAxis, size_t from, size_t to) {
    float lo = 1e9f, hi = -1e9f;
    const auto& v = img->meshVertices();
    for (size_t i = from; i < to; ++i) {
      const float c = xAxis ? v[i].position.x : v[i].position.y;
      lo = std::min(lo, c), hi = std::max(hi, c);
    }
    return std::pair(lo, hi);
  };
  // Horizontal is the kind in force without setting one. The image spans -50..50; the original is
  // squeezed into the left half and its copy fills the right. Vertical keeps the original in the
  // upper half, and Quarter makes 4 * 6 = 24 vertices.
  EXPECT_EQ(img->meshVertices().size(), 12u);
  EXPECT_EQ(span(true, 0, 6), std::pair(-50.0f, 0.0f));
  EXPECT_EQ(span(true, 6, 12), std::pair(0.0f, 50.0f));
  m->set_mirrorType(MirrorType::Vertical);
  EXPECT_EQ(span(false, 0, 6), std::pair(0.0f, 25.0f));
  EXPECT_EQ(span(false, 6, 12), std::pair(-25.0f, 0.0f));
  m->set_mirrorType(MirrorType::Quarter);
  EXPECT_EQ(img->meshVertices().size(), 24u);
  // A sliced image without a border behaves as a simple one; a filled one is unchanged.
  img->set_type(Image::Type::Sliced);
  img->SetVerticesDirty();
  EXPECT_EQ(img->meshVertices().size(), 24u);
  img->set_type(Image::Type::Filled);
  img->SetVerticesDirty();
  // Counted with the mirror enabled and compared with the count after disabling it. Equal counts
  // show that the mirror added nothing to the filled mesh.
  const size_t filled = img->meshVertices().size();
  m->set_enabled(false);
  img->SetVerticesDirty();
  EXPECT_EQ(img->meshVertices().size(), filled);
  // Native size: 64 x 32 at one pixel per unit.
  m->set_enabled(true);
  img->set_type(Image::Type::Simple);
  Sprite* s = SplitSprite(64, 32);
  img->set_sprite(s);
  // At a reference of 1 the sprite's own size is 64 x 32 units. The kind is still Quarter, which
  // shows the sprite twice on both axes, so the native size doubles to 128 x 64.
  canvas_->set_referencePixelsPerUnit(1);
  m->SetNativeSize();
  EXPECT_EQ(Rt(img)->sizeDelta(), Vector2(128, 64));
}

TEST_F(UiEffects, TiledMirrorFlipsEveryOddColumn) {
  auto* img = Place("Img", 100, 100, 160, 40)->AddComponent<Image>();
  img->set_sprite(SplitSprite(40, 40));
  canvas_->set_referencePixelsPerUnit(1);
  img->set_type(Image::Type::Tiled);
  // This is the index count, three per triangle, taken before the mirror exists. The mirror turns
  // the indexed mesh into a list with one vertex per index, so the later vertex count must equal
  // it.
  const size_t triangles = img->meshIndices().size();
  img->gameObject()->AddComponent<Mirror>();
  img->SetVerticesDirty();
  const auto& after = img->meshVertices();
  ASSERT_EQ(after.size(), triangles);  // no vertex added: the same triangles as a list
  // The leftmost corner of each tile shows u 0 in even columns and u 1 (mirrored) in odd ones.
  for (size_t t = 0; t + 2 < after.size(); t += 3) {
    size_t left = t;
    float cx = 0;
    for (size_t k = t; k < t + 3; ++k) {
      cx += after[k].position.x / 3;
      if (after[k].position.x < after[left].position.x) left = k;
    }
    // The image spans -80..80 in four tiles of 40. The mean x of a triangle is used because its
    // corners lie on tile borders, where the column would be ambiguous, while the mean is strictly
    // inside. A mean of -30 gives floor(50 / 40) = column 1.
    const int column = static_cast<int>(std::floor((cx + 80) / 40));
    EXPECT_NEAR(after[left].uv0.x, column % 2 == 1 ? 1.0f : 0.0f, 1e-5) << "column " << column;
  }
}

TEST_F(UiEffects, HorizontalMirrorScreenshotShowsTheLeftHalfMirroredAboutTheCentre) {
  // 160 wide around 100 covers 20..180. Squeezed to 80 pixels, the original changes from red to
  // blue at 60, and the copy changes back from blue to red at 140. The samples keep well away from
  // these borders.
  auto* img = Place("Img", 100, 100, 160, 80)->AddComponent<Image>();
  img->set_sprite(SplitSprite(16, 16));
  img->gameObject()->AddComponent<Mirror>();
  Texture2D* shot = Shot();
  // The squeezed image fills 20..100 (red then blue); the copy fills 100..180 (blue then red).
  EXPECT_TRUE(At(shot, 30, 100) == Color32(255, 0, 0, 255));
  EXPECT_TRUE(At(shot, 90, 100) == Color32(0, 0, 255, 255));
  EXPECT_TRUE(At(shot, 110, 100) == Color32(0, 0, 255, 255));
  EXPECT_TRUE(At(shot, 170, 100) == Color32(255, 0, 0, 255));
}

// ---- ImageGray ----------------------------------------------------------------------------------------

TEST_F(UiEffects, GreyLooksSwitchBetweenTheDefaultTheSharedAndAnOwnMaterial) {
  WithEffectShaders();
  GameObject* panel = Place("Panel", 100, 100, 100, 100);
  auto* a = Place("A", 0, 0, 10, 10, panel->transform())->AddComponent<Image>();
  // Added to the parent after the image exists, and it still reaches the image, so the look
  // applies to graphics below its object.
  auto* g = panel->AddComponent<ImageGray>();
  Material* gray = ImageGray::getGrayMaterial();
  ASSERT_NE(gray, nullptr);
  EXPECT_EQ(gray->name(), "GrayMaterial");
  EXPECT_EQ(gray->hideFlags(), HideFlags::HideAndDontSave);
  EXPECT_EQ(a->material(), gray);  // defaults 1 and 1 when enabled
  // Grey 0 with light 1 is the unchanged look and needs no special material. 1 and 1 uses the
  // shared grey material, and other pairs get a material of the component's own.
  g->set_grayScaleAmount(0);
  EXPECT_EQ(a->material(), Graphic::defaultGraphicMaterial());
  g->set_grayScaleAmount(0.5f);
  Material* own = g->selfMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->name(), "TempGrayMaterial");
  EXPECT_EQ(own->GetFloat("_LuminosityAmount"), 0.5f);
  // A further change is written into the material the component already owns, so the pointer must
  // stay the same and the image needs no new one.
  g->set_lightScaleAmount(2);
  EXPECT_EQ(g->selfMaterial(), own);
  EXPECT_EQ(own->GetFloat("_LightScaleAmout"), 2.0f);
  EXPECT_EQ(a->material(), own);
  // The own material is given up once both values are back at 1. The shared grey one, which other
  // components may be using, returns in its place.
  g->set_grayScaleAmount(1);
  g->set_lightScaleAmount(1);
  EXPECT_EQ(g->selfMaterial(), nullptr);
  EXPECT_EQ(a->material(), gray);
  g->set_grayScaleAmount(0);
  g->set_lightScaleAmount(2);  // the copy keeps the grey material's 1
  ASSERT_NE(g->selfMaterial(), nullptr);
  EXPECT_EQ(g->selfMaterial()->GetFloat("_LuminosityAmount"), 1.0f);
  // Grey is kept within 0..1 and light within 0..10, and the getters return the limited value: 15
  // becomes 10, -1 becomes 0 and a grey of 2 becomes 1.
  struct Clamp {
    bool gray;
    float in, out;
  } clamps[] = {{false, 15, 10}, {false, -1, 0}, {true, 2, 1}};
  for (const Clamp& c : clamps) {
    if (c.gray) {
      g->set_grayScaleAmount(c.in);
      EXPECT_EQ(g->grayScaleAmount(), c.out);
    } else {
      g->set_lightScaleAmount(c.in);
      EXPECT_EQ(g->lightScaleAmount(), c.out);
    }
  }
  // Disabling gives the image its default material back and drops the component's own one.
  g->set_enabled(false);
  EXPECT_EQ(a->material(), Graphic::defaultGraphicMaterial());
  EXPECT_EQ(g->selfMaterial(), nullptr);
}

TEST_F(UiEffects, WithoutTheGreyShaderTheDefaultMaterialIsKept) {
  // WithEffectShaders is left out on purpose. The look is asked for twice, on adding the component
  // and on setting 0.5, but the failed lookup may be logged only once.
  auto* a = Place("A", 100, 100, 10, 10)->AddComponent<Image>();
  auto* g = a->gameObject()->AddComponent<ImageGray>();
  EXPECT_EQ(a->material(), Graphic::defaultGraphicMaterial());
  g->set_grayScaleAmount(0.5f);
  EXPECT_EQ(a->material(), Graphic::defaultGraphicMaterial());
  EXPECT_EQ(log_->Count("查找shader失败"), 1);  // the lookup is logged once
}

TEST_F(UiEffects, GreyScreenshotsAtOneHalfAndLightTwo) {
  WithEffectShaders();
  // Pure red has a luminance of 0.299 * 255 = 76. At grey 0.5 the result is halfway between the
  // colour and its grey: red (255 + 76) / 2 = 165, the others 76 / 2 = 38. Light 2 doubles 76 to
  // 152, while 255 stays at the top of its range. The tolerance of 2 covers rounding.
  struct Case {
    float gray, light;
    int r, g, b;
  } cases[] = {{1, 1, 76, 76, 76}, {0.5f, 1, 165, 38, 38}, {1, 2, 152, 152, 152},
               {0, 2, 255, 0, 0}, {0, 1, 255, 0, 0}};
  auto* img = Place("Red", 100, 100, 60, 60)->AddComponent<Image>();
  img->set_color(Color::red());
  auto* g = img->gameObject()->AddComponent<ImageGray>();
  for (const Case& c : cases) {
    g->set_grayScaleAmount(c.gray);
    g->set_lightScaleAmount(c.light);
    const Color32 p = At(Shot(), 100, 100);
    EXPECT_NEAR(p.r, c.r, 2) << c.gray << " " << c.light;
    EXPECT_NEAR(p.g, c.g, 2) << c.gray << " " << c.light;
    EXPECT_NEAR(p.b, c.b, 2) << c.gray << " " << c.light;
  }
}

// ---- lines, particle clipping, sort orders ---------------------------------------------------------------

TEST_F(UiEffects, DrawLineStretchesAndTurnsTheRectangle) {
  GameObject* go = Place("Line", 0, 0, 1, 1);
  go->AddComponent<Image>();
  auto* line = go->AddComponent<ImageDrawLine>();
  line->lineWidth = 4;
  // The length becomes the width and lineWidth the height, so (0, 0) to (0, 10) gives 10 x 4. The
  // pivot is the centre, hence the position (0, 5) halfway along, and the turn is 90 degrees.
  line->DrawLine(Vector2(0, 0), Vector2(0, 10));
  EXPECT_EQ(Rt(line)->sizeDelta(), Vector2(10, 4));
  EXPECT_EQ(Rt(line)->anchoredPosition(), Vector2(0, 5));
  EXPECT_NEAR(Rt(line)->eulerAngles().z, 90, 1e-3);
  line->DrawLine(Vector2(10, 0), Vector2(0, 0));
  // A line pointing left may be reported as 180 or -180 degrees. Adding 360 and taking the
  // remainder maps both to 180.
  EXPECT_NEAR(std::fmod(Rt(line)->eulerAngles().z + 360, 360), 180, 1e-3);
}

// Two scroll views share one particle material. The masks must work on copies, so that neither the
// shared material nor the other view is affected, and destroying one mask must leave the other
// working.
TEST_F(UiEffects, EachParticleMaskOwnsItsMaterialAndClipsOnlyItsOwnCopies) {
  WithEffectShaders();
  Shader::Description d;
  d.name = "Particles/Stencil";
  d.properties = {{"_Stencil", ShaderPropertyType::Float, {}, "white"}, {"_StencilComp", ShaderPropertyType::Float, {}, "white"}};
  Material* shared = Material::Create(Shader::Create(d));
  Shader::Description pd;
  pd.name = "Particles/Plain";
  pd.properties = {{"_Stencil", ShaderPropertyType::Float, {}, "white"}};  // no "_StencilComp"
  Material* plainMat = Material::Create(Shader::Create(pd));
  // Builds a scroll view with a particle effect below it and a second effect below that one. The
  // inner effect's shader lacks "_StencilComp", so it shows what happens to a material that cannot
  // be clipped.
  auto view = [&](const char* name) {
    GameObject* v = Place(name, 100, 100, 50, 50);
    v->AddComponent<ScrollRect>();
    GameObject* fx = GameObject::Create(std::string(name) + "Fx");
    fx->transform()->SetParent(v->transform(), false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->renderer()->set_sharedMaterial(shared);
    GameObject* other = GameObject::Create("Plain");
    other->transform()->SetParent(fx->transform(), false);
    other->AddComponent<ParticleSystem>()->renderer()->set_sharedMaterial(plainMat);
    return std::pair(v, fx);
  };
  auto [v1, fx1] = view("View1");
  auto [v2, fx2] = view("View2");
  GameObject* none = GameObject::Create("Loose");
  // No scroll view lies above this object, so the mask finds nothing to work on and must cope with
  // that.
  EXPECT_EQ(none->AddComponent<ParticleMask>()->maskObject(), nullptr);

  // Only the second view gets an image beforehand. The first has none, so its mask has to add one;
  // the second must not end up with two.
  v2->AddComponent<Image>();
  auto* m1 = fx1->AddComponent<ParticleMask>();
  auto* m2 = fx2->AddComponent<ParticleMask>();
  EXPECT_EQ(v2->GetComponents<Image>().size(), 1u);  // the existing image is used
  auto* img1 = v1->GetComponent<Image>();
  auto* img2 = v2->GetComponent<Image>();
  EXPECT_EQ(img1->color().a, 0.0f);
  EXPECT_EQ(img1->material(), m1->maskMaterial());
  EXPECT_EQ(img2->material(), m2->maskMaterial());
  EXPECT_NE(m1->maskMaterial(), m2->maskMaterial());
  // lastMaskMaterial is shared by all masks and names the latest one. It no longer tells anything
  // about m1, which is why a mask's own material is read from the mask.
  EXPECT_EQ(ParticleMask::lastMaskMaterial(), m2->maskMaterial());
  Material* c1 = fx1->GetComponent<ParticleSystem>()->renderer()->sharedMaterial();
  EXPECT_NE(c1, shared);
  EXPECT_EQ(c1->GetInt("_Stencil"), 1);
  EXPECT_EQ(c1->GetInt("_StencilComp"), 3);
  EXPECT_EQ(shared->GetInt("_StencilComp"), 0);  // the shared material is not clipped
  // The inner effect keeps the very same material object: without "_StencilComp" no clipped copy
  // is made.
  EXPECT_EQ(fx1->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>()->renderer()->sharedMaterial(), plainMat);

  // Destroying the first mask gives its particles the shared material back. The second view's
  // image and its clipped copy stay as they were.
  Object::DestroyImmediate(m1);
  EXPECT_EQ(img2->material(), m2->maskMaterial());  // the other view keeps its mask
  EXPECT_NE(m2->maskMaterial(), nullptr);
  EXPECT_EQ(fx1->GetComponent<ParticleSystem>()->renderer()->sharedMaterial(), shared);
  EXPECT_NE(fx2->GetComponent<ParticleSystem>()->renderer()->sharedMaterial(), shared);

  // The mask draws nothing visible.
  Texture2D* shot = Shot();
  EXPECT_TRUE(At(shot, 100, 100) == Color32(0, 0, 0, 255));
}

TEST_F(UiEffects, TheStencilMaterialOfAScrollViewLivesWhileAnyOfItsMasksLives) {
  WithEffectShaders();
  Shader::Description d;
  d.name = "Particles/Stencil";
  d.properties = {{"_Stencil", ShaderPropertyType::Float, {}, "white"}, {"_StencilComp", ShaderPropertyType::Float, {}, "white"}};
  Material* shared = Material::Create(Shader::Create(d));
  // Runs once for each order of destruction. Both masks use the same image, so it must not matter
  // whether the mask that came first or the one that came second goes first.
  for (int destroyedFirst : {0, 1}) {
    SCOPED_TRACE(destroyedFirst);
    GameObject* v = Place("View", 100, 100, 50, 50);
    v->AddComponent<ScrollRect>();
    ParticleMask* masks[2];
    ParticleSystem* effects[2];
    for (int i = 0; i < 2; ++i) {
      GameObject* fx = GameObject::Create("Fx" + std::to_string(i));
      fx->transform()->SetParent(v->transform(), false);
      effects[i] = fx->AddComponent<ParticleSystem>();
      effects[i]->renderer()->set_sharedMaterial(shared);
      masks[i] = fx->AddComponent<ParticleMask>();
    }
    auto* image = v->GetComponent<Image>();
    Material* writer = image->material();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->shader()->name(), ParticleMask::kMaskShader);
    Object::DestroyImmediate(masks[destroyedFirst]);
    const int alive = 1 - destroyedFirst;
    // The image still writes the stencil the other mask's particles test.
    ASSERT_NE(image->material(), nullptr);
    EXPECT_EQ(image->material()->shader()->name(), ParticleMask::kMaskShader);
    EXPECT_EQ(image->material(), masks[alive]->maskMaterial());
    EXPECT_FALSE(image->material()->IsDestroyed());
    EXPECT_EQ(effects[alive]->renderer()->sharedMaterial()->GetInt("_StencilComp"), 3);
    // The last mask takes the material with it.
    Material* last = masks[alive]->maskMaterial();
    // The reference is taken while the material is alive. It doesn't keep the material, and it
    // reads as null once the material is destroyed, so it can be checked afterwards where the raw
    // pointer could not.
    const Ref<Material> lastRef(last);
    Object::DestroyImmediate(masks[alive]);
    EXPECT_EQ(lastRef.get(), nullptr);
    Object::DestroyImmediate(v);
  }
}

TEST_F(UiEffects, RenderersTakeTheNearestCanvasOrderAbove) {
  GameObject* outer = GameObject::Create("Outer");
  outer->AddComponent<Canvas>()->set_sortingOrder(2);
  GameObject* inner = GameObject::Create("Inner");
  inner->transform()->SetParent(outer->transform(), false);
  auto* ic = inner->AddComponent<Canvas>();
  // Override sorting gives the nested canvas an order of its own. The effect below it must then
  // take 5 from this nearest canvas and not 2 from the outer one.
  ic->set_overrideSorting(true);
  ic->set_sortingOrder(5);
  GameObject* fx = GameObject::Create("Fx");
  fx->transform()->SetParent(inner->transform(), false);
  auto* r = fx->AddComponent<ParticleSystem>()->renderer();
  fx->AddComponent<RendererAutoResetOrder>();
  GameObject* self = GameObject::Create("Self");
  self->AddComponent<Canvas>()->set_sortingOrder(9);
  auto* r2 = self->AddComponent<ParticleSystem>()->renderer();
  // This renderer shares its object with a canvas of order 9. A canvas on the same object does not
  // count as above, so the 1 set here must survive the tick.
  r2->set_sortingOrder(1);
  self->AddComponent<RendererAutoResetOrder>();
  Tick();
  EXPECT_EQ(r->sortingOrder(), 5);
  EXPECT_EQ(r2->sortingOrder(), 1);
}

}  // namespace

namespace {

TEST_F(UiEffects, AMissingShaderOrCanvasIsLoggedOnceAndTheGraphicKeepsItsMaterial) {
  Material* own = Material::Create(Shader::Find("UI/Default"));
  // Two objects with the same problems show that the messages are logged once in total and not
  // once per component. In both cases the text must keep the material it was given beforehand.
  for (const char* name : {"Loose1", "Loose2"}) {
    GameObject* go = CreateUIObject(name);  // not under a canvas
    auto* text = go->AddComponent<Text>();
    text->set_material(own);
    auto* o = go->AddComponent<OutlineEx>();
    EXPECT_EQ(o->material(), nullptr);
    EXPECT_EQ(text->material(), own);
  }
  EXPECT_EQ(log_->Count("is not under a canvas"), 1);
  EXPECT_EQ(log_->Count("查找shader失败"), 1);

  GameObject* v = Place("View", 100, 100, 50, 50);
  v->AddComponent<ScrollRect>();
  // The image and its material are in place before the mask arrives, so a mask without a shader
  // has something it could spoil.
  auto* img = v->AddComponent<Image>();
  img->set_material(own);
  GameObject* fx = GameObject::Create("Fx");
  fx->transform()->SetParent(v->transform(), false);
  auto* mask = fx->AddComponent<ParticleMask>();
  EXPECT_EQ(mask->maskMaterial(), nullptr);
  EXPECT_EQ(img->material(), own);
  fx->AddComponent<ParticleMask>();
  EXPECT_EQ(log_->Count("查找shader失败"), 2);  // the mask shader's lookup, once
}

}  // namespace

#include "engine/physics/Collider2D.h"
#include "engine/render/Mesh.h"
#include "engine/ui/CanvasRenderer.h"

namespace {

TEST_F(UiEffects, ColliderImagesHitThroughTheColliderAndMeshRenderersFeedTheCanvasRenderer) {
  auto* img = Place("Shape", 100, 100, 100, 100)->AddComponent<Collider2DImage>();
  // The rectangle covers 50..150, so (190, 190) is outside it and still counts as a hit. Once a
  // collider is present, the collider alone decides.
  EXPECT_TRUE(img->IsRaycastLocationValid(Vector2(190, 190), nullptr));  // a plain image without collider
  auto* circle = img->gameObject()->AddComponent<CircleCollider2D>();
  circle->set_radius(10);
  // The screen point is taken as a world point: the collider sits at the object's world position.
  const Vector3 at = img->transform()->position();
  // The radius is 10, so a point 5 away from the centre hits and one 20 away misses, although both
  // lie inside the image's rectangle.
  EXPECT_TRUE(img->IsRaycastLocationValid(Vector2(at.x + 5, at.y), nullptr));
  EXPECT_FALSE(img->IsRaycastLocationValid(Vector2(at.x + 20, at.y), nullptr));

  GameObject* go = Place("Mesh", 100, 100, 10, 10);
  auto* r = go->AddComponent<UIMeshRenderer>();
  ASSERT_NE(r->canvasRenderer(), nullptr);
  // SetMesh is called three times, with one more requirement met each time. A missing mesh is
  // reported first, then a missing material, and the canvas renderer stays empty until both are
  // there.
  r->SetMesh();
  EXPECT_EQ(log_->Count("Mesh is null."), 1);
  Mesh* mesh = ObjectStore::New<Mesh>();
  // A square of 100 units around the object, much larger than its 10 x 10 rectangle. The four
  // corners are shared by two triangles, so four vertices reach the canvas renderer.
  mesh->set_vertices({{-50, -50, 0}, {-50, 50, 0}, {50, 50, 0}, {50, -50, 0}});
  mesh->set_colors({Color::green(), Color::green(), Color::green(), Color::green()});
  mesh->set_triangles({0, 1, 2, 2, 3, 0});
  r->mesh = Ref<Mesh>(mesh);
  r->SetMesh();
  EXPECT_EQ(log_->Count("Material is null."), 1);
  EXPECT_TRUE(r->canvasRenderer()->vertices().empty());
  r->material = Ref<Material>(Material::Create(Shader::Find("UI/Default")));
  r->SetMesh();
  EXPECT_EQ(r->canvasRenderer()->vertices().size(), 4u);
  EXPECT_FALSE(r->canvasRenderer()->cull());
  EXPECT_FALSE(r->canvasRenderer()->hasRectClipping());
  EXPECT_TRUE(At(Shot(), 100, 100) == Color32(0, 255, 0, 255));
  // Disabling must empty the canvas renderer at once, without a tick, or the mesh would go on
  // being drawn.
  r->set_enabled(false);
  EXPECT_TRUE(r->canvasRenderer()->vertices().empty());
}

}  // namespace
