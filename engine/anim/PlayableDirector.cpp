/*
 * Runs a timeline by turning the clips of its tracks into instances and telling their behaviours
 * when time enters or leaves them. Play builds the graph, Update moves the time and handles the
 * end, and EvaluateClips compares each clip's range with its active flag to send Play or Pause on
 * a change. Pause keeps the graph and the time, while Stop tears the graph down and rewinds. The
 * director is also the resolver the graph hands to assets for their exposed references.
 */
#include "engine/anim/PlayableDirector.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"

namespace engine {

TimelineAsset* TimelineAsset::Create(const std::string& name, double duration) {
  auto* a = ObjectStore::New<TimelineAsset>();
  a->set_name(name);
  a->set_duration(duration);
  return a;
}

void TimelineAsset::set_duration(double seconds) {
  duration_ = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

TrackAsset* TrackAsset::Create(const std::string& name) {
  auto* t = ObjectStore::New<TrackAsset>();
  t->set_name(name);
  return t;
}

TimelineClip& TrackAsset::CreateClip(PlayableAsset* asset, double start, double duration) {
  clips_.push_back(TimelineClip{start, duration, Ref<PlayableAsset>(asset)});
  return clips_.back();
}

std::vector<TrackAsset*> TimelineAsset::GetOutputTracks() const {
  std::vector<TrackAsset*> out;
  for (const auto& t : tracks_)
    if (TrackAsset* p = t.get()) out.push_back(p);
  return out;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
  std::vector<PlayableBinding> out;
  for (TrackAsset* t : GetOutputTracks()) out.push_back(PlayableBinding{t->name(), Ref<Object>(t)});
  return out;
}

PlayableDirector::~PlayableDirector() = default;

Object* PlayableDirector::GetGenericBinding(const Object* key) const {
  // The test on key keeps a null key from matching an entry whose object is gone.
  for (const auto& [k, v] : bindings_)
    if (k.get() == key && key) return v.get();
  return nullptr;
}

void PlayableDirector::SetGenericBinding(const Object* key, Object* value) {
  if (!key) return;
  for (auto& [k, v] : bindings_)
    if (k.get() == key) {
      v = Ref<Object>(value);
      return;
    }
  // The cast is there because Ref holds a non-const object; the key is only compared here, not
  // changed.
  bindings_.emplace_back(Ref<Object>(const_cast<Object*>(key)), Ref<Object>(value));
}

void PlayableDirector::SetReferenceValue(const std::string& name, Object* value) {
  for (auto& [n, v] : references_)
    if (n == name) {
      v = Ref<Object>(value);
      return;
    }
  references_.emplace_back(name, Ref<Object>(value));
}

Object* PlayableDirector::GetReferenceValue(const std::string& name, bool& idValid) const {
  for (const auto& [n, v] : references_)
    if (n == name) {
      // A name that is listed counts as valid even if its object is null, so an ExposedReference
      // then yields null and not its default value.
      idValid = true;
      return v.get();
    }
  idValid = false;
  return nullptr;
}

int PlayableDirector::activeClipCount() const {
  int n = 0;
  for (const auto& c : instances_) n += c.active ? 1 : 0;
  return n;
}

// Each instance holds a copy of its clip, so later changes to a track show only in the next graph.
// A clip without an asset still gets an instance, with an invalid playable. Every playable is made
// before the first OnGraphStart is sent.
void PlayableDirector::BuildGraph() {
  graph_ = std::make_unique<PlayableGraph>(this);
  instances_.clear();
  if (const TimelineAsset* a = asset_.get())
    for (TrackAsset* t : a->GetOutputTracks())
      for (const TimelineClip& c : t->clips()) {
        PlayableAsset* pa = c.asset.get();
        instances_.push_back(ClipInstance{c, pa ? pa->CreatePlayable(*graph_, gameObject()) : Playable{}, false});
      }
  for (auto& c : instances_)
    if (c.playable.IsValid()) c.playable.behaviour->OnGraphStart();
}

void PlayableDirector::PauseClips() {
  for (auto& c : instances_)
    if (c.active) {
      // Clearing the flag lets EvaluateClips send Play again on resume.
      c.active = false;
      if (c.playable.IsValid()) c.playable.behaviour->OnBehaviourPause();
    }
}

// Active clips get their Pause before any behaviour gets OnGraphStop. With no instances this sends
// nothing, so a second Stop or a later OnDestroy is harmless.
void PlayableDirector::DestroyGraph() {
  PauseClips();
  for (auto& c : instances_)
    if (c.playable.IsValid()) c.playable.behaviour->OnGraphStop();
  instances_.clear();
  graph_.reset();
}

void PlayableDirector::EvaluateClips() {
  for (auto& c : instances_) {
    // The end is exclusive: a clip from 1 to 3 is active at 1 and no longer at 3, where the next
    // clip can begin without overlap. A clip that lies wholly between two frames gets no calls.
    const bool inside = time_ >= c.clip.start && time_ < c.clip.end();
    if (inside == c.active) continue;
    c.active = inside;
    if (!c.playable.IsValid()) continue;
    if (inside) c.playable.behaviour->OnBehaviourPlay();
    else c.playable.behaviour->OnBehaviourPause();
  }
  // A second pass, so all Play and Pause calls of this step come before the first PrepareFrame.
  for (auto& c : instances_)
    if (c.active && c.playable.IsValid()) c.playable.behaviour->PrepareFrame();
}

void PlayableDirector::OnDestroy() { DestroyGraph(); }

double PlayableDirector::duration() const {
  const TimelineAsset* a = asset_.get();
  return a ? a->duration() : 0.0;
}

void PlayableDirector::Play() {
  ++playCount_;
  // After a pause running_ is still set, so time and graph carry on. From a stop, the initial time
  // replaces any value given to set_time.
  if (!running_) time_ = initialTime_;
  if (!running_ || !graph_) BuildGraph();
  running_ = true;
  state_ = PlayState::Playing;
  // Clips under the starting time begin within this call and do not wait for the next Update.
  EvaluateClips();
}

void PlayableDirector::Pause() {
  state_ = PlayState::Paused;
  PauseClips();
}

void PlayableDirector::Stop() {
  ++stopCount_;
  running_ = false;
  state_ = PlayState::Paused;
  time_ = initialTime_;
  // Done last, so behaviours called during the teardown see a paused director already at its
  // initial time.
  DestroyGraph();
}

std::string PlayableDirector::ToString() const { return name() + " (" + TypeName() + ")"; }

void PlayableDirector::Start() {
  // A director that a script has already started is left alone.
  if (playOnAwake_ && !running_ && asset_) Play();
}

void PlayableDirector::Update() {
  if (state_ != PlayState::Playing) return;
  time_ += Time::deltaTime();
  const double d = duration();
  if (time_ < d) {
    EvaluateClips();
    return;
  }
  switch (wrap_) {
    // Stays in the Playing state at the end time: a clip ending exactly there is paused, one
    // reaching beyond it stays active.
    case DirectorWrapMode::Hold: time_ = d; EvaluateClips(); break;
    // With duration 5, a time of 5.2 becomes 0.2. A clip active both before and after the wrap
    // gets no new Pause or Play.
    case DirectorWrapMode::Loop: time_ = d > 0.0 ? std::fmod(time_, d) : 0.0; EvaluateClips(); break;
    case DirectorWrapMode::None: Stop(); break;
  }
}

// Bindings, exposed references and the current time are not passed to the archive.
void PlayableDirector::Fields(FieldArchive& a) {
  AssetField(a, "playableAsset", asset_);
  a("initialTime", initialTime_);
  a("extrapolationMode", wrap_);
  a("playOnAwake", playOnAwake_);
}

}  // namespace engine
