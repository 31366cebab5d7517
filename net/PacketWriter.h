#pragma once
// Writer thread of a game-server connection: queued texts go out one frame each, in order.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "net/PacketEncrypt.h"
#include "net/SocketDefine.h"
#include "net/SocketSettings.h"

class Socket;

class PacketWriter {
 public:
  static constexpr size_t HEADER_LENGTH = 8;
  static constexpr size_t writeBufferSize = 5120;

  // Inert (no thread) when the socket is not connected. callback receives the write failure event.
  PacketWriter(std::shared_ptr<Socket> socket, SocketCallback callback,
               const SocketSettings& settings = SocketSettings::Current());
  ~PacketWriter();
  PacketWriter(const PacketWriter&) = delete;
  PacketWriter& operator=(const PacketWriter&) = delete;

  // Queues one text. Dropped once the writer has stopped.
  void SendData(std::string msg);
  // Stops the thread at once; texts still queued are dropped.
  void Close();
  bool IsRunning() const { return isRun.load(); }

  // The frame for msg: 8 ASCII digits of the body length, then the body. Built in writeBuffer when it
  // fits, else in large. Throws PacketCodecError when the body is too long for the length field.
  static std::span<const uint8_t> BuildFrame(PacketEncrypt& encrypt, std::string_view msg,
                                             std::vector<uint8_t>& writeBuffer, std::vector<uint8_t>& large);

 private:
  void Run();

  std::shared_ptr<Socket> socket;
  SocketCallback callback;
  bool logTexts = false;
  std::vector<uint8_t> writeBuffer;
  std::vector<uint8_t> largeFrame;
  std::unique_ptr<PacketEncrypt> encrypt;
  std::mutex monitor;
  std::condition_variable wake;
  std::deque<std::string> msgQueue;
  std::atomic<bool> isRun{false};
  std::thread thread;
};
