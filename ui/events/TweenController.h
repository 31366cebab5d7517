#pragma once
// The curve-driven tween runner. It animates UI objects frame by frame: anchored position (with an
// optional sideways offset), local scale, local rotation and group opacity, all along the
// controller's curves. Its own tween animates `animGameObj` with the controller's values;
// per-object tweens are started by scripts (and by the shrinking button) for any object, which is
// first moved under the controller. Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "lua/LuaRef.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Vorkelgame::Tween {

enum class TweenType { None = 0, Normal = 1 };

class TweenController;

// One per-object tween. The record owns its script handles.
class TweenObjAttribute {
 public:
  // Time 1, every channel off.
  TweenObjAttribute() = default;
  // Time 1; channel 1 turns on the move alone, 2 the scale, 3 the rotation, 4 the opacity.
  explicit TweenObjAttribute(int channel);
  // Time 1, the four switches as given and the controller's current from/to values.
  TweenObjAttribute(TweenType move, TweenType scale, TweenType rotate, TweenType alpha, const TweenController& c);
  TweenObjAttribute(const TweenObjAttribute&) = delete;
  TweenObjAttribute& operator=(const TweenObjAttribute&) = delete;

  // Releases the table handle, then the function handle.
  void Dispose();

  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::RectTransform> rectTrans;
  engine::Vector3 fromPos, toPos;
  engine::Vector3 fromScale = engine::Vector3(1, 1, 1), toScale = engine::Vector3(1, 1, 1);
  engine::Vector3 fromRotate, toRotate;
  float fromAlpha = 0.0f, toAlpha = 0.0f;
  float updateTime = 0.0f;
  bool isTweening = false;
  float time = 1.0f;
  float delayTime = 0.0f;
  bool isCounterX = false, isCounterY = false;
  float offset = 0.0f;
  TweenType moveType = TweenType::None;
  TweenType scaleType = TweenType::None;
  TweenType rotateType = TweenType::None;
  TweenType alphaType = TweenType::None;
  lua::LuaFunction luaCallBack;
  lua::LuaTable luaSelf;
};

class TweenController : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Tween.TweenController")
 public:
  using Vector3 = engine::Vector3;
  using Record = std::shared_ptr<TweenObjAttribute>;

  TweenController();

  float time = 1.0f;
  float delayTime = 0.0f;
  bool isUseAdditionalParam = false;
  bool playOnStart = false;
  engine::Ref<engine::GameObject> animGameObj;
  TweenType moveType = TweenType::None;
  engine::AnimationCurve xCurve, yCurve;
  Vector3 fromPos, toPos;
  TweenType offsetType = TweenType::None;  // stored and exposed; not read by the runner
  engine::AnimationCurve offsetCurve;
  float offset = 0.0f;  // stored and exposed; the controller's own tween moves without offset
  TweenType scaleType = TweenType::None;
  engine::AnimationCurve scaleCurve;
  Vector3 fromScale = Vector3(1, 1, 1), toScale = Vector3(1, 1, 1);
  TweenType rotateType = TweenType::None;
  engine::AnimationCurve rotateCurve;
  Vector3 fromRotate, toRotate;
  TweenType alphaType = TweenType::None;
  engine::AnimationCurve alphaCurve;
  float fromAlpha = 0.0f, toAlpha = 0.0f;

  // Internal state, readable for tests.
  std::vector<Record> objAttributeList;
  lua::LuaFunction LuaCallBackFunc;
  lua::LuaTable luaSelf;
  engine::Ref<engine::RectTransform> animGameObjRectTrans;
  bool isTweening = false;
  float updateTime = 0.0f;
  std::vector<TweenType> beginTypeList;
  bool isAwake = false;

  // Per-object tweens. The shorter forms take the controller's time and delay, no callback, no
  // counters and no offset.
  void StartMove(engine::GameObject* obj, Vector3 fromPos, Vector3 toPos, float timeLength, float delayTime,
                 bool isOpenOnlyType, bool isCounterX, bool isCounterY, lua::LuaFunction luaCallBack,
                 lua::LuaTable self, float offset = 0.0f);
  void StartMove(engine::GameObject* obj, Vector3 fromPos, Vector3 toPos, bool isOpenOnlyType,
                 lua::LuaFunction luaCallBack = {}, lua::LuaTable self = {});
  void StartOffsetMove(engine::GameObject* obj, Vector3 fromPos, Vector3 toPos, float timeLength, float delayTime,
                       float offset, bool isOpenOnlyType, lua::LuaFunction luaCallBack, lua::LuaTable self);
  void StartScale(engine::GameObject* obj, Vector3 fromScale, Vector3 toScale, float timeLength, float delayTime,
                  bool isOpenOnlyType, lua::LuaFunction luaCallBack, lua::LuaTable self);
  void StartScale(engine::GameObject* obj, Vector3 fromScale, Vector3 toScale, bool isOpenOnlyType,
                  lua::LuaFunction luaCallBack = {}, lua::LuaTable self = {});
  void StartRotate(engine::GameObject* obj, Vector3 fromRotate, Vector3 toRotate, float timeLength, float delayTime,
                   bool isOpenOnlyType, lua::LuaFunction luaCallBack, lua::LuaTable self);
  void StartRotate(engine::GameObject* obj, Vector3 fromRotate, Vector3 toRotate, bool isOpenOnlyType,
                   lua::LuaFunction luaCallBack = {}, lua::LuaTable self = {});
  void StartAlpha(engine::GameObject* obj, float fromAlpha, float toAlpha, float timeLength, float delayTime,
                  bool isOpenOnlyType, lua::LuaFunction luaCallBack, lua::LuaTable self);
  void StartAlpha(engine::GameObject* obj, float fromAlpha, float toAlpha, bool isOpenOnlyType,
                  lua::LuaFunction luaCallBack = {}, lua::LuaTable self = {});

  // The controller's own tween of `animGameObj`; a pair replaces the stored one only when both
  // halves are given (an unpaired handle is released).
  void StartTween(lua::LuaFunction luaCallBack = {}, lua::LuaTable luaSelf = {});
  // Restores the four switches from the values they had when the component started.
  void InitTweenType();
  void OpenTweenType(bool isOpenMoveType, bool isOpenScaleType, bool isOpenRotateType, bool isOpenAlphaType);
  void ClearTween();
  // Drops every per-object tween (objects stay where they are, no callback) and releases the
  // controller's own callback pair. Also run when the controller is destroyed.
  void DisposeAll();
  // Drops the per-object tweens of `obj` without callbacks (a released button's press tween).
  void StopTweensOf(const engine::GameObject* obj);

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Channel { Move = 1, Scale = 2, Rotate = 3, Alpha = 4 };
  Record BeginRecord(engine::GameObject* obj, Channel channel, bool isOpenOnlyType, float timeLength, float delay,
                     lua::LuaFunction& luaCallBack, lua::LuaTable& self);
  void Launch(const Record& r, engine::GameObject* obj, Vector3 place, lua::LuaFunction luaCallBack, lua::LuaTable self);
  void LogNotActivated();
  void UpdateOwnTween(float dt);
  void UpdateRecords(float dt);
  void FinishOwnTween();
  void FinishRecord(const Record& r);
  void DropRecord(const Record& r);
  void Apply(engine::GameObject* go, engine::RectTransform* rect, const TweenObjAttribute& r, float t);
  void PlaceAtEnd(engine::GameObject* go, const TweenObjAttribute& r);
  engine::CanvasGroup* Group(engine::GameObject* go);
  void ResolveAnimObject();

  engine::ComponentRef<engine::Transform> animGameObjField_;
  bool animFieldRead_ = false;
  // Group-opacity component of each faded object, looked up once (a missing one cached as none).
  std::map<int, std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::CanvasGroup>>> canvasGroups;
};

}  // namespace Vorkelgame::Tween
