/*
 * Checks how the launcher's own texts are loaded from a JSON table and looked up by id and
 * language. The tests put the table into the fixture loader, call Init and compare both the
 * returned text and the errors logged. A failed lookup gives an empty string, and once the table
 * is loaded it logs one error as well. Init has to come before lookups, and it loads again only
 * while no table is held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../content/LanguageTestLoader.h"
#include "content/GameLanguage.h"
#include "launcher/LauncherMultiLanguage.h"
#include "support/LuaTestSupport.h"
#include "support/EngineFixture.h"

using Vorkelgame::Asset::Runtime::GameLanguage;
using Vorkelgame::Core::Launch::Runtime::LauncherMultiLanguage;

namespace {

// The gaps are deliberate: ONLY_CN has no TraditionalChinese entry, which gives the test a known
// id with a missing language.
constexpr const char* kTable = R"({
  "RETRY": {"Chinese": "重试", "TraditionalChinese": "重試", "English": "Retry"},
  "DOWNLOADING": {"Chinese": "下载中 {0}/{1}"},
  "ONLY_CN": {"Chinese": "仅中文"}
})";

class LauncherTextTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loader = testsupport::FixtureLoader::Create();
    loader->texts["International/languageconfig/languageConfig.json"] = R"(["Chinese","TraditionalChinese"])";
  }
  testsupport::FixtureLoader* loader = nullptr;
};

}  // namespace

TEST_F(LauncherTextTest, LookupsBeforeInitAreEmptyAndSilent) {
  luatest::ErrorLog errors;
  auto& t = LauncherMultiLanguage::Instance();
  EXPECT_EQ(t.GetText("RETRY"), "");
  EXPECT_EQ(t.GetText(""), "");
  // No table is loaded yet, so even the empty id, an error after Init, must not log anything here.
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(LauncherTextTest, MissingTableIsLoggedAndRetriedByTheNextInit) {
  auto& t = LauncherMultiLanguage::Instance();
  t.Init();
  EXPECT_FALSE(t.IsLoaded());
  EXPECT_EQ(log_->Count(engine::LogType::Error, "LauncherMultiLanguage json is Empty!"), 1);
  // The table appears only after the failed Init, so the second call on the same object must try
  // the load again instead of remembering the failure.
  loader->texts[LauncherMultiLanguage::FilePath] = kTable;
  t.Init();
  EXPECT_TRUE(t.IsLoaded());
  // English is not in the configured language list, yet it is found, because a given language is
  // looked up directly in the table.
  EXPECT_EQ(t.GetText("RETRY", "English"), "Retry");
}

TEST_F(LauncherTextTest, TextsInTheCurrentOrAGivenLanguageAndEveryMissLogged) {
  loader->texts[LauncherMultiLanguage::FilePath] = kTable;
  auto& t = LauncherMultiLanguage::Instance();
  t.Init();
  // The cases with an empty language rely on this, since an empty language means the current one.
  ASSERT_EQ(GameLanguage::Instance().CurrentLanguage(), "Chinese");
  struct Case {
    std::string id, language, expect, error;
  };
  // Placeholders such as {0} come back unfilled. ONLY_CN in TraditionalChinese gives an empty text
  // and an error; there is no fallback to the Chinese entry.
  const std::vector<Case> cases = {
      {"RETRY", "", "重试", ""},
      {"RETRY", "TraditionalChinese", "重試", ""},
      {"DOWNLOADING", "", "下载中 {0}/{1}", ""},
      {"", "", "", "ID is Empty!!!"},
      {"NOPE", "", "", "ID : NOPE not found!!!"},
      {"ONLY_CN", "TraditionalChinese", "", "ID : ONLY_CN Language : TraditionalChinese not found!!!"},
  };
  for (const auto& c : cases) {
    // A new log for each case keeps one case's error out of the next one's count.
    luatest::ErrorLog errors;
    EXPECT_EQ(t.GetText(c.id, c.language), c.expect) << c.id;
    if (c.error.empty()) {
      EXPECT_TRUE(errors.lines.empty()) << c.id;
    } else {
      ASSERT_EQ(errors.lines.size(), 1u) << c.id;
      EXPECT_EQ(errors.lines[0], c.error);
    }
  }
  // With no current language there is nothing to fall back on, so even a known id gives an empty
  // text and its own error.
  GameLanguage::Instance().SetCurrentLanguage("");
  luatest::ErrorLog errors;
  EXPECT_EQ(t.GetText("RETRY"), "");
  EXPECT_EQ(errors.lines, (std::vector<std::string>{"language is Empty!!!"}));
}

TEST_F(LauncherTextTest, ASecondInitKeepsTheFirstTable) {
  loader->texts[LauncherMultiLanguage::FilePath] = kTable;
  auto& t = LauncherMultiLanguage::Instance();
  t.Init();
  loader->texts[LauncherMultiLanguage::FilePath] = R"({"RETRY": {"Chinese": "新"}})";
  // Forgets the loads of the first Init, so an empty list afterwards proves that the second one
  // did not touch the loader at all.
  loader->loads.clear();
  t.Init();
  EXPECT_TRUE(loader->loads.empty());
  EXPECT_EQ(t.GetText("RETRY"), "重试");
}
