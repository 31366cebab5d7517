// The catalogue's fast reader (simdjson) against its tree reader (nlohmann): the same result for
// every text, texts the fast reader hands on still read, and the file reader's padded buffer.
#include <gtest/gtest.h>

#include <fstream>

#include "content/VersionInfos.h"
#include "content/VersionInfosReader.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// Holds nothing of its own. It gives these tests the log and the folders of the engine fixture
// under their own suite name.
class CatalogueReader : public testsupport::EngineTest {};

// A literal with its embedded NUL bytes.
template <size_t N>
std::string Bytes(const char (&s)[N]) {
  // N counts the NUL the language adds at the end of a literal, so N - 1 keeps just the written
  // bytes: "{}" followed by \0 has N = 4 and gives 3 bytes. Building the string from the bare
  // pointer would stop at the first NUL and give 2.
  return std::string(s, N - 1);
}

// Compares two results field by field and prints the source text on each failure. The sizes are
// asserted first because the loop indexes both lists by the length of the first.
void ExpectSame(const CatalogueText& a, const CatalogueText& b, const std::string& text) {
  EXPECT_EQ(a.version, b.version) << text;
  EXPECT_EQ(a.platform, b.platform) << text;
  ASSERT_EQ(a.records.size(), b.records.size()) << text;
  auto same = [&](const ABRecordPtr& x, const ABRecordPtr& y) {
    // Both must be null or both set. This check has to come before the fields are read, since a
    // record may be absent.
    ASSERT_EQ(!x, !y) << text;
    if (!x) return;
    EXPECT_EQ(x->ABPath(), y->ABPath()) << text;
    EXPECT_EQ(x->Hash(), y->Hash()) << text;
    EXPECT_EQ(x->MD5(), y->MD5()) << text;
    EXPECT_EQ(x->AssetKinds(), y->AssetKinds()) << text;
    EXPECT_EQ(x->BundleSize(), y->BundleSize()) << text;
    EXPECT_EQ(x->InPackage(), y->InPackage()) << text;
  };
  for (size_t i = 0; i < a.records.size(); ++i) same(a.records[i], b.records[i]);
  same(a.main, b.main);
}

// Each text carries the verdict expected from the tree reader and from the public entry point. The
// fast reader may decline a text, but where it gives a verdict it must be the same one.
TEST_F(CatalogueReader, BothReadersAgreeOnEveryText) {
  const std::string deep = std::string(1500, '[') + std::string(1500, ']');
  // The cases sit at the edges of the format: a byte order mark, repeated keys, number limits,
  // broken escapes and NUL bytes. For example, 9223372036854775807 is the largest signed 64-bit
  // value and reads, while one more is refused. 1e400 fails even under a key the catalogue does
  // not use.
  struct Case {
    std::string text;
    bool reads;
  } cases[] = {
      {R"({"m_Version":"2.0","m_Platform":"android","m_ABRecords":[{"m_ABPath":"a.gamepak.bytes","m_Hash":"h","m_MD5":"m","m_AssetKinds":["Default","fr"],"m_BundleSize":12,"m_InPackage":2}],"m_MainAssetBundle":{"m_ABPath":"AssetBundles"}})",
       true},
      {"\xEF\xBB\xBF{\"m_Version\":\"bom\"}", true},
      {"\xEF\xBB\xBF", false},
      {" \xEF\xBB\xBF{}", false},
      {"\xEF\xBB{}", false},
      {R"({"m_Version":"1","m_Version":"2"})", true},                       // the last value counts
      {R"({"m_Version":3,"m_Version":"2"})", true},                         // even over a wrong type
      {R"({"m_Version":"2","m_Version":3})", false},
      {R"({"m_ABRecords":[{"m_ABPath":"a","m_ABPath":"b"}]})", true},
      {R"({"m_ABRecords":[{"m_BundleSize":-0,"m_InPackage":-5}]})", true},
      {R"({"m_ABRecords":[{"m_BundleSize":1.0}]})", false},
      {R"({"m_ABRecords":[{"m_BundleSize":9223372036854775807}]})", true},
      {R"({"m_ABRecords":[{"m_BundleSize":9223372036854775808}]})", false},
      {R"({"m_ABRecords":[{"m_BundleSize":123456789012345678901234}]})", false},
      {R"({"x":123456789012345678901234,"m_Version":"big"})", true},       // valid JSON simdjson refuses
      {R"({"x":1e400})", false},
      {"{\"x\":" + deep + ",\"m_Version\":\"deep\"}", true},                 // deeper than simdjson's limit
      {R"({"m_ABRecords":[null,{"m_ABPath":"../up"},{"m_ABPath":"ok"}]})", true},
      {R"({"m_MainAssetBundle":{"m_ABPath":"/abs"}})", true},
      {R"({"m_Version":"\ud800"})", false},
      {R"({"m_Version":"\udc00"})", false},
      {R"({"m_Version":"\ud83d\ude00\u0000"})", true},
      {"{\"m_Version\":\"a\tb\"}", false},
      {"{\"m_Version\":\"\xC3\x28\"}", false},
      {"{} x", false},
      {"{}{}", false},
      {Bytes("{}\0"), true},  // a NUL byte ends the text
      {Bytes("{\"m_Version\":\"z\"} \0xyz"), true},
      {Bytes("{\0}"), false},
      {Bytes("{\"m_Version\":\"a\0b\"}"), false},
      {Bytes("{\"x\":1\0}"), false},
      {R"({"m_ABRecords":[1,]})", false},
      {R"({"m_ABRecords":[{"m_AssetKinds":null,"m_Hash":null}]})", true},
      {"  {}\r\n\t", true},
      {"5", false},
  };
  for (const auto& c : cases) {
    CatalogueText fast, tree;
    const CatalogueRead f = ReadCatalogueFast(c.text, fast);
    const bool t = ReadCatalogueTree(c.text, tree);
    EXPECT_EQ(t, c.reads) << c.text;
    // Unsupported is neither success nor failure: it leaves the text to the tree reader, so there
    // is nothing to compare.
    if (f != CatalogueRead::Unsupported) {
      EXPECT_EQ(f == CatalogueRead::Ok, t) << c.text;
      if (t) ExpectSame(fast, tree, c.text);
    }
    // The combined path has to reach the same verdict, whichever of the two readers decided it.
    EXPECT_EQ(VersionInfos::AnalysisVersionInfos(c.text, true) != nullptr, c.reads) << c.text;
  }
}

// Checks through the public entry point that declined texts still give complete catalogues. The
// first holds an integer too large for 64 bits under an unknown key, ahead of the records.
TEST_F(CatalogueReader, TextsTheFastReaderHandsOnReadThroughTheTree) {
  auto v = VersionInfos::AnalysisVersionInfos(
      R"({"m_Version":"9","x":[123456789012345678901234],"m_ABRecords":[{"m_ABPath":"a.gamepak.bytes","m_BundleSize":5}]})",
      true);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Version(), "9");
  ASSERT_TRUE(v->FindRecord("a.gamepak.bytes"));
  EXPECT_EQ(v->FindRecord("a.gamepak.bytes")->BundleSize(), 5);

  log_->Clear();
  // The refused path stands before the deep value, so the fast reader can meet it before giving
  // up. A count of exactly one shows that reading the text a second time does not repeat the log
  // line.
  const std::string deep = std::string(2000, '[') + std::string(2000, ']');
  auto d = VersionInfos::AnalysisVersionInfos("{\"m_ABRecords\":[{\"m_ABPath\":\"../x\",\"y\":" + deep + "}]}", true);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->ABRecords().size(), 0u);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "unsafe bundle path: ../x"), 1) << log_->Dump();
}

// Writes and reads catalogues of growing length, since a fault in the buffer handling would depend
// on the file's size.
TEST_F(CatalogueReader, FilesOfEverySizeReadWhole) {
  // Sizes around the reader's padding and its buffer growth.
  for (size_t records : {0u, 1u, 3u, 700u}) {
    // A record takes at least 116 bytes here, so 700 of them make a file of more than 80,000
    // bytes, while 0 records leave little but the fixed keys.
    VersionInfos v("3.1", "ios");
    for (size_t i = 0; i < records; ++i)
      v.AddABRecord(std::make_shared<ABRecord>("b" + std::to_string(i) + ".gamepak.bytes", "h", "m",
                                               std::vector<std::string>{"Default"}, 1),
                    false, false);
    // The same name is used on each pass, so from the second pass on the write also has to replace
    // an existing file.
    const auto file = persistent_ / "VersionInfos.vis";
    ASSERT_TRUE(v.OutputVersionInfos(file.string()));
    auto back = VersionInfos::GetVersionInfos(file.string(), true);
    ASSERT_TRUE(back) << records;
    EXPECT_EQ(back->PathMapCount(), records);
    // Equal text proves that no record was cut off and that nothing from beyond the end of the
    // file was taken in.
    EXPECT_EQ(back->ToJson(), v.ToJson());
  }
}

}  // namespace
