/*
 * Checks that a camera's view is written to a PNG file and that unusable requests are refused. The
 * fixture sets a small screen and lays out a canvas with two coloured halves. A test captures it
 * through Lua or the native call, reads the file back and compares single pixels, so the colour
 * boundary in the middle shows how the picture was scaled and which part was read. The layout has
 * to run before a capture, which is why the set-up includes a tick.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LuaUtilTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "scripting/LuaUtilDevice.h"
#include "scripting/LuaUtilDeviceLua.h"

using namespace Vorkelgame;

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string, so
// the failure shows up in the caller's size or decode check.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A 200 x 100 screen; a UI camera sees a canvas whose left half is a red image and right half a blue one.
class ScreenshotTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    LuaUtilTest::SetUp();
    engine::DeviceProfile p;
    p.screenWidth = 200;
    p.screenHeight = 100;
    engine::DeviceProfile::Set(p);
    RegisterLuaUtilDevice(*lua_);
    ASSERT_TRUE(lua_->DoString("U = require('Vorkelgame.LuaUtil')"));

    auto* camObject = engine::GameObject::Create("UICamera");
    camera_ = camObject->AddComponent<engine::Camera>();
    camera_->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera_->set_backgroundColor(engine::Color::black());
    camera_->set_orthographic(true);
    auto* canvasObject = engine::ui::CreateUIObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camera_);
    Half("red", 0.0f, 0.5f, engine::Color::red());
    Half("blue", 0.5f, 1.0f, engine::Color::blue());
    (void)canvas;
    canvasTransform_ = canvasObject->transform();
    Tick();  // canvas fitting and layout
    SetGlobal("cam", camera_);
  }
  void Half(const char* name, float from, float to, engine::Color color) {
    // canvasTransform_ is still null while SetUp creates the halves, so the canvas is then found
    // by name and must already exist.
    auto* go = engine::ui::CreateUIObject(name, canvasTransform_ ? canvasTransform_ : FindCanvas());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // Anchors at fractions of the parent with zero offsets make the image fill just that part: 0.5
    // to 1 covers x 100 to 200 over the full height.
    rt->set_anchorMin({from, 0});
    rt->set_anchorMax({to, 1});
    rt->set_offsetMin({0, 0});
    rt->set_offsetMax({0, 0});
    go->AddComponent<engine::ui::Image>()->set_color(color);
  }
  engine::Transform* FindCanvas() { return engine::GameObject::Find("Canvas")->transform(); }

  engine::image::Decoded Decode(const std::string& path) {
    engine::image::Decoded d;
    std::string error;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed decode is only
    // recorded and `d` is still returned. The tests therefore assert its size before they read
    // pixels.
    EXPECT_TRUE(engine::image::Decode(ReadAll(path), d, &error)) << error;
    return d;
  }
  // Pixels are stored row by row from the bottom, so with a width of 200 the point (50, 2) is
  // element 450. The caller must keep x and y inside the decoded size.
  static engine::Color32 At(const engine::image::Decoded& d, int x, int y) {
    return d.pixels[static_cast<size_t>(y) * static_cast<size_t>(d.width) + static_cast<size_t>(x)];
  }

  engine::Camera* camera_ = nullptr;
  engine::Transform* canvasTransform_ = nullptr;
};

bool Same(engine::Color32 c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b; }

}  // namespace

TEST_F(ScreenshotTest, CaptureWritesTheRenderedCanvasAsA24BitPng) {
  const std::string path = (persistent_ / "shot.png").string();
  // The rectangle's x and y do not move the picture: shifted by 7, pixel 99 would come from column
  // 106 and be blue, but it is expected to be red.
  EXPECT_EQ(luatest::Eval(*lua_, "U.CaptureScreenshot('" + path + "', {x = 7, y = 9, width = 200, height = 100}, cam, 1, 1)"),
            path);
  const std::string bytes = ReadAll(path);
  // A PNG starts with 8 signature bytes, 8 of chunk length and type, and 4 each for width and
  // height, so the bit depth is byte 24 and the colour type byte 25.
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(bytes[24])), 8);  // bit depth
  EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(bytes[25])), 2);  // colour type: RGB, no alpha
  const auto d = Decode(path);
  ASSERT_EQ(d.width, 200);
  ASSERT_EQ(d.height, 100);
  EXPECT_FALSE(d.hasAlpha);
  for (auto [x, y] : {std::pair{10, 10}, {50, 50}, {99, 90}}) EXPECT_TRUE(Same(At(d, x, y), 255, 0, 0)) << x << "," << y;
  for (auto [x, y] : {std::pair{101, 10}, {150, 50}, {199, 99}}) EXPECT_TRUE(Same(At(d, x, y), 0, 0, 255)) << x << "," << y;
  EXPECT_TRUE(log_->Contains(path));
  // The capture must clean up after itself: a target left on the camera would keep it from drawing
  // to the screen.
  EXPECT_EQ(camera_->targetTexture(), nullptr);
  EXPECT_EQ(engine::RenderTexture::active(), nullptr);
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), 0);
}

TEST_F(ScreenshotTest, ARatioOfTwoReadsOnlyTheLowerLeftPart) {
  const std::string path = (persistent_ / "big.png").string();
  LuaUtil::CaptureScreenshot(path, engine::Rect(0, 0, 200, 100), camera_, 2, 2);
  const auto d = Decode(path);
  ASSERT_EQ(d.width, 400);
  ASSERT_EQ(d.height, 200);
  // The render is 400 x 200; its lower-left 200 x 100 is the left (red) half of the canvas.
  EXPECT_TRUE(Same(At(d, 10, 10), 255, 0, 0));
  // At twice the size, column 199 shows canvas position 99.5, just left of the boundary at 100, so
  // the copied part is red up to its last column.
  EXPECT_TRUE(Same(At(d, 199, 99), 255, 0, 0));
  // The rest keeps the new texture's initial fill.
  EXPECT_TRUE(Same(At(d, 300, 150), 205, 205, 205));
  EXPECT_TRUE(Same(At(d, 10, 150), 205, 205, 205));
}

TEST_F(ScreenshotTest, ARatioBelowOneReadsNoMoreThanWasRendered) {
  const std::string path = (persistent_ / "small.png").string();
  // The render is 100 x 50, smaller than the 200 x 100 asked for, so the read area has to shrink
  // with it. The colour boundary moves to column 50, between the two points checked.
  LuaUtil::CaptureScreenshot(path, engine::Rect(0, 0, 200, 100), camera_, 0.5f, 0.5f);
  const auto d = Decode(path);
  ASSERT_EQ(d.width, 100);
  ASSERT_EQ(d.height, 50);
  EXPECT_TRUE(Same(At(d, 10, 10), 255, 0, 0));
  EXPECT_TRUE(Same(At(d, 90, 40), 0, 0, 255));
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

TEST_F(ScreenshotTest, DefaultPathAndRefusals) {
  // Without "Android" in the persistent path the default file lands in the persistent folder itself.
  EXPECT_EQ(LuaUtil::DefaultScreenshotPath(), engine::Application::persistentDataPath() + "/valcor.png");
  engine::Application::Settings s = engine::Application::Current();
  // The default path drops everything from /Android on, which leaves the sdcard folder with
  // valcor.png in it.
  s.persistentDataPath = (temp_->path() / "sdcard/Android/data/com.vorkelgame.valcor/files").string();
  engine::Application::Configure(s);
  EXPECT_EQ(LuaUtil::DefaultScreenshotPath(), (temp_->path() / "sdcard").string() + "/valcor.png");
  std::filesystem::create_directories(temp_->path() / "sdcard");
  EXPECT_EQ(luatest::Eval(*lua_, "U.CaptureScreenshot(nil, {x = 0, y = 0, width = 20, height = 10}, cam, 1, 1)"),
            (temp_->path() / "sdcard/valcor.png").string());
  EXPECT_TRUE(std::filesystem::exists(temp_->path() / "sdcard/valcor.png"));

  // Eval returns a raised error as text, so each refusal is recognised by a part of its message. A
  // ratio of 1e9 turns the width of 20 into 2e10, more than a 32-bit int can hold.
  const std::pair<std::string, std::string> errors[] = {
      {"U.CaptureScreenshot('', {x = 0, y = 0, width = 20, height = 10}, nil, 1, 1)", "no camera was given"},
      {"U.CaptureScreenshot('', {x = 0, y = 0, width = 0, height = 10}, cam, 1, 1)", "the image size"},
      {"U.CaptureScreenshot('', {x = 0, y = 0, width = 20, height = 10}, cam, 1e9, 1)", "the image size"},
      {"U.CaptureScreenshot('/tmp/elsewhere.png', {x = 0, y = 0, width = 20, height = 10}, cam, 1, 1)",
       "outside the application's folders"},
  };
  for (const auto& [expr, text] : errors)
    EXPECT_NE(luatest::Eval(*lua_, expr).find(text), std::string::npos) << expr << " -> " << luatest::Eval(*lua_, expr);
}
