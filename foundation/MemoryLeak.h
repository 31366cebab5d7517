#pragma once
// Keyboard-driven dump of a table of tracked objects: F1 empties the table, F2 logs every name in it.
#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace Vorkelgame {

class MemoryLeak : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.MemoryLeak")
 public:
  void Update() override;

  // Instance id -> object name.
  static std::map<int, std::string> objects;
};

}  // namespace Vorkelgame
