// The desktop album picker answers "openAlbum"(name) with its configured message to that object.
#include <gtest/gtest.h>

#include "engine/host/DesktopAlbum.h"
#include "engine/host/HostActivity.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Stores method and text as one string, "method(text)", so a single list comparison covers names,
// arguments and order.
struct Inbox : engine::Behaviour {
  std::vector<std::string> got;
  bool OnMessage(const std::string& method, const std::string& text) override {
    got.push_back(method + "(" + text + ")");
    return true;
  }
};

class DesktopAlbumTest : public testsupport::EngineTest {
 protected:
  // The host activity outlives a test, so it is reset on both sides: no handler from another test
  // answers here, and none installed here stays behind.
  void SetUp() override {
    EngineTest::SetUp();
    engine::HostActivity::Reset();
  }
  void TearDown() override {
    engine::HostActivity::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(DesktopAlbumTest, OpenAlbumPostsTheConfiguredMessageToTheNamedObject) {
  auto* inbox = engine::GameObject::Create("Receiver")->AddComponent<Inbox>();
  auto& host = engine::HostActivity::Current();
  const engine::DesktopAlbum answers[] = {engine::DesktopAlbum::PickFile("/p/a.png"),
                                          engine::DesktopAlbum::PickBase64("AAAA"), engine::DesktopAlbum::Cancel("x"),
                                          engine::DesktopAlbum::TypeError("heic")};
  // Each Install takes over from the one before, so every round adds one message, four in all. The
  // unknown receiver and the call without arguments must add nothing and must not fail.
  for (const auto& a : answers) {
    a.Install(host);
    host.Call("openAlbum", {std::string("Receiver")});
    host.Call("openAlbum", {std::string("Nobody")});
    host.Call("openAlbum");
  }
  // The calls only queue their messages, so the order of the four is kept until the Tick below
  // delivers them.
  EXPECT_TRUE(inbox->got.empty());  // delivered on the main thread's next frame
  Tick();
  EXPECT_EQ(inbox->got, (std::vector<std::string>{"GetPhotoPath(/p/a.png)", "PickImageCallBack_Base64(AAAA)",
                                                   "ImagePickerCancel(x)", "PickImageTypeError(heic)"}));
}

}  // namespace
