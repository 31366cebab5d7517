#pragma once
// The registered script API of a state, described from the registrations themselves.
#include <string>

#include "lua/LuaState.h"

namespace lua {

// Markdown reference: every module with its classes (base class, constructor, static functions,
// methods, properties), enums, delegate constructors, value types and functions, then the classes
// loaded through require. Registration order is kept.
std::string DescribeApi(LuaState& state);

}  // namespace lua
