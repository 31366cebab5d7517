#pragma once
// Delayed routines: C++20 coroutines run by the frame loop on a host behaviour.
//   Routine Blink() { co_await NextFrame{}; co_await Seconds{0.5f}; co_await EndOfFrame{}; }
#include <coroutine>
#include <exception>
#include <functional>
#include <list>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;

struct NextFrame {};
struct Seconds {
  float seconds;
};
struct SecondsRealtime {
  float seconds;
};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    float value = 0;
    std::function<bool()> condition;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame) {
      kind = WaitKind::NextFrame;
      return {};
    }
    Awaiter await_transform(Seconds s) {
      kind = WaitKind::Seconds;
      value = s.seconds;
      return {};
    }
    Awaiter await_transform(SecondsRealtime s) {
      kind = WaitKind::SecondsRealtime;
      value = s.seconds;
      return {};
    }
    Awaiter await_transform(EndOfFrame) {
      kind = WaitKind::EndOfFrame;
      return {};
    }
    Awaiter await_transform(WaitUntil w) {
      kind = WaitKind::Until;
      condition = std::move(w.condition);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

// Runs routines: each resumes once its wait is over, in the phase its wait belongs to.
class RoutineRunner {
 public:
  // Runs the routine up to its first wait; returns its id (0 when it finished at once or failed).
  int Start(Behaviour* host, Routine routine);
  int StartDetached(Routine routine);  // no host: runs until it ends or is stopped
  void Stop(int id);
  void StopAll(Behaviour* host);
  void Clear();
  bool IsRunning(int id) const;
  size_t Count() const;

  // Frame phases (called by the player).
  void RunAfterUpdate(int frame, double time, double realtime);
  void RunEndOfFrame();

 private:
  struct Entry {
    int id;
    bool hosted;
    Ref<Behaviour> host;
    Routine::Handle handle;
    long epoch;  // phase counter at suspension: a wait never resumes in the phase it began
    double resumeAt;
    int frame = 0;  // frame of suspension: after-update waits resume on a later frame
    bool stopped = false;
  };
  void Resume(Entry& e);
  void Sweep();
  void Arm(Entry& e);

  std::list<Entry> entries_;
  int nextId_ = 1;
  long epoch_ = 0;
  double time_ = 0, realtime_ = 0;
  int running_ = 0;
};

}  // namespace engine
