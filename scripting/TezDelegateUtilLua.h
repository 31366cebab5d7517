#pragma once
// Script binding of TezDelegateUtil (global table) and its delegate type
// TezDelegateUtil.StringDelegate(func[, self]).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterTezDelegateUtil(lua::LuaState& state);
}
