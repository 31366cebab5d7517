/*
 * Polls key releases in Update: one empties the static table, the other logs its names in
 * ascending id order.
 */
#include "foundation/MemoryLeak.h"

#include "engine/input/Input.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

std::map<int, std::string> MemoryLeak::objects;

void MemoryLeak::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::F1)) {
    Logman::Log("start check memory");
    objects.clear();
  }
  // With both keys released in one frame, the table is already empty here.
  if (engine::Input::GetKeyUp(engine::KeyCode::F2)) {
    Logman::LogFormat("start leak " + std::string(28, '.'), {});
    for (const auto& [id, name] : objects) Logman::LogFormat("leak object name:{0}", {name});
  }
}

}  // namespace Vorkelgame
