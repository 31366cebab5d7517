#pragma once
// A timeline director as recorded state: it plays a timeline asset of a given duration in game
// time, and holds, loops or stops at the end by its wrap mode.
//
// Play starts from the initial time after a Stop (or the first time) and resumes after a Pause;
// Stop halts and rewinds to the initial time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Playable.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class TimelineAsset : public Object {
 public:
  const char* TypeName() const override { return "engine.TimelineAsset"; }
  static const char* StaticTypeName() { return "engine.TimelineAsset"; }
  static TimelineAsset* Create(const std::string& name, double duration);
  double duration() const { return duration_; }
  // Negative or non-finite durations become 0.
  void set_duration(double seconds);
  // Tracks in order; each is one output, named after the track, bound by the track.
  void AddTrack(TrackAsset* track) { tracks_.emplace_back(track); }
  std::vector<TrackAsset*> GetOutputTracks() const;
  std::vector<PlayableBinding> outputs() const;

 private:
  double duration_ = 0.0;
  std::vector<Ref<TrackAsset>> tracks_;
};

enum class PlayState { Paused = 0, Playing = 1 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

class PlayableDirector : public Behaviour, public IExposedPropertyTable {
  ENGINE_TYPE("engine.PlayableDirector")
 public:
  ~PlayableDirector() override;
  // Object bound to an output's source (a track); null when none.
  Object* GetGenericBinding(const Object* key) const;
  void SetGenericBinding(const Object* key, Object* value);
  // Exposed references of this instance by name.
  void SetReferenceValue(const std::string& name, Object* value);
  Object* GetReferenceValue(const std::string& name, bool& idValid) const override;
  // Behaviours of the clips playing now (for inspection).
  int activeClipCount() const;

  TimelineAsset* playableAsset() const { return asset_.get(); }
  void set_playableAsset(TimelineAsset* a) { asset_ = Ref<TimelineAsset>(a); }
  // The asset's duration; 0 without one.
  double duration() const;
  double time() const { return time_; }
  void set_time(double t) { time_ = t; }
  double initialTime() const { return initialTime_; }
  void set_initialTime(double t) { initialTime_ = t; }
  PlayState state() const { return state_; }
  DirectorWrapMode extrapolationMode() const { return wrap_; }
  void set_extrapolationMode(DirectorWrapMode m) { wrap_ = m; }
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool on) { playOnAwake_ = on; }

  void Play();
  void Pause();
  void Resume() { Play(); }
  void Stop();
  // Times Play, Stop and Pause were called (recorded for inspection).
  int playCount() const { return playCount_; }
  int stopCount() const { return stopCount_; }

  // "<name> (engine.PlayableDirector)".
  std::string ToString() const;

  void Fields(FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct ClipInstance {
    TimelineClip clip;
    Playable playable;
    bool active = false;
  };
  void BuildGraph();
  void DestroyGraph();
  void EvaluateClips();
  void PauseClips();

  std::unique_ptr<PlayableGraph> graph_;
  std::vector<ClipInstance> instances_;
  std::vector<std::pair<Ref<Object>, Ref<Object>>> bindings_;
  std::vector<std::pair<std::string, Ref<Object>>> references_;
  Ref<TimelineAsset> asset_;
  double time_ = 0.0;
  double initialTime_ = 0.0;
  PlayState state_ = PlayState::Paused;
  DirectorWrapMode wrap_ = DirectorWrapMode::None;
  bool playOnAwake_ = true;
  bool running_ = false;  // between Play and Stop (a pause keeps it)
  int playCount_ = 0;
  int stopCount_ = 0;
};

}  // namespace engine
