/*
 * Builds the Lua script path anew on each call, leaving the ".." unresolved.
 */
#include "foundation/SearchHelper.h"

#include "engine/storage/Application.h"

namespace Vorkelgame {

std::string SearchHelper::LuaDir() { return engine::Application::dataPath() + "/../LuaProj/LuaScripts"; }

}  // namespace Vorkelgame
