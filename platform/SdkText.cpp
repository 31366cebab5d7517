#include "platform/SdkText.h"

#include <nlohmann/json.hpp>

namespace Vorkelgame::SdkText {

std::optional<nlohmann::json> ParseObject(const std::string& text) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

std::optional<std::string> Read(const nlohmann::json& object, const std::string& key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Mask(const std::string& secret) {
  if (secret.empty()) return "(empty)";
  return "(hidden, " + std::to_string(secret.size()) + " bytes)";
}

}  // namespace Vorkelgame::SdkText
