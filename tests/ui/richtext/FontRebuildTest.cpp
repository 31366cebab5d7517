// Font-rebuild fixes: style-font labels refreshed after a rebuild, the per-font refresh once per
// font at the end of the frame, the one-instance rule, the debug button; the text gradient.
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/GUI.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "foundation/DeviceConsole.h"
#include "support/EngineFixture.h"
#include "ui/richtext/DynamicFontTextureRebuildTracker.h"
#include "ui/richtext/UIFontGarbled.h"

using namespace engine;
using namespace engine::ui;
using Vorkelgame::DynamicFontTextureRebuildTracker;
using Vorkelgame::UIFontGarbled;

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Grows the font's atlas (the texture-rebuilt event fires).
void Grow(Font* f) {
  // The loop asks for glyphs at size 120 from 0x21 upwards and stops at the first one that changes
  // the atlas version. The bound 0x500 keeps a font whose atlas never grows from looping forever;
  // the assertion then reports it, but returns only from this helper, so the calling test runs on.
  const int before = f->atlasVersion();
  for (char32_t c = 0x21; f->atlasVersion() == before && c < 0x500; ++c) f->GetGlyph(c, 120, FontStyle::Normal);
  ASSERT_NE(f->atlasVersion(), before);
}

class FontRebuildTest : public testsupport::EngineTest {
 protected:
  // The console flag and the GUI state are static and outlive a test, so both are put back before
  // the base fixture tears down.
  void TearDown() override {
    Vorkelgame::DeviceConsole::isShowForceUpdateText = false;
    GUI::Reset();
    EngineTest::TearDown();
  }
  // Without `own` the label has only a style font, the case UIFontGarbled handles. The name
  // doubles as the text, which is why the log lines expected further down begin and end with the
  // same word.
  HyperText* Label(const char* name, Font* style, Font* own = nullptr) {
    auto* l = CreateUIObject(name)->AddComponent<HyperText>();
    l->set_styleFont(style);
    if (own) l->set_font(own);
    l->set_hyperText(name);
    return l;
  }
  Text* Plain(const char* name, Font* font) {
    auto* t = CreateUIObject(name)->AddComponent<Text>();
    t->set_font(font);
    t->set_text(name);
    return t;
  }
};

// Both components sit on one host, so the counters tell their work apart: the tracker refreshes
// texts by their own font, UIFontGarbled refreshes labels by style font.
TEST_F(FontRebuildTest, TwoFontsRebuiltInOneFrame) {
  Font* f1 = Font::CreateFromFile(kDejaVu);
  Font* f2 = Font::CreateFromFile(kDejaVu);
  f2->set_name("Second");
  HyperText* l1 = Label("L1", f1);
  HyperText* l2 = Label("L2", f2);
  HyperText* own = Label("Own", f2, f2);
  Text* t1 = Plain("T1", f1);
  Text* t2 = Plain("T2", f2);
  GameObject* host = GameObject::Create("Fonts");
  host->AddComponent<UIFontGarbled>();
  auto* tracker = host->AddComponent<DynamicFontTextureRebuildTracker>();
  Tick();
  EXPECT_TRUE(log_->Contains("Get RebuildForFont method is: Void RebuildForFont(Font)"));
  // The wrapper below calls the saved function, so an empty one has to end the test here.
  ASSERT_TRUE(tracker->m_RebuildForFont);
  std::vector<Font*> refreshed;
  auto inner = tracker->m_RebuildForFont;
  // `inner` is captured by value before the member is overwritten; calling the member from inside
  // the wrapper would recurse without end.
  tracker->m_RebuildForFont = [&, inner](Font* f) {
    refreshed.push_back(f);
    inner(f);
  };
  Grow(f1);
  Grow(f1);  // twice before the frame ends: refreshed once
  // f2 has to grow last: that makes it the frame's latest font, so l2 is refreshed and l1 is not.
  Grow(f2);
  Tick();
  EXPECT_EQ(refreshed, (std::vector<Font*>{f1, f2}));  // in node order
  EXPECT_EQ(t1->fontTextureChangedCount(), 1);
  EXPECT_EQ(t2->fontTextureChangedCount(), 1);
  EXPECT_EQ(own->fontTextureChangedCount(), 1);  // the engine's refresh only: never UIFontGarbled
  EXPECT_EQ(l1->fontTextureChangedCount(), 0);   // only the latest font of the frame
  EXPECT_EQ(l2->fontTextureChangedCount(), 1);
  EXPECT_TRUE(log_->Contains("font.fontSize=======================16"));
  EXPECT_TRUE(log_->Contains("Texture of dynamic font \"Second\" is enlarged to " +
                             std::to_string(f2->atlas()->width()) + "x" + std::to_string(f2->atlas()->height()) + "."));
  // Nodes stay in the list after their refresh; only their pending state is gone, as the next tick
  // shows.
  EXPECT_EQ(tracker->fontUpdateList().size(), 2u);
  Tick();  // nothing pending any more
  EXPECT_EQ(refreshed.size(), 2u);
  EXPECT_EQ(l2->fontTextureChangedCount(), 1);

  // A node whose font was destroyed is skipped.
  Grow(f2);
  // The font goes while its refresh is still pending. `refreshed` still holds the old pointer, so
  // only its size is compared from here on.
  Object::DestroyImmediate(f2);
  Tick();
  EXPECT_EQ(refreshed.size(), 2u);
}

TEST_F(FontRebuildTest, OnlyOneTrackerAndNodesNeedAFont) {
  GameObject::Create("A")->AddComponent<DynamicFontTextureRebuildTracker>();
  GameObject* second = GameObject::Create("B");
  second->AddComponent<DynamicFontTextureRebuildTracker>();
  // The duplicate is reported while the component is being added, before any tick; its whole game
  // object is gone after the next one.
  EXPECT_TRUE(log_->Contains("There is only one DynamicFontTextureRebuildTracker instance allowed!"));
  Tick();
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  DynamicFontTextureRebuildTracker::FontUpdateNode node(nullptr);
  EXPECT_FALSE(node.NeedUpdate());
  EXPECT_TRUE(log_->Contains("You need a actual font to validate!"));
}

TEST_F(FontRebuildTest, TheForceButtonShowsOnlyWithTheConsoleFlag) {
  Font* f1 = Font::CreateFromFile(kDejaVu);
  HyperText* l1 = Label("L1", f1);
  Text* t1 = Plain("T1", f1);
  GameObject::Create("Fonts")->AddComponent<UIFontGarbled>();
  Tick();
  EXPECT_TRUE(GUI::buttons().empty());
  Vorkelgame::DeviceConsole::isShowForceUpdateText = true;
  Tick();
  ASSERT_EQ(GUI::buttons().size(), 1u);
  EXPECT_EQ(GUI::buttons()[0].text, "Force Update Text");
  EXPECT_EQ(GUI::buttons()[0].position, Rect(30, 50, 200, 50));
  Grow(f1);
  // The button covers x 30 to 230 and y 50 to 100, so (40, 60) lands inside it. The click is
  // queued and takes effect in the next tick.
  GUI::InjectClick({40, 60});
  Tick();
  EXPECT_EQ(l1->fontTextureChangedCount(), 1);
  // No tracker exists in this test, so this refresh does not come from one.
  EXPECT_EQ(t1->fontTextureChangedCount(), 1);
  EXPECT_TRUE(log_->Contains("L1==============动态字主要的文本：============================================ L1"));
  EXPECT_TRUE(log_->Contains("T1==============Text字主要的文本：============================================ T1"));
}

}  // namespace
