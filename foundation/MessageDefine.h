#pragma once
// The numbered messages of the AssemblyLinker bus and their parameter map.
//
//   OpenUI 0       "content" (text), "okCallBack" (MessageCallback), "ok" (text),
//                  "cancelCallBack" (MessageCallback) and "cancel" (text) when there is a cancel answer,
//                  "PanelId" (integer; 1 = the confirm panel)
//   CloseUI 1      "PanelId" (integer)
//   RecordPoint 2  "param" (text: the point's name), "extraMsg" (text, only when given)
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Vorkelgame::Core::Runtime {

enum class MessageDefine : int32_t {
  OpenUI = 0,
  CloseUI = 1,
  RecordPoint = 2,
};

const char* ToString(MessageDefine id);

// Parameters of one message by key. Texts are std::string (or const char*), integers int or int64_t,
// callbacks MessageCallback.
using MessageParam = std::map<std::string, std::any>;
using MessageCallback = std::function<void()>;

// The text form of a parameter value: texts as they are, numbers and booleans in their usual text
// form ("true"/"false" as "True"/"False"), an empty value as "".
std::string ParamText(const std::any& value);
// The text under `key`, or "" when it is absent.
std::string ParamText(const MessageParam& param, const std::string& key);
bool HasParam(const MessageParam& param, const std::string& key);
// An integer value under `key` (any integer type, or a whole floating value), else `fallback`.
int64_t ParamInt(const MessageParam& param, const std::string& key, int64_t fallback);
// The callback under `key`; an empty function when it is absent or not a callback.
MessageCallback ParamCallback(const MessageParam& param, const std::string& key);

}  // namespace Vorkelgame::Core::Runtime
