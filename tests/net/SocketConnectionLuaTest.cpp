/*
 * Drives a SocketConnection from Lua scripts against a loopback peer and checks what the script's
 * callback receives. The fixture loads the class into a Lua state, and the callbacks write to the
 * global table events through Record; the C++ side pumps until enough entries are there and then
 * compares their text. The cases cover callbacks with and without a self table, closing from
 * inside a callback, garbage collection of connections and rejected constructor arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/SocketConnection.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "SocketTestSupport.h"

namespace {

using testsupport::PumpUntil;
using testsupport::TcpPeer;

class SocketConnectionLuaTest : public sockettest::SocketFixture {
 protected:
  void SetUp() override {
    SocketFixture::SetUp();
    RegisterSocketConnectionLua(state);
    ASSERT_TRUE(state.DoString("PORT = " + std::to_string(peer.port())));
    // Record joins its arguments with spaces, so the values owner, net_connect and 0 become the
    // single entry "owner net_connect 0". Counting with select("#") keeps nil arguments, and the
    // extra parentheses cut the result of select(i, ...) to one value.
    ASSERT_TRUE(state.DoString(R"(
      SocketConnection = require("Vorkelgame.Net.SocketConnection")
      events = {}
      function Record(...)
        local parts = {}
        for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
        events[#events + 1] = table.concat(parts, " ")
      end
    )"));
  }
  void TearDown() override {
    // The Lua state goes first, so connections still held by scripts are finalized while the base
    // fixture is listening and before its last drain.
    state.Close();
    SocketFixture::TearDown();
  }
  // Goes through the global EVAL because DoString reports only success; a chunk that fails gives
  // "<error>", which no expected value equals.
  std::string Eval(const std::string& expr) {
    if (!state.DoString("EVAL = tostring(" + expr + ")")) return "<error>";
    return state.GetTable("_G").Get<std::string>("EVAL").value_or("<none>");
  }
  size_t EventCount() { return state.GetTable("events").Length(); }
  std::string Event(int i) { return state.GetTable("events").Get<std::string>(i).value_or("<none>"); }
  bool WaitEvents(size_t n) {
    return PumpUntil([&] { return EventCount() >= n; });
  }

  TcpPeer peer;
  lua::LuaState state;
};

TEST_F(SocketConnectionLuaTest, ScriptConnectsReceivesAndSends) {
  ASSERT_TRUE(state.DoString(R"(
    local owner = { name = "owner" }
    conn = SocketConnection(function(self, event, value) Record(self.name, event, value) end, owner)
    conn:Connect("127.0.0.1", PORT, 1000)
  )"));
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(WaitEvents(1));
  EXPECT_EQ(Event(1), "owner net_connect 0");
  EXPECT_EQ(Eval("conn.IsConnected"), "true");
  ASSERT_TRUE(peer.SendFrame("hello"));
  ASSERT_TRUE(WaitEvents(2));
  EXPECT_EQ(Event(2), "owner net_data hello");
  ASSERT_TRUE(state.DoString("conn:SendData('ping')"));
  EXPECT_EQ(peer.ReadFrame(), "ping");
  ASSERT_TRUE(state.DoString("conn:Close()"));
  EXPECT_EQ(Eval("conn.IsConnected"), "false");
  EXPECT_TRUE(peer.WaitClosed());
}

TEST_F(SocketConnectionLuaTest, CallbackWithoutSelfAndCloseInsideIt) {
  ASSERT_TRUE(state.DoString(R"(
    conn = SocketConnection(function(event, value)
      Record(event, value)
      if event == "net_data" then conn:Close() end
    end)
    conn:Connect("127.0.0.1", PORT, 0)
  )"));
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(peer.SendFrame("one"));
  ASSERT_TRUE(peer.SendFrame("two"));
  ASSERT_TRUE(WaitEvents(2));
  EXPECT_TRUE(peer.WaitClosed());
  engine::Dispatcher::Main().Drain();
  // The second frame may already be posted when the callback closes the connection, so the queue
  // is drained before checking that "two" never arrived.
  EXPECT_EQ(EventCount(), 2u);
  EXPECT_EQ(Event(1), "net_connect 0");
  EXPECT_EQ(Event(2), "net_data one");
}

TEST_F(SocketConnectionLuaTest, CollectingTheScriptObjectClosesTheConnection) {
  const long handles = lua::LuaRef::LiveCount();
  ASSERT_TRUE(state.DoString(R"(
    local c = SocketConnection(function(event, value) Record(event, value) end)
    c:Connect("127.0.0.1", PORT, 0)
    holder = { c }
  )"));
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(WaitEvents(1));
  ASSERT_TRUE(peer.SendFrame("in flight"));
  // Nothing is pumped between the send and the collection, so the frame cannot have reached the
  // script yet. The second pass lets Lua free what the first one finalized.
  ASSERT_TRUE(state.DoString("holder = nil collectgarbage() collectgarbage()"));
  EXPECT_TRUE(Logged("Socket_Log:~SocketConnection,callback.Dispose()"));
  EXPECT_TRUE(peer.WaitClosed());
  engine::Dispatcher::Main().Drain();
  EXPECT_EQ(EventCount(), 1u);
  EXPECT_EQ(lua::LuaRef::LiveCount(), handles);
}

TEST_F(SocketConnectionLuaTest, AnAbandonedConnectionWhoseCallbackRefersToItIsCollected) {
  const size_t descriptors = testsupport::OpenDescriptorCount();
  const long handles = lua::LuaRef::LiveCount();
  // The callback reaches its own connection twice: as an upvalue and through its self table.
  ASSERT_TRUE(state.DoString(R"(
    local owner = {}
    local conn
    conn = SocketConnection(function(self, event, value) Record(event, value, self.conn == conn) end, owner)
    owner.conn = conn
    conn:Connect("127.0.0.1", PORT, 0)
  )"));
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(WaitEvents(1));
  EXPECT_EQ(Event(1), "net_connect 0 true");
  ASSERT_TRUE(state.DoString("collectgarbage() collectgarbage()"));
  EXPECT_TRUE(Logged("Socket_Log:~SocketConnection,callback.Dispose()"));
  EXPECT_TRUE(peer.WaitClosed());
  // The peer's accepted socket was opened after the baseline count, so it has to go before the
  // counts are compared.
  peer.CloseClient();
  EXPECT_EQ(testsupport::OpenDescriptorCount(), descriptors);  // socket and wake-up pipe closed
  engine::Dispatcher::Main().Drain();
  EXPECT_EQ(EventCount(), 1u);
  EXPECT_EQ(lua::LuaRef::LiveCount(), handles);
}

TEST_F(SocketConnectionLuaTest, ConstructorNeedsAFunction) {
  EXPECT_FALSE(state.DoString("SocketConnection(nil)"));
  EXPECT_FALSE(state.DoString("SocketConnection(42)"));
  ASSERT_TRUE(state.DoString(R"(
    conn = SocketConnection(function(event, value) Record(event, value) end)
    conn:SendData("nobody")
    conn:Connect("127.0.0.1", 70000, 0)
  )"));
  // Sending before connecting adds no event. Port 70000 is above 65535, so Connect reports the
  // failure at once and no pumping is needed.
  EXPECT_EQ(EventCount(), 1u);
  EXPECT_EQ(Event(1), "net_exception 100");
}

}  // namespace
