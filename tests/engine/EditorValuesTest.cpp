// Locale-free number texts, the colour gradient value type and the editor project's data path.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/FloatText.h"
#include "engine/math/Gradient.h"
#include "engine/storage/Application.h"

namespace {

using namespace engine;

TEST(FloatTextTest, FixedAndGeneralTexts) {
  // `fixed` is the number of decimals, `general` the number of significant digits. The general
  // form turns to an exponent when the whole part needs more digits than allowed (12345678 has 8,
  // the limit is 7) or when the value is very small: 0.0001 stays plain, 0.00001 becomes 1E-05.
  struct Case {
    double v;
    int fixed;
    const char* fixedText;
    int general;
    const char* generalText;
  };
  const Case cases[] = {
      {1.0, 3, "1.000", 7, "1"},
      {0.5, 4, "0.5000", 7, "0.5"},
      {1.23456789, 3, "1.235", 7, "1.234568"},
      {-2.5, 3, "-2.500", 7, "-2.5"},
      {1e20, 1, "100000000000000000000.0", 7, "1E+20"},
      {0.00001, 3, "0.000", 7, "1E-05"},
      {0.0001, 4, "0.0001", 7, "0.0001"},
      {1234567.0, 0, "1234567", 7, "1234567"},
      {12345678.0, 0, "12345678", 7, "1.234568E+07"},
      {1.235, 15, "1.235000000000000", 15, "1.235"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(c.v, c.fixed), c.fixedText) << c.v;
    EXPECT_EQ(FormatGeneral(c.v, c.general), c.generalText) << c.v;
  }
  EXPECT_EQ(FormatFloat(1.5f), "1.5");
  // Widened to double, 0.1f is about 0.10000000149; the text must stop at float precision to hide
  // that.
  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::quiet_NaN(), 7), "NaN");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 3), "-Infinity");
}

TEST(FloatTextTest, ParseIsStrictAndLocaleFree) {
  // A comma locale must not change anything (when the machine has one).
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the text behind the returned pointer.
  std::string saved = old ? old : "C";
  // Returns null and changes nothing when the locale isn't installed; the checks then run under
  // the current one.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  double d = 0;
  EXPECT_TRUE(ParseDouble(" 0.25", d));
  EXPECT_DOUBLE_EQ(d, 0.25);
  EXPECT_EQ(FormatFixed(0.25, 2), "0.25");
  EXPECT_TRUE(ParseDouble("+3e2 ", d));
  EXPECT_DOUBLE_EQ(d, 300);
  EXPECT_TRUE(ParseDouble("-1", d));
  EXPECT_DOUBLE_EQ(d, -1);
  // Spaces around a number are accepted above, but the rest of the text must be one decimal
  // number: no comma, trailing letter, second sign or hex.
  for (const char* bad : {"", " ", "1,5", "abc", "1.0x", "+-1", "0x10"}) EXPECT_FALSE(ParseDouble(bad, d)) << bad;
  float f = 0;
  EXPECT_TRUE(ParseFloat("0.500", f));
  EXPECT_FLOAT_EQ(f, 0.5f);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(GradientTest, KeysAndEvaluation) {
  Gradient g;
  ASSERT_EQ(g.colorKeys.size(), 2u);
  EXPECT_EQ(g.Evaluate(0.3f), Color::white());
  // Red fades to blue while alpha falls from 1 to 0, so at 0.5 the red, blue and alpha parts are
  // all 0.5. Times outside 0 to 1 take the nearest end key.
  g.SetKeys({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  const Color mid = g.Evaluate(0.5f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
  EXPECT_EQ(g.Evaluate(-1.0f), Color::red());
  EXPECT_NEAR(g.Evaluate(2.0f).a, 0.0f, 1e-6f);
  g.mode = GradientMode::Fixed;
  // Fixed mode doesn't blend: 0.5 takes the next key, the blue one at 1.0.
  EXPECT_EQ(g.Evaluate(0.5f).b, 1.0f);
  // Every key is kept, in the given order, even more than eight.
  std::vector<GradientColorKey> many;
  // The times run backwards from 1 to 0, so the first key still being at 1.0 shows that SetKeys
  // doesn't sort.
  for (int i = 0; i < 12; ++i) many.emplace_back(Color::green(), 1.0f - i / 11.0f);
  g.SetKeys(many, {});
  EXPECT_EQ(g.colorKeys.size(), 12u);
  EXPECT_FLOAT_EQ(g.colorKeys[0].time, 1.0f);
  // With no alpha keys the result is opaque.
  EXPECT_EQ(g.Evaluate(0.5f).a, 1.0f);
}

TEST(ApplicationTest, EditorProjectDataPath) {
  const Application::Settings saved = Application::Current();
  // The parent folder's name starts with "Assets" too, so a data path found by searching for that
  // word would come out wrong. Nothing is created on disk here.
  const auto dir = std::filesystem::temp_directory_path() / "AssetsLike" / "proj";
  // The trailing slash must not leave a doubled separator in the data path.
  Application::ConfigureEditorProject(dir.string() + "/");
  EXPECT_EQ(Application::dataPath(), (dir / "Assets").string());
  EXPECT_TRUE(Application::isEditor());
  // Only the project side changes; the persistent path stays as it was configured before.
  EXPECT_EQ(Application::persistentDataPath(), saved.persistentDataPath);
  Application::ConfigureEditorProject("relative/proj");
  EXPECT_TRUE(std::filesystem::path(Application::dataPath()).is_absolute());
  EXPECT_EQ(std::filesystem::path(Application::dataPath()).parent_path().filename(), "proj");
  // The settings are process-wide, so later tests would otherwise see this project.
  Application::Configure(saved);
}

}  // namespace
