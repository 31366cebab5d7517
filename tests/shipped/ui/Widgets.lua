-- The UI widgets' designer fields as their prefab sets them, read back through their bindings or,
-- where a field is not script-visible, through the behaviour that uses it; the input field's
-- template listeners call methods this script gives the field's class; the script-visible names of
-- the input field, the loop lists, the mesh-shaped image, the prize draw and the anchor updater are
-- reached with event data, rectangles and callbacks the script makes. The input module, the pan
-- component and the UI cameras act only on pointer, key and screen input, so their template fields
-- are read back through their properties.
local VkInputField = require("Vorkelgame.VkInputField")
require("Vorkelgame.FakeImage")
require("Vorkelgame.ImageLoading")
require("engine.UI.GuideHighlightMask")
require("WidgetAnchorsUpdater")
require("OptimizedStandaloneInputModule")
require("MyDrag")
require("UICameraAdjustor")
require("UICameraScaler")

local PREFAB = "Shipped/ui/Widgets.prefab"

local root
local heard = {}
local function hear(s) heard[#heard + 1] = s end

local function component(child, typeName)
  local tr = root.transform:Find(child)
  return tr and tr.gameObject:GetComponent(typeName)
end

-- The methods the template's listeners name, given to the field's class by this script: the
-- validator upper-cases letters and rejects digits.
function VkInputField.ShippedValidate(self, text, index, ch)
  hear("validate " .. text .. " " .. index)
  if ch >= 48 and ch <= 57 then return 0 end
  if ch >= 97 and ch <= 122 then return ch - 32 end
  return ch
end
function VkInputField.ShippedChanged(self, text) hear(self.gameObject.name .. " changed " .. text) end
function VkInputField.ShippedEnded(self, text, finished)
  hear(self.gameObject.name .. " ended " .. text .. " " .. tostring(finished))
end

local function CheckInputField(t)
  local field = component("Name", "Vorkelgame.VkInputField")
  if not t.expect(field ~= nil, "VkInputField on Name") then return end
  -- m_OnValidateInput and m_OnValueChanged call the template's methods.
  field.text = "ab1"
  t.equal(field.text, "AB", "VkInputField.m_OnValidateInput (the template's validator)")
  t.equal(table.concat(heard, ","), "validate  0,validate A 1,validate AB 2,Name changed AB",
    "VkInputField.m_OnValidateInput and m_OnValueChanged call their targets")
  -- m_OnEndEdit calls the next field's method, before the listeners a script adds.
  heard = {}
  local me = { name = "me" }
  local function scriptEnd(self, text, finished) hear(self.name .. " heard " .. text) end
  field.onEndEdit:AddListener(scriptEnd, me)
  field.onEndEdit:Invoke("done", true)
  t.equal(table.concat(heard, ","), "Next ended done true,me heard done",
    "VkInputField.m_OnEndEdit calls its target, then the script's listener")
  heard = {}
  field.onEndEdit:RemoveListener(scriptEnd)
  field.onEndEdit:Invoke("again", false)
  t.equal(table.concat(heard, ","), "Next ended again false", "VkInputField.onEndEdit:RemoveListener")
  -- onValidateInput reads back the template's validator.
  local v = field.onValidateInput
  t.expect(v ~= nil and v("", 0, string.byte("q")) == string.byte("Q"), "VkInputField.onValidateInput reads back the validator")
  -- onValueChanged is an event object of its own; another one can take its place.
  heard = {}
  local changes = Vorkelgame.VkInputField.OnChangeEvent.New()
  changes:AddListener(function(text) hear("other " .. text) end)
  field.onValueChanged = changes
  t.expect(field.onValueChanged == changes, "VkInputField.onValueChanged stores the event")
  -- onValidateInput takes a function with its table.
  local seen
  field.onValidateInput = Vorkelgame.VkInputField.OnValidateInput(function(self, text, index, ch)
    seen = self.name
    return ch == string.byte("-") and 0 or ch
  end, me)
  field.text = "x-y"
  t.equal(field.text, "xy", "VkInputField.onValidateInput takes a function with a table")
  t.equal(seen, "me", "the validator's table comes first")
  t.equal(table.concat(heard, ","), "other xy", "the stored event hears the change")
  -- The event system's and the canvas's entry points, with event data the script makes.
  local ES = engine.EventSystems
  local pointer = ES.PointerEventData.New()
  pointer.button = 0
  local base = ES.BaseEventData.New()
  for _, name in ipairs({ "OnSelect", "OnDeselect", "OnSubmit", "OnUpdateSelected" }) do
    local ok, err = pcall(field[name], field, base)
    t.expect(ok, "VkInputField." .. name .. ": " .. tostring(err))
  end
  for _, name in ipairs({ "OnPointerClick", "OnPointerDown", "OnBeginDrag", "OnDrag", "OnEndDrag" }) do
    local ok, err = pcall(field[name], field, pointer)
    t.expect(ok, "VkInputField." .. name .. ": " .. tostring(err))
  end
  local ok, err = pcall(function()
    field:Rebuild(4)
    field:LayoutComplete()
    field:GraphicUpdateComplete()
  end)
  t.expect(ok, "VkInputField Rebuild, LayoutComplete, GraphicUpdateComplete: " .. tostring(err))
  t.expect(not pcall(field.Rebuild, field, 9), "VkInputField.Rebuild refuses a stage outside 0 to 4")
end

local function CheckGraphics(t)
  local guide = component("Guide", "engine.UI.GuideHighlightMask")
  if t.expect(guide ~= nil, "GuideHighlightMask on Guide") then
    t.expect(guide.image ~= nil and guide.image.name ~= nil, "GuideHighlightMask.image")
    t.expect(guide.arrow == root.transform:Find("Img"), "GuideHighlightMask.arrow")
    t.near(guide.maskColor.r, 0.5, "GuideHighlightMask.maskColor.r")
    t.near(guide.maskColor.a, 0.75, "GuideHighlightMask.maskColor.a")
    t.equal(guide.lightType, 0, "GuideHighlightMask.lightType")
    t.equal(guide.lightSize.x, 30, "GuideHighlightMask.lightSize.x")
    t.equal(guide.lightSize.y, 40, "GuideHighlightMask.lightSize.y")
  end
  local loading = component("Img", "Vorkelgame.ImageLoading")
  if t.expect(loading ~= nil, "ImageLoading on Img") then t.equal(loading.progress, 0.25, "ImageLoading.m_progress") end
  local fake = component("Img", "Vorkelgame.FakeImage")
  if t.expect(fake ~= nil, "FakeImage on Img") then
    local ok, err = pcall(function()
      fake:SetClipRect(engine.Rect.New(-50, -50, 50, 100), true)
      fake:Cull(engine.Rect.New(5000, 5000, 1, 1), true)
      fake:Cull(engine.Rect.New(-10, -10, 20, 20), true)
      fake:RecalculateClipping()
      fake:RecalculateMasking()
      assert(fake:GetModifiedMaterial(nil) == nil)
    end)
    t.expect(ok, "FakeImage Cull, SetClipRect, GetModifiedMaterial, RecalculateClipping, RecalculateMasking: " .. tostring(err))
  end
  local item = component("Drag", "RectDragItem")
  if t.expect(item ~= nil, "RectDragItem on Drag") then
    t.expect(item.fllowT == root.transform:Find("Img"), "RectDragItem.fllowT")
    t.equal(item.dragMode, 1, "RectDragItem.dragMode")
  end
end

local function CheckListsAndPanels(t)
  local select = component("Guide", "engine.UI.GuideHighlightMask").image
  local flip = component("Flip", "Vorkelgame.FlipPageLoopList")
  if t.expect(flip ~= nil, "FlipPageLoopList on Flip") then
    t.expect(flip.m_SelectIcon == select, "FlipPageLoopList.m_SelectIcon")
    t.expect(flip.m_NormalIcon ~= nil and flip.m_NormalIcon ~= select, "FlipPageLoopList.m_NormalIcon")
  end
  local facade = component("Facade", "Vorkelgame.UILoopList")
  if t.expect(facade ~= nil, "UILoopList on Facade") then
    t.expect(facade.m_SelectIcon == select, "UILoopList.m_SelectIcon")
    t.expect(facade.m_NormalIcon ~= nil and facade.m_NormalIcon ~= select, "UILoopList.m_NormalIcon")
  end
  -- The loop lists' native cell callback type, made from a function and its table.
  local got
  local cb = Vorkelgame.BaseLoopList.CallBackFunc(function(self, cell, index) got = self.name .. ":" .. cell.name .. ":" .. index end,
    { name = "list" })
  cb(root, 2)
  t.equal(got, "list:" .. root.name .. ":2", "BaseLoopList.CallBackFunc")

  local prize = component("Prize", "Vorkelgame.PrizeDraw")
  if t.expect(prize ~= nil, "PrizeDraw on Prize") then
    local director = root.transform:Find("Tl").gameObject:GetComponent("engine.PlayableDirector")
    t.expect(prize.Camera ~= nil and prize.Camera.gameObject.name == "Cam", "PrizeDraw.Camera")
    for _, name in ipairs({ "LowOrder", "LowOnce", "LowMultiple", "HighOrder", "HighOnce", "HighMultiple" }) do
      t.expect(prize[name] == director, "PrizeDraw." .. name)
    end
    local items = prize.ItemList
    t.expect(#items == 2 and items[1].name == "Img" and items[2].name == "Range", "PrizeDraw.ItemList")
    prize.ItemList = { root.transform:Find("Tl").gameObject }
    t.expect(#prize.ItemList == 1 and prize.ItemList[1].name == "Tl", "PrizeDraw.ItemList written")
  end
  local updater = component("Hud", "WidgetAnchorsUpdater")
  if t.expect(updater ~= nil, "WidgetAnchorsUpdater on Hud") then
    local w1 = root.transform:Find("Hud/W1").gameObject:GetComponent("engine.Hud.Widget")
    local w2 = root.transform:Find("Hud/W2").gameObject:GetComponent("engine.Hud.Widget")
    local widgets = updater.Widgets
    t.expect(#widgets == 1 and widgets[1] == w1, "WidgetAnchorsUpdater.Widgets")
    updater.Widgets = { w2, w1 }
    t.expect(#updater.Widgets == 2 and updater.Widgets[1] == w2, "WidgetAnchorsUpdater.Widgets written")
  end
end

local function CheckTemplateSettings(t)
  local module = component("Module", "OptimizedStandaloneInputModule")
  if t.expect(module ~= nil, "OptimizedStandaloneInputModule on Module") then
    t.equal(module.m_HorizontalAxis, "ShippedH", "OptimizedStandaloneInputModule.m_HorizontalAxis")
    t.equal(module.m_VerticalAxis, "ShippedV", "OptimizedStandaloneInputModule.m_VerticalAxis")
    t.equal(module.m_SubmitButton, "ShippedSubmit", "OptimizedStandaloneInputModule.m_SubmitButton")
    t.equal(module.m_CancelButton, "ShippedCancel", "OptimizedStandaloneInputModule.m_CancelButton")
    t.equal(module.m_InputActionsPerSecond, 7, "OptimizedStandaloneInputModule.m_InputActionsPerSecond")
    t.equal(module.m_RepeatDelay, 0.25, "OptimizedStandaloneInputModule.m_RepeatDelay")
    t.equal(module.m_ForceModuleActive, true, "OptimizedStandaloneInputModule.m_ForceModuleActive")
    module.m_SubmitButton = "Other"
    module.m_RepeatDelay = 0.75
    t.equal(module.m_SubmitButton, "Other", "OptimizedStandaloneInputModule.m_SubmitButton written")
    t.equal(module.m_RepeatDelay, 0.75, "OptimizedStandaloneInputModule.m_RepeatDelay written")
  end
  local row = component("Row", "Vorkelgame.TechScrollRect")
  if t.expect(row ~= nil, "TechScrollRect on Row") then
    t.equal(row.dragLimit, true, "TechScrollRect.dragLimit")
    t.equal(row.minX, -100, "TechScrollRect.minX")
    t.equal(row.maxX, 5, "TechScrollRect.maxX")
    t.equal(row.minY, -7, "TechScrollRect.minY")
    t.equal(row.maxY, 8, "TechScrollRect.maxY")
  end
  local drag = component("Drag", "MyDrag")
  if t.expect(drag ~= nil, "MyDrag on Drag") then
    local range = root.transform:Find("Range")
    t.expect(drag.canvas == root.transform, "MyDrag.canvas")
    t.expect(drag.imgRect == root.transform:Find("Img"), "MyDrag.imgRect")
    t.expect(drag.rangeObject == range, "MyDrag.rangeObject")
    drag.rangeObject = root.transform:Find("Guide")
    t.expect(drag.rangeObject ~= nil and drag.rangeObject.name == "Guide", "MyDrag.rangeObject written")
    drag.rangeObject = range
  end
  local adjustor = component("Cam", "UICameraAdjustor")
  if t.expect(adjustor ~= nil, "UICameraAdjustor on Cam") then
    t.equal(adjustor.standard_width, 1000, "UICameraAdjustor.standard_width")
    t.equal(adjustor.standard_height, 500, "UICameraAdjustor.standard_height")
  end
  local scaler = component("Cam", "UICameraScaler")
  if t.expect(scaler ~= nil, "UICameraScaler on Cam") then
    t.expect(scaler.m_canvasTransform == root.transform, "UICameraScaler.m_canvasTransform")
    t.expect(scaler.m_canvasTransform ~= nil and scaler.m_canvasTransform.name == root.name,
      "UICameraScaler.m_canvasTransform is the panel's root")
    t.near(scaler.m_scale, 0.004, "UICameraScaler.m_scale")
  end
end

return {
  prefabs = { PREFAB },
  Check = function(t)
    root = t.instances[PREFAB]
    if not t.expect(root ~= nil, "the widgets prefab is instantiated") then return end
    CheckInputField(t)
    CheckGraphics(t)
    CheckListsAndPanels(t)
    CheckTemplateSettings(t)
  end,
  -- CenterOnChild.scrollRect: after a frame the referenced scroll view's row of three (330 units in a
  -- 600-unit view) is centred at 135 and its scrolling switched off.
  Update = function(t, frame)
    if root == nil then return true end
    if frame < 3 then return false end
    local row = component("Row", "Vorkelgame.TechScrollRect")
    if t.expect(row ~= nil, "TechScrollRect on Row") then
      t.equal(row.enabled, false, "CenterOnChild.scrollRect: the referenced scroll view stops scrolling")
      t.near(root.transform:Find("Row/Content").localPosition.x, 135, "CenterOnChild.scrollRect: the row is centred")
    end
    return true
  end,
}
