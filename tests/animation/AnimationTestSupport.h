#pragma once
// Models for the animation player tests: a camera that sees the origin, and a player on a root
// object whose back end is on a child with a mesh renderer (so the render pass makes it visible).
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationPlayer.h"
#include "animation/AnimationRendererBase.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace animtest {

// A back end that records the frames it is asked to show.
class RecordingRenderer : public Vorkelgame::AnimationRendererBase {
 public:
  const char* TypeName() const override { return "Test.RecordingRenderer"; }
  std::vector<std::shared_ptr<Vorkelgame::AnimationMetadataBase>> clips;
  std::vector<int> frames;
  bool Init(const std::string& identity, int instanceId) override {
    if (AnimationRendererBase::Init(identity, instanceId)) return true;
    SetAnimationManifest(identity, Vorkelgame::BuildMetadataDict(clips, clips.size()));
    return true;
  }
  std::shared_ptr<Vorkelgame::AnimationMetadataBase> PlayAnimation(const std::string& name) override {
    return GetAnimationMetadataByName(name);
  }
  void PlayAnimationFrame(int frame) override { frames.push_back(frame); }
  std::shared_ptr<Vorkelgame::AnimationMetadataBase> GetCurrentAnimationMetadata() override { return nullptr; }
};

inline std::shared_ptr<Vorkelgame::AnimationMetadataBase> Clip(const std::string& name, int total,
                                                               float step = 0.033333f) {
  auto c = std::make_shared<Vorkelgame::AnimationMetadataBase>();
  c->AnimationName = name;
  c->TotalFrame = total;
  c->FrameStep = step;
  return c;
}

inline engine::Camera* MakeCamera() {
  engine::GameObject* go = engine::GameObject::Create("Camera");
  go->transform()->set_position(engine::Vector3(0, 0, -10));
  auto* cam = go->AddComponent<engine::Camera>();
  cam->set_orthographic(true);
  cam->set_orthographicSize(5);
  return cam;
}

// An inactive root (so Awake waits for the fields) with a child "Body" holding a quad renderer
// and the back end `R`.
template <class R>
struct Model {
  engine::GameObject* root;
  Vorkelgame::AnimationPlayer* player;
  R* renderer;
  engine::MeshRenderer* mesh;
};

template <class R>
Model<R> MakeModel(const std::string& name, const std::string& identity, std::vector<Vorkelgame::Alias> aliases) {
  Model<R> m;
  m.root = engine::GameObject::Create(name);
  m.root->SetActive(false);
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(m.root->transform(), false);
  body->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Quad));
  m.mesh = body->AddComponent<engine::MeshRenderer>();
  m.mesh->set_sharedMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Color")));
  m.renderer = body->AddComponent<R>();
  m.renderer->Renderers = {engine::Ref<engine::Renderer>(m.mesh)};
  m.player = m.root->template AddComponent<Vorkelgame::AnimationPlayer>();
  m.player->Identity = identity;
  m.player->AnimationAlias = std::move(aliases);
  m.player->AnimationRenderer = engine::Ref<Vorkelgame::AnimationRendererBase>(m.renderer);
  return m;
}

}  // namespace animtest
