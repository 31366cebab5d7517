-- The main script of the shipped-client check package (see tests/shipped/CMakeLists.txt). It runs in
-- the built valcor and proves, on the executable itself, that every component type the source
-- declares is there:
--   1. the generated prefab Shipped/Prefabs/AllTypes.prefab holds one inactive object per type, named
--      after the type and carrying it; after instantiation each object must still carry its type;
--   2. each type is added by name from this script to an object of its own;
--   3. every check module of the subsystem folders (tests/shipped/<subsystem>/*.lua) runs on the
--      prefabs it names.
-- The summary line "shipped: PASS ..." or "shipped: FAIL ..." is what the test reads; each fault is
-- logged as "shipped: fault: ...". Inactive objects keep the components from waking up, so no type
-- acts on the client while it is checked.
local Engine = engine
local Types = require("shipped.Types")
local Checks = require("shipped.Checks")

local MAX_FRAMES = 300  -- frames a per-subsystem check may take (its Update) before it counts as failed

local faults = {}
local expectations = 0

local function log(text)
  Engine.Debug.Log("shipped: " .. text)
end

local function fault(text)
  faults[#faults + 1] = text
  Engine.Debug.LogError("shipped: fault: " .. text)
end

-- The helpers a check gets: expect(ok, what) and equal(actual, expected, what) record one expectation.
local function Context(name, instances)
  local t = { name = name, instances = instances }
  function t.expect(ok, what)
    expectations = expectations + 1
    if not ok then fault(name .. ": " .. tostring(what)) end
    return ok
  end
  function t.equal(actual, expected, what)
    return t.expect(actual == expected,
      string.format("%s: %s, expected %s", tostring(what), tostring(actual), tostring(expected)))
  end
  function t.near(actual, expected, what, eps)
    local ok = type(actual) == "number" and math.abs(actual - expected) <= (eps or 1e-4)
    return t.expect(ok, string.format("%s: %s, expected %s", tostring(what), tostring(actual), tostring(expected)))
  end
  return t
end

local loader = Vorkelgame.Asset.Runtime.AssetsLoaderManager.Instance:GetLoader("shipped")

-- 1. Placed by the prefab.
local placed = 0
local all = loader:LoadAssetSync("Shipped/Prefabs/AllTypes.prefab", true)
if all == nil then
  fault("the prefab Shipped/Prefabs/AllTypes.prefab cannot be instantiated")
else
  for _, typeName in ipairs(Types) do
    local child = all.transform:Find(typeName)
    if child == nil then
      fault("the prefab's object " .. typeName .. " is missing")
    elseif child.gameObject:GetComponent(typeName) == nil then
      fault("component type absent after instantiation: " .. typeName)
    else
      placed = placed + 1
    end
  end
end

-- 2. Added by name from the script.
local added = 0
local probes = Engine.GameObject("ShippedProbes")
probes:SetActive(false)
for _, typeName in ipairs(Types) do
  local go = Engine.GameObject(typeName)
  go.transform:SetParent(probes.transform, false)
  if go:AddComponent(typeName) == nil then
    fault("component type cannot be added by name: " .. typeName)
  else
    added = added + 1
  end
end
log(string.format("%d of %d component types placed by the prefab, %d added by name", placed, #Types, added))

-- 3. The per-subsystem checks: Check once after instantiation, then Update every frame until it
-- answers true.
local pending = {}
for _, moduleName in ipairs(Checks) do
  local ok, check = pcall(require, moduleName)
  if not ok then
    fault(moduleName .. ": " .. tostring(check))
  else
    local instances = {}
    for _, path in ipairs(check.prefabs or {}) do
      instances[path] = loader:LoadAssetSync(path, true)
      if instances[path] == nil then fault(moduleName .. ": cannot instantiate " .. path) end
    end
    local t = Context(moduleName, instances)
    local ran, err = pcall(check.Check or function() end, t)
    if not ran then fault(moduleName .. ": " .. tostring(err)) end
    if check.Update then pending[#pending + 1] = { check = check, t = t, name = moduleName } end
  end
end

local frames = 0
local finished = false

local function Finish()
  finished = true
  for _, p in ipairs(pending) do fault(p.name .. ": not done after " .. MAX_FRAMES .. " frames") end
  local summary = string.format("%d component types, %d checks, %d expectations, %d faults", #Types, #Checks,
    expectations, #faults)
  if #faults == 0 and placed == #Types and added == #Types then
    log("PASS " .. summary)
  else
    log("FAIL " .. summary)
  end
  Engine.Application.Quit()
end

function Update()
  if finished then return end
  frames = frames + 1
  for i = #pending, 1, -1 do
    local p = pending[i]
    local ran, done = pcall(p.check.Update, p.t, frames)
    if not ran then
      fault(p.name .. ": " .. tostring(done))
      table.remove(pending, i)
    elseif done then
      table.remove(pending, i)
    end
  end
  if #pending == 0 or frames >= MAX_FRAMES then Finish() end
end
