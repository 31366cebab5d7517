// libFuzzer target for the game-server byte stream: length headers and bodies as the reader
// takes them, with small limits so oversize claims are exercised too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/PacketEncrypt.h"
#include "net/PacketReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PacketEncrypt codec("K3y!8ch@", 1 << 20);
  std::span<const uint8_t> stream(data, size);
  std::vector<uint8_t> body;
  while (stream.size() >= PacketReader::HEADER_LENGTH) {
    size_t length = 0;
    std::string error;
    if (!PacketReader::ParseLength(stream.first(PacketReader::HEADER_LENGTH), 1 << 16, length, error)) break;
    stream = stream.subspan(PacketReader::HEADER_LENGTH);
    if (length == 0) continue;
    if (length > stream.size()) break;
    body.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
    stream = stream.subspan(length);
    try {
      std::string text = codec.Decrypt(body);
      // What was read must encode back into a body that decodes to the same text.
      std::span<const uint8_t> again = codec.Encrypt(text);
      std::vector<uint8_t> copy(again.begin(), again.end());
      if (codec.Decrypt(copy) != text) __builtin_trap();
    } catch (const PacketCodecError&) {
      break;  // the reader reports the body and stops
    }
  }
  return 0;
}
