#pragma once
// Decoder of compressed report texts: Base64, then one zlib stream, then UTF-8 text.
#include <memory>
#include <string>
#include <string_view>

#include "net/PacketEncrypt.h"

namespace Vorkelgame {

class Base64ReportUtil {
 public:
  Base64ReportUtil();
  ~Base64ReportUtil();
  Base64ReportUtil(Base64ReportUtil&&) noexcept;
  Base64ReportUtil& operator=(Base64ReportUtil&&) noexcept;

  // Invalid Base64 throws std::invalid_argument; a damaged zlib stream throws PacketCodecError.
  // Safe to share between threads: the codec serialises its calls.
  std::string Decrypt(std::string_view code);

 private:
  std::unique_ptr<PacketEncrypt> packetEncrypt;
};

}  // namespace Vorkelgame
