#pragma once
// Classes of the host application that the system reaches by their qualified name: a class's
// static "getInstance" gives its object, whose methods are called by name with arguments.
//
// HostObject is the desktop stand-in of such an object: it records every call (method and
// arguments, in order) and answers from a table of fixed answers and handlers, like the host
// activity's stand-in. HostClass keeps the objects registered under class names. Main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/host/HostActivity.h"

namespace engine {

class HostObject {
 public:
  using Handler = std::function<HostValue(const std::vector<HostValue>& args)>;
  virtual ~HostObject() = default;

  HostValue Call(const std::string& method, const std::vector<HostValue>& args = {});
  void SetAnswer(const std::string& method, HostValue answer);
  void SetHandler(const std::string& method, Handler handler);

  const std::vector<HostCall>& calls() const { return calls_; }
  int CallCount(const std::string& method) const;
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<HostCall> calls_;
  std::vector<std::pair<std::string, HostValue>> answers_;
  std::vector<std::pair<std::string, Handler>> handlers_;
};

class HostClass {
 public:
  // The object of the class's "getInstance" (each call is counted); null for an unknown class.
  static HostObject* GetInstance(const std::string& className);
  // Registers (or with null, removes) the object answering for a class; not owned.
  static void Register(const std::string& className, HostObject* instance);
  static int GetInstanceCount(const std::string& className);
  // Forgets every class (between tests).
  static void Reset();
};

}  // namespace engine
