#pragma once
// The tween runner of the UI components, one per scene object: scales an object from one value to
// another over `time` seconds of game time, and holds the script handles of a tween's completion.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

namespace engine {
class GameObject;
}

namespace Vorkelgame::Tween {

class TweenController : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Tween.TweenController")
 public:
  float time = 0.3f;                              // seconds of a tween
  engine::Ref<engine::GameObject> animGameObj;    // the object animated
  engine::Vector3 fromPos;                        // start position of a move
  lua::LuaFunction luaCallback;                   // script completion callback
  lua::LuaTable luaSelf;                          // its script table

  // Scales `obj` from `fromScale` to `toScale` over `time` (at once when time is 0 or less).
  // `isOpenOnlyType`: the tween only plays forwards and is not reversed when it ends.
  void StartScale(engine::GameObject* obj, engine::Vector3 fromScale, engine::Vector3 toScale, bool isOpenOnlyType);
  bool isPlaying() const { return mPlaying; }
  bool isOpenOnlyType() const { return mOpenOnly; }

  // Stops the running tween where it is.
  void Dispose();
  // Dispose, then disposes the completion-callback and self-table handles (when set).
  void DisposeAll();

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Apply(float t);
  engine::Ref<engine::GameObject> mTarget;
  engine::Vector3 mFrom, mTo;
  float mElapsed = 0.0f;
  bool mPlaying = false;
  bool mOpenOnly = false;
};

}  // namespace Vorkelgame::Tween
