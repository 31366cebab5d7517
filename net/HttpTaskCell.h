#pragma once
// One file of a batch download (HttpListTask): where to fetch it, where to keep it, its digest.
#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Vorkelgame {

// How a cell's file ended: present and, when a digest was given, equal to it; an empty result;
// a digest that differs.
enum class FinishState { None = 0, ContentIsNull = 1, Md5Error = 2 };

class HttpTaskCell {
 public:
  using ErrorFn = std::function<void(HttpTaskCell& cell, int state, const std::string& message, int statusCode)>;
  using FinishedFn = std::function<void(HttpTaskCell& cell, FinishState state)>;

  std::string SavePath;
  // The file is flushed to disk by the worker thread that wrote it, before it takes SavePath.
  bool FlushSavedFile = false;
  std::vector<std::string> UrlList;
  int RetryMax = 3;  // not used by the list, which gives every cell the same tries
  ErrorFn ErrorHandler;
  FinishedFn FinishedHandler;
  std::string MD5;  // expected digest (lower-case hex); empty means no check
  std::any Param;   // carried along for the owner
};

}  // namespace Vorkelgame
