#pragma once
// The animation player component: the one road scripts and native code take to animate a model,
// whatever its back end. It resolves clip aliases, steps frames at the fixed rate, tells the back
// end which frame to show, calls an end-of-clip callback, keeps attach points on their per-frame
// tracks, answers the model's bounds per clip and forwards material property changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "animation/AnimationMetadata.h"
#include "animation/AnimationRendererBase.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "lua/LuaRef.h"

namespace engine {
class DataAsset;
class GameObject;
class Transform;
}  // namespace engine

namespace Vorkelgame {

enum class EAnimationType { MeshAnimation = 0, SkinnedAnimation = 1, NativeSkinnedAnimation = 2 };

class AnimationPlayer : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Animation.Runtime.AnimationPlayer")
 public:
  // Called at the end of a clip with the play's integers (null when none); true drops it.
  using AnimationCallback = std::function<bool(const std::vector<int32_t>* args)>;
  using AliasMapType = std::unordered_map<std::string, std::string>;

  struct AttachNode {
    AttachNode(Alias alias, engine::Transform* node);
    Alias AttachAlias;
    engine::Ref<engine::Transform> Node;
    std::vector<engine::Ref<engine::GameObject>> Appendants;
    const AttachAnimationMetadata* CurrentAttachMetadata = nullptr;
    // Local pose of the frame; frames past a short track keep the node where it is.
    void Sync(int frame);
  };

  static engine::Bounds ZeroBounds;
  static std::unordered_map<std::string, std::shared_ptr<const AliasMapType>>& AnimationAliasMap();

  // Fields set in the scene editor (serialized under these names; the manifests as "AttachManifest"
  // and "AnimationBoundsManifest", each a reference to its data asset or the data inline).
  std::string Identity;
  EAnimationType AnimationType = EAnimationType::SkinnedAnimation;
  std::vector<Alias> AnimationAlias;
  std::shared_ptr<AttachManifest> attachManifest;
  std::shared_ptr<AnimationBoundsManifest> animationBoundsManifest;
  int32_t CurrentFrame = 0;
  std::string CurrentName;
  engine::Ref<AnimationRendererBase> AnimationRenderer;

  void Fields(engine::FieldArchive& a) override;
  // The back end, with a reference a prefab named resolved.
  AnimationRendererBase* renderer();

  // Script form: a function (called with the table) returning true drops the callback.
  void Play(const std::string& alias, bool loop, bool reverse, lua::LuaFunction function, lua::LuaTable table);
  // Native form.
  void Play(const std::string& alias, bool loop = true, bool reverse = false, AnimationCallback callback = nullptr,
            std::vector<int32_t> args = {});
  // Shows one frame and freezes there until the next play.
  void PlayFrame(const std::string& alias, int frame);
  void Pause();
  void Continue();
  engine::Bounds GetBounds() const;
  engine::Bounds GetBounds(const std::string& alias) const;
  int GetFrameCount(const std::string& alias) const;
  void Attach(const std::string& alias, engine::GameObject* object);
  void Detach(const std::string& alias, engine::GameObject* object);
  std::tuple<engine::Vector3, engine::Quaternion> GetAttachPosition(const std::string& alias) const;
  std::vector<std::string> GetAllAnimationName() const;
  void SetVisible(bool visible);
  void SetPlaySpeed(float speed);
  void SetColor(int id, engine::Color v, bool share);
  void SetColor(const std::string& name, engine::Color v, bool share);
  void SetFloat(int id, float v, bool share);
  void SetFloat(const std::string& name, float v, bool share);
  void SetMatrix(int id, const engine::Matrix4x4& v, bool share);
  void SetMatrix(const std::string& name, const engine::Matrix4x4& v, bool share);
  void SetTexture(int id, engine::Texture* v, bool share);
  void SetTexture(const std::string& name, engine::Texture* v, bool share);
  void SetVector(int id, engine::Vector4 v, bool share);
  void SetVector(const std::string& name, engine::Vector4 v, bool share);
  int GetAnimationTypeInt() const { return static_cast<int>(AnimationType); }
  bool isNativeSkinned() const { return AnimationType == EAnimationType::NativeSkinnedAnimation; }

  // State of the play, for tests and the back ends.
  const std::shared_ptr<AnimationMetadataBase>& currentAnimationMetadata() const { return mCurrentAnimationMetadata; }
  bool paused() const { return mPause; }
  float timer() const { return mTimer; }
  float speed() const { return mSpeed; }
  bool hasCallback() const { return mCallback != nullptr; }
  const AttachNode* getAttachNode(const std::string& alias) const;
  // Sets the clip now playing without a play (bounds queries of models that are not stepped).
  void SetCurrentAnimation(std::shared_ptr<AnimationMetadataBase> m) { mCurrentAnimationMetadata = std::move(m); }
  size_t attachCount() const { return mAttach.size(); }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool verify() const;
  std::string getAnimationNameByAlias(const std::string& alias) const;
  std::string name() const;
  void setAnimationData(const std::string& alias, bool loop, bool reverse, int startFrame, std::vector<int32_t> args,
                        AnimationCallback callback, float timer);
  void syncAttachData();
  void syncAttach(int frame);
  engine::Bounds BoundsOf(const std::string& clipName) const;

  std::shared_ptr<AnimationMetadataBase> mCurrentAnimationMetadata;
  float mTimer = 0.0f;
  std::shared_ptr<AnimationCallback> mCallback;
  // Shared, so a callback that destroys the model still reads its integers.
  std::shared_ptr<const std::vector<int32_t>> mCallbackParams;
  bool mLoop = false;
  bool mReverse = false;
  float mSpeed = 1.0f;
  bool mPause = false;
  uint64_t mPlaySerial = 0;  // counts plays, so a callback that starts a new one keeps the new callback
  std::vector<std::unique_ptr<AttachNode>> mAttach;
  std::shared_ptr<const AliasMapType> AliasMap;
  // Where the serialized fields came from: the data assets of the manifests, a prefab's reference.
  engine::Ref<engine::DataAsset> attachSource_;
  engine::Ref<engine::DataAsset> boundsSource_;
  std::optional<engine::ComponentRef<AnimationRendererBase>> pendingRenderer_;
};

}  // namespace Vorkelgame
