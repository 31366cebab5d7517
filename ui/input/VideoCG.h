#pragma once
// VideoCG plays a cut-scene video into the raw image of its object (sound to the object's audio
// source) and calls script functions when the video is prepared and when it ends. PrizeDraw holds the
// six timelines of a prize-draw panel, plays them and reports their lengths.
#include <string>
#include <vector>

#include "engine/anim/PlayableDirector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "lua/LuaRef.h"

namespace engine {
class Camera;
class GameObject;
class PlayableDirector;
class VideoClip;
class VideoPlayer;
namespace ui {
class RawImage;
}
}  // namespace engine

namespace Vorkelgame {

class VideoCG : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.VideoCG")
 public:
  engine::VideoClip* clip() const { return m_clip.get(); }
  void set_clip(engine::VideoClip* c);
  bool isPlaying() const;
  // Loads the clip `name` from the packaged resources (not from bundles) and plays it.
  void StartPlay(const std::string& name);
  void Play();
  void Stop();
  void Pause();
  void AddVideoPrepareCompleted(lua::LuaFunction func, lua::LuaTable self);
  void AddVideoEndReached(lua::LuaFunction func, lua::LuaTable self);
  // Releases the prepare callback, the end callback and the table, each once.
  void DisposeAll();
  engine::VideoPlayer* video() const { return video_.get(); }
  bool hasPrepareCallback() const { return m_VideoPrepareCallBack.IsAlive(); }
  bool hasEndCallback() const { return m_VideoEndReachedCallBack.IsAlive(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Register(lua::LuaFunction& slot, lua::LuaFunction func, lua::LuaTable self);
  void OnPrepared();
  void OnEndReached();

  engine::Ref<engine::ui::RawImage> rawImg;
  engine::Ref<engine::VideoPlayer> video_;
  engine::Ref<engine::VideoClip> m_clip;
  lua::LuaTable m_LuaSelf;
  lua::LuaFunction m_VideoPrepareCallBack;
  lua::LuaFunction m_VideoEndReachedCallBack;
  bool m_IsAwake = false;
};

class PrizeDraw : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.PrizeDraw")
 public:
  // Objects of the panel template (resolved in the panel's own hierarchy).
  engine::ComponentRef<engine::Camera> Camera;
  engine::ComponentRefList<engine::GameObject> ItemList;
  engine::ComponentRef<engine::PlayableDirector> LowOrder, LowOnce, LowMultiple, HighOrder, HighOnce, HighMultiple;
  double lowOrderDuration = 0, lowOnceDuration = 0, lowMultipleDuration = 0;
  double highOrderDuration = 0, highOnceDuration = 0, highMultipleDuration = 0;

  double GetLowOrderDuration() { return Length(LowOrder, lowOrderDuration); }
  double GetLowOnceDuration() { return Length(LowOnce, lowOnceDuration); }
  double GetLowMultipleDuration() { return Length(LowMultiple, lowMultipleDuration); }
  double GetHighOrderDuration() { return Length(HighOrder, highOrderDuration); }
  double GetHighOnceDuration() { return Length(HighOnce, highOnceDuration); }
  double GetHighMultipleDuration() { return Length(HighMultiple, highMultipleDuration); }
  void PlayLowOrder() { Play(LowOrder); }
  void PlayLowOnce() { Play(LowOnce); }
  void PlayLowMultiple() { Play(LowMultiple); }
  void PlayHighOrder() { Play(HighOrder); }
  void PlayHighOnce() { Play(HighOnce); }
  void PlayHighMultiple() { Play(HighMultiple); }
  void Fields(engine::FieldArchive& a) override;

 private:
  double Length(const engine::ComponentRef<engine::PlayableDirector>& d, double& cache) const;
  void Play(const engine::ComponentRef<engine::PlayableDirector>& d) const;
};

}  // namespace Vorkelgame
