/*
 * Plays the intro of a competitive game while game messages are held back. The game-start event
 * pauses the messages and shows the round panel. Game 1 runs the versus intro first and moves on
 * to the round banner when the ribbon effect ends, while other games go straight to the banner.
 * The end of the banner, a missing piece or leaving the table resumes the messages. The holding
 * flag ties these paths together, so one pause gets one resume.
 */
#include "Display/InGameMain/RecipientInRoomCompetitive.h"

#include <cstring>
#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/MatchTableSteps.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

constexpr const char* kLayoutName = "InGame_CompetitiveVS.json";
constexpr const char* kVersusPanel = "Pnl_CompetitiveVS";
constexpr const char* kRoundPanel = "Pnl_Round";
constexpr const char* kRoundFont = "Bmf_Round";
constexpr const char* kRibbonHolder = "Img_BgLight";
constexpr const char* kVersusHolder = "Img_effect_guadian";
// The round line is built in a buffer of 260 bytes.
constexpr size_t kRoundTextBuffer = 260;

// Looks the timeline up under the layout's file name, the same key onExit releases. Callers ask
// first because a timeline that isn't there would never report an end, and the messages wait for
// that end.
bool hasAction(const char* szAction) {
  return cocos2d::extension::ActionManager::shareManager()->getActionByName(kLayoutName, szAction) != nullptr;
}

}  // namespace

CRecipientInRoomCompetitive::~CRecipientInRoomCompetitive() = default;

void CRecipientInRoomCompetitive::onEnter() {
  CRecipient::onEnter();
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(2) : nullptr;
  m_pRoundPanel = body ? dynamic_cast<cocos2d::ui::Layout*>(body->getChildByName(kPanelName)) : nullptr;
  // A panel already in the body is reused by name, and only otherwise is one built from the layout
  // and added.
  if (!m_pRoundPanel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pRoundPanel = dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(kLayoutFile) : nullptr);
    if (m_pRoundPanel) body->addChild(m_pRoundPanel);
  }
  // The member stays null here, which onGameStartAfterBehavior takes as its cue to resume at once.
  if (!m_pRoundPanel) {
    LogNullMember("m_pRoundPanel");
    return;
  }
  addFullScreenWidget(m_pRoundPanel);
  m_pRoundPanel->setVisible(false);
  ShowWidget(FindNamedWidget(m_pRoundPanel, kVersusPanel), false, kVersusPanel);
  ShowWidget(FindNamedWidget(m_pRoundPanel, kRoundPanel), false, kRoundPanel);
}

void CRecipientInRoomCompetitive::registerEvents() {
  subscribeEvent(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE, this,
                 &CRecipientInRoomCompetitive::onGameStartAfterBehavior);
}

// May be called from any path, even twice: the flag is cleared before sending, so a second call
// sends nothing.
void CRecipientInRoomCompetitive::resumeMessages() {
  if (!m_bHolding) return;
  m_bHolding = false;
  tablewidgets::SendLocal(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
}

void CRecipientInRoomCompetitive::onGameStartAfterBehavior(int, LMFramework::LMEventParam*) {
  tablewidgets::SendLocal(LM_EV_UI_LOCAL_PAUSE_GAMEMSG);
  // Set before the checks below, since resumeMessages does nothing while the flag is false.
  m_bHolding = true;
  if (!m_pRoundPanel || !m_pProvider) {
    // Nothing will end an intro: the held messages go on at once.
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[onGameStartAfterBehavior]: no round panel or provider");
    resumeMessages();
    return;
  }
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const int32_t nGame = store->getCompetitiveData()->m_stFightInfor.iFinishGameCount;
  m_pRoundPanel->setVisible(true);
  if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(FindWidgetOrLog(m_pRoundPanel, kRoundFont))) {
    std::string text = StringUtil::formatText(store->getOuterGameData()->getStringByID(kStrRoundNumber),
                                              {static_cast<long long>(nGame)});
    // The limit leaves one byte for a terminator: a text of 260 bytes is cut with a limit of 259,
    // while one of 259 stays whole.
    if (text.size() >= kRoundTextBuffer) StringUtil::cutUtf8StringWithSuffix(text, kRoundTextBuffer - 1, "");
    font->setText(text.c_str());
  }
  // The count doubles as the number shown: 1 gets the versus intro and then the banner, 3 gets the
  // banner alone.
  if (nGame != 1) {
    playRoundOnly();
    return;
  }
  Widget* ribbon = FindNamedWidget(m_pRoundPanel, kRibbonHolder);
  if (!hasAction(kVersusPanel) || !ribbon) {
    // The versus intro would never hand over to the banner.
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[onGameStartAfterBehavior]: no versus intro, round banner only");
    playRoundOnly();
    return;
  }
  ShowWidget(FindNamedWidget(m_pRoundPanel, kVersusPanel), true, kVersusPanel);
  ShowWidget(FindNamedWidget(m_pRoundPanel, kRoundPanel), false, kRoundPanel);
  m_pProvider->playAnimation(m_pRoundPanel, cocos2d::CCString::create(kVersusPanel));
  matchtable::AttachEffect(ribbon, "caidai_common", kRibbonTag, false, false);
  matchtable::AttachEffect(FindNamedWidget(m_pRoundPanel, kVersusHolder), "ingame_play_vs_pc", kVersusTag, false,
                           false);
  playSound(kSoundVersus, -1);
}

// Serves both as the whole intro of later games and as the second half of game 1, so it hides the
// versus panel itself.
void CRecipientInRoomCompetitive::playRoundOnly() {
  ShowWidget(FindNamedWidget(m_pRoundPanel, kVersusPanel), false, kVersusPanel);
  ShowWidget(FindNamedWidget(m_pRoundPanel, kRoundPanel), true, kRoundPanel);
  playSound(kSoundRound, -1);
  if (!m_pProvider || !hasAction(kRoundPanel)) {
    // No banner timeline to end: the held messages go on now.
    if (m_pRoundPanel) m_pRoundPanel->setVisible(false);
    resumeMessages();
    return;
  }
  m_pProvider->playAnimation(m_pRoundPanel, cocos2d::CCString::create(kRoundPanel));
}

void CRecipientInRoomCompetitive::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject*) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  if (!name) return;
  // The ribbon's end arrives under its holder's name and starts the banner. The holding check
  // drops an end that comes after the messages were resumed, so no banner plays then.
  if (std::strcmp(name->getCString(), kRibbonHolder) == 0) {
    if (m_pProvider && m_bHolding) playRoundOnly();
  } else if (std::strcmp(name->getCString(), kRoundPanel) == 0) {
    if (m_pRoundPanel) {
      m_pRoundPanel->setVisible(false);
      ShowWidget(FindNamedWidget(m_pRoundPanel, kRoundPanel), false, kRoundPanel);
    }
    resumeMessages();
  }
}

void CRecipientInRoomCompetitive::onExit() {
  if (m_pProvider) {
    m_pProvider->stopAnimation(m_pRoundPanel, cocos2d::CCString::create(kVersusPanel));
    m_pProvider->stopAnimation(m_pRoundPanel, cocos2d::CCString::create(kRoundPanel));
  }
  // A table left during the intro does not keep the messages held.
  resumeMessages();
  // Effects come off while their holders can still be found through the panel. Clearing the
  // pointer makes the next onEnter look up or build a panel again.
  if (m_pRoundPanel) {
    matchtable::RemoveEffect(FindNamedWidget(m_pRoundPanel, kRibbonHolder), kRibbonTag);
    matchtable::RemoveEffect(FindNamedWidget(m_pRoundPanel, kVersusHolder), kVersusTag);
    removeFullScreenWidget(m_pRoundPanel);
    m_pRoundPanel->removeFromParent();
    m_pRoundPanel = nullptr;
    cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutName);
  }
  CRecipient::onExit();
}

}  // namespace NDisplay
