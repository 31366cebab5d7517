/*
 * Exercises the Socket wrapper directly against a loopback peer, without the connection class
 * above it. Address parsing and name resolution come first; the other tests connect with
 * BeginConnect and EndConnect, then check reading, interruption and how the end of the stream is
 * seen.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <future>
#include <string>

#include "net/Socket.h"
#include "support/TcpPeer.h"

namespace {

TEST(SocketTest, LiteralAddressesAndPorts) {
  struct Case {
    const char* ip;
    int family;  // 0: not a literal
  };
  // "1.2.3" is listed because some older address parsers accept such short forms; here it must
  // count as a name, like "localhost".
  for (const Case& c : {Case{"127.0.0.1", AF_INET}, Case{"10.1.2.3", AF_INET}, Case{"::1", AF_INET6},
                        Case{"fe80::1:2", AF_INET6}, Case{"localhost", 0}, Case{"1.2.3", 0},
                        Case{"game.example", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.ip);
    auto a = Socket::ParseLiteral(c.ip, 4000);
    ASSERT_EQ(a.has_value(), c.family != 0);
    if (!a) continue;
    EXPECT_EQ(a->family, c.family);
    uint16_t port = c.family == AF_INET ? reinterpret_cast<const sockaddr_in*>(&a->storage)->sin_port
                                        : reinterpret_cast<const sockaddr_in6*>(&a->storage)->sin6_port;
    // The port is stored in network byte order, so it is converted back before the comparison.
    EXPECT_EQ(ntohs(port), 4000);
  }
  // A port outside 0 to 65535 throws, while text that is no literal just gives an empty result.
  // That lets a caller tell the two apart.
  EXPECT_THROW(Socket::ParseLiteral("127.0.0.1", 65536), SocketException);
  EXPECT_THROW(Socket::ParseLiteral("127.0.0.1", -1), SocketException);
}

TEST(SocketTest, LocalhostResolvesToALoopbackAddress) {
  Socket::Address a = Socket::Resolve("localhost", 80);
  if (a.family == AF_INET)
    EXPECT_EQ(ntohl(reinterpret_cast<const sockaddr_in*>(&a.storage)->sin_addr.s_addr) >> 24, 127u);
  else
    EXPECT_EQ(a.family, AF_INET6);
}

TEST(SocketTest, InterruptEndsBlockingCallsAndCloseIsOnce) {
  testsupport::TcpPeer peer;
  Socket s(AF_INET);
  s.BeginConnect(*Socket::ParseLiteral("127.0.0.1", peer.port()));
  std::string error;
  ASSERT_TRUE(s.EndConnect(error)) << error;
  EXPECT_TRUE(s.Connected());
  ASSERT_TRUE(peer.Accept());

  ASSERT_TRUE(peer.Send("abc"));
  uint8_t buffer[8];
  ASSERT_TRUE(testsupport::PumpUntil([&] { return s.Available() == 3; }));
  EXPECT_FALSE(s.PeerClosed());
  // Receive returns the three bytes that are there and does not wait to fill all eight.
  EXPECT_EQ(s.Receive(buffer, sizeof buffer), 3u);

  auto blocked = std::async(std::launch::async, [&] {
    try {
      s.Receive(buffer, sizeof buffer);
      return std::string("returned");
    } catch (const SocketInterrupted&) {
      return std::string("interrupted");
    }
  });
  // The other thread may not have reached Receive yet. The test holds either way because an
  // interrupt stays in force, as the next two calls show by throwing as well.
  s.Interrupt();
  EXPECT_EQ(blocked.get(), "interrupted");
  EXPECT_THROW(s.Pause(std::chrono::milliseconds(10000)), SocketInterrupted);
  EXPECT_THROW(s.Send(buffer, 1), SocketInterrupted);

  s.Shutdown();
  EXPECT_TRUE(peer.WaitClosed());
  s.Shutdown();  // once only
  s.Close();
  s.Close();
  EXPECT_FALSE(s.Connected());
}

TEST(SocketTest, PeerCloseIsSeenWhileBytesStillWait) {
  testsupport::TcpPeer peer;
  Socket s(AF_INET);
  s.BeginConnect(*Socket::ParseLiteral("127.0.0.1", peer.port()));
  std::string error;
  ASSERT_TRUE(s.EndConnect(error));
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(peer.Send("0000"));
  peer.CloseClient();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return s.PeerClosed(); }));
  EXPECT_EQ(s.Available(), 4u);
  uint8_t buffer[8];
  EXPECT_EQ(s.Receive(buffer, sizeof buffer), 4u);
  // Zero means the end of the stream, and it comes only after the waiting bytes were read, even
  // though PeerClosed was already true.
  EXPECT_EQ(s.Receive(buffer, sizeof buffer), 0u);
}

}  // namespace
