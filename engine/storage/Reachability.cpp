/*
 * Keeps one process-wide reachability value that Set stores and the getter returns; the network
 * itself is not probed. It starts as local area network, and Reset goes back to that.
 */
#include "engine/storage/Reachability.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> gReachability{static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork)};
}

const char* ToText(NetworkReachability value) {
  switch (value) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  // Reached by a number cast to the enum that matches no enumerator.
  return "Unknown";
}

NetworkReachability Reachability::internetReachability() {
  // Relaxed order is enough for a lone value; it does not publish other data between threads.
  return static_cast<NetworkReachability>(gReachability.load(std::memory_order_relaxed));
}

void Reachability::Set(NetworkReachability value) {
  gReachability.store(static_cast<int>(value), std::memory_order_relaxed);
}

void Reachability::Reset() { Set(NetworkReachability::ReachableViaLocalAreaNetwork); }

}  // namespace engine
