#pragma once
// Script play control of a timeline director on its object or a child, and the scene objects
// bound to its tracks by output name.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/PlayableDirector.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace Vorkelgame {

class XTimeline : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.XTimeline")
 public:
  void Play();
  void Stop();
  void Pause();
  void Resume();
  // The scene object bound to the track's source; null for unknown tracks or other bindings.
  engine::GameObject* GetBinding(const std::string& trackName) const;
  void SetBinding(const std::string& trackName, engine::GameObject* object);

  engine::Ref<engine::PlayableDirector> Director;
  engine::Ref<engine::TimelineAsset> Asset;
  size_t trackCount() const { return trackNamesMap ? trackNamesMap->size() : 0; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<std::map<std::string, engine::PlayableBinding>> trackNamesMap;
  std::unique_ptr<std::map<std::string, std::map<std::string, engine::Ref<engine::TimelineAsset>>>> trackClipsMap;
};

// A timeline clip that switches its source object off while it plays and, when it stops, on
// again exactly when isActive is set.
class MyActivationPlayableBehaviour : public engine::PlayableBehaviour {
 public:
  engine::Ref<engine::GameObject> sourceGameObject;
  bool isActive = false;
  void OnBehaviourPlay() override;
  void OnBehaviourPause() override;
};

class MyActivationPlayableAsset : public engine::PlayableAsset {
 public:
  const char* TypeName() const override { return "Vorkelgame.MyActivationPlayableAsset"; }
  static const char* StaticTypeName() { return "Vorkelgame.MyActivationPlayableAsset"; }
  engine::ExposedReference<engine::GameObject> sourceGameObject;
  bool isActive = false;
  engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

}  // namespace Vorkelgame
