#pragma once
// Trigger contacts: once per frame, after the updates, every participating trigger collider is
// tested against every other participating collider by the overlap of their world bounds. A pair
// that starts to overlap calls OnTriggerEnter, a pair that stops (or whose collider stops taking
// part) calls OnTriggerExit, on the enabled ITriggerHandler behaviours of both objects, each
// given the other collider. Main thread only.
#include <cstddef>

namespace engine {

class Collider;

class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
};

class TriggerEvents {
 public:
  // Registers the per-frame step (done by colliders that become triggers).
  static void Ensure();
  // One contact pass (the player runs it every frame; tests may call it).
  static void Step();
  static size_t contactCount();
};

}  // namespace engine
