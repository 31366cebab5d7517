#pragma once
// The on-device debug console: every main-thread engine log message goes to a file of this run
// (EditorLogs/<yyyy-MM-dd>/<yyyy-MM-dd HH-mm-ss>.txt below the local data folder); opening the
// console reads the file back into a filtered list with a detail view.
//
// Record: decimal log type, "_log=", " yyyy-MM-dd HH:mm:ss:fff ", the message, and for errors and
// exceptions "\r\n" and the stack trace; each record is followed by LogFiles::kSeparator. Records
// reach the file at the end of their frame. A failed write is reported once on the engine's error
// log; that report is not written to the file again, so a failing file never feeds itself.
//
// The panel's references (buttons, toggles, texts, objects) come from its template. The list cells
// are filled through CallBack(cell, index) by the panel's recycled list.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "foundation/LogFile.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace Vorkelgame {

class BaseLoopList;

class DeviceConsole : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.DeviceConsole")
 public:
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldArchive& a) override;

  void handleLog(const std::string& message, const std::string& stack, engine::LogType type);
  void OnClickOpenConsoleUI();
  void OnClickFunction();
  void OnClickExit();
  void OnClickClear();
  // Fills a list cell (named by its 0-based entry index) with record index (1-based) of showLogs.
  void CallBack(engine::GameObject* cell, int index);
  // Selects a cell: its record goes to the detail view.
  void OnClick(engine::GameObject* cell);

  // Opens the console log file of this start and its writer.
  void CreateLogFile();
  // Adds a record to showLogs when its type passes the filters.
  void InsertShowLog(const std::string& record);

  // The type of a record: the decimal number before its first "_log=" (Log when unreadable).
  static engine::LogType RecordType(const std::string& record);
  // The text after the first "_log=".
  static std::string RecordText(const std::string& record);
  static engine::Color TypeColor(engine::LogType type);

  // Template references.
  engine::ComponentRef<engine::ui::Button> FPS, btnExit, btnClear;
  engine::ComponentRef<engine::ui::Toggle> btnInfo, btnError, btnWarning;
  engine::ComponentRef<engine::Transform> panel, consolePanel;
  engine::ComponentRef<engine::ui::Text> detailText;
  engine::ComponentRef<engine::RectTransform> detailContent;

  // Run-time state.
  bool visible = false;
  // The recycled list of `panel`.
  engine::Ref<BaseLoopList> list;
  engine::Ref<engine::GameObject> lastCell;
  int selectedIndex = -1;
  engine::Ref<engine::ui::Text> oneRowText;
  float maxTextWidth = 0;
  float oneRowHeight = 0;
  LogFileWriter streamWrite;
  std::vector<std::string> allLogs;
  std::string path;
  std::vector<std::string> showLogs;
  // Cells (by instance id) that already have their click handler.
  std::map<int, engine::Ref<engine::GameObject>> cellList;

  // True while the console is shown (the manual font-refresh button shows only then).
  static bool isShowForceUpdateText;

 private:
  template <class T>
  T* Get(const engine::ComponentRef<T>& r) const {
    return r.get(this);
  }
  bool Passes(engine::LogType type) const;
  void RebuildShowLogs();
  void ShowList(int count);
  void ShowConsolePanel(bool show);
  void ReportWriteFailure();
  void Unsubscribe();

  int listener_ = 0;
  int flushHook_ = 0;
  bool reporting_ = false;
};

}  // namespace Vorkelgame
