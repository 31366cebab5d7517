#pragma once
// Static batching of meshes under a root, as recorded state: each Combine records one batch of the
// objects whose meshes are drawn together from then on. Main thread only.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Vorkelgame {

class StaticBatching {
 public:
  struct Batch {
    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<engine::GameObject>> objects;
  };

  // Records a batch of the given objects under `root` (null objects are left out; an empty list
  // records nothing).
  static void Combine(const std::vector<engine::GameObject*>& objects, engine::GameObject* root);
  static const std::vector<Batch>& Batches();
  static void Clear();
};

}  // namespace Vorkelgame
