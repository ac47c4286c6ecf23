#include "Display/InGameMain/RecipientInRoomChallenge.h"

#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

CRecipientInRoomChallenge::~CRecipientInRoomChallenge() = default;

void CRecipientInRoomChallenge::setProvider(IProvider* pProvider) { m_pProvider = pProvider; }

// The banner is looked up when the table enters, not when it is made: a match table that follows
// a match table directly is made while the old one still shows, and the old one's banner goes
// with it when it leaves.
void CRecipientInRoomChallenge::onEnter() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(2) : nullptr;
  m_pMatchStartGame = body ? dynamic_cast<cocos2d::ui::Layout*>(body->getChildByName(kPanelName)) : nullptr;
  if (!m_pMatchStartGame && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pMatchStartGame =
        dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(kLayoutFile) : nullptr);
    if (m_pMatchStartGame) body->addChild(m_pMatchStartGame);
  }
  if (m_pMatchStartGame) {
    addFullScreenWidget(m_pMatchStartGame);
    m_pMatchStartGame->setVisible(false);
  } else {
    LogNullMember("m_pMatchStartGame");
  }
  CRecipient::onEnter();
}

void CRecipientInRoomChallenge::registerEvents() {
  subscribeEvent(kMsgGameStart, this, &CRecipientInRoomChallenge::onGameStart);
}

void CRecipientInRoomChallenge::onGameStart(int, LMFramework::LMEventParam*) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (!store->m_bNewRound) return;
  ShowWidget(m_pMatchStartGame, true, kPanelName);
  if (m_pProvider) m_pProvider->playAnimation(m_pMatchStartGame, cocos2d::CCString::create(kAction));
  store->m_bNewRound = false;
}

void CRecipientInRoomChallenge::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject*) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  if (name && std::strcmp(name->getCString(), kAction) == 0 && m_pMatchStartGame) m_pMatchStartGame->setVisible(false);
}

void CRecipientInRoomChallenge::onExit() {
  if (m_pMatchStartGame) {
    removeFullScreenWidget(m_pMatchStartGame);
    m_pMatchStartGame->removeFromParent();
    m_pMatchStartGame = nullptr;
    // The next table makes the banner anew, with timelines of its own.
    cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile("saishi_Playing.json");
  }
  CRecipient::onExit();
}

}  // namespace NDisplay
