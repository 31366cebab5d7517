#pragma once
// Static message bus between the runtime library layer (hot update) and the game layer (launcher
// panels, launcher steps): numbered messages with a text-keyed parameter map. Each listener tests
// the message id itself and ignores the others. Main thread only.
//
// A listener is identified by its target object and a handler name; the same pair may be added
// more than once. Listeners may be added or removed while a message is sent: the send walks the
// listeners present when it started, skipping the ones removed since.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/MessageDefine.h"

namespace Vorkelgame::Core::Runtime {

class AssemblyLinker {
 public:
  using Handler = std::function<void(MessageDefine messageId, const MessageParam& param)>;
  struct AssemblyMessage {
    const void* target = nullptr;
    std::string handler;
    Handler call;
  };

  // Appends the listener.
  static void AddListener(AssemblyMessage listener);
  static void AddListener(const void* target, std::string handler, Handler call) {
    AddListener(AssemblyMessage{target, std::move(handler), std::move(call)});
  }
  // Removes the last listener with this target and handler name.
  static void RemoveListener(const void* target, const std::string& handler);
  // Calls every listener in order with the id and the same map; nothing when there is none.
  static void Send(MessageDefine messageId, const MessageParam& param);

  static size_t ListenerCount();
  static bool HasListener(const void* target, const std::string& handler);

 private:
  struct Entry {
    AssemblyMessage listener;
    bool removed = false;
  };
  static std::vector<std::shared_ptr<Entry>>& m_Messager();
};

}  // namespace Vorkelgame::Core::Runtime
