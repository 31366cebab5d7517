#pragma once
// A message from a download worker (or the recovery worker) to its queue's mailbox.
#include <cstdint>
#include <string>
#include <utility>

#include "launcher/UrlInfo.h"

namespace Vorkelgame {

struct WorkerMsg {
  enum class Type { FileSuccess = 0, FileError = 1, UpdateSize = 2, End = 3, RecoverEnd = 4, RecoverStep = 5, OnlyLog = 6 };

  UrlInfo url;
  Type typ = Type::OnlyLog;
  std::string errorString;
  int64_t fileSize = 0;
  bool isUpdateSize = false;  // the file's bytes were not reported through UpdateSize messages
  // The queue session that started the sender; messages of an earlier session are only logged.
  uint32_t session = 0;

  static WorkerMsg Success(UrlInfo url, int64_t fileSize, bool isUpdateSize) {
    WorkerMsg m;
    m.url = std::move(url);
    m.typ = Type::FileSuccess;
    m.fileSize = fileSize;
    m.isUpdateSize = isUpdateSize;
    return m;
  }
  static WorkerMsg Error(UrlInfo url, std::string errorString) {
    WorkerMsg m;
    m.url = std::move(url);
    m.typ = Type::FileError;
    m.errorString = std::move(errorString);
    return m;
  }
  static WorkerMsg UpdateSize(int64_t size) {
    WorkerMsg m;
    m.typ = Type::UpdateSize;
    m.fileSize = size;
    return m;
  }
  static WorkerMsg End() {
    WorkerMsg m;
    m.typ = Type::End;
    return m;
  }
  static WorkerMsg RecoverStep(UrlInfo url) {
    WorkerMsg m;
    m.url = std::move(url);
    m.typ = Type::RecoverStep;
    return m;
  }
  static WorkerMsg RecoverEnd() {
    WorkerMsg m;
    m.typ = Type::RecoverEnd;
    return m;
  }
  static WorkerMsg Log(std::string logString) {
    WorkerMsg m;
    m.typ = Type::OnlyLog;
    m.errorString = std::move(logString);
    return m;
  }

  static const char* TypeName(Type t);
};

}  // namespace Vorkelgame
