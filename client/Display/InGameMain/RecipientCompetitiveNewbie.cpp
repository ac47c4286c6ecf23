/*
 * Turns UI events into guide steps and decides when a guide counts as seen. A show event checks
 * its seen-marker, then showGuideStep measures the step's target widget and sends its frame, text
 * and arrow in one mask event. Hide and resize events come back with a step number in nParam1:
 * hiding step 1 or 2 opens the next one, hiding steps 4 to 7 sends the matching result-end event,
 * and a resize sends the step again. Between these calls m_nGuideStep keeps the step last asked
 * for, and m_nResultValue the result value that the end event needs once the mask closes.
 */
#include "Display/InGameMain/RecipientCompetitiveNewbie.h"

#include <map>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

// The widget path of each step, from the provider's root.
const std::vector<const char*>& stepPath(int nStep) {
  static const std::vector<const char*> kNone;
  static const std::vector<const char*> kPaths[CRecipientCompetitiveNewbie::kSteps] = {
      {"Panel_SelectArea_New", "Panel_HookPanel", "Panel_SelectRoom_05", "Pnl_Segment", "Pnl_Select_Guid01"},
      {"Panel_SelectArea_New", "Panel_HookPanel", "Panel_SelectRoom_05", "Pnl_Segment", "Pnl_Select_Guid02"},
      {"Panel_SelectArea_New", "Panel_HookPanel", "Panel_SelectRoom_05", "Pnl_Segment", "Pnl_Select_Guid03"},
      {"Pnl_NewbieGuid01_win"},
      {"Pnl_NewbieGuid02_win"},
      {"Pnl_CurtainLose", "Pnl_NewbieGuid02"},
      {"Pnl_CurtainLose", "Pnl_NewbieGuid01"},
      {"Panel_FightRoundResult", "Pnl_Round_NewbieGuid01"},
  };
  // Steps count from 1 and the array from 0, so step 4 reads kPaths[3]. Any other number gets the
  // empty path, which findStepTarget turns into null.
  return nStep >= 1 && nStep <= CRecipientCompetitiveNewbie::kSteps ? kPaths[nStep - 1] : kNone;
}

// A key without an entry gives 0. For arrows this equals step 1's real value, so 0 does not tell a
// missing step from the first one.
int lookUp(const std::map<int, int>& table, int nKey) {
  const auto it = table.find(nKey);
  return it == table.end() ? 0 : it->second;
}

}  // namespace

void CRecipientCompetitiveNewbie::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_COMPETITIVE_SELECT_ROOM, this, &CRecipientCompetitiveNewbie::onShowSelectRoom);
  subscribeEvent(LM_EV_UI_MASK_RECIPIENT_HIDE, this, &CRecipientCompetitiveNewbie::onMaskHide);
  subscribeEvent(LM_EV_UI_MASK_RECIPIENT_RESIZE, this, &CRecipientCompetitiveNewbie::onMaskResize);
  subscribeEvent(LM_EV_UI_SHOW_COMPETITIVE_RESULT_WIN, this, &CRecipientCompetitiveNewbie::onShowResultWin);
  subscribeEvent(LM_EV_UI_SHOW_COMPETITIVE_RESULT_LOSE, this, &CRecipientCompetitiveNewbie::onShowResultLose);
  subscribeEvent(LM_EV_UI_SHOW_COMPETITIVE_ROUND_RESULT, this, &CRecipientCompetitiveNewbie::onShowRoundResult);
}

int CRecipientCompetitiveNewbie::stepText(int nStep) {
  static const std::map<int, int> kTexts = {{1, 403}, {2, 404}, {3, 405}, {4, 406},
                                            {5, 407}, {6, 408}, {7, 409}, {8, 410}};
  return lookUp(kTexts, nStep);
}

int CRecipientCompetitiveNewbie::stepArrow(int nStep) {
  static const std::map<int, int> kArrows = {{1, 0}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 2}, {7, 3}, {8, 3}};
  return lookUp(kArrows, nStep);
}

// Both groups share one id for steps 4, 6 and 8 (104 gives 29106, as 4 does); the other steps are
// counted apart, such as 29107 for 5 and 29119 for 105.
int CRecipientCompetitiveNewbie::stepStatistic(int nKey) {
  static const std::map<int, int> kStatistics = {
      {1, 29111},   {2, 29112},   {3, 29113},   {4, 29106},   {5, 29107},   {6, 29108},   {7, 29109},   {8, 29110},
      {101, 29115}, {102, 29116}, {103, 29117}, {104, 29106}, {105, 29119}, {106, 29108}, {107, 29120}, {108, 29110}};
  return lookUp(kStatistics, nKey);
}

Widget* CRecipientCompetitiveNewbie::findStepTarget(int nStep) const {
  const std::vector<const char*>& path = stepPath(nStep);
  Widget* widget = path.empty() || !m_pProvider ? nullptr : m_pProvider->getWidget();
  for (const char* name : path) {
    // Each link on the way down must be a Layout, not just a widget of that name; the cast gives
    // null for another type and ends the search.
    widget = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(widget, name));
    if (!widget) return nullptr;
  }
  return widget;
}

bool CRecipientCompetitiveNewbie::showGuideStep(int nStep, bool bReshow) {
  // Stored before the target is looked up, so it changes even when nothing can be shown. The
  // result handlers read it to tell whether a second report belongs to a guide already under way.
  m_nGuideStep = nStep;
  Widget* target = findStepTarget(nStep);
  if (!target) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "[showGuideStep]: no target for step %d", nStep);
    return false;
  }
  // The target's frame: the world position of its own origin (its place less the anchor's
  // share of its size, scaled as the screen shows it) and its size.
  const cocos2d::CCSize size = target->getSize();
  const cocos2d::CCPoint corner = target->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  LMFramework::LMEventParamBase param;
  param.nParam1 = static_cast<int32_t>(corner.x);
  param.nParam2 = static_cast<int32_t>(corner.y);
  param.nParam3 = stepArrow(nStep);
  param.unParam1 = static_cast<uint32_t>(size.width);
  param.unParam2 = static_cast<uint32_t>(size.height);
  // The step number travels with the request; onMaskHide and onMaskResize expect such a number in
  // nParam1 of their own events.
  param.n64Param1 = nStep;
  param.strParam1 = LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(stepText(nStep));
  param.bParam1 = false;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_MASK_RECIPIENT, &param);
  // A resize would otherwise count the same step twice.
  if (!bReshow) {
    NLogic::IClientStatistic* statistic = nullptr;
    if (fetchLogicBehavior(&statistic))
      statistic->oWrenClientStatistic(kStatisticType, stepStatistic(returningPlayer() ? nStep + 100 : nStep));
  }
  return true;
}

// With the test key present this is false whatever the configuration holds, so the guides show
// again each time.
bool CRecipientCompetitiveNewbie::seen(int nKey) {
  NLogic::IClientTestKeys* keys = nullptr;
  if (fetchLogicBehavior(&keys) && keys->hasClientTestKey(kTestKey)) return false;
  return LMPlayerConfigManager::getInstance()->getValue(E_PLAYER_CONFIG_NEWBIE, nKey, true);
}

// Setting the value and saving the module belong together: the save call is what hands the changed
// section on to be kept.
void CRecipientCompetitiveNewbie::markSeen(int nKey) {
  LMPlayerConfigManager::getInstance()->setValue(E_PLAYER_CONFIG_NEWBIE, nKey, true);
  NLogic::savePlayerConfigModule(E_PLAYER_CONFIG_NEWBIE);
}

bool CRecipientCompetitiveNewbie::returningPlayer() {
  return LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nTotalGameCnt != 0;
}

void CRecipientCompetitiveNewbie::sendEnd(int nEventID, int nValue) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = nValue;
  CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
}

void CRecipientCompetitiveNewbie::onShowSelectRoom(int, LMFramework::LMEventParam*) {
  if (seen(kSelectRoomKey)) return;
  // The season's start has its own screens; the guide waits for the next selection.
  if (LMDataManager::GetInstancePtr()->getCompetitiveData()->m_bNewFightSeason) return;
  // The result is ignored: the marker is set even if step 1 finds no widget, unlike the result
  // guides, which mark only what was shown.
  showGuideStep(1, false);
  markSeen(kSelectRoomKey);
}

// A win can be reported twice, first with 0 and then with a non-zero value. For a new player, 0
// shows step 4 and sets the marker; a following 30 passes the check because the guide stands at
// step 4, and shows step 5. A returning player gets the end event for 0, with no marker set, and
// step 5 for 30.
void CRecipientCompetitiveNewbie::onShowResultWin(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  const int value = param->nParam1;
  // Once seen, only a non-zero value directly after step 4 goes on. Without the exception for step
  // 4, the marker set by the first half would suppress the second.
  if (seen(kWinKey) && (value == 0 || m_nGuideStep != 4)) {
    sendEnd(LM_EV_UI_COMPETITIVE_RESULT_WIN_NEWBIE_END, value);
    return;
  }
  bool shown = false;
  if (value == 0) {
    // The score won: new players only; the score bar's step follows its own report.
    m_nGuideStep = 4;
    if (!returningPlayer()) shown = showGuideStep(4, false);
  } else if (value != m_nResultValue) {
    shown = showGuideStep(5, false);
  }
  // Stored after the comparison above, which needs the previous value: a non-zero value repeated
  // while the guide is unseen shows nothing and goes to the end event.
  m_nResultValue = value;
  if (shown)
    markSeen(kWinKey);
  else
    sendEnd(LM_EV_UI_COMPETITIVE_RESULT_WIN_NEWBIE_END, value);
}

// Here 0 leads to step 7, for new and returning players, and a non-zero value to step 6, for new
// players only. So 0 then -20 shows step 7 and, as the guide then stands at 7, lets -20 through to
// step 6.
void CRecipientCompetitiveNewbie::onShowResultLose(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  const int value = param->nParam1;
  if (seen(kLoseKey) && (value == 0 || m_nGuideStep != 7)) {
    sendEnd(LM_EV_UI_COMPETITIVE_RESULT_LOSE_NEWBIE_END, value);
    return;
  }
  m_nResultValue = value;
  bool shown = false;
  if (value != 0) {
    // Set for returning players too, although they are shown nothing; once the marker is set, the
    // guide no longer stands at 7 and further reports go straight to the end event.
    m_nGuideStep = 6;
    if (!returningPlayer()) shown = showGuideStep(6, false);
  } else {
    shown = showGuideStep(7, false);
  }
  if (shown)
    markSeen(kLoseKey);
  else
    sendEnd(LM_EV_UI_COMPETITIVE_RESULT_LOSE_NEWBIE_END, value);
}

void CRecipientCompetitiveNewbie::onShowRoundResult(int, LMFramework::LMEventParam* pParam) {
  if (!pParam || seen(kRoundResultKey)) return;
  showGuideStep(8, false);
  markSeen(kRoundResultKey);
}

void CRecipientCompetitiveNewbie::onMaskHide(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // Steps 3 and 8 end their guides without a message, as no result board waits for them. Steps 4
  // to 7 send the stored value, since the hide event itself carries only the step.
  switch (param->nParam1) {
    case 1: showGuideStep(2, false); break;
    case 2: showGuideStep(3, false); break;
    case 4:
    case 5: sendEnd(LM_EV_UI_COMPETITIVE_RESULT_WIN_NEWBIE_END, m_nResultValue); break;
    case 6:
    case 7: sendEnd(LM_EV_UI_COMPETITIVE_RESULT_LOSE_NEWBIE_END, m_nResultValue); break;
    default: break;
  }
}

void CRecipientCompetitiveNewbie::onMaskResize(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // Measures the widget afresh, so the mask gets its present place and size.
  showGuideStep(param->nParam1, true);
}

}  // namespace NDisplay
