#pragma once
// Reader thread of a game-server connection: frames in, texts to the callback on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "net/PacketEncrypt.h"
#include "net/SocketDefine.h"
#include "net/SocketSettings.h"

class Socket;

class PacketReader {
 public:
  static constexpr size_t HEADER_LENGTH = 8;
  static constexpr size_t readBufferSize = 5120;

  // Inert (no thread) when the socket is not connected. callback receives "net_data", the disconnect
  // and the read failure events.
  PacketReader(std::shared_ptr<Socket> socket, SocketCallback callback,
               const SocketSettings& settings = SocketSettings::Current());
  ~PacketReader();
  PacketReader(const PacketReader&) = delete;
  PacketReader& operator=(const PacketReader&) = delete;

  // Stops the thread at once.
  void Close();
  bool IsRunning() const { return isRun.load(); }

  // The body length of an 8-byte header read as a signed decimal integer (white space around it and
  // a leading sign accepted), at most maxLength. A negative value, no digits or other bytes give false
  // with the failure text.
  static bool ParseLength(std::span<const uint8_t> header, size_t maxLength, size_t& length, std::string& error);

 private:
  void Run();
  bool ReadHead();
  bool ReadContent();
  void Disconnect(const char* format, const char* telemetryPrefix, size_t count);
  void Fail(const std::exception& e, const char* telemetryPrefix, const char* line);
  std::string DumpReadBuffer();

  std::shared_ptr<Socket> socket;
  SocketCallback callback;
  size_t maxBodyLength = 0;
  bool logTexts = false;
  std::vector<uint8_t> readBuffer;
  std::vector<uint8_t> logBuffer;
  size_t contentLength = 0;
  std::vector<uint8_t> receiveStream;
  std::unique_ptr<PacketEncrypt> encrypt;
  std::atomic<bool> isRun{false};
  std::thread thread;
};
