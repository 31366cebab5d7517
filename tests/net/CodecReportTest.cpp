/*
 * Checks a decoder that undoes Base64, then zlib, and returns UTF-8 text. Deflated makes the zlib
 * layer with the library itself, so inputs are built independently of the class tested. One
 * decoder object must keep working after errors and when several threads call it at once.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "net/Base64.h"
#include "net/Base64ReportUtil.h"

using Vorkelgame::Base64;
using Vorkelgame::Base64ReportUtil;

namespace {

// compressBound gives the worst-case size, and compress then overwrites size with the real one.
// Without the final resize the result would carry trailing zero bytes.
std::string Deflated(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                     static_cast<uLong>(text.size())),
            Z_OK);
  out.resize(size);
  return out;
}

}  // namespace

TEST(CodecReport, DecodesBase64ZlibUtf8) {
  Base64ReportUtil util;
  const std::string texts[] = {"", "report", "\xE6\x8A\xA5\xE5\x91\x8A: crash at frame 12", std::string(100000, 'r')};
  for (const auto& t : texts) EXPECT_EQ(util.Decrypt(Base64::Encode(Deflated(t))), t);
  // "eJwrSi3ILypJSSxJBAAXgAQ3" is the zlib stream of "reportdata", written by Python's zlib.
  EXPECT_EQ(util.Decrypt("eJwrSi3ILypJSSxJBAAXgAQ3"), "reportdata");
}

TEST(CodecReport, BadInputRaisesAndTheObjectStaysUsable) {
  Base64ReportUtil util;
  EXPECT_THROW(util.Decrypt("not base64!"), std::invalid_argument);
  EXPECT_THROW(util.Decrypt(Base64::Encode("plain, not zlib")), PacketCodecError);
  // Half a stream keeps a valid zlib header but lacks its end, so truncation must raise an error
  // instead of returning partial text. Base64 faults surface as invalid_argument, zlib faults as
  // PacketCodecError.
  const std::string cut = Deflated("a text that will be cut short");
  EXPECT_THROW(util.Decrypt(Base64::Encode(cut.substr(0, cut.size() / 2))), PacketCodecError);
  EXPECT_EQ(util.Decrypt(Base64::Encode(Deflated("after errors"))), "after errors");
}

TEST(CodecReport, OneObjectSharedByThreads) {
  Base64ReportUtil util;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // The thread number makes each text different, so output mixed up between threads counts as
      // wrong. The number is captured by value because the loop goes on changing its variable.
      const std::string text = "thread " + std::to_string(t) + std::string(5000, 'x');
      const std::string code = Base64::Encode(Deflated(text));
      for (int i = 0; i < 50; ++i)
        if (util.Decrypt(code) != text) ++wrong;
    });
  // Joining comes before the count is read and before util, which the threads hold by reference,
  // is destroyed.
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}
