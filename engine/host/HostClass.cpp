/*
 * Gives named host objects a call record and an answer table, and keeps a registry from class name
 * to object. HostObject::Call records first, then tries handlers before fixed answers. The
 * registry is one static map of borrowed pointers and takes no lock.
 */
#include "engine/host/HostClass.h"

#include <map>
#include <thread>

namespace engine {

HostValue HostObject::Call(const std::string& method, const std::vector<HostValue>& args) {
  calls_.push_back({method, args, std::this_thread::get_id()});
  for (auto& [m, h] : handlers_)
    if (m == method) return h(args);
  for (auto& [m, v] : answers_)
    if (m == method) return v;
  // A method with neither handler nor answer is still recorded and gives an empty value.
  return {};
}

void HostObject::SetAnswer(const std::string& method, HostValue answer) {
  for (auto& [m, v] : answers_)
    if (m == method) {
      v = std::move(answer);
      return;
    }
  answers_.emplace_back(method, std::move(answer));
}

void HostObject::SetHandler(const std::string& method, Handler handler) {
  std::erase_if(handlers_, [&](const auto& e) { return e.first == method; });
  if (handler) handlers_.emplace_back(method, std::move(handler));
}

int HostObject::CallCount(const std::string& method) const {
  int n = 0;
  for (const auto& c : calls_)
    if (c.method == method) ++n;
  return n;
}

namespace {
struct Entry {
  HostObject* instance = nullptr;
  // Counts successful lookups; a lookup of an unknown name creates no entry and isn't counted.
  int gets = 0;
};
std::map<std::string, Entry>& Classes() {
  static std::map<std::string, Entry> classes;
  return classes;
}
}  // namespace

HostObject* HostClass::GetInstance(const std::string& className) {
  auto it = Classes().find(className);
  if (it == Classes().end()) return nullptr;
  ++it->second.gets;
  return it->second.instance;
}

void HostClass::Register(const std::string& className, HostObject* instance) {
  // Registering another object under the same name keeps the count, while null erases the entry
  // and its count. After two lookups and a replacement the count is still 2.
  if (instance) Classes()[className].instance = instance;
  else Classes().erase(className);
}

int HostClass::GetInstanceCount(const std::string& className) {
  auto it = Classes().find(className);
  return it == Classes().end() ? 0 : it->second.gets;
}

void HostClass::Reset() { Classes().clear(); }

}  // namespace engine
