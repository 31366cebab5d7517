#pragma once
// The composition of the program: every component type (the engine's and the system's) registered by
// name, and the one list of script modules handed to the script host. Every program calls Compose()
// first -- the client, the map editor, the tools, the test, benchmark and fuzz programs -- so what a
// program can create by name (prefabs, scenes, AddComponent, scripts) never depends on which object
// files the linker kept from the static libraries. Idempotent.
//
// A new component type gets one line in SystemTypes.cpp (an engine type: engine/EngineTypes.cpp); a new
// script binding gets one line in ScriptModules.cpp. CI proves the executables carry every type the
// source declares (tests/shipped).
#include <vector>

#include "scripting/ScriptModules.h"

namespace valcor {

void Compose();

// The system's component types (SystemTypes.cpp).
void RegisterSystemTypes();

// Every script binding, in registration order (ScriptModules.cpp).
std::vector<Vorkelgame::ScriptModule> SystemScriptModules();

}  // namespace valcor
