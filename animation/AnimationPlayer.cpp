/*
 * Drives a model's animation. A play turns an alias into a clip name, asks the renderer for that
 * clip's record, shows the start frame and poses the attach nodes. FixedUpdate then moves the
 * frame by elapsed time, hands it to the renderer and calls the callback when a step lands on the
 * end frame. Awake has to run first, since it picks the alias map shared by players of one
 * identity, starts the renderer and makes the attach nodes. With the native skinned type, the
 * stepping and the attach tracks here are skipped.
 */
#include "animation/AnimationPlayer.h"

#include <cmath>
#include <exception>

#include "animation/AnimationContent.h"
#include "engine/content/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/Logman.h"
#include "scripting/LuaDelegate.h"

namespace Vorkelgame {

// The answer of bounds queries that fail. Scripts can replace it, so it is not a constant.
engine::Bounds AnimationPlayer::ZeroBounds{engine::Vector3::zero(), engine::Vector3::zero()};

// A static local is built on the first call, so the start-up order of other static objects does
// not matter. Players keep their own shared pointer to an entry, so clearing the map does not take
// aliases from awake ones.
std::unordered_map<std::string, std::shared_ptr<const AnimationPlayer::AliasMapType>>& AnimationPlayer::AnimationAliasMap() {
  static std::unordered_map<std::string, std::shared_ptr<const AliasMapType>> map;
  return map;
}

// ---- attach nodes --------------------------------------------------------------------------------

AnimationPlayer::AttachNode::AttachNode(Alias alias, engine::Transform* node)
    : AttachAlias(std::move(alias)), Node(node) {
  Appendants.reserve(10);
}

void AnimationPlayer::AttachNode::Sync(int frame) {
  engine::Transform* t = Node.get();
  if (!t) return;
  // Without a track the node returns to its parent's origin instead of keeping the pose of the
  // last clip.
  if (!CurrentAttachMetadata) {
    t->set_localPosition(engine::Vector3::zero());
    t->set_localRotation(engine::Quaternion::identity());
    return;
  }
  // A clip with TotalFrame 0 arrives here as -1, because syncAttach clamps to the last frame; the
  // node then stays where it is.
  if (frame < 0) return;
  const auto f = static_cast<size_t>(frame);
  const auto& pos = CurrentAttachMetadata->Positions;
  const auto& rot = CurrentAttachMetadata->Rotations;
  // A track shorter than the clip leaves the node in place for the frames it lacks.
  if (f < pos.size()) t->set_localPosition(pos[f]);
  // Each list is checked by its own length, so a track with positions only still moves the node
  // and leaves its rotation alone.
  if (f < rot.size()) t->set_localRotation(rot[f]);
}

// ---- set-up ----------------------------------------------------------------------------------------

std::string AnimationPlayer::name() const { return gameObject() ? gameObject()->name() : std::string(); }

void AnimationPlayer::Fields(engine::FieldArchive& a) {
  a("Identity", Identity);
  a("AnimationType", AnimationType);
  if (a.reading()) {
    auto it = a.json().find("AnimationAlias");
    // A missing or non-array entry keeps the aliases already set; an array, even an empty one,
    // replaces them.
    if (it != a.json().end() && it->is_array()) {
      AnimationAlias.clear();
      for (const auto& e : *it) {
        Alias alias;
        if (e.is_object()) {
          engine::FieldArchive in = engine::FieldArchive::Reader(e);
          in("AliasName", alias.AliasName);
          in("Name", alias.Name);
        }
        AnimationAlias.push_back(std::move(alias));
      }
    }
  } else {
    nlohmann::json arr = nlohmann::json::array();
    for (const Alias& alias : AnimationAlias) arr.push_back({{"AliasName", alias.AliasName}, {"Name", alias.Name}});
    a("AnimationAlias", arr);
  }
  AnimationContent::AttachField(a, "AttachManifest", attachManifest, attachSource_);
  AnimationContent::BoundsField(a, "AnimationBoundsManifest", animationBoundsManifest, boundsSource_);
  engine::RefField(a, "AnimationRenderer", this, AnimationRenderer, pendingRenderer_);
}

AnimationRendererBase* AnimationPlayer::renderer() { return engine::ResolveRef(this, AnimationRenderer, pendingRenderer_); }

void AnimationPlayer::Awake() {
  // The code below and the other methods read AnimationRenderer directly, so a pending reference
  // has to be resolved here first.
  renderer();
  mAttach.reserve(10);
  // Without an identity the set-up ends: no alias map, renderer start or attach nodes. A later
  // play then finds no alias and does nothing but log.
  if (Identity.empty()) {
    Logman::LogErrorFormat("{0} 标识符为空, 如果是输出GPU动画操作，无视此错误!", {name()});
    return;
  }
  auto& maps = AnimationAliasMap();
  // The first player to wake with an identity builds the map from its own aliases, and later ones
  // share it without adding theirs. When an alias is listed twice, emplace keeps the first.
  auto it = maps.find(Identity);
  if (it == maps.end()) {
    auto map = std::make_shared<AliasMapType>();
    map->reserve(AnimationAlias.size());
    for (const Alias& a : AnimationAlias) map->emplace(a.AliasName, a.Name);
    it = maps.emplace(Identity, std::move(map)).first;
  }
  AliasMap = it->second;
  AnimationRendererBase* renderer = AnimationRenderer.get();
  if (!renderer) {
    Logman::LogErrorFormat("{0} 渲染器为空!", {name()});
    return;
  }
  renderer->Init(Identity, gameObject()->GetInstanceID());
  if (attachManifest) {
    attachManifest->Init();
    if (attachManifest->AttachMetadataDict)
      for (const auto& [key, meta] : attachManifest->AttachMetadataDict->items()) {
        const Alias& alias = meta->AttachAlias;
        bool repeated = false;
        for (const auto& n : mAttach) repeated = repeated || n->AttachAlias.AliasName == alias.AliasName;
        // Aliases stay unique in mAttach, since getAttachNode returns the first match and a second
        // node could not be reached.
        if (repeated) {
          engine::Debug::LogError(Identity + " 重复的挂载点别名 " + alias.AliasName);
          continue;
        }
        // Native skinned models are searched by the bone name; the other back ends use a node
        // named after the alias.
        const std::string nodeName = isNativeSkinned() ? alias.Name : alias.AliasName;
        engine::Transform* root = renderer->transform();
        engine::Transform* node = root->Find(nodeName);
        // A missing node is created under the renderer, so the attach point still has something to
        // hang objects on.
        if (!node) {
          engine::GameObject* go = engine::GameObject::Create(alias.AliasName);
          node = go->transform();
          node->SetParent(root, false);
          node->set_localPosition(engine::Vector3::zero());
          node->set_localScale(engine::Vector3::one());
          node->set_localRotation(engine::Quaternion::identity());
        }
        mAttach.push_back(std::make_unique<AttachNode>(alias, node));
      }
  }
  // Missing bounds do not stop the set-up: clips still play, and GetBounds answers ZeroBounds.
  if (!animationBoundsManifest) Logman::LogErrorFormat("{0} AnimationBoundsManifest 为空!", {name()});
  else animationBoundsManifest->Init();
  // Comes last, because the play needs the alias map, the started renderer and the attach nodes
  // made above.
  if (!AnimationAlias.empty()) Play(AnimationAlias.front().AliasName, true, false);
}

void AnimationPlayer::OnDestroy() {
  if (AnimationRendererBase* r = AnimationRenderer.get()) r->Release();
  mCallback.reset();
}

bool AnimationPlayer::verify() const {
  if (AnimationRenderer) return true;
  Logman::LogErrorFormat("{0} 渲染器为空！", {name()});
  return false;
}

// Returns an empty string when the alias is unknown, and callers stop on it. An alias mapped to an
// empty clip name stops them too, but without a log.
std::string AnimationPlayer::getAnimationNameByAlias(const std::string& alias) const {
  if (AliasMap) {
    auto it = AliasMap->find(alias);
    if (it != AliasMap->end()) return it->second;
  }
  Logman::LogErrorFormat("{0} alias {1} 未找到！", {name(), alias});
  return {};
}

// The result points to a node owned by mAttach. Nodes sit behind unique_ptr, so the pointer stays
// good when the vector grows.
const AnimationPlayer::AttachNode* AnimationPlayer::getAttachNode(const std::string& alias) const {
  for (const auto& n : mAttach)
    if (n->AttachAlias.AliasName == alias) return n.get();
  Logman::LogErrorFormat("{0} 挂载点 {1} 未找到!", {name(), alias});
  return nullptr;
}

// ---- plays -----------------------------------------------------------------------------------------

namespace {

// The script callback of a play: keeps the function and table until the player drops it (then
// the delegate releases each once). A script error counts as true, so a failing callback is dropped.
struct ScriptCallback {
  // std::function may copy its target, so copies share one delegate and the script references are
  // released once.
  std::shared_ptr<LuaDelegate> delegate;
  bool operator()(const std::vector<int32_t>*) const {
    if (!delegate || !delegate->func) return true;
    std::optional<lua::LuaRef> r = delegate->func.Call<lua::LuaRef>(delegate->self);
    if (!r) return true;
    lua_State* L = r->state();
    // A result without a state cannot be pushed; it counts as false, which keeps a looping
    // callback.
    if (!L) return false;
    r->Push(L);
    // Lua's own truth rule applies: nil and false keep the callback, while 0 and an empty string
    // count as true and drop it.
    const bool out = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return out;
  }
};

}  // namespace

void AnimationPlayer::Play(const std::string& alias, bool loop, bool reverse, lua::LuaFunction function,
                           lua::LuaTable table) {
  AnimationCallback cb;
  if (function) cb = ScriptCallback{std::make_shared<LuaDelegate>(std::move(function), std::move(table))};
  // The -1 asks for the default start frame, and a timer of 0 lets FixedUpdate step the clip.
  setAnimationData(alias, loop, reverse, -1, {}, std::move(cb), 0.0f);
}

void AnimationPlayer::Play(const std::string& alias, bool loop, bool reverse, AnimationCallback callback,
                           std::vector<int32_t> args) {
  setAnimationData(alias, loop, reverse, -1, std::move(args), std::move(callback), 0.0f);
}

void AnimationPlayer::PlayFrame(const std::string& alias, int frame) {
  // The timer of -1 is what freezes the frame, as FixedUpdate returns while it is negative. A
  // negative frame falls back to frame 0.
  setAnimationData(alias, false, false, frame, {}, nullptr, -1.0f);
}

void AnimationPlayer::Pause() {
  // mTimer is kept, so Continue goes on with the part of a step already gathered. A new play does
  // not clear the pause: it shows its start frame and waits.
  if (verify()) mPause = true;
}

void AnimationPlayer::Continue() {
  if (verify()) mPause = false;
}

void AnimationPlayer::setAnimationData(const std::string& alias, bool loop, bool reverse, int startFrame,
                                       std::vector<int32_t> args, AnimationCallback callback, float timer) {
  if (!verify()) return;
  const std::string clip = getAnimationNameByAlias(alias);
  if (clip.empty()) return;
  AnimationRendererBase* renderer = AnimationRenderer.get();
  // An unknown alias leaves the old play running, but a null record overwrites the clip here, and
  // FixedUpdate then stops stepping.
  mCurrentAnimationMetadata = renderer->PlayAnimation(clip);
  if (!mCurrentAnimationMetadata) return;
  // With 30 frames a reverse play starts at 29 and a forward one at 0.
  if (startFrame < 0) startFrame = reverse ? mCurrentAnimationMetadata->TotalFrame - 1 : 0;
  ++mPlaySerial;
  CurrentName = alias;
  CurrentFrame = startFrame;
  // Shared, so FixedUpdate can keep the running callback alive while a play started inside it
  // replaces this member.
  mCallback = callback ? std::make_shared<AnimationCallback>(std::move(callback)) : nullptr;
  // Stays null only without both callback and integers; a callback without integers gets a pointer
  // to an empty list.
  mCallbackParams = mCallback != nullptr || !args.empty()
                        ? std::make_shared<const std::vector<int32_t>>(std::move(args))
                        : nullptr;
  mLoop = loop;
  mReverse = reverse;
  mTimer = timer;
  // The new clip's tracks are chosen first, since syncAttach poses the nodes from them.
  syncAttachData();
  renderer->PlayAnimationFrame(CurrentFrame);
  syncAttach(CurrentFrame);
}

// ---- stepping --------------------------------------------------------------------------------------

void AnimationPlayer::FixedUpdate() {
  AnimationRendererBase* renderer = AnimationRenderer.get();
  // A hidden model gathers no time, so it goes on from the same frame when it shows again.
  if (!renderer || isNativeSkinned() || !renderer->Visible()) return;
  const AnimationMetadataBase* clip = mCurrentAnimationMetadata.get();
  if (!clip || mTimer < 0.0f || mPause) return;
  const int total = clip->TotalFrame;
  if (total <= 0) return;
  const int end = mReverse ? 0 : total - 1;
  // A finished one-shot clip stops here, before the timer grows, so its end is not reached a
  // second time.
  if (!mLoop && CurrentFrame == end) return;
  mTimer += engine::Time::fixedDeltaTime() * mSpeed;
  const float step = clip->FrameStep;
  // The negated test also returns on a NaN timer, and the step check keeps zero out of the
  // division below.
  if (!(mTimer >= step) || step <= 0.0f) return;
  // Several frames can pass in one tick: a timer of 0.08 with a step of 0.033333 gives n = 2 and
  // leaves about 0.0133 for the next tick.
  const int n = static_cast<int>(std::floor(mTimer / step));
  mTimer -= static_cast<float>(n) * step;
  int frame;
  if (mLoop) {
    frame = mReverse ? (CurrentFrame - n) % total : (CurrentFrame + n) % total;
    // The % operator keeps the sign in C++: frame 1 going back 3 in a clip of 30 gives -2, which
    // becomes 28.
    if (frame < 0) frame += total;
  } else {
    // Clamping makes a one-shot clip land exactly on its end frame, which the callback test needs:
    // 28 plus 5 of 30 gives 29.
    frame = mReverse ? std::max(CurrentFrame - n, 0) : std::min(CurrentFrame + n, total - 1);
  }
  if (frame == CurrentFrame) return;
  CurrentFrame = frame;
  renderer->PlayAnimationFrame(CurrentFrame);
  if (CurrentFrame == end && mCallback) {
    // The callback may destroy this player or start another play, so what is needed during and
    // after the call is copied to locals first.
    engine::Ref<AnimationPlayer> self(this);
    std::shared_ptr<AnimationCallback> cb = mCallback;
    std::shared_ptr<const std::vector<int32_t>> params = mCallbackParams;
    const uint64_t serial = mPlaySerial;
    // A one-shot callback is dropped before the call, whatever it returns; a looping one stays
    // until it returns true.
    if (!mLoop) {
      mCallback.reset();
      mCallbackParams.reset();
    }
    // Starts as true, so a callback that throws is dropped as well.
    bool drop = true;
    try {
      drop = (*cb)(params.get());
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    } catch (...) {
      engine::Debug::LogError("animation callback failed");
    }
    if (!self) return;  // the callback destroyed the model
    // Only the callback that was called is dropped: a new play's callback stays.
    if (drop && serial == mPlaySerial) {
      mCallback.reset();
      mCallbackParams.reset();
    }
  }
  // Reads the member again, because a play started in the callback may have changed it.
  syncAttach(CurrentFrame);
}

// ---- attach points ---------------------------------------------------------------------------------

void AnimationPlayer::syncAttachData() {
  if (isNativeSkinned() || !attachManifest) return;
  for (auto& node : mAttach) {
    // Cleared first, so a failed lookup leaves no track of the old clip behind and Sync resets the
    // node.
    node->CurrentAttachMetadata = nullptr;
    if (!attachManifest->AttachMetadataDict) {
      Logman::LogErrorFormat("{0} attachMetadataDict 为空!", {name()});
      continue;
    }
    // Find gives the address of the stored pointer, so meta is dereferenced twice below.
    AttachMetadata* const* meta = attachManifest->AttachMetadataDict->Find(node->AttachAlias.AliasName);
    if (!meta) {
      Logman::LogErrorFormat("{0} alias name {1} 未找到 ", {name(), node->AttachAlias.AliasName});
      continue;
    }
    if (!(*meta)->AnimationMetadatDict) {
      Logman::LogErrorFormat("{0} animationMetadatDict 为空!", {name()});
      continue;
    }
    const std::string clip = mCurrentAnimationMetadata ? mCurrentAnimationMetadata->AnimationName : std::string();
    if (const auto* track = (*meta)->AnimationMetadatDict->Find(clip)) node->CurrentAttachMetadata = *track;
    else Logman::LogErrorFormat("{0} 动画 {1} 未找到", {name(), clip});
  }
}

void AnimationPlayer::syncAttach(int frame) {
  if (isNativeSkinned() || !attachManifest) return;
  // A frame at or past the clip's end shows the last frame, as the back ends do.
  if (mCurrentAnimationMetadata && frame >= mCurrentAnimationMetadata->TotalFrame)
    frame = mCurrentAnimationMetadata->TotalFrame - 1;
  for (auto& node : mAttach) {
    // A node without a track triggers another lookup, which refreshes all nodes. If there is still
    // none, Sync puts the node at its origin.
    if (!node->CurrentAttachMetadata) syncAttachData();
    node->Sync(frame);
  }
}

void AnimationPlayer::Attach(const std::string& alias, engine::GameObject* object) {
  if (!object) {
    Logman::LogErrorFormat("{0} 挂在物体为空!", {name()});
    return;
  }
  if (!attachManifest) {
    Logman::LogErrorFormat("{0} AttachManifest 为空!", {name()});
    return;
  }
  // The lookup is const for outside callers; the node itself is not a const object, so it may be
  // changed here.
  auto* node = const_cast<AttachNode*>(getAttachNode(alias));
  if (!node || !node->Node) return;
  node->Appendants.emplace_back(object);
  object->transform()->SetParent(node->Node.get(), true);
}

void AnimationPlayer::Detach(const std::string& alias, engine::GameObject* object) {
  if (!object) {
    Logman::LogErrorFormat("{0} 挂载物为空!", {name()});
    return;
  }
  auto* node = const_cast<AttachNode*>(getAttachNode(alias));
  if (!node) return;
  // Removes every entry of the object, as each Attach call adds one. The parent is cleared below
  // even when the object was not listed.
  std::erase_if(node->Appendants, [&](const engine::Ref<engine::GameObject>& g) { return g.get() == object; });
  object->transform()->SetParent(nullptr, true);
}

std::tuple<engine::Vector3, engine::Quaternion> AnimationPlayer::GetAttachPosition(const std::string& alias) const {
  engine::Vector3 pos = engine::Vector3::zero();
  engine::Quaternion rot = engine::Quaternion::identity();
  const AttachNode* node = getAttachNode(alias);
  if (node && node->Node) {
    const engine::Matrix4x4 m = node->Node->localToWorldMatrix();
    {
      // Column 3 holds the translation. A missing node leaves the zero position and identity
      // rotation set above.
      const engine::Vector4 c = m.GetColumn(3);
      pos = engine::Vector3(c.x, c.y, c.z);
    }
    rot = m.rotation();
  }
  return {pos, rot};
}

std::vector<std::string> AnimationPlayer::GetAllAnimationName() const {
  std::vector<std::string> out;
  out.reserve(AnimationAlias.size());
  for (const Alias& a : AnimationAlias) out.push_back(a.AliasName);
  return out;
}

// ---- bounds ----------------------------------------------------------------------------------------

engine::Bounds AnimationPlayer::BoundsOf(const std::string& clipName) const {
  // Callers make sure the manifest exists and call Init first. The dictionary is still absent when
  // the asset has no record list.
  const auto& dict = animationBoundsManifest->AnimationBoundsMetadataDict;
  const AnimationBoundsMetadata* const* found = dict ? dict->Find(clipName) : nullptr;
  if (found) return (*found)->ModelBounds;
  Logman::LogErrorFormat("{0} 动画 : {1} 边界信息未找到!", {name(), clipName});
  return ZeroBounds;
}

engine::Bounds AnimationPlayer::GetBounds() const {
  if (!animationBoundsManifest) {
    Logman::LogErrorFormat(" AnimationBoundsManifest 为空!", {name()});
    return ZeroBounds;
  }
  if (!mCurrentAnimationMetadata) {
    Logman::LogErrorFormat("mCurrentAnimationMetadata 为空!", {name()});
    return ZeroBounds;
  }
  animationBoundsManifest->Init();
  return BoundsOf(mCurrentAnimationMetadata->AnimationName);
}

engine::Bounds AnimationPlayer::GetBounds(const std::string& alias) const {
  if (!animationBoundsManifest) {
    Logman::LogErrorFormat("AnimationBoundsManifest 为空!", {name()});
    return ZeroBounds;
  }
  const std::string clip = getAnimationNameByAlias(alias);
  if (clip.empty()) return ZeroBounds;
  animationBoundsManifest->Init();
  return BoundsOf(clip);
}

int AnimationPlayer::GetFrameCount(const std::string& alias) const {
  if (!verify()) return -1;
  // Looked up directly, so an unknown alias gives -1 without the log line of
  // getAnimationNameByAlias.
  if (!AliasMap || !AliasMap->count(alias)) return -1;
  return AnimationRenderer->GetAnimationFrameCount(AliasMap->at(alias));
}

// ---- visibility, speed and material properties ---------------------------------------------------

void AnimationPlayer::SetVisible(bool visible) {
  if (verify()) AnimationRenderer->ForceVisible = visible;
}

void AnimationPlayer::SetPlaySpeed(float speed) {
  mSpeed = speed;
  // mSpeed scales the stepping in FixedUpdate, where 2 gathers time twice as fast and 0 holds the
  // frame; the renderer is told as well.
  if (verify()) AnimationRenderer->SetPlaySpeed(speed);
}

// Defines both forms of a material setter, by property id and by name. A call without a renderer
// is logged and dropped.
#define FORWARD_SETTER(Name, Value)                                                     \
  void AnimationPlayer::Name(int id, Value v, bool share) {                             \
    if (verify()) AnimationRenderer->Name(id, v, share);                                \
  }                                                                                     \
  void AnimationPlayer::Name(const std::string& n, Value v, bool share) {               \
    if (verify()) AnimationRenderer->Name(n, v, share);                                 \
  }
FORWARD_SETTER(SetColor, engine::Color)
FORWARD_SETTER(SetFloat, float)
FORWARD_SETTER(SetMatrix, const engine::Matrix4x4&)
FORWARD_SETTER(SetTexture, engine::Texture*)
FORWARD_SETTER(SetVector, engine::Vector4)
#undef FORWARD_SETTER

}  // namespace Vorkelgame
