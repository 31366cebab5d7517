// Script binding of TweenController, TweenObjAttribute and TweenType (module Vorkelgame.Tween).
// The Start… operations choose their form by the number of arguments given; trailing arguments
// left out take their defaults.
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

// Reads the script argument n (1-based, after the receiver) of the current call.
template <class T>
T Arg(lua_State* L, int n) {
  try {
    return lua::LuaValue<T>::Check(L, n + 1);
  } catch (const lua::TypeError& e) {
    throw lua::detail::ArgError{n, e};
  }
}

int Count(lua_State* L) { return lua_gettop(L) - 1; }

// (obj, from, to, only) | (obj, from, to, only, f, t) | (obj, from, to, time, delay, only, f, t) —
// the three forms shared by scale, rotation and opacity.
template <class V, class Short, class Long>
void ThreeForms(lua_State* L, Short shortForm, Long longForm) {
  GameObject* obj = Arg<GameObject*>(L, 1);
  const V from = Arg<V>(L, 2), to = Arg<V>(L, 3);
  if (Count(L) <= 6) {
    shortForm(obj, from, to, Arg<bool>(L, 4), Arg<LuaFunction>(L, 5), Arg<LuaTable>(L, 6));
  } else {
    longForm(obj, from, to, Arg<float>(L, 4), Arg<float>(L, 5), Arg<bool>(L, 6), Arg<LuaFunction>(L, 7),
             Arg<LuaTable>(L, 8));
  }
}

void StartMove(TweenController& c, lua_State* L) {
  const int n = Count(L);
  GameObject* obj = Arg<GameObject*>(L, 1);
  const Vector3 from = Arg<Vector3>(L, 2), to = Arg<Vector3>(L, 3);
  if (n <= 6) {
    c.StartMove(obj, from, to, Arg<bool>(L, 4), Arg<LuaFunction>(L, 5), Arg<LuaTable>(L, 6));
  } else if (n <= 8) {
    c.StartMove(obj, from, to, Arg<float>(L, 4), Arg<float>(L, 5), Arg<bool>(L, 6), false, false,
                Arg<LuaFunction>(L, 7), Arg<LuaTable>(L, 8));
  } else {
    c.StartMove(obj, from, to, Arg<float>(L, 4), Arg<float>(L, 5), Arg<bool>(L, 6), Arg<bool>(L, 7), Arg<bool>(L, 8),
                Arg<LuaFunction>(L, 9), Arg<LuaTable>(L, 10), n >= 11 ? Arg<float>(L, 11) : 0.0f);
  }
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
    b.Method("StartMove", [](TweenController& c, lua_State* L) { StartMove(c, L); })
        .Method("StartOffsetMove",
                [](TweenController& c, lua_State* L) {
                  c.StartOffsetMove(Arg<GameObject*>(L, 1), Arg<Vector3>(L, 2), Arg<Vector3>(L, 3), Arg<float>(L, 4),
                                    Arg<float>(L, 5), Arg<float>(L, 6), Arg<bool>(L, 7), Arg<LuaFunction>(L, 8),
                                    Arg<LuaTable>(L, 9));
                })
        .Method("StartScale",
                [](TweenController& c, lua_State* L) {
                  ThreeForms<Vector3>(
                      L, [&](auto&&... a) { c.StartScale(std::forward<decltype(a)>(a)...); },
                      [&](auto&&... a) { c.StartScale(std::forward<decltype(a)>(a)...); });
                })
        .Method("StartRotate",
                [](TweenController& c, lua_State* L) {
                  ThreeForms<Vector3>(
                      L, [&](auto&&... a) { c.StartRotate(std::forward<decltype(a)>(a)...); },
                      [&](auto&&... a) { c.StartRotate(std::forward<decltype(a)>(a)...); });
                })
        .Method("StartAlpha",
                [](TweenController& c, lua_State* L) {
                  ThreeForms<float>(
                      L, [&](auto&&... a) { c.StartAlpha(std::forward<decltype(a)>(a)...); },
                      [&](auto&&... a) { c.StartAlpha(std::forward<decltype(a)>(a)...); });
                })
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
