// The reward popups' shared dialog handling.
#include "Display/CommonRecipient/RewardPopup.h"

#include <cstdio>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

// Runs a reward dialog from building its panel to reporting that it is finished, with m_traits
// supplying the layout, the finish event and the statistic numbers. prepareDialog makes the panel
// hidden and binds its touches, applyButtons picks the buttons from m_strTargetUrl, and
// showDialogPanel brings it up. releaseDialog undoes this and sends the finish event for
// m_pSourceID if the dialog was visible. Panels for different item counts live side by side in one
// layout and are found by numbered names.
const std::string kRewardPopupWelfareLink = "llcustom@" + FAKE_URL_OP_WELFARE_UI;

constexpr const char* kRewardEffectFolder = "image/CCB/CCBEffect/";
constexpr const char* kRewardFallbackFolder = "image/CCB/main_ccb/";

std::string RewardNumbered(const char* szPrefix, int nNumber) { return szPrefix + std::to_string(nNumber); }

}  // namespace

// Takes the panel away quietly: neither the hide notice nor the finish event goes out here, only
// through releaseDialog.
CRewardPopup::~CRewardPopup() {
  if (m_pDialogPanel) {
    removeFullScreenWidget(m_pDialogPanel);
    m_pDialogPanel->removeFromParent();
  }
}

void CRewardPopup::onExit() {
  LMPopupPanelNormal::hidePanel();
  // Runs before the base exit, so a dialog still on screen reports its finish while the recipient
  // is leaving.
  releaseDialog();
  CRecipient::onExit();
}

// Overwrites m_pDialogPanel without removing a former panel, so releaseDialog has to run first if
// one is still held. A panel found in the scene is preferred; the layout file is loaded only
// without it.
void CRewardPopup::prepareDialog() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  m_pDialogPanel = root ? dynamic_cast<cocos2d::ui::Layout*>(root->getChildByName(m_traits.szScenePanel)) : nullptr;
  if (!m_pDialogPanel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pDialogPanel =
        dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(m_traits.szLayout) : nullptr);
    if (m_pDialogPanel) {
      m_pDialogPanel->setZOrder(1);
      body->addChild(m_pDialogPanel);
    }
  }
  if (!m_pDialogPanel) {
    // With no panel there is nothing a player could close, so the popup is hidden in the queue at
    // once.
    LMPopupPanelNormal::hidePanel();
    return;
  }
  addFullScreenWidget(m_pDialogPanel);
  // showDialogPanel sends its show notice only for a hidden panel, so the panel must start out
  // hidden.
  m_pDialogPanel->setVisible(false);
  for (const char* name : {"Btn_OK", "Btn_Close", "CBtn_Ensure"})
    BindTouch(this, FindNamedWidget(m_pDialogPanel, name), toucheventselector(CRewardPopup::onTouchClose));
  BindTouch(this, FindNamedWidget(m_pDialogPanel, "CBtn_ToUse"), toucheventselector(CRewardPopup::onTouchToUse));
  m_pDialogPanel->addTouchEventListener(this, toucheventselector(CRewardPopup::onTouchClose));
}

// The finish event needs a visible dialog and a source, and goes out at most once per call.
// bFinishAfterRemoval chooses whether listeners hear it while the panel still exists or after it
// is gone. Without a visible dialog the source is forgotten silently.
void CRewardPopup::releaseDialog() {
  cocos2d::extension::ActionManager::shareManager()->stopActionsByFile(m_traits.szLayoutFile);
  void* finished = nullptr;
  if (m_pDialogPanel && m_pDialogPanel->isVisible()) {
    notifyHide(kModalLevel, nullptr);
    finished = m_pSourceID;
    if (finished && !m_traits.bFinishAfterRemoval) {
      sendFinish(finished);
      finished = nullptr;
    }
  }
  if (m_pDialogPanel) {
    // Must come before the removal, because the hovered item is looked up through m_pDialogPanel.
    hideItemTips();
    removeFullScreenWidget(m_pDialogPanel);
    m_pDialogPanel->removeFromParent();
    m_pDialogPanel = nullptr;
  }
  m_pSourceID = nullptr;
  // The members are already cleared, so a listener that opens another reward from this event
  // doesn't have its new state wiped afterwards.
  if (finished) sendFinish(finished);
}

void CRewardPopup::hideItemTips() {
  // A widget taken away under the pointer hears no hover-out, so the item's tips would stay.
  for (int count = 1; count <= kMaxItems; ++count) {
    // The panel for a given count holds that many items, so Panel_Reward_3 is searched for
    // Panel_Item_1 to Panel_Item_3.
    for (int index = 1; index <= count; ++index) {
      cocos2d::ui::Widget* item = itemPanel(count, index);
      if (item && item->isHovered()) {
        DetailTipsSprite::getInstance()->hideTips();
        return;
      }
    }
  }
}

// The event goes out twice, once as a global event addressed to the game logic and once through
// the event manager. Both carry the source in pParam so that a listener can tell which reward
// ended.
void CRewardPopup::sendFinish(void* pSource) {
  LMFramework::LMEventParamBase param;
  param.pParam = pSource;
  sendGlobalEvent(LM_EV_TP_MODULE_LOCAL, m_traits.nFinishEvent, &param, LM_ID_GAME_LOGIC);
  CEventManager::GetInstancePtr()->SendEvent(m_traits.nFinishEvent, &param);
}

// Gives the one link the items share, or an empty string. Links that are empty or "0" don't count:
// "", "A", "0", "A" gives "A", while "A", "B" gives an empty string.
std::string CRewardPopup::collectTargetUrl(const LMFramework::LMEventParamGetReward& reward) const {
  std::string target;
  const int count = itemCount(reward);
  for (int i = 0; i < count; ++i) {
    const std::string url = LMItemInfoConfig::getInstance()->getFakeUrl(static_cast<uint32_t>(reward.nItemID[i]));
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "index = %u name = %s fakeUrl = %s", static_cast<unsigned>(i),
           reward.strItemName[i].c_str(), url.c_str());
    if (url.empty() || url == "0") continue;
    if (target.empty()) {
      target = url;
    } else if (target != url) {
      // Items that lead to different places offer none of them.
      target.clear();
      break;
    }
  }
  return target;
}

void CRewardPopup::applyButtons() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // Both conditions are needed: being in the game between rounds still allows the jump, a running
  // round doesn't.
  const bool playing = store->m_bIsLogicInGame && store->getRoundData()->getIsPlaying();
  // CBtn_ToUse and Btn_OK exclude each other through this flag, so the dialog offers one of the
  // two.
  m_bUseNowShown = !m_strTargetUrl.empty() && !playing;
  ShowWidget(FindNamedWidget(m_pDialogPanel, "CBtn_ToUse"), m_bUseNowShown, "CBtn_ToUse");
  ShowWidget(FindNamedWidget(m_pDialogPanel, "CBtn_Ensure"), false, "CBtn_Ensure");
  ShowWidget(FindNamedWidget(m_pDialogPanel, "Btn_OK"), !m_bUseNowShown, "Btn_OK");
  // Only a dialog with the use button asks the popup queue for a showing.
  if (m_bUseNowShown) LMPopupPanelNormal::requestShow();
}

cocos2d::ui::Widget* CRewardPopup::rewardPanel(int nCount) const {
  return FindNamedWidget(m_pDialogPanel, RewardNumbered("Panel_Reward_", nCount).c_str());
}

// Item names repeat in the panels of different counts, so the search starts from the panel of
// nCount: (3, 2) means Panel_Item_2 inside Panel_Reward_3.
cocos2d::ui::Widget* CRewardPopup::itemPanel(int nCount, int nIndex) const {
  return FindNamedWidget(rewardPanel(nCount), RewardNumbered("Panel_Item_", nIndex).c_str());
}

void CRewardPopup::hideRewardPanels() {
  for (int count = 1; count <= kMaxItems; ++count) {
    const std::string name = RewardNumbered("Panel_Reward_", count);
    ShowWidget(rewardPanel(count), false, name.c_str());
  }
}

// Clamps the count to 0 through kMaxItems: -1 gives 0, and kMaxItems + 1 gives kMaxItems. Loops
// over the item arrays use this instead of the raw nItemCount.
int CRewardPopup::itemCount(const LMFramework::LMEventParamGetReward& reward) {
  if (reward.nItemCount < 0) return 0;
  return reward.nItemCount > kMaxItems ? kMaxItems : reward.nItemCount;
}

// Nodes under the tag are removed whatever their type, so the tag must belong to this effect alone
// on its anchor. szFile names both the .ccbi file and the animation inside it.
void CRewardPopup::placeEffect(const char* szAnchor, int nTag, const char* szFile, const cocos2d::CCPoint& position,
                               bool bLoop, bool bKeepVisible) {
  cocos2d::ui::Widget* anchor = FindNamedWidget(m_pDialogPanel, szAnchor);
  if (!anchor) return;
  while (anchor->getNodeByTag(nTag)) anchor->removeNodeByTag(nTag);
  const std::string file = std::string(szFile) + ".ccbi";
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((kRewardEffectFolder + file).c_str());
  if (!sprite || !sprite->getCCBNode()) sprite = CCSpriteCCB::createByCcbi((kRewardFallbackFolder + file).c_str());
  if (!sprite || !sprite->getCCBNode()) return;
  anchor->addNode(sprite, 0, nTag);
  sprite->setPosition(position);
  sprite->runAnimation(szFile, bKeepVisible, bLoop, true);
}

void CRewardPopup::logItems(const LMFramework::LMEventParamGetReward& reward) const {
  // Logs the count as received, while the list below stops at the clamped count, so the two can
  // differ.
  std::string line = "[onShowEffect]: DropItem count=" + std::to_string(reward.nItemCount);
  const int count = itemCount(reward);
  for (int i = 0; i < count; ++i) {
    line += std::to_string(i + 1) + ". " + std::to_string(reward.nItemID[i]) + "x" +
            std::to_string(reward.nItemNum[i]) + ", ";
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", line.c_str());
}

void CRewardPopup::playRewardSound() const { PlayEffectSound(kSound); }

// Needs a panel from prepareDialog; the pointer is not checked here. Calling it again for a
// visible panel only raises it, without a second show notice.
void CRewardPopup::showDialogPanel() {
  if (!m_pDialogPanel->isVisible()) notifyShow(kModalLevel, nullptr);
  showOnTop(m_pDialogPanel);
}

void CRewardPopup::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) closeDialog();
}

void CRewardPopup::onTouchToUse(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Copied before closing, so the jump doesn't depend on what closing leaves in m_strTargetUrl.
  const std::string url = m_strTargetUrl;
  closeDialog();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "m_fakeLink = %s", url.c_str());
  if (url.empty()) return;
  ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler;
  // A result of 0 means the link was followed; only then is the use counted in the statistics.
  if (!commands || commands->go(url, 1) != 0) return;
  NLogic::IClientStatisticTexts* texts = nullptr;
  if (fetchLogicBehavior(&texts)) texts->oWrenClientStatistic_VecStr(kStatRewardDialog, m_traits.nStatUseNow, {url});
  // A jump to the welfare centre is counted a second time under its own statistic.
  if (url != kRewardPopupWelfareLink) return;
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kStatWelfare, m_traits.nStatWelfareUseNow);
}

}  // namespace NDisplay
