// One keystroke into a focused 5,000-character multi-line field (edit, label window, text laid out
// again) against one TextGenerator::Populate of the same text, alternated inside one benchmark so the
// `ratio` counter (keystroke / layout) is measured under the same load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UIObject.h"
#include "ui/input/VkInputField.h"

using Clock = std::chrono::steady_clock;

namespace {

void BM_KeystrokeVsPopulate(benchmark::State& state) {
  engine::ui::Font* font = engine::ui::Font::CreateFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* go = engine::ui::CreateUIObject("Notes", canvas->transform());
  engine::ui::GetOrAddRectTransform(go)->set_sizeDelta({600, 400});
  engine::GameObject* labelGo = engine::ui::CreateUIObject("Text", go->transform());
  engine::RectTransform* lr = engine::ui::GetOrAddRectTransform(labelGo);
  lr->set_anchorMin({0, 0});
  lr->set_anchorMax({1, 1});
  lr->set_sizeDelta({0, 0});
  auto* label = labelGo->AddComponent<engine::ui::Text>();
  label->set_font(font);
  label->set_supportRichText(false);
  auto* field = go->AddComponent<Vorkelgame::VkInputField>();
  field->set_textComponent(label);
  field->set_lineType(Vorkelgame::VkInputField::LineType::MultiLineNewline);
  engine::TouchScreenKeyboard::OverrideSupported(false);
  std::u16string text;
  for (int i = 0; i < 5000; ++i) text.push_back(i % 61 == 60 ? u'\n' : static_cast<char16_t>(u'a' + i % 26));
  field->set_text(text);
  field->ActivateInputField();
  engine::Player::Tick(1.0f / 30.0f);
  field->set_caretPosition(2500);
  engine::ui::TextGenerator gen;
  const engine::Rect r = lr->rect();
  const engine::ui::TextGenerationSettings settings = label->GetGenerationSettings({r.width, r.height});
  engine::KeyEvent typed;
  typed.character = u'x';
  engine::KeyEvent back;
  back.keyCode = engine::KeyCode::Backspace;
  double field_s = 0, layout_s = 0;
  bool add = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Type, then take it back (the text stays 5,000 long); the label follows as after a key frame.
    field->ProcessEvent(add ? typed : back);
    field->ForceLabelUpdate();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(gen.Populate(field->text(), settings));
    const auto t2 = Clock::now();
    field_s += std::chrono::duration<double>(t1 - t0).count();
    layout_s += std::chrono::duration<double>(t2 - t1).count();
    add = !add;
  }
  state.counters["ratio"] = layout_s > 0 ? field_s / layout_s : 0;
  engine::Player::Reset();
}
BENCHMARK(BM_KeystrokeVsPopulate)->Unit(benchmark::kMillisecond);

}  // namespace

