// Script binding of the animation player and its records.
#include "animation/AnimationPlayerLua.h"

#include <map>

#include "animation/AnimationController.h"
#include "animation/AnimationPlayer.h"
#include "animation/AnimatorEventDispatcher.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/MeshAnimationRenderer.h"
#include "animation/NativeAnimationRenderer.h"
#include "animation/XTimeline.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"

namespace Vorkelgame {
namespace {

using P = AnimationPlayer;
using BoundsPtr = std::shared_ptr<engine::Bounds>;

// Gives the script its own heap copy, so editing a returned Bounds changes neither ZeroBounds nor
// the record in the asset.
BoundsPtr Box(const engine::Bounds& b) { return std::make_shared<engine::Bounds>(b); }

// Matrices cross as 16 numbers, column by column.
engine::Matrix4x4 MatrixOf(const std::vector<float>& v) {
  // The length is checked before the fixed indexes below are read. Entries 12, 13 and 14 carry the
  // translation, as they open the last column.
  if (v.size() != 16) throw lua::Error("a matrix is 16 numbers");
  return engine::Matrix4x4(engine::Vector4(v[0], v[1], v[2], v[3]), engine::Vector4(v[4], v[5], v[6], v[7]),
                           engine::Vector4(v[8], v[9], v[10], v[11]), engine::Vector4(v[12], v[13], v[14], v[15]));
}

// Property setters take a property id or a property name.
template <class F>
void ByKey(const lua::LuaRef& key, F f) {
  // Pushes the value on its own state's stack to read its type, then calls f with an int or a
  // string. Each path that pushed also pops once, so the stack ends at the height it had.
  lua_State* L = key.state();
  if (!L) throw lua::Error("property id or name expected");
  key.Push(L);
  // lua_type does not convert, so the string "12" is taken as a name, where lua_isnumber would
  // also accept it as a number.
  const int t = lua_type(L, -1);
  if (t == LUA_TNUMBER) {
    const int id = static_cast<int>(lua_tointeger(L, -1));
    // Popped before f runs, so the stack is already level if f throws.
    lua_pop(L, 1);
    f(id);
  } else if (t == LUA_TSTRING) {
    // Copied before the pop, because Lua may collect its string once nothing on the stack holds
    // it.
    std::string name(lua_tostring(L, -1));
    lua_pop(L, 1);
    f(name);
  } else {
    lua_pop(L, 1);
    throw lua::Error("property id or name expected");
  }
}

// Reference lists cross as arrays of objects (destroyed entries as nil).
template <class T>
std::vector<T*> Objects(const std::vector<engine::Ref<T>>& refs) {
  std::vector<T*> out;
  out.reserve(refs.size());
  for (const auto& r : refs) out.push_back(r.get());
  return out;
}

// The way back from Objects: wraps each pointer in a Ref and keeps the length and order of the
// list.
template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& objects) {
  return std::vector<engine::Ref<T>>(objects.begin(), objects.end());
}

// Each alias is boxed as a separate copy, so changing one in a script has no effect until the list
// is assigned back.
std::vector<std::shared_ptr<Alias>> AliasList(const std::vector<Alias>& in) {
  std::vector<std::shared_ptr<Alias>> out;
  for (const Alias& a : in) out.push_back(std::make_shared<Alias>(a));
  return out;
}

}  // namespace

// The names given as strings are what scripts use, so changing one breaks its callers even though
// the C++ still builds. Lambdas stand where a value has to be resolved, copied or converted on the
// way; plain fields use member pointers.
void RegisterAnimationLua(lua::LuaState& state) {
  lua::Module m(state, "Vorkelgame.Animation.Runtime");
  m.Enum<EAnimationType>("EAnimationType", {{"MeshAnimation", EAnimationType::MeshAnimation},
                                            {"SkinnedAnimation", EAnimationType::SkinnedAnimation},
                                            {"NativeSkinnedAnimation", EAnimationType::NativeSkinnedAnimation}});
  // Scripts see the integers as a list by value, while the native callback type takes a pointer
  // that can be null.
  m.Delegate<bool(std::vector<int32_t>)>("AnimationCallback");
  // Only center and extents are bound as fields. The size is computed by a call and has no setter,
  // so a script resizes through extents.
  m.Class<engine::Bounds>("Bounds")
      .Property("center", &engine::Bounds::center)
      .Property("extents", &engine::Bounds::extents)
      .Property("size", [](engine::Bounds& b) { return b.size(); });
  // Has a constructor, so scripts can make new entries for the AnimationAlias list.
  m.Class<Alias>("Alias").Constructor<>().Property("AliasName", &Alias::AliasName).Property("Name", &Alias::Name);
  // Clip records as their back ends hold them; a list read is a copy, and writing replaces the list.
  using Clip = AnimationMetadataBase;
  // The fields are independent: setting TotalFrame or FrameRate does not update Length or
  // FrameStep. The player steps by FrameStep and TotalFrame, so a script that builds a record has
  // to keep them in agreement.
  m.Class<Clip>("AnimationMetadataBase")
      .Constructor<>()
      .Property("AnimationName", &Clip::AnimationName)
      .Property("Loop", &Clip::Loop)
      .Property("TotalFrame", &Clip::TotalFrame)
      .Property("FrameRate", &Clip::FrameRate)
      .Property("Length", &Clip::Length)
      .Property("FrameStep", &Clip::FrameStep);
  m.Class<AnimationRendererBase, engine::Behaviour>("AnimationRendererBase")
      .Property("Renderers",
                [](AnimationRendererBase& r) {
                  // Resolved before reading, so the script gets renderers rather than references
                  // still waiting from loading.
                  r.ResolveRenderers();
                  return Objects(r.Renderers);
                },
                [](AnimationRendererBase& r, std::vector<engine::Renderer*> list) {
                  // Resolved before writing too, so references left from loading are settled
                  // before the script's list takes their place.
                  r.ResolveRenderers();
                  r.Renderers = Refs(list);
                })
      .Property("ForceVisible", [](AnimationRendererBase& r) { return r.ForceVisible; },
                [](AnimationRendererBase& r, bool v) { r.ForceVisible = v; })
      .Property("Visible", [](AnimationRendererBase& r) { return r.Visible(); })
      .Property("Identity", [](AnimationRendererBase& r) { return r.Identity(); })
      .Property("InstanceId", [](AnimationRendererBase& r) { return r.InstanceId(); })
      .Method("GetAnimationFrameCount", [](AnimationRendererBase& r, const std::string& n) { return r.GetAnimationFrameCount(n); });
  m.Class<P, engine::Behaviour>("AnimationPlayer")
      .Method("GetAnimationTypeInt", [](P& p) { return p.GetAnimationTypeInt(); })
      .Method("Play",
              [](P& p, const std::string& alias, std::optional<bool> loop, std::optional<bool> reverse,
                 lua::LuaFunction fn, lua::LuaTable self) {
                // Left-out arguments take the same defaults as the native form, loop true and
                // reverse false. Passing a function and a table picks the script overload, which
                // hands the table to the function as its argument.
                p.Play(alias, loop.value_or(true), reverse.value_or(false), std::move(fn), std::move(self));
              })
      .Method("Pause", [](P& p) { p.Pause(); })
      .Method("Continue", [](P& p) { p.Continue(); })
      .Method("PlayFrame", [](P& p, const std::string& alias, int frame) { p.PlayFrame(alias, frame); })
      .Method("GetBounds", [](P& p, std::optional<std::string> alias) { return Box(alias ? p.GetBounds(*alias) : p.GetBounds()); })
      .Method("GetFrameCount", [](P& p, const std::string& alias) { return p.GetFrameCount(alias); })
      .Method("Attach", [](P& p, const std::string& alias, engine::GameObject* o) { p.Attach(alias, o); })
      .Method("Detach", [](P& p, const std::string& alias, engine::GameObject* o) { p.Detach(alias, o); })
      .Method("GetAttachPosition", [](P& p, const std::string& alias) { return p.GetAttachPosition(alias); })
      .Method("GetAllAnimationName", [](P& p) { return p.GetAllAnimationName(); })
      .Method("SetVisible", [](P& p, bool v) { p.SetVisible(v); })
      .Method("SetPlaySpeed", [](P& p, float s) { p.SetPlaySpeed(s); })
      .Method("SetColor", [](P& p, lua::LuaRef key, engine::Color v, std::optional<bool> share) {
        // ByKey calls this generic lambda with an int or a std::string, and overload resolution
        // then picks the id or the name form of the setter. The setters below work the same way,
        // and share counts as false when left out.
        ByKey(key, [&](const auto& k) { p.SetColor(k, v, share.value_or(false)); });
      })
      .Method("SetFloat", [](P& p, lua::LuaRef key, float v, std::optional<bool> share) {
        ByKey(key, [&](const auto& k) { p.SetFloat(k, v, share.value_or(false)); });
      })
      .Method("SetMatrix", [](P& p, lua::LuaRef key, std::vector<float> v, std::optional<bool> share) {
        // Converted before the key is read, so a list of the wrong length raises its error and no
        // property is touched.
        const engine::Matrix4x4 mat = MatrixOf(v);
        ByKey(key, [&](const auto& k) { p.SetMatrix(k, mat, share.value_or(false)); });
      })
      .Method("SetTexture", [](P& p, lua::LuaRef key, engine::Texture* v, std::optional<bool> share) {
        ByKey(key, [&](const auto& k) { p.SetTexture(k, v, share.value_or(false)); });
      })
      .Method("SetVector", [](P& p, lua::LuaRef key, engine::Vector4 v, std::optional<bool> share) {
        ByKey(key, [&](const auto& k) { p.SetVector(k, v, share.value_or(false)); });
      })
      .StaticProperty("ZeroBounds", [] { return Box(P::ZeroBounds); }, [](BoundsPtr b) {
        // Nil leaves the value as it is. The bounds are copied in and serve all players, since the
        // member is static.
        if (b) P::ZeroBounds = *b;
      })
      .Property("Identity", [](P& p) { return p.Identity; }, [](P& p, const std::string& v) { p.Identity = v; })
      .Property("AnimationType", [](P& p) { return p.AnimationType; }, [](P& p, EAnimationType t) { p.AnimationType = t; })
      .Property("AnimationAlias", [](P& p) { return AliasList(p.AnimationAlias); },
                [](P& p, std::vector<std::shared_ptr<Alias>> list) {
                  // Nil entries are skipped. A player that is already awake resolves aliases
                  // through the map it took in Awake, so a new list changes GetAllAnimationName
                  // for it but not which clip Play finds.
                  p.AnimationAlias.clear();
                  for (const auto& a : list)
                    if (a) p.AnimationAlias.push_back(*a);
                })
      .Property("CurrentFrame", [](P& p) { return p.CurrentFrame; }, [](P& p, int f) { p.CurrentFrame = f; })
      .Property("CurrentName", [](P& p) { return p.CurrentName; }, [](P& p, const std::string& n) { p.CurrentName = n; })
      .Property("AnimationRenderer", [](P& p) { return p.renderer(); },
                [](P& p, AnimationRendererBase* r) {
                  // Settles a pending prefab reference first; otherwise a later renderer() call
                  // could resolve it over the object assigned here.
                  p.renderer();
                  p.AnimationRenderer = engine::Ref<AnimationRendererBase>(r);
                })
      // Identity -> (alias -> clip name). Reading hands out a copy; writing replaces the whole map, so
      // players that wake later take their identity's aliases from it (awake ones keep theirs).
      .StaticProperty(
          "AnimationAliasMap",
          [] {
            std::map<std::string, std::map<std::string, std::string>> out;
            for (const auto& [identity, aliases] : P::AnimationAliasMap())
              if (aliases) out[identity] = std::map<std::string, std::string>(aliases->begin(), aliases->end());
            return out;
          },
          [](std::map<std::string, std::map<std::string, std::string>> in) {
            auto& map = P::AnimationAliasMap();
            // Drops only this map's share of each alias table. An identity left out of the new
            // value is built again from the aliases of the next player that wakes with it.
            map.clear();
            for (auto& [identity, aliases] : in)
              map.emplace(identity, std::make_shared<const P::AliasMapType>(aliases.begin(), aliases.end()));
          });

  // The back ends as their own classes, so a script holding one sees the base's members.
  lua::Module(state, "Vorkelgame.Animation.Runtime.MeshAnimation")
      .Class<MeshAnimationRenderer, AnimationRendererBase>("MeshAnimationRenderer");
  // Adds no members of its own; scripts work with what AnimationRendererBase registered above.
  lua::Module(state, "Vorkelgame.Animation.Runtime.SkinnedAnimation.GPU")
      .Class<GPUSkinnedAnimationRenderer, AnimationRendererBase>("GPUSkinnedAnimationRenderer");
  lua::Module(state, "Vorkelgame.Animation.Runtime.SkinnedAnimation.Native")
      .Class<NativeAnimationRenderer, AnimationRendererBase>("NativeAnimationRenderer")
      .Property("AnimationMetadatas",
                [](NativeAnimationRenderer& r) {
                  std::vector<std::shared_ptr<Clip>> out;
                  // The records are copied as well as the list, so editing one that was read does
                  // not reach the renderer until the list is assigned back. Null records are left
                  // out, so an index may differ from the native list.
                  for (const auto& c : r.AnimationMetadatas)
                    if (c) out.push_back(std::make_shared<Clip>(*c));
                  return out;
                },
                [](NativeAnimationRenderer& r, std::vector<std::shared_ptr<Clip>> list) {
                  // Stores fresh copies, so the script may go on changing its own records without
                  // affecting the renderer. Nil entries are skipped.
                  r.AnimationMetadatas.clear();
                  for (const auto& c : list)
                    if (c) r.AnimationMetadatas.push_back(std::make_shared<Clip>(*c));
                });

  // The spring components' designer fields.
  lua::Preload<SpringManager, engine::Behaviour>(state, "SpringManager")
      .Property("Softness", &SpringManager::Softness)
      .Property("StiffnessForce", &SpringManager::StiffnessForce)
      .Property("StiffnessCurve", [](SpringManager& s) { return s.StiffnessCurve.keys(); },
                [](SpringManager& s, std::vector<engine::Keyframe> keys) { s.StiffnessCurve.set_keys(std::move(keys)); })
      .Property("DragForce", &SpringManager::DragForce)
      .Property("DragCurve", [](SpringManager& s) { return s.DragCurve.keys(); },
                [](SpringManager& s, std::vector<engine::Keyframe> keys) { s.DragCurve.set_keys(std::move(keys)); })
      .Property("FollowAnimation", &SpringManager::FollowAnimation)
      .Property("ListBone", [](SpringManager& s) { return Objects(s.bones()); },
                [](SpringManager& s, std::vector<SpringBone*> list) {
                  // Called for its effect, not its result: it settles the bone references left
                  // from loading before the list is replaced. The collider list does the same.
                  s.bones();
                  s.ListBone = Refs(list);
                })
      .Property("ListCollider", [](SpringManager& s) { return Objects(s.colliders()); },
                [](SpringManager& s, std::vector<SpringCollider*> list) {
                  s.colliders();
                  s.ListCollider = Refs(list);
                });
  // Child goes through accessors because its reference may still be waiting to be resolved. The
  // other members are plain fields, and no range check is made on them here.
  lua::Preload<SpringBone, engine::Behaviour>(state, "SpringBone")
      .Property("ColliderCullMask", &SpringBone::ColliderCullMask)
      .Property("Child", [](SpringBone& b) { return b.child(); },
                [](SpringBone& b, SpringBone* c) {
                  // The call resolves the old reference first, so it is not left pending beside
                  // the new child.
                  b.child();
                  b.Child = engine::Ref<SpringBone>(c);
                })
      .Property("Radius", &SpringBone::Radius)
      .Property("RadiusScale", &SpringBone::RadiusScale)
      .Property("SpringForce", &SpringBone::SpringForce)
      .Property("IsUseSelfSettings", &SpringBone::IsUseSelfSettings)
      .Property("StiffnessForce", &SpringBone::StiffnessForce)
      .Property("DragForce", &SpringBone::DragForce);
  // These are all plain values without references to resolve, so member pointers are enough.
  lua::Preload<SpringCollider, engine::Behaviour>(state, "SpringCollider")
      .Property("Layer", &SpringCollider::Layer)
      .Property("Radius", &SpringCollider::Radius)
      .Property("Offset", &SpringCollider::Offset)
      .Property("Count", &SpringCollider::Count)
      .Property("ColliderDis", &SpringCollider::ColliderDis);
  // The button follows the same pattern as the references above: reading resolves it, and writing
  // resolves the old one before replacing it.
  lua::Preload<TestAnimatorUI, engine::Behaviour>(state, "TestAnimatorUI")
      .Property("btnPlay", [](TestAnimatorUI& t) { return t.button(); },
                [](TestAnimatorUI& t, engine::ui::Button* b) {
                  t.button();
                  t.btnPlay = engine::Ref<engine::ui::Button>(b);
                });

  using D = AnimatorEventDispatcher;
  // The three On methods are bound next to the ones that set listeners, so a script can raise an
  // event itself as well as wait for one.
  lua::Preload<D, engine::Behaviour>(state, "Vorkelgame.AnimatorEventDispatcher")
      .Method("RegisterEventListener", [](D& d, const std::string& name, lua::LuaFunction f, lua::LuaTable t) {
        // The table travels with the function, as in Play, and both are moved on, so this lambda
        // keeps no reference to them.
        d.RegisterEventListener(name, std::move(f), std::move(t));
      })
      .Method("UnRegisterEventListener", [](D& d, const std::string& name) { d.UnRegisterEventListener(name); })
      .Method("OnEvent", [](D& d, const std::string& name) { d.OnEvent(name); })
      .Method("SetEventCallBackFunc", [](D& d, lua::LuaFunction f, lua::LuaTable t) { d.SetEventCallBackFunc(std::move(f), std::move(t)); })
      .Method("OnCallBack", [](D& d) { d.OnCallBack(); })
      .Method("SetAnimOpenCallBackFunc",
              [](D& d, lua::LuaFunction f, lua::LuaTable t) { d.SetAnimOpenCallBackFunc(std::move(f), std::move(t)); })
      .Method("OnAnimOpenCallBack", [](D& d) { d.OnAnimOpenCallBack(); });
  // The engine's timeline director and asset, as far as the timeline helper hands them out.
  m.Class<engine::TimelineAsset, engine::Object>("TimelineAsset")
      .Property("duration", [](engine::TimelineAsset& a) { return a.duration(); });
  // The time and the asset have no setter here: a script steers the director through Play, Pause
  // and Stop and can only read the rest.
  m.Class<engine::PlayableDirector, engine::Behaviour>("PlayableDirector")
      .Method("Play", [](engine::PlayableDirector& d) { d.Play(); })
      .Method("Pause", [](engine::PlayableDirector& d) { d.Pause(); })
      .Method("Stop", [](engine::PlayableDirector& d) { d.Stop(); })
      .Property("time", [](engine::PlayableDirector& d) { return d.time(); })
      .Property("playableAsset", [](engine::PlayableDirector& d) { return d.playableAsset(); });
  using X = XTimeline;
  // Director and Asset are read straight from their refs, so a destroyed object comes back as nil.
  // Setting either one just stores the reference; the setter starts and stops nothing.
  lua::Preload<X, engine::Behaviour>(state, "Vorkelgame.XTimeline")
      .Method("Play", [](X& x) { x.Play(); })
      .Method("Stop", [](X& x) { x.Stop(); })
      .Method("Pause", [](X& x) { x.Pause(); })
      .Method("Resume", [](X& x) { x.Resume(); })
      .Method("GetBinding", [](X& x, const std::string& track) { return x.GetBinding(track); })
      .Method("SetBinding", [](X& x, const std::string& track, engine::GameObject* o) { x.SetBinding(track, o); })
      .Property("Director", [](X& x) { return x.Director.get(); },
                [](X& x, engine::PlayableDirector* d) { x.Director = engine::Ref<engine::PlayableDirector>(d); })
      .Property("Asset", [](X& x) { return x.Asset.get(); },
                [](X& x, engine::TimelineAsset* a) { x.Asset = engine::Ref<engine::TimelineAsset>(a); });
}

}  // namespace Vorkelgame
