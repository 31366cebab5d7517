// Recycled lists. (1) A frame of scrolling a 10,000-item, 3-column loop list at fling speed
// against a plain scroll view holding the same visible cells as fixed children, moved the same way.
// (2) A scroll step of a 2,000-row chat list against a loop list of 2,000 items. Both sides are
// timed in the same run; "ratio" is list time over baseline time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "ui/lists/BaseLoopList.h"
#include "ui/lists/ChatList.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the scroll view's frame without the rest of the player's frame.
struct FrameScroll : engine::ui::ScrollRect {
  void Frame() { LateUpdate(); }
};

// Pins the object to its parent's top-left corner. Both anchors coincide, so sizeDelta is the real
// size, and y runs negative downwards: (110, -60) lies 110 right of and 60 below the corner. The
// object must already have a RectTransform, as those from CreateUIObject do here.
engine::RectTransform* TopLeft(engine::GameObject* go, float w, float h) {
  auto* r = dynamic_cast<engine::RectTransform*>(go->transform());
  r->set_anchorMin({0, 1});
  r->set_anchorMax({0, 1});
  r->set_pivot({0, 1});
  r->set_sizeDelta({w, h});
  return r;
}

// A 330 × 600 view with a scroll view and a content holding one 100 × 50 cell.
FrameScroll* MakeView(const char* name) {
  engine::GameObject* go = engine::ui::CreateUIObject(name);
  TopLeft(go, 330, 600);
  auto* s = go->AddComponent<FrameScroll>();
  s->set_horizontal(false);
  // The benchmarks set the content's position themselves; unrestricted movement keeps the scroll
  // view from pulling it back to its bounds.
  s->set_movementType(engine::ui::ScrollRect::MovementType::Unrestricted);
  engine::GameObject* content = engine::ui::CreateUIObject("Content", go->transform());
  s->set_content(TopLeft(content, 330, 600));
  TopLeft(engine::ui::CreateUIObject("Cell", content->transform()), 100, 50);
  return s;
}

// Moves y by `step` and turns at the ends of [0, max].
void Fling(float& y, float& step, float max) {
  y += step;
  if (y > max || y < 0) {
    // Steps back from the old position instead of stopping at the edge: with max 100, y 90 and
    // step 45, y reaches 135, the step becomes -45 and y ends at 45. The result stays in range as
    // long as max is at least twice the step.
    step = -step;
    y += 2 * step;
  }
}

void BM_LoopListFlingFrameAgainstFixedCells(benchmark::State& st) {
  engine::Player::Reset();
  FrameScroll* listView = MakeView("list");
  auto* list = listView->gameObject()->AddComponent<Vorkelgame::BaseLoopList>();
  list->m_Row = 3;
  list->m_Spacing = 10;
  // The callback does nothing, so the timing covers the list's own work and no filling of cells.
  list->Init([](engine::GameObject*, int) {});
  list->ShowList(10000);
  // Both indices are inclusive, hence the + 1. They are read after ShowList, once the list has
  // chosen its range.
  const int visible = static_cast<int>(list->m_endIndex - list->m_startIndex + 1);
  FrameScroll* plainView = MakeView("plain");
  engine::Transform* plainContent = plainView->content()->transform();
  // Starts at 1 because MakeView already made the first cell.
  for (int i = 1; i < visible; ++i) {
    engine::GameObject* c = engine::ui::CreateUIObject("Cell", plainContent);
    // Same grid as the list: a 100 × 50 cell plus spacing 10 gives steps of 110 and 60. Cell 4
    // lands in column 1, row 1, at (110, -60).
    TopLeft(c, 100, 50)->set_anchoredPosition({110.0f * static_cast<float>(i % 3), -60.0f * static_cast<float>(i / 3)});
  }
  // The furthest scroll is the content height less the 600 of the view. The plain view uses the
  // same limit, so both sides turn round on the same frames.
  const float max = listView->content()->rect().height - 600;
  float y = 0, step = 45, py = 0, pstep = 45;
  double looped = 0, plain = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    Fling(y, step, max);
    listView->content()->set_anchoredPosition({0, y});
    listView->Frame();
    // One reading closes the list's interval and opens the baseline's, so every iteration times
    // both sides back to back.
    const auto t1 = Clock::now();
    Fling(py, pstep, max);
    plainView->content()->set_anchoredPosition({0, py});
    plainView->Frame();
    const auto t2 = Clock::now();
    looped += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
  }
  // Seconds summed over the run become microseconds per frame: 0.002 s over 100 iterations reads
  // 20.
  st.counters["list_us"] = benchmark::Counter(looped * 1e6 / static_cast<double>(st.iterations()));
  st.counters["plain_us"] = benchmark::Counter(plain * 1e6 / static_cast<double>(st.iterations()));
  // Divides the totals, so a single slow frame weighs by its length only; a zero baseline yields 0
  // instead of a division by zero.
  st.counters["ratio"] = benchmark::Counter(plain > 0 ? looped / plain : 0);
  engine::Player::Reset();
}
BENCHMARK(BM_LoopListFlingFrameAgainstFixedCells)->Unit(benchmark::kMicrosecond);

void BM_ChatScrollStepAgainstLoopList(benchmark::State& st) {
  engine::Player::Reset();
  FrameScroll* chatView = MakeView("chat");
  engine::GameObject* talk = engine::ui::CreateUIObject("Talk", chatView->transform());
  engine::GameObject* textGo = engine::ui::CreateUIObject("Text", talk->transform());
  TopLeft(textGo, 330, 30);
  textGo->AddComponent<engine::ui::Text>()->set_fontSize(24);
  auto* chat = chatView->gameObject()->AddComponent<Vorkelgame::ChatList>();
  // The row template, with its text child, is handed over before Init and ShowList.
  chat->TalkImage.set(talk);
  chat->isLoad = false;
  // An empty function and table stand in for the script side, so no Lua handler is supplied.
  chat->Init(lua::LuaFunction(), lua::LuaTable());
  // As many rows as the loop list has items; identical texts keep the rows alike.
  chat->ShowList(std::vector<std::string>(2000, "a message"));
  FrameScroll* listView = MakeView("list");
  auto* list = listView->gameObject()->AddComponent<Vorkelgame::BaseLoopList>();
  list->Init([](engine::GameObject*, int) {});
  list->ShowList(2000);
  // Each list gets its own limit because the content heights can differ, so the two may turn round
  // on different frames while still moving 45 per step.
  const float chatMax = chatView->content()->rect().height - 600;
  const float listMax = listView->content()->rect().height - 600;
  float cy = 0, cstep = 45, ly = 0, lstep = 45;
  double chatTime = 0, listTime = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    Fling(cy, cstep, chatMax);
    chatView->content()->set_anchoredPosition({0, cy});
    chatView->Frame();
    const auto t1 = Clock::now();
    Fling(ly, lstep, listMax);
    listView->content()->set_anchoredPosition({0, ly});
    listView->Frame();
    const auto t2 = Clock::now();
    chatTime += std::chrono::duration<double>(t1 - t0).count();
    listTime += std::chrono::duration<double>(t2 - t1).count();
  }
  st.counters["chat_us"] = benchmark::Counter(chatTime * 1e6 / static_cast<double>(st.iterations()));
  st.counters["list_us"] = benchmark::Counter(listTime * 1e6 / static_cast<double>(st.iterations()));
  st.counters["ratio"] = benchmark::Counter(listTime > 0 ? chatTime / listTime : 0);
  engine::Player::Reset();
}
BENCHMARK(BM_ChatScrollStepAgainstLoopList)->Unit(benchmark::kMicrosecond);

}  // namespace

