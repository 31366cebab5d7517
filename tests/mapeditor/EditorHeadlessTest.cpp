// valcor-mapeditor as shipped, on a copy of the demo editor project: bad maps refused with exit
// status 1, exports driven by the main panel's button (all three files or none), and the
// designer's trace messages on stderr.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the built editor program in a separate process and judges it by exit status, output and the
// files it leaves. Each test works on its own copy of the demo project, changes a map or the
// folders in it, and calls Run, which stores stdout and stderr for the assertions. Reports of the
// editor's log are looked for on stdout, while final errors and trace messages are expected on
// stderr.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class EditorHeadlessTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    project_ = temp_->path() / "project";
    fs::copy(fs::path(VALCOR_SOURCE_DIR) / "demo" / "mapeditor", project_, fs::copy_options::recursive);
    // A previous run may have left exports in the demo folder. They are removed from the copy so
    // that a file found later was written by the test.
    fs::remove_all(project_ / "Export");
  }
  // Runs the editor with `args`; the exit status, stdout in out_ and stderr in err_.
  int Run(const std::string& args) {
    const fs::path out = temp_->path() / "out.txt", err = temp_->path() / "err.txt";
    const std::string cmd = "'" + (fs::path(VALCOR_BINARY_DIR) / "app" / "valcor-mapeditor").string() + "' --project '" +
                            project_.string() + "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    out_ = Slurp(out);
    err_ = Slurp(err);
    // system() returns an encoded status that has to be unpacked. A command that did not exit
    // normally gives -1, which matches neither the 0 nor the 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = temp_->path() / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  std::string DemoMap() const { return Slurp(project_ / "Assets/Maps/demo.map.json"); }
  // Replaces the first match. If the text is missing, the test is marked as failed but goes on
  // with the unchanged string, so a demo map that was edited does not go unnoticed.
  static std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  }
  fs::path project_;
  std::string out_, err_;
};

TEST_F(EditorHeadlessTest, BadMapsAreRefusedWithExitStatusOne) {
  const std::string demo = DemoMap();
  ASSERT_NE(demo.find("\"width\": 6"), std::string::npos);
  struct Case {
    std::string from, to, message;
  };
  // The bound concerns grid cells, not scene units. At 0.63 per column, a width of 1000000 alone
  // needs about 1.59 million columns, more than 1048576 before the rows are multiplied in. The
  // other cases change one side and expect the untouched one in the message too.
  const std::vector<Case> cases = {
      {"\"width\": 6", "\"width\": 1000000", "more than the editor's bound of 1048576 cells"},
      {"\"height\": 4", "\"height\": 1000000", "more than the editor's bound of 1048576 cells"},
      {"\"width\": 6", "\"width\": -9", "the scene size must be positive (-9 x 4)"},
      {"\"height\": 4", "\"height\": 0", "the scene size must be positive (6 x 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const fs::path map = Write("bad.map.json", Replace(demo, c.from, c.to));
    EXPECT_EQ(Run("--open '" + map.string() + "' --frames 5"), 1) << out_ << err_;
    EXPECT_NE(out_.find(c.message), std::string::npos) << out_;
    EXPECT_NE(err_.find("cannot open"), std::string::npos) << err_;
    EXPECT_EQ(out_.find(" rows, "), std::string::npos) << "a refused map is not reported as open:\n" << out_;
  }
}

TEST_F(EditorHeadlessTest, TheExportButtonWritesAllThreeFilesOrNone) {
  // A click on the main panel's export button (centre 274, 1050 on the 1920 x 1080 screen).
  const fs::path input = Write("export.txt", "0 move 274 1050\n3 down 0\n4 up 0\n");
  const std::string open = "--open '" + (project_ / "Assets/Maps/demo.map.json").string() + "' --input '" + input.string() +
                           "' --frames 10";
  ASSERT_EQ(Run(open), 0) << out_ << err_;
  const fs::path folder = project_ / "Export";
  const std::vector<std::string> files = {"1-demo.lua", "1-demo.json", "1-demo.map.json"};
  std::vector<std::string> before;
  for (const auto& f : files) {
    before.push_back(Slurp(folder / f));
    EXPECT_FALSE(before.back().empty()) << f;
  }
  EXPECT_NE(out_.find("exported 1-demo"), std::string::npos) << out_;

  // Every file is changed by the next export; the third cannot be written.
  for (const auto& f : files) std::ofstream(folder / f, std::ios::binary) << "old " << f;
  fs::create_directories(folder / "1-demo.map.json.tmp");
  // The map itself opens without trouble; the status is 1 because an export failed during the run.
  EXPECT_EQ(Run(open), 1) << out_ << err_;
  EXPECT_NE(out_.find("none of its three files is replaced"), std::string::npos) << out_;
  EXPECT_NE(err_.find("export(s) failed and wrote nothing"), std::string::npos) << err_;
  for (const auto& f : files) EXPECT_EQ(Slurp(folder / f), "old " + f) << f;
  // The Lua and JSON files could be prepared, so their temporary files must be cleaned up when the
  // third one fails.
  EXPECT_FALSE(fs::exists(folder / "1-demo.lua.tmp"));
  EXPECT_FALSE(fs::exists(folder / "1-demo.json.tmp"));
}

TEST_F(EditorHeadlessTest, TraceMessagesGoToStderrWithTheirLevel) {
  // Taking the folder away provokes the file-not-found message at start. The exit status is not
  // looked at, since the test concerns which stream the message goes to.
  fs::remove_all(project_ / "LuaProj");
  Run("--frames 3");
  EXPECT_NE(err_.find("trace: "), std::string::npos) << err_;
  EXPECT_NE(err_.find("文件不存在!!!"), std::string::npos) << err_;
  EXPECT_EQ(out_.find("文件不存在!!!"), std::string::npos) << out_;
}

}  // namespace
