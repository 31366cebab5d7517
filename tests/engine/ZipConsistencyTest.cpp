// The in-memory consistency check of ZIP archives: archives written by libzip pass; a central
// directory that disagrees with a local header fails; layouts the check does not read are handed on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/ZipConsistency.h"
#include "support/EngineFixture.h"
#include "tools/pack/BundleWriter.h"

using engine::zipcheck::CheckLocalHeaders;
using engine::zipcheck::Result;

namespace {

class ZipConsistency : public testsupport::EngineTest {
 protected:
  std::string Archive(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<valcorpack::BundleEntry> entries;
    for (const auto& [name, bytes] : files) {
      valcorpack::BundleEntry e;
      e.path = e.entry = name;
      e.kind = "text";
      e.bytes = bytes;
      entries.push_back(std::move(e));
    }
    const auto file = temp_->path() / "a.zip";
    std::string error;
    EXPECT_TRUE(valcorpack::WriteBundle(file, R"({"format":1,"name":"a","assets":[]})", entries, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static Result Check(const std::string& z) { return CheckLocalHeaders(z.data(), z.size()); }
};

TEST_F(ZipConsistency, ArchivesPassAndEveryDisagreementFails) {
  const std::string good = Archive({{"one.txt", std::string(500, 'x')}, {"two.txt", "second"}});
  ASSERT_EQ(Check(good), Result::Consistent);
  EXPECT_EQ(Check(good + std::string()), Result::Consistent);

  const size_t central = good.rfind("two.txt") - 46;
  ASSERT_EQ(good.substr(central, 4), "PK\x01\x02");
  const size_t local = good.find("two.txt") - 30;
  ASSERT_EQ(good.substr(local, 4), "PK\x03\x04");
  struct Case {
    const char* label;
    size_t at;
  } cases[] = {
      {"central checksum", central + 16},  {"central compressed size", central + 20},
      {"central size", central + 24},      {"central method", central + 10},
      {"central time", central + 12},      {"central name", central + 46},
      {"central local offset", central + 42}, {"central signature", central},
      {"local signature", local},          {"local checksum", local + 14},
      {"local name", local + 30 + 1},      {"local name length", local + 26},
  };
  for (const auto& c : cases) {
    std::string z = good;
    z[c.at] = static_cast<char>(z[c.at] ^ 0x04);
    EXPECT_EQ(Check(z), Result::Inconsistent) << c.label;
  }
  // A central directory reaching past the end record.
  std::string z = good;
  const size_t eocd = z.rfind("PK\x05\x06");
  z[eocd + 12] = static_cast<char>(z[eocd + 12] + 1);
  EXPECT_EQ(Check(z), Result::Inconsistent);
}

TEST_F(ZipConsistency, LayoutsTheCheckDoesNotReadAreHandedOn) {
  const std::string good = Archive({{"one.txt", "1"}});
  EXPECT_EQ(Check(""), Result::Unsupported);
  EXPECT_EQ(Check("not a zip archive at all, no end record"), Result::Unsupported);
  EXPECT_EQ(Check(good.substr(0, good.size() - 1)), Result::Unsupported);  // the end record cut
  std::string z64 = good;
  const size_t eocd = z64.rfind("PK\x05\x06");
  for (size_t i = 16; i < 20; ++i) z64[eocd + i] = '\xff';  // ZIP64 directory offset
  EXPECT_EQ(Check(z64), Result::Unsupported);
}

}  // namespace
