/*
 * Registers the content marker components and the language components with the engine's type
 * registry in one call.
 */
#include "content/PrefabsDependent.h"

#include "content/LanguageComponents.h"
#include "engine/core/TypeRegistry.h"

namespace Vorkelgame {

void RegisterContentTemplateTypes() {
  engine::TypeRegistry::Register<PrefabsDependent>();
  engine::TypeRegistry::Register<TezAssetIdentify>();
  Asset::Runtime::RegisterLanguageComponentTypes();
}

}  // namespace Vorkelgame
