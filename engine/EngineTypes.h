#pragma once
// The engine layer's component types, registered by name with the type registry from this one list.
// The program's composition calls it at start-up (before any scene, prefab or script state exists);
// registration never rests on a static object, which the linker drops from a static library when
// nothing else in its file is referenced. Idempotent.
namespace engine {

void RegisterEngineTypes();

}  // namespace engine
