#pragma once
// The script forms that BaseLoopList and UILoopList share (included by their bindings only):
// Init(update, self), Init(update, click, self), Init(update, click, buttonClick, self);
// ShowList(count) and ShowList(count as text); RefreshList(buttonIndex) and
// RefreshList(count as text, buttonIndex, cellIndex).
#include <string>
#include <utility>

#include "lua/LuaBind.h"

namespace Vorkelgame::loopforms {

using lua::LuaFunction;
using lua::LuaTable;

template <class List>
auto Init() {
  return lua::Overload(
      [](List& l, LuaFunction update, LuaTable self) { l.Init(std::move(update), std::move(self)); },
      [](List& l, LuaFunction update, LuaFunction click, LuaTable self) {
        l.Init(std::move(update), std::move(click), std::move(self));
      },
      [](List& l, LuaFunction update, LuaFunction click, LuaFunction buttonClick, LuaTable self) {
        l.Init(std::move(update), std::move(click), std::move(buttonClick), std::move(self));
      });
}

template <class List>
auto ShowList() {
  return lua::Overload([](List& l, int count) { l.ShowList(count); },
                       [](List& l, std::string count) { l.ShowList(count); });
}

template <class List>
auto RefreshList() {
  return lua::Overload([](List& l, int buttonIndex) { l.RefreshList(buttonIndex); },
                       [](List& l, std::string count, int buttonIndex, int cellIndex) {
                         l.RefreshList(count, buttonIndex, cellIndex);
                       });
}

}  // namespace Vorkelgame::loopforms
