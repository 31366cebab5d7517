/*
 * Puts made-up screens into the device profile and checks how the UI root, a panel's safe area and
 * its background are fitted to them. UISafeScreen keeps static state: the first SetSafeScreen call
 * on a screen that differs from the 1280 × 720 design refits the root's scaler and hides the Hair
 * object, and later calls reuse the stored result until Reset. Tests that go through several
 * screens therefore call Reset before the next one. The safe-area table comes through the asset
 * loader, so one test installs a loader that serves it and counts what is returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../content/LanguageTestLoader.h"
#include "engine/render/DeviceProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "launcher/UiManager.h"
#include "support/EngineFixture.h"
#include "ui/screen/UISafeScreen.h"

namespace {

class UISafeScreenTest : public testsupport::EngineTest {
 protected:
  // SetSafeScreen is given no root, so UiManager has to be initialised with this canvas before a
  // test calls it. The reference resolution set here is the design size that the expected values
  // are worked out from.
  void SetUp() override {
    EngineTest::SetUp();
    loader = testsupport::FixtureLoader::Create();
    root = engine::ui::CreateUIObject("Canvas");
    scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->set_referenceResolution(engine::Vector2(1280, 720));
    hair = engine::ui::CreateUIObject("Hair", root->transform());
    UiManager::Instance().Init(root);
  }
  // The device profile is global, so the made-up screen is removed before the base fixture shuts
  // down and cannot reach the next test.
  void TearDown() override {
    engine::DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  // Replaces the whole profile, so a safe area or model from an earlier call does not carry over
  // when the argument is left out.
  void SetScreen(int w, int h, engine::Rect safe = {}, const std::string& model = "Valcor Headless") {
    engine::DeviceProfile p;
    p.screenWidth = w;
    p.screenHeight = h;
    p.safeArea = safe;
    p.deviceModel = model;
    engine::DeviceProfile::Set(p);
  }
  void AddTable(const std::string& rows) {
    loader->texts.erase(UISafeScreen::ConfigFilePath);
    table = R"({"Configs": )" + rows + "}";
  }
  engine::RectTransform* Rect(const std::string& name, engine::Transform* parent) {
    return engine::ui::GetOrAddRectTransform(engine::ui::CreateUIObject(name, parent));
  }

  testsupport::FixtureLoader* loader = nullptr;
  engine::GameObject* root = nullptr;
  engine::GameObject* hair = nullptr;
  engine::ui::CanvasScaler* scaler = nullptr;
  std::string table;
};

// A loader that hands out the safe-area table as a data asset.
class TableLoader : public testsupport::FixtureLoader {
 public:
  std::string json;
  // A balance, not a total: it goes up when a table is handed out and down when one is unloaded,
  // so zero means that none is outstanding.
  int handedOut = 0;
  engine::Object* LoadAssetSync(const std::string& path, const Vorkelgame::AssetType& type, bool inst,
                                bool byFolder) override {
    // With json empty the request falls through to the base loader.
    if (path == UISafeScreen::ConfigFilePath && !json.empty()) {
      ++handedOut;
      return engine::ObjectStore::New<engine::DataAsset>("Vorkelgame.SafeAreaConfig", nlohmann::json::parse(json));
    }
    return FixtureLoader::LoadAssetSync(path, type, inst, byFolder);
  }
  void UnLoadGameObject(engine::Object* obj) override {
    if (dynamic_cast<engine::DataAsset*>(obj)) --handedOut;
    FixtureLoader::UnLoadGameObject(obj);
  }
};

}  // namespace

TEST_F(UISafeScreenTest, RootIsRefitOnceAgainstTheDesignSize) {
  struct Case {
    int w, h;
    float match;
    engine::Vector2 reference;
  };
  // One side of the design size grows until the aspect equals the screen's. 2340 × 1080 is wider
  // than the design, so the width becomes 720 × 2340 / 1080 = 1560 and match is 0. 2048 × 1536 is
  // narrower, so the height becomes 1280 × 1536 / 2048 = 960 and match is 1.
  const std::vector<Case> cases = {
      {2340, 1080, 0.0f, {1560, 720}},
      {2048, 1536, 1.0f, {1280, 960}},
  };
  for (const auto& c : cases) {
    // The previous case left the fit done and Hair hidden; both must be undone or this case would
    // prove nothing.
    UISafeScreen::Reset();
    hair->SetActive(true);
    SetScreen(c.w, c.h);
    UISafeScreen::SetSafeScreen(nullptr, nullptr, nullptr);
    EXPECT_TRUE(UISafeScreen::HaveSet());
    EXPECT_FALSE(hair->activeSelf());
    EXPECT_EQ(scaler->screenMatchMode(), engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << c.w;
    EXPECT_EQ(scaler->referenceResolution(), c.reference) << c.w;
    EXPECT_EQ(UISafeScreen::Resolution(), c.reference);
    // No second refit while fitting stays armed off, even on another screen size.
    scaler->set_referenceResolution(engine::Vector2(1, 1));
    SetScreen(1000, 1000);
    UISafeScreen::SetSafeScreen(nullptr, nullptr, nullptr);
    EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(1, 1));
  }
}

TEST_F(UISafeScreenTest, ADesignSizedScreenNeverRefits) {
  SetScreen(1280, 720);
  UISafeScreen::SetSafeScreen(nullptr, nullptr, nullptr);
  EXPECT_FALSE(UISafeScreen::HaveSet());
  EXPECT_TRUE(hair->activeSelf());
  EXPECT_EQ(UISafeScreen::RuntimeSafeScreen().anchorMin, engine::Vector2(0, 0));
  EXPECT_EQ(UISafeScreen::RuntimeSafeScreen().anchorMax, engine::Vector2(1, 1));
}

TEST_F(UISafeScreenTest, SafeAreaAnchorsComeFromTheHorizontalSafeAreaOnly) {
  struct Case {
    const char* what;
    engine::Rect engineSafe;
    std::string model, rows;
    float minX, maxX;
  };
  // The width is 2400. In the first case 150 / 2400 = 0.0625 is limited to 0.05, and likewise
  // 0.9375 to 0.95 on the right. In the second the device row replaces the engine's area: case is
  // ignored, the first of two matching rows wins, and 88 applies to both sides. In the third,
  // edges outside the screen are cut to 0 and 1. The vertical values have no effect.
  const std::vector<Case> cases = {
      {"engine safe area clamped", {150, 40, 2100, 1000}, "Phone", "[]", 0.05f, 0.95f},
      {"device row in another case", {150, 0, 2100, 1080}, "Phone X", R"([{"deviceModel":"PHONE x","offestX":88,"offestY":30},
        {"deviceModel":"phone x","offestX":10,"offestY":0}])", 88.0f / 2400, 1 - 88.0f / 2400},
      {"beyond the screen", {-40, 0, 2500, 1080}, "Phone", "[]", 0.0f, 1.0f},
  };
  for (const auto& c : cases) {
    auto* tl = engine::GameObject::Create("TableLoader")->AddComponent<TableLoader>();
    tl->Initialize();
    // The table is filled in before Init, so it is there whichever later call loads it.
    tl->json = R"({"Configs": )" + c.rows + "}";
    UISafeScreen::Reset();
    UISafeScreen::Init();
    SetScreen(2400, 1080, c.engineSafe, c.model);
    auto* panel = engine::ui::CreateUIObject("Panel", root->transform());
    engine::RectTransform* area = Rect("SafeArea", panel->transform());
    // Non-zero offsets to start with show that fitting clears them; otherwise the area would not
    // lie exactly on its anchors.
    area->set_anchoredPosition(engine::Vector2(5, 5));
    area->set_sizeDelta(engine::Vector2(30, 30));
    UISafeScreen::SetSafeScreen(panel, area, nullptr);
    EXPECT_NEAR(area->anchorMin().x, c.minX, 1e-4) << c.what;
    EXPECT_NEAR(area->anchorMax().x, c.maxX, 1e-4) << c.what;
    EXPECT_EQ(area->anchorMin().y, 0.0f);
    EXPECT_EQ(area->anchorMax().y, 1.0f);
    EXPECT_EQ(area->anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(area->sizeDelta(), engine::Vector2(0, 0));
    // A second panel gets the stored anchors without a refit.
    engine::RectTransform* second = Rect("SafeArea", panel->transform());
    scaler->set_referenceResolution(engine::Vector2(2, 2));
    UISafeScreen::SetSafeScreen(panel, second, nullptr);
    EXPECT_EQ(second->anchorMin(), area->anchorMin());
    EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(2, 2));
    UISafeScreen::Reset();
    EXPECT_EQ(tl->handedOut, 0) << c.what;  // the table went back to the loader
    // The loader goes before the next case creates its own, and after Reset, by which time the
    // table must be back with it.
    engine::Object::DestroyImmediate(tl->gameObject());
  }
}

TEST_F(UISafeScreenTest, BackgroundCoversTheScreenAndScalesItsPlainChildren) {
  SetScreen(2340, 1080);
  auto* panel = engine::ui::CreateUIObject("Panel", root->transform());
  engine::RectTransform* bg = Rect("SafeBG", panel->transform());
  // Create, unlike CreateUIObject below, gives a plain transform. Such a child does not follow the
  // size of the background rect, so its scale has to be changed instead.
  auto* fx = engine::GameObject::Create("Fx");
  fx->transform()->SetParent(bg, false);
  fx->transform()->set_localScale(engine::Vector3(2, 3, 4));
  engine::RectTransform* uiChild = Rect("Label", bg);
  uiChild->set_localScale(engine::Vector3(1, 1, 1));
  UISafeScreen::SetSafeScreen(panel, nullptr, bg);
  EXPECT_EQ(bg->anchorMin(), engine::Vector2(0, 0.5f));
  EXPECT_EQ(bg->anchorMax(), engine::Vector2(1, 0.5f));
  // The design aspect is kept while the width covers 1560: 1560 × 720 / 1280 = 877.5, rounded up
  // to 878. The x size is 0 because the anchors already stretch across the full width.
  EXPECT_EQ(bg->sizeDelta(), engine::Vector2(0, 878));
  // Plain children grow by the same ratio as the background's height, about 1.219, in x and y;
  // depth is left at 4.
  const float f = 878.0f / 720.0f;
  EXPECT_NEAR(fx->transform()->localScale().x, 2 * f, 1e-4);
  EXPECT_NEAR(fx->transform()->localScale().y, 3 * f, 1e-4);
  EXPECT_EQ(fx->transform()->localScale().z, 4.0f);
  EXPECT_EQ(uiChild->localScale(), engine::Vector3(1, 1, 1));

  // A taller screen: the background spans the height and widens past the design width.
  UISafeScreen::Reset();
  SetScreen(2048, 1536);
  engine::RectTransform* tall = Rect("SafeBG", panel->transform());
  UISafeScreen::SetSafeScreen(panel, nullptr, tall);
  EXPECT_EQ(tall->anchorMin(), engine::Vector2(0.5f, 0));
  EXPECT_EQ(tall->anchorMax(), engine::Vector2(0.5f, 1));
  // Here the height is stretched by the anchors and the width is worked out: 960 × 1280 / 720 =
  // 1706.67, rounded up to 1707, so that no gap is left at the sides.
  EXPECT_EQ(tall->sizeDelta(), engine::Vector2(std::ceil(960.0f * 1280 / 720), 0));
}
