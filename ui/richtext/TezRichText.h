#pragma once
// A UI graphic for chat lines and notices: markup with colours (also top-to-bottom gradients),
// underline, strike-through, bold, italic and clickable links, laid out into lines with a per-character
// gap, wrapped at a width, truncated at the rectangle's height and aligned by nine anchors. One
// font (class-wide) serves every rich text.
//
// Emote, icon and image tags: once started, the component loads every path the parser lists through
// the content loader (one asynchronous request per path), puts each loaded asset into the asset table
// under its exact path and lays out again, so the tag gives way to its box. Image boxes (sprites or
// textures) are drawn as sub-meshes of the graphic, one per texture; animated emotes are prefab
// instances parented to the text at their box centres. What the text stops naming is given back.
// A path that cannot be loaded keeps its tag as text. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"
#include "ui/richtext/TezRichTextParser.h"

namespace Vorkelgame {

class GameLoader;

// Glyph records for the layout: the font's, or fixed metrics in tests.
class IRichTextGlyphs {
 public:
  virtual ~IRichTextGlyphs() = default;
  // Puts the characters into the font's texture at the size and style.
  virtual void Request(std::u16string_view chars, int size, engine::ui::FontStyle style) = 0;
  virtual engine::ui::GlyphInfo Glyph(char32_t c, int size, engine::ui::FontStyle style) = 0;
  // A layout pass begins: records kept from an earlier pass may be stale.
  virtual void BeginPass() {}
};

class TezRichText : public engine::ui::MaskableGraphic,
                    public engine::ui::ILayoutElement,
                    public engine::ui::IPointerClickHandler,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IEndDragHandler {
  ENGINE_TYPE("TezRichText")
 public:
  using StringDelegate = std::function<void(const std::string&)>;
  using Font = engine::ui::Font;
  using FontStyle = engine::ui::FontStyle;
  using UIVertex = engine::ui::UIVertex;

  enum class CharType { Normal = 0, UnderWire = 1, DeleteWire = 2 };
  enum class WireType { UnderWire = 0, DeleteWire = 1 };

  struct CharData {
    CharType cType = CharType::Normal;
    UIVertex vertices[4];  // top-left, top-right, bottom-right, bottom-left
  };
  struct WireData {
    WireType wireType = WireType::UnderWire;
    float beginX = 0, endX = 0;
    engine::Color32 uColor{0, 0, 255, 255};
  };
  struct LinkData {
    engine::Rect rect;
    std::string arg;
  };
  struct AssetData {
    std::string assetPath;
    int aType = 0;
    engine::Ref<engine::Object> obj;
    float x = 0, y = 0, width = 0, height = 0;
    // Alpha of the top and bottom colours in force at the tag (an image box's corners take them).
    std::uint8_t topAlpha = 255, bottomAlpha = 255;
  };
  class LineData {
   public:
    explicit LineData(TezRichText* owner, float lineHeight) : height(lineHeight), owner_(owner) {}
    // Empty again with the given height (the lists keep their room).
    void Reset(float lineHeight);
    float x = 0, y = 0, z = 0;
    float width = 0;
    float height = 0;
    float charMaxHeight = 0, charMinY = 0, charMaxY = 0;
    std::vector<CharData> charDatas;
    std::vector<AssetData> assetDatas;
    std::vector<LinkData> linkDatas;

    void AddCharData(char32_t cstr, const engine::ui::GlyphInfo& ci, float charBeginX, float charEndX,
                     engine::Color32 topColor, engine::Color32 bottomColor);
    bool AddWireData(const WireData* wireData);
    void AddAssetData(const AssetData& assetData, float emoteX);
    void AddLinkData(LinkData linkData, float endX);
    void OnFinish();

   private:
    TezRichText* owner_;
  };
  struct CalcCharData {
    int i = 0;
    int blockType = 0, blockLen = 0;
    float charX = 0, charW = 0;
    engine::Color sclr, eclr;
    engine::Color32 sclr32, eclr32;  // the same as bytes
    float advanceX = 0, offcharX = 0;
    int fontStyle = 0;
    bool isSpaceOrTabChar = false;
    std::unique_ptr<WireData> underWireData, deleteWireData;
    std::unique_ptr<AssetData> assetData;
    std::unique_ptr<LinkData> linkData;
    LineData* linedata = nullptr;
  };

  TezRichText();

  // Class-wide settings.
  static Font* font();
  void set_font(Font* f);  // every rich text's font; this one lays out at once
  static std::string& emotePngPathFormat() { return TezRichTextParser::emotePngPathFormat; }
  static std::string& animEmotePrefabPathFormat() { return TezRichTextParser::animEmotePrefabPathFormat; }
  static std::string& cIconPngPathFormat() { return TezRichTextParser::cIconPngPathFormat; }

  // Instance settings (UTF-8 at this boundary; UTF-16 inside).
  std::string text() const;
  void set_text(const std::string& utf8);
  engine::Color32 TColor() const { return m_TColor; }
  void set_TColor(engine::Color c);
  int maxChars() const { return m_MaxChars; }
  void set_maxChars(int v);
  bool enableRichText() const { return m_EnableRichText; }
  void set_enableRichText(bool on);
  int fontSize() const { return m_FontSize; }
  void set_fontSize(int v);
  float lineHeght() const { return m_LineHeght; }
  void set_lineHeght(float v);
  float lineSpacing() const { return m_LineSpacing; }
  void set_lineSpacing(float v);
  float offCharX() const { return m_OffCharX; }
  void set_offCharX(float v);
  bool isCustomWidthToNewLine() const { return m_IsCustomWidthToNewLine; }
  void set_isCustomWidthToNewLine(bool on);
  float customWidthToNewLine() const { return m_CustomWidthToNewLine; }
  void set_customWidthToNewLine(float v);
  int horizontalOverflow() const { return m_HorizontalOverflow; }
  void set_horizontalOverflow(int v);
  int verticalOverflow() const { return m_VerticalOverflow; }
  void set_verticalOverflow(int v);
  int alignment() const { return m_Alignment; }
  void set_alignment(int v);
  bool isAutoAdaptiveWidthHeight() const { return m_IsAutoAdaptiveWidthHeight; }
  void set_isAutoAdaptiveWidthHeight(bool on);
  bool isNeedOutLine() const { return m_IsNeedOutLine; }
  void set_isNeedOutLine(bool on);
  engine::Color32 outLineColor() const { return m_OutLineColor; }
  void set_outLineColor(engine::Color c);
  const StringDelegate& onLinkClick() const { return m_OnLinkClick; }
  void set_onLinkClick(StringDelegate fn) { m_OnLinkClick = std::move(fn); }
  float x() const;
  void set_x(float v);
  float y() const;
  void set_y(float v);
  float width() const { return m_PreferredWidth; }
  float height() const { return m_PreferredHeight; }

  float preferredWidth() const override { return m_PreferredWidth; }
  float preferredHeight() const override { return m_PreferredHeight; }
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  float flexibleWidth() const override { return -1; }
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  engine::Texture* mainTexture() const override;

  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData&) override {}
  void OnPointerUp(engine::ui::PointerEventData&) override {}
  void OnBeginDrag(engine::ui::PointerEventData&) override { m_IsDrag = true; }
  void OnEndDrag(engine::ui::PointerEventData&) override { m_IsDrag = false; }
  // Calls onLinkClick with the first link containing the local point; false when none does.
  bool ClickAt(engine::Vector2 local);

  void ParseText();
  void UpdateLines();
  void FontTextureRebuilt(Font* changedFont);

  // Products of the last parse and layout.
  TezRichTextParser& txtParser();
  const std::u16string& parsedText() const { return m_ParsedText; }
  const TezRichTextParser::Mask& strMask() const { return m_StrMask; }
  const TezRichTextParser::ParamMap& paramDict() const { return m_ParamDict; }
  const TezRichTextParser::PreloadMap& preLoadAssetDic() const { return m_PreLoadAssetDic; }
  const std::vector<std::unique_ptr<LineData>>& lines() const { return m_Lines; }
  std::map<std::string, AssetData>& assetDataDict() { return m_AssetDataDict; }
  // The animated emote instances of a path, in the order of their boxes.
  std::vector<engine::GameObject*> animatedEmotes(const std::string& path) const;
  // Requests for assets this component has made and not yet seen answered.
  int pendingAssetLoads() const;
  bool isFontTextureDirty() const { return m_IsFontTextureDirty; }
  int layoutCount() const { return m_LayoutCount; }

  // Glyph records from another source than the font (tests; null: the font).
  void set_glyphSource(IRichTextGlyphs* source) { m_GlyphSource = source; }

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
  void OnPopulateSubMeshes(std::vector<engine::ui::UISubMesh>& out) override;

 private:
  friend class LineData;
  IRichTextGlyphs* glyphs();
  bool CalcColorBegin(CalcCharData& d);
  void CalcColorEnd(CalcCharData& d);
  void CalcUnderLineBegin(CalcCharData& d);
  bool CalcUnderLineEnd(CalcCharData& d);
  void CalcDelLineBegin(CalcCharData& d);
  void CalcDelLineEnd(CalcCharData& d);
  bool CalcLinkBegin(CalcCharData& d);
  bool CalcLinkEnd(CalcCharData& d);
  void CalcBoldBegin(CalcCharData& d);
  void CalcBoldEnd(CalcCharData& d);
  void CalcItalicBegin(CalcCharData& d);
  void CalcItalicEnd(CalcCharData& d);
  bool CalcFontSizeBegin(CalcCharData& d);
  void CalcFontSizeEnd(CalcCharData& d);
  void CalcEmote(CalcCharData& d, const engine::ui::GlyphInfo& ci);
  void CalcPic(CalcCharData& d, const engine::ui::GlyphInfo& ci);
  void CalcCIcon(CalcCharData& d, const engine::ui::GlyphInfo& ci);
  void CalcAsset(CalcCharData& d, const engine::ui::GlyphInfo& ci, const std::string& path, int kind, bool ok);
  void CalcNormalChar(CalcCharData& d, const engine::ui::GlyphInfo& ci, char32_t c);
  bool CalcNewLine(CalcCharData& d, int strLen, float& totalWidth, float& totalHeight);
  void CalcAlign();
  void SplitUnderWire(CalcCharData& d);
  static void SetColors(CalcCharData& d, engine::Color top, engine::Color bottom);
  void LayOut();  // UpdateLines without the animated emotes
  // A line for the pass, from the lines of earlier passes where there are any.
  std::unique_ptr<LineData> NewLine();
  void RecycleLines();
  const std::u16string* ParamAt(int i) const;
  void ReParse();
  void ReLayout();

  // Assets of the preload list: what this component asked the content loader for.
  struct AssetLoad {
    enum class State { Pending, Loaded, Failed };
    int kind = 0;
    State state = State::Pending;
    unsigned ticket = 0;  // matches the answer to this request
    engine::Ref<GameLoader> loader;
    engine::Ref<engine::Object> asset;  // as handed out: a sprite, texture or prefab template
    float naturalWidth = 0, naturalHeight = 0;
    std::vector<engine::Ref<engine::GameObject>> instances;  // animated emotes, one per box
  };
  // Requests what the preload list names and gives back what it no longer names.
  void SyncAssetLoads();
  void OnAssetLoaded(const std::string& path, unsigned ticket, engine::Object* obj, GameLoader* from);
  void ReleaseAssetLoad(const std::string& path, AssetLoad& load);
  void LogAssetFailure(const std::string& path, const char* why);
  // The table's sizes of the loaded assets at the current font size.
  void RefreshAssetSizes();
  // Moves, makes or removes the animated emote instances to match the boxes.
  void PlaceAnimatedEmotes();
  engine::GameObject* MakeEmoteInstance(AssetLoad& load);

  static engine::Ref<Font>& FontSlot();

  std::u16string m_Text;
  int m_FontSize = 28;
  float m_LineHeght = 40;
  float m_LineSpacing = 0;
  float m_OffCharX = 8;
  int m_MaxChars = 1000;
  bool m_IsCustomWidthToNewLine = false;
  float m_CustomWidthToNewLine = 100;
  bool m_IsNeedOutLine = false;
  engine::Color32 m_OutLineColor{0, 0, 0, 255};
  engine::Color32 m_TColor{0, 0, 0, 255};
  bool m_IsAutoAdaptiveWidthHeight = false;
  int m_HorizontalOverflow = 0;
  int m_VerticalOverflow = 0;
  int m_Alignment = 0;
  bool m_EnableRichText = true;

  StringDelegate m_OnLinkClick;
  std::unique_ptr<TezRichTextParser> m_TxtParser;
  std::u16string m_ParsedText;
  TezRichTextParser::Mask m_StrMask;
  TezRichTextParser::ParamMap m_ParamDict;
  TezRichTextParser::PreloadMap m_PreLoadAssetDic;
  TezRichTextParser::LongTagMap m_LongTags;
  std::vector<std::unique_ptr<LineData>> m_Lines;
  std::vector<std::unique_ptr<LineData>> m_FreeLines;  // emptied lines of earlier passes
  engine::Rect m_PassRect;  // the rectangle during a pass
  float m_PreferredWidth = 0, m_PreferredHeight = 0;
  std::map<std::string, AssetData> m_AssetDataDict;
  std::map<std::string, AssetLoad> m_AssetLoads;
  unsigned m_NextTicket = 0;
  bool m_IsFontTextureDirty = false;
  bool m_IsDrag = false;
  bool m_Started = false;
  int m_RebuiltListener = 0;
  int m_LayoutCount = 0;
  engine::Vector2 m_LaidOutSize;
  IRichTextGlyphs* m_GlyphSource = nullptr;
  std::unique_ptr<LineData>* m_PendingLine = nullptr;  // the open line during a pass
};

}  // namespace Vorkelgame
