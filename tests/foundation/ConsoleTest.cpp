#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "foundation/DeviceConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/Utf16.h"
#include "foundation/LogFile.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int Occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The debug panel as its template builds it: buttons, filter toggles, the console root, the detail
// text and the detail area with its one-row measuring text.
class ConsoleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* root = engine::ui::CreateUIObject("FPS");
    console_ = root->AddComponent<DeviceConsole>();
    auto button = [&](const char* name, engine::Transform* parent) {
      return engine::ui::CreateUIObject(name, parent)->AddComponent<engine::ui::Button>();
    };
    auto toggle = [&](const char* name, engine::Transform* parent) {
      auto* t = engine::ui::CreateUIObject(name, parent)->AddComponent<engine::ui::Toggle>();
      t->SetIsOnWithoutNotify(false);
      return t;
    };
    fps_ = button("fpsButton", root->transform());
    fps_->onClick().AddListener([this] { ++oldFpsClicks_; });
    engine::GameObject* consoleRoot = engine::ui::CreateUIObject("console", root->transform());
    exit_ = button("exit", consoleRoot->transform());
    clear_ = button("clear", consoleRoot->transform());
    info_ = toggle("info", consoleRoot->transform());
    error_ = toggle("error", consoleRoot->transform());
    warning_ = toggle("warning", consoleRoot->transform());
    detailText_ = engine::ui::CreateUIObject("detail", consoleRoot->transform())->AddComponent<engine::ui::Text>();
    engine::GameObject* area = engine::ui::CreateUIObject("detailContent", consoleRoot->transform());
    static_cast<engine::RectTransform*>(area->transform())->set_sizeDelta({300, 40});
    engine::ui::CreateUIObject("Text", area->transform())->AddComponent<engine::ui::Text>();
    console_->FPS.set(fps_);
    console_->btnExit.set(exit_);
    console_->btnClear.set(clear_);
    console_->btnInfo.set(info_);
    console_->btnError.set(error_);
    console_->btnWarning.set(warning_);
    console_->consolePanel.set(consoleRoot->transform());
    console_->detailText.set(detailText_);
    console_->detailContent.set(static_cast<engine::RectTransform*>(area->transform()));
    consoleRoot_ = consoleRoot;
    Tick(2);
  }
  void LogEveryType() {
    engine::Debug::LogError("e1");
    engine::Debug::Write(engine::LogType::Assert, "a1");
    engine::Debug::LogWarning("w1");
    engine::Debug::Log("l1");
    engine::Debug::LogException("x1", "stack");
  }
  // A list cell as the recycled list makes them: named by its entry index, with "select" and "Text".
  engine::GameObject* Cell(int entry) {
    engine::GameObject* cell = engine::ui::CreateUIObject(std::to_string(entry));
    cell->AddComponent<engine::ui::Button>();
    engine::ui::CreateUIObject("select", cell->transform());
    engine::ui::CreateUIObject("Text", cell->transform())->AddComponent<engine::ui::Text>();
    return cell;
  }
  static std::string TextOf(engine::GameObject* cell) {
    return engine::ui::Utf16ToUtf8(cell->transform()->Find("Text")->gameObject()->GetComponent<engine::ui::Text>()->text());
  }
  static bool Selected(engine::GameObject* cell) { return cell->transform()->Find("select")->gameObject()->activeSelf(); }

  DeviceConsole* console_ = nullptr;
  engine::ui::Button *fps_ = nullptr, *exit_ = nullptr, *clear_ = nullptr;
  engine::ui::Toggle *info_ = nullptr, *error_ = nullptr, *warning_ = nullptr;
  engine::ui::Text* detailText_ = nullptr;
  engine::GameObject* consoleRoot_ = nullptr;
  int oldFpsClicks_ = 0;
};

}  // namespace

TEST_F(ConsoleTest, StartWiresThePanel) {
  EXPECT_FALSE(consoleRoot_->activeSelf());
  EXPECT_TRUE(info_->isOn() && error_->isOn() && warning_->isOn());
  EXPECT_EQ(detailText_->text(), u"");
  fps_->onClick().Invoke();
  EXPECT_EQ(oldFpsClicks_, 0);  // the template's own handlers are gone
  EXPECT_TRUE(console_->visible);
  EXPECT_TRUE(consoleRoot_->activeSelf());
  exit_->onClick().Invoke();
  EXPECT_FALSE(console_->visible);
  EXPECT_FALSE(consoleRoot_->activeSelf());
  EXPECT_FLOAT_EQ(console_->maxTextWidth, 300.0f);
}

TEST_F(ConsoleTest, OpeningListsEveryRecordAndFiltersByType) {
  LogEveryType();
  fps_->onClick().Invoke();
  EXPECT_TRUE(console_->visible);
  EXPECT_TRUE(DeviceConsole::isShowForceUpdateText);
  ASSERT_EQ(console_->showLogs.size(), 5u);
  EXPECT_EQ(DeviceConsole::RecordType(console_->showLogs[0]), engine::LogType::Error);
  EXPECT_EQ(DeviceConsole::RecordType(console_->showLogs[4]), engine::LogType::Exception);

  struct Case {
    bool info, error, warning;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {true, true, true, {"e1", "a1", "w1", "l1", "x1"}},
      {false, true, true, {"e1", "w1"}},
      {true, false, true, {"a1", "w1", "l1", "x1"}},
      {true, true, false, {"e1", "a1", "l1", "x1"}},
      {false, false, false, {}},
  };
  for (const Case& c : cases) {
    // Each toggle change rebuilds the list.
    info_->set_isOn(c.info);
    error_->set_isOn(c.error);
    warning_->set_isOn(c.warning);
    // Exceptions carry their stack after the message: compare the message only.
    std::vector<std::string> shown;
    for (const auto& r : console_->showLogs) {
      const std::string t = DeviceConsole::RecordText(r);
      shown.push_back(t.substr(25, 2));
    }
    EXPECT_EQ(shown, c.shown) << c.info << c.error << c.warning;
  }
  console_->OnClickExit();
  EXPECT_FALSE(console_->visible);
  EXPECT_FALSE(DeviceConsole::isShowForceUpdateText);
}

TEST_F(ConsoleTest, OpeningTwiceKeepsEveryRecordOnce) {
  engine::Debug::Log("first");
  console_->OnClickOpenConsoleUI();
  console_->OnClickExit();
  engine::Debug::Log("second");
  console_->OnClickOpenConsoleUI();
  Tick();
  const std::string text = ReadAll(console_->path);
  EXPECT_EQ(Occurrences(text, "first"), 1) << text;
  EXPECT_EQ(Occurrences(text, "second"), 1);
  EXPECT_EQ(console_->allLogs.size(), console_->showLogs.size() + 1);  // the piece after the last separator
}

TEST_F(ConsoleTest, MessagesWhileOpenShowOnlyAfterReopening) {
  console_->OnClickOpenConsoleUI();
  const size_t before = console_->showLogs.size();
  engine::Debug::Log("later");
  console_->OnClickFunction();
  EXPECT_EQ(console_->showLogs.size(), before);
  console_->OnClickOpenConsoleUI();
  EXPECT_EQ(console_->showLogs.size(), before + 1);
}

TEST_F(ConsoleTest, ClearingEmptiesTheFileAndStartsItAnew) {
  engine::Debug::Log("old");
  console_->OnClickOpenConsoleUI();
  clear_->onClick().Invoke();
  EXPECT_TRUE(console_->allLogs.empty());
  EXPECT_TRUE(console_->showLogs.empty());
  EXPECT_EQ(ReadAll(console_->path), "");
  engine::Debug::Log("new");
  Tick();
  const std::string text = ReadAll(console_->path);
  EXPECT_EQ(text.rfind("3_log=", 0), 0u) << text;
  EXPECT_EQ(Occurrences(text, "old"), 0);
  EXPECT_EQ(Occurrences(text, "new"), 1);
}

TEST_F(ConsoleTest, AFailingWriteIsReportedOnceAndNotFedBack) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  console_->path = "/dev/full";
  console_->OnClickClear();  // reopens the writer on the path: every write now fails
  engine::Debug::Log("lost");
  log_->Clear();
  Tick(5);
  // One report for the frame that held a record; the report itself is not written, so the
  // following frames have nothing to write and report nothing.
  EXPECT_EQ(log_->Count(engine::LogType::Error, "/dev/full"), 1) << log_->Dump();
}

TEST_F(ConsoleTest, RecordTypesAndColours) {
  EXPECT_EQ(DeviceConsole::RecordType("2_log= t x"), engine::LogType::Warning);
  EXPECT_EQ(DeviceConsole::RecordType("garbage"), engine::LogType::Log);
  EXPECT_EQ(DeviceConsole::RecordType("99999999999_log=x"), engine::LogType::Log);
  EXPECT_EQ(DeviceConsole::RecordText("0_log= t m_log=n"), " t m_log=n");
  EXPECT_EQ(DeviceConsole::TypeColor(engine::LogType::Exception), engine::Color::red());
  EXPECT_EQ(DeviceConsole::TypeColor(engine::LogType::Warning), engine::Color::yellow());
  EXPECT_EQ(DeviceConsole::TypeColor(engine::LogType::Assert), engine::Color::white());
}

TEST_F(ConsoleTest, CellsShowRecordsAndSelectionFillsTheDetailView) {
  engine::Debug::LogWarning("careful");
  engine::Debug::Log("plain");
  console_->OnClickOpenConsoleUI();
  ASSERT_EQ(console_->showLogs.size(), 2u);
  engine::GameObject* c0 = Cell(0);
  engine::GameObject* c1 = Cell(1);
  console_->CallBack(c0, 1);
  console_->CallBack(c1, 2);
  console_->CallBack(c1, 2);  // a cell gets its click handler once
  EXPECT_EQ(c1->GetComponent<engine::ui::Button>()->onClick().GetListenerCount(), 1);
  EXPECT_NE(TextOf(c0).find("careful"), std::string::npos);
  EXPECT_EQ(TextOf(c0).rfind(" ", 0), 0u);  // the text after "_log="
  EXPECT_EQ(c0->transform()->Find("Text")->gameObject()->GetComponent<engine::ui::Text>()->color(),
            DeviceConsole::TypeColor(engine::LogType::Warning));
  EXPECT_FALSE(Selected(c0));

  c1->GetComponent<engine::ui::Button>()->onClick().Invoke();
  EXPECT_EQ(console_->selectedIndex, 1);
  EXPECT_TRUE(Selected(c1));
  EXPECT_NE(engine::ui::Utf16ToUtf8(detailText_->text()).find("plain"), std::string::npos);
  c0->GetComponent<engine::ui::Button>()->onClick().Invoke();
  EXPECT_FALSE(Selected(c1));
  EXPECT_TRUE(Selected(c0));
  EXPECT_EQ(detailText_->color(), DeviceConsole::TypeColor(engine::LogType::Warning));
  console_->CallBack(c0, 1);
  EXPECT_TRUE(Selected(c0));  // index == selectedIndex + 1

  // Entries the list no longer has, and cells whose name is no index, change nothing.
  console_->CallBack(c0, 3);
  console_->CallBack(c0, 0);
  EXPECT_NE(TextOf(c0).find("careful"), std::string::npos);
  engine::GameObject* odd = Cell(7);
  odd->set_name("x");
  console_->OnClick(odd);
  console_->OnClick(Cell(9));
  EXPECT_EQ(console_->selectedIndex, 0);
}

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "foundation/FpsUI.h"
#include "foundation/MemoryLeak.h"
#include "foundation/Logman.h"

TEST_F(ConsoleTest, FrameCounterAndTimeScaleKeys) {
  engine::Input::Reset();
  engine::GameObject* go = engine::ui::CreateUIObject("fpsText");
  auto* text = go->AddComponent<engine::ui::Text>();
  auto* fps = go->AddComponent<FpsUI>();
  Tick(1, 0.15f);  // Start: the first period ends half a second from now; this frame counts
  Tick(3, 0.15f);
  EXPECT_EQ(fps->m_CurrentFps, 0);
  // The fifth frame passes the end of the period (0.6 s > 0.5 s): 5 frames, shown as 5 x 2.
  Tick(1, 0.15f);
  EXPECT_EQ(fps->m_CurrentFps, 10);
  EXPECT_EQ(engine::ui::Utf16ToUtf8(text->text()), "10");

  struct Step {
    engine::KeyCode key;
    float scale;
  };
  const Step steps[] = {{engine::KeyCode::Equals, 2}, {engine::KeyCode::Equals, 4}, {engine::KeyCode::Minus, 2},
                        {engine::KeyCode::Alpha0, 1}, {engine::KeyCode::Minus, 0.5f}};
  for (const Step& s : steps) {
    engine::Input::InjectKey(s.key, true);
    Tick();
    engine::Input::InjectKey(s.key, false);
    Tick();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), s.scale);
  }
  engine::Time::set_timeScale(1);
  engine::Input::Reset();
}

TEST_F(ConsoleTest, MemoryLeakDumpsItsTableOnKeys) {
  engine::Input::Reset();
  std::vector<std::string> lines;
  Logman::Log.Add([&](const std::string& s) { lines.push_back(s); }, 7302);
  Logman::LogFormat.Add([&](const std::string& f, const LogArgs& a) { lines.push_back(FormatOrText(f, a)); }, 7302);
  engine::GameObject::Create("leak")->AddComponent<MemoryLeak>();
  MemoryLeak::objects = {{1, "a"}, {2, "b"}};
  for (engine::KeyCode key : {engine::KeyCode::F2, engine::KeyCode::F1, engine::KeyCode::F2}) {
    engine::Input::InjectKey(key, true);
    Tick();
    engine::Input::InjectKey(key, false);
    Tick();
  }
  const std::vector<std::string> expected = {"start leak " + std::string(28, '.'), "leak object name:a",
                                             "leak object name:b", "start check memory",
                                             "start leak " + std::string(28, '.')};
  EXPECT_EQ(lines, expected);
  Logman::Log.RemoveTag(7302);
  Logman::LogFormat.RemoveTag(7302);
  engine::Input::Reset();
}
