/*
 * Turns a Base64 report text back into plain text by decoding it and passing the bytes to the
 * codec that each object owns.
 */
#include "net/Base64ReportUtil.h"

#include <stdexcept>

#include "net/Base64.h"

namespace Vorkelgame {

Base64ReportUtil::Base64ReportUtil() : packetEncrypt(std::make_unique<PacketEncrypt>()) {}
Base64ReportUtil::~Base64ReportUtil() = default;
// Moving hands the codec over and leaves the source without one, so assign to a moved-from object
// before calling Decrypt on it.
Base64ReportUtil::Base64ReportUtil(Base64ReportUtil&&) noexcept = default;
Base64ReportUtil& Base64ReportUtil::operator=(Base64ReportUtil&&) noexcept = default;

std::string Base64ReportUtil::Decrypt(std::string_view code) {
  auto bytes = Base64::Decode(code);
  if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string.");
  return packetEncrypt->DecryptReport(*bytes);
}

}  // namespace Vorkelgame
