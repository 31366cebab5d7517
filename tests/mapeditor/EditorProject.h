#pragma once
// Tiny map-editor projects written by the tests: `<dir>/Assets` and `<dir>/LuaProj/LuaScripts/`
// with boot scripts, the two language files and table files built from columns and Lua cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/Application.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/data/EditorLog.h"
#include "support/EngineFixture.h"

namespace edtest {

namespace fs = std::filesystem;
using namespace com::vorkelgame::tools;

// One row: key and Lua literals per column, in the table's column order ("" = no cell).
struct Row {
  std::string key;
  std::vector<std::string> cells;
};

class EditorProject {
 public:
  explicit EditorProject(const fs::path& dir) : dir_(dir) {
    fs::create_directories(dir_ / "Assets");
    fs::create_directories(Scripts());
    Write("utils/ClassUtil.lua", "ClassUtilLoaded = true\n");
    Write("System/class.lua", "function class(name) return { __cname = name } end\n");
    Write("gamepackage.lua", "config = config or {}\nconfig.dataConfig = config.dataConfig or {}\n");
  }
  fs::path Scripts() const { return dir_ / "LuaProj" / "LuaScripts"; }
  const fs::path& dir() const { return dir_; }

  void Write(const std::string& relative, const std::string& text) const {
    const fs::path p = Scripts() / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  static std::string TableText(const std::string& name, const std::vector<std::string>& columns, const std::vector<Row>& rows) {
    std::string s = "config = config or {}\nconfig.dataConfig = config.dataConfig or {}\nconfig.dataConfig." + name +
                    " = {\n  __title = {";
    for (size_t i = 0; i < columns.size(); ++i) s += " " + columns[i] + " = " + std::to_string(i + 1) + ",";
    s += " },\n  __container = {\n";
    for (const Row& r : rows) {
      s += "    " + r.key + " = {";
      for (size_t i = 0; i < r.cells.size(); ++i)
        if (!r.cells[i].empty()) s += " [" + std::to_string(i + 1) + "] = " + r.cells[i] + ",";
      s += " },\n";
    }
    return s + "  },\n}\n";
  }
  void Table(const std::string& name, const std::vector<std::string>& columns, const std::vector<Row>& rows) const {
    Write("config/dataConfig/" + name + ".lua", TableText(name, columns, rows));
  }
  // Text keys to single-text ids, and single-text ids to texts.
  void Language(const std::vector<std::pair<std::string, std::string>>& keys,
                const std::vector<std::pair<std::string, std::string>>& singles) const {
    std::string a = "config = config or {}\nconfig.dataConfig = config.dataConfig or {}\nconfig.dataConfig.tpl_language = { __container = {\n";
    for (const auto& [k, v] : keys) a += "  k" + k + " = { " + v + " },\n";
    Write("config/languageConfig/tpl_language1.lua", a + "} }\n");
    std::string b = "config = config or {}\nconfig.dataConfig = config.dataConfig or {}\nconfig.dataConfig.tpl_languageSingle = { __container = {\n";
    for (const auto& [k, v] : singles) b += "  k" + k + " = { " + v + " },\n";
    Write("config/data/language/Chinese/tpl_languageSingle1.lua", b + "} }\n");
  }

 private:
  fs::path dir_;
};

// Fresh editor singletons over a project folder of its own, and an empty designer log.
class EditorTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = engine::Application::Current();
    projectDir_ = temp_->path() / "Editor Assets Project";
    project_ = std::make_unique<EditorProject>(projectDir_);
    engine::Application::ConfigureEditorProject(projectDir_.string());
    ResetEditor();
  }
  void TearDown() override {
    ResetEditor();
    engine::Application::Configure(saved_);
    EngineTest::TearDown();
  }
  static void ResetEditor() {
    DataManager::Release();
    EventManager::Release();
    EditorLog::Clear();
  }
  // Starts the data manager over the project as written so far.
  DataManager& Start() {
    DataManager::Release();
    EventManager::Release();
    return DataManager::I();
  }

  engine::Application::Settings saved_;
  fs::path projectDir_;
  std::unique_ptr<EditorProject> project_;
};

}  // namespace edtest
