#pragma once
// Event names and codes of the game-server connection, and the callback that receives them.
#include <functional>
#include <string>
#include <variant>

struct SocketDefine {
  static constexpr int SUCCESS_CODE = 0;
  static constexpr int CONNECT_EXCEPTION_CODE = 100;
  static constexpr int READ_EXCEPTION_CODE = 101;
  static constexpr int WRITE_EXCEPTION_CODE = 102;
  static constexpr const char* EVENT_CONNECT = "net_connect";
  static constexpr const char* EVENT_EXCEPTION = "net_exception";
  static constexpr const char* EVENT_DISCONNECT = "net_disconnect";
  static constexpr const char* EVENT_DATA = "net_data";
};

// The second argument of an event: a code, or the text of a "net_data" message.
using SocketEventValue = std::variant<int, std::string>;
// Receives every event, always on the main thread.
using SocketCallback = std::function<void(const std::string& event, const SocketEventValue& value)>;
