// Script binding of TweenController, TweenObjAttribute and TweenType (module Vorkelgame.Tween).
// The Start… operations have several forms (lua::Overload); a callback and its table left out at
// the end are none.
#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "ui/events/BehaviourClass.h"
#include "ui/events/EventsLua.h"
#include "ui/events/TweenController.h"

namespace Vorkelgame::Tween {
namespace {

using engine::GameObject;
using engine::Vector3;
using lua::LuaFunction;
using lua::LuaTable;

using Fn = std::optional<LuaFunction>;
using Self = std::optional<LuaTable>;

LuaFunction Given(Fn f) { return f ? std::move(*f) : LuaFunction(); }
LuaTable Given(Self t) { return t ? std::move(*t) : LuaTable(); }

// An operation with the two forms that scale, rotation and opacity share.
template <class V>
struct TwoForms {
  void (TweenController::*shortForm)(GameObject*, V, V, bool, LuaFunction, LuaTable);
  void (TweenController::*longForm)(GameObject*, V, V, float, float, bool, LuaFunction, LuaTable);
};

// (obj, from, to, only[, f[, t]]) and (obj, from, to, time, delay, only[, f[, t]]).
template <class V>
auto Bind(TwoForms<V> op) {
  return lua::Overload(
      [op](TweenController& c, GameObject* obj, V from, V to, bool only, Fn f, Self t) {
        (c.*op.shortForm)(obj, from, to, only, Given(std::move(f)), Given(std::move(t)));
      },
      [op](TweenController& c, GameObject* obj, V from, V to, float time, float delay, bool only, Fn f, Self t) {
        (c.*op.longForm)(obj, from, to, time, delay, only, Given(std::move(f)), Given(std::move(t)));
      });
}

template <class B>
void Curve(B& b, const char* name, engine::AnimationCurve TweenController::*member) {
  b.Property(
      name, [member](TweenController& c) { return (c.*member).keys(); },
      [member](TweenController& c, std::vector<engine::Keyframe> keys) { (c.*member).set_keys(std::move(keys)); });
}

}  // namespace
}  // namespace Vorkelgame::Tween

namespace Vorkelgame {

void RegisterTweenControllerLua(lua::LuaState& state) {
  using namespace Tween;
  lua::Module(state, "Vorkelgame.Tween")
      .Enum<TweenType>("TweenType", {{"None", TweenType::None}, {"Normal", TweenType::Normal}});

  lua::Module(state, "Vorkelgame.Tween")
      .Class<TweenObjAttribute>("TweenObjAttribute")
      .Constructor([](std::optional<int> a, std::optional<int> b, std::optional<int> c, std::optional<int> d,
                      TweenController* controller) {
        if (controller)
          return std::make_shared<TweenObjAttribute>(static_cast<TweenType>(a.value_or(0)),
                                                     static_cast<TweenType>(b.value_or(0)),
                                                     static_cast<TweenType>(c.value_or(0)),
                                                     static_cast<TweenType>(d.value_or(0)), *controller);
        if (a) return std::make_shared<TweenObjAttribute>(*a);
        return std::make_shared<TweenObjAttribute>();
      })
      .Property("Obj", &TweenObjAttribute::obj)
      .Property("RectTrans", &TweenObjAttribute::rectTrans)
      .Property("FromPos", &TweenObjAttribute::fromPos)
      .Property("ToPos", &TweenObjAttribute::toPos)
      .Property("FromScale", &TweenObjAttribute::fromScale)
      .Property("ToScale", &TweenObjAttribute::toScale)
      .Property("FromRotate", &TweenObjAttribute::fromRotate)
      .Property("ToRotate", &TweenObjAttribute::toRotate)
      .Property("FromAlpha", &TweenObjAttribute::fromAlpha)
      .Property("ToAlpha", &TweenObjAttribute::toAlpha)
      .Property("UpdateTime", &TweenObjAttribute::updateTime)
      .Property("IsTweening", &TweenObjAttribute::isTweening)
      .Property("Time", &TweenObjAttribute::time)
      .Property("DelayTime", &TweenObjAttribute::delayTime)
      .Property("IsCounterX", &TweenObjAttribute::isCounterX)
      .Property("IsCounterY", &TweenObjAttribute::isCounterY)
      .Property("Offset", &TweenObjAttribute::offset)
      .Property("MoveType", &TweenObjAttribute::moveType)
      .Property("ScaleType", &TweenObjAttribute::scaleType)
      .Property("RotateType", &TweenObjAttribute::rotateType)
      .Property("AlphaType", &TweenObjAttribute::alphaType)
      .Property("LuaCallBack", &TweenObjAttribute::luaCallBack)
      .Property("LuaSelf", &TweenObjAttribute::luaSelf)
      .Method("Dispose", &TweenObjAttribute::Dispose);

  BindBehaviourClass<TweenController>(state, "Vorkelgame.Tween", "TweenController", [](auto b) {
    b.Property("time", &TweenController::time)
        .Property("delayTime", &TweenController::delayTime)
        .Property("isUseAdditionalParam", &TweenController::isUseAdditionalParam)
        .Property("playOnStart", &TweenController::playOnStart)
        .Property("animGameObj", &TweenController::animGameObj)
        .Property("moveType", &TweenController::moveType)
        .Property("fromPos", &TweenController::fromPos)
        .Property("toPos", &TweenController::toPos)
        .Property("offsetType", &TweenController::offsetType)
        .Property("offset", &TweenController::offset)
        .Property("scaleType", &TweenController::scaleType)
        .Property("fromScale", &TweenController::fromScale)
        .Property("toScale", &TweenController::toScale)
        .Property("rotateType", &TweenController::rotateType)
        .Property("fromRotate", &TweenController::fromRotate)
        .Property("toRotate", &TweenController::toRotate)
        .Property("alphaType", &TweenController::alphaType)
        .Property("fromAlpha", &TweenController::fromAlpha)
        .Property("toAlpha", &TweenController::toAlpha);
    Curve(b, "xCurve", &TweenController::xCurve);
    Curve(b, "yCurve", &TweenController::yCurve);
    Curve(b, "offsetCurve", &TweenController::offsetCurve);
    Curve(b, "scaleCurve", &TweenController::scaleCurve);
    Curve(b, "rotateCurve", &TweenController::rotateCurve);
    Curve(b, "alphaCurve", &TweenController::alphaCurve);
    b.Method("StartMove",
             lua::Overload(
                 [](TweenController& c, GameObject* obj, Vector3 from, Vector3 to, bool only, Fn f, Self t) {
                   c.StartMove(obj, from, to, only, Given(std::move(f)), Given(std::move(t)));
                 },
                 [](TweenController& c, GameObject* obj, Vector3 from, Vector3 to, float time, float delay, bool only,
                    Fn f, Self t) {
                   c.StartMove(obj, from, to, time, delay, only, false, false, Given(std::move(f)), Given(std::move(t)));
                 },
                 [](TweenController& c, GameObject* obj, Vector3 from, Vector3 to, float time, float delay, bool only,
                    bool counterX, bool counterY, Fn f, Self t, std::optional<float> offset) {
                   c.StartMove(obj, from, to, time, delay, only, counterX, counterY, Given(std::move(f)),
                               Given(std::move(t)), offset.value_or(0.0f));
                 }))
        .Method("StartOffsetMove",
                [](TweenController& c, GameObject* obj, Vector3 from, Vector3 to, float time, float delay, float offset,
                   bool only, LuaFunction f, LuaTable t) {
                  c.StartOffsetMove(obj, from, to, time, delay, offset, only, std::move(f), std::move(t));
                })
        .Method("StartScale", Bind(TwoForms<Vector3>{&TweenController::StartScale, &TweenController::StartScale}))
        .Method("StartRotate", Bind(TwoForms<Vector3>{&TweenController::StartRotate, &TweenController::StartRotate}))
        .Method("StartAlpha", Bind(TwoForms<float>{&TweenController::StartAlpha, &TweenController::StartAlpha}))
        .Method("StartTween",
                [](TweenController& c, std::optional<LuaFunction> f, std::optional<LuaTable> t) {
                  c.StartTween(f ? std::move(*f) : LuaFunction(), t ? std::move(*t) : LuaTable());
                })
        .Method("InitTweenType", &TweenController::InitTweenType)
        .Method("OpenTweenType", &TweenController::OpenTweenType)
        .Method("ClearTween", &TweenController::ClearTween)
        .Method("DisposeAll", &TweenController::DisposeAll);
  });
}

}  // namespace Vorkelgame
