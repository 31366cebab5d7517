#pragma once
// Registers the component types of ui/events by name (prefabs and AddComponent by name use them).
// Runs once when the program starts; a second call changes nothing.
namespace Vorkelgame {
void RegisterUiEventTypes();
}
