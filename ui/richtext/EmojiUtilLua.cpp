// Script binding of Vorkelgame.EmojiUtil.
#include "lua/LuaBind.h"
#include "ui/richtext/EmojiUtil.h"
#include "ui/richtext/RichTextLua.h"

namespace Vorkelgame {

// GetEmoji and ReplaceEmoji are overloaded for UTF-16 and UTF-8, so each is wrapped in a lambda
// taking std::string, which picks the UTF-8 overload.
void RegisterEmojiUtilLua(lua::LuaState& state) {
  using E = EmojiUtil;
  lua::Module m(state, "Vorkelgame");
  auto bind = [](auto builder) {
    builder.StaticProperty("Instance", [] { return E::Instance(); })
        .Method("GetEmoji", [](E& e, const std::string& s) { return e.GetEmoji(s); })
        .Method("ReplaceEmoji", [](E& e, const std::string& s) { return e.ReplaceEmoji(s); })
        .Property("patten", [](E& e) { return e.patten(); }, [](E& e, const std::string& p) { e.set_patten(p); });
  };
  // Behaviour is named as the base only if this Lua state already knows it; otherwise EmojiUtil is
  // bound standalone.
  if (lua::detail::FindClass(state.L(), typeid(engine::Behaviour)))
    bind(m.Class<E, engine::Behaviour>("EmojiUtil"));
  else
    bind(m.Class<E>("EmojiUtil"));
}

}  // namespace Vorkelgame
