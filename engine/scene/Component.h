#pragma once
// Components belong to one GameObject; Behaviour adds the per-frame lifecycle.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class FieldArchive;
struct FrameWork;

class Component : public Object {
 public:
  const char* TypeName() const override { return "engine.Component"; }
  static const char* StaticTypeName() { return "engine.Component"; }

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* AddComponent() const;

  // Serialized fields: one declaration serves the prefab reader, Instantiate's copy and scripts.
  virtual void Fields(FieldArchive&) {}

 protected:
  friend class GameObject;
  // Called by the owning GameObject: attached (Awake), activation changes and destruction.
  virtual void OnAttached() {}
  virtual void OnActiveChanged(bool activeInHierarchy) {}
  void OnObjectDestroy() override;
  void Release() override;
  virtual void OnComponentDestroy() {}

  bool isBehaviour_ = false;  // set by Behaviour: activation changes reach the frame loop

 private:
  GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
 public:
  const char* TypeName() const override { return "engine.Behaviour"; }
  static const char* StaticTypeName() { return "engine.Behaviour"; }
  Behaviour() { isBehaviour_ = true; }
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks (all optional). The frame loop visits a behaviour for Update, LateUpdate and
  // FixedUpdate only while its type overrides them: the base versions tell the loop that the type
  // leaves them empty (so an override never calls them).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focus) {}
  virtual void OnApplicationQuit() {}
  virtual void OnLowMemory() {}
  // Render callbacks (enabled behaviours only). On the camera's object: before culling, before the
  // camera draws, after it drew. On a renderer's object: each time a camera is about to draw it
  // (Camera::current() is that camera), and when the renderer becomes visible to some camera or to
  // none.
  virtual void OnPreCull() {}
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
  // The base OnWillRenderObject tells the render pass that the type leaves it empty, so an override
  // never calls it; the pass then stops calling it on that object while its components stay.
  virtual void OnWillRenderObject();
  // True when the last OnWillRenderObject that ran the base version was `b`'s.
  static bool WillRenderWasEmpty(const Behaviour* b);
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  // Platform callback delivered by GameObject::SendMessage: return true when handled.
  virtual bool OnMessage(const std::string& method, const std::string& text) { return false; }

  // Routines run on this behaviour; stopped when it is destroyed or its object deactivated.
  int StartRoutine(Routine routine);
  void StopRoutine(int id);
  void StopAllRoutines();

  bool started() const { return started_; }

 protected:
  void OnAttached() override;
  void OnActiveChanged(bool activeInHierarchy) override;
  void OnComponentDestroy() override;

 private:
  friend class Player;
  friend class GameObject;
  void RunAwakeOnce();
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  // Frame-loop bookkeeping: registration order, whether a Start check is queued, and what the
  // behaviour's type is known to leave empty.
  bool inStartQueue_ = false;
  uint64_t order_ = 0;
  FrameWork* work_ = nullptr;
};

}  // namespace engine

