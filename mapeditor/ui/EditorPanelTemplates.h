#pragma once
// The documents of the editor's main panel and node windows: the main panel block of the start
// scene (file buttons, menus, brush bar, info bar, the side bar with the node and area panels, the
// node and area lists) and the templates of the node windows and menus.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace com::vorkelgame::tools::templates {

// Builds on the canvas after the node lists: it refers to "MapNodeList".
engine::GameObject* MainPanelTemplate(engine::Transform* canvas);
engine::GameObject* NewMapNodeWindowTemplate(engine::Transform* parent);
engine::GameObject* AlterMapNodeWindowTemplate(engine::Transform* parent);
engine::GameObject* NewMapObjectWindowTemplate(engine::Transform* parent);
engine::GameObject* AlterMapObjectWindowTemplate(engine::Transform* parent);
engine::GameObject* MapNodeMenuTemplate(engine::Transform* parent);
engine::GameObject* MapMenuPanelTemplate(engine::Transform* parent);

}  // namespace com::vorkelgame::tools::templates
