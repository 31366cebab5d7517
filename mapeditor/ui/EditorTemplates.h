#pragma once
// The editor project's UI documents, built in code and written through the engine's document
// writer: the start scene (the launcher and the editor canvas with its window roots and panels)
// and the window templates ("<UI_ROOT_PATH><name>.prefab"). The demo project's copies and the
// tests' fixtures both come from here. Labels use the editor font.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Component;
class GameObject;
class Scene;
class Transform;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Button;
class Dropdown;
class InputField;
class RecycledListView;
class Text;
}  // namespace engine::ui

namespace com::vorkelgame::tools::templates {

// Building blocks (positions and sizes in canvas units; the anchor and pivot are the parent's
// centre unless said otherwise).
engine::RectTransform* Rect(engine::GameObject* go);
// Points the serialized component reference `field` of `owner` at `target` (same hierarchy).
void BindRef(engine::Component* owner, const char* field, engine::Component* target);
engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                          engine::Color color);
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, engine::Vector2 pos,
                        engine::Vector2 size, int fontSize = 20);
engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& text, engine::Vector2 pos,
                               engine::Vector2 size);
engine::ui::InputField* MakeInput(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);
engine::ui::Dropdown* MakeDropdown(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);
// A scroll view with a recycled list whose row template (a child of the content, inactive) is
// `rowHeight` high and carries the row component `rowType` (a registered type name), a button and
// a label.
engine::ui::RecycledListView* MakeList(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                       engine::Vector2 size, float rowHeight, const std::string& rowType);

// The editor canvas: "Canvas" (a screen overlay with a ray caster) holding "UIRoot" (open windows,
// stretched over the canvas) and "UIHide" (closed windows, inactive), plus the event system.
// Without `wake` both roots are made inactive (for writing documents).
engine::GameObject* EditorCanvas(engine::Scene* scene, bool wake = true);

// Scene panels and window templates by name. Each builder makes its object tree under `parent`
// (the canvas for panels; a fresh root for windows) and returns its root.
using Builder = std::function<engine::GameObject*(engine::Transform* parent)>;
// Panels placed on the editor canvas, in order.
std::vector<std::pair<std::string, Builder>>& ScenePanels();
// Window templates by window name.
std::map<std::string, Builder>& WindowTemplates();

// The documents: the start scene (launcher, canvas, panels) and each window template.
nlohmann::json StartSceneDocument();
nlohmann::json WindowDocument(const std::string& name);
// Writes the start scene as <assets>/Scenes/<startScene>.scene and every window template under
// <assets>/Tools/AdventureMapEditor/Prefabs/; false (logged) on a failed write.
bool WriteEditorDocuments(const std::string& assetsDir, const std::string& startScene);

}  // namespace com::vorkelgame::tools::templates
