// Emote, icon and image tags with packaged content: the assets load through the content loader and
// their boxes reach the pixels, missing ones leave the tag as text, counts come back to zero, and
// animated emotes are instances that follow their boxes.
#include <gtest/gtest.h>

#include <set>

#include "content/LoaderFixture.h"
#include "content/MobileLoader.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "ui/richtext/TezRichText.h"

using engine::Color;
using engine::Color32;
using Vorkelgame::TezRichText;

namespace {

constexpr char kEmote[] = "Emotes/007.png";
constexpr char kIcon[] = "Icons/gold.png";
constexpr char kImage[] = "Images/a.png";
constexpr char kAnim[] = "Emotes/Anim/500.prefab";

class RichTextAssetsTest : public contenttest::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    engine::DeviceProfile p;
    p.screenWidth = 400;
    p.screenHeight = 200;
    engine::DeviceProfile::Set(p);
    TezRichText::emotePngPathFormat() = "Emotes/{0}.png";
    TezRichText::animEmotePrefabPathFormat() = "Emotes/Anim/{0}.prefab";
    TezRichText::cIconPngPathFormat() = "Icons/{0}.png";
  }
  void TearDown() override {
    TezRichText::emotePngPathFormat().clear();
    TezRichText::animEmotePrefabPathFormat().clear();
    TezRichText::cIconPngPathFormat() = "Assets/TezRichText/Atlas/Icon/{0}.png";
    TezRichText().set_font(nullptr);
    ContentTest::TearDown();
  }

  static std::string Png(int w, int h, Color c) {
    engine::Texture2D* t = engine::Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t->EncodeToPNG();
  }
  void AddSprite(const std::string& path, int w, int h, Color c) {
    builder_->Asset(path, Png(w, h, c)).Meta(path, {{"kind", "sprite"}});
  }
  // The emote sprite (red, 20 x 20), the icon sprite (green, 40 x 40), the image as a plain texture
  // (blue, 10 x 20) and the animated emote (a 56 x 56 rectangle); `without` leaves one out.
  void PackContent(const std::set<std::string>& without = {}) {
    if (!without.count(kEmote)) AddSprite(kEmote, 20, 20, Color::red());
    if (!without.count(kIcon)) AddSprite(kIcon, 40, 40, Color::green());
    if (!without.count(kImage)) builder_->Asset(kImage, Png(10, 20, Color::blue()));
    if (!without.count(kAnim))
      builder_->Asset(kAnim, R"({"format": 1, "root": {"name": "Spin", "components": [
          {"type": "engine.RectTransform", "fields": {"sizeDelta": {"x": 56, "y": 56}}}]}})");
    builder_->Asset("Other/x.txt", "x");  // some bundle beside
    Pack();
    loader_ = engine::GameObject::Create("Loader")->AddComponent<Vorkelgame::MobileLoader>();
    loader_->Initialize();
    canvas_ = engine::ui::CreateUIObject("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  // A white rich text of w x h at the canvas's top left.
  TezRichText* Text(const std::string& markup, float w = 400, float h = 200) {
    engine::GameObject* go = engine::ui::CreateUIObject("Rich", canvas_->transform());
    auto* r = dynamic_cast<engine::RectTransform*>(go->transform());
    r->set_anchorMin({0, 1});
    r->set_anchorMax({0, 1});
    r->set_pivot({0, 1});
    r->set_anchoredPosition({0, 0});
    r->set_sizeDelta({w, h});
    auto* t = go->AddComponent<TezRichText>();
    t->set_TColor(Color::white());
    t->set_text(markup);
    return t;
  }
  // Started, and every request answered.
  bool Settled(TezRichText* t) {
    Tick();
    return TickUntil([&] { return t->pendingAssetLoads() == 0; }, 60);
  }
  engine::Texture2D* Shot() {
    Tick();
    engine::SoftwareRasterizer::RenderScreen();
    engine::Texture2D* back = engine::Texture2D::Create(1, 1);
    EXPECT_TRUE(back->LoadImage(engine::SoftwareRasterizer::ScreenTexture()->EncodeToPNG()));
    return back;
  }
  static Color32 At(engine::Texture2D* shot, const TezRichText* t, float lx, float ly) {
    const engine::Vector3 w = t->transform()->TransformPoint(engine::Vector3(lx, ly, 0));
    return Color32(shot->GetPixel(static_cast<int>(w.x), static_cast<int>(w.y)));
  }
  // Whether some pixel inside the quad is bright (a drawn glyph).
  static bool Lit(engine::Texture2D* shot, const TezRichText* t, const TezRichText::CharData& q) {
    for (float y = q.vertices[3].position.y + 0.5f; y < q.vertices[0].position.y; y += 1)
      for (float x = q.vertices[0].position.x + 0.5f; x < q.vertices[1].position.x; x += 1)
        if (At(shot, t, x, y).r > 150) return true;
    return false;
  }
  static const TezRichText::AssetData* Box(const TezRichText* t, size_t line, size_t k = 0) {
    if (line >= t->lines().size() || k >= t->lines()[line]->assetDatas.size()) return nullptr;
    return &t->lines()[line]->assetDatas[k];
  }
  static int Glyphs(const TezRichText* t) {
    int n = 0;
    for (const auto& l : t->lines())
      for (const auto& c : l->charDatas) n += c.cType == TezRichText::CharType::Normal;
    return n;
  }
  int HandOuts(const std::string& path) {
    Vorkelgame::AssetUnit* unit = Registry().FindAssetUnit(path);
    return unit ? loader_->HandOutCount(unit->Asset()) : 0;
  }

  Vorkelgame::MobileLoader* loader_ = nullptr;
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(RichTextAssetsTest, AnEmoteShowsItsSpriteInsideItsBoxWithTheTextOnBothSides) {
  PackContent();
  TezRichText* t = Text("hi <emote=007> there");
  ASSERT_TRUE(Settled(t)) << log_->Dump();
  ASSERT_EQ(t->lines().size(), 1u);
  const auto* box = Box(t, 0);
  ASSERT_NE(box, nullptr) << log_->Dump();
  EXPECT_EQ(box->assetPath, kEmote);
  EXPECT_EQ(box->aType, 10000);
  EXPECT_FLOAT_EQ(box->height, 28);  // the font size
  EXPECT_FLOAT_EQ(box->width, 28);   // a square sprite stays square
  EXPECT_EQ(Glyphs(t), 7);           // "hi" and "there": the tag gave way to its box
  engine::Texture2D* shot = Shot();
  EXPECT_EQ(At(shot, t, box->x, box->y), Color32(255, 0, 0, 255));
  EXPECT_EQ(At(shot, t, box->x - box->width / 2 + 1.5f, box->y + box->height / 2 - 1.5f), Color32(255, 0, 0, 255));
  EXPECT_NE(At(shot, t, box->x + box->width / 2 + 2.5f, box->y), Color32(255, 0, 0, 255));  // the gap after it
  bool left = false, right = false;
  for (const auto& q : t->lines()[0]->charDatas) {
    if (q.vertices[1].position.x <= box->x - box->width / 2) left = left || Lit(shot, t, q);
    if (q.vertices[0].position.x >= box->x + box->width / 2) right = right || Lit(shot, t, q);
  }
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
  ASSERT_EQ(t->subMeshes().size(), 1u);  // one texture, one sub-mesh
  EXPECT_EQ(t->subMeshes()[0].vertices.size(), 4u);
}

TEST_F(RichTextAssetsTest, WithoutTheSpriteInThePackageTheTagStaysTextAndIsLoggedOnce) {
  PackContent({kEmote});
  TezRichText* t = Text("hi <emote=007> there");
  ASSERT_TRUE(Settled(t));
  EXPECT_EQ(Box(t, 0), nullptr);
  EXPECT_EQ(Glyphs(t), 7 + 11);  // the tag's eleven characters, "<" included
  EXPECT_TRUE(t->assetDataDict().empty());
  EXPECT_TRUE(t->subMeshes().empty());
  engine::Texture2D* shot = Shot();
  for (int x = 0; x < 400; x += 2)
    for (int y = 150; y < 200; y += 2) ASSERT_NE(Color32(shot->GetPixel(x, y)), Color32(255, 0, 0, 255));
  // Named again, by this text after a change and by another text: no second line for the path.
  t->set_text("x <emote=007>");
  t->set_text("hi <emote=007> there");
  TezRichText* other = Text("<emote=007>");
  ASSERT_TRUE(Settled(other));
  EXPECT_EQ(Glyphs(other), 11);
  Tick(3);
  EXPECT_EQ(log_->Count("cannot show \"Emotes/007.png\""), 1) << log_->Dump();
  EXPECT_EQ(Glyphs(t), 18);
  EXPECT_EQ(HandOuts(kEmote), 0);
}

TEST_F(RichTextAssetsTest, IconsAndImagesShowLikewiseAndKeepTheirProportions) {
  PackContent();
  // The icon pattern is greedy (it runs to the line's last ">"), so the icon comes last.
  TezRichText* t = Text("<res=Images/a.png> and <icon=gold>");
  ASSERT_TRUE(Settled(t)) << log_->Dump();
  const auto* image = Box(t, 0, 0);
  const auto* icon = Box(t, 0, 1);
  ASSERT_TRUE(icon && image) << log_->Dump();
  EXPECT_EQ(icon->aType, 10300);
  EXPECT_EQ(image->aType, 10200);
  EXPECT_FLOAT_EQ(icon->width, 28);
  EXPECT_FLOAT_EQ(image->width, 14);  // 10 x 20 at a height of 28
  EXPECT_EQ(t->subMeshes().size(), 2u);
  engine::Texture2D* shot = Shot();
  EXPECT_EQ(At(shot, t, icon->x, icon->y), Color32(0, 255, 0, 255));
  EXPECT_EQ(At(shot, t, image->x, image->y), Color32(0, 0, 255, 255));
  EXPECT_EQ(Glyphs(t), 3);  // "and"
}

TEST_F(RichTextAssetsTest, IconsAndImagesMissingFromThePackageStayText) {
  PackContent({kIcon, kImage});
  TezRichText* t = Text("<res=Images/a.png> and <icon=gold>");
  ASSERT_TRUE(Settled(t));
  EXPECT_EQ(Box(t, 0), nullptr);
  EXPECT_EQ(Glyphs(t), 18 + 3 + 11);
  EXPECT_EQ(log_->Count("cannot show"), 2);
  EXPECT_TRUE(t->subMeshes().empty());
}

TEST_F(RichTextAssetsTest, ALongLineWrapsWithTheBoxOnTheNextLineAtItsPlace) {
  PackContent();
  TezRichText* t = Text("abcdefgh <emote=007> ij", 150, 200);
  t->set_alignment(1);  // upper centre
  ASSERT_TRUE(Settled(t)) << log_->Dump();
  ASSERT_GE(t->lines().size(), 2u);
  EXPECT_EQ(Box(t, 0), nullptr);
  const auto* box = Box(t, 1);
  ASSERT_NE(box, nullptr);
  const auto& line = *t->lines()[1];
  // The box sits on its line's bottom, its left edge where the layout put it.
  EXPECT_FLOAT_EQ(box->y, line.y - line.height + box->height / 2);
  EXPECT_GE(box->x - box->width / 2, line.x - 0.01f);
  EXPECT_GT(box->y, -200);
  engine::Texture2D* shot = Shot();
  EXPECT_EQ(At(shot, t, box->x, box->y), Color32(255, 0, 0, 255));
  EXPECT_NE(At(shot, t, box->x, box->y + line.height), Color32(255, 0, 0, 255));  // nothing of it on the first line
}

TEST_F(RichTextAssetsTest, BoxesAreClippedByTheMasksThatClipTheText) {
  PackContent();
  TezRichText* t = Text("<emote=007>abcdefghij<emote=007>");
  engine::GameObject* view = engine::ui::CreateUIObject("View", canvas_->transform());
  auto* r = dynamic_cast<engine::RectTransform*>(view->transform());
  r->set_anchorMin({0, 1});
  r->set_anchorMax({0, 1});
  r->set_pivot({0, 1});
  r->set_anchoredPosition({0, 0});
  r->set_sizeDelta({120, 200});
  view->AddComponent<engine::ui::RectMask2D>();
  t->transform()->SetParent(view->transform(), false);
  ASSERT_TRUE(Settled(t));
  const auto* first = Box(t, 0, 0);
  const auto* last = Box(t, 0, 1);
  ASSERT_TRUE(first && last);
  ASSERT_GT(last->x - last->width / 2, 120);  // the second box lies outside the view
  engine::Texture2D* shot = Shot();
  EXPECT_EQ(At(shot, t, first->x, first->y), Color32(255, 0, 0, 255));
  EXPECT_EQ(At(shot, t, last->x, last->y), Color32(0, 0, 0, 255));
}

TEST_F(RichTextAssetsTest, TheAlphaInForceAtTheTagFadesTheBox) {
  PackContent();
  TezRichText* t = Text("<color=#ffffff00><emote=007></color>");
  ASSERT_TRUE(Settled(t));
  const auto* box = Box(t, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->topAlpha, 0);
  engine::Texture2D* shot = Shot();
  EXPECT_EQ(At(shot, t, box->x, box->y), Color32(0, 0, 0, 255));
  t->set_text("<emote=007>");
  shot = Shot();
  box = Box(t, 0);
  EXPECT_EQ(At(shot, t, box->x, box->y), Color32(255, 0, 0, 255));
}

TEST_F(RichTextAssetsTest, CountsComeBackToZeroAfterATextChangeAndAfterDestroy) {
  PackContent();
  TezRichText* t = Text("<emote=007> and <emote=007> <icon=gold>");
  ASSERT_TRUE(Settled(t));
  EXPECT_EQ(t->lines()[0]->assetDatas.size(), 3u);
  EXPECT_EQ(HandOuts(kEmote), 1);  // one request for two tags
  EXPECT_EQ(HandOuts(kIcon), 1);
  t->set_text("<icon=gold> only");
  EXPECT_EQ(HandOuts(kEmote), 0);
  EXPECT_EQ(Registry().FindAssetUnit(kEmote), nullptr);
  EXPECT_EQ(HandOuts(kIcon), 1);
  EXPECT_EQ(t->assetDataDict().count(kEmote), 0u);
  // A request still on its way when the text changes is given back on arrival.
  t->set_text("<emote=007>");
  EXPECT_EQ(t->pendingAssetLoads(), 1);
  t->set_text("plain");
  EXPECT_EQ(HandOuts(kIcon), 0);
  Tick(5);
  EXPECT_EQ(HandOuts(kEmote), 0);
  // Destroyed while a request is on its way, and after loads.
  t->set_text("<emote=007> <res=Images/a.png>");
  TezRichText* other = Text("<icon=gold>");
  ASSERT_TRUE(Settled(other));
  EXPECT_EQ(HandOuts(kEmote), 1);
  engine::Object::Destroy(t->gameObject());
  other->set_text("<emote=007>");
  engine::Object::Destroy(other->gameObject());
  Tick(5);
  EXPECT_EQ(loader_->RefMapCount(), 0u);
  ExpectAllReleased("after destroy");
}

TEST_F(RichTextAssetsTest, AnAnimatedEmoteIsAnInstanceThatFollowsItsBox) {
  PackContent();
  TezRichText* t = Text("go <emote=500>");
  ASSERT_TRUE(Settled(t)) << log_->Dump();
  auto instances = t->animatedEmotes(kAnim);
  ASSERT_EQ(instances.size(), 1u);
  engine::GameObject* spin = instances[0];
  EXPECT_EQ(spin->transform()->parent(), t->transform());
  auto expectAtBox = [&](const char* where) {
    SCOPED_TRACE(where);
    const TezRichText::AssetData* box = nullptr;
    for (const auto& l : t->lines())
      if (!l->assetDatas.empty()) box = &l->assetDatas[0];
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->aType, 10100);
    EXPECT_FLOAT_EQ(box->width, 28);  // 56 x 56 at the font size
    EXPECT_NEAR(spin->transform()->localPosition().x, box->x, 1e-3f);
    EXPECT_NEAR(spin->transform()->localPosition().y, box->y, 1e-3f);
    EXPECT_FLOAT_EQ(spin->transform()->localScale().x, 0.5f);
  };
  expectAtBox("first layout");
  const float firstX = spin->transform()->localPosition().x;
  t->set_text("go further <emote=500>");
  expectAtBox("longer text");
  EXPECT_GT(spin->transform()->localPosition().x, firstX);
  t->set_alignment(5);  // middle right
  expectAtBox("aligned");
  dynamic_cast<engine::RectTransform*>(t->transform())->set_sizeDelta({300, 120});
  Tick();
  expectAtBox("resized");
  EXPECT_EQ(t->animatedEmotes(kAnim).size(), 1u);
  // Two boxes, two instances of one load; a copy of the text makes its own, never a copy of these.
  t->set_text("<emote=500><emote=500>");
  EXPECT_EQ(t->animatedEmotes(kAnim).size(), 2u);
  EXPECT_EQ(HandOuts(kAnim), 1);
  engine::GameObject* copy = engine::GameObject::Instantiate(t->gameObject(), canvas_->transform());
  auto* copied = copy->GetComponent<TezRichText>();
  ASSERT_TRUE(Settled(copied));
  EXPECT_EQ(copied->animatedEmotes(kAnim).size(), 2u);
  EXPECT_EQ(copy->transform()->childCount(), 2);
  // No longer named: gone.
  t->set_text("plain");
  engine::Ref<engine::GameObject> gone(spin);
  Tick();
  EXPECT_FALSE(gone);
  EXPECT_EQ(t->transform()->childCount(), 0);
  engine::Object::Destroy(copy);
  Tick();
  EXPECT_EQ(loader_->RefMapCount(), 0u);
  ExpectAllReleased("end");
}

// Content paths are relative to the content root "Assets/": the default icon format names one so.
TEST_F(RichTextAssetsTest, TheDefaultIconFormatLoadsFromTheContentRoot) {
  AddSprite("TezRichText/Atlas/Icon/gold.png", 8, 8, Color::green());
  PackContent();
  TezRichText::cIconPngPathFormat() = "Assets/TezRichText/Atlas/Icon/{0}.png";
  TezRichText* t = Text("<icon=gold>");
  ASSERT_TRUE(Settled(t));
  const auto* box = Box(t, 0);
  ASSERT_NE(box, nullptr) << log_->Dump();
  EXPECT_EQ(box->assetPath, "Assets/TezRichText/Atlas/Icon/gold.png");  // the table keeps the exact path
  EXPECT_EQ(t->assetDataDict().count("Assets/TezRichText/Atlas/Icon/gold.png"), 1u);
  engine::Object::DestroyImmediate(t->gameObject());
  Tick();
  ExpectAllReleased("end");
}

TEST_F(RichTextAssetsTest, UnsetPathFormatsLoadNothing) {
  PackContent();
  TezRichText::emotePngPathFormat().clear();
  TezRichText* t = Text("<emote=007>");
  Tick(3);
  EXPECT_EQ(t->pendingAssetLoads(), 0);
  EXPECT_EQ(Glyphs(t), 11);
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
  EXPECT_EQ(log_->Count("cannot show"), 0);
}

}  // namespace
