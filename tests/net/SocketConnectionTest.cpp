/*
 * Runs SocketConnection against a real loopback peer and checks the exact sequence of events it
 * reports, along with its log lines, telemetry and descriptor count. Events travel from the
 * connection's reader and writer through the main dispatcher to an EventRecorder, so the tests
 * pump or drain the dispatcher before they look at results. A final drain before a size check
 * proves that no late event follows. The cases run from plain traffic through peer faults and
 * failed connects to closing or destroying the connection at awkward moments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/SocketConnection.h"
#include "net/SocketDefine.h"
#include "SocketTestSupport.h"

namespace {

using sockettest::NoisyText;
using testsupport::PumpUntil;
using testsupport::EventRecorder;
using testsupport::PeerCodec;
using testsupport::SocketEvent;
using testsupport::TcpPeer;

// The number tells the failing stage: 100 for connecting, 101 for reading, 102 for writing. A
// disconnect also carries 101, so it differs from a read failure only by its name.
const SocketEvent kConnected{"net_connect", 0};
const SocketEvent kConnectFailed{"net_exception", 100};
const SocketEvent kReadFailed{"net_exception", 101};
const SocketEvent kWriteFailed{"net_exception", 102};
const SocketEvent kDisconnected{"net_disconnect", 101};
SocketEvent Data(std::string text) { return {"net_data", std::move(text)}; }

// Turns events into text so that whole sequences can be compared in one expectation and a mismatch
// prints both lists.
std::vector<std::string> Names(const std::vector<SocketEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(testsupport::ToString(e));
  return out;
}

class SocketConnectionTest : public sockettest::SocketFixture {
 protected:
  // Connects conn to peer and accepts it there.
  void Open(SocketConnection& conn, TcpPeer& peer, int sendTimeout = 0) {
    conn.Connect("127.0.0.1", peer.port(), sendTimeout);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(recorder.WaitFor(1));
    ASSERT_EQ(recorder.events()[0], kConnected);
    ASSERT_TRUE(conn.IsConnected());
  }

  // Being a fixture member, it outlives the connections that tests create as locals, and so stays
  // valid for their callbacks.
  EventRecorder recorder;
};

TEST_F(SocketConnectionTest, RoundTripWithTheLoopbackPeer) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  EXPECT_FALSE(conn.IsConnected());
  Open(conn, peer);
  EXPECT_TRUE(Logged("Socket_Log:SocketConnection.Connect() succeeded Handle:"));
  EXPECT_TRUE(Logged("host time:00:00:"));

  conn.SendData("ping");
  EXPECT_EQ(peer.ReadFrame(), "ping");
  ASSERT_TRUE(peer.SendFrame("pong"));
  ASSERT_TRUE(recorder.WaitFor(2));
  EXPECT_EQ(recorder.events()[1], Data("pong"));

  conn.Close();
  EXPECT_FALSE(conn.IsConnected());
  EXPECT_TRUE(peer.WaitClosed());
  engine::Dispatcher::Main().Drain();
  // Still the connect event and "pong": closing from this side reports no disconnect and records
  // no telemetry.
  EXPECT_EQ(recorder.size(), 2u);
  EXPECT_TRUE(RecordPointManager::Instance().Recorded().empty());
}

TEST_F(SocketConnectionTest, ReaderDeliversEveryFrameShapeInOrder) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  Open(conn, peer);
  const std::string big = NoisyText(15000);
  const std::string bigFrame = PeerCodec::Frame(big, peer.key());
  // The frame starts with eight digits giving the body length, hence the minus 8. A body of at
  // least 12000 bytes needs three or more reads of up to 5120 bytes.
  ASSERT_GE(bigFrame.size() - 8, 12000u);
  // Empty text, an empty frame (no message), two frames in one write, a body over two read pieces.
  ASSERT_TRUE(peer.Send(PeerCodec::Frame("", peer.key()) + "00000000" + PeerCodec::Frame("hello", peer.key()) +
                        bigFrame));
  // One connect event and three texts. The frame "00000000" must add nothing, while the frame
  // holding an empty text must add an event.
  ASSERT_TRUE(recorder.WaitFor(4));
  // A header split over two writes.
  const std::string split = PeerCodec::Frame("split", peer.key());
  // Only half of the eight header digits go out here, so the reader must keep them until the rest
  // arrives.
  ASSERT_TRUE(peer.Send(split.substr(0, 4)));
  ASSERT_TRUE(peer.Send(split.substr(4)));
  ASSERT_TRUE(recorder.WaitFor(5));
  EXPECT_EQ(Names(recorder.events()),
            Names({kConnected, Data(""), Data("hello"), Data(big), Data("split")}));

  size_t pieces = 0, total = 0;
  for (const auto& l : LinesStartingWith("[Network] recv content byte length:")) {
    size_t n = std::stoul(l.substr(std::string("[Network] recv content byte length:").size()));
    EXPECT_LE(n, 5120u);
    total += n;
    if (n <= 5120) ++pieces;
  }
  // Body bytes only: 8 for the empty text, 13 for "hello", then the big and the split body with
  // their headers taken off. The frame of length zero adds no bytes.
  EXPECT_EQ(total, 8u + 13u + (bigFrame.size() - 8) + (split.size() - 8));
  EXPECT_GE(pieces, 3u + 3u);  // three small bodies and at least three pieces of the big one
}

TEST_F(SocketConnectionTest, WriterSendsOneFrameEachInQueueOrder) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  Open(conn, peer);
  const std::string big = NoisyText(60000);
  conn.SendData("");
  conn.SendData("hello");
  conn.SendData(big);
  const std::string emptyFrame = PeerCodec::Frame("", peer.key());
  // Compared as raw bytes, which shows that an empty text still goes out as a complete frame and
  // is not skipped.
  EXPECT_EQ(peer.Read(emptyFrame.size()), emptyFrame);
  EXPECT_EQ(peer.ReadFrame(), "hello");
  EXPECT_EQ(peer.ReadFrame(), big);
  // Successful sends report nothing to the callback, so the connect event remains alone.
  EXPECT_EQ(recorder.size(), 1u);
}

TEST_F(SocketConnectionTest, MessageTextsStayOutOfTheLogUnlessSwitchedOn) {
  for (bool logTexts : {false, true}) {
    SCOPED_TRACE(logTexts);
    SocketSettings s = SocketSettings::Current();
    s.logMessageTexts = logTexts;
    ASSERT_TRUE(SocketSettings::SetCurrent(s));
    // Without this the second round would also search the lines of the first.
    lines_.clear();
    EventRecorder events;
    TcpPeer peer;
    // Declared after the recorder and the peer, so it is destroyed first, while the recorder its
    // callback writes to still exists.
    SocketConnection conn(events.Callback());
    conn.Connect("127.0.0.1", peer.port(), 0);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(events.WaitFor(1));
    conn.SendData("SECRET-OUT");
    EXPECT_EQ(peer.ReadFrame(), "SECRET-OUT");
    ASSERT_TRUE(peer.SendFrame("SECRET-IN"));
    ASSERT_TRUE(events.WaitFor(2));
    conn.Close();
    engine::Dispatcher::Main().Drain();
    // Comparing with logTexts checks both directions: the text must be absent when the switch is
    // off and present when it is on. The search covers whole lines, so a text in the middle of
    // some other message is found too.
    EXPECT_EQ(LoggedAnywhere("SECRET-OUT"), logTexts);
    EXPECT_EQ(LoggedAnywhere("SECRET-IN"), logTexts);
    EXPECT_EQ(Logged("[Socket] Send SECRET-OUT"), logTexts);
    EXPECT_EQ(Logged("[Network] call to lua content:SECRET-IN"), logTexts);
    EXPECT_EQ(Logged("[Network] Socket_Log:ReceiveHead readBuffer:\r\n"), logTexts);
  }
}

// One row of the fault table: configure adjusts the settings before the connection is made, play
// makes the peer misbehave, and the remaining fields say what must follow. Both telemetry and line
// are compared as prefixes, so a row can leave out a variable tail such as the system's error text
// after "recv:".
struct Fault {
  const char* name;
  // A plain function pointer, so the lambdas given here cannot capture anything.
  void (*configure)(SocketSettings&);
  std::function<void(TcpPeer&)> play;
  SocketEvent event;
  bool peerStaysOpen;  // the peer keeps its end open and reads what the client sends
  std::string telemetry;
  std::string line;
};

TEST_F(SocketConnectionTest, PeerFaultsGiveExactlyTheirEvents) {
  auto none = [](SocketSettings&) {};
  const std::vector<Fault> faults = {
      {"close mid-header", none,
       [](TcpPeer& p) {
         // Four of the eight header digits, then the end of the stream.
         p.Send("0000");
         p.CloseClient();
       },
       kDisconnected, false, "File:PacketReader Line:90 Error:Socket_Log:ReceiveHead收到的数据为:0 字节",
       "Socket_Log:ReceiveHead收到的数据为:0 字节"},
      {"close mid-body", none,
       [](TcpPeer& p) {
         // The header 00000100 announces 100 bytes, but only the ten bytes 0123456789 follow
         // before the close.
         p.Send("000001000123456789");
         p.CloseClient();
       },
       kDisconnected, false, "File:PacketReader Line:172 Error:Socket_Log:ReceiveContent收到的数据为:0 字节",
       "Socket_Log:ReceiveContent收到的数据为:0 字节"},
      {"close between frames", none,
       [](TcpPeer& p) { p.CloseClient(); },
       kDisconnected, false, "File:PacketReader Line:90 Error:", "Socket_Log:ReceiveHead"},
      {"reset", none, [](TcpPeer& p) { p.ResetClient(); }, kReadFailed, false,
       "File:PacketReader Line:137 Error:recv:", "Socket_Log:PacketReader ReceiveHead Exception"},
      {"header not digits", none, [](TcpPeer& p) { p.Send("12ab5678"); }, kReadFailed, true,
       "File:PacketReader Line:137 Error:Socket_Log:包体长度解析错误12ab5678",
       "Socket_Log:PacketReader ReceiveHead ExceptionSocket_Log:包体长度解析错误12ab5678"},
      {"negative length", none, [](TcpPeer& p) { p.Send("-0000001"); }, kReadFailed, true,
       "File:PacketReader Line:137 Error:", "Socket_Log:PacketReader ReceiveHead Exception"},
      {"length over the maximum", [](SocketSettings& s) { s.maxBodyLength = 1000; },
       [](TcpPeer& p) { p.Send("00001001"); }, kReadFailed, true,
       "File:PacketReader Line:137 Error:the length header 00001001 exceeds",
       "Socket_Log:PacketReader ReceiveHead Exception"},
      {"body that does not inflate", none, [](TcpPeer& p) { p.Send("000000100123456789"); }, kReadFailed,
       true, "File:PacketReader Line:202 Error:", "Socket_Log:PacketReader ReceiveContent Exception"},
      {"body that inflates past the maximum", [](SocketSettings& s) { s.maxTextLength = 1000; },
       [](TcpPeer& p) { p.SendFrame(std::string(2000, 'a')); }, kReadFailed, true,
       "File:PacketReader Line:202 Error:inflate failed: the text exceeds 1000 bytes",
       "Socket_Log:PacketReader ReceiveContent Exception"},
  };
  // Each row gets fresh settings, telemetry, log lines, peer and connection, so one fault cannot
  // leak into the next row's counts.
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    SocketSettings saved = SocketSettings::Current();
    SocketSettings s = saved;
    f.configure(s);
    ASSERT_TRUE(SocketSettings::SetCurrent(s));
    RecordPointManager::Instance().ClearRecorded();
    lines_.clear();

    EventRecorder events;
    TcpPeer peer;
    SocketConnection conn(events.Callback());
    conn.Connect("127.0.0.1", peer.port(), 0);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(events.WaitFor(1));
    // A good frame ahead of the fault proves that the reader was working, and that what came
    // before the fault is still delivered.
    ASSERT_TRUE(peer.SendFrame("before"));
    // Texts the script queued before the fault is seen, and one after it, all go out in order: the
    // fault stops only the reader.
    if (f.peerStaysOpen) {
      conn.SendData("queued 1");
      conn.SendData("queued 2");
    }
    f.play(peer);
    // Connect, "before" and the fault make three.
    ASSERT_TRUE(events.WaitFor(3));
    if (f.peerStaysOpen) {
      conn.SendData("after the fault");
      EXPECT_EQ(peer.ReadFrame(), "queued 1");
      EXPECT_EQ(peer.ReadFrame(), "queued 2");
      EXPECT_EQ(peer.ReadFrame(), "after the fault");
    }
    engine::Dispatcher::Main().Drain();
    EXPECT_EQ(Names(events.events()), Names({kConnected, Data("before"), f.event}));  // one event

    auto points = RecordPointManager::Instance().Recorded();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].param, "Game_Socket_Error");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(points[0].extraMsg.rfind(f.telemetry, 0), 0u) << points[0].extraMsg;
    EXPECT_TRUE(Logged(f.line));
    // The connection stays as it is until the script closes it.
    EXPECT_TRUE(conn.IsConnected());
    conn.Close();
    engine::Dispatcher::Main().Drain();
    // Closing after a fault adds no second report.
    EXPECT_EQ(events.size(), 3u);
    ASSERT_TRUE(SocketSettings::SetCurrent(saved));
  }
}

TEST_F(SocketConnectionTest, AfterTheServerClosesSendsAreStillWritten) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  Open(conn, peer);
  // Ends only the peer's sending direction. The client sees the end of the stream, yet the peer
  // can still read what the client writes.
  peer.ShutdownSend();
  ASSERT_TRUE(recorder.WaitFor(2));
  EXPECT_EQ(recorder.events()[1], kDisconnected);
  EXPECT_TRUE(conn.IsConnected());
  conn.SendData("still there");
  EXPECT_EQ(peer.ReadFrame(), "still there");
  engine::Dispatcher::Main().Drain();
  EXPECT_EQ(recorder.size(), 2u);
}

TEST_F(SocketConnectionTest, SendTimeOutGivesAWriteException) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  Open(conn, peer, 300);
  const std::string chunk = NoisyText(512 * 1024);
  // 48 chunks of 512 KiB are 24 MiB of text that hardly shrinks, far more than the socket buffers
  // take, so a send must block until the 300 ms limit expires.
  for (int i = 0; i < 48; ++i) conn.SendData(chunk);  // the peer never reads
  // The wait is much longer than the send limit because all the chunks have to be prepared and the
  // buffers filled first.
  ASSERT_TRUE(recorder.WaitFor(2, std::chrono::seconds(60)));
  EXPECT_EQ(Names(recorder.events()), Names({kConnected, kWriteFailed}));
  auto points = RecordPointManager::Instance().Recorded();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].extraMsg.rfind("File:PacketWriter Line:105 Error:send: timed out after 300 ms", 0), 0u);
  EXPECT_TRUE(Logged("Socket_Log:PacketWriter InnerBufferWriter Exception"));
  conn.SendData("dropped");  // the writer has stopped; nothing is kept
  conn.Close();
}

TEST_F(SocketConnectionTest, RefusedConnectGivesOneConnectException) {
  int port;
  {
    // The peer is used just to obtain a port number. Leaving the block destroys it, so nothing
    // listens there when the connect is tried.
    TcpPeer gone;
    port = gone.port();
  }
  SocketConnection conn(recorder.Callback());
  conn.Connect("127.0.0.1", port, 0);
  ASSERT_TRUE(recorder.WaitFor(1));
  // Waits for the line instead of checking it directly, since it may arrive after the event.
  EXPECT_TRUE(WaitLogged("Socket_Log:SocketConnection.Connect() failed"));
  EXPECT_EQ(Names(recorder.events()), Names({kConnectFailed}));
  EXPECT_FALSE(conn.IsConnected());
  conn.SendData("nowhere");
  conn.Close();
  engine::Dispatcher::Main().Drain();
  EXPECT_EQ(recorder.size(), 1u);
}

TEST_F(SocketConnectionTest, ConnectThatCannotStartFailsAtOnce) {
  SocketConnection conn(recorder.Callback());
  // Both values lie outside 0 to 65535. Using the same object twice also shows that a failed start
  // does not prevent another attempt.
  for (int port : {70000, -1}) {
    conn.Connect("127.0.0.1", port, 0);
  }
  // Called inside Connect, before any drain.
  EXPECT_EQ(Names(recorder.events()), Names({kConnectFailed, kConnectFailed}));
  EXPECT_TRUE(Logged("Socket_Log:SocketConnection Connect Exception"));
  EXPECT_FALSE(conn.IsConnected());
}

TEST_F(SocketConnectionTest, ConnectAgainClosesTheOldConnectionSilently) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  Open(conn, peer);
  ASSERT_TRUE(peer.SendFrame("to the old one"));  // may be in flight when the old connection goes
  conn.Connect("127.0.0.1", peer.port(), 0);
  EXPECT_TRUE(peer.WaitClosed());
  ASSERT_TRUE(peer.Accept());
  // The connection already has one connect event from Open, so the size check keeps that old one
  // from ending the wait.
  ASSERT_TRUE(PumpUntil([&] { return recorder.size() >= 2 && recorder.events().back() == kConnected; }));
  // The entries between the two connect events may be none or the old frame, depending on timing.
  // Anything else there, such as a disconnect for the replaced connection, fails the test.
  for (size_t i = 1; i + 1 < recorder.size(); ++i) EXPECT_EQ(recorder.events()[i], Data("to the old one"));
  conn.SendData("new");
  EXPECT_EQ(peer.ReadFrame(), "new");
}

TEST_F(SocketConnectionTest, SendBeforeConnectAndAfterCloseDoesNothing) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  conn.SendData("too early");
  Open(conn, peer);
  conn.Close();
  conn.SendData("too late");
  conn.Close();  // a second Close is harmless
  // This covers both sends: had "too early" been kept and sent after connecting, or "too late"
  // been written, a byte would be read here.
  EXPECT_EQ(peer.Read(1), std::nullopt);  // end of stream, no frame
  engine::Dispatcher::Main().Drain();
  EXPECT_EQ(recorder.size(), 1u);
}

TEST_F(SocketConnectionTest, CloseWhileConnectingGivesNoEvent) {
  testsupport::SilentListener silent;
  // Counted after the listener is open and before Connect, so any difference at the end belongs to
  // the connection attempt.
  const size_t fds = testsupport::OpenDescriptorCount();
  SocketConnection conn(recorder.Callback());
  conn.Connect("127.0.0.1", silent.port(), 0);
  // Connect has returned while the attempt is still pending, which is the state the following
  // Close has to end.
  EXPECT_FALSE(conn.IsConnected());
  conn.Close();
  engine::Dispatcher::Main().Drain();
  EXPECT_EQ(recorder.size(), 0u);
  EXPECT_EQ(testsupport::OpenDescriptorCount(), fds);
}

TEST_F(SocketConnectionTest, CloseDuringABlockingReadEndsTheReader) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  Open(conn, peer);
  ASSERT_TRUE(peer.SendFrame("first"));
  ASSERT_TRUE(recorder.WaitFor(2));  // the reader runs and waits for the next header
  conn.Close();
  EXPECT_TRUE(peer.WaitClosed());
  // The reader ends on its own thread, so its line can come after Close has returned.
  EXPECT_TRUE(WaitLogged("Socket_Log:PacketReader ReceiveHead ThreadAbortException"));
  EXPECT_TRUE(Logged("Socket_Log:PacketReader..Close"));
  EXPECT_TRUE(Logged("Socket_Log:PacketWriter..Close"));
  EXPECT_EQ(recorder.size(), 2u);
  // A read ended by our own Close is not an error: it gives neither an event nor telemetry.
  EXPECT_TRUE(RecordPointManager::Instance().Recorded().empty());
}

TEST_F(SocketConnectionTest, CloseDuringABlockingWriteEndsTheWriter) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  Open(conn, peer);
  const std::string chunk = NoisyText(512 * 1024);
  for (int i = 0; i < 48; ++i) conn.SendData(chunk);  // more than the socket buffers hold
  // Bytes waiting at the peer show that the writer has started. With 24 MiB queued and nobody
  // reading, it cannot finish before Close.
  ASSERT_TRUE(PumpUntil([&] { return peer.Pending() >= 32 * 1024; }));
  conn.Close();
  EXPECT_TRUE(WaitLogged("Socket_Log:PacketWriter InnerBufferWriter ThreadAbortException"));
  // The unsent chunks are discarded without a write exception, unlike in the time-out case.
  EXPECT_EQ(recorder.size(), 1u);
  EXPECT_TRUE(RecordPointManager::Instance().Recorded().empty());
}

TEST_F(SocketConnectionTest, CloseInsideACallbackStopsAllLaterEvents) {
  for (const char* closeOn : {"net_connect", "net_data"}) {
    SCOPED_TRACE(closeOn);
    EventRecorder events;
    TcpPeer peer;
    SocketConnection conn(events.Callback());
    // Set once conn exists because the lambda refers to it. The two rounds close at different
    // points: during the connect event, or during the first of three data events.
    events.onEvent = [&](const SocketEvent& e) {
      if (e.name == closeOn) conn.Close();
    };
    conn.Connect("127.0.0.1", peer.port(), 0);
    ASSERT_TRUE(peer.Accept());
    // Sent before the first drain: the frames are read and posted while the events wait.
    ASSERT_TRUE(peer.Send(PeerCodec::Frame("a", peer.key()) + PeerCodec::Frame("b", peer.key()) +
                          PeerCodec::Frame("c", peer.key())));
    ASSERT_TRUE(PumpUntil([&] { return !conn.IsConnected() && events.size() > 0; }));
    EXPECT_TRUE(peer.WaitClosed());
    engine::Dispatcher::Main().Drain();
    if (std::string(closeOn) == "net_connect") {
      EXPECT_EQ(Names(events.events()), Names({kConnected}));
    } else {
      // "b" and "c" may already be queued in the dispatcher when "a" closes the connection, so
      // closing must also cancel events that are posted but not delivered.
      EXPECT_EQ(Names(events.events()), Names({kConnected, Data("a")}));
    }
  }
}

TEST_F(SocketConnectionTest, DestroyingTheConnectionDropsEventsInFlight) {
  TcpPeer peer;
  // Held by pointer so that the callback can destroy the connection while that same connection is
  // calling it.
  auto conn = std::make_unique<SocketConnection>(recorder.Callback());
  Open(*conn, peer);
  // Destroyed from inside its own callback.
  recorder.onEvent = [&](const SocketEvent& e) {
    if (e.name == "net_data") conn.reset();
  };
  ASSERT_TRUE(peer.Send(PeerCodec::Frame("a", peer.key()) + PeerCodec::Frame("b", peer.key())));
  ASSERT_TRUE(PumpUntil([&] { return conn == nullptr; }));
  EXPECT_TRUE(peer.WaitClosed());
  engine::Dispatcher::Main().Drain();
  EXPECT_EQ(Names(recorder.events()), Names({kConnected, Data("a")}));
  EXPECT_TRUE(Logged("Socket_Log:~SocketConnection,callback.Dispose()"));

  // Destroyed with frames read and posted but not yet drained.
  EventRecorder events;
  conn = std::make_unique<SocketConnection>(events.Callback());
  conn->Connect("127.0.0.1", peer.port(), 0);
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(events.WaitFor(1));
  ASSERT_TRUE(peer.SendFrame("x"));
  ASSERT_TRUE(peer.SendFrame("y"));
  // No pumping has happened since the two sends, so neither frame can have been delivered before
  // the destruction.
  conn.reset();
  engine::Dispatcher::Main().Drain();
  EXPECT_EQ(Names(events.events()), Names({kConnected}));
}

TEST_F(SocketConnectionTest, ThousandConnectCloseCyclesLeakNoDescriptors) {
  TcpPeer peer;
  SocketConnection conn(recorder.Callback());
  const size_t fds = testsupport::OpenDescriptorCount();
  for (int i = 0; i < 1000; ++i) {
    conn.Connect("127.0.0.1", peer.port(), 1000);
    // In round i the recorder must hold i + 1 events: one connect per round and nothing from the
    // closes in between.
    ASSERT_TRUE(recorder.WaitFor(static_cast<size_t>(i) + 1)) << i;
    ASSERT_EQ(recorder.events().back(), kConnected) << i;
    ASSERT_TRUE(peer.Accept()) << i;
    // Odd rounds close explicitly and even rounds leave the connection open, so round 0 is closed
    // by the Connect of round 1. The last round, 999, is odd.
    if (i % 2) conn.Close();  // the others are closed by the next Connect
  }
  conn.Close();
  // The peer's last accepted socket is newer than the baseline and would otherwise be counted as a
  // leak.
  peer.CloseClient();
  engine::Dispatcher::Main().Drain();
  EXPECT_EQ(recorder.size(), 1000u);
  EXPECT_EQ(testsupport::OpenDescriptorCount(), fds);
}

}  // namespace
