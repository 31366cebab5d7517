// Camera registry: the registry table for its edge sequences, the plane cache and the "Ignore" layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "support/EngineFixture.h"
#include "world/camera/CameraManager.h"

using Vorkelgame::CameraManager;
using T = CameraManager::ECameraType;

namespace {

class CameraManagerTest : public testsupport::EngineTest {
 protected:
  // Fetches the instance anew on each call, so that a test can go on with a fresh manager after
  // Destroy.
  CameraManager& cm() { return CameraManager::Instance(); }
  // A camera tagged "MainCamera" is what Main() falls back to when none is registered; an untagged
  // one has to be registered to be found.
  engine::Camera* NewCamera(const std::string& name, bool tagged = false) {
    auto* go = engine::GameObject::Create(name);
    if (tagged) go->set_tag("MainCamera");
    return go->AddComponent<engine::Camera>();
  }
  static void Kill(engine::Camera* c) { engine::Object::DestroyImmediate(c->gameObject()); }
  // The error lines logged since the last call, joined by "|".
  std::string Errors() {
    // Picks out the error lines but clears the whole log, so warnings and plain messages are
    // dropped along with them.
    std::string out;
    for (const auto& line : log_->Lines())
      if (line.type == engine::LogType::Error) out += (out.empty() ? "" : "|") + line.text;
    log_->Clear();
    return out;
  }
};

TEST_F(CameraManagerTest, RegistryTableOfEdgeSequences) {
  engine::Camera* tagged = NewCamera("Tagged", true);
  engine::Camera* a = NewCamera("A");
  engine::Camera* b = NewCamera("B");
  // The expectation is a function because it is evaluated after the action, when cameras may have
  // been created, destroyed or replaced.
  struct Step {
    const char* event;
    std::function<engine::Camera*()> action;  // returns what Main or UI gives afterwards
    std::function<engine::Camera*()> expected;
    std::string logged;
  };
  auto main = [&] { return cm().Main(); };
  // The order of the steps matters, as each one starts from the registry the previous one left.
  // Main goes from the tagged camera to A, then to B; unregistering A leaves B in place;
  // destroying B brings the tagged camera back, and destroying that one leaves none. Type 7 has no
  // name, so its error shows the number. A dead UI camera reads as null although its entry stays,
  // which is why the next registration of that type logs an error.
  const std::vector<Step> steps = {
      {"first Main takes the tagged camera", main, [&] { return tagged; }, ""},
      {"registered Main replaces the fallback silently",
       [&] { cm().RegistCamera(T::Main, a); return cm().Main(); }, [&] { return a; }, ""},
      {"same camera again changes nothing", [&] { cm().RegistCamera(T::Main, a); return cm().Main(); },
       [&] { return a; }, ""},
      {"another Main wins with an error", [&] { cm().RegistCamera(T::Main, b); return cm().Main(); },
       [&] { return b; }, "Main camera already regist"},
      {"stale unregister keeps the newer entry", [&] { cm().UnRegistCamera(T::Main, a); return cm().Main(); },
       [&] { return b; }, "A camera already unregist"},
      {"unregister of an empty type is silent", [&] { cm().UnRegistCamera(T::UI, a); return cm().UI(); },
       [] { return nullptr; }, ""},
      {"UI registered", [&] { cm().RegistCamera(T::UI, a); return cm().UI(); }, [&] { return a; }, ""},
      {"undefined type prints its number", [&] { cm().RegistCamera(T(7), a); cm().RegistCamera(T(7), b); return b; },
       [&] { return b; }, "7 camera already regist"},
      {"destroyed registered Main logs once and falls back", [&] { Kill(b); return cm().Main(); },
       [&] { return tagged; }, "Main camera already destroy!"},
      {"the fallback is kept", main, [&] { return tagged; }, ""},
      {"destroyed fallback is dropped without a log; nothing tagged", [&] { Kill(tagged); return cm().Main(); },
       [] { return nullptr; }, "Camera.main is null!"},
      {"no camera logs on every call", main, [] { return nullptr; }, "Camera.main is null!"},
      {"dead UI reads as none, entry kept", [&] { Kill(a); return cm().UI(); }, [] { return nullptr; }, ""},
      {"registering over a dead entry", [&] { cm().RegistCamera(T::UI, NewCamera("C")); return cm().UI(); },
       [&] { return cm().UI(); }, "Regist camera is null"},
      {"unregister of the registered camera", [&] { cm().UnRegistCamera(T::UI, cm().UI()); return cm().UI(); },
       [] { return nullptr; }, ""},
  };
  // Drops what was logged while the cameras were set up, so that the first step starts with an
  // empty log.
  Errors();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.event);
    engine::Camera* got = s.action();
    EXPECT_EQ(got, s.expected());
    EXPECT_EQ(Errors(), s.logged);
  }
  // UI() also returns null for a dead camera, so the entry itself is checked to show that
  // unregistering removed it.
  EXPECT_EQ(cm().Entry(T::UI), nullptr);
}

TEST_F(CameraManagerTest, FallbackEntryIsMarkedAndContainersArePooled) {
  engine::Camera* tagged = NewCamera("Tagged", true);
  ASSERT_EQ(cm().Main(), tagged);
  const CameraManager::CameraContainer* entry = cm().Entry(T::Main);
  ASSERT_NE(entry, nullptr);
  // The flag tells an entry that Main() made from the tagged camera from one that was registered.
  // It explains why a registered camera may replace the first kind without an error.
  EXPECT_TRUE(entry->FromMainCamera);
  EXPECT_EQ(entry->CameraType, T::Main);
  engine::Camera* a = NewCamera("A");
  cm().RegistCamera(T::Main, a);
  // The fallback's container went back to the pool (reset) and came out again for A.
  EXPECT_EQ(cm().Entry(T::Main), entry);
  // The pointer was taken before A was registered and now shows A's values, since the container
  // was reused. A leftover true here would mean that it came out of the pool without a reset.
  EXPECT_FALSE(entry->FromMainCamera);
  EXPECT_EQ(entry->Camera.get(), a);
  CameraManager::CameraContainer c;
  c.Init(T::UI, a);
  // Set by hand so that Reset has a value to clear.
  c.FromMainCamera = true;
  c.Reset();
  EXPECT_EQ(c.CameraType, T::None);
  EXPECT_EQ(c.Camera.get(), nullptr);
  EXPECT_FALSE(c.FromMainCamera);
}

TEST_F(CameraManagerTest, FrustumPlanesAreCachedPerFrameAndEmptyWithoutCamera) {
  auto none = cm().GetMainCameraFrustumPlanes(false);
  // Without a camera the result is an empty array, not null, so callers can loop over it
  // unchecked.
  EXPECT_TRUE(none->empty());
  engine::Camera* cam = NewCamera("Main", true);
  // No stamp was taken without a camera: the same frame now computes planes.
  auto first = cm().GetMainCameraFrustumPlanes(false);
  ASSERT_EQ(first->size(), 6u);
  EXPECT_EQ(cm().GetMainCameraFrustumPlanes(false), first);  // the same array in a frame
  cam->transform()->set_position({0, 0, 50});
  auto forced = cm().GetMainCameraFrustumPlanes(true);
  // A forced call builds a new array and leaves the old one as it was, so a caller that still
  // holds the first keeps consistent planes.
  EXPECT_NE(forced, first);
  EXPECT_EQ(cm().GetMainCameraFrustumPlanes(false), forced);  // unforced calls see the newest
  // The camera moved 50 along z, so this plane's distance must differ; a mere copy of the cached
  // planes would be caught here.
  EXPECT_NE((*forced)[4].distance, (*first)[4].distance);
  // The camera stays where it is, so the new array below comes from the change of frame alone.
  Tick();
  auto next = cm().GetMainCameraFrustumPlanes(false);
  EXPECT_NE(next, forced);
  Kill(cam);
  // Moves past the frame the cached planes belong to, so that the next call has to look for a
  // camera again and finds none.
  Tick();
  EXPECT_TRUE(cm().GetMainCameraFrustumPlanes(false)->empty());
}

TEST_F(CameraManagerTest, IgnoreLayerIsLookedUpOnce) {
  engine::LayerMask::ResetLayerNames();
  EXPECT_EQ(cm().IgnoreLayer(), -1);  // the project has no "Ignore" layer
  engine::LayerMask::SetLayerName(20, "Ignore");
  // A failed lookup is remembered like a successful one: -1 stays even though the layer now
  // exists.
  EXPECT_EQ(cm().IgnoreLayer(), -1);  // never looked up again
  // The remembered value belongs to the instance, so the new one looks the name up again and finds
  // layer 20.
  CameraManager::Destroy();
  EXPECT_EQ(cm().IgnoreLayer(), 20);
  // Layer names are not part of the manager, so they are put back for the tests that follow.
  engine::LayerMask::ResetLayerNames();
}

// Level 2 logs an error, 1 a warning, 0 a plain message, and 3 logs nothing. With the last
// argument true, a message appears only while the application is playing; with false it also
// appears at editor time.
TEST_F(CameraManagerTest, PrintLogLevelsAndEditorTime) {
  CameraManager::printLog("e", 2, true);
  CameraManager::printLog("w", 1, true);
  CameraManager::printLog("l", 0, true);
  CameraManager::printLog("x", 3, true);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "e"), 1);
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "w"), 1);
  EXPECT_EQ(log_->Count(engine::LogType::Log, "l"), 1);
  EXPECT_FALSE(log_->Contains("x"));
  engine::Application::Settings s = engine::Application::Current();
  s.isPlaying = false;
  engine::Application::Configure(s);
  log_->Clear();
  CameraManager::printLog("quiet", 2, true);
  CameraManager::printLog("loud", 2, false);
  EXPECT_FALSE(cm().Main());  // "Camera.main is null!" is not logged at editor time
  // "quiet" and the missing-camera error would both appear in this joined text if they had been
  // logged.
  EXPECT_EQ(Errors(), "loud");
  // Puts play mode back for later tests, since the settings are held by the application and not by
  // this fixture.
  s.isPlaying = true;
  engine::Application::Configure(s);
}

}  // namespace
