/*
 * Takes one headless editor run from options to exit code. It checks the project and input script,
 * points the engine at the project and scratch folders, loads the start scene, ticks the frames
 * with scripted input, then reports and tears down. The local rc links the stages: while it is 0
 * the next one runs, and once it is set the frame loop and the reports are skipped but the
 * teardown still happens. The early returns with 2 come before the engine is configured, so they
 * bypass the teardown.
 */
#include "mapeditor/scene/EditorHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/content/EditorAssets.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Application.h"
#include "foundation/ScreenshotFile.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "engine/scene/Transform.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/InputScript.h"
#include "mapeditor/scene/Launcher.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/MapNodeManager.h"
#include "mapeditor/scene/ResourceManager.h"
#include "mapeditor/ui/EditorFont.h"
#include "mapeditor/ui/UIManager.h"

namespace com::vorkelgame::tools {
namespace {

namespace fs = std::filesystem;

// Releases the managers in the reverse of the order in which Launcher::Awake starts them, so
// nodes, areas and grid go before the data they were built from. The event manager follows all of
// them.
void ReleaseEditor() {
  MapNodeManager::Release();
  MapAreaManager::Release();
  MapGridManager::Release();
  ResourceManager::Release();
  UIManager::Release();
  DataManager::Release();
  EventManager::Release();
  engine::AssetDatabase::Refresh();
}

}  // namespace

bool WriteScreenshot(const std::string& path) {
  std::string error;
  if (Vorkelgame::WriteScreenshotFile(path, error)) return true;
  EditorLog::Error("cannot write the screenshot " + path + ": " + error);
  return false;
}

int RunMapEditor(const EditorOptions& o) {
  engine::Dispatcher::Main().BindToCurrentThread();  // the engine's main thread (screen, input, loads)
  std::error_code ec;
  // The overload taking ec reports a missing or unreadable path as false instead of throwing.
  if (o.project.empty() || !fs::is_directory(fs::path(o.project) / "Assets", ec)) {
    std::fprintf(stderr, "valcor-mapeditor: %s is not an editor project (no Assets folder)\n", o.project.c_str());
    return 2;
  }
  InputScript script;
  // The script is parsed before any scene is loaded, so a bad line ends the run at once with its
  // line number.
  if (std::string error; !o.input.empty() && !script.Load(o.input, error)) {
    std::fprintf(stderr, "valcor-mapeditor: input script %s: %s\n", o.input.c_str(), error.c_str());
    return 2;
  }
  // The engine's main thread (the screen, the device profile and the dispatcher belong to it).
  engine::Dispatcher::Main().BindToCurrentThread();
  const fs::path scratch = fs::temp_directory_path(ec) / "valcor-mapeditor";
  engine::Application::Settings s = engine::Application::Current();
  s.persistentDataPath = (scratch / "persistent").string();
  s.temporaryCachePath = (scratch / "cache").string();
  s.streamingAssetsPath = (scratch / "streaming").string();
  s.isEditor = true;
  engine::Application::Configure(s);
  engine::Application::ConfigureEditorProject(fs::absolute(o.project, ec).string());
  // Font references of the editor documents read from now on find the editor font.
  EditorFont::Install();
  // A zero or negative fps falls back to 30, which also avoids dividing by zero. At 30 every tick
  // advances 1/30 s of engine time, however long it really takes.
  const float dt = 1.0f / static_cast<float>(o.fps > 0 ? o.fps : 30);

  int rc = 0;
  auto start = engine::EditorSceneManager::LoadSceneAsyncInPlayMode(kEditorStartScene, engine::LoadSceneMode::Single);
  if (!start) {
    std::fprintf(stderr, "valcor-mapeditor: the project has no start scene %s%s\n", kEditorStartScene,
                 engine::EditorSceneManager::kSceneExtension);
    rc = 1;
  } else {
    // Ticking drives the asynchronous load, here for at most two frames. The launcher has to be
    // awake before a map is opened, because its Awake starts the data manager and registers the
    // listener that loads a map's scene.
    for (int i = 0; i < 2 && !start->isDone(); ++i) engine::Player::Tick(dt);
    if (!engine::SceneManager::FindObjectOfType<Launcher>()) {
      std::fprintf(stderr, "valcor-mapeditor: the start scene holds no launcher\n");
      rc = 1;
    } else if (!o.open.empty() && !DataManager::I().OpenMapFile(o.open)) {
      std::fprintf(stderr, "valcor-mapeditor: cannot open %s\n", o.open.c_str());
      rc = 1;
    }
  }
  // Frames count from 0, hence the + 1: with a last event on frame 90 and 60 frames asked for, 91
  // run. An empty script yields 0 and leaves the option in charge.
  const int frames = std::max(o.frames, script.lastFrame() + 1);
  for (int i = 0; rc == 0 && i < frames && !engine::Application::isQuitting(); ++i) {
    // Input goes in before the tick so that the frame an event names already sees it.
    script.Inject(i);
    engine::Player::Tick(dt);
  }
  // Checked again after the loop because the map's scene loads during the frames, and
  // Launcher::OnLoadScene returns to the previous map if that load is refused. The map summary
  // below relies on this check when it dereferences the file.
  if (rc == 0 && !o.open.empty() && !DataManager::I().curSceneNodeFile()) rc = 1;
  if (rc == 0 && !o.screenshot.empty() && !WriteScreenshot(o.screenshot)) rc = 1;
  if (rc == 0 && DataManager::I().exportFailures > 0) {
    std::fprintf(stderr, "valcor-mapeditor: %d export(s) failed and wrote nothing\n", DataManager::I().exportFailures);
    rc = 1;
  }
  // The designer's validation messages (trace level) go to stderr with their level.
  for (const auto& m : EditorLog::Messages()) {
    if (m.level == EditorLog::Level::Trace) std::fprintf(stderr, "trace: %s\n", m.text.c_str());
    else std::fprintf(stdout, "%s\n", m.text.c_str());
  }
  if (rc == 0 && !o.input.empty()) {
    std::fprintf(stdout, "input: %zu events over %d frames\n", script.events.size(), frames);
    if (CameraManager* m = CameraManager::Current(); m && m->main()) {
      const engine::Vector3 p = m->main()->transform()->position();
      std::fprintf(stdout, "camera: %s view at (%.2f, %.2f, %.2f)\n", m->viewState == ViewState::eTop ? "top" : "game", p.x, p.y, p.z);
    }
  }
  if (rc == 0 && !o.open.empty())
    std::fprintf(stdout, "map %s: %d rows, %d cols, %zu areas, %zu nodes\n", DataManager::I().curSceneNodeFile()->fileName.c_str(),
                 MapGridManager::I().rows, MapGridManager::I().cols, MapAreaManager::I().GetAreas().size(),
                 MapNodeManager::I().nodes.size());
  // Reached after failures too. It has to follow the reports, which still read the managers.
  ReleaseEditor();
  engine::Player::Shutdown();
  return rc;
}

}  // namespace com::vorkelgame::tools
