/*
 * Keeps one process-wide list of recorded batches, which Combine appends to, Batches exposes by
 * reference and Clear empties.
 */
#include "render/StaticBatching.h"

#include "engine/scene/GameObject.h"

namespace Vorkelgame {
namespace {
std::vector<StaticBatching::Batch>& All() {
  static std::vector<StaticBatching::Batch> batches;
  return batches;
}
}  // namespace

void StaticBatching::Combine(const std::vector<engine::GameObject*>& objects, engine::GameObject* root) {
  Batch batch;
  batch.root = engine::Ref<engine::GameObject>(root);
  for (engine::GameObject* go : objects)
    if (go) batch.objects.emplace_back(go);
  // An empty batch is dropped here, so a list of nulls records nothing even with a valid root.
  if (!batch.objects.empty()) All().push_back(std::move(batch));
}

const std::vector<StaticBatching::Batch>& StaticBatching::Batches() { return All(); }
void StaticBatching::Clear() { All().clear(); }

}  // namespace Vorkelgame
