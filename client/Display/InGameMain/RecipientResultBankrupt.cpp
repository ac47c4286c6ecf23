/*
 * Runs a result from the saved-result event to its own close. onResultSaved makes sure the score
 * panel exists, lets the base pick the win or lose layout and schedules the board; doShowResult
 * then shows it, starts the effect or animation and arms the close timer. The end of either one
 * leads to showWinPoints, which swaps the picture for the score panel. Since effect, animation and
 * timer end independently of each other, the late steps first check that m_pResult is still
 * visible.
 */
#include "Display/InGameMain/RecipientResultBankrupt.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

// Bare file names, by which the action manager and playLayoutAnimation know a layout; they must
// match the file parts of the header's full paths, which are used for loading.
constexpr const char* kBankruptWinName = "ResultWinBankrupt.json";
constexpr const char* kBankruptLoseName = "ResultLoseBankrupt.json";
constexpr const char* kScoreLayoutName = "Result_ShowScore.json";
constexpr const char* kEffectHost = "Panel_jiesuanguaidan_Playing";
constexpr const char* kShade = "Panel_Shawdow_Playing";
constexpr const char* kLosePart = "Panel_shibai";
constexpr const char* kLordLost = "Panel_DizhuShibai_Xiuxian";
constexpr const char* kPeasantLost = "Panel_NongMingShibai_Xiuxian";
// These names start an animation and are compared again in onAnimationFinish when it ends.
constexpr const char* kLordLostAnimation = "Panel_DizhuShibai_Xiuxian_donghua";
constexpr const char* kPeasantLostAnimation = "Panel_NongMingShibai_Xiuxian_donghua";
constexpr const char* kSelfScoreAnimation = "Panel_self_shengdian";
constexpr const char* kBankruptEffectFolder = "image/CCB/CCBEffect/";
constexpr const char* kBankruptFallbackFolder = "image/CCB/main_ccb/";

// The seats' win-point panels in the order they are filled: view chairs 0, 2, 1.
struct SeatScorePanel {
  int nViewChair;
  const char* szPanel;
  const char* szLogName;
};
const SeatScorePanel kSeatScorePanels[3] = {{0, "Panel_self_shengdian", "pPanelMyScore"},
                                            {2, "Panel_left_shengdian", "pPanelLeftScore"},
                                            {1, "Panel_right_shengdian", "pPanelRightScore"}};

cocos2d::CCScheduler* bankruptScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

std::string bankruptStringOf(cocos2d::CCObject* pObject) {
  auto* text = dynamic_cast<cocos2d::CCString*>(pObject);
  return text ? text->getCString() : "";
}

void showBankruptPart(Widget* pParent, const char* szName, bool bShow) {
  ShowWidget(FindNamedWidget(pParent, szName), bShow, szName);
}

}  // namespace

// onResultSaved returns 1 with or without a board, so the saved result yields true in both cases.
bool CRecipientResultBankrupt::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESULT_SAVED) {
    // One preparation per result: the normal board's handler is not run for it.
    return onResultSaved(pParam) != 0;
  }
  return CRecipientResultNormal::onEvent(nType, nEventID, pParam);
}

const char* CRecipientResultBankrupt::getResultJsonName(bool bWin) const {
  return bWin ? kBankruptWinName : kBankruptLoseName;
}

Layout* CRecipientResultBankrupt::loadWinLayout() { return loadLayoutFile(kWinLayoutFile); }

Layout* CRecipientResultBankrupt::loadLoseLayout() { return loadLayoutFile(kLoseLayoutFile); }

int CRecipientResultBankrupt::onResultSaved(LMFramework::LMEventParam*) {
  checkWinPointScorePanel();
  // Fails without an own player or when the layout cannot be loaded. The start button is then
  // asked for at once, since no board will open whose timer could do it.
  if (!prepareBoard()) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = 0;
    sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN, &param, LM_ID_MAIN_UI);
    return 1;
  }
  playSeatResultAvatars();
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_START, nullptr);
  cocos2d::CCScheduler* scheduler = bankruptScheduler();
  // A close timer of the last result left running would close this board early.
  scheduler->unscheduleSelector(schedule_selector(CRecipientResultBankrupt::onAutoCloseTimer), this);
  scheduleShowBoard();
  return 1;
}

// Makes the score panel on the first result and finds it by name under the provider's widget on
// later ones. Once the panel is there, a call leaves it hidden, so the last result's figures stay
// out of sight until showWinPoints brings it back.
void CRecipientResultBankrupt::checkWinPointScorePanel() {
  if (!m_pProvider) return;
  Widget* panel = dynamic_cast<Layout*>(FindNamedWidget(m_pProvider->getWidget(), kScorePanel));
  if (!panel) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s", "NDisplay::CRecipientResultBankrupt::checkWinPointScorePanel");
    CWidgetCache* cache = CWidgetCache::getInstance();
    Widget* made = cache ? cache->createWidgetFromJsonFile(kScoreLayoutFile) : nullptr;
    // The file's root may be the score panel itself or a wrapper around it: panel is the part that
    // is shown and hidden, made the root that goes into the body. If nothing was loaded, both are
    // null and the error path below is taken.
    panel = made && made->getName() != std::string(kScorePanel) ? FindNamedWidget(made, kScorePanel) : made;
    Layout* body = m_pProvider->getBody(kResultBody);
    if (!panel || !body) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "%s:not found panelShowScore",
             "NDisplay::CRecipientResultBankrupt::checkWinPointScorePanel");
      return;
    }
    body->addChild(made);
  }
  addFullScreenWidget(panel);
  panel->setVisible(false);
  onResize();
}

void CRecipientResultBankrupt::doShowResult() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", "NDisplay::CRecipientResultBankrupt::doShowResult");
  onResize();
  // No blur behind this board.
  if (m_pResult)
    m_pResult->setVisible(true);
  else
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[doShowResultBase]: no m_pResult!");
  if (LMPlayerData* self = selfPlayer()) {
    if (isWin(self->m_n64OffsetScore))
      doShowWinResult();
    else
      doShowLoseResult();
  } else {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s: no self player!", "NDisplay::CRecipientResultBankrupt::doShowResult");
  }
  // Repeat 0 makes it a single shot after a delay of 5 seconds. It is armed whatever the branches
  // above did, so the board also closes when an effect does not load or its end is not reported.
  bankruptScheduler()->scheduleSelector(schedule_selector(CRecipientResultBankrupt::onAutoCloseTimer), this,
                                        kAutoCloseSeconds, 0, kAutoCloseSeconds, false);
}

void CRecipientResultBankrupt::clearBankruptEffect() {
  // The effect hangs in the win layout, which may not be the current m_pResult: after a win
  // followed by a loss it must still be found.
  Widget* host = FindNamedWidget(m_pWinLayout, kEffectHost);
  if (!host) return;
  while (host->getNodeByTag(kWinEffectTag)) host->removeNodeByTag(kWinEffectTag);
}

void CRecipientResultBankrupt::doShowWinResult() {
  clearBankruptEffect();
  Widget* host = dynamic_cast<Layout*>(FindNamedWidget(m_pResult, kEffectHost));
  if (!host) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s, not found PanelCCB", "NDisplay::CRecipientResultBankrupt::doShowWinResult");
    // Without the host there is no effect whose end could bring the points, so the board closes
    // right here. doShowResult arms the timer after this, and that shot finds the board hidden and
    // returns.
    onAutoCloseTimer(0);
  } else {
    LMPlayerData* self = selfPlayer();
    const char* effect = self && self->m_bLord ? "dizhushengli" : "nongminshengli";
    CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((std::string(kBankruptEffectFolder) + effect + ".ccbi").c_str());
    if (!sprite || !sprite->getCCBNode())
      sprite = CCSpriteCCB::createByCcbi((std::string(kBankruptFallbackFolder) + effect + ".ccbi").c_str());
    if (sprite) {
      host->addNode(sprite, 0, kWinEffectTag);
      const cocos2d::CCSize size = host->getSize();
      sprite->setPosition(cocos2d::CCPoint(size.width / 2, size.height / 2));
      // Set before the animation starts, so that its end cannot be missed.
      sprite->setCompletedListener(this, callfunc_selector(CRecipientResultBankrupt::onWinEffectEnd));
      sprite->runAnimation(effect, false, false, true);
    }
  }
  // Set on each win, because the layout is reused and showWinPoints hid the shade and the host
  // last time.
  showBankruptPart(m_pResult, kShade, true);
  showBankruptPart(m_pResult, kEffectHost, true);
  showBankruptPart(m_pResult, kLosePart, false);
}

void CRecipientResultBankrupt::onWinEffectEnd() { showWinPoints(); }

void CRecipientResultBankrupt::doShowLoseResult() {
  showBankruptPart(m_pResult, kEffectHost, false);
  showBankruptPart(m_pResult, kShade, true);
  showBankruptPart(m_pResult, kLosePart, true);
  LMPlayerData* self = selfPlayer();
  const bool lord = self && self->m_bLord;
  showBankruptPart(m_pResult, kLordLost, lord);
  showBankruptPart(m_pResult, kPeasantLost, !lord);
  // m_strLayoutJson comes from prepareBoard, which must have run for this result. The end comes
  // back through onAnimationFinish.
  if (m_pProvider) playLayoutAnimation(m_strLayoutJson.c_str(), lord ? kLordLostAnimation : kPeasantLostAnimation);
}

void CRecipientResultBankrupt::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  CRecipientResultBase::onAnimationFinish(pSender, pData);
  const std::string first = bankruptStringOf(pSender);
  if (first == kLordLostAnimation || first == kPeasantLostAnimation) {
    showWinPoints();
  } else if (first == kSelfScoreAnimation && bankruptStringOf(pData) == kSelfScoreAnimation && m_bScoreNoticePending) {
    // A timeline's end may be reported for its node and for itself: the score is told once.
    m_bScoreNoticePending = false;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_TAODOU_SCORE_NOTIFY, nullptr);
  }
}

void CRecipientResultBankrupt::showWinPoints() {
  if (!m_pProvider) return;
  // The win effect or the lose animation may end after the board has closed (by its timer or
  // the next game): the score panel then stays away instead of standing over the table, and
  // the bottom bar hears of the new win points at once.
  if (!m_pResult || !m_pResult->isVisible()) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_TAODOU_SCORE_NOTIFY, nullptr);
    return;
  }
  // The parts are hidden, but m_pResult itself stays visible, since onAutoCloseTimer and the
  // base's afterClose take a hidden board for a closed one and would do nothing.
  showBankruptPart(m_pResult, kEffectHost, false);
  showBankruptPart(m_pResult, kShade, false);
  showBankruptPart(m_pResult, kLosePart, false);
  Widget* panel = FindNamedWidget(m_pProvider->getWidget(), kScorePanel);
  if (!panel) return;
  panel->setOpacity(kScorePanelOpacity);
  panel->setVisible(true);
  for (const SeatScorePanel& seat : kSeatScorePanels) {
    Widget* seatPanel = FindNamedWidget(panel, seat.szPanel);
    if (!seatPanel) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "null ptr! name=%s", seat.szLogName);
      continue;
    }
    LMPlayerData* player = playerAt(seat.nViewChair);
    // The win points as the panel's 32-bit figure.
    const int32_t points = player ? static_cast<int32_t>(player->m_n64OffsetScore) : 0;
    if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(FindNamedWidget(seatPanel, "LabelAtlas_shengdian")))
      atlas->setStringValue(std::to_string(points));
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", "LabelAtlas_shengdian");
    // Seats that won nothing are left out: with 300, -150 and -150 only the first panel appears,
    // and an empty seat counts as 0.
    seatPanel->setVisible(points >= 1);
  }
  // Raised before the animation starts, so its end report finds it set.
  m_bScoreNoticePending = true;
  playLayoutAnimation(kScoreLayoutName, kSelfScoreAnimation);
}

void CRecipientResultBankrupt::onAutoCloseTimer(float) {
  bankruptScheduler()->unscheduleSelector(schedule_selector(CRecipientResultBankrupt::onAutoCloseTimer), this);
  // A board closed meanwhile (by the next game, or at once for want of its effect host) asks
  // for nothing more.
  if (!m_pResult || !m_pResult->isVisible()) return;
  afterClose();
  LMFramework::LMEventParamBase param;
  param.nParam1 = 0;
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN, &param, LM_ID_MAIN_UI);
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->getRoundData()->m_nLastRoundEndClicked = 0;
}

// The score panel hangs in the provider's body and not in the board's layout, so hiding m_pResult
// alone would leave it on the table.
void CRecipientResultBankrupt::hideBankruptPanels() {
  // The score panel is made with the first board's points; before it there is nothing to hide.
  if (Widget* score = m_pProvider ? FindNamedWidget(m_pProvider->getWidget(), kScorePanel) : nullptr)
    score->setVisible(false);
  if (!m_pResult) return;
  showBankruptPart(m_pResult, kEffectHost, false);
  showBankruptPart(m_pResult, kShade, false);
  showBankruptPart(m_pResult, kLosePart, false);
}

void CRecipientResultBankrupt::afterClose() {
  hideBankruptPanels();
  // An end report of the score animation that comes after the close no longer sends the notice.
  m_bScoreNoticePending = false;
  CRecipientResultNormal::afterClose();
}

void CRecipientResultBankrupt::onExit() {
  // Runs before the base's cleanup, which sets m_pResult and m_pWinLayout to null; afterwards
  // neither the parts nor the effect could be found.
  hideBankruptPanels();
  // The win effect calls back into this board: it goes before the board does.
  clearBankruptEffect();
  CRecipientResultNormal::onExit();
}

// Called from the base's cleanupBoard, so this board's two layouts give up their actions along
// with the spring's.
void CRecipientResultBankrupt::releaseSpringAnim() {
  CRecipientResultBase::releaseSpringAnim();
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  actions->releaseActionsByFile(kBankruptWinName);
  actions->releaseActionsByFile(kBankruptLoseName);
}

}  // namespace NDisplay
