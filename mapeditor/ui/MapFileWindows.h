#pragma once
// The map file windows: a new map for one of the game's scenes, importing a map file, and renaming
// the current map (save as). Each closes itself by raising UI_CLOSE with its own name.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "mapeditor/ui/UIBase.h"

namespace com::vorkelgame::tools {

// Fills a scene dropdown with the scene table's keys in table order and selects the first.
void FillSceneDropdown(engine::ui::Dropdown* dd);

class NewMapDataWindow : public UIBase {
  ENGINE_TYPE("com.vorkelgame.tools.NewMapDataWindow")
 public:
  // Lower-case "w": the window's name and its template's file name.
  static constexpr const char* NAME = "NewMapDatawindow";
  void Awake() override;
  // Resets the window: the scenes listed, the first chosen, id 1 and that scene's key as name.
  void Init(const std::any& obj) override;
  void OnClose();
  void OnConfirm();
  void OnInputFileId(const std::string& text);
  void OnInputFileName(const std::string& text);
  void Fields(engine::FieldArchive& a) override;

  engine::ui::Button* btnClose() const { return btnClose_.get(this); }
  engine::ui::Button* btnConfirm() const { return btnConfirm_.get(this); }
  engine::ui::Dropdown* ddScene() const { return ddScene_.get(this); }
  engine::ui::InputField* iptFileId() const { return iptFileId_.get(this); }
  engine::ui::InputField* iptFileName() const { return iptFileName_.get(this); }

  std::vector<std::string> listScene;
  int fileId = 0;
  std::string fileName;

 private:
  engine::ComponentRef<engine::ui::Button> btnClose_, btnConfirm_;
  engine::ComponentRef<engine::ui::Dropdown> ddScene_;
  engine::ComponentRef<engine::ui::InputField> iptFileId_, iptFileName_;
};

// Imports a whole-map JSON file. Without a host file dialog the file-name field gives the path.
class LoadMapDataWindow : public UIBase {
  ENGINE_TYPE("com.vorkelgame.tools.LoadMapDataWindow")
 public:
  static constexpr const char* NAME = "LoadMapDataWindow";
  void Start() override;
  void OnClose();
  // Opens nodefilePath. An empty path, a missing or malformed file or a scene that cannot load
  // is reported; the window then stays open and the current map is kept.
  void OnConfirm();
  // No file dialog in this editor.
  void OnSelectFile() {}
  void Fields(engine::FieldArchive& a) override;

  engine::ui::Button* btnClose() const { return btnClose_.get(this); }
  engine::ui::Button* btnConfirm() const { return btnConfirm_.get(this); }
  engine::ui::Dropdown* ddScene() const { return ddScene_.get(this); }
  engine::ui::Button* btnSelectFile() const { return btnSelectFile_.get(this); }
  engine::ui::InputField* iptFileName() const { return iptFileName_.get(this); }

  std::string nodefilePath;

 private:
  engine::ComponentRef<engine::ui::Button> btnClose_, btnConfirm_, btnSelectFile_;
  engine::ComponentRef<engine::ui::Dropdown> ddScene_;
  engine::ComponentRef<engine::ui::InputField> iptFileName_;
};

// Renames the current map file in memory (nothing is written).
class SaveMapDataWindow : public UIBase {
  ENGINE_TYPE("com.vorkelgame.tools.SaveMapDataWindow")
 public:
  static constexpr const char* NAME = "SaveMapDataWindow";
  static constexpr const char* kEmptyName = "文件名称不能为空!!!";
  void Start() override;
  void OnClose();
  void OnConfirm();
  void OnInputFileName(const std::string& text);
  void Fields(engine::FieldArchive& a) override;

  engine::ui::InputField* iptFileName() const { return iptFileName_.get(this); }
  engine::ui::Button* btnConfirm() const { return btnConfirm_.get(this); }
  engine::ui::Button* btnClose() const { return btnClose_.get(this); }

 private:
  engine::ComponentRef<engine::ui::InputField> iptFileName_;
  engine::ComponentRef<engine::ui::Button> btnConfirm_, btnClose_;
};

}  // namespace com::vorkelgame::tools
