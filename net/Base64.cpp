/*
 * Converts bytes to Base64 text and back. Encoding takes three bytes at a time and fills up a
 * short last group with "="; decoding gathers four characters in an accumulator and gives up at
 * the first one that breaks the format. Both directions work from the same alphabet string, so a
 * change to it reaches both.
 */
#include "net/Base64.h"

#include <array>

namespace Vorkelgame {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time from kAlphabet; -1 marks a byte that is no digit. 'A' maps to 0, 'a' to 26
// and '/' to 63.
constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> r{};
  for (auto& v : r) v = -1;
  for (int i = 0; i < 64; ++i) r[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return r;
}
constexpr auto kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> in) {
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, and empty input gives
  // none.
  std::string out((in.size() + 2) / 3 * 4, '\0');
  char* o = out.data();
  size_t i = 0;
  for (; i + 3 <= in.size(); i += 3, o += 4) {
    const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = kAlphabet[(v >> 6) & 63];
    o[3] = kAlphabet[v & 63];
  }
  const size_t rest = in.size() - i;
  if (rest > 0) {
    // The absent bytes count as zero bits. The single byte 0x4D gives v = 0x4D0000, digits 19 and
    // 16, hence "TQ==".
    uint32_t v = uint32_t{in[i]} << 16;
    if (rest == 2) v |= uint32_t{in[i + 1]} << 8;
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    o[3] = '=';
  }
  return out;
}

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int quad = 0;     // characters of the current group of four
  int padding = 0;  // "=" seen so far
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      // Padding only in the last two places of a group.
      if (quad < 2) return std::nullopt;
      ++padding;
      // A "=" shifts in six zero bits, so the real bytes still end up at bits 16 and 8.
      acc <<= 6;
    } else {
      if (padding > 0) return std::nullopt;  // data after padding
      int v = kReverse[static_cast<uint8_t>(c)];
      if (v < 0) return std::nullopt;
      acc = (acc << 6) | static_cast<uint32_t>(v);
    }
    if (++quad == 4) {
      out.push_back(static_cast<uint8_t>(acc >> 16));
      if (padding < 2) out.push_back(static_cast<uint8_t>(acc >> 8));
      if (padding < 1) out.push_back(static_cast<uint8_t>(acc));
      acc = 0;
      quad = 0;
      if (padding > 0) padding = 3;  // nothing but white space may follow
    }
  }
  // The text ended inside a group, as "TQ" does. Empty text passes and gives an empty vector, not
  // nullopt.
  if (quad != 0) return std::nullopt;
  return out;
}

}  // namespace Vorkelgame
