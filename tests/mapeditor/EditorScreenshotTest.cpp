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
#include "support/ScreenPixels.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CountNear;

class EditorScreenshotTest : public testsupport::EngineTest {};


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

// The top view over the demo map (ortho size 5 from above: 108 pixels per world unit, the map's
// centre cell on the screen's centre): cells in the colours of their states over the game view's
// background, the camp's model on its node's cell and the other node's arrow.
TEST_F(EditorScreenshotTest, TheTopViewShowsCellStatesAndModels) {
  const fs::path artifacts = fs::path(VALCOR_BINARY_DIR) / "test-artifacts";
  fs::create_directories(artifacts);
  const fs::path demo = fs::path(VALCOR_SOURCE_DIR) / "demo" / "mapeditor";
  const fs::path log = temp_->path() / "editor.log";
  // The view dropdown (centre 560, 1050) to its second option, then the mode dropdown (759, 1050)
  // to its third (area editing) for the second shot.
  const std::string top = "0 move 560 1050\n2 down 0\n3 up 0\n5 move 560 970\n6 down 0\n7 up 0\n";
  const std::string area = top + "10 move 759 1050\n12 down 0\n13 up 0\n15 move 759 930\n16 down 0\n17 up 0\n";
  auto shoot = [&](const std::string& name, const std::string& script) {
    const fs::path input = temp_->path() / (name + ".txt");
    std::ofstream(input) << script;
    const fs::path png = artifacts / (name + ".png");
    fs::remove(png);
    const std::string cmd = "'" + (fs::path(VALCOR_BINARY_DIR) / "app" / "valcor-mapeditor").string() + "' --project '" +
                            demo.string() + "' --open '" + (demo / "Assets/Maps/demo.map.json").string() + "' --input '" +
                            input.string() + "' --frames 24 --screenshot '" + png.string() + "' > '" + log.string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(log).rdbuf();
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::image::Decoded img;
    EXPECT_TRUE(engine::image::Decode(bytes, img)) << png;
    return img;
  };
  // A point of cell (row, col) clear of its labels: `dx` world units right of its centre.
  auto at = [](const engine::image::Decoded& img, int row, int col, float dx, float dz) {
    const float gapX = 0.63f, gapZ = 0.42f * 1.7320508f;
    const float x = static_cast<float>(col - 5) * gapX + dx;
    const float z = static_cast<float>(row - 3) * gapZ - static_cast<float>(col % 2 - 1) * gapZ * 0.5f + dz;
    const int px = static_cast<int>(960 + x * 108), py = static_cast<int>(540 + z * 108);
    return img.pixels[static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)];
  };
  auto near = [](engine::Color32 p, engine::Color32 c) {
    return std::abs(p.r - c.r) <= 3 && std::abs(p.g - c.g) <= 3 && std::abs(p.b - c.b) <= 3 && p.a == 255;
  };
  auto text = [](engine::Color32 p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " + std::to_string(p.a) + ")";
  };

  const engine::image::Decoded img = shoot("mapeditor-top-view", top);
  ASSERT_EQ(img.width, 1920);
  // Over the background (46, 56, 51): an unpainted cell (white at alpha 40), a road cell (green at
  // alpha 80), a cell of node 2's shape (255, 200, 0 at alpha 100 over its unpainted grid cell) and
  // the screen beyond the map.
  const engine::Color32 background(46, 56, 51, 255), unpainted(79, 87, 83, 255), road(32, 118, 35, 255),
      nodeCell(148, 131, 50, 255);
  EXPECT_TRUE(near(at(img, 0, 0, 0.28f, 0), unpainted)) << text(at(img, 0, 0, 0.28f, 0));
  EXPECT_TRUE(near(at(img, 6, 9, 0.28f, 0), unpainted)) << text(at(img, 6, 9, 0.28f, 0));
  EXPECT_TRUE(near(at(img, 3, 5, 0.28f, 0), road)) << text(at(img, 3, 5, 0.28f, 0));
  EXPECT_TRUE(near(at(img, 3, 9, 0.28f, 0), nodeCell)) << text(at(img, 3, 9, 0.28f, 0));
  EXPECT_TRUE(near(at(img, 3, 5, 0, 4), background)) << text(at(img, 3, 5, 0, 4));
  // The camp's red roof stands on node 1's cell (column 2, row 3); node 2's yellow arrow points
  // north from its cell (column 8, row 3).
  const engine::Color32 roof = at(img, 3, 2, -0.22f, 0);
  EXPECT_TRUE(roof.r > 180 && roof.g < 70 && roof.b < 60) << text(roof);
  const engine::Color32 arrow = at(img, 3, 8, 0, 0.36f);
  EXPECT_TRUE(arrow.r > 200 && arrow.g > 180 && arrow.b < 110) << text(arrow);
  // Labels: dark glyphs of the site label "5,0" above the centre of cell (0, 5).
  int dark = 0;
  for (float dx = -0.15f; dx <= 0.15f; dx += 0.01f)
    for (float dz = 0.05f; dz <= 0.2f; dz += 0.01f) dark += at(img, 0, 5, dx, dz).r < 50;
  EXPECT_GT(dark, 20);

  // Area editing shows the area layer: the demo's area "west" in its tint, other cells unpainted.
  const engine::image::Decoded areaImg = shoot("mapeditor-area-view", area);
  ASSERT_EQ(areaImg.width, 1920);
  const engine::Color32 west = at(areaImg, 0, 0, 0.28f, 0), outside = at(areaImg, 6, 9, 0.28f, 0);
  EXPECT_TRUE(west.b >= 160 && west.a == 255 && !near(west, unpainted)) << text(west);
  EXPECT_TRUE(near(outside, unpainted)) << text(outside);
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
