// libFuzzer target for the catalogue reader ("VersionInfos.vis", "HotfixVersionInfos.vis"): any text
// reads as a catalogue or as absent, never a crash. A catalogue that reads writes back to a text that
// reads to the same text again, and merging and comparing it against itself stay well-defined.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/VersionInfos.h"
#include "engine/core/Debug.h"

using Vorkelgame::VersionInfos;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetConsoleEcho(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  VersionInfos::Ptr infos = VersionInfos::AnalysisVersionInfos(text, true);
  if (!infos) return 0;

  const std::string written = infos->ToJson();
  VersionInfos::Ptr again = VersionInfos::AnalysisVersionInfos(written, true);
  if (!again || again->ToJson() != written) __builtin_trap();

  VersionInfos::KindList kinds{"Default", "Static"};
  auto compared = infos->Compare(again.get(), &kinds);
  auto hot = infos->HotCompare(again.get(), nullptr);
  auto added = infos->GetAddAssets(again.get());
  auto obsolete = VersionInfos::ObsoleteAssetCompare(infos.get(), again.get());
  (void)compared;
  (void)hot;
  (void)added;
  (void)obsolete;
  again->UpdateVersionInfos(infos.get());
  (void)again->ToJson();
  return 0;
}
