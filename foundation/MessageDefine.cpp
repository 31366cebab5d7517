/*
 * Turns message ids into names and reads typed values out of a parameter map. The keyed getters
 * look up with find, so a missing key adds no entry, and then try the possible stored types one
 * after another. A value of an unsupported type gives the same result as a missing key.
 */
#include "foundation/MessageDefine.h"

#include <cmath>

#include "engine/core/Text.h"

namespace Vorkelgame::Core::Runtime {

const char* ToString(MessageDefine id) {
  switch (id) {
    case MessageDefine::OpenUI: return "OpenUI";
    case MessageDefine::CloseUI: return "CloseUI";
    case MessageDefine::RecordPoint: return "RecordPoint";
  }
  return "";
}

namespace {

template <class T>
const T* As(const std::any& v) {
  // The pointer form of any_cast gives null on a mismatch where the reference form throws. It
  // matches the exact type only, so a stored int is not found as int64_t.
  return std::any_cast<T>(&v);
}

}  // namespace

std::string ParamText(const std::any& v) {
  if (!v.has_value()) return {};
  if (auto* s = As<std::string>(v)) return *s;
  // A stored null pointer becomes "", since building a std::string from null is undefined.
  if (auto* s = As<const char*>(v)) return *s ? *s : "";
  if (auto* b = As<bool>(v)) return *b ? "True" : "False";
  if (auto* i = As<int>(v)) return std::to_string(*i);
  if (auto* i = As<int64_t>(v)) return std::to_string(*i);
  // int64_t is long on some platforms and long long on others, so both are tried.
  if (auto* i = As<long long>(v)) return std::to_string(*i);
  if (auto* i = As<unsigned>(v)) return std::to_string(*i);
  if (auto* f = As<float>(v)) return engine::ToText(*f);
  if (auto* d = As<double>(v)) return engine::ToText(*d);
  return {};
}

std::string ParamText(const MessageParam& param, const std::string& key) {
  auto it = param.find(key);
  return it == param.end() ? std::string() : ParamText(it->second);
}

bool HasParam(const MessageParam& param, const std::string& key) {
  auto it = param.find(key);
  // A key holding an empty std::any counts as absent.
  return it != param.end() && it->second.has_value();
}

int64_t ParamInt(const MessageParam& param, const std::string& key, int64_t fallback) {
  auto it = param.find(key);
  if (it == param.end()) return fallback;
  const std::any& v = it->second;
  if (auto* i = As<int>(v)) return *i;
  if (auto* i = As<int64_t>(v)) return *i;
  if (auto* i = As<long long>(v)) return *i;
  if (auto* i = As<unsigned>(v)) return *i;
  // 3.0 gives 3, while 3.5 moves on to the fallback.
  if (auto* d = As<double>(v); d && std::floor(*d) == *d) return static_cast<int64_t>(*d);
  if (auto* f = As<float>(v); f && std::floor(*f) == *f) return static_cast<int64_t>(*f);
  return fallback;
}

MessageCallback ParamCallback(const MessageParam& param, const std::string& key) {
  auto it = param.find(key);
  if (it == param.end()) return {};
  // A bare lambda stored in the map is not matched; senders must store a MessageCallback.
  if (auto* cb = As<MessageCallback>(it->second)) return *cb;
  return {};
}

}  // namespace Vorkelgame::Core::Runtime
