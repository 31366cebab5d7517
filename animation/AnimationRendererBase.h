#pragma once
// Base of every animation back end driven by the animation player: the virtual slots the player
// calls, the model's visibility, the per-identity clip manifest registry and default material
// property setters that work on any engine renderer.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "animation/AnimationMetadata.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class MaterialPropertyBlock;
class Renderer;
class Texture;
}  // namespace engine

namespace Vorkelgame {

class AnimationRendererBase : public engine::Behaviour {
 public:
  const char* TypeName() const override { return "Vorkelgame.Animation.Runtime.AnimationRendererBase"; }
  static const char* StaticTypeName() { return "Vorkelgame.Animation.Runtime.AnimationRendererBase"; }

  // Takes the registered manifest of the identity (true), or false when the identity is new.
  virtual bool Init(const std::string& identity, int instanceId);
  virtual std::shared_ptr<AnimationMetadataBase> PlayAnimation(const std::string& name) = 0;
  virtual void PlayAnimationFrame(int frame) = 0;
  virtual std::shared_ptr<AnimationMetadataBase> GetCurrentAnimationMetadata() = 0;
  virtual void Release() {}
  virtual void SetPlaySpeed(float) {}
  virtual void SetColor(int propertyId, engine::Color color, bool share);
  virtual void SetFloat(int propertyId, float value, bool share);
  virtual void SetMatrix(int propertyId, const engine::Matrix4x4& matrix, bool share);
  virtual void SetTexture(int propertyId, engine::Texture* texture, bool share);
  virtual void SetVector(int propertyId, engine::Vector4 vector, bool share);
  // Name overloads: the id overload of the back end is used.
  void SetColor(const std::string& name, engine::Color color, bool share);
  void SetFloat(const std::string& name, float value, bool share);
  void SetMatrix(const std::string& name, const engine::Matrix4x4& matrix, bool share);
  void SetTexture(const std::string& name, engine::Texture* texture, bool share);
  void SetVector(const std::string& name, engine::Vector4 vector, bool share);

  // Registers the identity's manifest (or takes the one registered, logged) and holds a reference.
  void SetAnimationManifest(const std::string& identity, std::optional<AnimationMetadataDict> metadatas);
  std::shared_ptr<AnimationMetadataBase> GetAnimationMetadataByName(const std::string& name) const;
  // TotalFrame of the clip, -1 when the manifest does not have it.
  int GetAnimationFrameCount(const std::string& name) const;
  // Every clip in dictionary order, in an array from the shared pool; empty (logged) without any.
  std::vector<std::shared_ptr<AnimationMetadataBase>> GetAllAnimationMetadata() const;

  // False without renderers or when one of them is not seen by a camera; else ForceVisible.
  bool Visible() const;
  bool ForceVisible = true;
  // The model's renderers (set in the scene editor: references into the model).
  std::vector<engine::Ref<engine::Renderer>> Renderers;
  // Serialized: Renderers (and the back end's clip data).
  void Fields(engine::FieldArchive& a) override;
  // Resolves the renderers a prefab named, once the model's objects exist.
  void ResolveRenderers() const;
  const std::string& Identity() const { return Identity_; }
  int InstanceId() const { return InstanceId_; }
  const std::shared_ptr<AnimationManifest>& manifest() const { return mManifest; }

  // The scratch override block shared by every renderer (used inside one setter call).
  static engine::MaterialPropertyBlock& PropertyBlock();
  // Registered manifests by identity (tests and the registry's own users).
  static const std::unordered_map<std::string, std::shared_ptr<AnimationManifest>>& Manifests() { return Registry(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Name of the renderer's parent scene object (the player's object), for the log lines.
  std::string OwnerName() const;

  std::shared_ptr<AnimationManifest> mManifest;
  std::string Identity_;
  int InstanceId_ = -1;

 private:
  static std::unordered_map<std::string, std::shared_ptr<AnimationManifest>>& Registry();
  void ReleaseManifest();
  mutable std::optional<engine::ComponentRefList<engine::Renderer>> pendingRenderers_;
};

}  // namespace Vorkelgame
