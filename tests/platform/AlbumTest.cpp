// Album photos: the texture helpers, the album receiver's relay of the host's results, and the
// script path from TextureFileUtils.OpenAlbum to the receiver's select function.
#include <fstream>

#include "engine/host/DesktopAlbum.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "net/Base64.h"
#include "platform/LuaAlbumReceiver.h"
#include "platform/PlatformTestSupport.h"
#include "platform/TextureFileUtils.h"
#include "scripting/ScriptModules.h"

namespace {

using engine::Color32;
using engine::Texture2D;

// A w x h texture whose pixel (x, y) is (x, y, 10 x + y, 255).
Texture2D* Numbered(int w, int h) {
  auto* t = Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false);
  std::vector<Color32> px;
  // Rows are pushed one after another with x running fastest, so pixel (x, y) lands at index y * w
  // + x, the same order At reads. In a 4 x 3 texture, pixel (2, 1) is element 6 and has 21 in its
  // third channel, which tells it apart from pixel (1, 2) with 12.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(Color32(x, y, 10 * x + y, 255));
  t->SetPixels32(px);
  return t;
}

Color32 At(Texture2D* t, int x, int y) { return t->GetPixels32()[static_cast<size_t>(y) * t->width() + x]; }

class AlbumTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    receiver_ = engine::GameObject::Create("AlbumReceiver")->AddComponent<LuaAlbumReceiver>();
    png_ = Numbered(3, 2)->EncodeToPNG();
    photo_ = (temp_->path() / "photo.png").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test reads it. The file and png_ hold the same bytes, so both delivery routes
    // can be checked against one size.
    std::ofstream(photo_, std::ios::binary) << png_;
  }
  void Listen() {
    receiver_->SetLuaObject(Obj());
    // The function notes #a, the length of its first argument, because the image bytes themselves
    // would make the call text unreadable. The other two arguments are noted as they are, so a
    // missing one shows up as nil.
    receiver_->SetSelectCallback(Fn("function(self, a, b, c) note('select', self, #a, b, c) end"));
    receiver_->SetCancelCallback(Note("cancel"));
  }

  LuaAlbumReceiver* receiver_ = nullptr;
  std::string png_, photo_;
};

TEST_F(AlbumTest, CutoutStaysInsideTheSource) {
  Texture2D* src = Numbered(4, 3);
  // The bounds are start, end for x and then for y, with the end excluded: x from 1 to 3 gives
  // width 2. Pixel (0, 0) of the cut is therefore (1, 1) of the source with 11, and (1, 1) is (2,
  // 2) with 22.
  Texture2D* cut = TextureFileUtils::CutoutTexture(src, 1, 3, 1, 3);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->width(), 2);
  EXPECT_EQ(cut->height(), 2);
  EXPECT_EQ(cut->mipmapCount(), 1);
  EXPECT_EQ(At(cut, 0, 0), Color32(1, 1, 11, 255));
  EXPECT_EQ(At(cut, 1, 1), Color32(2, 2, 22, 255));
  struct Case {
    const char* what;
    int sx, ex, sy, ey;
  };
  // Each row breaks one rule against the 4 x 3 source and must give null, not a clamped texture.
  // In the fifth row, for example, y ends at 4 while the height is 3. An empty range such as 2 to
  // 2 is refused too, so there is no zero-width result.
  const Case none[] = {{"wider than the source", 0, 5, 0, 1}, {"start left of it", -1, 1, 0, 1},
                       {"end right of it", 3, 5, 0, 1},       {"start below it", 0, 1, -1, 1},
                       {"end above it", 0, 1, 2, 4},          {"empty", 2, 2, 0, 1},
                       {"reversed", 3, 1, 0, 1}};
  for (const Case& c : none) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TextureFileUtils::CutoutTexture(src, c.sx, c.ex, c.sy, c.ey), nullptr);
  }
  // An end equal to the width or height is still valid, since the end is excluded.
  EXPECT_NE(TextureFileUtils::CutoutTexture(src, 0, 4, 0, 3), nullptr);  // the whole source
}

TEST_F(AlbumTest, ScaleMakesTheTargetSizeInTheSourceFormat) {
  auto* src = Texture2D::Create(2, 2, engine::TextureFormat::RGB24, true);
  // All source pixels are equal, so blending neighbours gives the same red whatever filter is
  // used. That allows an exact check at the far corner (4, 2).
  src->SetPixels32({Color32(255, 0, 0, 255), Color32(255, 0, 0, 255), Color32(255, 0, 0, 255), Color32(255, 0, 0, 255)});
  Texture2D* big = TextureFileUtils::ScaleTexture(src, 5, 3);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->width(), 5);
  EXPECT_EQ(big->height(), 3);
  EXPECT_EQ(big->format(), engine::TextureFormat::RGB24);
  EXPECT_EQ(big->mipmapCount(), 1);
  EXPECT_EQ(At(big, 4, 2), Color32(255, 0, 0, 255));
}

TEST_F(AlbumTest, MakeShowAndEncodeTextures) {
  // The size 1 x 1 is only a starting size: a readable image replaces it with its own 3 x 2. When
  // the bytes cannot be decoded, the texture is still returned at the requested size, here 4 wide,
  // and one error is logged.
  Texture2D* tex = TextureFileUtils::MakeTexture2D(png_, 1, 1);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(At(tex, 2, 1), Color32(2, 1, 21, 255));
  Texture2D* bad = TextureFileUtils::MakeTexture2D("not an image", 4, 4);
  EXPECT_EQ(bad->width(), 4);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "MakeTexture2D"), 1);

  auto* image = engine::GameObject::Create("Photo")->AddComponent<engine::ui::Image>();
  TextureFileUtils::SetImageTexture(image, tex);
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->texture(), tex);
  EXPECT_EQ(image->sprite()->rect(), engine::Rect(0, 0, 3, 2));
  EXPECT_EQ(image->sprite()->pivot(), engine::Vector2(0, 0));

  // The modules must be registered before the script below runs, because it reaches
  // TextureFileUtils by name.
  ASSERT_TRUE(Vorkelgame::RegisterScriptModules(*state_));
  Obj().Set("png", png_);
  // Only tex is local. out, cut and small are globals because the Eval calls below run as separate
  // chunks and could not see locals.
  ASSERT_EQ(luatest::RunError(*state_, R"(
    local tex = TextureFileUtils.MakeTexture2D(obj.png, 1, 1)
    out = {}
    TextureFileUtils.Texture2DToPngBytes(tex, out)
    cut = TextureFileUtils.CutoutTexture(tex, 0, 9, 0, 1)
    small = TextureFileUtils.ScaleTexture(tex, 2, 1)
  )"), "");
  // Bytes 2 to 4 of every PNG file are the letters PNG. The Lua "and" yields them only when the
  // stored length matches the byte string; otherwise the result is false.
  EXPECT_EQ(luatest::Eval(*state_, "out.length == #out.bytes and out.bytes:sub(2, 4)"), "PNG");
  EXPECT_EQ(luatest::Eval(*state_, "cut"), "nil");
  // 2 x 1: the whole of it cuts out, one more column does not.
  EXPECT_EQ(luatest::Eval(*state_, "TextureFileUtils.CutoutTexture(small, 0, 2, 0, 1) ~= nil"), "true");
  EXPECT_EQ(luatest::Eval(*state_, "TextureFileUtils.CutoutTexture(small, 0, 3, 0, 1)"), "nil");
}

TEST_F(AlbumTest, ReceiverRelaysTheHostResults) {
  Listen();
  // The four calls take different shapes. A path gives bytes and path, Base64 gives bytes with no
  // path, and a type error gives the type name followed by false and 1. The 4 in the expected text
  // is therefore the length of "heic".
  receiver_->GetPhotoPath(photo_);
  receiver_->PickImageCallBack_Base64(Vorkelgame::Base64::Encode(png_));
  receiver_->PickImageTypeError("heic");
  receiver_->ImagePickerCancel("by user");
  EXPECT_EQ(Calls(), "select,obj," + std::to_string(png_.size()) + "," + photo_ + ",nil;select,obj," +
                         std::to_string(png_.size()) + ",nil,nil;select,obj,4,false,1;cancel,obj");
  EXPECT_TRUE(log_->Contains("GetPhotoPath" + photo_));
  EXPECT_TRUE(log_->Contains("ImagePickerCancelby user"));
  EXPECT_TRUE(log_->Contains("PickImageCallBack_Base64"));
  // Unreadable files and bad Base64 are logged; nothing is called.
  ClearCalls();
  receiver_->GetPhotoPath((temp_->path() / "missing.png").string());
  receiver_->PickImageCallBack_Base64("%%not base64%%");
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(log_->Count(engine::LogType::Error, "GetPhotoPath: cannot open"), 1);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "PickImageCallBack_Base64: the text is no Base64"), 1);
  // Without a table nothing is called; destruction releases every handle.
  const long held = Refs();
  // Listen stored one table and two functions, which makes three handles.
  EXPECT_EQ(held, 3);
  // Destruction has to be immediate here, as the count is read on the next line without a frame in
  // between.
  engine::Object::DestroyImmediate(receiver_->gameObject());
  EXPECT_EQ(Refs(), 0);
}

TEST_F(AlbumTest, ScriptsOpenTheAlbumForTheirReceiver) {
  ASSERT_TRUE(Vorkelgame::RegisterScriptModules(*state_));
  Obj().Set("png", png_);
  // The global png keeps the expected bytes on the Lua side, where the whole image can be compared
  // with ==, zero bytes included.
  ASSERT_TRUE(state_->DoString("png = obj.png"));
  engine::DesktopAlbum::PickFile(photo_).Install(engine::HostActivity::Current());
  ASSERT_EQ(luatest::RunError(*state_, R"(
    local receiver = engine.GameObject.Find("AlbumReceiver"):GetComponent("LuaAlbumReceiver")
    picked = {}
    receiver:SetLuaObject(obj)
    receiver:SetSelectCallback(function(self, bytes, path) picked.bytes = bytes; picked.path = path; note('select', self) end)
    receiver:SetCancelCallback(function(self) note('cancel', self) end)
    TextureFileUtils.OpenAlbum("AlbumReceiver")
  )"), "");
  EXPECT_EQ(HostCalls(), std::vector<std::string>{"openAlbum(AlbumReceiver)"});
  EXPECT_TRUE(log_->Contains("OpenAlbum:AlbumReceiver"));
  // The call above only asks the host for the album; the test runs a frame before it looks for the
  // answer.
  Tick();
  EXPECT_EQ(Calls(), "select,obj");
  EXPECT_EQ(luatest::Eval(*state_, "picked.bytes == png"), "true");
  EXPECT_EQ(luatest::Eval(*state_, "picked.path"), photo_);
  // A cancel calls (table) once.
  engine::DesktopAlbum::Cancel().Install(engine::HostActivity::Current());
  ASSERT_EQ(luatest::RunError(*state_, R"(TextureFileUtils.OpenAlbum("AlbumReceiver"))"), "");
  Tick();
  // Calls were not cleared after the first pick, so the earlier select is still listed and the
  // second run may add only one cancel.
  EXPECT_EQ(Calls(), "select,obj;cancel,obj");
}

}  // namespace
