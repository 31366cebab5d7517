// UTF-8 to UTF-16 and back: ASCII runs between multi-byte characters, invalid bytes, embedded zeros.
#include <gtest/gtest.h>

#include "engine/ui/Utf16.h"

using engine::ui::Utf16ToUtf8;
using engine::ui::Utf8ToUtf16;

TEST(Utf16Test, ConversionsOfMixedAndInvalidInput) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"plain ascii", u"plain ascii"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"ab\xE4\xB8\xAD" "cd\xF0\x9F\x98\x80" "e", u"ab\u4E2Dcd\U0001F600e"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"x\xFFy", u"x\uFFFDy"},              // a byte that starts nothing
      {"x\xE4\xB8", u"x\uFFFD\uFFFD"},      // a cut sequence: one replacement per byte
      {"\xC0\xAF!", u"\uFFFD!"},            // overlong
      {"\xED\xA0\x80z", u"\uFFFDz"},        // an encoded surrogate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
  }
  for (const Case& c : cases)
    if (c.utf16.find(u'\uFFFD') == std::u16string::npos) EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}
