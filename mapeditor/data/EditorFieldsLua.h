#pragma once
// Script bindings of the designer-set fields of the editor's data holders, hex map overlay and
// preview walker: preloads "SafeGridController", "SoldierToolData",
// "HexMapEditor.a_AdditionalMapStream" and "HexMapEditor.Player" (read-only properties).
namespace lua {
class LuaState;
}

void RegisterEditorFieldsLua(lua::LuaState& state);
