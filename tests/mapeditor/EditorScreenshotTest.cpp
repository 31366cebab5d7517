// valcor-mapeditor --screenshot on the demo editor project after its map has loaded: the PNG has
// the screen's size and the editor's labels (Chinese, in the editor font) are drawn. The image is
// kept as a test artifact under the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/ImageCodec.h"
#include "engine/render/Screen.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class EditorScreenshotTest : public testsupport::EngineTest {};

// Pixels of the rectangle (screen pixels, origin lower left) close to `c`.
int CountNear(const engine::image::Decoded& img, int x0, int y0, int x1, int y1, engine::Color32 c) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 p = img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)];
      n += std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40;
    }
  return n;
}

TEST_F(EditorScreenshotTest, WritesTheRasterizedScreenAfterTheMapLoaded) {
  const fs::path artifacts = fs::path(VALCOR_BINARY_DIR) / "test-artifacts";
  fs::create_directories(artifacts);
  const fs::path png = artifacts / "mapeditor-screenshot.png";
  fs::remove(png);
  const fs::path demo = fs::path(VALCOR_SOURCE_DIR) / "demo" / "mapeditor";
  const fs::path log = temp_->path() / "editor.log";
  const std::string cmd = "'" + (fs::path(VALCOR_BINARY_DIR) / "app" / "valcor-mapeditor").string() + "' --project '" +
                          demo.string() + "' --open '" + (demo / "Assets/Maps/demo.map.json").string() +
                          "' --frames 10 --screenshot '" + png.string() + "' > '" + log.string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(log).rdbuf();
  std::stringstream out;
  out << std::ifstream(log).rdbuf();
  EXPECT_NE(out.str().find("map 1-demo:"), std::string::npos) << out.str();

  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::image::Decoded img;
  ASSERT_TRUE(engine::image::Decode(bytes, img));
  EXPECT_EQ(img.width, engine::Screen::width());
  EXPECT_EQ(img.height, engine::Screen::height());
  ASSERT_EQ(img.width, 1920);
  ASSERT_EQ(img.height, 1080);

  // The map scene's camera cleared the screen to its background colour.
  EXPECT_EQ(CountNear(img, 900, 100, 1000, 200, engine::Color32(46, 56, 51, 255)), 100 * 100);
  // The node list's title bar (centre 1730, 902; 360 x 44): dark bar, white Chinese title.
  const engine::Color32 bar(64, 77, 97, 255), white(255, 255, 255, 255);
  EXPECT_GT(CountNear(img, 1560, 885, 1900, 919, bar), 5000);
  const int title = CountNear(img, 1680, 890, 1780, 914, white);
  EXPECT_GT(title, 40) << "the title's glyphs are not drawn";
  // The node info list's title (centre 190, 522).
  EXPECT_GT(CountNear(img, 140, 510, 240, 534, white), 40);
  // The node list's first row (the demo's node 1) shows its label in dark text on white.
  EXPECT_GT(CountNear(img, 1555, 845, 1700, 876, engine::Color32(20, 20, 20, 255)), 40);
  // The ends of the bar hold no text.
  EXPECT_EQ(CountNear(img, 1560, 885, 1600, 919, white), 0);
  // The main panel: the New button (centre 58, 1050; 100 x 40) blue with its white label, and the
  // info bar's scene and file names (centres 1640 and 1820, 1050) in white.
  EXPECT_GT(CountNear(img, 12, 1034, 104, 1066, engine::Color32(77, 128, 204, 255)), 2000);
  EXPECT_GT(CountNear(img, 30, 1040, 86, 1060, white), 20);
  EXPECT_GT(CountNear(img, 1580, 1040, 1700, 1060, white), 20);
  EXPECT_GT(CountNear(img, 1770, 1040, 1870, 1060, white), 20);
}

}  // namespace

#include "mapeditor/ui/EditorTemplates.h"
#include "mapeditor/ui/UIManager.h"

namespace {

// Object ids differ from run to run; the rest of a document must not.
nlohmann::json WithoutIds(nlohmann::json j) {
  if (j.is_object()) {
    j.erase("instanceID");
    for (auto& [k, v] : j.items()) v = WithoutIds(v);
  } else if (j.is_array()) {
    for (auto& v : j) v = WithoutIds(v);
  }
  return j;
}

nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

class EditorDocumentsTest : public testsupport::EngineTest {};

// The demo project's start scene and window templates are the ones the builders write
// (regenerate them with valcor-mapeditor-ui demo/mapeditor/Assets).
TEST_F(EditorDocumentsTest, TheDemoProjectHoldsTheBuiltDocuments) {
  using namespace com::vorkelgame::tools;
  const fs::path assets = fs::path(VALCOR_SOURCE_DIR) / "demo" / "mapeditor" / "Assets";
  EXPECT_TRUE(WithoutIds(ReadJson(assets / "Scenes" / "AdventureMapEditor.scene")) == WithoutIds(templates::StartSceneDocument()))
      << "the start scene differs";
  for (const auto& [name, build] : templates::WindowTemplates()) {
    const fs::path file = assets / (std::string(UIManager::UI_ROOT_PATH).substr(7) + name + UIManager::UI_EXTENSION);
    EXPECT_TRUE(WithoutIds(ReadJson(file)) == WithoutIds(templates::WindowDocument(name))) << file << " differs";
  }
}

}  // namespace
