/*
 * Runs a thread that cuts the incoming byte stream into frames, each a decimal length header and
 * that many body bytes, and posts every decoded text to the main thread. contentLength is the
 * whole parsing state: zero means a header comes next, anything else is the number of body bytes
 * still to come. Run picks ReadHead or ReadContent by it until one of them returns false. Reading
 * ends through Close, the end of the stream or an error; the last two go out through
 * socketreport::Failure with the matching event.
 */
#include "net/PacketReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "foundation/Logman.h"
#include "net/Socket.h"
#include "net/SocketReport.h"

namespace {

// A frame that breaks the protocol: the reader reports it and stops reading.
class PacketProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Header bytes as text, with bytes outside printable ASCII escaped.
std::string HeaderText(std::span<const uint8_t> header) {
  std::string s;
  for (uint8_t b : header) {
    if (b >= 0x20 && b < 0x7F) {
      s += static_cast<char>(b);
    } else {
      char hex[8];
      // Byte 0x0A comes out as the four characters \x0A, which fit hex with their terminator.
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      s += hex;
    }
  }
  return s;
}

}  // namespace

// The body limit is the smaller of the setting and what the length field can express. The thread
// starts last because Run uses the buffers, the codec and isRun set before it.
PacketReader::PacketReader(std::shared_ptr<Socket> s, SocketCallback cb, const SocketSettings& settings)
    : socket(std::move(s)),
      callback(std::move(cb)),
      maxBodyLength(std::min(settings.maxBodyLength, SocketSettings::kLengthFieldMax)),
      logTexts(settings.logMessageTexts) {
  if (!socket || !socket->Connected()) return;
  socketreport::Info("Socket_Log:PacketReader..New");
  readBuffer.resize(readBufferSize);
  encrypt = std::make_unique<PacketEncrypt>(settings.xorKey, settings.maxTextLength);
  isRun.store(true);
  thread = std::thread([this] { Run(); });
}

PacketReader::~PacketReader() { Close(); }

// The flag is cleared before the interrupt, so a read that returns just then sees it and ends
// quietly. join needs the interrupt, since Receive may block without limit. The interrupt is
// permanent and acts on the shared socket, so the writer's blocking calls end too. An inert or
// already closed reader has no joinable thread and returns early. The reader's own thread must not
// call this, as it would join itself.
void PacketReader::Close() {
  isRun.store(false);
  if (!thread.joinable()) return;
  socket->Interrupt();
  thread.join();
  std::vector<uint8_t>().swap(receiveStream);
  socketreport::Info("Socket_Log:PacketReader..Close");
}

// Spaces may stand on either side of the number but not inside it: " +42" padded with four spaces
// gives 42, while "12 34567" stops at the 3 and is refused. length is written only on success.
bool PacketReader::ParseLength(std::span<const uint8_t> header, size_t maxLength, size_t& length,
                               std::string& error) {
  // A signed decimal integer with white space around it, as the server's own parse reads it.
  auto space = [](uint8_t b) { return b == ' ' || (b >= '\t' && b <= '\r'); };
  const size_t n = header.size();
  size_t i = 0;
  while (i < n && space(header[i])) ++i;
  bool negative = false;
  if (i < n && (header[i] == '+' || header[i] == '-')) negative = header[i++] == '-';
  const size_t first = i;
  size_t v = 0;
  // Eight digits reach at most 99999999, so v cannot overflow for a header of the right size. A
  // longer input may wrap, but the size check below refuses it before v is used.
  for (; i < n && header[i] >= '0' && header[i] <= '9'; ++i) v = v * 10 + (header[i] - '0');
  const bool digits = i > first;
  while (i < n && space(header[i])) ++i;
  if (n != HEADER_LENGTH || !digits || i != n) {
    error = "Socket_Log:包体长度解析错误" + HeaderText(header);
    return false;
  }
  // Minus zero passes as a length of 0.
  if (negative && v != 0) {
    error = "the length header " + HeaderText(header) + " is negative";
    return false;
  }
  if (v > maxLength) {
    error = "the length header " + HeaderText(header) + " exceeds the limit of " + std::to_string(maxLength) +
            " bytes";
    return false;
  }
  length = v;
  return true;
}

void PacketReader::Run() {
  socketreport::Info("Socket_Log:PacketReader..BufferReader");
  while (isRun.load()) {
    // A header announcing 0 bytes leaves contentLength at zero, so the next pass reads another
    // header and no text is posted for the empty frame.
    bool goOn = contentLength != 0 ? ReadContent() : ReadHead();
    if (!goOn) return;
  }
  // Stopped by Close between two reads.
  socketreport::Warning(std::string(contentLength != 0 ? "Socket_Log:PacketReader ReceiveContent ThreadAbortException"
                                                       : "Socket_Log:PacketReader ReceiveHead ThreadAbortException") +
                        SocketInterrupted().what());
}

bool PacketReader::ReadHead() {
  try {
    // A partial header is polled rather than blocked on, unless the peer has finished sending.
    size_t waiting = socket->Available();
    // With 3 of 8 bytes waiting, the thread sleeps 10 ms and returns to Run, which checks isRun
    // again. With none waiting it goes on to block in Receive. Once the peer has finished, the
    // missing bytes can never arrive, so polling would not end; the loop below then takes what is
    // left and meets the end of the stream.
    if (waiting > 0 && waiting < HEADER_LENGTH && !socket->PeerClosed()) {
      socket->Pause(std::chrono::milliseconds(10));
      return true;
    }
    size_t got = 0;
    while (got < HEADER_LENGTH) {
      size_t n = socket->Receive(readBuffer.data() + got, HEADER_LENGTH - got);
      socketreport::SocketInfo("[Network] head length:" + std::to_string(n));
      // Checked before the byte count, so that a stop by Close is not reported as a disconnect.
      if (!isRun.load()) return false;
      if (n == 0) {
        Disconnect("Socket_Log:ReceiveHead收到的数据为:{0} 字节", "File:PacketReader Line:90 Error:", n);
        return false;
      }
      got += n;
    }
    std::span<const uint8_t> header(readBuffer.data(), HEADER_LENGTH);
    socketreport::SocketWarning("[Network] Socket_Log:HeadByte:" + HeaderText(header));
    size_t length = 0;
    std::string error;
    if (!ParseLength(header, maxBodyLength, length, error)) throw PacketProtocolError(error);
    // Set only after the header has passed every check; from here on Run calls ReadContent.
    contentLength = length;
    receiveStream.clear();
    return true;
  } catch (const SocketInterrupted& e) {
    socketreport::Warning(std::string("Socket_Log:PacketReader ReceiveHead ThreadAbortException") + e.what());
  } catch (const PacketProtocolError& e) {
    Fail(e, "File:PacketReader Line:137 Error:", "Socket_Log:PacketReader ReceiveHead Exception");
  } catch (const std::exception& e) {
    Fail(e, "File:PacketReader Line:137 Error:", "Socket_Log:PacketReader ReceiveHead Exception");
  }
  return false;
}

bool PacketReader::ReadContent() {
  try {
    // Never asks for more than the rest of this body, so the next frame's header stays in the
    // socket for ReadHead. A body of 12000 bytes takes at least three reads: 5120, 5120 and 1760.
    // The size is never 0, so a result of 0 can only mean the end of the stream.
    size_t n = socket->Receive(readBuffer.data(), std::min(readBufferSize, contentLength));
    if (!isRun.load()) return false;
    if (n == 0) {
      Disconnect("Socket_Log:ReceiveContent收到的数据为:{0} 字节", "File:PacketReader Line:172 Error:", n);
      return false;
    }
    socketreport::SocketInfo("[Network] recv content byte length:" + std::to_string(n));
    if (logTexts) socketreport::SocketWarning(DumpReadBuffer());
    contentLength -= n;
    receiveStream.insert(receiveStream.end(), readBuffer.data(), readBuffer.data() + n);
    if (contentLength == 0) {
      std::string text;
      try {
        // Decoding waits for the complete body because the codec needs one whole zlib stream. It
        // deciphers receiveStream in place, so the bytes are no longer the received ones
        // afterwards.
        text = encrypt->Decrypt(receiveStream);
      } catch (const PacketCodecError& e) {
        // Becomes a protocol error for the outer handler, which stops the reader: a damaged body
        // ends reading instead of being skipped.
        throw PacketProtocolError(e.what());
      }
      receiveStream.clear();
      // The closure holds its own copies and no pointer to the reader, because it may run after
      // the reader has been destroyed.
      socketreport::OnMain([callback = callback, text = std::move(text), logTexts = logTexts] {
        if (logTexts && Logman::SocketLogEnable) Logman::Log("[Network] call to lua content:" + text);
        if (callback) callback(SocketDefine::EVENT_DATA, SocketEventValue(text));
      });
    }
    return true;
  } catch (const SocketInterrupted& e) {
    socketreport::Warning(std::string("Socket_Log:PacketReader ReceiveContent ThreadAbortException") + e.what());
  } catch (const PacketProtocolError& e) {
    Fail(e, "File:PacketReader Line:202 Error:", "Socket_Log:PacketReader ReceiveContent Exception");
  } catch (const std::exception& e) {
    Fail(e, "File:PacketReader Line:202 Error:", "Socket_Log:PacketReader ReceiveContent Exception");
  }
  return false;
}

// Ends the reader when the peer has closed its side, which may also happen in the middle of a
// frame. count fills the {0} of format.
void PacketReader::Disconnect(const char* format, const char* telemetryPrefix, size_t count) {
  isRun.store(false);
  std::string text = FormatOrText(format, MakeLogArgs(count));
  socketreport::Failure(telemetryPrefix + text, socketreport::Level::Error, text, callback,
                        SocketDefine::EVENT_DISCONNECT, SocketDefine::READ_EXCEPTION_CODE);
}

// Only this thread ends: the socket and the writer stay until the script closes the connection, so
// messages it queued still go out and the fault gives this one event.
void PacketReader::Fail(const std::exception& e, const char* telemetryPrefix, const char* line) {
  isRun.store(false);
  std::string text = e.what();
  socketreport::Failure(telemetryPrefix + text, socketreport::Level::Warning, line + text, callback,
                        SocketDefine::EVENT_EXCEPTION, SocketDefine::READ_EXCEPTION_CODE);
}

std::string PacketReader::DumpReadBuffer() {
  // Searches backwards for the last nonzero byte of the whole buffer: if it is at index 41, count
  // is 42, and an all-zero buffer gives 0. The dump therefore depends on the buffer's contents and
  // not on the size of the latest read.
  auto last = std::find_if(readBuffer.rbegin(), readBuffer.rend(), [](uint8_t b) { return b != 0; });
  size_t count = static_cast<size_t>(readBuffer.rend() - last);
  logBuffer.assign(readBuffer.begin(), readBuffer.begin() + static_cast<std::ptrdiff_t>(count));
  std::string s = "[Network] Socket_Log:ReceiveHead readBuffer:\r\n";
  // Two hex digits and a separator for each byte.
  s.reserve(s.size() + logBuffer.size() * 3);
  char hex[4];
  for (size_t i = 0; i < logBuffer.size(); ++i) {
    std::snprintf(hex, sizeof hex, "%02X", logBuffer[i]);
    if (i) s += ' ';
    s += hex;
  }
  return s;
}
