#pragma once
#include "lua/LuaState.h"

namespace Vorkelgame {
// The engine's classes and value types for scripts, in the module "engine":
// Object, GameObject, Component, Behaviour, Transform, RectTransform, Camera, Material, Shader, Texture,
// Texture2D, Sprite, Mesh, Renderer, the UI graphics, and the static Time, Application, Screen,
// Input, PlayerPrefs and Debug; value types Vector2/3/4, Quaternion, Color, Rect.
void RegisterEngineLua(lua::LuaState& state);
// The UI event data (engine.EventSystems: BaseEventData, PointerEventData, and EventSystem when the
// engine's Behaviour is bound) with their constructors; registered once per state, by
// RegisterEngineLua or by the first binding that passes event data to scripts.
void EnsureEventDataLua(lua::LuaState& state);
// The mesh builder of UI mesh effects (engine.VertexHelper, engine.UIVertex) with their constructors;
// registered once per state, by RegisterEngineLua or by the first binding whose methods take it.
void EnsureMeshBuildingLua(lua::LuaState& state);
}  // namespace Vorkelgame
