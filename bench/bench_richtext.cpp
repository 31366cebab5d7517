// Rich text and emoji filter, each against a baseline timed in the same loop (the `ratio` counter):
// parse + layout + mesh of a 2 KiB marked-up chat message against the engine's TextGenerator laying
// out the same text without tags; a 2 KiB chat message with 10 emotes shown against the same rich text
// laying out the message without them; GetEmoji over 10 KiB against copying its units into a reused
// buffer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchSupport.h"
#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/Utf16.h"
#include "ui/richtext/EmojiUtil.h"
#include "ui/richtext/TezRichText.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// About 2 KiB of chat markup, and the same text without its tags.
void ChatMessage(std::string& marked, std::string& plain) {
  // The loop tests only the marked text, so plain ends up much shorter than 2 KiB. Player7, for
  // example, adds 87 characters to marked and 32 to plain. Whole lines are appended, so no tag is
  // cut and marked can end slightly above 2048.
  int n = 0;
  while (marked.size() < 2048) {
    const std::string id = std::to_string(n++);
    marked += "<color=#ff8800>Player" + id + "</color>: hello <u>world</u> <url=item_" + id + ">[Sword]</url> <b>ok</b> ";
    plain += "Player" + id + ": hello world [Sword] ok ";
  }
}

void BM_RichTextParseLayoutMesh(benchmark::State& state) {
  engine::Debug::SetConsoleEcho(false);
  std::string marked, plain;
  ChatMessage(marked, plain);
  engine::ui::Font* font = engine::ui::Font::GetDefault();
  engine::GameObject* go = engine::ui::CreateUIObject("Chat");
  // The width of 600 sets where lines wrap, and the great height leaves room for all of them. The
  // generator's extents below must match, or the two sides would lay out different line counts.
  dynamic_cast<engine::RectTransform*>(go->transform())->set_sizeDelta({600, 100000});
  auto* rich = go->AddComponent<Vorkelgame::TezRichText>();
  rich->set_font(font);
  // The limit has to stay above the length of the marked message, tags included, which is a little
  // over 2048.
  rich->set_maxChars(4096);
  // Converted once before timing, so the baseline starts from ready UTF-16 while the subject is
  // handed UTF-8 on each pass.
  const std::u16string plain16 = engine::ui::Utf8ToUtf16(plain);
  engine::ui::TextGenerator generator;
  engine::ui::TextGenerationSettings settings;
  settings.font = font;
  settings.fontSize = 28;
  settings.richText = false;
  settings.generationExtents = {600, 100000};
  // Warm the glyph atlas for both.
  rich->set_text(marked);
  (void)rich->meshVertices();
  generator.Populate(plain16, settings);
  double subject = 0, baseline = 0;
  bool flip = false;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // The trailing space on every other pass makes successive texts differ, so a setter that skips
    // equal text would still have work to do. Building that longer string is part of the subject's
    // time.
    rich->set_text(flip ? marked + " " : marked);
    // Reading the mesh before t1 keeps its construction in the subject's time even if set_text
    // defers it.
    benchmark::DoNotOptimize(rich->meshVertices().size());
    const auto t1 = Clock::now();
    generator.Populate(plain16, settings);
    benchmark::DoNotOptimize(generator.verts().size());
    const auto t2 = Clock::now();
    subject += Seconds(t0, t1);
    baseline += Seconds(t1, t2);
    flip = !flip;
  }
  state.counters["ratio"] = baseline > 0 ? subject / baseline : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * marked.size()));
  engine::Object::DestroyImmediate(go);
}
BENCHMARK(BM_RichTextParseLayoutMesh)->Unit(benchmark::kMicrosecond);

// About 2 KiB of chat with 10 emote tags, and the same message without them.
void EmoteMessage(std::string& marked, std::string& plain) {
  int n = 0;
  while (marked.size() < 2048) {
    const std::string line = "Player" + std::to_string(n) + ": see you at the gate in ten minutes, bring potions ";
    marked += line;
    plain += line;
    // For n = 27 the index is 27 / 3 = 9, the last tag; n = 30 would give 10 and is excluded,
    // which also keeps the id at three digits.
    if (n % 3 == 0 && n / 3 < 10) marked += "<emote=00" + std::to_string(n / 3) + "> ";
    ++n;
  }
}

// The emotes' sprites are put in the asset table as a load puts them (the loading itself is not timed).
void BM_RichTextEmoteMessage(benchmark::State& state) {
  engine::Debug::SetConsoleEcho(false);
  std::string marked, plain;
  EmoteMessage(marked, plain);
  engine::ui::Font* font = engine::ui::Font::GetDefault();
  // Both objects get the same size, font and character limit, so the emotes are the only intended
  // difference between them.
  auto make = [&](const char* name) {
    engine::GameObject* go = engine::ui::CreateUIObject(name);
    dynamic_cast<engine::RectTransform*>(go->transform())->set_sizeDelta({600, 100000});
    auto* rich = go->AddComponent<Vorkelgame::TezRichText>();
    rich->set_font(font);
    rich->set_maxChars(4096);
    return rich;
  };
  Vorkelgame::TezRichText* withEmotes = make("Emotes");
  Vorkelgame::TezRichText* without = make("Plain");
  // The format is reached through the class, not an object, so it is set before any text is laid
  // out and cleared at the end. With 003 for {0} it gives Emotes/003.png, the form of the keys
  // filled in below.
  Vorkelgame::TezRichText::emotePngPathFormat() = "Emotes/{0}.png";
  engine::Texture2D* atlas = engine::Texture2D::Create(64, 64);
  for (int k = 0; k < 10; ++k) {
    // The sprites are 16-pixel cells, four to a row: k = 6 lies at x = 32, y = 16, and k = 9 at x
    // = 16, y = 32, all inside the 64x64 atlas.
    engine::Sprite* sprite = engine::Sprite::Create(atlas, engine::Rect(static_cast<float>(k % 4) * 16, static_cast<float>(k / 4) * 16, 16, 16), {0.5f, 0.5f});
    const std::string path = "Emotes/00" + std::to_string(k) + ".png";
    Vorkelgame::TezRichText::AssetData& entry = withEmotes->assetDataDict()[path];
    entry.assetPath = path;
    entry.aType = Vorkelgame::TezRichTextParser::RICHTEXT_EMOTE_BASE;
    entry.obj = engine::Ref<engine::Object>(sprite);
    entry.width = entry.height = 28;
  }
  // Warm the glyph atlas for both.
  withEmotes->set_text(marked);
  (void)withEmotes->meshVertices();
  without->set_text(plain);
  (void)without->meshVertices();
  // Both timed bodies read this flag but neither changes it; the separate callback passed to
  // Alternate does.
  bool flip = false;
  size_t boxes = 0;
  benchsupport::Alternate(
      state,
      [&] {
        withEmotes->set_text(flip ? marked + " " : marked);
        benchmark::DoNotOptimize(withEmotes->meshVertices().size());
        // A box is a quad of four vertices, so 40 vertices in the first submesh count as 10 boxes.
        // With no submesh the count is 0, which avoids indexing an empty list. The last pass's
        // value is the one reported.
        boxes = withEmotes->subMeshes().empty() ? 0 : withEmotes->subMeshes()[0].vertices.size() / 4;
        return true;
      },
      [&] {
        without->set_text(flip ? plain + " " : plain);
        benchmark::DoNotOptimize(without->meshVertices().size());
        benchmark::DoNotOptimize(without->subMeshes().size());
        return true;
      },
      "us", 1, [&] { flip = !flip; });
  state.counters["boxes"] = static_cast<double>(boxes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * marked.size()));
  Vorkelgame::TezRichText::emotePngPathFormat().clear();
  engine::Object::DestroyImmediate(withEmotes->gameObject());
  engine::Object::DestroyImmediate(without->gameObject());
}
BENCHMARK(BM_RichTextEmoteMessage)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EmojiGetEmoji10KiB(benchmark::State& state) {
  engine::Debug::SetConsoleEcho(false);
  auto* util = engine::GameObject::Create("Emoji")->AddComponent<Vorkelgame::EmojiUtil>();
  // Both emoji in the text below, 1f600 and 1f601, have a key here; 2764 does not occur in it.
  util->LoadTable(R"([{"key":"1f600"},{"key":"1f601"},{"key":"2764"}])");
  // The length is counted in UTF-16 units of two bytes, so 5120 units make 10 KiB. Each of these
  // emoji takes two units, a surrogate pair.
  std::u16string text;
  while (text.size() < 5120) text += u"chat line \U0001F600 with some words \U0001F601 and more text. ";
  std::u16string buffer;
  // Reserving the full length up front keeps the timed copy from reallocating.
  buffer.reserve(text.size());
  double subject = 0, baseline = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(util->GetEmoji(text).size());
    const auto t1 = Clock::now();
    buffer.clear();
    for (char16_t c : text) buffer.push_back(c);
    benchmark::DoNotOptimize(buffer.data());
    const auto t2 = Clock::now();
    subject += Seconds(t0, t1);
    baseline += Seconds(t1, t2);
  }
  state.counters["ratio"] = baseline > 0 ? subject / baseline : 0;
  // The factor 2 turns units into bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
  engine::Object::DestroyImmediate(util->gameObject());
}
BENCHMARK(BM_EmojiGetEmoji10KiB)->Unit(benchmark::kMicrosecond);

}  // namespace

