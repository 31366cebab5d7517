/*
 * Checks that AssemblyLinker passes a message id and its parameter map to the registered
 * listeners, and that the list may change during a send. An owner pointer and a handler name
 * together pick the entry to remove, but Send takes neither and reaches listeners under different
 * names. The list is shared between tests, so each one has to leave it empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AssemblyLinker.h"

using namespace Vorkelgame::Core::Runtime;

namespace {

// Records each message as name:number:text. The listener captures this, so the object must stay
// where it is and the destructor has to remove what Listen added. It loops because RemoveListener
// takes one entry at a time and Listen may have run more than once.
struct Receiver {
  std::vector<std::string> got;
  void Listen(const std::string& handler = "message") {
    AssemblyLinker::AddListener(this, handler, [this](MessageDefine id, const MessageParam& p) {
      got.push_back(std::string(ToString(id)) + ":" + std::to_string(static_cast<int>(id)) + ":" +
                    ParamText(p, "PanelId") + ParamText(p, "param"));
    });
  }
  ~Receiver() {
    while (AssemblyLinker::HasListener(this, "message")) AssemblyLinker::RemoveListener(this, "message");
    while (AssemblyLinker::HasListener(this, "other")) AssemblyLinker::RemoveListener(this, "other");
  }
};

}  // namespace

// ParamText gives an empty string for a missing key, so joining "PanelId" and "param" shows
// whichever was sent. ParamInt returns its default instead, and ParamCallback an empty function.
TEST(MessageBusTest, MessagesReachTheirListenerWithIdAndMap) {
  EXPECT_EQ(static_cast<int>(MessageDefine::OpenUI), 0);
  EXPECT_EQ(static_cast<int>(MessageDefine::CloseUI), 1);
  EXPECT_EQ(static_cast<int>(MessageDefine::RecordPoint), 2);

  Receiver r;
  r.Listen();
  bool okCalled = false;
  MessageParam open{{"content", std::string("更新?")},
                    {"ok", std::string("OK")},
                    {"okCallBack", MessageCallback([&] { okCalled = true; })},
                    {"PanelId", 1}};
  AssemblyLinker::Send(MessageDefine::OpenUI, open);
  AssemblyLinker::Send(MessageDefine::CloseUI, {{"PanelId", 3}});
  AssemblyLinker::Send(MessageDefine::RecordPoint, {{"param", std::string("Step_Check")}});
  EXPECT_EQ(r.got, (std::vector<std::string>{"OpenUI:0:1", "CloseUI:1:3", "RecordPoint:2:Step_Check"}));

  ParamCallback(open, "okCallBack")();
  EXPECT_TRUE(okCalled);
  EXPECT_FALSE(ParamCallback(open, "cancelCallBack"));
  EXPECT_EQ(ParamInt(open, "PanelId", 0), 1);
  EXPECT_EQ(ParamInt(open, "missing", -1), -1);
  EXPECT_EQ(ParamText(open, "content"), "更新?");
}

TEST(MessageBusTest, SendWithoutListenersDoesNothing) {
  ASSERT_EQ(AssemblyLinker::ListenerCount(), 0u);
  AssemblyLinker::Send(MessageDefine::OpenUI, {});
  EXPECT_EQ(AssemblyLinker::ListenerCount(), 0u);
}

TEST(MessageBusTest, RemoveTakesTheLastMatchingEntryOnly) {
  Receiver a, b;
  a.Listen();
  a.Listen();
  b.Listen();
  a.Listen("other");
  AssemblyLinker::RemoveListener(&a, "message");
  AssemblyLinker::Send(MessageDefine::CloseUI, {{"PanelId", 2}});
  EXPECT_EQ(a.got.size(), 2u);  // one "message" listener and "other"
  EXPECT_EQ(b.got.size(), 1u);
  AssemblyLinker::RemoveListener(&b, "nothing");  // no match: nothing changes
  // Left are one "message" and one "other" for a, and one "message" for b.
  EXPECT_EQ(AssemblyLinker::ListenerCount(), 3u);
}

// The three ints serve only as owner addresses. The second listener is removed before its turn and
// skipped, the third is still reached, and "late" has to wait for the next Send.
TEST(MessageBusTest, ListenerRemovingItselfOrAnotherDuringSendKeepsTheWalkValid) {
  std::vector<std::string> got;
  int a, b, c;
  AssemblyLinker::AddListener(&a, "h", [&](MessageDefine, const MessageParam&) {
    got.push_back("a");
    AssemblyLinker::RemoveListener(&a, "h");
    AssemblyLinker::RemoveListener(&b, "h");
    AssemblyLinker::AddListener(&a, "late", [&](MessageDefine, const MessageParam&) { got.push_back("late"); });
  });
  AssemblyLinker::AddListener(&b, "h", [&](MessageDefine, const MessageParam&) { got.push_back("b"); });
  AssemblyLinker::AddListener(&c, "h", [&](MessageDefine, const MessageParam&) { got.push_back("c"); });
  AssemblyLinker::Send(MessageDefine::RecordPoint, {});
  EXPECT_EQ(got, (std::vector<std::string>{"a", "c"}));
  got.clear();
  AssemblyLinker::Send(MessageDefine::RecordPoint, {});
  EXPECT_EQ(got, (std::vector<std::string>{"c", "late"}));
  // The remaining lambdas refer to got in this stack frame, so they must be gone before the test
  // returns.
  AssemblyLinker::RemoveListener(&c, "h");
  AssemblyLinker::RemoveListener(&a, "late");
  EXPECT_EQ(AssemblyLinker::ListenerCount(), 0u);
}
