#include "engine/anim/PlayableDirector.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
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

double PlayableDirector::duration() const {
  const TimelineAsset* a = asset_.get();
  return a ? a->duration() : 0.0;
}

void PlayableDirector::Play() {
  ++playCount_;
  if (!running_) time_ = initialTime_;
  running_ = true;
  state_ = PlayState::Playing;
}

void PlayableDirector::Pause() { state_ = PlayState::Paused; }

void PlayableDirector::Stop() {
  ++stopCount_;
  running_ = false;
  state_ = PlayState::Paused;
  time_ = initialTime_;
}

std::string PlayableDirector::ToString() const { return name() + " (" + TypeName() + ")"; }

void PlayableDirector::Start() {
  if (playOnAwake_ && !running_ && asset_) Play();
}

void PlayableDirector::Update() {
  if (state_ != PlayState::Playing) return;
  time_ += Time::deltaTime();
  const double d = duration();
  if (time_ < d) return;
  switch (wrap_) {
    case DirectorWrapMode::Hold: time_ = d; break;
    case DirectorWrapMode::Loop: time_ = d > 0.0 ? std::fmod(time_, d) : 0.0; break;
    case DirectorWrapMode::None: Stop(); break;
  }
}

void PlayableDirector::Fields(FieldArchive& a) {
  AssetField(a, "playableAsset", asset_);
  a("initialTime", initialTime_);
  a("extrapolationMode", wrap_);
  a("playOnAwake", playOnAwake_);
}

namespace {
const bool kRegistered = (TypeRegistry::Register<PlayableDirector>(), true);
}

}  // namespace engine
