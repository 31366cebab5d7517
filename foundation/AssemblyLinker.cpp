/*
 * Keeps one process-wide listener list and sends messages through a copy of it. Entries are shared
 * between the list and the running sends, so a flag set on removal reaches a send that has already
 * made its copy.
 */
#include "foundation/AssemblyLinker.h"

namespace Vorkelgame::Core::Runtime {

std::vector<std::shared_ptr<AssemblyLinker::Entry>>& AssemblyLinker::m_Messager() {
  static std::vector<std::shared_ptr<Entry>> list;
  return list;
}

void AssemblyLinker::AddListener(AssemblyMessage listener) {
  auto e = std::make_shared<Entry>();
  e->listener = std::move(listener);
  m_Messager().push_back(std::move(e));
}

void AssemblyLinker::RemoveListener(const void* target, const std::string& handler) {
  auto& list = m_Messager();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const AssemblyMessage& l = (*it)->listener;
    if (l.target == target && l.handler == handler) {
      (*it)->removed = true;
      // base() of a reverse iterator points one element further on, so stepping first makes erase
      // hit the matched entry.
      list.erase(std::next(it).base());
      return;
    }
  }
}

void AssemblyLinker::Send(MessageDefine messageId, const MessageParam& param) {
  if (m_Messager().empty()) return;
  // Handlers may add or remove listeners here without invalidating this loop.
  const auto snapshot = m_Messager();
  for (const auto& e : snapshot) {
    if (e->removed || !e->listener.call) continue;
    e->listener.call(messageId, param);
  }
}

size_t AssemblyLinker::ListenerCount() { return m_Messager().size(); }

bool AssemblyLinker::HasListener(const void* target, const std::string& handler) {
  for (const auto& e : m_Messager())
    if (e->listener.target == target && e->listener.handler == handler) return true;
  return false;
}

}  // namespace Vorkelgame::Core::Runtime
