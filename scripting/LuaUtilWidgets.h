#pragma once
// Layout and widget helpers of the script utility LuaUtil (the UI part of the transform helpers).
// Operations not marked null-safe throw std::invalid_argument for a null or destroyed argument.
namespace engine {
class GameObject;
namespace ui {
class Button;
class HorizontalLayoutGroup;
class Image;
class Text;
class VerticalLayoutGroup;
}  // namespace ui
}  // namespace engine

namespace Vorkelgame {
class LInputField;
class LuaDragComponent;
}  // namespace Vorkelgame

namespace Vorkelgame::LuaUtil {

// The preferred height of the object's layout element (nothing without one).
void SetLayoutElementPHeight(engine::GameObject* obj, float height);
// 0 without a layout element.
float GetLayoutElementPHeight(engine::GameObject* obj);
void SetLayoutElementMinWidth(engine::GameObject* obj, float value);
void SetLayoutElementMinHeight(engine::GameObject* obj, float value);
// Null-safe: null for a null object.
engine::ui::VerticalLayoutGroup* GetVerticalLayoutGroup(engine::GameObject* obj);
engine::ui::HorizontalLayoutGroup* GetHorizontalLayoutGroup(engine::GameObject* obj);
// Adds a fitter to the preferred size in both directions when there is none.
void AddContentSizeFitter(engine::GameObject* obj);
// Logs the operation's name, then sets that direction of the object's fitter to the preferred size
// (enable) or unconstrained. A script error without a fitter.
void SetContentSizeFitterHorizontal(engine::GameObject* obj, bool enable);
void SetContentSizeFitterVertical(engine::GameObject* obj, bool enable);
// 1 sliced, 2 tiled, 3 filled horizontally, anything else simple.
void SetImageType(engine::ui::Image* image, int t);
// Null-safe: text alignment lower centre / middle centre.
void SetTextLowerCenter(engine::ui::Text* text);
void SetTextMiddleCenter(engine::ui::Text* text);
// Null-safe. Shows or hides the cost line (child 0 of the button's vertical layout group) and fits the
// label (child 1): sizes 22 and 26 become 20 and 22 when shown, 20 and 22 become 22 and 26 when hidden.
void ShowReqCost(engine::ui::Button* button, bool show);
// The field's character limit.
void SetVkInputFieldCharLimit(LInputField* field, int count);
// Adds the drag bar "dragBarXXXX" below the panel's direct child "UI": a strip 20 units wide along
// the left edge from 110 below the top down to the UI root's reference height below the top, an
// invisible ray-cast target with a LuaDragComponent, which is returned. Null when the panel has no
// "UI" child or that child already has the bar. A script error when the UI root has no canvas scaler.
LuaDragComponent* AddDragComponent(engine::GameObject* obj);

}  // namespace Vorkelgame::LuaUtil
