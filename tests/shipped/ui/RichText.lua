-- Rich text, emoji filter and text gradient as their prefab sets them, read back through their
-- bindings; the emote and the animated emote of a chat line loaded from the package and shown; the
-- script-visible entry points reached with event data and a mesh the script makes.
local PREFAB = "Shipped/ui/RichText.prefab"

local function component(root, child, typeName)
  local t = root.transform:Find(child)
  return t and t.gameObject:GetComponent(typeName)
end

local shown = false
local edited = false

return {
  prefabs = { PREFAB },
  Check = function(t)
    local root = t.instances[PREFAB]
    if not t.expect(root ~= nil, "the rich-text prefab is instantiated") then return end
    -- The path formats are class-wide: set before the texts start.
    TezRichText.emotePngPathFormat = "Assets/Shipped/ui/Emotes/{0}.png"
    TezRichText.animEmotePrefabPathFormat = "Assets/Shipped/ui/Emotes/Anim/{0}.prefab"

    local chat = component(root, "Chat", "TezRichText")
    if t.expect(chat ~= nil, "TezRichText on Chat") then
      t.equal(chat.text, "hi <emote=007> there <emote=500>", "TezRichText.m_Text")
      t.equal(chat.fontSize, 30, "TezRichText.m_FontSize")
      t.equal(chat.lineHeght, 44, "TezRichText.m_LineHeght")
      t.equal(chat.lineSpacing, 3, "TezRichText.m_LineSpacing")
      t.equal(chat.offCharX, 2, "TezRichText.m_OffCharX")
      t.equal(chat.maxChars, 500, "TezRichText.m_MaxChars")
      t.equal(chat.isCustomWidthToNewLine, true, "TezRichText.m_IsCustomWidthToNewLine")
      t.equal(chat.customWidthToNewLine, 580, "TezRichText.m_CustomWidthToNewLine")
      t.equal(chat.isNeedOutLine, true, "TezRichText.m_IsNeedOutLine")
      t.equal(chat.isAutoAdaptiveWidthHeight, true, "TezRichText.m_IsAutoAdaptiveWidthHeight")
      t.equal(chat.horizontalOverflow, 1, "TezRichText.m_HorizontalOverflow")
      t.equal(chat.verticalOverflow, 1, "TezRichText.m_VerticalOverflow")
      t.equal(chat.alignment, 4, "TezRichText.m_Alignment")
      local o, c = chat.outLineColor, chat.TColor
      t.near(o.r * 255, 10, "TezRichText.m_OutLineColor.r", 1e-3)
      t.near(o.g * 255, 20, "TezRichText.m_OutLineColor.g", 1e-3)
      t.near(o.b * 255, 30, "TezRichText.m_OutLineColor.b", 1e-3)
      t.near(c.r * 255, 250, "TezRichText.m_TColor.r", 1e-3)
      t.near(c.g * 255, 240, "TezRichText.m_TColor.g", 1e-3)
      t.near(c.b * 255, 230, "TezRichText.m_TColor.b", 1e-3)
      -- The pointer entry points take event data a script makes.
      local e = engine.EventSystems.PointerEventData.New()
      for _, name in ipairs({ "OnPointerDown", "OnBeginDrag", "OnEndDrag", "OnPointerUp", "OnPointerClick" }) do
        local ok, err = pcall(chat[name], chat, e)
        t.expect(ok, "TezRichText." .. name .. ": " .. tostring(err))
      end
    end
    local plain = component(root, "Plain", "TezRichText")
    if t.expect(plain ~= nil, "TezRichText on Plain") then
      t.equal(plain.enableRichText, false, "TezRichText.m_EnableRichText")
    end

    local gradient = component(root, "Label", "TextGradient")
    if t.expect(gradient ~= nil, "TextGradient on Label") then
      t.near(gradient.control0, 0.2, "TextGradient.control0")
      t.near(gradient.control1, 0.7, "TextGradient.control1")
      t.equal(gradient.top.r, 1, "TextGradient.top")
      t.equal(gradient.center.g, 1, "TextGradient.center")
      t.equal(gradient.bottom.b, 1, "TextGradient.bottom")
      -- ModifyMesh on a quad the script builds: three bands, the top edge in the top colour.
      local vh = engine.VertexHelper.New()
      local white = engine.Color.New(1, 1, 1, 1)
      vh:AddVert(engine.Vector3.New(0, 10, 0), white, engine.Vector2.New(0, 1))
      vh:AddVert(engine.Vector3.New(10, 10, 0), white, engine.Vector2.New(1, 1))
      vh:AddVert(engine.Vector3.New(10, 0, 0), white, engine.Vector2.New(1, 0))
      vh:AddVert(engine.Vector3.New(0, 0, 0), white, engine.Vector2.New(0, 0))
      gradient:ModifyMesh(vh)
      t.equal(vh.currentVertCount, 12, "TextGradient.ModifyMesh bands")
      local v = engine.UIVertex.New()
      vh:PopulateUIVertex(v, 0)
      t.equal(v.color.r, 1, "TextGradient.ModifyMesh top colour")
    end

    local util = component(root, "Emoji", "Vorkelgame.EmojiUtil")
    if t.expect(util ~= nil, "EmojiUtil on Emoji") then
      t.equal(util.patten, "[e{0}]", "EmojiUtil.patten")
      t.equal(util:GetEmoji("a\240\159\152\128"), "a[e1f600]", "EmojiUtil.GetEmoji with the prefab's patten")
    end
  end,
  Update = function(t, frame)
    local root = t.instances[PREFAB]
    if root == nil then return true end
    -- GetEmojiCode: its input field, label and table come from the prefab; an edit ending shows it.
    if not edited and frame >= 2 then
      edited = true
      local field = component(root, "Emoji/Input", "engine.UI.InputField")
      local label = component(root, "Emoji/Label", "engine.UI.HyperText")
      if t.expect(field ~= nil and label ~= nil, "GetEmojiCode's input field and label") then
        field.text = "hi\240\159\152\128"
        field:ActivateInputField()
        field:DeactivateInputField()
        t.equal(field.text, "", "GetEmojiCode.txt emptied at the end of the edit")
        t.equal(label.text, "hi ", "GetEmojiCode.htxt shows the icon tag of GetEmojiCode.jsonFile's key")
      end
    end
    -- The chat line's emote and animated emote arrive from the package: their tags give way to boxes
    -- (the line gets narrower than the same line whose assets are missing) and the animated emote is
    -- an instance under the text.
    local chat = component(root, "Chat", "TezRichText")
    local reference = component(root, "Reference", "TezRichText")
    if chat == nil or reference == nil then return true end
    if not shown and chat.transform.childCount == 1 and reference.width - chat.width > 100 then
      shown = true
      local dance = chat.transform:GetChild(0)
      t.near(dance.localScale.x, 0.5, "the animated emote scaled to the font size")
      t.expect(true, "the emotes of the chat line are shown")
      TezRichText.emotePngPathFormat = ""
      TezRichText.animEmotePrefabPathFormat = ""
    end
    if not shown and frame >= 200 then
      t.expect(false, string.format("the emotes of the chat line are shown (width %s against %s, %d children)",
        tostring(chat.width), tostring(reference.width), chat.transform.childCount))
      return true
    end
    return shown and edited
  end,
}
