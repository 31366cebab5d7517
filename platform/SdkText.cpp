/*
 * Turns JSON text from the host into values without throwing on malformed input, by reporting
 * failure as an empty optional. ParseObject builds on Parse, and Read then takes single members
 * out of the result as text.
 */
#include "platform/SdkText.h"

#include <nlohmann/json.hpp>

namespace Vorkelgame::SdkText {

std::optional<nlohmann::json> Parse(const std::string& text) {
  // Too deep: values below the limit are dropped as they are read (nothing deep is ever built),
  // and the whole text is refused.
  bool tooDeep = false;
  // The outermost container's start event reports depth 0, so the 33rd nested one reports 32 and
  // trips the limit, while a number inside the 32nd container also reports 32 and passes.
  const nlohmann::json::parser_callback_t limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                             nlohmann::json&) {
    if (depth > kMaxDepth ||
        (depth == kMaxDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                event == nlohmann::json::parse_event_t::array_start)))
      tooDeep = true;
    return !tooDeep;
  };
  nlohmann::json value = nlohmann::json::parse(text, limit, false);
  if (tooDeep || value.is_discarded()) return std::nullopt;
  return value;
}

std::optional<nlohmann::json> ParseObject(const std::string& text) {
  std::optional<nlohmann::json> value = Parse(text);
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

std::optional<std::string> Read(const nlohmann::json& object, const std::string& key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Compact output, so 12 becomes "12"; the replace handler substitutes invalid UTF-8, where the
  // default one would throw.
  return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Mask(const std::string& secret) {
  if (secret.empty()) return "(empty)";
  return "(hidden, " + std::to_string(secret.size()) + " bytes)";
}

}  // namespace Vorkelgame::SdkText
