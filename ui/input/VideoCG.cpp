/*
 * Drives a video player that feeds a raw image, and the timelines of a draw panel. VideoCG finds
 * its neighbours in Awake, subscribes to the player, copies the player's texture to the image in
 * Update and passes two player events on to script functions. Both script functions share one
 * table, m_LuaSelf, as their first argument. PrizeDraw resolves its directors on each use and
 * keeps the last length read.
 */
#include "ui/input/VideoCG.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

void VideoCG::Awake() {
  m_IsAwake = true;
  rawImg = engine::Ref<engine::ui::RawImage>(GetComponent<engine::ui::RawImage>());
  video_ = engine::Ref<engine::VideoPlayer>(GetComponent<engine::VideoPlayer>());
  engine::VideoPlayer* v = video_.get();
  // Without a player on the object nothing is subscribed, and the other methods find video_ empty
  // and do nothing.
  if (!v) return;
  v->set_playOnAwake(false);
  // The callbacks hold a Ref and test it, so an event that arrives after this component is gone is
  // dropped.
  engine::Ref<VideoCG> self(this);
  v->AddPrepareCompleted([self](engine::VideoPlayer*) {
    if (VideoCG* c = self.get()) c->OnPrepared();
  });
  v->AddLoopPointReached([self](engine::VideoPlayer*) {
    if (VideoCG* c = self.get()) c->OnEndReached();
  });
  v->AddErrorReceived([](engine::VideoPlayer*, const std::string& message) {
    engine::Debug::LogError("VideoCG: video error: " + message);
  });
  v->AddFrameDropped([](engine::VideoPlayer*) { engine::Debug::LogError("video frame is dropped"); });
  v->audioOutputMode = engine::VideoPlayer::AudioOutputMode::AudioSource;
  v->SetTargetAudioSource(0, GetComponent<engine::AudioSource>());
}

void VideoCG::set_clip(engine::VideoClip* c) {
  engine::VideoPlayer* v = video_.get();
  if (!v) return;
  m_clip = engine::Ref<engine::VideoClip>(c);
  v->set_clip(c);
}

bool VideoCG::isPlaying() const {
  engine::VideoPlayer* v = video_.get();
  return v && v->isPlaying();
}

void VideoCG::StartPlay(const std::string& name) {
  Logman::Log("==============play-name:" + name);
  engine::VideoPlayer* v = video_.get();
  if (!v) return;
  engine::VideoClip* c = engine::VideoClip::LoadResource(name);
  if (!c) engine::Debug::LogError("VideoCG: no video clip \"" + name + "\" in the packaged resources");
  // When the load failed this sets a null clip, and Play below then refuses to start because it
  // asks for a clip first.
  v->set_clip(c);
  Play();
}

void VideoCG::Play() {
  engine::VideoPlayer* v = video_.get();
  if (v && v->clip() && !v->isPlaying()) v->Play();
}

void VideoCG::Stop() {
  engine::VideoPlayer* v = video_.get();
  if (v && v->isPlaying()) v->Stop();
}

void VideoCG::Pause() {
  engine::VideoPlayer* v = video_.get();
  if (v && v->isPlaying()) v->Pause();
}

void VideoCG::Update() {
  engine::ui::RawImage* img = rawImg.get();
  engine::VideoPlayer* v = video_.get();
  // The texture is handed over again on each frame of playback. After Pause or Stop this is
  // skipped, so the image keeps the last texture it was given.
  if (img && v && v->clip() && v->isPlaying()) img->set_texture(v->texture());
}

void VideoCG::OnPrepared() {
  engine::VideoPlayer* v = video_.get();
  if (!v) return;
  // Preparation alone starts playback if nothing has started it yet; the script function runs
  // after that.
  if (!v->isPlaying()) v->Play();
  if (m_VideoPrepareCallBack) m_VideoPrepareCallBack.Call(static_cast<const lua::LuaRef&>(m_LuaSelf));
}

void VideoCG::OnEndReached() {
  if (!video_) return;
  if (m_VideoEndReachedCallBack) m_VideoEndReachedCallBack.Call(static_cast<const lua::LuaRef&>(m_LuaSelf));
}

void VideoCG::Register(lua::LuaFunction& slot, lua::LuaFunction func, lua::LuaTable self) {
  if (!m_IsAwake)
    engine::Debug::LogError("VideoCG: " + (gameObject() ? gameObject()->name() : std::string()) + " is not activated");
  // The table is shared by both callbacks, so the latest one wins: registering a prepare function
  // with table A and then an end function with table B makes both run with B. An empty table or
  // function leaves the stored one in place.
  if (self) {
    m_LuaSelf.Dispose();
    m_LuaSelf = std::move(self);
  }
  if (func) {
    slot.Dispose();
    slot = std::move(func);
  }
}

void VideoCG::AddVideoPrepareCompleted(lua::LuaFunction func, lua::LuaTable self) {
  Register(m_VideoPrepareCallBack, std::move(func), std::move(self));
}

void VideoCG::AddVideoEndReached(lua::LuaFunction func, lua::LuaTable self) {
  Register(m_VideoEndReachedCallBack, std::move(func), std::move(self));
}

void VideoCG::DisposeAll() {
  m_VideoPrepareCallBack.Dispose();
  m_VideoEndReachedCallBack.Dispose();
  m_LuaSelf.Dispose();
}

void VideoCG::OnDestroy() { DisposeAll(); }

// ---- PrizeDraw --------------------------------------------------------------------------------------

double PrizeDraw::Length(const engine::ComponentRef<engine::PlayableDirector>& d, double& cache) const {
  engine::PlayableDirector* p = d.get(this);
  if (!p) return 0;
  // The cache changes only when the director resolves; otherwise the result is 0 and the old
  // length stays stored.
  cache = p->duration();
  return cache;
}

void PrizeDraw::Play(const engine::ComponentRef<engine::PlayableDirector>& d) const {
  if (engine::PlayableDirector* p = d.get(this)) p->Play();
}

void PrizeDraw::Fields(engine::FieldArchive& a) {
  Camera.Field(a, "Camera", this);
  ItemList.Field(a, "ItemList", this);
  LowOrder.Field(a, "LowOrder", this);
  LowOnce.Field(a, "LowOnce", this);
  LowMultiple.Field(a, "LowMultiple", this);
  HighOrder.Field(a, "HighOrder", this);
  HighOnce.Field(a, "HighOnce", this);
  HighMultiple.Field(a, "HighMultiple", this);
}

}  // namespace Vorkelgame
