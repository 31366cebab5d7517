#pragma once
// Settings of the game-server link, copied by each connection when it connects.
#include <cstddef>
#include <string>

#ifndef VALCOR_PACKET_XOR_KEY
#define VALCOR_PACKET_XOR_KEY "Vk7#pQ2m"
#endif

struct SocketSettings {
  // The 8 ASCII characters that encipher every body in both directions, agreed with the server.
  std::string xorKey = VALCOR_PACKET_XOR_KEY;
  // Largest body a length header may announce (the field itself holds at most 99,999,999).
  size_t maxBodyLength = size_t{16} << 20;
  // Largest text a body may inflate to.
  size_t maxTextLength = size_t{64} << 20;
  // Debug aid: also log the message texts and body bytes.
  bool logMessageTexts = false;

  static constexpr size_t kLengthFieldMax = 99999999;

  // The key is 8 ASCII characters and the limits are usable.
  bool Valid() const;

  // The settings new connections and codecs take. Thread-safe.
  static SocketSettings Current();
  // Replaces them; refused (false, nothing changed) when not Valid.
  static bool SetCurrent(const SocketSettings& settings);
};
