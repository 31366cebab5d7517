// The catalogue's path index against a standard map under a random mix of inserts, erases and lookups,
// the bundle path check, and the records of a read: shared, outliving their catalogue, owning what is set
// on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "content/RecordPathIndex.h"
#include "content/VersionInfos.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

class CatalogueRecords : public testsupport::EngineTest {};

TEST(RecordPathIndex, AgreesWithAMapThroughInsertsErasesAndGrowth) {
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) keys.push_back("k" + std::to_string(i * 7919 % 1000));
  keys.push_back("");  // an empty path is a key like any other
  std::unordered_map<std::string, size_t> expected;
  RecordPathIndex index;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const size_t k = random() % keys.size();
    const std::string& key = keys[k];
    const size_t slot = k * 3;  // slots are unique among the indexed keys, as a catalogue's are
    switch (random() % 3) {
      case 0:
        EXPECT_EQ(index.insert(key, slot), expected.emplace(key, slot).second) << key;
        break;
      case 1:
        EXPECT_EQ(index.erase(key), expected.erase(key) == 1) << key;
        break;
      default: {
        auto it = expected.find(key);
        EXPECT_EQ(index.find(key), it == expected.end() ? RecordPathIndex::npos : it->second) << key;
      }
    }
    ASSERT_EQ(index.size(), expected.size());
  }
  for (const auto& [key, slot] : expected) EXPECT_EQ(index.find(key), slot) << key;
  index.clear();
  EXPECT_EQ(index.find(keys[0]), RecordPathIndex::npos);
  EXPECT_TRUE(index.insert(keys[0], 3));
}

// The path check reads eight bytes at a time: every placement of a NUL, a dot pair and a ".." segment
// against the rule spelled out byte by byte.
TEST(RecordPathCheck, EveryPlacementAgreesWithTheRule) {
  auto rule = [](std::string_view path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || (path.size() >= 2 && path[1] == ':')) return false;
    size_t segment = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
      if (i < path.size() && path[i] == '\0') return false;
      if (i == path.size() || path[i] == '/' || path[i] == '\\') {
        if (path.substr(segment, i - segment) == "..") return false;
        segment = i + 1;
      }
    }
    return true;
  };
  int checked = 0;
  for (size_t length = 1; length <= 26; ++length) {
    for (size_t at = 0; at < length; ++at) {
      for (const std::string_view insert : {std::string_view("\0", 1), std::string_view(".."), std::string_view("/../"),
                                            std::string_view("\\.."), std::string_view("..\\"), std::string_view(".")}) {
        std::string path(length, 'a');
        path.replace(at, std::min(insert.size(), length - at), insert.substr(0, length - at));
        EXPECT_EQ(ABRecord::IsSafePath(path), rule(path)) << testing::PrintToString(path);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 2000);
}

TEST_F(CatalogueRecords, ARecordOfAReadOutlivesItsCatalogueAndOwnsWhatIsSetOnIt) {
  ABRecordPtr kept, other;
  {
    auto v = VersionInfos::AnalysisVersionInfos(
        std::string(R"({"m_ABRecords":[{"m_ABPath":"a/one.bytes","m_Hash":"h1","m_MD5":"m1","m_AssetKinds":["Default","fr"],"m_BundleSize":5},)") +
            R"({"m_ABPath":"b/two.bytes","m_Hash":"h2","m_MD5":"m2","m_AssetKinds":["Default","fr"],"m_BundleSize":6}]})",
        true);
    ASSERT_TRUE(v);
    kept = v->FindRecord("a/one.bytes");
    other = v->FindRecord("b/two.bytes");
    ASSERT_TRUE(kept && other);
    EXPECT_EQ(&kept->AssetKinds(), &other->AssetKinds());  // one list for the read's equal kind lists
    ASSERT_EQ(v->KindRecords("fr")->size(), 2u);
  }
  // The texts as strings, made from several threads at once.
  std::vector<std::thread> threads;
  std::vector<const std::string*> seen(4);
  for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { seen[t] = &kept->Hash(); });
  for (auto& t : threads) t.join();
  for (const std::string* s : seen) EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(kept->ABPath(), "a/one.bytes");
  EXPECT_EQ(kept->MD5(), "m1");

  ABRecord changed("x", "new", "newmd5", {"Static"}, 9, ABInPackageState::InPackage);
  kept->SetRecord(changed);
  EXPECT_EQ(kept->Hash(), "new");
  EXPECT_EQ(kept->HashView(), "new");
  EXPECT_EQ(kept->MD5(), "newmd5");
  EXPECT_EQ(kept->AssetKinds(), std::vector<std::string>{"Static"});
  EXPECT_EQ(kept->ABPath(), "a/one.bytes");
  EXPECT_EQ(other->Hash(), "h2");  // the other record of the read keeps its own
  EXPECT_EQ(other->AssetKinds(), (std::vector<std::string>{"Default", "fr"}));

  ABRecord copy = *other;
  other.reset();
  kept.reset();  // the read's block is gone
  EXPECT_EQ(copy.PathView(), "b/two.bytes");
  EXPECT_EQ(copy.MD5(), "m2");
  EXPECT_EQ(copy.AssetKinds(), (std::vector<std::string>{"Default", "fr"}));
}

}  // namespace
