/*
 * Checks CompositeFormat on valid and malformed format strings, and the fallback in FormatOrText,
 * which returns the format text unchanged.
 */
#include <gtest/gtest.h>

#include "foundation/Logman.h"

// Arguments are text, so the F2 in {0:F2} changes nothing. A width of 3 pads on the left, -3 on
// the right.
TEST(CompositeFormat, FormatsAndRejects) {
  struct Case {
    const char* fmt;
    LogArgs args;
    bool ok;
    const char* out;
  } cases[] = {
      {"a {0} b {1}", {"x", "y"}, true, "a x b y"},
      {"{1}{0}{1}", {"x", "y"}, true, "yxy"},
      {"{{0}} {0}", {"x"}, true, "{0} x"},
      {"[{0,3}] [{0,-3}]", {"x"}, true, "[  x] [x  ]"},
      {"{0:F2}", {"1.5"}, true, "1.5"},
      {"{1}", {"x"}, false, ""},
      {"a } b", {}, false, ""},
      {"a { b", {}, false, ""},
      {"{x}", {"x"}, false, ""},
      {"{0", {"x"}, false, ""},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(CompositeFormat(c.fmt, c.args, out), c.ok) << c.fmt;
    if (c.ok) {
      EXPECT_EQ(out, c.out) << c.fmt;
    }
  }
  EXPECT_EQ(FormatOrText("a {3}", {"x"}), "a {3}");
}
