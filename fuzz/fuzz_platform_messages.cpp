// Texts from the host and from scripts read by the platform services: the push service's result
// records and tag lists, gift-code requests and the installation time.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "foundation/CommTools.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/JPushPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    JPushOstrel::JPushAliasArgs::FromJson(text);
  } catch (const std::exception&) {
  }
  try {
    JPushOstrel::JPushTagArgs::FromJson(text);
  } catch (const std::exception&) {
  }
  try {
    JPushOstrel::JPushNotifyArgs::FromJson(text);
  } catch (const std::exception&) {
  }
  JPushOstrel::JPushJsonHelper::FromJson(text);
  if (auto args = CDKeyArgs::FromJson(text)) args->GetPostData();
  Vorkelgame::CommTools::ParseInstallTime(text);
  return 0;
}
