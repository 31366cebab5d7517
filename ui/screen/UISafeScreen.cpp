/*
 * Keeps one shared record of the device screen and applies it to panels. Init loads the per-device
 * table; the first SetSafeScreen call that takes the refit branch turns the safe area into anchors
 * and refits the canvas scaler. The reference resolution read back from the scaler then decides
 * how backgrounds are sized. Init has to run before that refit for the table to count, because the
 * result is kept until Reset.
 */
#include "ui/screen/UISafeScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/GameLoader.h"
#include "engine/content/Assets.h"
#include "engine/render/Screen.h"
#include "engine/render/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SingletonRegistry.h"
#include "launcher/UiManager.h"

namespace {

constexpr int kDevelopWidth = 1280;
constexpr int kDevelopHeight = 720;

struct State {
  bool haveSet = false;
  UISafeScreen::SafeScreen developSafeScreen{"Develop", kDevelopWidth, kDevelopHeight};
  UISafeScreen::SafeScreen runtimeSafeScreen{"Runtime", kDevelopWidth, kDevelopHeight};
  float resolutionX = kDevelopWidth;
  float resolutionY = kDevelopHeight;
  engine::Rect safeAreaRect;
  engine::Ref<engine::Object> m_SafeAreaConfig;  // the loaded asset, given back on Reset
  std::vector<UISafeScreen::SafeAreaData> configs;
};

// The state is reset in place, so references taken from S() stay valid. The cleanup also clears
// `armed`, which makes the next call register the cleanup again.
State& S() {
  static State s;
  static bool armed = false;
  if (!armed) {
    // Tests bring the process back to its first-use state; the running client never does.
    armed = true;
    Vorkelgame::SingletonRegistry::Add([] {
      s = State();
      armed = false;
    });
  }
  return s;
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which plain
  // char can give for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Accepts the bare name or one ending in a dot plus the name, so "Vorkelgame.SafeAreaConfig"
// passes and "MySafeAreaConfig" does not. The length test comes first because the subtraction in
// the compare would wrap around for a shorter name.
bool IsSafeAreaConfig(const engine::DataAsset* a) {
  const std::string& t = a->dataType();
  static const std::string kName = "SafeAreaConfig";
  return t == kName || (t.size() > kName.size() && t.compare(t.size() - kName.size() - 1, std::string::npos,
                                                             "." + kName) == 0);
}

}  // namespace

bool Vorkelgame::SafeAreaConfig::FromAsset(const engine::DataAsset* asset, SafeAreaConfig& out) {
  // Cleared before any check, so a false result always leaves the caller with an empty table.
  out.Configs.clear();
  if (!asset || !IsSafeAreaConfig(asset)) return false;
  const nlohmann::json& v = asset->value();
  if (!v.is_object()) return false;
  auto rows = v.find("Configs");
  if (rows == v.end() || !rows->is_array()) return false;
  for (const auto& r : *rows) {
    if (!r.is_object()) continue;
    SafeAreaData d;
    if (auto it = r.find("deviceModel"); it != r.end() && it->is_string()) d.deviceModel = it->get<std::string>();
    // The key must be spelled as in the asset. A fractional number such as 80.5 is not an integer
    // and leaves the default in place.
    if (auto it = r.find("offestX"); it != r.end() && it->is_number_integer()) d.offestX = it->get<int>();
    if (auto it = r.find("offestY"); it != r.end() && it->is_number_integer()) d.offestY = it->get<int>();
    out.Configs.push_back(std::move(d));
  }
  return true;
}

UISafeScreen::SafeScreen::SafeScreen(std::string n, int w, int h) : name(std::move(n)) {
  SetData(w, h, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

void UISafeScreen::SafeScreen::SetData(int w, int h, engine::Rect rect) {
  width = w;
  height = h;
  safeRect = rect;
  if (width <= 0) {
    anchorMin = engine::Vector2(0, 0);
    anchorMax = engine::Vector2(1, 1);
    return;
  }
  const float W = static_cast<float>(width);
  // Each side gives up at most 5% of the width, and the height is never cut. With a width of 2400
  // and a rect from 80 to 2320 the anchors are 0.033 and 0.967; with a rect starting at 200 the
  // left anchor would be 0.083 and is held at 0.05.
  anchorMin = engine::Vector2(std::min(std::max(rect.x / W, 0.0f), 0.05f), 0.0f);
  anchorMax = engine::Vector2(std::min(std::max((rect.x + rect.width) / W, 0.95f), 1.0f), 1.0f);
}

std::string UISafeScreen::SafeScreen::ToString() const {
  nlohmann::ordered_json j;
  j["name"] = name;
  j["isHair"] = isHair;
  j["width"] = width;
  j["height"] = height;
  j["safeRect"] = {{"x", safeRect.x}, {"y", safeRect.y}, {"width", safeRect.width}, {"height", safeRect.height}};
  j["anchorMin"] = {{"x", anchorMin.x}, {"y", anchorMin.y}};
  j["anchorMax"] = {{"x", anchorMax.x}, {"y", anchorMax.y}};
  return j.dump(4);
}

void UISafeScreen::Init() {
  State& s = S();
  Vorkelgame::GameLoader* loader = Vorkelgame::GameLoader::Instance();
  // A table kept from an earlier Init is given back before the new one is taken.
  if (engine::Object* old = s.m_SafeAreaConfig.get())
    if (loader) loader->UnLoadGameObject(old);
  s.m_SafeAreaConfig.reset();
  s.configs.clear();
  // Without a loader the table stays empty, and SetSafeAreaRect falls back on the engine's safe
  // area.
  if (!loader) return;
  engine::Object* obj = loader->LoadAssetSync(ConfigFilePath, Vorkelgame::AssetType::Any(), false, false);
  Vorkelgame::SafeAreaConfig table;
  if (Vorkelgame::SafeAreaConfig::FromAsset(dynamic_cast<engine::DataAsset*>(obj), table)) {
    // The asset is held for as long as its rows are in use, so that Reset or the next Init can
    // hand it back to the loader.
    s.m_SafeAreaConfig = obj;
    s.configs = std::move(table.Configs);
  } else if (obj) {
    loader->UnLoadGameObject(obj);  // not a safe-area table: not kept
  }
}

void UISafeScreen::Reset() {
  State& s = S();
  if (engine::Object* obj = s.m_SafeAreaConfig.get())
    if (Vorkelgame::GameLoader* loader = Vorkelgame::GameLoader::Instance()) loader->UnLoadGameObject(obj);
  s.m_SafeAreaConfig.reset();
  s.configs.clear();
  s.haveSet = false;
  s.runtimeSafeScreen.width = kDevelopWidth;
  s.runtimeSafeScreen.height = kDevelopHeight;
}

void UISafeScreen::SetSafeAreaRect() {
  State& s = S();
  // The engine's value is the fallback; a matching row below replaces it whole.
  s.safeAreaRect = engine::Screen::safeArea();
  if (s.configs.empty()) return;
  const std::string model = Lower(engine::SystemInfo::deviceModel());
  for (const SafeAreaData& row : s.configs) {
    if (Lower(row.deviceModel) != model) continue;
    // The first matching row wins. The offsets are cut from both sides, hence the factor 2:
    // offsets 80 and 0 on a 2400 x 1080 screen give a rect at 80, 0 of 2240 x 1080.
    s.safeAreaRect = engine::Rect(static_cast<float>(row.offestX), static_cast<float>(row.offestY),
                                  static_cast<float>(engine::Screen::width() - 2 * row.offestX),
                                  static_cast<float>(engine::Screen::height() - 2 * row.offestY));
    return;
  }
}

void UISafeScreen::SetRuntimeSafeScreen() {
  SetSafeAreaRect();
  S().runtimeSafeScreen.SetData(engine::Screen::width(), engine::Screen::height(), S().safeAreaRect);
}

// Reads the size stored by SetRuntimeSafeScreen, which must therefore run first. Without a root or
// a scaler it returns early and the stored resolution keeps its value.
void UISafeScreen::SetRuntimeUIRoot() {
  State& s = S();
  engine::GameObject* root = UiManager::Instance().UIRoot.get();
  if (!root) return;
  for (engine::Transform* child : root->transform()->children())
    if (child->gameObject()->name() == "Hair") {
      child->gameObject()->SetActive(false);
      break;
    }
  auto* scaler = root->GetComponent<engine::ui::CanvasScaler>();
  if (!scaler) return;
  scaler->set_screenMatchMode(engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  const SafeScreen& R = s.runtimeSafeScreen;
  const SafeScreen& D = s.developSafeScreen;
  // Compares the aspect ratios by cross-multiplying, which avoids division and rounding. A
  // narrower screen keeps the design width and grows the height: 1024 x 768 gives 1280 x 960. A
  // wider one keeps the design height and grows the width: 2400 x 1080 gives 1600 x 720.
  if (static_cast<long long>(R.width) * D.height < static_cast<long long>(R.height) * D.width) {
    scaler->set_matchWidthOrHeight(1.0f);
    const long long b = R.width == 0 ? 0 : static_cast<long long>(R.height) * D.width / R.width;
    // The branch already implies a height of at least 720, so this test holds back only the 0 that
    // stands for a screen without width.
    if (b >= D.height) scaler->set_referenceResolution(engine::Vector2(static_cast<float>(D.width), static_cast<float>(b)));
  } else {
    scaler->set_matchWidthOrHeight(0.0f);
    const long long b = R.height == 0 ? 0 : static_cast<long long>(R.width) * D.height / R.height;
    if (b >= D.width) scaler->set_referenceResolution(engine::Vector2(static_cast<float>(b), static_cast<float>(D.height)));
  }
  // Read back from the scaler rather than taken from `b`, so the value is right even when the
  // reference was left alone.
  s.resolutionX = scaler->referenceResolution().x;
  s.resolutionY = scaler->referenceResolution().y;
}

void UISafeScreen::SetSafeScreen(engine::GameObject*, engine::RectTransform* safeArea, engine::RectTransform* safeBg) {
  State& s = S();
  if ((s.runtimeSafeScreen.width != engine::Screen::width() || s.runtimeSafeScreen.height != engine::Screen::height()) &&
      !s.haveSet) {
    s.haveSet = true;
    SetRuntimeSafeScreen();
    SetRuntimeUIRoot();
  }
  if (safeArea) {
    // Anchors carry the whole fit; zero position and size delta make the rectangle fill exactly
    // the span between them.
    safeArea->set_anchorMin(s.runtimeSafeScreen.anchorMin);
    safeArea->set_anchorMax(s.runtimeSafeScreen.anchorMax);
    safeArea->set_anchoredPosition(engine::Vector2(0, 0));
    safeArea->set_sizeDelta(engine::Vector2(0, 0));
  }
  if (!safeBg) return;
  const SafeScreen& D = s.developSafeScreen;
  if (s.resolutionX <= 0 || s.resolutionY <= 0) return;
  // Again a cross-multiplied aspect test, now on the canvas resolution. The background keeps 16:9
  // and covers the canvas: at 1600 x 720 it stretches across the width and is 1600 * 720 / 1280 =
  // 900 high; at 1280 x 960 it stretches over the height and is 1707 wide, rounded up so that no
  // gap is left.
  const float a = static_cast<float>(D.width) * s.resolutionY;
  const float b = static_cast<float>(D.height) * s.resolutionX;
  safeBg->set_anchoredPosition(engine::Vector2(0, 0));
  if (a < b) {
    safeBg->set_anchorMin(engine::Vector2(0, 0.5f));
    safeBg->set_anchorMax(engine::Vector2(1, 0.5f));
    const float g = std::max(std::ceil(s.resolutionX * D.height / D.width), static_cast<float>(D.height));
    safeBg->set_sizeDelta(engine::Vector2(0, g));
  } else if (a == b) {
    safeBg->set_anchorMin(engine::Vector2(0, 0));
    safeBg->set_anchorMax(engine::Vector2(1, 1));
    safeBg->set_sizeDelta(engine::Vector2(0, 0));
  } else {
    safeBg->set_anchorMin(engine::Vector2(0.5f, 0));
    safeBg->set_anchorMax(engine::Vector2(0.5f, 1));
    const float g = std::max(std::ceil(s.resolutionY * D.width / D.height), static_cast<float>(D.width));
    safeBg->set_sizeDelta(engine::Vector2(g, 0));
  }
  const engine::Vector2 size = safeBg->sizeDelta();
  // Only the axis that is not stretched has a size delta, so it gives the enlargement: 900 / 720 =
  // 1.25. At exactly 16:9 both are zero, the factor is 0 and the children keep their scale.
  const float factor = size.x != 0 ? size.x / D.width : size.y / D.height;
  if (factor <= 0) return;
  for (engine::Transform* child : safeBg->children()) {
    // Children with a RectTransform are skipped; plain transforms do not follow anchors and are
    // scaled by hand, with z left as it is.
    if (dynamic_cast<engine::RectTransform*>(child)) continue;
    engine::Vector3 sc = child->localScale();
    child->set_localScale(engine::Vector3(sc.x * factor, sc.y * factor, sc.z));
  }
}

const UISafeScreen::SafeScreen& UISafeScreen::RuntimeSafeScreen() { return S().runtimeSafeScreen; }
engine::Vector2 UISafeScreen::Resolution() { return engine::Vector2(S().resolutionX, S().resolutionY); }
bool UISafeScreen::HaveSet() { return S().haveSet; }
const std::vector<UISafeScreen::SafeAreaData>& UISafeScreen::Configs() { return S().configs; }
