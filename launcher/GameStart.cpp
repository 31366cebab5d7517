#include "launcher/GameStart.h"

#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"
#include "foundation/StandbyProtection.h"
#include "launcher/Launcher.h"
#include "scripting/GameApp.h"
#include "scripting/LuaHelper.h"

namespace Vorkelgame::Core::Launch::Runtime {

LauncherOperation GameStart::Init(bool) {
  Logman::Log("Game start");
  if (GameApp* app = GameApp::Instance()) {
    LuaHelper::InitLanguage();
    app->ReStart();
    return LauncherOperation::NextStep;
  }
  LuaHelper::InitLanguage();
  engine::GameObject* host = Launcher::Instance()->gameObject();
  host->AddComponent<GameApp>();
  host->AddComponent<StandbyProtection>();
  if (GameApp* app = GameApp::Instance()) app->Init();
  return LauncherOperation::NextStep;
}

}  // namespace Vorkelgame::Core::Launch::Runtime
