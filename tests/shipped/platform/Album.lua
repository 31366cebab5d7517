-- The photo crop panel's eight template parts, read back through what the panel does with them: it
-- hides its own slider, buttons, text, image, test image and masks when it starts, and the upload
-- type shows the matching mask, frame and controls of the same template.
local PREFAB = "Shipped/platform/AlbumPanel.prefab"

local root

local function find(path)
  local t = root.transform:Find(path)
  return t and t.gameObject
end

return {
  prefabs = { PREFAB },
  Check = function(t)
    root = t.instances[PREFAB]
    t.expect(root ~= nil, "the album panel is instantiated")
  end,
  Update = function(t, frame)
    if root == nil then return true end
    if frame < 2 then return false end  -- the panel starts on its first frame
    local album = root:GetComponent("OpenAlbum")
    if not t.expect(album ~= nil, "OpenAlbum on the panel") then return true end
    for path, field in pairs({ Photo = "image", Zoom = "photoSlider", ["Buttons/Turn"] = "btnRotate",
                               ["Buttons/Send"] = "btnUpLoad", Wait = "txtUpLoading", Probe = "testImage",
                               ["Masks/Head"] = "imgMasks[1]", ["Masks/Union"] = "imgMasks[2]" }) do
      t.equal(find(path).activeSelf, false, "OpenAlbum." .. field .. " hidden at start")
    end
    album:SetUpLoadType(2)
    t.equal(find("Masks/Union").activeSelf, true, "OpenAlbum.imgMasks[2] shown for the union icon")
    t.equal(find("Masks/Head").activeSelf, false, "OpenAlbum.imgMasks[1] hidden for the union icon")
    t.equal(find("Frames/Union").activeSelf, true, "OpenAlbum.rangeObjArray[2] shown for the union icon")
    t.equal(find("Frames/Head").activeSelf, false, "OpenAlbum.rangeObjArray[1] stays hidden")
    t.equal(find("Zoom").activeSelf, true, "OpenAlbum.photoSlider shown for the upload")
    t.equal(find("Buttons/Turn").activeSelf, true, "OpenAlbum.btnRotate shown for the upload")
    t.equal(find("Buttons/Send").activeSelf, true, "OpenAlbum.btnUpLoad shown for the upload")
    t.equal(find("Wait").activeSelf, false, "OpenAlbum.txtUpLoading hidden until the upload")
    return true
  end,
}
