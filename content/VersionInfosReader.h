#pragma once
// Reading the catalogue text ("VersionInfos.vis") into its stored fields. The fast reader (simdjson)
// reads every text it can take; the tree reader (nlohmann) reads the rest, the valid JSON texts
// simdjson refuses (a number beyond 64 bits, nesting deeper than its limit), with the same result.
// Rules of both: a key may be absent or null (the default stays); when a key repeats, its last value
// counts; a wrong type fails the whole text; a record with an unsafe path is logged and left out.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/ABRecord.h"

namespace Vorkelgame {

struct CatalogueText {
  std::string version = "1.0.0";
  std::string platform;
  std::vector<ABRecordPtr> records;
  ABRecordPtr main;  // null when the text has none (or names an unsafe path)
};

// Bytes past a text's end that the fast reader may read (simdjson's padding).
inline constexpr size_t kCatalogueReadPadding = 64;

enum class CatalogueRead { Ok, Invalid, Unsupported };

// A UTF-8 byte order mark before the text is skipped; a NUL byte ends it. `padded`: the text's buffer holds at least
// kCatalogueReadPadding readable bytes past its end, so it is not copied.
CatalogueRead ReadCatalogueFast(std::string_view text, CatalogueText& out, bool padded = false);
bool ReadCatalogueTree(std::string_view text, CatalogueText& out);

}  // namespace Vorkelgame
