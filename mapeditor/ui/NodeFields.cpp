/*
 * Converts between node records, dropdown entries and table ids, and between input fields and
 * numbers. The fill functions go from the data manager's tables to entry numbers, and
 * ReadNodeChoice goes back from entry numbers to ids through the same tables. That round trip
 * holds only while the order of the options matches the order of the table rows. Null widgets are
 * accepted throughout and read as no choice or as empty text.
 */
#include "mapeditor/ui/NodeFields.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/FloatText.h"
#include "foundation/StringExpansion.h"
#include "mapeditor/data/DataManager.h"

namespace com::vorkelgame::tools {

void FillDropdown(engine::ui::Dropdown* dd, const std::vector<std::string>& texts, int value) {
  if (!dd) return;
  dd->ClearOptions();
  dd->AddOptions(texts);
  dd->SetValueWithoutNotify(value);
}

void FillObjects(engine::ui::Dropdown* ddObjectId, int type) {
  FillDropdown(ddObjectId, DataManager::I().GetObjectListByType(type), 0);
}

void FillNewNodeChoices(engine::ui::Dropdown* ddNodeType, engine::ui::Dropdown* ddTriggerType, engine::ui::Dropdown* ddObjectType,
                        engine::ui::Dropdown* ddObjectId) {
  DataManager& dm = DataManager::I();
  FillDropdown(ddNodeType, dm.cells.keys, 0);
  FillDropdown(ddTriggerType, dm.triggerList, 0);
  FillDropdown(ddObjectType, dm.objTypeList, -1);
  FillDropdown(ddObjectId, {}, -1);
}

void FillNodeChoices(const MapNodeData& record, engine::ui::Dropdown* ddNodeType, engine::ui::Dropdown* ddTriggerType,
                     engine::ui::Dropdown* ddObjectType, engine::ui::Dropdown* ddObjectId) {
  DataManager& dm = DataManager::I();
  FillDropdown(ddNodeType, dm.cells.keys, record.cell ? record.cell->xIndex : 0);
  // Entry 0 stands for no trigger, which shifts the table rows by one: row 2 is selected as entry
  // 3, and ReadNodeChoice subtracts 1 to get row 2 again.
  FillDropdown(ddTriggerType, dm.triggerList, record.trigger ? record.trigger->xIndex + 1 : 0);
  FillDropdown(ddObjectType, dm.objTypeList, record.objectType);
  // Must come before the lookup below, because it replaces the options and resets the selection to
  // entry 0; that entry stays selected when the record's object has no row.
  FillObjects(ddObjectId, record.objectType);
  if (record.objectType != 0)
    if (auto row = dm.GetObjectDataByTmplId(record.objectType, record.objectId))
      if (ddObjectId) ddObjectId->SetValueWithoutNotify(row->xIndex);
}

NodeChoice ReadNodeChoice(const engine::ui::Dropdown* ddNodeType, const engine::ui::Dropdown* ddTriggerType,
                          const engine::ui::Dropdown* ddObjectType, const engine::ui::Dropdown* ddObjectId) {
  DataManager& dm = DataManager::I();
  NodeChoice c;
  c.cellType = dm.cells.GetTmplId(ddNodeType ? ddNodeType->value() : -1);
  c.triggerId = dm.triggers.GetTmplId(ddTriggerType ? ddTriggerType->value() - 1 : -1);
  c.objType = ddObjectType ? ddObjectType->value() : 0;
  // The entry number is a row within the chosen type's table, so it has a meaning only together
  // with objType.
  auto row = dm.GetObjectData(c.objType, ddObjectId ? ddObjectId->value() : -1);
  c.objId = row ? row->tmplId : 0;
  return c;
}

bool ReadFloat(std::string_view text, float& out) {
  float v = 0;
  if (!engine::ParseFloat(text, v) || !std::isfinite(v)) return false;
  // Written only after both checks pass, so the caller's value survives a failed reading.
  out = v;
  return true;
}

bool ReadInt(std::string_view text, int& out) {
  // A parse that throws does so before the assignment, which leaves out unchanged, as in
  // ReadFloat.
  try {
    out = Vorkelgame::StringExpansion::ParseInvariantInt(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string TextOf(const engine::ui::InputField* field) { return field ? field->textUtf8() : std::string(); }

void SetText(engine::ui::InputField* field, const std::string& text) {
  if (field) field->set_text(std::string_view(text));
}

}  // namespace com::vorkelgame::tools
