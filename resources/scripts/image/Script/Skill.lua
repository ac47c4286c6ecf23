-- The ranked table's skill presentations that the table does not draw itself. The table calls
-- these global functions by name, without arguments, and reads the skill in use from the ranked
-- data: startSkill for a skill used now, replaySkill for each skill of the own seat shown again
-- after a return to the table, clearTable when the table is left. The points a skill brings
-- (and the table's messages held for them) are the bottom bar's to show and let go: its
-- points-added effect, which the clue dog asks for with the skill's start, ends in them.

local kXRayKind = 5013            -- skill id / 10000
local kPigSkillXRay = 100669      -- LM_EV_UI_PIG_SKILL_X_RAY

local function rankedData()
  local store = LMDataManager:GetInstancePtr()
  if store == nil then return nil end
  return store:getCompetitiveData()
end

local function sendLocal(id, value)
  local param = LMEventParamBase:new_local()
  param.nParam1 = value or 0
  CEventManager:GetInstancePtr():SendEvent(id, param)
end

local function skillKind(skillId)
  return math.floor(skillId / 10000)
end

function startSkill()
  local ranked = rankedData()
  if ranked == nil then return end
  local skillId = ranked:getCurSkillID()
  if skillKind(skillId) == kXRayKind and ranked:getCurSkillChair() == 0 then
    sendLocal(kPigSkillXRay, skillId)
  end
end

-- The bottom cards the x-ray eye saw come back with the table's own replay; nothing else
-- is shown again.
function replaySkill()
end

function clearTable()
end
