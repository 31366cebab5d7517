// Script binding of TezRichText. Link arguments reach onLinkClick exactly as written in the markup:
// they come from chat text, so scripts must validate them before acting on them.
#include "engine/render/Texture.h"
#include "engine/ui/EventData.h"
#include "lua/LuaBind.h"
#include "scripting/EngineLua.h"
#include "ui/richtext/RichTextColor.h"
#include "ui/richtext/RichTextLua.h"
#include "ui/richtext/TezRichText.h"

namespace Vorkelgame {
namespace {

// Both registrations below share this one member list. It is a template because the builder for a
// class with a base and the builder for one without are of different types. The getters after
// "onLinkClick" and the position pair come without a setter, so scripts can read the sizes, layout
// values and texture but not assign them.
template <class B>
void Bind(B builder) {
  using T = TezRichText;
  using engine::Color;
  // The path formats belong to the class: the accessors return references that the setters assign
  // through, so one write from a script changes the format for every label. A getter lambda
  // deduces a plain value as its return type and hands the script a copy, so editing that string
  // changes nothing until it is assigned back. In "font", an object that is not a font casts to
  // null and therefore acts like none.
  builder
      .StaticProperty("emotePngPathFormat", [] { return T::emotePngPathFormat(); },
                      [](const std::string& v) { T::emotePngPathFormat() = v; })
      .StaticProperty("animEmotePrefabPathFormat", [] { return T::animEmotePrefabPathFormat(); },
                      [](const std::string& v) { T::animEmotePrefabPathFormat() = v; })
      .StaticProperty("cIconPngPathFormat", [] { return T::cIconPngPathFormat(); },
                      [](const std::string& v) { T::cIconPngPathFormat() = v; })
      // The class-wide font (an engine font object; none for no font).
      .Property("font", [](T&) -> engine::Object* { return T::font(); },
                [](T& t, engine::Object* f) { t.set_font(dynamic_cast<TezRichText::Font*>(f)); })
      .Property("text", [](T& t) { return t.text(); }, [](T& t, const std::string& v) { t.set_text(v); })
      .Property("TColor", [](T& t) { return RichTextColor::ToColor(t.TColor()); }, [](T& t, Color c) { t.set_TColor(c); })
      .Property("maxChars", [](T& t) { return t.maxChars(); }, [](T& t, int v) { t.set_maxChars(v); })
      .Property("enableRichText", [](T& t) { return t.enableRichText(); }, [](T& t, bool v) { t.set_enableRichText(v); })
      .Property("fontSize", [](T& t) { return t.fontSize(); }, [](T& t, int v) { t.set_fontSize(v); })
      .Property("lineHeght", [](T& t) { return t.lineHeght(); }, [](T& t, float v) { t.set_lineHeght(v); })
      .Property("lineSpacing", [](T& t) { return t.lineSpacing(); }, [](T& t, float v) { t.set_lineSpacing(v); })
      .Property("offCharX", [](T& t) { return t.offCharX(); }, [](T& t, float v) { t.set_offCharX(v); })
      .Property("isCustomWidthToNewLine", [](T& t) { return t.isCustomWidthToNewLine(); },
                [](T& t, bool v) { t.set_isCustomWidthToNewLine(v); })
      .Property("customWidthToNewLine", [](T& t) { return t.customWidthToNewLine(); },
                [](T& t, float v) { t.set_customWidthToNewLine(v); })
      .Property("horizontalOverflow", [](T& t) { return t.horizontalOverflow(); },
                [](T& t, int v) { t.set_horizontalOverflow(v); })
      .Property("verticalOverflow", [](T& t) { return t.verticalOverflow(); },
                [](T& t, int v) { t.set_verticalOverflow(v); })
      .Property("alignment", [](T& t) { return t.alignment(); }, [](T& t, int v) { t.set_alignment(v); })
      .Property("isAutoAdaptiveWidthHeight", [](T& t) { return t.isAutoAdaptiveWidthHeight(); },
                [](T& t, bool v) { t.set_isAutoAdaptiveWidthHeight(v); })
      .Property("isNeedOutLine", [](T& t) { return t.isNeedOutLine(); }, [](T& t, bool v) { t.set_isNeedOutLine(v); })
      .Property("outLineColor", [](T& t) { return RichTextColor::ToColor(t.outLineColor()); },
                [](T& t, Color c) { t.set_outLineColor(c); })
      .Property("onLinkClick", [](T& t) { return t.onLinkClick(); },
                [](T& t, std::function<void(const std::string&)> fn) { t.set_onLinkClick(std::move(fn)); })
      .Property("x", [](T& t) { return t.x(); }, [](T& t, float v) { t.set_x(v); })
      .Property("y", [](T& t) { return t.y(); }, [](T& t, float v) { t.set_y(v); })
      .Property("width", [](T& t) { return t.width(); })
      .Property("height", [](T& t) { return t.height(); })
      .Property("preferredWidth", [](T& t) { return t.preferredWidth(); })
      .Property("preferredHeight", [](T& t) { return t.preferredHeight(); })
      .Property("minWidth", [](T& t) { return t.minWidth(); })
      .Property("minHeight", [](T& t) { return t.minHeight(); })
      .Property("flexibleWidth", [](T& t) { return t.flexibleWidth(); })
      .Property("flexibleHeight", [](T& t) { return t.flexibleHeight(); })
      .Property("layoutPriority", [](T& t) { return t.layoutPriority(); })
      .Property("mainTexture", [](T& t) { return t.mainTexture(); })
      .Method("CalculateLayoutInputHorizontal", [](T& t) { t.CalculateLayoutInputHorizontal(); })
      .Method("CalculateLayoutInputVertical", [](T& t) { t.CalculateLayoutInputVertical(); });
  // The pointer entry points, with event data scripts make (PointerEventData.New()); nil does nothing.
  using Data = std::shared_ptr<engine::ui::PointerEventData>;
  using On = void (T::*)(engine::ui::PointerEventData&);
  // The On type fixes the signature, so a handler can join this table only if it returns void and
  // takes the event data by reference. One that needs other arguments needs a Method call of its
  // own.
  const std::pair<const char*, On> handlers[] = {{"OnPointerClick", &T::OnPointerClick},
                                                 {"OnPointerDown", &T::OnPointerDown},
                                                 {"OnPointerUp", &T::OnPointerUp},
                                                 {"OnBeginDrag", &T::OnBeginDrag},
                                                 {"OnEndDrag", &T::OnEndDrag}};
  // The table is local and gone by the time a script calls a method. What is registered must
  // therefore not refer to it: the name points to a string literal, which lives as long as the
  // program, and the member pointer is copied.
  for (const auto& handler : handlers) {
    const On op = handler.second;  // a named copy: clang 14 cannot capture a structured binding
    // The event data arrives as a shared pointer by value, so it stays alive until the handler
    // returns even if the handler runs script code that drops the last other reference.
    builder.Method(handler.first, [op](T& t, Data d) {
      if (d) (t.*op)(*d);
    });
  }
}

}  // namespace

// Event data is registered first because the pointer methods bound afterwards take it as an
// argument.
void RegisterTezRichTextLua(lua::LuaState& state) {
  EnsureEventDataLua(state);
  lua::Module m(state, "");
  // The base can be named only if Graphic is already registered in this Lua state, so register
  // Graphic before calling this when scripts need its members on the label. Otherwise the class
  // stands alone with just the members listed in Bind. The choice is made once per call;
  // registering Graphic later does not add the base.
  if (lua::detail::FindClass(state.L(), typeid(engine::ui::Graphic)))
    Bind(m.Class<TezRichText, engine::ui::Graphic>("TezRichText"));
  else
    Bind(m.Class<TezRichText>("TezRichText"));
}

}  // namespace Vorkelgame
