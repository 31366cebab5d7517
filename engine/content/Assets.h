#pragma once
// Asset objects loaded from content bundles, and what a kind's factory receives.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

// One asset entry as read from its bundle, handed to the factory of its kind.
struct AssetSource {
  std::string path;  // lower-cased full path ("assets/lua/valcorstart.lua.bytes")
  std::string name;  // asset name ("ValcorStart.lua")
  std::string kind;
  const nlohmann::json& meta;  // object (empty when the packer had none)
  std::string bytes;
};

// Raw bytes of a text-kind asset (embedded zeros kept).
class TextAsset : public Object {
 public:
  explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}
  const char* TypeName() const override { return "engine.TextAsset"; }
  const std::string& bytes() const { return bytes_; }
  // The bytes as UTF-8 text, without a leading byte-order mark.
  std::string_view text() const;

 private:
  std::string bytes_;
};

// Typed JSON: a type name and its value (quality presets, safe-area table, ...).
class DataAsset : public Object {
 public:
  DataAsset(std::string dataType, nlohmann::json value) : dataType_(std::move(dataType)), value_(std::move(value)) {}
  const char* TypeName() const override { return "engine.DataAsset"; }
  const std::string& dataType() const { return dataType_; }
  const nlohmann::json& value() const { return value_; }

 private:
  std::string dataType_;
  nlohmann::json value_;
};

// An asset of a kind without an engine type of its own yet: its bytes and metadata as packed.
class RawAsset : public Object {
 public:
  RawAsset(std::string kind, std::string bytes, nlohmann::json meta)
      : kind_(std::move(kind)), bytes_(std::move(bytes)), meta_(std::move(meta)) {}
  const char* TypeName() const override { return "engine.RawAsset"; }
  const std::string& kind() const { return kind_; }
  const std::string& bytes() const { return bytes_; }
  const nlohmann::json& meta() const { return meta_; }

 private:
  std::string kind_;
  std::string bytes_;
  nlohmann::json meta_;
};

}  // namespace engine
