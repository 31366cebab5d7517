/*
 * Drives two kinds of tween from one Update: the controller's own tween of animGameObj, and a list
 * of per-object records. A per-object start goes through BeginRecord, fills in its from and to
 * values, and ends in Launch, which appends the record to objAttributeList. In each frame the time
 * beyond the delay becomes a progress value that Apply feeds to the controller's curves, and
 * PlaceAtEnd writes the exact end values once the duration has passed. Script callbacks run last,
 * after the tween is marked as stopped. The curves are shared, so changing one affects the tweens
 * already running.
 */
#include "ui/events/TweenController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Logman.h"

namespace Vorkelgame::Tween {
namespace {

using engine::Vector3;

bool On(TweenType t) { return t == TweenType::Normal; }

// Gives null for a null object or one whose transform is not a RectTransform. Position steps are
// then skipped, while scale, rotation and opacity still work.
engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// An object that is the controller's own object or above it cannot move under the controller.
bool Reparentable(const engine::GameObject* obj, const engine::Transform* controller) {
  for (const engine::Transform* t = controller; t; t = t->parent())
    if (t == obj->transform()) return false;
  return true;
}

}  // namespace

// ---- TweenObjAttribute ------------------------------------------------------------------------

TweenObjAttribute::TweenObjAttribute(int channel) {
  // These numbers must match the Channel enum, whose value BeginRecord casts to int. Any other
  // number leaves all four switches off.
  moveType = channel == 1 ? TweenType::Normal : TweenType::None;
  scaleType = channel == 2 ? TweenType::Normal : TweenType::None;
  rotateType = channel == 3 ? TweenType::Normal : TweenType::None;
  alphaType = channel == 4 ? TweenType::Normal : TweenType::None;
}

// Copies the from and to values but not the timing, offset or transform, so a caller that needs
// those sets them afterwards. Later changes to the controller's values do not reach the copy.
TweenObjAttribute::TweenObjAttribute(TweenType move, TweenType scale, TweenType rotate, TweenType alpha,
                                     const TweenController& c)
    : fromPos(c.fromPos),
      toPos(c.toPos),
      fromScale(c.fromScale),
      toScale(c.toScale),
      fromRotate(c.fromRotate),
      toRotate(c.toRotate),
      fromAlpha(c.fromAlpha),
      toAlpha(c.toAlpha),
      moveType(move),
      scaleType(scale),
      rotateType(rotate),
      alphaType(alpha) {}

void TweenObjAttribute::Dispose() {
  luaSelf.Dispose();
  luaCallBack.Dispose();
}

// ---- TweenController --------------------------------------------------------------------------

TweenController::TweenController() {
  // A straight line from (0, 0) to (1, 1) makes the curve value equal to the progress until
  // another curve is assigned.
  const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
  xCurve = yCurve = offsetCurve = scaleCurve = rotateCurve = alphaCurve = linear;
}

void TweenController::Awake() { isAwake = true; }

void TweenController::Start() {
  ResolveAnimObject();
  // Snapshot for InitTweenType, in the order move, scale, rotate, alpha, which that method reads
  // back by index.
  beginTypeList = {moveType, scaleType, rotateType, alphaType};
  if (playOnStart) StartTween();
}

void TweenController::ResolveAnimObject() {
  // Runs once after each read of the field. Without the flag, a later call would overwrite an
  // object that a script has since assigned to animGameObj.
  if (!animFieldRead_) return;
  animFieldRead_ = false;
  if (engine::Transform* t = animGameObjField_.get(this)) animGameObj = engine::Ref<engine::GameObject>(t->gameObject());
}

void TweenController::LogNotActivated() {
  Logman::LogError("This GameObject(" + (gameObject() ? gameObject()->name() : std::string()) + ") is not activated");
}

// The handles come in by reference so that the failure path can release them here. On success they
// are left untouched, and the caller moves them into Launch.
TweenController::Record TweenController::BeginRecord(engine::GameObject* obj, Channel channel, bool isOpenOnlyType,
                                                     float timeLength, float delay, lua::LuaFunction& luaCallBack,
                                                     lua::LuaTable& self) {
  // This only logs; the record is still created.
  if (!isAwake) LogNotActivated();
  if (!obj) {
    Logman::LogError("TweenController: the object to tween is null");
    self.Dispose();
    luaCallBack.Dispose();
    return nullptr;
  }
  // Nothing here restores the former parent, so the object stays under the controller after its
  // tween ends.
  if (Reparentable(obj, transform())) obj->transform()->SetParent(transform(), true);
  // With isOpenOnlyType just the requested channel runs. Otherwise the controller's switches and
  // values are copied, so a scale tween can also move or fade the object.
  Record r = isOpenOnlyType ? std::make_shared<TweenObjAttribute>(static_cast<int>(channel))
                            : std::make_shared<TweenObjAttribute>(moveType, scaleType, rotateType, alphaType, *this);
  r->obj = engine::Ref<engine::GameObject>(obj);
  r->rectTrans = engine::Ref<engine::RectTransform>(RectOf(obj));
  r->updateTime = 0.0f;
  r->time = timeLength;
  r->delayTime = delay;
  return r;
}

void TweenController::Launch(const Record& r, engine::GameObject* obj, Vector3 place, lua::LuaFunction luaCallBack,
                             lua::LuaTable self) {
  // The position is applied at once, even when a delay follows, while the other channels first
  // change when the delay is over. Scale, rotation and opacity starts pass the controller's
  // fromPos, so they place the object too.
  if (engine::RectTransform* rect = RectOf(obj)) rect->set_anchoredPosition({place.x, place.y});
  r->luaCallBack = std::move(luaCallBack);
  r->luaSelf = std::move(self);
  r->isTweening = true;
  objAttributeList.push_back(r);
}

void TweenController::StartMove(engine::GameObject* obj, Vector3 from, Vector3 to, float timeLength, float delay,
                                bool isOpenOnlyType, bool isCounterX, bool isCounterY, lua::LuaFunction luaCallBack,
                                lua::LuaTable self, float moveOffset) {
  Record r = BeginRecord(obj, Channel::Move, isOpenOnlyType, timeLength, delay, luaCallBack, self);
  if (!r) return;
  r->fromPos = from;
  r->toPos = to;
  r->isCounterX = isCounterX;
  r->isCounterY = isCounterY;
  r->offset = moveOffset;
  Launch(r, obj, from, std::move(luaCallBack), std::move(self));
}

void TweenController::StartMove(engine::GameObject* obj, Vector3 from, Vector3 to, bool isOpenOnlyType,
                                lua::LuaFunction luaCallBack, lua::LuaTable self) {
  StartMove(obj, from, to, time, delayTime, isOpenOnlyType, false, false, std::move(luaCallBack), std::move(self));
}

void TweenController::StartOffsetMove(engine::GameObject* obj, Vector3 from, Vector3 to, float timeLength, float delay,
                                      float moveOffset, bool isOpenOnlyType, lua::LuaFunction luaCallBack,
                                      lua::LuaTable self) {
  StartMove(obj, from, to, timeLength, delay, isOpenOnlyType, false, false, std::move(luaCallBack), std::move(self),
            moveOffset);
}

void TweenController::StartScale(engine::GameObject* obj, Vector3 from, Vector3 to, float timeLength, float delay,
                                 bool isOpenOnlyType, lua::LuaFunction luaCallBack, lua::LuaTable self) {
  Record r = BeginRecord(obj, Channel::Scale, isOpenOnlyType, timeLength, delay, luaCallBack, self);
  if (!r) return;
  r->fromScale = from;
  r->toScale = to;
  Launch(r, obj, fromPos, std::move(luaCallBack), std::move(self));
}

void TweenController::StartScale(engine::GameObject* obj, Vector3 from, Vector3 to, bool isOpenOnlyType,
                                 lua::LuaFunction luaCallBack, lua::LuaTable self) {
  StartScale(obj, from, to, time, delayTime, isOpenOnlyType, std::move(luaCallBack), std::move(self));
}

void TweenController::StartRotate(engine::GameObject* obj, Vector3 from, Vector3 to, float timeLength, float delay,
                                  bool isOpenOnlyType, lua::LuaFunction luaCallBack, lua::LuaTable self) {
  Record r = BeginRecord(obj, Channel::Rotate, isOpenOnlyType, timeLength, delay, luaCallBack, self);
  if (!r) return;
  r->fromRotate = from;
  r->toRotate = to;
  Launch(r, obj, fromPos, std::move(luaCallBack), std::move(self));
}

void TweenController::StartRotate(engine::GameObject* obj, Vector3 from, Vector3 to, bool isOpenOnlyType,
                                  lua::LuaFunction luaCallBack, lua::LuaTable self) {
  StartRotate(obj, from, to, time, delayTime, isOpenOnlyType, std::move(luaCallBack), std::move(self));
}

void TweenController::StartAlpha(engine::GameObject* obj, float from, float to, float timeLength, float delay,
                                 bool isOpenOnlyType, lua::LuaFunction luaCallBack, lua::LuaTable self) {
  Record r = BeginRecord(obj, Channel::Alpha, isOpenOnlyType, timeLength, delay, luaCallBack, self);
  if (!r) return;
  r->fromAlpha = from;
  r->toAlpha = to;
  Launch(r, obj, fromPos, std::move(luaCallBack), std::move(self));
}

void TweenController::StartAlpha(engine::GameObject* obj, float from, float to, bool isOpenOnlyType,
                                 lua::LuaFunction luaCallBack, lua::LuaTable self) {
  StartAlpha(obj, from, to, time, delayTime, isOpenOnlyType, std::move(luaCallBack), std::move(self));
}

void TweenController::StartTween(lua::LuaFunction luaCallBack, lua::LuaTable self) {
  ResolveAnimObject();
  if (!isAwake && luaCallBack) LogNotActivated();
  engine::GameObject* go = animGameObj.get();
  // The controller's own tween runs only with isUseAdditionalParam set and a live object. This
  // check comes before the stored pair is replaced, so a refused start leaves the earlier callback
  // in place.
  if (!isUseAdditionalParam || !go) return;  // the given handles are released on return
  if (luaCallBack && self) {
    LuaCallBackFunc.Dispose();
    luaSelf.Dispose();
    LuaCallBackFunc = std::move(luaCallBack);
    luaSelf = std::move(self);
  } else {
    luaCallBack.Dispose();
    self.Dispose();
  }
  // The start values are written immediately, so the object already shows its first state during
  // the delay.
  engine::RectTransform* rect = RectOf(go);
  if (On(moveType) && rect) rect->set_anchoredPosition({fromPos.x, fromPos.y});
  if (On(scaleType)) go->transform()->set_localScale(fromScale);
  if (On(rotateType)) go->transform()->set_localRotation(engine::Quaternion::Euler(fromRotate));
  if (On(alphaType))
    if (engine::CanvasGroup* g = Group(go)) g->set_alpha(fromAlpha);
  animGameObjRectTrans = engine::Ref<engine::RectTransform>(rect);
  // Starting again while a tween runs begins it afresh, delay included.
  updateTime = 0.0f;
  isTweening = true;
}

void TweenController::InitTweenType() {
  // The snapshot is taken in Start; before that the list is empty and the switches stay as they
  // are.
  if (beginTypeList.size() < 4) return;
  moveType = beginTypeList[0];
  scaleType = beginTypeList[1];
  rotateType = beginTypeList[2];
  alphaType = beginTypeList[3];
}

void TweenController::OpenTweenType(bool isOpenMoveType, bool isOpenScaleType, bool isOpenRotateType,
                                    bool isOpenAlphaType) {
  moveType = isOpenMoveType ? TweenType::Normal : TweenType::None;
  scaleType = isOpenScaleType ? TweenType::Normal : TweenType::None;
  rotateType = isOpenRotateType ? TweenType::Normal : TweenType::None;
  alphaType = isOpenAlphaType ? TweenType::Normal : TweenType::None;
}

// The argument must not refer to an element of objAttributeList, because erasing would shift or
// destroy it while it is still in use. Callers pass a reference into their own copy of the list.
void TweenController::DropRecord(const Record& r) {
  std::erase(objAttributeList, r);
  r->isTweening = false;
  r->Dispose();
  r->obj.reset();
}

void TweenController::DisposeAll() {
  // The list is emptied before any handle is released, and the local vector keeps the records
  // alive until the loop is done.
  std::vector<Record> records;
  records.swap(objAttributeList);
  for (const Record& r : records) {
    r->isTweening = false;
    r->Dispose();
    r->obj.reset();
  }
  // Forgets cached entries whose object is gone; those of living objects stay for later fades.
  std::erase_if(canvasGroups, [](const auto& e) { return !e.second.first; });
  // The controller's own tween is not stopped here. It runs on to its end values, but without a
  // callback.
  LuaCallBackFunc.Dispose();
  luaSelf.Dispose();
}

void TweenController::ClearTween() {
  DisposeAll();
  objAttributeList.clear();
}

void TweenController::StopTweensOf(const engine::GameObject* obj) {
  // Iterates over a copy because DropRecord erases from the list.
  for (const Record& r : std::vector<Record>(objAttributeList))
    if (r->obj.get() == obj) DropRecord(r);
}

void TweenController::OnDestroy() { DisposeAll(); }

// ---- frames ------------------------------------------------------------------------------------

void TweenController::Update() {
  const float dt = engine::Time::deltaTime();
  // The own tween goes first, so a record started by its callback is already advanced in this same
  // frame. One started by a record's callback waits for the next frame.
  UpdateOwnTween(dt);
  UpdateRecords(dt);
}

void TweenController::UpdateOwnTween(float dt) {
  if (!isTweening) return;
  engine::GameObject* go = animGameObj.get();
  if (!go) return;
  updateTime += dt;
  // With a delay of 0.5 and a time of 2, an updateTime of 1.5 gives e = 1 and a progress of 0.5.
  const float e = updateTime - delayTime;
  if (e < 0.0f) return;
  // A duration of 0 or less ends in the first frame after the delay: no 0/0 progress.
  if (time <= 0.0f || e > time) {
    FinishOwnTween();
    return;
  }
  // Rebuilt in every frame from the current fields, so changing toPos or a switch during the run
  // takes effect at once. Offset and counters keep their defaults, which are off.
  TweenObjAttribute own(moveType, scaleType, rotateType, alphaType, *this);
  Apply(go, animGameObjRectTrans.get(), own, e / time);
}

void TweenController::FinishOwnTween() {
  engine::GameObject* go = animGameObj.get();
  TweenObjAttribute own(moveType, scaleType, rotateType, alphaType, *this);
  own.rectTrans = animGameObjRectTrans;
  PlaceAtEnd(go, own);
  updateTime = 0.0f;
  // Cleared before the callback, so that a callback may call StartTween and have the new run
  // survive. The stored pair is kept and is called again after the next run unless it is replaced
  // or released.
  isTweening = false;
  if (LuaCallBackFunc) LuaCallBackFunc.Call(luaSelf);
}

void TweenController::UpdateRecords(float dt) {
  if (objAttributeList.empty()) return;
  // Records started or dropped by a callback during the walk take effect at once for the list;
  // the walk covers the records present when it began that are still running (a record leaves
  // the list and stops running together).
  const std::vector<Record> records = objAttributeList;
  for (const Record& r : records) {
    // A callback run earlier in this walk may have dropped the record, whose shared pointer in the
    // copy is still valid.
    if (!r->isTweening) continue;
    engine::GameObject* go = r->obj.get();
    if (!go) {
      // The object was destroyed: never touched again, handles released, no callback.
      DropRecord(r);
      continue;
    }
    r->updateTime += dt;
    const float e = r->updateTime - r->delayTime;
    if (e < 0.0f) continue;
    if (r->time <= 0.0f || e > r->time) {
      FinishRecord(r);
      continue;
    }
    // An inactive object is switched on once its delay is over, not when the tween is started.
    if (!go->activeSelf()) go->SetActive(true);
    Apply(go, r->rectTrans.get(), *r, e / r->time);
  }
}

void TweenController::FinishRecord(const Record& r) {
  engine::GameObject* go = r->obj.get();
  if (!go) {
    DropRecord(r);
    return;
  }
  PlaceAtEnd(go, *r);
  r->isTweening = false;
  r->updateTime = 0.0f;
  // Off the list before the script runs, so the callback may start, clear or dispose freely and
  // each handle is released exactly once.
  std::erase(objAttributeList, r);
  lua::LuaFunction fn = std::move(r->luaCallBack);
  lua::LuaTable self = std::move(r->luaSelf);
  engine::Ref<engine::GameObject> target = r->obj;
  if (fn) fn.Call(self, target);
  self.Dispose();
  fn.Dispose();
}

void TweenController::PlaceAtEnd(engine::GameObject* go, const TweenObjAttribute& r) {
  if (!go) return;
  // The cached transform is preferred; if it is empty, the transform is looked up again from the
  // object.
  if (On(r.moveType))
    if (engine::RectTransform* rect = r.rectTrans.get() ? r.rectTrans.get() : RectOf(go))
      rect->set_anchoredPosition({r.toPos.x, r.toPos.y});
  if (On(r.scaleType)) go->transform()->set_localScale(r.toScale);
  if (On(r.rotateType)) go->transform()->set_localRotation(engine::Quaternion::Euler(r.toRotate));
  if (On(r.alphaType))
    if (engine::CanvasGroup* g = Group(go)) g->set_alpha(r.toAlpha);
}

void TweenController::Apply(engine::GameObject* go, engine::RectTransform* rect, const TweenObjAttribute& r, float t) {
  if (On(r.moveType) && rect) {
    const Vector3 d = r.toPos - r.fromPos;
    const float xv = xCurve.Evaluate(t), yv = yCurve.Evaluate(t);
    // The counter form mirrors the curve about the straight line: at t = 0.5 a curve value of 0.7
    // becomes 2 * 0.5 - 0.7 = 0.3, so an early lead turns into an equal lag.
    const float xs = r.isCounterX ? 2 * t - xv : xv;
    const float ys = r.isCounterY ? 2 * t - yv : yv;
    const Vector3 m(d.x * xs, d.y * ys, d.z);
    Vector3 p = r.fromPos + m;
    if (r.offset != 0.0f) {  // the sideways term, across the direction moved so far
      // Moving right, m = (10, 0, 0) gives an angle of 180 and a theta of 90 degrees, so the shift
      // is (0, k), upwards. Moving up gives an angle of 90 and a theta of 0, so the shift is (-k,
      // 0), to the left. A zero m has no direction, hence the fixed angle.
      const float angle = m.sqrMagnitude() > 0.0f ? Vector3::Angle(m, Vector3(-1, 0, 0)) : 0.0f;
      const float theta = (angle - 90.0f) * 0.017453292f;
      const float k = offsetCurve.Evaluate(t) * r.offset;
      p += Vector3(-k * std::cos(theta), k * std::sin(theta), 0);
    }
    rect->set_anchoredPosition({p.x, p.y});
  }
  if (On(r.scaleType)) {
    const float a = scaleCurve.Evaluate(t);
    // The blend is not clamped, so a curve may overshoot: from 1 to 2 with a = 1.2 gives -0.2 +
    // 2.4 = 2.2.
    go->transform()->set_localScale(r.fromScale * (1 - a) + r.toScale * a);
  }
  if (On(r.rotateType)) {
    const float a = rotateCurve.Evaluate(t);
    // The Euler angles are blended, not the quaternions, which keeps turns of more than half a
    // circle: from 0 to 720 degrees, a = 0.25 gives 180.
    go->transform()->set_localRotation(engine::Quaternion::Euler(r.fromRotate * (1 - a) + r.toRotate * a));
  }
  if (On(r.alphaType))
    if (engine::CanvasGroup* g = Group(go)) {
      const float a = alphaCurve.Evaluate(t);
      g->set_alpha(a * r.toAlpha + (1 - a) * r.fromAlpha);
    }
}

// The object must not be null. Since a missing component is cached as well, a CanvasGroup added
// after the first lookup is not noticed while the entry exists.
engine::CanvasGroup* TweenController::Group(engine::GameObject* go) {
  const int id = go->GetInstanceID();
  auto it = canvasGroups.find(id);
  if (it == canvasGroups.end())
    it = canvasGroups
             .emplace(id, std::make_pair(engine::Ref<engine::GameObject>(go),
                                         engine::Ref<engine::CanvasGroup>(go->GetComponent<engine::CanvasGroup>())))
             .first;
  return it->second.second.get();
}

void TweenController::Fields(engine::FieldArchive& a) {
  a("time", time);
  a("delayTime", delayTime);
  a("isUseAdditionalParam", isUseAdditionalParam);
  a("playOnStart", playOnStart);
  // Before writing, the field is refreshed from animGameObj, which may have been changed since it
  // was read.
  if (!a.reading()) {
    engine::GameObject* go = animGameObj.get();
    animGameObjField_.set(go ? go->transform() : nullptr);
  }
  animGameObjField_.Field(a, "animGameObj", this);
  // Reading only marks the field; the object itself is looked up later by ResolveAnimObject, from
  // Start or StartTween. Data without this key leaves animGameObj unchanged.
  if (a.reading() && a.json().contains("animGameObj")) animFieldRead_ = true;
  a("moveType", moveType);
  a("xCurve", xCurve);
  a("yCurve", yCurve);
  a("fromPos", fromPos);
  a("toPos", toPos);
  a("offsetType", offsetType);
  a("offsetCurve", offsetCurve);
  a("offset", offset);
  a("scaleType", scaleType);
  a("scaleCurve", scaleCurve);
  a("fromScale", fromScale);
  a("toScale", toScale);
  a("rotateType", rotateType);
  a("rotateCurve", rotateCurve);
  a("fromRotate", fromRotate);
  a("toRotate", toRotate);
  a("alphaType", alphaType);
  a("alphaCurve", alphaCurve);
  a("fromAlpha", fromAlpha);
  a("toAlpha", toAlpha);
}

}  // namespace Vorkelgame::Tween
