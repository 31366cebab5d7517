// UI effects, each against a baseline timed in the same loop (the `ratio` counter): the outline
// effect's three-colour rebuild of a 512-glyph text against building the same text's mesh alone;
// rasterizing a 1280 x 720 canvas of 50 grey images against the same images on the default material.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "content/ShaderHelper.h"
#include "engine/core/Debug.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "ui/effects/EffectShaders.h"
#include "ui/effects/ImageGray.h"
#include "ui/effects/OutlineEx.h"

namespace {

using Clock = std::chrono::steady_clock;
// The earlier point goes first: Seconds(t0, t1) is positive when t1 is later, and 250 microseconds
// come back as 0.00025.
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The function-local static runs the lambda on the first call and skips it afterwards, so both
// benchmarks can call this on every entry without adding the shaders again.
void EnsureShaders() {
  static const bool once = [] {
    for (const char* name : {Vorkelgame::kOutlineExShader, Vorkelgame::kImageGrayShader}) {
      engine::Shader::Description d;
      d.name = name;
      Vorkelgame::ShaderHelper::AddShader(engine::Shader::Create(d));
    }
    return true;
  }();
  (void)once;
}

engine::ui::Text* MakeText(const char* name, const std::u16string& text) {
  engine::GameObject* go = engine::ui::CreateUIObject(name);
  // The cast result is used directly, so CreateUIObject has to give the object a RectTransform.
  dynamic_cast<engine::RectTransform*>(go->transform())->set_sizeDelta({2000, 2000});
  auto* t = go->AddComponent<engine::ui::Text>();
  t->set_fontSize(20);
  t->set_text(text);
  return t;
}

// Both texts share string, size and font, so the outline component is the difference between them.
// The subject time still includes building the plain glyph mesh: a ratio of 3 means the effect
// adds twice the baseline.
void BM_OutlineExThreeColourRebuild512Glyphs(benchmark::State& state) {
  engine::Debug::SetConsoleEcho(false);
  EnsureShaders();
  std::u16string text;
  // Cycles a to z: 19 whole alphabets make 494 letters, and the last 18 run from a to r.
  for (int i = 0; i < 512; ++i) text.push_back(static_cast<char16_t>(u'a' + i % 26));
  engine::ui::Text* outlined = MakeText("Outlined", text);
  engine::ui::Text* plain = MakeText("Plain", text);
  auto* o = outlined->gameObject()->AddComponent<Vorkelgame::OutlineEx>();
  o->gradientType = Vorkelgame::GradientType::ThreeColor;
  o->shadowType = Vorkelgame::ShadowType::OutLine;
  o->OutlineWidth = 2;
  (void)outlined->meshVertices();
  (void)plain->meshVertices();
  // The two mesh reads above happen before timing, which keeps first-build costs out of both sums.
  double subject = 0, baseline = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Marking the text dirty inside the timed span makes the following read pay for a rebuild
    // instead of reusing the last mesh.
    outlined->SetVerticesDirty();
    benchmark::DoNotOptimize(outlined->meshVertices().size());
    const auto t1 = Clock::now();
    plain->SetVerticesDirty();
    benchmark::DoNotOptimize(plain->meshVertices().size());
    const auto t2 = Clock::now();
    subject += Seconds(t0, t1);
    baseline += Seconds(t1, t2);
  }
  // The ratio falls back to 0 when no baseline time was measured, avoiding a division by zero.
  state.counters["ratio"] = baseline > 0 ? subject / baseline : 0;
  // The library may enter this function several times while choosing an iteration count, so each
  // entry removes its own objects.
  engine::Object::DestroyImmediate(outlined->gameObject());
  engine::Object::DestroyImmediate(plain->gameObject());
}
BENCHMARK(BM_OutlineExThreeColourRebuild512Glyphs)->Unit(benchmark::kMicrosecond);

engine::Canvas* MakeCanvas(const char* name, bool gray) {
  engine::GameObject* root = engine::ui::CreateUIObject(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* go = engine::ui::CreateUIObject("Image", root->transform());
    auto* r = dynamic_cast<engine::RectTransform*>(go->transform());
    // Integer division gives ten columns and five rows: i = 0 lands at (-540, -260) and i = 49 at
    // (540, 260). Steps of 120 by 130 leave gaps of 10 between the 110 by 120 images.
    r->set_anchoredPosition({static_cast<float>((i % 10) * 120 - 540), static_cast<float>((i / 10) * 130 - 260)});
    r->set_sizeDelta({110, 120});
    go->AddComponent<engine::ui::Image>()->set_color(engine::Color(0.9f, 0.3f, 0.2f, 1));
  }
  if (gray) root->AddComponent<Vorkelgame::ImageGray>()->set_grayScaleAmount(1);
  return canvas;
}

void BM_RasterizeFiftyGreyImages1280x720(benchmark::State& state) {
  engine::Debug::SetConsoleEcho(false);
  EnsureShaders();
  engine::DeviceProfile p;
  p.screenWidth = 1280;
  p.screenHeight = 720;
  // The screen size is set before the canvases are built and updated, so their layout uses it.
  engine::DeviceProfile::Set(p);
  engine::Canvas* gray = MakeCanvas("Gray", true);
  engine::Canvas* plain = MakeCanvas("Plain", false);
  engine::Canvas::ForceUpdateCanvases();
  double subject = 0, baseline = 0;
  for (auto _ : state) {
    // One canvas is enabled per render; with both on, each span would time the two together.
    plain->set_enabled(false);
    gray->set_enabled(true);
    const auto t0 = Clock::now();
    engine::SoftwareRasterizer::RenderScreen();
    const auto t1 = Clock::now();
    gray->set_enabled(false);
    plain->set_enabled(true);
    // A fresh time point, not t1, keeps the canvas switch out of the baseline.
    const auto t2 = Clock::now();
    engine::SoftwareRasterizer::RenderScreen();
    const auto t3 = Clock::now();
    subject += Seconds(t0, t1);
    baseline += Seconds(t2, t3);
  }
  state.counters["ratio"] = baseline > 0 ? subject / baseline : 0;
  engine::Object::DestroyImmediate(gray->gameObject());
  engine::Object::DestroyImmediate(plain->gameObject());
}
BENCHMARK(BM_RasterizeFiftyGreyImages1280x720)->Unit(benchmark::kMillisecond);

}  // namespace

