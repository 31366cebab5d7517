/*
 * Writes engine log messages to a file and shows them again in an on-screen list. Start creates
 * the file, then hooks up the message listener, the end-of-frame flush and the buttons. From then
 * on handleLog appends records, and nothing reaches the list until OnClickOpenConsoleUI reads the
 * file back into allLogs. The toggles filter allLogs into showLogs, which CallBack draws cell by
 * cell and OnClick uses for the detail view. List indexes are 1-based in CallBack but 0-based in
 * cell names and selectedIndex.
 */
#include "foundation/DeviceConsole.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Player.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Logman.h"
#include "foundation/SocketLog.h"
#include "ui/lists/BaseLoopList.h"

namespace Vorkelgame {

bool DeviceConsole::isShowForceUpdateText = false;

void DeviceConsole::Start() {
  if (gameObject() && !gameObject()->GetComponent<SocketLog>()) gameObject()->AddComponent<SocketLog>();
  Logman::Log("***********");
  // The file is created before the listener is added, so the first message handled already has a
  // writer to go to.
  CreateLogFile();
  // The callbacks below capture this Ref and test get() on each run, because they are held by
  // other objects and may be called when the console is gone.
  engine::Ref<DeviceConsole> self(this);
  listener_ = engine::Debug::AddMessageListener([self](const std::string& m, const std::string& st, engine::LogType t) {
    if (DeviceConsole* c = self.get()) c->handleLog(m, st, t);
  });
  // Records of a frame reach the file at its end, so a crash loses at most the frame in progress.
  flushHook_ = engine::Player::AddHook(engine::FramePhase::EndOfFrame, [self] {
    DeviceConsole* c = self.get();
    if (c && c->streamWrite.IsOpen() && !c->streamWrite.Flush()) c->ReportWriteFailure();
  });

  if (engine::Transform* p = Get(panel)) {
    // The list may sit on the panel itself or on one of its children; the panel is tried first.
    BaseLoopList* l = p->gameObject()->GetComponent<BaseLoopList>();
    list = l ? l : p->gameObject()->GetComponentInChildren<BaseLoopList>(true);
  }
  if (BaseLoopList* l = list.get()) l->Init([self](engine::GameObject* cell, int index) {
    if (DeviceConsole* c = self.get()) c->CallBack(cell, index);
  });

  if (auto* b = Get(btnExit)) b->onClick().AddListener([self] {
    if (DeviceConsole* c = self.get()) c->OnClickExit();
  });
  if (auto* b = Get(btnClear)) b->onClick().AddListener([self] {
    if (DeviceConsole* c = self.get()) c->OnClickClear();
  });
  for (engine::ui::Toggle* t : {Get(btnInfo), Get(btnError), Get(btnWarning)}) {
    if (!t) continue;
    // Switched on before the listener is added, so setting the start value does not run
    // OnClickFunction.
    t->set_isOn(true);
    t->onValueChanged().AddListener([self](bool) {
      if (DeviceConsole* c = self.get()) c->OnClickFunction();
    });
  }
  if (auto* b = Get(FPS)) {
    // Earlier handlers are dropped, which leaves opening the console as the button's only action
    // added from code.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self] {
      if (DeviceConsole* c = self.get()) c->OnClickOpenConsoleUI();
    });
  }
  if (engine::RectTransform* area = Get(detailContent)) {
    engine::Transform* row = area->Find("Text");
    oneRowText = row ? row->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    maxTextWidth = area->rect().width;
  }
  if (engine::ui::Text* row = oneRowText.get()) {
    // A one-line sample gives the height of a single row, which OnClick multiplies by the number
    // of rows a record needs.
    row->set_text("一行");
    oneRowHeight = row->preferredHeight();
  }
  if (auto* t = Get(detailText)) t->set_text("");
  ShowConsolePanel(false);
}

void DeviceConsole::Fields(engine::FieldArchive& a) {
  FPS.Field(a, "FPS", this);
  btnExit.Field(a, "btnExit", this);
  btnClear.Field(a, "btnClear", this);
  btnInfo.Field(a, "btnInfo", this);
  btnError.Field(a, "btnError", this);
  btnWarning.Field(a, "btnWarning", this);
  panel.Field(a, "panel", this);
  consolePanel.Field(a, "consolePanel", this);
  detailText.Field(a, "detailText", this);
  detailContent.Field(a, "detailContent", this);
}

void DeviceConsole::ShowConsolePanel(bool show) {
  if (engine::Transform* t = Get(consolePanel)) t->gameObject()->SetActive(show);
}

void DeviceConsole::CreateLogFile() {
  const auto now = LogFiles::Now();
  // The path is kept because opening and clearing the console both reopen this file by it. An
  // empty path means that no file could be created.
  path = streamWrite.CreateNew(LogFiles::DayFolder(now), "", LogFiles::Format(now, "yyyy-MM-dd HH-mm-ss"));
  if (path.empty()) ReportWriteFailure();
}

void DeviceConsole::handleLog(const std::string& message, const std::string& stack, engine::LogType type) {
  if (reporting_) return;  // the report of a failed write is not written again
  std::string record = std::to_string(static_cast<int>(type)) + "_log=" +
                       LogFiles::Format(LogFiles::Now(), " yyyy-MM-dd HH:mm:ss:fff ") + message;
  // Only these two types carry their stack trace; for the others it is dropped.
  if (type == engine::LogType::Error || type == engine::LogType::Exception) record += "\r\n" + stack;
  if (!streamWrite.Write(record + LogFiles::kSeparator)) ReportWriteFailure();
}

void DeviceConsole::ReportWriteFailure() {
  if (reporting_) return;
  // The flag is up while LogError runs, because that message can come back through the listener
  // into handleLog, which would try the failing write again.
  reporting_ = true;
  const std::string text = streamWrite.lastError();
  engine::Debug::LogError(text.empty() ? "console log write failed" : text);
  reporting_ = false;
}

engine::LogType DeviceConsole::RecordType(const std::string& record) {
  const size_t at = record.find("_log=");
  // Text without the marker, or with nothing in front of it, has no type to read and counts as a
  // plain log.
  if (at == std::string::npos || at == 0) return engine::LogType::Log;
  int v = 0;
  for (size_t i = 0; i < at; ++i) {
    const char c = record[i];
    // The test on v comes before the multiplication, so v never exceeds 100 * 10 + 9 = 1009 and a
    // long run of digits cannot overflow.
    if (c < '0' || c > '9' || v > 100) return engine::LogType::Log;
    v = v * 10 + (c - '0');
  }
  // Values above 4 are not cast: "12_log=" parses to 12 and is returned as Log.
  return v <= 4 ? static_cast<engine::LogType>(v) : engine::LogType::Log;
}

std::string DeviceConsole::RecordText(const std::string& record) {
  const size_t at = record.find("_log=");
  // 5 is the length of "_log=", so "3_log= abc" gives " abc". Text without the marker is returned
  // whole.
  return at == std::string::npos ? record : record.substr(at + 5);
}

engine::Color DeviceConsole::TypeColor(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception: return engine::Color::red();
    case engine::LogType::Warning: return engine::Color::yellow();
    default: return engine::Color::white();
  }
}

bool DeviceConsole::Passes(engine::LogType type) const {
  // A filter without its toggle lets its records pass.
  auto on = [](const engine::ui::Toggle* t) { return !t || t->isOn(); };
  if (type == engine::LogType::Warning) return on(Get(btnWarning));
  if (type == engine::LogType::Error) return on(Get(btnError));
  // All other types, Exception included, follow the info toggle.
  return on(Get(btnInfo));
}

void DeviceConsole::InsertShowLog(const std::string& record) {
  if (Passes(RecordType(record))) showLogs.push_back(record);
}

void DeviceConsole::RebuildShowLogs() {
  showLogs.clear();
  // The piece after the last separator is not a record.
  for (size_t i = 0; i + 1 < allLogs.size(); ++i) InsertShowLog(allLogs[i]);
}

void DeviceConsole::OnClickOpenConsoleUI() {
  isShowForceUpdateText = true;
  visible = true;
  ShowConsolePanel(true);
  // The writer lets go of the file before it is read; it is opened again at the end of this
  // method.
  streamWrite.Close();
  std::string text;
  {
    // Binary mode keeps the "\r\n" before a stack trace and the separators exactly as they were
    // written.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  allLogs.clear();
  // Cuts the text at each separator. With "|" standing for the separator, "A|B|" gives "A", "B"
  // and an empty last piece, so two records are listed. Empty text gives one empty piece and no
  // records.
  for (size_t from = 0;;) {
    const size_t at = text.find(LogFiles::kSeparator, from);
    if (at == std::string::npos) {
      allLogs.push_back(text.substr(from));
      break;
    }
    allLogs.push_back(text.substr(from, at - from));
    from = at + LogFiles::kSeparator.size();
  }
  RebuildShowLogs();
  ShowList(static_cast<int>(showLogs.size()));
  // Logging goes on at the end of the same file.
  if (!streamWrite.Open(path) || !streamWrite.Write(text) || !streamWrite.Flush()) ReportWriteFailure();
}

void DeviceConsole::ShowList(int count) {
  if (BaseLoopList* l = list.get()) l->ShowList(count);
}

void DeviceConsole::OnClickFunction() {
  // Filters the records read when the console was last opened; messages logged since then are not
  // in allLogs yet.
  RebuildShowLogs();
  ShowList(static_cast<int>(showLogs.size()));
}

void DeviceConsole::OnClickExit() {
  isShowForceUpdateText = false;
  visible = false;
  ShowConsolePanel(false);
}

void DeviceConsole::OnClickClear() {
  // Both lists are emptied, since a toggle click would otherwise rebuild showLogs from the old
  // allLogs.
  allLogs.clear();
  showLogs.clear();
  ShowList(0);
  if (auto* t = Get(detailText)) t->set_text("");
  streamWrite.Close();
  if (!streamWrite.Open(path)) ReportWriteFailure();
}

void DeviceConsole::CallBack(engine::GameObject* cell, int index) {
  if (!cell || cell->IsDestroyed()) return;
  // The highlight is set on every fill because a recycled cell still carries the state of its
  // previous entry. Index 3 shows showLogs[2], so it is highlighted when selectedIndex is 2.
  if (engine::Transform* select = cell->transform()->Find("select"))
    select->gameObject()->SetActive(index == selectedIndex + 1);
  // The same cell comes back for many entries. Without this check each fill would add another
  // click handler and one click would run OnClick several times.
  if (!cellList.count(cell->GetInstanceID())) {
    cellList[cell->GetInstanceID()] = cell;
    if (auto* button = cell->GetComponent<engine::ui::Button>()) {
      engine::Ref<DeviceConsole> self(this);
      engine::Ref<engine::GameObject> target(cell);
      button->onClick().AddListener([self, target] {
        if (DeviceConsole* c = self.get()) c->OnClick(target.get());
      });
    }
  }
  // A cell asked for an entry the list no longer has stays as it is.
  if (index < 1 || static_cast<size_t>(index) > showLogs.size()) return;
  const std::string& record = showLogs[static_cast<size_t>(index) - 1];
  if (engine::Transform* t = cell->transform()->Find("Text"))
    if (auto* text = t->gameObject()->GetComponent<engine::ui::Text>()) {
      text->set_text(RecordText(record));
      text->set_color(TypeColor(RecordType(record)));
    }
}

void DeviceConsole::OnClick(engine::GameObject* cell) {
  if (!cell || cell->IsDestroyed()) return;
  // The old highlight goes off before the new one goes on, so clicking the selected cell again
  // leaves it highlighted.
  if (engine::GameObject* last = lastCell.get())
    if (engine::Transform* s = last->transform()->Find("select")) s->gameObject()->SetActive(false);
  if (engine::Transform* s = cell->transform()->Find("select")) s->gameObject()->SetActive(true);
  lastCell = cell;
  int index = -1;
  try {
    size_t used = 0;
    index = std::stoi(cell->name(), &used);
    // The whole name has to be a number: "12" is accepted, while "12a" stops after two characters
    // and is refused. A name with no leading number, or one too large for int, makes stoi throw
    // and ends as -1 too.
    if (used != cell->name().size()) index = -1;
  } catch (const std::exception&) {
    index = -1;
  }
  if (index < 0 || static_cast<size_t>(index) >= showLogs.size()) return;
  // Remembered so that CallBack can highlight the entry again when scrolling puts it into another
  // cell.
  selectedIndex = index;
  const std::string& record = showLogs[static_cast<size_t>(index)];
  const std::string text = RecordText(record);
  if (engine::ui::Text* row = oneRowText.get()) {
    row->set_text(text);
    // Rounds up to whole rows: a text 950 wide in an area 400 wide gives 2.375, so 3 rows. An
    // unknown width counts as one row and avoids a division by zero.
    const float rows = maxTextWidth > 0 ? std::ceil(row->preferredWidth() / maxTextWidth) : 1.0f;
    if (engine::RectTransform* area = Get(detailContent)) {
      area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, maxTextWidth);
      area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, rows * oneRowHeight);
    }
  }
  if (auto* t = Get(detailText)) {
    t->set_text(text);
    t->set_color(TypeColor(RecordType(record)));
  }
}

void DeviceConsole::OnDestroy() {
  // The listener and the flush hook go first, so neither is still registered when the writer is
  // closed.
  Unsubscribe();
  if (gameObject())
    if (SocketLog* s = gameObject()->GetComponent<SocketLog>()) engine::Object::Destroy(s);
  streamWrite.Close();
}

void DeviceConsole::Unsubscribe() {
  if (listener_) engine::Debug::RemoveListener(listener_);
  if (flushHook_) engine::Player::RemoveHook(flushHook_);
  // 0 means not registered, so a second call removes nothing.
  listener_ = flushHook_ = 0;
}

}  // namespace Vorkelgame
