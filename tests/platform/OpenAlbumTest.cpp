// The photo crop panel: quarter turns, the cut-out sampler, the fit to 80 % of the UI, the zoom,
// upload and cancel, and bad album data.
#include <cmath>
#include <fstream>

#include "engine/host/DesktopAlbum.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "launcher/UiManager.h"
#include "net/Base64.h"
#include "net/EncryptUtil.h"
#include "platform/OpenAlbum.h"
#include "ui/events/MyDrag.h"
#include "platform/PlatformTestSupport.h"
#include "scripting/ScriptModules.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using engine::Vector2;
using Angle = OpenAlbum::TextureRotateAngle;

// Each pixel records its own position, so a test can tell where a moved pixel came from: (2, 1)
// becomes (2, 1, 21, 255). Rows are the outer loop to match the row-by-row order of SetPixels32.
// Channels are bytes, so positions are only unique in small pictures.
Texture2D* Numbered(int w, int h) {
  auto* t = Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false);
  std::vector<Color32> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(Color32(x, y, 10 * x + y, 255));
  t->SetPixels32(px);
  return t;
}
std::vector<Color32> Px(Texture2D* t) { return t->GetPixels32(); }
// Index is row times width plus column. Each call copies the whole texture, which is fine for the
// few pixels checked here.
Color32 At(Texture2D* t, int x, int y) { return Px(t)[static_cast<size_t>(y) * t->width() + x]; }

// Builds the crop panel in code instead of from a template and wires its parts by hand. Tests then
// play the host by calling the album's callbacks and the player by calling its click methods.
class OpenAlbumTest : public platformtest::PlatformTest {
 protected:
  // The reference count is taken after the script modules are registered, so that Refs() reports
  // only what a test adds. The canvas, the host's album and all parts must be in place before the
  // closing Tick, because Start uses them.
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(Vorkelgame::RegisterScriptModules(*state_));
    base_ = state_->RefCount();
    auto* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    // Every expected photo size below derives from this: 80 % of 1280 x 720 is 1024 x 576.
    root->AddComponent<engine::ui::CanvasScaler>()->set_referenceResolution(Vector2(1280, 720));
    UiManager::Instance().UIRoot = engine::Ref<engine::GameObject>(root);
    // The host's answer to the album opened by Start is a cancel, which arrives on a later tick. A
    // test that registers a receiver and then ticks will therefore see that receiver cancelled.
    engine::DesktopAlbum::Cancel("not yet").Install(engine::HostActivity::Current());
    panelObj_ = Part("AlbumPanel", root);
    album_ = panelObj_->AddComponent<OpenAlbum>();
    album_->image = Part("Image", panelObj_)->AddComponent<engine::ui::Image>();
    album_->photoSlider = Part("Slider", panelObj_)->AddComponent<engine::ui::Slider>();
    album_->btnRotate = Part("Rotate", panelObj_)->AddComponent<engine::ui::Button>();
    album_->btnUpLoad = Part("Upload", panelObj_)->AddComponent<engine::ui::Button>();
    album_->txtUpLoading = Part("Uploading", panelObj_)->AddComponent<engine::ui::Text>();
    album_->imgMasks = {Part("MaskHead", panelObj_), Part("MaskUnion", panelObj_)};
    // Each mask needs a MyDrag, since choosing an upload type hands the matching frame to the
    // shown mask's drag.
    for (auto& mask : album_->imgMasks) mask->AddComponent<Vorkelgame::MyDrag>();
    auto* head = Part("FrameHead", panelObj_)->GetComponent<engine::RectTransform>();
    auto* union_ = Part("FrameUnion", panelObj_)->GetComponent<engine::RectTransform>();
    // The two frames differ in size and shape, so a scale or an upload taken from the wrong one
    // gives wrong numbers.
    head->set_sizeDelta(Vector2(200, 200));
    union_->set_sizeDelta(Vector2(300, 150));
    album_->rangeObjArray = {head, union_};
    album_->testImage = Part("Test", panelObj_)->AddComponent<engine::ui::Image>();
    Tick();  // Start
  }
  engine::GameObject* Part(const std::string& name, engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // The name holds only the width, so a second photo of the same width overwrites the first. The
  // stream is a temporary and closes at the end of its statement, so the file is complete when the
  // path is returned.
  std::string WritePng(int w, int h) {
    std::string path = (temp_->path() / ("photo" + std::to_string(w) + ".png")).string();
    std::ofstream(path, std::ios::binary) << Numbered(w, h)->EncodeToPNG();
    return path;
  }
  // Looks at the part's own flag only; a hidden parent does not count.
  bool Shown(engine::Component* c) { return c->gameObject()->activeSelf(); }

  engine::GameObject* panelObj_ = nullptr;
  OpenAlbum* album_ = nullptr;
};

TEST_F(OpenAlbumTest, QuarterTurnsOfThreeByTwoPixels) {
  Texture2D* src = Numbered(3, 2);
  // No turn returns the very same texture, not a copy, so a change to the result would change the
  // source too.
  EXPECT_EQ(OpenAlbum::RotateTexture(src, Angle::AngleNone), src);
  Texture2D* r90 = OpenAlbum::RotateTexture(src, Angle::Angle90);
  ASSERT_EQ(r90->width(), 2);
  ASSERT_EQ(r90->height(), 3);
  // Source (i, j) lands at (height - 1 - j, i).
  EXPECT_EQ(At(r90, 1, 0), At(src, 0, 0));
  // Source (2, 1) in a picture of height 2 lands at (2 - 1 - 1, 2) = (0, 2).
  EXPECT_EQ(At(r90, 0, 2), At(src, 2, 1));
  Texture2D* r180 = OpenAlbum::RotateTexture(src, Angle::Angle180);
  // A half turn mirrors both axes: (i, j) lands at (width - 1 - i, height - 1 - j), so (0, 0) goes
  // to (2, 1).
  EXPECT_EQ(At(r180, 2, 1), At(src, 0, 0));
  Texture2D* r270 = OpenAlbum::RotateTexture(src, Angle::Angle270);
  // Three quarters send (i, j) to (j, width - 1 - i): (0, 0) goes to (0, 2) and (2, 1) to (1, 0).
  EXPECT_EQ(At(r270, 0, 2), At(src, 0, 0));
  EXPECT_EQ(At(r270, 1, 0), At(src, 2, 1));
  Texture2D* t = src;
  // The size alternates between 2 x 3 and 3 x 2, so mixing up width and height in any turn would
  // break the round trip.
  for (int i = 0; i < 4; ++i) t = OpenAlbum::RotateTexture(t, Angle::Angle90);
  EXPECT_EQ(Px(t), Px(src));
}

TEST_F(OpenAlbumTest, CutOutCopiesWholePixelsAndClampsAtTheEdges) {
  Texture2D* src = Numbered(4, 3);
  Texture2D* cut = OpenAlbum::ScaleTextureCutOut(src, 1, 1, 2, 2);
  ASSERT_EQ(cut->width(), 2);
  EXPECT_EQ(cut->anisoLevel(), 2);
  EXPECT_EQ(At(cut, 0, 0), At(src, 1, 1));
  EXPECT_EQ(At(cut, 1, 1), At(src, 2, 2));
  // Negative offsets clamp at the first column and row; beyond the far edge the last repeats.
  Texture2D* edge = OpenAlbum::ScaleTextureCutOut(src, -2, -1, 7.5f, 5);
  // A width of 7.5 gives 8 columns.
  ASSERT_EQ(edge->width(), 8);
  ASSERT_EQ(edge->height(), 5);
  EXPECT_EQ(At(edge, 0, 0), At(src, 0, 0));
  // Output (7, 4) reads source (-2 + 7, -1 + 4) = (5, 3), which clamps to the last pixel (3, 2).
  EXPECT_EQ(At(edge, 7, 4), At(src, 3, 2));
  Texture2D* half = OpenAlbum::ScaleTextureCutOut(src, 0.5f, 0, 1, 1);
  // Blue is 10 * x + y, so an offset of half a pixel reads between 0 and 10 and shows that
  // neighbours are blended.
  EXPECT_EQ(At(half, 0, 0).b, 5);  // halfway between 0 and 10
}

TEST_F(OpenAlbumTest, StartHidesThePanelAndOpensTheAlbum) {
  // The panel passes its object name to the host along with the request.
  EXPECT_EQ(HostCalls(), std::vector<std::string>{"openAlbum(AlbumPanel)"});
  EXPECT_FALSE(Shown(album_->photoSlider.get()));
  EXPECT_FALSE(Shown(album_->image.get()));
  EXPECT_FALSE(album_->imgMasks[0]->activeSelf());
  EXPECT_EQ(album_->rangeObject(), album_->rangeObjArray[0].get());
  // Upload types count from 1 and the frame and mask arrays from 0, so type 2 selects entry 1.
  album_->SetUpLoadType(2);
  EXPECT_EQ(album_->rangeObject(), album_->rangeObjArray[1].get());
  // The shown mask pans within the chosen frame.
  auto* drag = album_->imgMasks[1]->GetComponent<Vorkelgame::MyDrag>();
  EXPECT_EQ(drag->rangeObject.get(drag), album_->rangeObjArray[1].get());
  EXPECT_FALSE(album_->imgMasks[0]->activeSelf());
  EXPECT_TRUE(album_->imgMasks[1]->activeSelf());
  EXPECT_TRUE(Shown(album_->btnUpLoad.get()));
  album_->SetUpLoadType(3);
  // An unknown type is refused with one error, and the earlier choice stays in force.
  EXPECT_EQ(album_->uploadType, 2);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "unknown type 3"), 1);
}

// The panel template carries the eight parts; each instance of it works on its own parts.
TEST_F(OpenAlbumTest, APanelTemplateCarriesItsParts) {
  // The template names its component types as text, so each one must be registered before it can
  // be instantiated.
  engine::TypeRegistry::Register<OpenAlbum>();
  engine::TypeRegistry::Register<Vorkelgame::MyDrag>();
  engine::TypeRegistry::Register<engine::RectTransform>();
  engine::TypeRegistry::Register<engine::ui::Image>();
  engine::TypeRegistry::Register<engine::ui::Slider>();
  engine::TypeRegistry::Register<engine::ui::Button>();
  engine::TypeRegistry::Register<engine::ui::Text>();
  // Field paths are relative to the object that holds the OpenAlbum, for example "Buttons/Turn".
  // One node can therefore be instantiated many times, each copy finding its own children.
  const auto node = nlohmann::json::parse(R"({"name": "Picker", "components": [
    {"type": "engine.RectTransform"},
    {"type": "OpenAlbum", "fields": {
      "image": {"path": "Photo", "type": "engine.UI.Image"}, "photoSlider": {"path": "Zoom", "type": "engine.UI.Slider"},
      "btnRotate": {"path": "Buttons/Turn", "type": "engine.UI.Button"}, "btnUpLoad": {"path": "Buttons/Send", "type": "engine.UI.Button"},
      "txtUpLoading": {"path": "Wait", "type": "engine.UI.Text"},
      "imgMasks": [{"path": "Masks/Head", "type": "engine.GameObject"}, {"path": "Masks/Union", "type": "engine.GameObject"}],
      "rangeObjArray": [{"path": "Frames/Head", "type": "engine.RectTransform"}, {"path": "Frames/Union", "type": "engine.RectTransform"}],
      "testImage": {"path": "Probe", "type": "engine.UI.Image"}}}],
    "children": [
      {"name": "Photo", "components": [{"type": "engine.RectTransform"}, {"type": "engine.UI.Image"}]},
      {"name": "Zoom", "components": [{"type": "engine.RectTransform"}, {"type": "engine.UI.Slider"}]},
      {"name": "Buttons", "components": [{"type": "engine.RectTransform"}], "children": [
        {"name": "Turn", "components": [{"type": "engine.RectTransform"}, {"type": "engine.UI.Button"}]},
        {"name": "Send", "components": [{"type": "engine.RectTransform"}, {"type": "engine.UI.Button"}]}]},
      {"name": "Wait", "components": [{"type": "engine.RectTransform"}, {"type": "engine.UI.Text"}]},
      {"name": "Masks", "components": [{"type": "engine.RectTransform"}], "children": [
        {"name": "Head", "components": [{"type": "engine.RectTransform"}, {"type": "MyDrag"}]},
        {"name": "Union", "components": [{"type": "engine.RectTransform"}, {"type": "MyDrag"}]}]},
      {"name": "Frames", "components": [{"type": "engine.RectTransform"}], "children": [
        {"name": "Head", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": {"x": 200, "y": 200}}}]},
        {"name": "Union", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 150}}}]}]},
      {"name": "Probe", "components": [{"type": "engine.RectTransform"}, {"type": "engine.UI.Image"}]}]})");
  // Both copies hang under the UI root, beside the panel built by hand, because the photo fit
  // needs the canvas above them.
  engine::GameObject* a = engine::PrefabFormat::Instantiate(node, panelObj_->transform()->parent(), nullptr);
  engine::GameObject* b = engine::PrefabFormat::Instantiate(node, panelObj_->transform()->parent(), nullptr);
  ASSERT_TRUE(a && b) << log_->Dump();
  Tick();  // Start
  for (engine::GameObject* panel : {a, b}) {
    auto* album = panel->GetComponent<OpenAlbum>();
    ASSERT_NE(album, nullptr);
    // Looks parts up inside the panel under test, so a field wired to the other copy's part fails
    // the comparison.
    auto part = [&](const char* path) { return panel->transform()->Find(path)->gameObject(); };
    ASSERT_NE(album->image.get(), nullptr) << log_->Dump();
    EXPECT_EQ(album->image.get(), part("Photo")->GetComponent<engine::ui::Image>());
    EXPECT_EQ(album->btnUpLoad.get(), part("Buttons/Send")->GetComponent<engine::ui::Button>());
    EXPECT_EQ(album->testImage.get(), part("Probe")->GetComponent<engine::ui::Image>());
    // Start hid the template's own parts and took its first frame.
    EXPECT_FALSE(part("Zoom")->activeSelf());
    EXPECT_FALSE(part("Wait")->activeSelf());
    EXPECT_FALSE(part("Probe")->activeSelf());
    EXPECT_FALSE(part("Masks/Head")->activeSelf());
    EXPECT_EQ(album->rangeObject(), part("Frames/Head")->GetComponent<engine::RectTransform>());
  }
  auto* album = b->GetComponent<OpenAlbum>();
  // Only the second copy gets a type; the first must keep its button hidden, which proves that the
  // two share no parts.
  album->SetUpLoadType(2);
  EXPECT_TRUE(b->transform()->Find("Masks/Union")->gameObject()->activeSelf());
  EXPECT_TRUE(b->transform()->Find("Buttons/Turn")->gameObject()->activeSelf());
  EXPECT_FALSE(a->transform()->Find("Buttons/Turn")->gameObject()->activeSelf());
  EXPECT_EQ(b->transform()->Find("Masks/Union")->gameObject()->GetComponent<Vorkelgame::MyDrag>()->rangeObject.get(),
            b->transform()->Find("Frames/Union")->GetComponent<engine::RectTransform>());
  // The zoom works on the template's photo and frame.
  album->GetPhotoPath(WritePng(2048, 1152));
  EXPECT_EQ(album->texture()->width(), 1024);
  // The larger of the two ratios wins, 300 / 1024 = 0.293 against 150 / 576 = 0.260, so the photo
  // still covers the whole frame at the smallest zoom.
  EXPECT_FLOAT_EQ(album->minScale, 300.0f / 1024.0f);  // the union frame, 300 x 150
}

// The fit works both ways: 2048 x 1152 is halved and 512 x 288 is doubled, each giving 1024 x 576.
TEST_F(OpenAlbumTest, PhotosFitEightyPercentOfTheUi) {
  for (auto [w, h] : {std::pair{2048, 1152}, std::pair{512, 288}}) {
    SCOPED_TRACE(w);
    album_->GetPhotoPath(WritePng(w, h));
    ASSERT_NE(album_->texture(), nullptr);
    EXPECT_EQ(album_->texture()->width(), 1024);
    EXPECT_EQ(album_->texture()->height(), 576);
    EXPECT_TRUE(Shown(album_->image.get()));
    EXPECT_EQ(album_->image->rectTransform()->sizeDelta(), Vector2(1024, 576));
  }
  EXPECT_TRUE(log_->Contains("GetPhotoPath:"));
  EXPECT_EQ(album_->sizeDelta, Vector2(1024, 576));  // from the first photo
  // The slider at 0.5 zooms to 1.5 + minScale (200 / 576 for the 200 x 200 frame).
  const float minScale = 200.0f / 576.0f;
  EXPECT_FLOAT_EQ(album_->minScale, minScale);
  // Both zoom checks fit slider value times 3 plus minScale: 0.5 gives 1.5 + 0.347, and 0 gives
  // 0.347, where the photo just covers the frame's height.
  EXPECT_FLOAT_EQ(album_->image->transform()->localScale().x, 1.5f + minScale);
  album_->photoSlider->set_value(0);
  EXPECT_FLOAT_EQ(album_->image->transform()->localScale().y, minScale);
}

// Covers the path from the chosen frame and photo to the script's receiver. No Tick may run before
// the upload, since it would deliver the pending cancel from setup and use up the receiver.
TEST_F(OpenAlbumTest, UploadGivesAJpegOfTheFrameSize) {
  album_->SetUploadCallBack(Fn("function(self, b64, tex) msg = b64; note('up', self, tex ~= nil) end"), Obj());
  album_->SetUpLoadType(2);  // 300 x 150
  album_->GetPhotoPath(WritePng(2048, 1152));
  for (int i = 0; i < 4; ++i) album_->RotateClick();  // four turns: unturned again
  album_->UpLoadClick();
  // The receiver gets its table first, then the Base64 text and a texture. The text goes into the
  // global msg, because a note would be too long to compare.
  EXPECT_EQ(Calls(), "up,obj,true") << log_->Dump();
  EXPECT_TRUE(Shown(album_->txtUpLoading.get()));
  EXPECT_FALSE(Shown(album_->photoSlider.get()));
  auto jpg = Vorkelgame::Base64::Decode(luatest::Eval(*state_, "msg"));
  ASSERT_TRUE(jpg);
  // The starting size does not matter; LoadImage resizes the texture to the decoded picture.
  auto* decoded = Texture2D::Create(1, 1);
  ASSERT_TRUE(decoded->LoadImage(std::string(jpg->begin(), jpg->end())));
  EXPECT_EQ(decoded->width(), 300);
  EXPECT_EQ(decoded->height(), 150);
  // The receiver is released after one delivery.
  EXPECT_EQ(Refs(), 0);
  album_->UpLoadClick();
  EXPECT_EQ(Calls(), "up,obj,true");
}

TEST_F(OpenAlbumTest, CancelCallsTheReceiverOnceWithItsTable) {
  // The select('#', ...) call counts the arguments, so the 1 proves that a cancel passes the table
  // alone, without a trailing nil.
  album_->SetUploadCallBack(Fn("function(...) note('cancel', select('#', ...), ...) end"), Obj());
  Tick();  // the stand-in's cancel, sent for the album opened at start
  EXPECT_EQ(Calls(), "cancel,1,obj");
  // The first cancel released the receiver, so a repeated one finds nobody to call.
  album_->ImagePickerCancel("again");
  EXPECT_EQ(Calls(), "cancel,1,obj");
  EXPECT_EQ(Refs(), 0);
  // Destruction releases a receiver still held.
  album_->SetUploadCallBack(Note("x"), Obj());
  // Two references are held, one for the function and one for its table.
  EXPECT_EQ(Refs(), 2);
  // Destroys within the call, so the released count can be read on the next line without a tick.
  engine::Object::DestroyImmediate(panelObj_);
  EXPECT_EQ(Refs(), 0);
}

// Four kinds of bad input are tried: a file that is no picture, a missing file, text that is no
// Base64, and valid Base64 of something that is no picture. Each logs one error and leaves the
// texture null.
TEST_F(OpenAlbumTest, BadAlbumDataIsLoggedAndNothingShows) {
  album_->SetUploadCallBack(Note("up"), Obj());
  std::string junk = (temp_->path() / "junk.png").string();
  std::ofstream(junk, std::ios::binary) << "not a png";
  album_->GetPhotoPath(junk);
  album_->GetPhotoPath((temp_->path() / "missing.png").string());
  album_->PickImageCallBack_Base64("%%%");
  album_->PickImageCallBack_Base64(Vorkelgame::Base64::Encode(std::string("not a png")));
  EXPECT_EQ(album_->texture(), nullptr);
  EXPECT_FALSE(Shown(album_->image.get()));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "OpenAlbum:"), 4);
  // A receiver is registered but there is no photo, so the upload must not call it.
  album_->UpLoadClick();
  EXPECT_EQ(Calls(), "");
  // A Base64 photo shows like a file.
  album_->PickImageCallBack_Base64(Vorkelgame::Base64::Encode(Numbered(640, 360)->EncodeToPNG()));
  ASSERT_NE(album_->texture(), nullptr);
  EXPECT_EQ(album_->texture()->width(), 1024);
}

// The pixels of the turn, the cut-out and the scaling, and the upload's bytes, are pinned: a faster
// implementation must give exactly these.
TEST_F(OpenAlbumTest, TextureWorkAndUploadBytesArePinned) {
  // Hashes the raw bytes of all pixels, alpha included, so a difference of one step in one channel
  // changes the digest.
  auto md5 = [](Texture2D* t) {
    std::vector<Color32> px = t->GetPixels32();
    return Vorkelgame::EncryptUtil::CalculateMD5(
        std::span(reinterpret_cast<const uint8_t*>(px.data()), px.size() * sizeof(Color32)));
  };
  Texture2D* src = Numbered(37, 23);
  std::vector<Color32> px = src->GetPixels32();
  // Gives alpha its own pattern, wrapping at 256: pixel 20 gets 260 - 256 = 4. With a constant
  // alpha, mistakes in that channel would go unnoticed.
  for (size_t i = 0; i < px.size(); ++i) px[i].a = static_cast<uint8_t>(i * 13);
  src->SetPixels32(px);
  // The same pixels in a format without alpha, so both formats are pinned.
  Texture2D* rgb = Texture2D::Create(37, 23, engine::TextureFormat::RGB24, false);
  rgb->SetPixels32(px);
  std::vector<std::string> got;
  for (Texture2D* t : {src, rgb}) {
    for (Angle a : {Angle::Angle90, Angle::Angle180, Angle::Angle270}) got.push_back(md5(OpenAlbum::RotateTexture(t, a)));
    got.push_back(md5(OpenAlbum::ScaleTextureCutOut(t, 1.25f, -0.5f, 40.5f, 7.75f)));
    got.push_back(md5(OpenAlbum::ScaleTextureCutOut(t, 3.0f, 2.0f, 11.0f, 9.0f)));
    for (auto wrap : {engine::TextureWrapMode::Clamp, engine::TextureWrapMode::Repeat}) {
      // Wrap mode decides what scaling reads past an edge, so it is pinned for both modes. It
      // stays set on the texture, which is why the turns and cut-outs are hashed before this loop.
      t->set_wrapMode(wrap);
      got.push_back(md5(OpenAlbum::ScaleTexture(t, 61, 17)));
      got.push_back(md5(OpenAlbum::ScaleTexture(t, 13, 40)));
    }
  }
  // Compared by position, so the order must follow the loops above. Each texture adds nine
  // digests: three turns, two cut-outs and two scalings for each of two wrap modes. The first nine
  // belong to the RGBA32 texture, the rest to the RGB24 one.
  const std::vector<std::string> pinned = {
      "f338443cbc667a389a44d2dd63dcf005", "670fbe1e82c7f360bd6f6fb50fae5e0c", "948f5326781ea9dcb7f31aaab96526c3",
      "4bd1999da6da13ed288acf703c751675", "18a169148f7f2f749418989b60b73b11", "14997762f4eb513a4524fc8cffccd2e8",
      "01c0f7c4d15b5f22d0d50bf296a2cab9", "4cd809af49c727fcb3d326ae2c840ed9", "2884511e2f3139230d51ba6e319237b5",
      "344a78c19058a0becf28c250d38462bc", "81f09858763d5f04b8e59297dafaed93", "f4debf3718568615374daeefb8d68d10",
      "cd144c611372a0cd7227b6324e5878a1", "f8034dedbb933f76b4c6b3cf02fe7cfa", "3f0b7ffa9479b33bb120c32be234fef2",
      "e81bf33527a90281129fd869ebc917d3", "07c88becd3c54eea56e420013a4d4875", "7dbc865ef41bec16ef32fe3316ec58c5"};
  EXPECT_EQ(got, pinned);

  album_->SetUploadCallBack(Fn("function(self, b64) msg = b64 end"), Obj());
  album_->SetUpLoadType(2);  // 300 x 150
  album_->GetPhotoPath(WritePng(2048, 1152));
  // A zoom, a shift off the centre and one turn together make every step of the crop matter to the
  // result.
  album_->photoSlider->set_value(0.3f);
  album_->image->rectTransform()->set_anchoredPosition(Vector2(-37.5f, 12.25f));
  album_->RotateClick();
  album_->UpLoadClick();
  // This hashes the Base64 text, so the JPEG encoding is pinned along with the pixels.
  EXPECT_EQ(Vorkelgame::EncryptUtil::CalculateMD5OfText(luatest::Eval(*state_, "msg")), "c9acaf6964250d7fba8a35c7c55f1764");
}

// The upload's one-pass crop gives the pixels of the turn, the cut-out and the scaling done in turn:
// every turn, offsets inside, before and beyond the photo, fractional offsets, sizes up and down.
TEST_F(OpenAlbumTest, OnePassCropEqualsTurnCutAndScale) {
  Texture2D* rgba = Numbered(29, 17);
  std::vector<Color32> px = rgba->GetPixels32();
  // The subtraction goes below zero from pixel 86 on and wraps when cut to a byte: 255 - 258 gives
  // 253. Alpha thus varies across the whole picture.
  for (size_t i = 0; i < px.size(); ++i) px[i].a = static_cast<uint8_t>(255 - i * 3);
  rgba->SetPixels32(px);
  Texture2D* rgb = Texture2D::Create(29, 17, engine::TextureFormat::RGB24, false);
  rgb->SetPixels32(px);
  // x, y, w and h describe the cut in pixels of the turned photo; tw and th are the size of the
  // finished picture.
  struct Case {
    float x, y, w, h;
    int tw, th;
  };
  // The first case changes nothing on the unturned 29 x 17 photo. After a quarter turn the photo
  // is 17 x 29, so an offset of x = 25 then lies wholly outside it. The case with 1e9 must clamp
  // on both axes, and the last one enlarges a single pixel to 16 x 16.
  const Case cases[] = {{0, 0, 29, 17, 29, 17},  {3, 2, 11.5f, 7.25f, 40, 9}, {-4, -3, 40, 30, 13, 31},
                        {25, 14, 9, 9, 9, 9},   {1e9f, -1e9f, 5, 5, 7, 3},   {2.5f, 1.25f, 10, 6, 21, 12},
                        {0, 0, 1, 1, 16, 16}};
  for (Texture2D* photo : {rgba, rgb})
    for (Angle turn : {Angle::AngleNone, Angle::Angle90, Angle::Angle180, Angle::Angle270})
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(turn)) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        // The turn comes first because the cut's offsets count in the turned picture; with the
        // order changed, the same numbers would select another area.
        Texture2D* turned = OpenAlbum::RotateTexture(photo, turn);
        Texture2D* cut = OpenAlbum::ScaleTextureCutOut(turned, c.x, c.y, c.w, c.h);
        Texture2D* expected = OpenAlbum::ScaleTexture(cut, c.tw, c.th);
        Texture2D* got = OpenAlbum::CropForUpload(photo, turn, c.x, c.y, c.w, c.h, c.tw, c.th);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->format(), expected->format());
        EXPECT_EQ(got->width(), expected->width());
        EXPECT_EQ(Px(got), Px(expected));
      }
}

// Scripts hand the cut-out any number: offsets too large for an int or infinite, and sizes no texture
// can take, give nil with a clear message or clamp at the photo's edge, never a crash.
TEST_F(OpenAlbumTest, CutOutFromScriptsRefusesOrClampsOutOfRangeNumbers) {
  Texture2D* src = Numbered(4, 3);
  state_->GetTable("_G").Set("tex", src);
  // An empty error text means that no call raised a Lua error, so refusals must come back as nil.
  // The value 3e9 is finite but above the largest 32-bit int, 2147483647.
  ASSERT_EQ(luatest::RunError(*state_, R"(
    far = OpenAlbum.ScaleTextureCutOut(tex, 3e9, -3e9, 2, 2)
    huge = OpenAlbum.ScaleTextureCutOut(tex, math.huge, 0, 2, 2)
    nan = OpenAlbum.ScaleTextureCutOut(tex, 0, 0 / 0, 2, 2)
    wide = OpenAlbum.ScaleTextureCutOut(tex, 0, 0, 1e30, 2)
    endless = OpenAlbum.ScaleTextureCutOut(tex, 0, 0, 2, -math.huge)
  )"), "");
  EXPECT_EQ(luatest::Eval(*state_, "huge == nil and nan == nil and wide == nil and endless == nil"), "true");
  // The three are huge, nan and endless, each with an infinite or undefined number. The width of
  // 1e30 is finite, so wide gets the other message, about size.
  EXPECT_EQ(log_->Count(engine::LogType::Error, "ScaleTextureCutOut: offsets and sizes must be finite"), 3);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "is larger than a texture can be"), 1);
  // Far beyond the right edge and before the bottom: the last column of the first row, repeated.
  Texture2D* far = state_->GetTable("_G").Get<Texture2D*>(std::string("far")).value_or(nullptr);
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->width(), 2);
  // Both offsets clamp, x to column 3 and y to row 0, so all four pixels repeat (3, 0), whose blue
  // is 30.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(At(far, x, y), At(src, 3, 0));
}

// The centre of the 9 x 9 texture is (4, 4) and the radius is 3. Alpha already falls inside the
// circle and is down to half at the radius itself. Pixels well outside, such as the corner, become
// fully transparent white instead of keeping their red.
TEST_F(OpenAlbumTest, CircleTextureFadesTheEdge) {
  auto* t = Texture2D::Create(9, 9, engine::TextureFormat::RGBA32, false);
  std::vector<Color32> red(81, Color32(255, 0, 0, 255));
  t->SetPixels32(red);
  OpenAlbum::CircleTexture(t, 3);
  EXPECT_EQ(At(t, 4, 4), Color32(255, 0, 0, 255));
  // Half of 255 is 127.5 and gives 128, while 0.7 of it is 178.5 and gives 178. Both land on the
  // even neighbour, so a change in rounding shows up here.
  EXPECT_EQ(At(t, 7, 4).a, 128);  // d = 3
  EXPECT_EQ(At(t, 6, 4).a, 178);  // d = 2: 0.7
  EXPECT_EQ(At(t, 0, 0), Color32(255, 255, 255, 0));
}

}  // namespace
