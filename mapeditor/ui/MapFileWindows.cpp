/*
 * Runs three dialogs that check typed input and pass it to DataManager: creating a map, opening
 * one from a path, and saving under a name. Awake or Start wires the controls, and each confirm
 * handler refuses bad input with a message and puts the cursor back in the field. A window does
 * not hide itself but asks to be closed by dispatching UI_CLOSE with its name. Control callbacks
 * hold a Ref to the window and do nothing once it is gone.
 */
#include "mapeditor/ui/MapFileWindows.h"

#include <charconv>

#include "engine/scene/FieldArchive.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/ui/UIEvent.h"

namespace com::vorkelgame::tools {
namespace {

// The event lives on this stack frame, so a listener must not keep the pointer after Dispatch
// returns.
void CloseWindow(const char* name) {
  UIEvent e(name);
  EventManager::I().Dispatch(Events::UI_CLOSE, &e);
}

// A whole 32-bit integer with optional surrounding blanks and sign.
bool ParseInt(const std::string& text, int& out) {
  // Blanks are trimmed by index because from_chars does not skip them. For " +42 " b is 1 and e is
  // 3; the plus is then stepped over and "42" is read.
  size_t b = text.find_first_not_of(" \t\r\n");
  size_t e = text.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  const char* first = text.data() + b;
  const char* last = text.data() + e + 1;
  // from_chars takes a leading minus but not a plus. A lone "+" leaves an empty range and is
  // refused below.
  if (*first == '+') ++first;
  if (first == last) return false;
  auto [ptr, ec] = std::from_chars(first, last, out);
  // Requiring ptr to reach last refuses "12a", where parsing stops at the letter. A number too
  // large for int fails through ec.
  return ec == std::errc() && ptr == last;
}

// Accepts a null control, so a window without one of its buttons still gets the rest wired.
template <class T, class F>
void Hook(T* control, F fn) {
  if (control) control->onClick().AddListener(fn);
}

}  // namespace

void FillSceneDropdown(engine::ui::Dropdown* dd) {
  if (!dd) return;
  dd->ClearOptions();
  dd->AddOptions(DataManager::I().scenes.keys);
  // Set without notifying, so a refill does not run the dropdown's value listeners; the shown
  // caption is then updated separately.
  dd->SetValueWithoutNotify(0);
  dd->RefreshShownValue();
}

// ---- new map ----

void NewMapDataWindow::Awake() {
  engine::Ref<NewMapDataWindow> self(this);
  Hook(btnClose(), [self] {
    if (auto* w = self.get()) w->OnClose();
  });
  Hook(btnConfirm(), [self] {
    if (auto* w = self.get()) w->OnConfirm();
  });
  if (engine::ui::InputField* f = iptFileId())
    f->onValueChanged().AddListener([self](std::string text) {
      if (auto* w = self.get()) w->OnInputFileId(text);
    });
  if (engine::ui::InputField* f = iptFileName())
    f->onValueChanged().AddListener([self](std::string text) {
      if (auto* w = self.get()) w->OnInputFileName(text);
    });
}

void NewMapDataWindow::Init(const std::any&) {
  engine::ui::Dropdown* dd = ddScene();
  FillSceneDropdown(dd);
  // The members are set directly as well as through the fields, so the defaults hold even when an
  // input field is absent.
  fileId = 1;
  const auto& keys = DataManager::I().scenes.keys;
  // An empty scene table gives an empty name, which OnConfirm refuses until one is typed.
  fileName = keys.empty() ? std::string() : keys[0];
  if (engine::ui::InputField* f = iptFileId()) f->set_text(std::string_view("1"));
  if (engine::ui::InputField* f = iptFileName()) f->set_text(std::string_view(fileName));
}

void NewMapDataWindow::OnClose() { CloseWindow(NAME); }

void NewMapDataWindow::OnInputFileName(const std::string& text) { fileName = text; }

void NewMapDataWindow::OnInputFileId(const std::string& text) {
  if (ParseInt(text, fileId)) return;
  // A refused text can still have written a value: "12a" stores 12 before the letter is found.
  // Clearing to 0 marks the id as missing for OnConfirm.
  fileId = 0;
  // A notifying clear would call this handler again with an empty text, which also fails to parse.
  if (engine::ui::InputField* f = iptFileId()) f->SetTextWithoutNotify(u"");
  EditorLog::Trace("请输入整数数字!");
}

void NewMapDataWindow::OnConfirm() {
  // Since 0 means no id, a typed 0 is refused as well.
  if (fileId == 0) {
    if (engine::ui::InputField* f = iptFileId()) f->ActivateInputField();
    EditorLog::Trace("请输入场景数据索引编号!");
    return;
  }
  if (fileName.empty()) {
    if (engine::ui::InputField* f = iptFileName()) f->ActivateInputField();
    EditorLog::Trace("请输入场景数据文件名!");
    return;
  }
  engine::ui::Dropdown* dd = ddScene();
  // The dropdown was filled in table order, so its value is the index of the scene key. Without a
  // dropdown the first scene is used.
  auto f = DataManager::I().NewNodeData(fileId, dd ? dd->value() : 0, fileName);
  if (!f) return;  // reported by the data manager; the window stays open
  DataManager::I().SetCurSceneNodeFile(f);
  OnClose();
}

void NewMapDataWindow::Fields(engine::FieldArchive& a) {
  btnClose_.Field(a, "btnClose", this);
  btnConfirm_.Field(a, "btnConfirm", this);
  ddScene_.Field(a, "ddScene", this);
  iptFileId_.Field(a, "iptFileId", this);
  iptFileName_.Field(a, "iptFileName", this);
  a("fileId", fileId);
  a("fileName", fileName);
}

// ---- import ----

void LoadMapDataWindow::Start() {
  engine::Ref<LoadMapDataWindow> self(this);
  Hook(btnClose(), [self] {
    if (auto* w = self.get()) w->OnClose();
  });
  Hook(btnConfirm(), [self] {
    if (auto* w = self.get()) w->OnConfirm();
  });
  Hook(btnSelectFile(), [self] {
    if (auto* w = self.get()) w->OnSelectFile();
  });
  FillSceneDropdown(ddScene());
  if (engine::ui::InputField* f = iptFileName()) {
    // Cleared before the listener is added, so this reset does not reach nodefilePath.
    f->set_text(std::string_view(""));
    // The file-name field stands in for the host's file dialog.
    f->onValueChanged().AddListener([self](std::string text) {
      if (auto* w = self.get()) w->nodefilePath = text;
    });
  }
}

void LoadMapDataWindow::OnClose() { CloseWindow(NAME); }

void LoadMapDataWindow::OnConfirm() {
  // The field has the last word over nodefilePath; a path set from elsewhere counts only when
  // there is no field.
  if (engine::ui::InputField* f = iptFileName()) nodefilePath = f->textUtf8();
  if (nodefilePath.empty()) {
    EditorLog::Error("请输入要导入的地图文件路径! (no map file given: type its path in the file name field)");
    if (engine::ui::InputField* f = iptFileName()) f->ActivateInputField();
    return;
  }
  // Reads the whole map, fits it to its scene's grid and makes it current (its scene loads);
  // any failure is reported there and the current map is kept.
  if (!DataManager::I().OpenMapFile(nodefilePath)) return;
  OnClose();
}

void LoadMapDataWindow::Fields(engine::FieldArchive& a) {
  btnClose_.Field(a, "btnClose", this);
  btnConfirm_.Field(a, "btnConfirm", this);
  ddScene_.Field(a, "ddScene", this);
  btnSelectFile_.Field(a, "btnSelectFile", this);
  iptFileName_.Field(a, "iptFileName", this);
  a("nodefilePath", nodefilePath);
}

// ---- save as ----

void SaveMapDataWindow::Start() {
  engine::Ref<SaveMapDataWindow> self(this);
  if (engine::ui::InputField* f = iptFileName())
    f->onValueChanged().AddListener([self](std::string text) {
      if (auto* w = self.get()) w->OnInputFileName(text);
    });
  Hook(btnClose(), [self] {
    if (auto* w = self.get()) w->OnClose();
  });
  Hook(btnConfirm(), [self] {
    if (auto* w = self.get()) w->OnConfirm();
  });
}

void SaveMapDataWindow::OnClose() { CloseWindow(NAME); }

void SaveMapDataWindow::OnInputFileName(const std::string& text) {
  // Only warns while typing. The name is not stored here, because OnConfirm reads the field
  // itself.
  if (!text.empty()) return;
  EditorLog::Trace(kEmptyName);
  if (engine::ui::InputField* f = iptFileName()) f->ActivateInputField();
}

void SaveMapDataWindow::OnConfirm() {
  engine::ui::InputField* f = iptFileName();
  // A missing field counts as an empty name, so nothing is saved under it.
  const std::string text = f ? f->textUtf8() : std::string();
  if (text.empty()) {
    EditorLog::Trace(kEmptyName);
    if (f) f->ActivateInputField();
    return;
  }
  DataManager::I().SaveData(text);
  OnClose();
}

void SaveMapDataWindow::Fields(engine::FieldArchive& a) {
  iptFileName_.Field(a, "iptFileName", this);
  btnConfirm_.Field(a, "btnConfirm", this);
  btnClose_.Field(a, "btnClose", this);
}

}  // namespace com::vorkelgame::tools
