#pragma once
// The two language components of content authors: `imageLanguageChange` swaps its image's sprite for
// the current language's replacement when it is created; `LanguageText` only carries notes.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Vorkelgame::Asset::Runtime {

class imageLanguageChange : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Asset.Runtime.imageLanguageChange")
 public:
  void Awake() override;
};

class LanguageText : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Asset.Runtime.LanguageText")
 public:
  std::string type1, type2, maxLimit, notes;
  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame::Asset::Runtime
