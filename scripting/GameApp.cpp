/*
 * Forwards the engine's callbacks to one LuaMain. That object does not exist before the first
 * RunLuaScript, so each forwarder tests m_LuaMgr and an event that arrives earlier is dropped.
 * Init does its UI set-up once but runs the main script on every call, and Start follows only a
 * main script that reported success.
 */
#include "scripting/GameApp.h"

#include "launcher/UiManager.h"
#include "scripting/LuaHelper.h"

namespace Vorkelgame {
namespace {
GameApp* gInstance = nullptr;
}

GameApp::GameApp() { gInstance = this; }

GameApp::~GameApp() {
  // A newer GameApp takes over gInstance in its constructor, so destroying an older one afterwards
  // must leave the pointer to its successor alone.
  if (gInstance == this) gInstance = nullptr;
}

// A destroyed component reads as absent, as every destroyed engine object does.
GameApp* GameApp::Instance() { return gInstance && !gInstance->IsDestroyed() ? gInstance : nullptr; }

void GameApp::Init() {
  if (!mInitialized) {
    mInitialized = true;
    // The UI helper: its fps panel and the eight UI layers under the panel manager's root.
    mLuaHelper = gameObject()->AddComponent<LuaHelper>();
    if (LuaHelper* helper = mLuaHelper.get()) {
      auto* fps = ::UiManager::Instance().GetUI(::UIDefine::eFPSPanel);
      helper->fps = fps ? fps->gameObject() : nullptr;
      if (engine::GameObject* root = UIRoot()) LuaHelper::AddAllLayer(root, 8);
    }
  }
  RunLuaScript();
}

engine::GameObject* GameApp::UIRoot() const { return ::UiManager::Instance().UIRoot.get(); }

void GameApp::RunLuaScript() {
  if (!m_LuaMgr) {
    m_LuaMgr = std::make_unique<LuaMain>();
    m_LuaMgr->Bind(this);
  } else {
    m_LuaMgr->Reset();
  }
  if (m_LuaMgr->RunMainScript()) m_LuaMgr->Start();
}

void GameApp::ReStart() {
  if (m_LuaMgr) m_LuaMgr->ReStart();
}

void GameApp::Update() {
  if (m_LuaMgr) m_LuaMgr->Update();
}

void GameApp::FixedUpdate() {
  if (m_LuaMgr) m_LuaMgr->FixedUpdate();
}

void GameApp::LateUpdate() {
  if (m_LuaMgr) m_LuaMgr->LateUpate();
}

void GameApp::OnApplicationPause(bool paused) {
  if (m_LuaMgr) m_LuaMgr->OnApplicationPause(paused);
}

void GameApp::OnApplicationQuit() {
  if (m_LuaMgr) m_LuaMgr->Destroy();
}

void GameApp::OnLowMemory() {
  if (m_LuaMgr) m_LuaMgr->OnLowMemoryEvent();
}

}  // namespace Vorkelgame
