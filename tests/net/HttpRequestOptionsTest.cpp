// Request headers and the per-request time-out of the blocking HTTP client.
#include <gtest/gtest.h>

#include "net/Http.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

namespace {

using Vorkelgame::Http;
using testsupport::HttpServer;

class HttpRequestOptionsTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    server.Stop();
    EngineTest::TearDown();
  }
  HttpServer server;
};

// Headers stay on the client and go with both POST and GET until they are replaced; an empty list
// removes them, as the third request shows.
TEST_F(HttpRequestOptionsTest, HeadersGoWithEveryLaterRequest) {
  server.Route("/h", HttpServer::Reply{200, "ok"});
  Http http;
  http.SetHeaders({{"apikey", "abc"}, {"X-Two", "2"}});
  EXPECT_EQ(http.Post(server.Url("/h"), "a=1", Vorkelgame::HttpPostContentType::Original), "ok");
  EXPECT_EQ(http.Get(server.Url("/h")), "ok");
  http.SetHeaders({});
  EXPECT_EQ(http.Get(server.Url("/h")), "ok");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(requests[i].Header("apikey"), "abc");
    // Set as "X-Two" and looked up as "x-two": the lookup ignores case.
    EXPECT_EQ(requests[i].Header("x-two"), "2");
  }
  // The caller's headers do not displace the content type that the POST sets itself.
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded;charset=utf-8");
  EXPECT_EQ(requests[2].Header("apikey"), "");
}

TEST_F(HttpRequestOptionsTest, ARequestOverItsTimeLimitFailsWithCodeZero) {
  HttpServer::Reply held{200, "late"};
  held.holdHeaders = true;
  HttpServer::Reply stalled{200, std::string(4000, 'x')};
  // The limit covers the whole request, not just the wait for its first byte. Here 100 of 4000
  // bytes arrive, and the result is still an empty body with code 0, although a 200 status was
  // sent.
  stalled.stallAt = 100;  // the answer begins, then stops
  server.Route("/held", held);
  server.Route("/stalled", stalled);
  Http http;
  http.SetRequestTimeout(300);
  for (const char* path : {"/held", "/stalled"}) {
    EXPECT_EQ(http.Post(server.Url(path), "a=1", Vorkelgame::HttpPostContentType::Original), "") << path;
    EXPECT_EQ(http.StatusCode(), 0) << path;
    EXPECT_EQ(http.Message(), Http::kTimedOutMessage) << path;
  }
  // The release must come before the last POST, which would otherwise wait for an answer that is
  // still held.
  server.ReleaseHeld();
  http.SetRequestTimeout(0);  // back to the client-wide limits
  EXPECT_EQ(http.Post(server.Url("/held"), "a=1", Vorkelgame::HttpPostContentType::Original), "late");
}

}  // namespace
