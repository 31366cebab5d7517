/*
 * Checks images from the file format to the drawn pixel: PNG and JPEG round trips, UI drawn to the
 * screen and to a camera's texture, mesh effects, and the pool of temporary render textures. The
 * drawing tests lay out UI objects at known pixel positions, let the rasterizer run and compare
 * single pixels of the result. The fixture sets a 64 x 48 screen, so the expected positions can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A mesh effect that paints every vertex green and drops the second triangle.
class GreenHalf : public BaseMeshEffect {
 public:
  // The stream holds three vertices per triangle, six for a plain image, so keeping three keeps
  // the first triangle. The helper must be cleared before the stream goes back in, or the old quad
  // would still be there beside it. The input needs at least one triangle, since resize() would
  // pad a shorter stream with blank vertices.
  void ModifyMesh(VertexHelper& vh) override {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    stream.resize(3);
    for (UIVertex& v : stream) v.color = Color32(0, 255, 0, 255);
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
  }
};

class RenderImageTest : public testsupport::EngineTest {
 protected:
  // The size is set before any canvas exists, so every canvas built by the tests is laid out for
  // this screen.
  void SetUp() override {
    EngineTest::SetUp();
    DeviceProfile p;
    p.screenWidth = 64;
    p.screenHeight = 48;
    DeviceProfile::Set(p);
  }
  // An image covering the screen pixels [x, x + w) x [y, y + h) of an overlay canvas.
  Image* Place(Transform* parent, int x, int y, int w, int h, Color c) {
    GameObject* go = CreateUIObject("Image", parent);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    // With anchors and pivot at the lower-left corner, the anchored position is the distance
    // between the corners of parent and child.
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    auto* prt = dynamic_cast<RectTransform*>(parent);
    // Turns the screen position into the parent's space, then measures it from the parent's
    // lower-left corner. For a parent 64 wide with its pivot in the middle, x = 10 becomes -22
    // locally, and -22 - (-32) = 10. The parent must have its final size and place by now, as both
    // are read here.
    const Vector3 o = parent->InverseTransformPoint(Vector3(static_cast<float>(x), static_cast<float>(y), 0));
    rt->set_anchoredPosition({o.x - prt->rect().x, o.y - prt->rect().y});
    rt->set_sizeDelta({static_cast<float>(w), static_cast<float>(h)});
    auto* img = go->AddComponent<Image>();
    img->set_color(c);
    return img;
  }
  // No range check: callers keep x and y inside the texture.
  static Color32 At(const Texture* t, int x, int y) { return t->pixels()[static_cast<size_t>(y) * t->width() + x]; }
};

TEST_F(RenderImageTest, PngRoundTripKeepsEveryPixel) {
  struct Case {
    TextureFormat format;
    bool alpha;
  };
  for (const Case c : {Case{TextureFormat::RGBA32, true}, Case{TextureFormat::RGB24, false}}) {
    // Width and height differ, and each pixel gets its own colour, so swapped sizes or moved rows
    // can't go unnoticed.
    Texture2D* t = Texture2D::Create(5, 3, c.format, false);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) t->SetPixel(x, y, Color32(static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7, static_cast<uint8_t>(100 + x)));
    t->Apply();
    const std::string png = t->EncodeToPNG();
    // 33 bytes are the 8-byte signature plus the 25 bytes of the IHDR chunk, so this also makes
    // the index below valid. The colour type is at 25: 8 for the signature, 8 for chunk length and
    // type, 8 for the sizes and 1 for the bit depth.
    ASSERT_GT(png.size(), 33u);
    // IHDR colour type: 6 = RGBA, 2 = RGB.
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(png[25])), c.alpha ? 6 : 2);
    // Starts at another size on purpose, since loading has to resize the texture.
    Texture2D* back = Texture2D::Create(1, 1);
    ASSERT_TRUE(back->LoadImage(png));
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        // Compares with what the source texture returns, not with the colours passed in, because
        // RGB24 does not keep the alpha values set above.
        const Color32 a = Color32(t->GetPixel(x, y)), b = Color32(back->GetPixel(x, y));
        EXPECT_TRUE(a == b) << x << "," << y << " " << ToText(a) << " vs " << ToText(b);
      }
  }
  // JPEG is lossy but close; garbage is refused and leaves the texture as it was.
  Texture2D* t = Texture2D::Create(16, 16, TextureFormat::RGB24, false);
  // A single flat colour gives the lossy format no edges to distort, so a tolerance of 0.05, about
  // 13 of 255 levels, is enough.
  t->SetPixels32(std::vector<Color32>(256, Color32(200, 40, 90, 255)));
  Texture2D* j = Texture2D::Create(2, 2);
  ASSERT_TRUE(j->LoadImage(t->EncodeToJPG(95)));
  EXPECT_EQ(j->format(), TextureFormat::RGB24);
  EXPECT_NEAR(j->GetPixel(8, 8).r, 200 / 255.0f, 0.05f);
  EXPECT_FALSE(j->LoadImage("not an image"));
  EXPECT_EQ(j->width(), 16);
  // New textures start with the engine's grey.
  EXPECT_TRUE(Color32(Texture2D::Create(2, 2)->GetPixel(0, 0)) == Color32(205, 205, 205, 205));
}

TEST_F(RenderImageTest, RasterizerDrawsCanvasImagesIntoTheScreen) {
  GameObject* root = CreateUIObject("Canvas");
  root->AddComponent<Canvas>();
  // Covers columns 10 to 29 and rows 10 to 19. The blue image covers columns 20 to 39 and rows 15
  // to 24 and, as the later sibling, is drawn on top.
  Place(root->transform(), 10, 10, 20, 10, Color(1, 0, 0, 1));
  Place(root->transform(), 20, 15, 20, 10, Color(0, 0, 1, 0.5f));  // half over the red one
  Image* masked = nullptr;
  {
    Image* viewport = Place(root->transform(), 40, 30, 10, 10, Color(0, 1, 0, 1));
    viewport->gameObject()->AddComponent<Mask>()->set_showMaskGraphic(false);
    // The strip spans columns 35 to 59 and rows 30 to 34, wider than the mask's columns 40 to 49
    // but lower than its rows 30 to 39, so there are pixels to test in one and not in the other.
    masked = Place(viewport->transform(), 35, 30, 25, 5, Color(1, 1, 1, 1));
  }
  Tick();
  SoftwareRasterizer::RenderScreen();
  Texture2D* screen = SoftwareRasterizer::ScreenTexture();
  ASSERT_EQ(screen->width(), 64);
  ASSERT_EQ(screen->height(), 48);
  EXPECT_TRUE(At(screen, 12, 12) == Color32(255, 0, 0, 255));
  EXPECT_TRUE(At(screen, 29, 12) == Color32(255, 0, 0, 255));
  EXPECT_TRUE(At(screen, 30, 12) == Color32(0, 0, 0, 255));  // right of the red image
  EXPECT_TRUE(At(screen, 9, 12) == Color32(0, 0, 0, 255));
  const Color32 blend = At(screen, 25, 17);  // blue at 50 % over red
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(blend.r, 128, 1);
  EXPECT_NEAR(blend.b, 128, 1);
  const Color32 overBlack = At(screen, 35, 20);
  EXPECT_NEAR(overBlack.b, 128, 1);
  EXPECT_EQ(overBlack.r, 0);
  // The mask shows the white strip only inside its own rectangle and hides its own graphic.
  EXPECT_TRUE(At(screen, 42, 32) == Color32(255, 255, 255, 255));
  // Column 37 is in the strip but left of the mask. The next pixel is in the mask but above the
  // strip, where the mask's own green would show if it were drawn.
  EXPECT_TRUE(At(screen, 37, 32) == Color32(0, 0, 0, 255));
  EXPECT_TRUE(At(screen, 45, 37) == Color32(0, 0, 0, 255));
  // Edges: the red image covers exactly 20 x 10 pixels.
  int red = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (At(screen, x, y) == Color32(255, 0, 0, 255)) ++red;
  // The blue image overlaps 10 columns and 5 rows of the red one, and those 50 pixels are no
  // longer pure red: 200 - 50 = 150.
  EXPECT_EQ(red, 20 * 10 - 10 * 5);
  (void)masked;
}

TEST_F(RenderImageTest, SpritesTextAndCameraTargetsReachTheirPixels) {
  // A 2 x 1 sprite texture: left half green, right half blue, nearest sampling.
  Texture2D* tex = Texture2D::Create(2, 1, TextureFormat::RGBA32, false);
  // Neither texel has any red in it, so red found later can come only from the text.
  tex->SetPixel(0, 0, Color(0, 1, 0, 1));
  tex->SetPixel(1, 0, Color(0, 0, 1, 1));
  tex->Apply();
  Sprite* sprite = Sprite::Create(tex, Rect(0, 0, 2, 1), Vector2(0.5f, 0.5f));
  ASSERT_NE(sprite, nullptr);

  GameObject* camGo = GameObject::Create("UICamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->set_orthographic(true);
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(0, 0, 0, 1));
  RenderTexture* rt = RenderTexture::GetTemporary(32, 16, 0);
  cam->set_targetTexture(rt);

  GameObject* root = CreateUIObject("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(cam);
  root->set_layer(5);
  Tick();
  // The canvas takes its width from the camera's 32-pixel target, not from the 64-pixel screen.
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 32, 1e-3f);
  // Anchors at opposite corners with no extra size make the object fill the canvas, so the
  // sprite's green half covers columns 0 to 15 and the blue half 16 to 31.
  auto stretch = [&](const char* name) {
    GameObject* go = CreateUIObject(name, root->transform());
    auto* r = dynamic_cast<RectTransform*>(go->transform());
    r->set_anchorMin({0, 0});
    r->set_anchorMax({1, 1});
    r->set_sizeDelta({0, 0});
    return go;
  };
  Image* img = stretch("Image")->AddComponent<Image>();
  img->set_sprite(sprite);
  // A text label drawn above the image.
  auto* label = stretch("Label")->AddComponent<Text>();
  label->set_alignment(TextAnchor::MiddleCenter);
  label->set_text(std::string("W"));
  label->set_fontSize(12);
  label->set_color(Color(1, 0, 0, 1));
  cam->Render();
  // Exactly one, so the Tick() above did not render this camera by itself.
  EXPECT_EQ(cam->renderCount(), 1);
  // Columns 4 and 28 are well to the sides of the centred letter, so they show the sprite alone.
  EXPECT_TRUE(At(rt, 4, 8) == Color32(0, 255, 0, 255));
  EXPECT_TRUE(At(rt, 28, 8) == Color32(0, 0, 255, 255));
  int reddish = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x)
      if (At(rt, x, y).r > 128) ++reddish;
  EXPECT_GT(reddish, 4);  // the glyph was drawn from the font atlas

  // Reading the active render texture back into a texture, as a screenshot does.
  RenderTexture::set_active(rt);
  Texture2D* shot = Texture2D::Create(32, 16, TextureFormat::RGB24, false);
  // Reads from the active render texture, which is why it is set before and cleared again
  // afterwards.
  shot->ReadPixels(Rect(0, 0, 32, 16), 0, 0);
  shot->Apply();
  RenderTexture::set_active(nullptr);
  EXPECT_TRUE(Color32(shot->GetPixel(28, 8)) == Color32(0, 0, 255, 255));
  // A camera that does not see the UI layer draws only its background.
  cam->set_cullingMask(1 << 0);
  cam->Render();
  // The mask lets through layer 0 alone while the canvas is on layer 5, so the clear colour
  // replaces the earlier green.
  EXPECT_TRUE(At(rt, 4, 8) == Color32(0, 0, 0, 255));
  RenderTexture::ReleaseTemporary(rt);
}

TEST_F(RenderImageTest, MeshModifiersChangeWhatIsDrawn) {
  GameObject* root = CreateUIObject("Canvas");
  root->AddComponent<Canvas>();
  Image* img = Place(root->transform(), 0, 0, 64, 48, Color::white());
  auto* effect = img->gameObject()->AddComponent<GreenHalf>();
  // Three indices and not six: the effect has already been applied to the mesh before anything is
  // drawn.
  EXPECT_EQ(img->meshIndices().size(), 3u);
  SoftwareRasterizer::RenderScreen();
  Texture2D* screen = SoftwareRasterizer::ScreenTexture();
  // Triangle (0,0)-(0,48)-(64,48): the upper-left half.
  EXPECT_TRUE(At(screen, 5, 40) == Color32(0, 255, 0, 255));
  // The triangle's long edge is y = 0.75 * x. At x = 60 that is 45, so row 5 is below it and stays
  // empty, while (5, 40) is well above it.
  EXPECT_TRUE(At(screen, 60, 5) == Color32(0, 0, 0, 255));
  effect->set_enabled(false);
  EXPECT_EQ(img->meshIndices().size(), 6u);
  SoftwareRasterizer::RenderScreen();
  // The pointer from before the second render is still good: the screen is drawn again into the
  // same texture.
  EXPECT_TRUE(At(screen, 60, 5) == Color32(255, 255, 255, 255));
}

TEST_F(RenderImageTest, TemporaryRenderTexturesArePooledByDescription) {
  RenderTexture* a = RenderTexture::GetTemporary(64, 32, 16);
  RenderTexture* b = RenderTexture::GetTemporary(64, 32, 16);
  // Both are in use at once, so the same description must not hand out one texture twice.
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->isTemporary());
  EXPECT_EQ(RenderTexture::temporaryInUseCount(), 2);
  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(a);  // a second release changes nothing
  // If the second release counted, this would be 0 although b is still in use.
  EXPECT_EQ(RenderTexture::temporaryInUseCount(), 1);
  EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 16), a);  // reused
  RenderTexture* c = RenderTexture::GetTemporary(64, 32, 24);  // other depth: a new one
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(RenderTexture::temporaryCount(), 3);
  RenderTexture::ReleaseTemporary(b);
  RenderTexture::ReleaseTemporary(c);
  // Lets the test ask whether c still exists after the pool may have destroyed it; the reference
  // does not keep it alive.
  Ref<RenderTexture> unused(c);
  Tick(RenderTexture::kPoolFrames + 2);
  // b and c have been idle for more than kPoolFrames frames and are destroyed during this call. a
  // has just been returned, so it stays, which leaves a count of 1.
  RenderTexture::ReleaseTemporary(a);  // releasing purges what stayed unused too long
  EXPECT_FALSE(unused.alive());
  EXPECT_EQ(RenderTexture::temporaryCount(), 1);
  RenderTexture* plain = RenderTexture::Create(8, 8, 0);
  RenderTexture::ReleaseTemporary(plain);  // not pooled: ignored
  EXPECT_FALSE(plain->IsDestroyed());
}

}  // namespace
