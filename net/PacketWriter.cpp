/*
 * Sends queued texts from a thread of its own, so that callers of SendData never wait for the
 * network. SendData puts a text in msgQueue under monitor and wakes Run, which takes out one at a
 * time, has BuildFrame encode it and hands the frame to the socket. Close or a failed send clears
 * isRun and the queue, after which new texts are dropped.
 */
#include "net/PacketWriter.h"

#include <cstring>

#include "net/Socket.h"
#include "net/SocketReport.h"

PacketWriter::PacketWriter(std::shared_ptr<Socket> s, SocketCallback cb, const SocketSettings& settings)
    : socket(std::move(s)), callback(std::move(cb)), logTexts(settings.logMessageTexts) {
  if (!socket || !socket->Connected()) return;
  socketreport::Info("Socket_Log:PacketWriter..new");
  writeBuffer.resize(writeBufferSize);
  encrypt = std::make_unique<PacketEncrypt>(settings.xorKey, settings.maxTextLength);
  isRun.store(true);
  thread = std::thread([this] { Run(); });
}

PacketWriter::~PacketWriter() { Close(); }

void PacketWriter::SendData(std::string msg) {
  // Checking isRun and queueing under one lock keeps a text from slipping in after Close or a
  // failure has emptied the queue.
  std::lock_guard lock(monitor);
  if (!isRun.load()) return;
  msgQueue.push_back(std::move(msg));
  wake.notify_one();
}

void PacketWriter::Close() {
  bool wasRunning = thread.joinable();
  {
    // The flag changes under monitor so that Run cannot miss the wake-up between testing its
    // condition and falling asleep.
    std::lock_guard lock(monitor);
    isRun.store(false);
    msgQueue.clear();
    wake.notify_one();
  }
  if (!wasRunning) return;
  // Ends a Send that is waiting for room; part of its frame may already have gone out.
  socket->Interrupt();
  thread.join();
  socketreport::Info("Socket_Log:PacketWriter..Close");
}

// The result points into writeBuffer or large and holds until either is changed. With the
// 5120-byte buffer, bodies up to 5112 bytes fit beside the header.
std::span<const uint8_t> PacketWriter::BuildFrame(PacketEncrypt& encrypt, std::string_view msg,
                                                  std::vector<uint8_t>& writeBuffer,
                                                  std::vector<uint8_t>& large) {
  std::vector<uint8_t>().swap(large);
  std::span<const uint8_t> body = encrypt.Encrypt(msg);
  const size_t n = body.size();
  // Must precede the digit loop, which would silently drop the leading digits of a larger number.
  if (n > SocketSettings::kLengthFieldMax)
    throw PacketCodecError("the body of " + std::to_string(n) + " bytes does not fit the length field");
  const size_t total = n + HEADER_LENGTH;
  uint8_t* out;
  if (total <= writeBuffer.size()) {
    out = writeBuffer.data();
  } else {
    large.resize(total);
    out = large.data();
  }
  size_t v = n;
  // Fills the digits from the right, so a body of 345 bytes gets the header 00000345.
  for (size_t i = HEADER_LENGTH; i-- > 0;) {
    out[i] = static_cast<uint8_t>('0' + v % 10);
    v /= 10;
  }
  std::memcpy(out + HEADER_LENGTH, body.data(), n);
  return {out, total};
}

void PacketWriter::Run() {
  socketreport::Info("Socket_Log:BufferWriter..BufferReader");
  try {
    while (isRun.load()) {
      std::string msg;
      {
        std::unique_lock lock(monitor);
        wake.wait(lock, [this] { return !isRun.load() || !msgQueue.empty(); });
        // Stopping wins over texts still queued.
        if (!isRun.load()) break;
        // Only the removal happens under the lock; encoding and sending run without it.
        msg = std::move(msgQueue.front());
        msgQueue.pop_front();
      }
      std::span<const uint8_t> frame = BuildFrame(*encrypt, msg, writeBuffer, largeFrame);
      if (logTexts) socketreport::SocketWarning("[Socket] Send " + msg);
      socket->Send(frame.data(), frame.size());
    }
    // Stopped by Close while waiting for a text.
    socketreport::Warning(std::string("Socket_Log:PacketWriter InnerBufferWriter ThreadAbortException") +
                          SocketInterrupted().what());
  } catch (const SocketInterrupted& e) {
    socketreport::Warning(std::string("Socket_Log:PacketWriter InnerBufferWriter ThreadAbortException") + e.what());
  } catch (const std::exception& e) {
    {
      std::lock_guard lock(monitor);
      isRun.store(false);
      msgQueue.clear();
    }
    std::string text = e.what();
    socketreport::Failure("File:PacketWriter Line:105 Error:" + text, socketreport::Level::Warning,
                          "Socket_Log:PacketWriter InnerBufferWriter Exception" + text, callback,
                          SocketDefine::EVENT_EXCEPTION, SocketDefine::WRITE_EXCEPTION_CODE);
  }
}
