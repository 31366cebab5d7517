/*
 * Gives Lua scripts named properties on several editor components, each backed by a getter that
 * runs when the property is read. Plain fields are returned directly, while integer pairs and
 * arrays of references are first converted by the helpers here into simple maps and lists. Those
 * are built anew on each read, so changing one does not change the component.
 */
#include "mapeditor/data/EditorFieldsLua.h"

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/VectorInt.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "lua/LuaBind.h"
#include "mapeditor/data/SafeGridController.h"
#include "mapeditor/hexmap/AdditionalMapStream.h"
#include "mapeditor/hexmap/PreviewPlayer.h"

namespace {

// A pair of integers as the table {x = ..., y = ...}.
std::map<std::string, int> Pair(const engine::Vector2Int& v) { return {{"x", v.x}, {"y", v.y}}; }

// The entries of a fixed array of references (nil where one is not set).
template <class T, size_t N>
std::vector<engine::Component*> Components(const std::array<engine::Ref<T>, N>& refs) {
  // Unset references are kept as null instead of skipped, so the list has N entries and entry i
  // still belongs to slot i.
  std::vector<engine::Component*> out;
  for (const auto& r : refs) out.push_back(r.get());
  return out;
}

}  // namespace

void RegisterEditorFieldsLua(lua::LuaState& state) {
  lua::Preload<SafeGridController>(state, "SafeGridController")
      .Property("materials",
                [](SafeGridController& c) {
                  std::vector<engine::Material*> out;
                  for (const auto& m : c.materials) out.push_back(m.get());
                  return out;
                })
      // The labels (texts) and renderers, as components.
      .Property("textArray",
                [](SafeGridController& c) {
                  // Called on each read, here and for renderers, so neither property depends on
                  // the other having been read first.
                  c.ResolveReferences();
                  return Components(c.textArray);
                })
      .Property("renderers", [](SafeGridController& c) {
        c.ResolveReferences();
        return Components(c.renderers);
      });

  // The stated return type of objAni hands the binding a plain engine::Object pointer.
  lua::Preload<SoldierToolData>(state, "SoldierToolData")
      .Property("hang", [](SoldierToolData& d) { return d.hang; })
      .Property("lie", [](SoldierToolData& d) { return d.lie; })
      .Property("sizeX", [](SoldierToolData& d) { return d.sizeX; })
      .Property("sizeZ", [](SoldierToolData& d) { return d.sizeZ; })
      .Property("scale", [](SoldierToolData& d) { return d.scale; })
      .Property("gapX", [](SoldierToolData& d) { return d.gapX; })
      .Property("gapZ", [](SoldierToolData& d) { return d.gapZ; })
      .Property("obj", [](SoldierToolData& d) { return d.obj.get(&d); })
      .Property("objAni", [](SoldierToolData& d) -> engine::Object* { return d.objAni.get(); });

  // The map's size settings as a table of their fields.
  lua::Preload<HexMapEditor::a_AdditionalMapStream>(state, "HexMapEditor.a_AdditionalMapStream")
      .Property("rowCol", [](HexMapEditor::a_AdditionalMapStream& m) { return Pair(m.mapSizeSet.rowCol); });

  // An angel of (3, 5) arrives as {x = 3, y = 5}.
  lua::Preload<HexMapEditor::Player>(state, "HexMapEditor.Player")
      .Property("angel", [](HexMapEditor::Player& p) { return Pair(p.angel); });
}
