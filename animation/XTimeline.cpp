/*
 * Finds a playable director on the object or its children, indexes the outputs of its timeline by
 * stream name, then forwards transport calls to it and reads or replaces the scene object bound to
 * a named track. A lookup goes from the name to the stored output, whose source object is the key
 * handed to the director, so it needs the map that exists from Awake to OnDestroy. The activation
 * clip works apart from this: its asset resolves a scene object, which the behaviour then toggles.
 */
#include "animation/XTimeline.h"

#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

void XTimeline::Awake() {
  trackNamesMap = std::make_unique<std::map<std::string, engine::PlayableBinding>>();
  trackClipsMap = std::make_unique<std::map<std::string, std::map<std::string, engine::Ref<engine::TimelineAsset>>>>();
  Director = engine::Ref<engine::PlayableDirector>(gameObject()->GetComponentInChildren<engine::PlayableDirector>(true));
  engine::PlayableDirector* d = Director.get();
  Asset = engine::Ref<engine::TimelineAsset>(d ? d->playableAsset() : nullptr);
  // With two outputs named "Fx", emplace keeps the first and refuses the second, so only the first
  // is reachable by name.
  if (engine::TimelineAsset* a = Asset.get())
    for (const engine::PlayableBinding& b : a->outputs())
      if (!trackNamesMap->emplace(b.streamName, b).second)
        Log::i("XTimeline.Awake add trackName to trackNamesMap is repeat!" + b.streamName);
}

void XTimeline::Play() {
  if (auto* d = Director.get()) d->Play();
}
void XTimeline::Stop() {
  if (auto* d = Director.get()) d->Stop();
}
void XTimeline::Pause() {
  if (auto* d = Director.get()) d->Pause();
}
void XTimeline::Resume() {
  if (auto* d = Director.get()) d->Resume();
}

engine::GameObject* XTimeline::GetBinding(const std::string& trackName) const {
  engine::PlayableDirector* d = Director.get();
  if (!d || !trackNamesMap) return nullptr;
  auto it = trackNamesMap->find(trackName);
  if (it == trackNamesMap->end()) return nullptr;
  return dynamic_cast<engine::GameObject*>(d->GetGenericBinding(it->second.sourceObject.get()));
}

void XTimeline::SetBinding(const std::string& trackName, engine::GameObject* object) {
  engine::PlayableDirector* d = Director.get();
  if (!d || !trackNamesMap) return;
  auto it = trackNamesMap->find(trackName);
  if (it != trackNamesMap->end()) d->SetGenericBinding(it->second.sourceObject.get(), object);
}

void XTimeline::OnDestroy() {
  if (trackNamesMap) trackNamesMap->clear();
  if (trackClipsMap) {
    for (auto& [name, inner] : *trackClipsMap) inner.clear();
    trackClipsMap->clear();
  }
  // Without the maps, later binding calls return early and trackCount gives 0.
  trackNamesMap.reset();
  trackClipsMap.reset();
}

void MyActivationPlayableBehaviour::OnBehaviourPlay() {
  if (engine::GameObject* g = sourceGameObject.get()) g->SetActive(false);
}

void MyActivationPlayableBehaviour::OnBehaviourPause() {
  engine::GameObject* g = sourceGameObject.get();
  if (g && isActive) g->SetActive(true);
}

engine::Playable MyActivationPlayableAsset::CreatePlayable(engine::PlayableGraph& graph, engine::GameObject*) {
  auto b = std::make_shared<MyActivationPlayableBehaviour>();
  // Resolved here because the resolver comes from the graph, which the behaviour's callbacks are
  // not given.
  b->sourceGameObject = engine::Ref<engine::GameObject>(sourceGameObject.Resolve(graph.GetResolver()));
  b->isActive = isActive;
  return engine::ScriptPlayable<MyActivationPlayableBehaviour>::Create(graph, std::move(b));
}

}  // namespace Vorkelgame
