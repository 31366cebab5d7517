#pragma once
// The application object: the scene component through which the engine drives the scripts. The
// launcher's game-start step adds it to its own scene object and calls Init once; from then on
// every frame, pause, low-memory and quit event of the engine goes to the script globals of the
// one LuaMain. Main thread only.
#include <memory>

#include "engine/scene/Component.h"
#include "scripting/LuaMain.h"

namespace engine {
class GameObject;
}

namespace Vorkelgame {

class GameApp : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.GameApp")

 public:
  GameApp();
  ~GameApp() override;

  // The component, set when it is created; null once it is gone.
  static GameApp* Instance();

  // First call: prepares the UI helpers (once they exist). Every call: RunLuaScript.
  void Init();
  // Creates and binds the LuaMain on the first run, else resets its handles (the state and its
  // registrations stay); then runs the main script and, when it ran, caches the globals.
  void RunLuaScript();
  // Calls the script global "ReStart" on the existing state (a launcher reboot).
  void ReStart();

  // Null until the first RunLuaScript.
  LuaMain* LuaMgr() const { return m_LuaMgr.get(); }
  // The scene object carrying the component.
  engine::GameObject* LoadObj() const { return gameObject(); }
  // The UI root of the panel manager; null while there is none.
  engine::GameObject* UIRoot() const;

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnLowMemory() override;

 private:
  std::unique_ptr<LuaMain> m_LuaMgr;
  engine::Ref<class LuaHelper> mLuaHelper;
  bool mInitialized = false;
};

}  // namespace Vorkelgame
