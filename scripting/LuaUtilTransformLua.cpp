// Script binding of the transform and rect-transform helpers.
#include "scripting/LuaUtilTransformLua.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scripting/LuaUtilModule.h"
#include "scripting/LuaUtilTransform.h"
#include "scripting/LuaUtilWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Layout.h"
#include "scripting/LuaDragComponent.h"
#include "ui/input/LInputField.h"

namespace Vorkelgame {

// Connects script names to the C++ helpers, so that a script call runs straight into the function
// listed beside its name. A call to GetPosition, for example, goes through the guard in the
// helper, which either throws, giving a script error, or returns a tuple that reaches the script
// as three separate results. Because the guards sit in the helpers, nothing is checked here, and a
// helper added to this list has to validate its own objects.
void RegisterLuaUtilTransform(lua::LuaState& state) {
  // The quoted text is what scripts call, and the compiler does not compare it with the function
  // beside it: renaming a C++ function leaves scripts working, while changing the text breaks them
  // only when they run. Each address must name a single function, since an overloaded name gives
  // no unique pointer to deduce from; DrawLine in the plane binding uses a wrapper with an
  // optional last argument for that reason. The entries from SetLayoutElementPHeight to the end
  // concern layout, images, text, input and dragging, and are not declared in LuaUtilTransform.h,
  // so the guard rules described there should not be assumed for them.
  LuaUtilModule(state)
      .Function("SetPosition", &LuaUtil::SetPosition)
      .Function("GetPosition", &LuaUtil::GetPosition)
      .Function("GetPositionX", &LuaUtil::GetPositionX)
      .Function("GetPositionY", &LuaUtil::GetPositionY)
      .Function("GetPositionZ", &LuaUtil::GetPositionZ)
      .Function("SetLocalPosition", &LuaUtil::SetLocalPosition)
      .Function("GetLocalPosition", &LuaUtil::GetLocalPosition)
      .Function("GetLocalPositionX", &LuaUtil::GetLocalPositionX)
      .Function("GetLocalPositionY", &LuaUtil::GetLocalPositionY)
      .Function("SetLocalPositionX", &LuaUtil::SetLocalPositionX)
      .Function("SetLocalPositionY", &LuaUtil::SetLocalPositionY)
      .Function("AddLocalPositionX", &LuaUtil::AddLocalPositionX)
      .Function("AddLocalPositionY", &LuaUtil::AddLocalPositionY)
      .Function("SetEulerRotation", &LuaUtil::SetEulerRotation)
      .Function("GetEulerRotation", &LuaUtil::GetEulerRotation)
      .Function("SetLocalEulerRotation", &LuaUtil::SetLocalEulerRotation)
      .Function("GetLocalEulerRotation", &LuaUtil::GetLocalEulerRotation)
      .Function("SetLocalRotation", &LuaUtil::SetLocalRotation)
      .Function("SetWorldRotation", &LuaUtil::SetWorldRotation)
      .Function("GetLocalRotation", &LuaUtil::GetLocalRotation)
      .Function("GetWorldRotation", &LuaUtil::GetWorldRotation)
      .Function("SetLocalScale", &LuaUtil::SetLocalScale)
      .Function("GetLocalScale", &LuaUtil::GetLocalScale)
      .Function("GetLossyScale", &LuaUtil::GetLossyScale)
      .Function("GetUpVector3", &LuaUtil::GetUpVector3)
      .Function("GetForwardVector3", &LuaUtil::GetForwardVector3)
      .Function("GetRightVector3", &LuaUtil::GetRightVector3)
      .Function("Transform_RotateByWorldSpace", &LuaUtil::Transform_RotateByWorldSpace)
      .Function("GetRelativePos", &LuaUtil::GetRelativePos)
      .Function("LocalToWorldPosition", &LuaUtil::LocalToWorldPosition)
      .Function("WorldToLocalPosition", &LuaUtil::WorldToLocalPosition)
      .Function("LocalToWorldRotation", &LuaUtil::LocalToWorldRotation)
      .Function("WorldToLocalRotation", &LuaUtil::WorldToLocalRotation)
      .Function("GetParent", &LuaUtil::GetParent)
      .Function("SetParent", &LuaUtil::SetParent)
      .Function("SetParentFix", &LuaUtil::SetParentFix)
      .Function("SetParentByTransform", &LuaUtil::SetParentByTransform)
      .Function("FindChildByName", &LuaUtil::FindChildByName)
      .Function("FindSelfChildByName", &LuaUtil::FindSelfChildByName)
      .Function("GetComponentByChildName", &LuaUtil::GetComponentByChildName)
      .Function("RemoveChilden", &LuaUtil::RemoveChilden)
      .Function("SetGameObjectLayer", &LuaUtil::SetGameObjectLayer)
      .Function("IsActive", &LuaUtil::IsActive)
      .Function("GetSizeDelta", &LuaUtil::GetSizeDelta)
      .Function("GetSizeDeltaX", &LuaUtil::GetSizeDeltaX)
      .Function("GetSizeDeltaY", &LuaUtil::GetSizeDeltaY)
      .Function("SetSizeDelta", &LuaUtil::SetSizeDelta)
      .Function("SetSizeDeltaX", &LuaUtil::SetSizeDeltaX)
      .Function("SetSizeDeltaY", &LuaUtil::SetSizeDeltaY)
      .Function("AddSizeDeltaX", &LuaUtil::AddSizeDeltaX)
      .Function("AddSizeDeltaY", &LuaUtil::AddSizeDeltaY)
      .Function("GetRectTransformRect", &LuaUtil::GetRectTransformRect)
      .Function("GetAnchoredPosition", &LuaUtil::GetAnchoredPosition)
      .Function("GetAnchoredPositionX", &LuaUtil::GetAnchoredPositionX)
      .Function("GetAnchoredPositionY", &LuaUtil::GetAnchoredPositionY)
      .Function("SetAnchoredPosition", &LuaUtil::SetAnchoredPosition)
      .Function("SetAnchoredPositionX", &LuaUtil::SetAnchoredPositionX)
      .Function("SetAnchoredPositionY", &LuaUtil::SetAnchoredPositionY)
      .Function("AddAnchoredPositionX", &LuaUtil::AddAnchoredPositionX)
      .Function("AddAnchoredPositionY", &LuaUtil::AddAnchoredPositionY)
      .Function("SetOffsetMin", &LuaUtil::SetOffsetMin)
      .Function("SetOffsetMax", &LuaUtil::SetOffsetMax)
      .Function("SetBottom", &LuaUtil::SetBottom)
      .Function("GetBottom", &LuaUtil::GetBottom)
      .Function("GetUIPosition", &LuaUtil::GetUIPosition)
      .Function("SetPivotMiddle", &LuaUtil::SetPivotMiddle)
      .Function("InitRectTransform", &LuaUtil::InitRectTransform)
      .Function("SetLayoutElementPHeight", &LuaUtil::SetLayoutElementPHeight)
      .Function("GetLayoutElementPHeight", &LuaUtil::GetLayoutElementPHeight)
      .Function("SetLayoutElementMinWidth", &LuaUtil::SetLayoutElementMinWidth)
      .Function("SetLayoutElementMinHeight", &LuaUtil::SetLayoutElementMinHeight)
      .Function("GetVerticalLayoutGroup", &LuaUtil::GetVerticalLayoutGroup)
      .Function("GetHorizontalLayoutGroup", &LuaUtil::GetHorizontalLayoutGroup)
      .Function("AddContentSizeFitter", &LuaUtil::AddContentSizeFitter)
      .Function("SetContentSizeFitterHorizontal", &LuaUtil::SetContentSizeFitterHorizontal)
      .Function("SetContentSizeFitterVertical", &LuaUtil::SetContentSizeFitterVertical)
      .Function("SetImageType", &LuaUtil::SetImageType)
      .Function("SetTextLowerCenter", &LuaUtil::SetTextLowerCenter)
      .Function("SetTextMiddleCenter", &LuaUtil::SetTextMiddleCenter)
      .Function("ShowReqCost", &LuaUtil::ShowReqCost)
      .Function("SetVkInputFieldCharLimit", &LuaUtil::SetVkInputFieldCharLimit)
      .Function("AddDragComponent", &LuaUtil::AddDragComponent);
}

}  // namespace Vorkelgame
