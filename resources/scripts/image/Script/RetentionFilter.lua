-- Picks the dialog shown when the player closes the window. The client fills the retention data
-- just before, requires this file and calls the global function filter without arguments; the
-- answer goes back at once as event 100556 (LOCAL_EVENT_RECIPIENT_SHOW_RETENTION_TIPS_DIALOG)
-- with the show type in nParam1. E_RETENTION_SHOWTYPE_NONE asks for the plain quit question.

local kShowRetentionTips = 100556

local function answer(showType)
  local param = LMEventParamBase:new_local()
  param.nParam1 = showType
  CEventManager:GetInstancePtr():SendEvent(kShowRetentionTips, param)
end

-- The strongest reason to stay first: something to collect now, then something waiting
-- tomorrow, then something close to done.
local function pick(data)
  if data.m_bIsMissionComplete then
    return E_RETENTION_SHOWTYPE_MISSION_COMPLETE
  end
  if data.m_bHasGotNextDayGiftToday then
    return E_RETENTION_SHOWTYPE_NEXTDAYGIFT
  end
  if data.m_bHasNewbieGiftNextDay then
    return E_RETENTION_SHOWTYPE_NEWBIEGIFT
  end
  if data.m_bHasTotalDailyNextDay then
    return E_RETENTION_SHOWTYPE_DOUBLE_DAILYGIFT
  end
  if data.m_bIsMissionAlmostDone then
    return E_RETENTION_SHOWTYPE_MISSION_ALMOSTDONE
  end
  -- Games are only worth asking for from a player who can still afford them.
  if data.m_nNeedGamesForNextDayGift > 0 and not data.m_bIsSelfReallyBroken then
    return E_RETENTION_SHOWTYPE_NEXTDAYGIFT_UNFINISH
  end
  -- Tomorrow's sign-in gift is always there: offered once, not on every close.
  if data.m_enumLastShowType ~= E_RETENTION_SHOWTYPE_DAILYGIFT then
    return E_RETENTION_SHOWTYPE_DAILYGIFT
  end
  return E_RETENTION_SHOWTYPE_NONE
end

function filter()
  local data = LMRetentionData:GetInstancePtr()
  if data == nil then
    answer(E_RETENTION_SHOWTYPE_NONE)
    return
  end
  answer(pick(data))
end
