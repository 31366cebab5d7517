// Animation playback: 500 baked-mesh players stepped for one fixed frame against a plain loop that
// copies the same vertex frames into 500 meshes; 1,000 models on 5 materials setting non-shared
// colours (from 10 values) through the shared material copies against writing the same colours
// into per-renderer property blocks. Each reports `ratio` = measured time / baseline time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "animation/AnimationPlayer.h"
#include "animation/MeshAnimationRenderer.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

#include "AllocationCounter.h"

using benchsupport::gAllocations;

namespace {

using Clock = std::chrono::steady_clock;
using namespace Vorkelgame;

constexpr int kFrames = 30;
constexpr int kVertices = 300;

// Vertex i of frame f lies at (i, f, 0), so frames differ only in y. The same 30 meshes are shared
// by all models of a benchmark and must not be written to.
std::vector<engine::Mesh*> BakedFrames() {
  std::vector<engine::Mesh*> out;
  for (int f = 0; f < kFrames; ++f) {
    auto* m = engine::ObjectStore::New<engine::Mesh>();
    std::vector<engine::Vector3> v(kVertices);
    for (int i = 0; i < kVertices; ++i) v[i] = engine::Vector3(static_cast<float>(i), static_cast<float>(f), 0);
    m->set_vertices(std::move(v));
    out.push_back(m);
  }
  return out;
}

// Plain pointers into the scene, valid only until the Player::Reset() that ends the benchmark.
struct Model {
  AnimationPlayer* player;
  engine::MeshRenderer* renderer;
};

// Builds a root with the player and a child with the mesh, its renderer and the animation
// renderer. The root stays inactive until all fields are filled, so nothing goes live half
// configured.
Model MakeModel(int i, const std::vector<engine::Mesh*>& frames, engine::Material* material, const char* identity) {
  engine::GameObject* root = engine::GameObject::Create("Model" + std::to_string(i));
  root->SetActive(false);
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(root->transform(), false);
  body->AddComponent<engine::MeshFilter>()->set_sharedMesh(frames[0]);
  auto* mr = body->AddComponent<engine::MeshRenderer>();
  mr->set_sharedMaterial(material);
  auto* r = body->AddComponent<MeshAnimationRenderer>();
  r->Renderers = {engine::Ref<engine::Renderer>(mr)};
  auto clip = std::make_shared<MeshAnimationMetadata>();
  clip->AnimationName = "Run";
  clip->TotalFrame = kFrames;
  // The node bears the same name as the child object, "Body", and lists the baked meshes in frame
  // order.
  MeshAnimationMeshMetadata node{"Body", {}};
  for (engine::Mesh* m : frames) node.BakedMeshs.emplace_back(m);
  clip->BakedMeshs = {node};
  r->AnimationMetadatas = {clip};
  auto* p = root->AddComponent<AnimationPlayer>();
  p->Identity = identity;
  p->AnimationType = EAnimationType::MeshAnimation;
  // Maps the alias "run" to the clip name "Run" set above; the two strings must stay in step.
  p->AnimationAlias = {{"run", "Run"}};
  p->AnimationRenderer = engine::Ref<AnimationRendererBase>(r);
  root->SetActive(true);
  engine::RenderPass::MarkSeen(mr);  // visible without a camera (no pass sees it otherwise)
  return {p, mr};
}

void BM_BakedMeshPlayers(benchmark::State& state) {
  engine::Player::Reset();
  // Equal to the delta passed to Tick below, so that one tick stands for one fixed step.
  engine::Time::set_fixedDeltaTime(0.02f);
  const auto frames = BakedFrames();
  engine::Material* mat = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  std::vector<Model> models;
  for (int i = 0; i < 500; ++i) models.push_back(MakeModel(i, frames, mat, "bench-baked"));
  for (Model& m : models) m.player->SetPlaySpeed(1.7f);  // one frame every fixed step
  // At one frame per step, 60 ticks play the 30-frame clip twice. First-use work is then done
  // before the allocation count and the clock start.
  for (int warm = 0; warm < 60; ++warm) engine::Player::Tick(0.02f);
  const long before = gAllocations.load();
  const auto t0 = Clock::now();
  for (auto _ : state) engine::Player::Tick(0.02f);
  // Nanoseconds for one tick of all 500 players, including the frame loop's own cost.
  const double measured = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                          static_cast<double>(state.iterations());
  state.counters["allocations_per_frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  // The frame loop's own allocations, with every player paused (stepping adds none to them).
  for (Model& m : models) m.player->Pause();
  // A fresh starting count, taken after pausing, keeps the allocations of the timed loop out of
  // the idle figure.
  const long idleBefore = gAllocations.load();
  for (int f = 0; f < 50; ++f) engine::Player::Tick(0.02f);
  state.counters["allocations_per_frame_paused"] = static_cast<double>(gAllocations.load() - idleBefore) / 50.0;
  // Baseline: the same frames copied vertex by vertex into 500 meshes of their own.
  std::vector<engine::Mesh*> own;
  // Separate target meshes keep the baseline from overwriting the shared source frames.
  for (int i = 0; i < 500; ++i) own.push_back(engine::ObjectStore::New<engine::Mesh>());
  const int rounds = 20;
  const auto b0 = Clock::now();
  for (int f = 0; f < rounds; ++f)
    for (engine::Mesh* m : own) m->set_vertices(frames[static_cast<size_t>(f % kFrames)]->vertices());
  // One round copies into all 500 meshes, so this is also nanoseconds per frame and can be divided
  // into the measured time directly. With 20 rounds, only source frames 0 to 19 are used.
  const double baseline = std::chrono::duration<double, std::nano>(Clock::now() - b0).count() / rounds;
  state.counters["ratio"] = measured / baseline;
  engine::Player::Reset();
}
BENCHMARK(BM_BakedMeshPlayers)->Unit(benchmark::kMicrosecond);

void BM_SharedColourCopies(benchmark::State& state) {
  engine::Player::Reset();
  const auto frames = BakedFrames();
  std::vector<engine::Material*> mats;
  for (int i = 0; i < 5; ++i) mats.push_back(engine::Material::Create(engine::Shader::Find("Unlit/Color")));
  std::vector<Model> models;
  // Model i uses material i % 5, which puts 200 models on each material.
  for (int i = 0; i < 1000; ++i) models.push_back(MakeModel(i, frames, mats[static_cast<size_t>(i % 5)], "bench-colours"));
  std::vector<engine::Color> values;
  // Ten distinct colours: v = 3 gives (0.3, 0.7, 0.5, 1).
  for (int v = 0; v < 10; ++v) values.emplace_back(v / 10.0f, 1.0f - v / 10.0f, 0.5f, 1.0f);
  const int color = engine::Shader::PropertyToID("_Color");
  int round = 0;
  // Gives model i the colour (i + round) % 10 and then moves the round on, so every model changes
  // colour on each call. A call that repeated the same colours would not measure a change.
  auto setAll = [&] {
    for (size_t i = 0; i < models.size(); ++i)
      models[i].player->SetColor(color, values[(i + static_cast<size_t>(round)) % values.size()], false);
    ++round;
  };
  // In one round each material meets two colours, for example material 0 gets colours 0 and 5 in
  // round 0. Five rounds reach all 50 pairs of material and colour, so ten rounds of warm-up show
  // every pair twice before timing begins.
  for (int warm = 0; warm < 10; ++warm) setAll();
  const auto t0 = Clock::now();
  for (auto _ : state) setAll();
  const double measured = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                          static_cast<double>(state.iterations());
  // Baseline: the same colours written into each renderer's own property block.
  engine::MaterialPropertyBlock block;
  // The baseline restarts at round 0 and walks the same colour sequence; 20 rounds are two full
  // cycles of the ten values.
  const int rounds = 20;
  const auto b0 = Clock::now();
  for (int r = 0; r < rounds; ++r)
    for (size_t i = 0; i < models.size(); ++i) {
      // The block is read before it is changed, so the baseline pays for a read, a change and a
      // write per renderer.
      models[i].renderer->GetPropertyBlock(block);
      block.SetColor(color, values[(i + static_cast<size_t>(r)) % values.size()]);
      models[i].renderer->SetPropertyBlock(&block);
    }
  // Time per round of 1,000 models, the same unit of work as one call of setAll.
  const double baseline = std::chrono::duration<double, std::nano>(Clock::now() - b0).count() / rounds;
  state.counters["ratio"] = measured / baseline;
  engine::Player::Reset();
}
BENCHMARK(BM_SharedColourCopies)->Unit(benchmark::kMicrosecond);

}  // namespace

