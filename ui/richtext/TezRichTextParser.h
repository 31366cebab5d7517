#pragma once
// Finds the tags of the rich-text markup. The display text keeps every tag character; the mask
// marks, at the index of each tag's "<", the tag's kind code plus its length, and the parameter
// map holds the tag's parameter by that index. Tags of 100 units or more do not fit the encoding:
// their mask entry is the bare kind code and their length is kept apart (TagAt decodes both).
// Patterns are matched over UTF-16 ("." stops at a line feed; ".+" is greedy). Main thread only.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vorkelgame {

class TezRichTextParser {
 public:
  static constexpr int RICHTEXT_EMOTE_BASE = 10000;
  static constexpr int RICHTEXT_ANIM_EMOTE_BASE = 10100;
  static constexpr int RICHTEXT_RES_PATH_BASE = 10200;
  static constexpr int RICHTEXT_CICON_BASE = 10300;
  static constexpr int RICHTEXT_COLOR_BASE = 20000;
  static constexpr int RICHTEXT_LINK_BASE = 20100;
  static constexpr int RICHTEXT_UNDER_LINE_BASE = 20200;
  static constexpr int RICHTEXT_LINK_END = 20300;
  static constexpr int RICHTEXT_COLOR_END = 20400;
  static constexpr int RICHTEXT_ENTER = 20500;
  static constexpr int RICHTEXT_UNDER_LINE_END = 20600;
  static constexpr int RICHTEXT_BOLD_BASE = 20700;
  static constexpr int RICHTEXT_BOLD_END = 20800;
  static constexpr int RICHTEXT_ITALIC_BASE = 20900;
  static constexpr int RICHTEXT_ITALIC_END = 21000;
  static constexpr int RICHTEXT_SIZE_BASE = 21100;
  static constexpr int RICHTEXT_SIZE_END = 21200;
  static constexpr int RICHTEXT_DELETE_LINE_BASE = 21300;
  static constexpr int RICHTEXT_DELETE_LINE_END = 21400;
  static constexpr int RICHTEXT_MULL_BASE = 100;
  static constexpr int RICHTEXT_UNKNOWN = -9999;
  static constexpr int EMOTE_IDX_BEGIN = 1;
  static constexpr int EMOTE_IDX_END = 499;
  static constexpr int ANIM_EMOTE_IDX_BEGIN = 500;
  static constexpr int ANIM_EMOTE_IDX_END = 999;
  static constexpr int FIXED_LEN_COLOR_BLOCK = 17;
  static constexpr int FIXED_LEN_COLOR_MORPH_BLOCK = 25;

  // The tag patterns, in the order Parse applies them.
  enum class Pattern {
    emoteRgx, cIconRgx, resPathRgx, colorRgx, linkRgx, underLineRgx, linkEndRgx, colorEndRgx,
    underLineEndRgx, boldRgx, boldEndRgx, italicRgx, italicEndRgx, sizeRgx, sizeEndRgx, deleteLineRgx,
    deleteLineEndRgx
  };
  struct PatternInfo {
    Pattern pattern;
    const char* text;  // the pattern as written
    int code;
  };
  static const std::vector<PatternInfo>& Patterns();

  using Mask = std::vector<int>;
  using ParamMap = std::map<int, std::u16string>;
  // Asset path -> kind code, in first-insertion order.
  using PreloadMap = std::vector<std::pair<std::string, int>>;
  using LongTagMap = std::map<int, int>;  // index -> length of tags of 100 units or more

  struct Tag {
    int kind = 0;
    int length = 0;
  };

  // Display text (str + "\n", "<r>" as line breaks when rich text is on) and its products.
  std::u16string Parse(const std::u16string& str, Mask& mask, ParamMap& param, PreloadMap& preLoadAsset,
                       bool enableRichText);
  // Applies one pattern with one code to `str`, writing into the current products.
  void ParseSingle(const std::u16string& str, Pattern rex, int ibase);

  static int GetEmoteType(int idx);
  static bool IsPunctuation(char16_t ch);
  std::string GetLog() const { return _logStr; }

  // The kind and length of the tag starting at i (0, 0 for none).
  static Tag TagAt(const Mask& mask, const LongTagMap& longTags, int i);
  const LongTagMap& longTags() const { return _longTags; }

  // Class-wide path formats ("{0}" is the parameter).
  static std::string emotePngPathFormat;
  static std::string animEmotePrefabPathFormat;
  static std::string cIconPngPathFormat;

 private:
  void FindOpens(const std::u16string& str);
  // ParseSingle over the "<" positions FindOpens found in `str`.
  void ParseOpens(const std::u16string& str, Pattern rex, int ibase);
  void AddPreload(int ibase, const std::u16string& value);

  std::vector<size_t> _opens;  // indexes of "<" in the text being parsed
  Mask _mask;
  ParamMap _parms;
  PreloadMap _preLoadAsset;
  LongTagMap _longTags;
  std::string _logStr;
};

}  // namespace Vorkelgame
