#pragma once
// Reading the JSON texts that the host's SDKs send, and keeping secrets out of the log.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Vorkelgame::SdkText {

// The JSON object a message carries; none when the text does not parse or is not an object.
std::optional<nlohmann::json> ParseObject(const std::string& text);

// The value of `key` as text: a string as it is, null as none, any other value as its JSON
// text; none when the key is missing.
std::optional<std::string> Read(const nlohmann::json& object, const std::string& key);

// What the log may show of a secret (token, device token): its length, never its characters.
std::string Mask(const std::string& secret);

}  // namespace Vorkelgame::SdkText
