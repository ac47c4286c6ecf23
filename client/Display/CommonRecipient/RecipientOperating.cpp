// The operating panel: life cycle, events, the row, the overflow column, the left list, the
// clicks, and the red dots and bubbles of the icons.
#include "Display/CommonRecipient/RecipientOperating.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Source/GUI/CustomButton.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

const std::string kOperatingShopCommand = "llcustom@" + FAKE_URL_OP_SHOP_UI;

const std::string kOperatingMissionCommand = "llcustom@" + FAKE_URL_OP_MISSION_UI;

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::Widget;

Widget* OperatingFind(Widget* pRoot, const char* name) { return pRoot ? pRoot->getOffspringByName(name) : nullptr; }

template <class T>
T* OperatingFindAs(Widget* pRoot, const char* name) {
  return dynamic_cast<T*>(OperatingFind(pRoot, name));
}

// Shows or hides a widget the panel keeps, logging the ones the scene does not have.
void OperatingShow(Widget* pWidget, bool bShow, const char* name) {
  if (!pWidget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name);
    return;
  }
  pWidget->setVisible(bShow);
}

bool OperatingContains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

int OperatingUserData(Widget* pWidget) {
  return pWidget ? static_cast<int>(reinterpret_cast<intptr_t>(pWidget->getUserData())) : 0;
}

}  // namespace

CRecipientOperating::~CRecipientOperating() {
  cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  if (scheduler) scheduler->unscheduleAllForTarget(this);
  if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
  releaseStorageTankAni();
}

// --- life cycle

void CRecipientOperating::init(IProvider* pProvider) {
  CRecipient::init(pProvider);
  Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  if (!root) return;
  m_IconsContainer = OperatingFindAs<cocos2d::ui::Layout>(root, kRowMain);
  if (!m_IconsContainer) {
    m_IconsContainer = OperatingFindAs<cocos2d::ui::Layout>(root, kRowPlaying);
    if (m_IconsContainer) m_bPlaying = true;
  }
  m_IconsVertContainer = OperatingFindAs<cocos2d::ui::Layout>(root, kColumn);
  if (m_IconsContainer) m_IconsContainer->removeAllChildren();
  if (m_IconsVertContainer) m_IconsVertContainer->removeAllChildren();
  m_ImgIconsVertBG = OperatingFindAs<cocos2d::ui::ImageView>(root, kColumnBg);
  m_ImgIconsVertBG1 = OperatingFindAs<cocos2d::ui::ImageView>(root, kColumnBg1);
  m_pBubbleTemplate = OperatingFindAs<cocos2d::ui::Layout>(root, kBubbleTemplate);
  m_pMissionBubbleTemplate = OperatingFindAs<cocos2d::ui::Layout>(root, kMissionBubbleTemplate);
  m_pBtnMineDown = OperatingFindAs<cocos2d::ui::Button>(root, kMoreDown);
  m_pBtnMineUp = OperatingFindAs<cocos2d::ui::Button>(root, kMoreUp);
  m_pLeftPanels = OperatingFindAs<cocos2d::ui::Layout>(root, kLeftPanels);
  for (cocos2d::ui::Button* button : {m_pBtnMineDown, m_pBtnMineUp}) {
    if (button) button->addTouchEventListener(this, toucheventselector(CRecipientOperating::onTouchMineBtn));
  }
}

void CRecipientOperating::registerEvents() {
  subscribeEvent(LM_EV_UIE_NOTIFY_RED_DOT, this, &CRecipientOperating::onRedDotNotify);
  subscribeEvent(LM_EV_NTE_CUSTOMCFG_NOTIFY_DOWNLOAD_COMPLETE, this, &CRecipientOperating::onCustomCfgDownloadComplete);
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &CRecipientOperating::onOutMainModuleDisplay);
  subscribeEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, this, &CRecipientOperating::onNotifyCassiaIconShow);
  subscribeEvent(LM_EV_UI_UPDATE_TAODOU_ENTRANCE, this, &CRecipientOperating::onRefreshBankruptTaoDouInfo);
  subscribeEvent(LM_EV_UI_CASSIA_INFO_DATA, this, &CRecipientOperating::onCassiaInfoData);
  subscribeEvent(LM_EV_UI_STORAGE_TANK_ADD, this, &CRecipientOperating::onStorageTankAdd);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_PANEL, this, &CRecipientOperating::onResultShowPanel);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, this, &CRecipientOperating::onResultShowFinish);
  subscribeEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, this, &CRecipientOperating::onResizeFinish);
}

void CRecipientOperating::onEnter() {
  CRecipient::onEnter();
  CResizable::onResize();
  GetOperatingInfo();
  syncTaoDouEntry();
  if (LMPenetration* penetration = LMPenetration::getInstance()) penetration->addWidget(this);
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kMainLayoutFile, kRowShow);
}

void CRecipientOperating::onExit() {
  if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
  if (m_nTimerId != 0) {
    NOVA::LMRunLoop::GetInstance()->RemoveTimer(static_cast<uint32_t>(m_nTimerId));
    m_nTimerId = 0;
  }
  if (m_IconsContainer) m_IconsContainer->removeAllChildren();
  if (m_IconsVertContainer) m_IconsVertContainer->removeAllChildren();
  m_nCfgVersion = -1;
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
      schedule_selector(CRecipientOperating::onCassiaInfoTimeout), this);
  // The bean field's count-down goes on: its label belongs to the left list, which lives with
  // the scene as this panel does and is only replaced by createLeftLayout, which also replaces
  // the label it points at.
  CRecipient::onExit();
}

bool CRecipientOperating::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON) {
    onNotifyIconButtonShowHide(dynamic_cast<LMFramework::LMEventParamBase*>(pParam));
    return false;
  }
  return true;
}

void CRecipientOperating::OnTimer(uint32_t timerId, int64_t) {
  if (static_cast<int>(timerId) != m_nTimerId) return;
  NLogic::ICustomizedConfigRequest* config = nullptr;
  if (fetchLogicBehavior(&config)) config->requestCustomizedConfig({kConfigId});
}

int CRecipientOperating::onCustomCfgDownloadComplete(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && param->nParam1 == kConfigId) GetOperatingInfo();
  return 0;
}

int CRecipientOperating::onOutMainModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!m_pProvider) return 0;
  if (param && param->bParam1) {
    m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(kRowShow));
    return 0;
  }
  if (m_bVertExpanded) closeColumn();
  m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(kRowHide));
  return 0;
}

// --- the row and the column

bool CRecipientOperating::isShownHere(const OperatingIconItem& item) const {
  return item.show && OperatingContains(m_bPlaying ? m_vecPlayingShowIcon : m_vecMainShowIcon, item.position);
}

void CRecipientOperating::CreateLayout() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOperating::CreateLayout");
  if (!m_IconsContainer) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientOperating::CreateLayout() m_IconsContainer is NULL");
    return;
  }
  m_IconsContainer->removeAllChildren();
  if (m_IconsVertContainer) m_IconsVertContainer->removeAllChildren();

  // The membership rules decide whether their icons show: they run before the icons are
  // counted, so that the row's places and the column are made for the icons that are placed (an
  // icon they show or hide after the count would stand in no slot, or leave one empty).
  int count = 0;
  for (OperatingIconItem& item : vec_PositionInfo) {
    applySaffronIcon(item);
    applyCobaltIcon(item);
    if (isShownHere(item)) ++count;
  }
  const bool overflow = m_nHorizonCount < count;
  m_vecIconPosX.clear();
  const int slots = std::min(m_nHorizonCount, count) + (overflow ? 1 : 0);
  for (int p = 1; p <= slots; ++p) m_vecIconPosX.push_back(kSlotStart - kSlotWidth * p);

  float columnHeight = 0.f;
  if (overflow) {
    const int d = count - m_nHorizonCount;
    const bool open = m_bVertExpanded;
    OperatingShow(m_pBtnMineDown, !open, kMoreDown);
    OperatingShow(m_pBtnMineUp, open, kMoreUp);
    OperatingShow(m_ImgIconsVertBG, open, kColumnBg);
    OperatingShow(m_ImgIconsVertBG1, open, kColumnBg1);
    OperatingShow(m_IconsVertContainer, open, kColumn);
    columnHeight = static_cast<float>((d + 1) * kRowHeight);
    m_fVertContainerY = static_cast<float>(-kRowHeight * d);
    if (m_IconsVertContainer) {
      m_IconsVertContainer->setPositionY(m_fVertContainerY);
      m_IconsVertContainer->setSize(CCSize(80.f, columnHeight));
    }
    m_fVertBGY = static_cast<float>(-kRowHeight * d - 27);
    if (m_ImgIconsVertBG) {
      m_ImgIconsVertBG->setPositionY(m_fVertBGY);
      m_ImgIconsVertBG->ignoreContentAdaptWithSize(false);
      m_ImgIconsVertBG->setSize(CCSize(71.f, columnHeight + 40.f));
    }
  } else {
    // Nothing left to drop: an open column closes with the button (left open, the next touch
    // would close it again and bring back a "more" button with nothing behind it).
    m_bVertExpanded = false;
    OperatingShow(m_pBtnMineDown, false, kMoreDown);
    OperatingShow(m_pBtnMineUp, false, kMoreUp);
    OperatingShow(m_ImgIconsVertBG, false, kColumnBg);
    OperatingShow(m_ImgIconsVertBG1, false, kColumnBg1);
    OperatingShow(m_IconsVertContainer, false, kColumn);
  }

  int i = 0;
  for (size_t j = 0; j < vec_PositionInfo.size(); ++j) {
    OperatingIconItem& item = vec_PositionInfo[j];
    if (!isShownHere(item)) continue;
    item.recommendTag = 0;
    if (item.AuxilliaryFunction.compare(0, 13, "RecommendGame") == 0) applyRecommendGame(item);

    cocos2d::ui::CustomButton* button = cocos2d::ui::CustomButton::create();
    if (!button) continue;
    button->setDownloadEnabled(true);
    button->loadTextures(getIconTexturePath(item.IconRes, 0).c_str(), getIconTexturePath(item.IconRes, 1).c_str(),
                         getIconTexturePath(item.IconRes, 2).c_str(), getIconTexturePath(item.IconRes, 3).c_str(),
                         cocos2d::ui::UI_TEX_TYPE_LOCAL);
    cocos2d::ui::CustomButtonCCBInfo idle;
    idle.strCCBFileName = "image/CCB/main_ccb/" + item.IconCCB + "_ButtonNormal.ccbi";
    idle.strCCBAniName = item.IconCCB + "_ButtonNormal";
    idle.bHoldLastFrame = false;
    idle.bLoop = true;
    idle.bShowOriginPic = false;
    idle.bHideRedDot = true;
    button->setNormalCCB(idle, false);
    button->setEnableCeilPosition(true);
    button->setName(item.IconUrl.c_str());
    button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(j)));
    button->setUserDataInt(static_cast<unsigned>(item.recommendTag));
    button->setTouchEnabled(true);
    button->addTouchEventListener(this, toucheventselector(CRecipientOperating::onTouchYunyingIcon));

    if (i + 1 <= m_nHorizonCount) {
      button->setAnchorPoint(CCPoint(1.f, 0.f));
      const int x = m_vecIconPosX[static_cast<size_t>(i)] + (overflow ? 70 : 140);
      button->setPosition(CCPoint(static_cast<float>(x), 0.f));
      m_IconsContainer->addChild(button);
    } else if (m_IconsVertContainer) {
      button->setAnchorPoint(CCPoint(0.f, 0.f));
      button->setPosition(CCPoint(5.f, static_cast<float>((i + 2 - m_nHorizonCount) * -kRowHeight) + columnHeight));
      m_IconsVertContainer->addChild(button);
    }
    ++i;
    button->setNormalCCBPosition(CCPoint(-33.f, 31.f));

    if (item.AuxilliaryFunction.find(kStorageTank) != std::string::npos && !item.IconRes.empty()) {
      const char last = item.IconRes.back();
      if (last >= '0' && last <= '9') button->setUserDataInt(static_cast<unsigned>(last - '0'));
    }
    addIconRedDot(button, item.IconUrl);
    addIconBubble(button, item.IconUrl);
  }
  // The column's icons are new and without dots: the "more" button's dot goes with the old ones
  // (an icon that left the column, or moved to the row, must not keep it lit); the full check
  // below lights it again for the column's icons that still have a dot.
  refreshMoreBtnRedDot();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT, nullptr);
}

// --- the left list

void CRecipientOperating::createLeftLayout() {
  auto* list = OperatingFindAs<cocos2d::ui::ListView>(m_pLeftPanels, kLeftList);
  auto* pPnlTemp = OperatingFindAs<cocos2d::ui::Layout>(m_pLeftPanels, kLeftTemplate);
  if (pPnlTemp)
    pPnlTemp->setVisible(false);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "pPnlTemp");
  if (!list || !pPnlTemp) return;
  list->removeAllItems();
  m_pLeftTimeLabel = nullptr;

  if (m_bShowTaoDou) {
    auto* entry = dynamic_cast<cocos2d::ui::Layout*>(pPnlTemp->clone());
    if (entry) {
      entry->setName(kTaoDouEntry);
      entry->setVisible(true);
      if (auto* button = OperatingFindAs<cocos2d::ui::CustomButton>(entry, kLeftButton)) {
        // The lobby has no picture sheet of its own: the pictures are plain files.
        button->loadTextures(kTaoDouNormal, kTaoDouClick, "", kTaoDouHover, cocos2d::ui::UI_TEX_TYPE_LOCAL);
        button->setTouchEnabled(true);
        button->addTouchEventListener(this, toucheventselector(CRecipientOperating::onTouchTaoDouBtn));
      }
      m_pLeftTimeLabel = OperatingFindAs<cocos2d::ui::Label>(entry, kLeftCountDown);
      if (m_pLeftTimeLabel)
        m_pLeftTimeLabel->setVisible(true);
      else
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pLeftTimeLabel");
      list->pushBackCustomItem(entry);
      updateLeftTime();
    }
  }

  int tag = kLeftFirstTag;
  for (OperatingIconItem& item : m_vecLeftInfo) {
    if (!item.show) continue;
    if (item.AuxilliaryFunction.compare(0, 13, "RecommendGame") == 0) applyRecommendGame(item);
    auto* panel = dynamic_cast<cocos2d::ui::Layout*>(pPnlTemp->clone());
    if (!panel) continue;
    panel->setName(("Pnl" + std::to_string(tag)).c_str());
    panel->setVisible(true);
    if (auto* button = OperatingFindAs<cocos2d::ui::CustomButton>(panel, kLeftButton)) {
      button->setDownloadEnabled(true);
      button->loadTextures(getIconTexturePath(item.IconRes, 0).c_str(), getIconTexturePath(item.IconRes, 1).c_str(),
                           getIconTexturePath(item.IconRes, 2).c_str(), getIconTexturePath(item.IconRes, 3).c_str(),
                           cocos2d::ui::UI_TEX_TYPE_LOCAL);
      button->setName(item.IconUrl.c_str());
      button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
      button->setUserDataInt(static_cast<unsigned>(item.recommendTag));
      button->setTouchEnabled(true);
      button->addTouchEventListener(this, toucheventselector(CRecipientOperating::onTouchYunyingIcon));
    }
    if (Widget* countDown = OperatingFind(panel, kLeftCountDown)) countDown->setVisible(false);
    list->pushBackCustomItem(panel);
    ++tag;
  }
  list->refreshView();
}

// --- clicks

void CRecipientOperating::onTouchYunyingIcon(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOperating::onTouchYunyingIcon TOUCH_EVENT_ENDED");
  auto* sender = dynamic_cast<Widget*>(pSender);
  if (!sender) return;
  auto* custom = dynamic_cast<cocos2d::ui::CustomButton*>(sender);
  cocos2d::CCNode* dotNode = custom ? custom->getRedDotNode() : nullptr;
  // The switch, not the node: an icon whose idle animation draws the dot hides the node.
  const bool dot = dotNode && custom->isRedDotVisible();
  bool number = false;
  if (dot) {
    auto* badge = dynamic_cast<Widget*>(dotNode->getChildByTag(kBadgeTag));
    auto* label = badge ? dynamic_cast<cocos2d::ui::Label*>(badge->getChildByTag(kBadgeTag)) : nullptr;
    number = badge && badge->isVisible() && label && label->isVisible();
  }
  const unsigned userInt = sender->getUserDataInt();
  NLogic::IClientStatisticValues* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) {
    statistic->oWrenClientStatistic_VecVal(
        kStatIcons, m_bPlaying ? kStatIconsPlaying : kStatIconsMain,
        {static_cast<uint32_t>(OperatingUserData(sender) + 1), dot ? 1u : 0u, number ? 1u : 0u, userInt});
  }
  const std::string name = sender->getName();
  const int sceneId = LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID();
  if (!name.empty()) {
    // The shop icon's command carries its page behind "~".
    if (name == kOperatingShopCommand ||
        name.compare(0, kOperatingShopCommand.size() + 1, kOperatingShopCommand + "~") == 0) {
      NLogic::IClientStatisticValues* payment = nullptr;
      if (fetchLogicBehavior(&payment))
        payment->oWrenClientStatistic_VecVal(kStatPayment, kStatPaymentShopIcon,
                                             {0u, 0u, 0u, 0u, static_cast<uint32_t>(sceneId)});
    }
    if (ILMFakeUrlHandler* handler = DisplayServices::fakeUrlHandler)
      handler->go(name, 1);
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientOperating::onTouchYunyingIcon, ILMFakeUrlHandler == NULL!");
  }
  if (name.find(kStorageTank) != std::string::npos && userInt > 0) {
    NLogic::IClientStatisticValues* tank = nullptr;
    if (fetchLogicBehavior(&tank))
      tank->oWrenClientStatistic_VecVal(kStatStorageTank, kStatStorageTankClick,
                                        {userInt, static_cast<uint32_t>(sceneId)});
  }
  LMFramework::LMEventParamBase param;
  param.strParam1 = name;
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UIE_BUTTON_CLICKED, &param);
}

void CRecipientOperating::closeColumn() {
  OperatingShow(m_pBtnMineDown, true, kMoreDown);
  OperatingShow(m_pBtnMineUp, false, kMoreUp);
  OperatingShow(m_ImgIconsVertBG, false, kColumnBg);
  OperatingShow(m_ImgIconsVertBG1, false, kColumnBg1);
  OperatingShow(m_IconsVertContainer, false, kColumn);
  m_bVertExpanded = false;
}

void CRecipientOperating::onTouchMineBtn(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOperating::onTouchMineBtn TOUCH_EVENT_ENDED");
  if (m_bVertExpanded) {
    closeColumn();
    return;
  }
  auto* custom = dynamic_cast<cocos2d::ui::CustomButton*>(pSender);
  const bool dot = custom && custom->getRedDotNode() && custom->getRedDotNode()->isVisible();
  NLogic::IClientStatisticInts* statistic = nullptr;
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic_int_int(kStatIcons, kStatIconsMain, 0, dot ? 1 : 0);
  // The column and its background drop from the row to their resting place, overshooting a
  // little.
  if (m_IconsVertContainer) {
    m_IconsVertContainer->stopAllActions();
    m_IconsVertContainer->setPositionY(0.f);
    const float x = m_IconsVertContainer->getPositionX();
    m_IconsVertContainer->runAction(cocos2d::CCSequence::createWithTwoActions(
        cocos2d::CCMoveTo::create(0.25f, CCPoint(x, m_fVertContainerY * 1.05f)),
        cocos2d::CCMoveTo::create(0.1f, CCPoint(x, m_fVertContainerY))));
  }
  if (m_ImgIconsVertBG) {
    m_ImgIconsVertBG->stopAllActions();
    m_ImgIconsVertBG->setPositionY(0.f);
    const float x = m_ImgIconsVertBG->getPositionX();
    m_ImgIconsVertBG->runAction(
        cocos2d::CCSequence::createWithTwoActions(cocos2d::CCMoveTo::create(0.25f, CCPoint(x, m_fVertBGY * 1.05f)),
                                                  cocos2d::CCMoveTo::create(0.1f, CCPoint(x, m_fVertBGY))));
  }
  OperatingShow(m_pBtnMineDown, false, kMoreDown);
  OperatingShow(m_pBtnMineUp, true, kMoreUp);
  OperatingShow(m_ImgIconsVertBG, true, kColumnBg);
  OperatingShow(m_ImgIconsVertBG1, true, kColumnBg1);
  OperatingShow(m_IconsVertContainer, true, kColumn);
  m_bVertExpanded = true;
}

void CRecipientOperating::onPenetration(cocos2d::CCTouch* pTouch) {
  if (!m_bVertExpanded) return;
  const CCPoint at = pTouch ? pTouch->getLocation() : CCPoint(0, 0);
  if (m_ImgIconsVertBG && pTouch && m_ImgIconsVertBG->hitTest(at)) return;
  closeColumn();
}

// --- red dots and bubbles

cocos2d::ui::ImageView* CRecipientOperating::createRedDotBadge() {
  cocos2d::ui::ImageView* badge = cocos2d::ui::ImageView::create();
  if (!badge) return nullptr;
  badge->loadTexture(kBadgePicture);
  badge->setVisible(true);
  cocos2d::ui::Label* number = cocos2d::ui::Label::create();
  if (number) {
    number->setText("");
    number->setFontSize(14);
    number->setVisible(false);
    number->setPosition(CCPoint(0.f, 1.5f));
    badge->addChild(number, 0, kBadgeTag);
  }
  return badge;
}

void CRecipientOperating::addIconRedDot(Widget* pButton, const std::string& url) {
  auto* button = dynamic_cast<cocos2d::ui::CustomButton*>(pButton);
  if (!button) return;
  if (cocos2d::ui::ImageView* dot = cocos2d::ui::ImageView::create()) {
    dot->loadTexture(kRedDotPicture);
    dot->setPosition(CCPoint(-12.f, button->getSize().height - 15.f));
    dot->setVisible(false);
    dot->setName((url + (m_bPlaying ? kRedDotPlaying : kRedDotMain)).c_str());
    if (cocos2d::ui::ImageView* badge = createRedDotBadge()) {
      badge->setPosition(CCPoint(0.f, 0.f));
      dot->addChild(badge, 0, kBadgeTag);
    }
    button->setRedDotNode(dot);
    button->setRedDotVisible(false);
  }
  cocos2d::CCNode* idle = button->getNormalCCBNode();
  if (!idle) return;
  cocos2d::CCSprite* sprite = findSpriteByFrameName(idle, kCcbRedDotFrame);
  if (sprite && sprite->getChildrenCount() == 0) {
    if (cocos2d::ui::ImageView* badge = createRedDotBadge()) {
      // A plain sprite's child counts from its lower-left corner.
      badge->setPosition(CCPoint(10.f, 10.f));
      sprite->addChild(badge, 0, kBadgeTag);
    }
  }
}

cocos2d::CCSprite* CRecipientOperating::findSpriteByFrameName(cocos2d::CCNode* pNode, const std::string& text) {
  if (!pNode) return nullptr;
  if (auto* sprite = dynamic_cast<cocos2d::CCSprite*>(pNode)) {
    if (cocos2d::CCSpriteFrame* frame = sprite->displayFrame()) {
      const std::string& name = frame->getFrameName();
      const size_t slash = name.rfind('\\');
      if (slash != std::string::npos && name.find(text, slash) != std::string::npos) return sprite;
    }
  }
  if (cocos2d::CCArray* children = pNode->getChildren()) {
    for (unsigned k = 0; k < children->count(); ++k) {
      if (cocos2d::CCSprite* found =
              findSpriteByFrameName(dynamic_cast<cocos2d::CCNode*>(children->objectAtIndex(k)), text))
        return found;
    }
  }
  return nullptr;
}

void CRecipientOperating::addIconBubble(Widget* pButton, const std::string& url) {
  if (!pButton) return;
  if (m_pBubbleTemplate) {
    if (Widget* bubble = m_pBubbleTemplate->clone()) {
      bubble->setVisible(false);
      bubble->setPosition(CCPoint(-149.f, -50.f));
      bubble->setName((url + (m_bPlaying ? kBubblePlaying : kBubbleMain)).c_str());
      pButton->addChild(bubble);
    }
  }
  if (!m_bPlaying || url != kOperatingMissionCommand || !m_pMissionBubbleTemplate) return;
  if (Widget* bubble = m_pMissionBubbleTemplate->clone()) {
    bubble->setVisible(false);
    bubble->setPosition(CCPoint(-60.f, -65.f));
    pButton->addChild(bubble);
  }
}

void CRecipientOperating::setBadgeNumber(cocos2d::CCNode* pBadge, int nNumber) {
  if (!pBadge) return;
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pBadge->getChildByTag(kBadgeTag))) {
    if (nNumber < 1) {
      label->setVisible(false);
    } else {
      label->setText(std::to_string(nNumber));
      label->setVisible(true);
    }
  }
  pBadge->setVisible(nNumber >= 1);
}

int CRecipientOperating::onRedDotNotify(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || param->strParam1.find("RedDot") == std::string::npos) return 0;
  if (!m_IconsContainer) return 0;
  bool inColumn = false;
  Widget* dot = m_IconsContainer->getOffspringByName(param->strParam1.c_str());
  if (!dot && m_IconsVertContainer) {
    dot = m_IconsVertContainer->getOffspringByName(param->strParam1.c_str());
    inColumn = dot != nullptr;
  }
  if (!dot) return 0;
  auto* button = dynamic_cast<cocos2d::ui::CustomButton*>(dot->getParent());
  if (!button) return 0;
  if (param->bParam1) {
    button->startNormalCCB();
    button->setRedDotVisible(true);
    if (cocos2d::CCNode* redDot = button->getRedDotNode())
      setBadgeNumber(redDot->getChildByTag(kBadgeTag), param->nParam1);
    if (cocos2d::CCNode* idle = button->getNormalCCBNode()) {
      if (cocos2d::CCSprite* sprite = findSpriteByFrameName(idle, kCcbRedDotFrame))
        setBadgeNumber(sprite->getChildByTag(kBadgeTag), param->nParam1);
    }
  } else {
    button->pauseNormalCCB();
    button->setRedDotVisible(false);
  }
  if (inColumn) refreshMoreBtnRedDot();
  return 0;
}

void CRecipientOperating::refreshMoreBtnRedDot() {
  if (!m_IconsVertContainer) return;
  bool any = false;
  if (cocos2d::CCArray* children = m_IconsVertContainer->getChildren()) {
    for (unsigned k = 0; k < children->count(); ++k) {
      auto* child = dynamic_cast<cocos2d::ui::CustomButton*>(children->objectAtIndex(k));
      if (!child) continue;
      const std::string name = child->getName() + (m_bPlaying ? kRedDotPlaying : kRedDotMain);
      Widget* dot = child->getOffspringByName(name.c_str());
      // The icon's own dot counts by its switch: while the icon's idle animation runs, the
      // animation draws the dot and the button holds the node hidden.
      const bool lit = dot && (dot == child->getRedDotNode() ? child->isRedDotVisible() : dot->isVisible());
      if (lit) any = true;
    }
  }
  OperatingShow(OperatingFind(m_pBtnMineDown, kMoreRedDot), any, kMoreRedDot);
}

}  // namespace NDisplay
