#pragma once
// The client configuration: the packaged text resource "config" (Resources/config.json), parsed once
// on first use and kept until Destroy. Readers get a default with a log line when the file is missing
// or malformed, a key is absent or holds the wrong type.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace Vorkelgame {

class Config {
 public:
  static constexpr const char* FileName = "config";

  // Creates and loads the instance on first use.
  static Config& Instance();
  // Forgets the instance; the next Instance loads the resource again.
  static void Destroy();
  // A configuration text read in place of the packaged resource from the next load on (the
  // executable's --config); nullopt goes back to the resource.
  static void SetOverrideText(std::optional<std::string> text);

  // The parsed document; null when the resource is missing or does not parse.
  const nlohmann::json* data() const { return data_ ? &*data_ : nullptr; }

  // Top-level keys. Absent or mistyped values give the default and log once per key.
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  bool GetBool(const std::string& key, bool defaultValue = false) const;

  // "channel" marks a channel build (the account SDK bridge starts).
  std::string SDKType() const { return GetString("SDKType"); }
  // Address of the version server.
  std::string HotUpdateURL() const { return GetString("HotUpdateURL"); }
  // Channel id sent to the version server when the hot update holds none of its own.
  std::string ChannelId() const { return GetString("ChannelId"); }
  // Group id sent to the version server and given to the SDK facade.
  std::string GroupId() const { return GetString("GroupId"); }
  // Lets a version check made by the launcher mark a hot update as needed.
  bool HotUpdate() const { return GetBool("HotUpdate"); }
  // Address for funnel record points.
  std::string RecodePointURL() const { return GetString("RecodePointURL"); }
  // Release area: selects language defaults.
  std::string Area() const { return GetString("Area"); }
  // Reported to scripts as the new-package flag.
  bool NewPackage() const { return GetBool("NewPackage"); }

  Config();

 private:
  const nlohmann::json* Find(const std::string& key) const;
  void Complain(const std::string& key, const std::string& why) const;
  void Load();

  std::optional<nlohmann::json> data_;
  mutable std::set<std::string> complained_;
};

}  // namespace Vorkelgame
