#pragma once
// What the node panel and the node windows share: filling their cell-type, trigger, object-type
// and object dropdowns from the data manager's tables, selecting a node's entries, reading the
// chosen entries back as table ids, and the strict number reading of typed fields.
#include <string>
#include <string_view>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "mapeditor/data/MapFile.h"

namespace com::vorkelgame::tools {

// Replaces the options with the texts and selects `value` without notifying.
void FillDropdown(engine::ui::Dropdown* dd, const std::vector<std::string>& texts, int value);

// Cell-type keys with entry 0, the trigger list with entry 0, the object types and an empty
// object list (a new node's proposal).
void FillNewNodeChoices(engine::ui::Dropdown* ddNodeType, engine::ui::Dropdown* ddTriggerType, engine::ui::Dropdown* ddObjectType,
                        engine::ui::Dropdown* ddObjectId);
// The entries of a node's record: its cell row, trigger row + 1 (0 without), object type and,
// when the type's table has a row with the record's object id, that row.
void FillNodeChoices(const MapNodeData& record, engine::ui::Dropdown* ddNodeType, engine::ui::Dropdown* ddTriggerType,
                     engine::ui::Dropdown* ddObjectType, engine::ui::Dropdown* ddObjectId);
// The object rows of a type, entry 0 selected.
void FillObjects(engine::ui::Dropdown* ddObjectId, int type);

// The chosen entries as table ids: cell type (-1 outside the table), trigger id (-1 for the
// empty entry), object type and object id (0 without a row).
struct NodeChoice {
  int cellType = -1;
  int triggerId = -1;
  int objType = 0;
  int objId = 0;
};
NodeChoice ReadNodeChoice(const engine::ui::Dropdown* ddNodeType, const engine::ui::Dropdown* ddTriggerType,
                          const engine::ui::Dropdown* ddObjectType, const engine::ui::Dropdown* ddObjectId);

// Whole-text number readings (blanks around and a sign allowed; the point is the decimal
// separator); false for anything else, and for a float that is not finite.
bool ReadFloat(std::string_view text, float& out);
bool ReadInt(std::string_view text, int& out);

std::string TextOf(const engine::ui::InputField* field);
void SetText(engine::ui::InputField* field, const std::string& text);

}  // namespace com::vorkelgame::tools
