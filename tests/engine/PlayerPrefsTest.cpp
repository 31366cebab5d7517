#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

using engine::PlayerPrefs;

using PlayerPrefsTest = testsupport::EngineTest;

TEST_F(PlayerPrefsTest, DurableAfterSaveOnlyAcrossReopen) {
  const std::string path = (persistent_ / "prefs.sqlite").string();
  PlayerPrefs::SetString("FIRST_LAUNCH_KEY", "NO");
  PlayerPrefs::SetInt("n", 42);
  PlayerPrefs::SetFloat("f", 0.5f);
  PlayerPrefs::SetString("z", std::string("a\0b", 3));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("unsaved", 1);
  PlayerPrefs::DeleteKey("n");
  PlayerPrefs::Close();  // a crash here loses only the unsaved changes
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetString("FIRST_LAUNCH_KEY"), "NO");
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 42);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("z"), std::string("a\0b", 3));
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("FIRST_LAUNCH_KEY", 3), 3);  // wrong kind reads as the default
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_FALSE(PlayerPrefs::HasKey("FIRST_LAUNCH_KEY"));
}
