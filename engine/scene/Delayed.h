#pragma once
// Delayed calls on scaled game time: a behaviour's method called by name after a delay, and an
// object destroyed after a delay. Both are run by the player after Update. A call runs whether or
// not the behaviour's object is active, and never once the behaviour was destroyed.
#include <string>

namespace engine {

class Behaviour;
class Object;

// A behaviour whose methods can be called by name.
class Invokable {
 public:
  virtual ~Invokable() = default;
  // Runs `method`; false when the behaviour has no such method.
  virtual bool OnInvoke(const std::string& method) = 0;
};

namespace Delayed {

// Calls `method` on `target` (an Invokable behaviour) after `delay` seconds of game time; a delay
// of 0 or less runs it in the next run after Update.
void Invoke(Behaviour* target, const std::string& method, float delay);
// Cancels the pending calls of `method` on `target`, or all of them when `method` is empty.
void CancelInvoke(const Behaviour* target, const std::string& method = {});
bool IsInvoking(const Behaviour* target, const std::string& method = {});
// Destroys `o` (a Destroy request) once `delay` seconds of game time have passed.
void DestroyAfter(Object* o, float delay);

// Player side: runs what is due at the current game time; Clear drops everything (engine reset).
void Run();
void Clear();

}  // namespace Delayed
}  // namespace engine
