#pragma once
// Timeline graph: playable assets on the clips of tracks, the behaviours they make, the graph a
// director builds at Play, and exposed references resolved through the director's reference table.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class PlayableDirector;

// Resolves exposed reference names to scene objects (the director).
class IExposedPropertyTable {
 public:
  virtual ~IExposedPropertyTable() = default;
  virtual Object* GetReferenceValue(const std::string& name, bool& idValid) const = 0;
};

// A reference stored in an asset by name, resolved per timeline instance.
template <class T>
struct ExposedReference {
  std::string exposedName;
  Ref<T> defaultValue;
  // The resolver's object of that name (null when it is not of type T), else the default value.
  T* Resolve(const IExposedPropertyTable* resolver) const {
    if (resolver && !exposedName.empty()) {
      bool valid = false;
      Object* o = resolver->GetReferenceValue(exposedName, valid);
      if (valid) return dynamic_cast<T*>(o);
    }
    return defaultValue.get();
  }
};

class PlayableGraph;

// Callbacks of a clip's behaviour: Play when the director's time enters the clip, Pause when it
// leaves it, or the director pauses, stops or ends there.
class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart() {}
  virtual void OnGraphStop() {}
  virtual void OnBehaviourPlay() {}
  virtual void OnBehaviourPause() {}
  virtual void PrepareFrame() {}
};

// A node of the graph (a script playable wraps its behaviour).
struct Playable {
  std::shared_ptr<PlayableBehaviour> behaviour;
  bool IsValid() const { return behaviour != nullptr; }
};

template <class T>
struct ScriptPlayable {
  static Playable Create(PlayableGraph&, std::shared_ptr<T> behaviour) { return Playable{std::move(behaviour)}; }
};

class PlayableGraph {
 public:
  explicit PlayableGraph(const IExposedPropertyTable* resolver) : resolver_(resolver) {}
  const IExposedPropertyTable* GetResolver() const { return resolver_; }

 private:
  const IExposedPropertyTable* resolver_;
};

class PlayableAsset : public Object {
 public:
  const char* TypeName() const override { return "engine.PlayableAsset"; }
  static const char* StaticTypeName() { return "engine.PlayableAsset"; }
  virtual Playable CreatePlayable(PlayableGraph& graph, GameObject* owner) = 0;
};

struct TimelineClip {
  double start = 0.0;
  double duration = 0.0;
  Ref<PlayableAsset> asset;
  double end() const { return start + duration; }
};

class TrackAsset : public Object {
 public:
  const char* TypeName() const override { return "engine.TrackAsset"; }
  static const char* StaticTypeName() { return "engine.TrackAsset"; }
  static TrackAsset* Create(const std::string& name);
  TimelineClip& CreateClip(PlayableAsset* asset, double start, double duration);
  const std::vector<TimelineClip>& clips() const { return clips_; }

 private:
  std::vector<TimelineClip> clips_;
};

// An output of a timeline: the stream (track) name and the object bindings are keyed by.
struct PlayableBinding {
  std::string streamName;
  Ref<Object> sourceObject;
};

}  // namespace engine
