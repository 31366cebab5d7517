/*
 * Keeps an ordered list of component-and-method pairs and calls them through one invoker shared by
 * the whole process. Invoke resolves each target against the owner, hands it to the invoker and
 * keeps the latest result it got. Field writes the list to JSON or rebuilds it from there. Until a
 * script binding calls SetInvoker, dispatches only log warnings.
 */
#include "engine/ui/PersistentCalls.h"

#include "engine/core/Debug.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {
namespace {

// A function-local static is built on first use, so SetInvoker works even when called during
// static initialisation.
PersistentCallInvoker& Invoker() {
  static PersistentCallInvoker invoker;
  return invoker;
}

// Text for log lines only; an owner that is null or has no game object gets the generic wording.
std::string Where(const Component* owner) {
  return owner && owner->gameObject() ? std::string(owner->TypeName()) + " on " + owner->gameObject()->name()
                                      : std::string("a template listener");
}

}  // namespace

void PersistentCalls::SetInvoker(PersistentCallInvoker invoker) { Invoker() = std::move(invoker); }
bool PersistentCalls::HasInvoker() { return static_cast<bool>(Invoker()); }

void PersistentCalls::Add(Component* target, std::string method) {
  calls_.push_back({ComponentRef<Component>(target), std::move(method)});
}

// An index past the end gives null here, while method(i) does no range check.
Component* PersistentCalls::target(size_t i, const Component* owner) const {
  return i < calls_.size() ? calls_[i].target.get(owner) : nullptr;
}

std::optional<PersistentArgument> PersistentCalls::Invoke(const Component* owner,
                                                          const std::vector<PersistentArgument>& args) const {
  std::optional<PersistentArgument> result;
  // A listener may change the list (a copy keeps this dispatch whole).
  const std::vector<Call> calls = calls_;
  for (const Call& c : calls) {
    // Resolved anew on each dispatch, because the target is looked up relative to the owner passed
    // in.
    Component* t = c.target.get(owner);
    if (!t) {
      Debug::LogWarning("The target of " + c.method + " is missing (" + Where(owner) + "); the call is skipped");
      continue;
    }
    if (!Invoker()) {
      Debug::LogWarning("No script state to call " + std::string(t->TypeName()) + "." + c.method + " (" + Where(owner) +
                        ")");
      continue;
    }
    // A call without a result leaves the earlier one in place: results 5.0, then nullopt, return
    // 5.0.
    if (auto r = Invoker()(t, c.method, args)) result = std::move(r);
  }
  return result;
}

void PersistentCalls::Field(FieldArchive& a, const char* name, const Component* owner) {
  if (!a.reading()) {
    nlohmann::json list = nlohmann::json::array();
    for (const Call& c : calls_) {
      // An empty reference is stored as null; other text is parsed so that it nests as JSON
      // instead of becoming a quoted string.
      const std::string ref = detail::WriteObjectRefJson(owner, c.target.get(owner));
      list.push_back({{"m_Target", ref.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(ref)},
                      {"m_MethodName", c.method}});
    }
    nlohmann::json j = {{"m_PersistentCalls", std::move(list)}};
    a(name, j);
    return;
  }
  auto it = a.json().find(name);
  if (it == a.json().end() || !it->is_object()) return;
  auto list = it->find("m_PersistentCalls");
  if (list == it->end() || !list->is_array()) return;
  // Cleared only after the shape checks, so a missing or malformed field keeps the current calls,
  // while an empty array removes them all.
  calls_.clear();
  for (const auto& e : *list) {
    if (!e.is_object()) continue;
    auto m = e.find("m_MethodName");
    if (m == e.end() || !m->is_string() || m->get<std::string>().empty()) continue;
    Call c;
    c.method = m->get<std::string>();
    auto t = e.find("m_Target");
    // An entry without a usable target is still kept, unlike one without a method name.
    c.target.ReadPending(t != e.end() && t->is_object() ? t->dump() : std::string());
    calls_.push_back(std::move(c));
  }
}

}  // namespace engine::ui
