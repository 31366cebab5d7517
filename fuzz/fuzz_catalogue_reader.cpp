// libFuzzer target for the catalogue's fast reader (simdjson) against its tree reader (nlohmann):
// whenever the fast reader takes a text, both must agree on whether it reads and on every field read.
// Texts the fast reader hands on (Unsupported) are read by the tree reader alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/VersionInfosReader.h"
#include "engine/core/Debug.h"

using namespace Vorkelgame;

namespace {

bool SameRecord(const ABRecordPtr& a, const ABRecordPtr& b) {
  if (!a || !b) return !a && !b;
  return a->ABPath() == b->ABPath() && a->Hash() == b->Hash() && a->MD5() == b->MD5() &&
         a->AssetKinds() == b->AssetKinds() && a->BundleSize() == b->BundleSize() && a->InPackage() == b->InPackage();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetConsoleEcho(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CatalogueText fast, tree;
  const CatalogueRead f = ReadCatalogueFast(text, fast);
  if (f == CatalogueRead::Unsupported) {
    (void)ReadCatalogueTree(text, tree);
    return 0;
  }
  const bool t = ReadCatalogueTree(text, tree);
  if ((f == CatalogueRead::Ok) != t) __builtin_trap();
  if (!t) return 0;
  if (fast.version != tree.version || fast.platform != tree.platform || fast.records.size() != tree.records.size())
    __builtin_trap();
  for (size_t i = 0; i < fast.records.size(); ++i)
    if (!SameRecord(fast.records[i], tree.records[i])) __builtin_trap();
  if (!SameRecord(fast.main, tree.main)) __builtin_trap();
  return 0;
}
