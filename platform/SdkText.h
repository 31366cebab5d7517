#pragma once
// Reading the JSON texts that the host's SDKs send, and keeping secrets out of the log.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Vorkelgame::SdkText {

// Host messages nested deeper than this are unreadable (as the map files' reader refuses them).
inline constexpr int kMaxDepth = 32;

// The JSON object a message carries; none when the text does not parse, is not an object or nests
// arrays and objects deeper than kMaxDepth.
std::optional<nlohmann::json> ParseObject(const std::string& text);
// Any JSON value of a message, within kMaxDepth; none otherwise.
std::optional<nlohmann::json> Parse(const std::string& text);

// The value of `key` as text: a string as it is, null as none, any other value as its JSON
// text; none when the key is missing.
std::optional<std::string> Read(const nlohmann::json& object, const std::string& key);

// What the log may show of a secret (token, device token): its length, never its characters.
std::string Mask(const std::string& secret);

}  // namespace Vorkelgame::SdkText
