#pragma once
// How the device reaches the internet, as the engine reports it. The desktop player has no radio:
// the value is whatever the app, the device profile or a test sets (a local-area network by
// default). Readable from any thread.
namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

const char* ToText(NetworkReachability value);

class Reachability {
 public:
  static NetworkReachability internetReachability();
  static void Set(NetworkReachability value);
  // Back to ReachableViaLocalAreaNetwork.
  static void Reset();
};

}  // namespace engine
