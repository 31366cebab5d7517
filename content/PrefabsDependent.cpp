#include "content/PrefabsDependent.h"

#include "engine/core/TypeRegistry.h"

namespace Vorkelgame {

void RegisterContentTemplateTypes() {
  engine::TypeRegistry::Register<PrefabsDependent>();
  engine::TypeRegistry::Register<TezAssetIdentify>();
}

}  // namespace Vorkelgame
