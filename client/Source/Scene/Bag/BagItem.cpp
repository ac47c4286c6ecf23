// One ordinary bag cell and its limited-package face.
#include "Source/Scene/Bag/BagItem.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/Bag/BagController.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using cocos2d::ui::Widget;

constexpr int64_t kPackageDateOffset = 3600;
// The formatted date is kept within the buffer the date text always had.
constexpr size_t kDateTextMax = 98;
constexpr float kTipsWidth = 200.f;
const char* const kCountPrefix = "共有";
const char* const kLeftPrefix = "剩余";
const char* const kOpenSuffix = "后可开启";

void setItemVisible(Widget* pWidget, bool bVisible) {
  if (pWidget != nullptr) pWidget->setVisible(bVisible);
}

void setLabelText(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

cocos2d::CCScheduler* scheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

LMBagItem::LMBagItem(Widget* pRoot, cocos2d::CCObject* pParent, int nValue, const ItemInfo& item)
    : LMBagCell(pRoot, pParent, nValue), m_pController(LMBagController::getInstance()), m_itemInfo(item) {
  m_pItemInfo = &m_itemInfo;
  if (pRoot != nullptr) initItem();
}

LMBagItem::~LMBagItem() { scheduler()->unscheduleAllForTarget(this); }

float& LMBagItem::leftTimeAccumulator() {
  static float accumulator = 0.f;
  return accumulator;
}

bool LMBagItem::hide() {
  scheduler()->unscheduleAllForTarget(this);
  if (m_pRootWidget != nullptr) NDisplay::RemoveChildrenByTag(m_pRootWidget, kEffectTag);
  return true;
}

void LMBagItem::initItem() {
  if (m_pItemInfo == nullptr) return;
  m_pImgIcon = dynamic_cast<cocos2d::ui::ImageView*>(getCtrl("Img_shangpintupian_bag"));
  m_pLabName = dynamic_cast<cocos2d::ui::Label*>(getCtrl("Label_mingcheng_bag"));
  if (m_pImgIcon != nullptr) {
    m_pImgIcon->loadTexture(m_itemInfo.m_sIconName.c_str());
    m_pImgIcon->ignoreContentAdaptWithSize(false);
  }
  if (m_pLabName != nullptr) m_pLabName->setText(m_itemInfo.m_sName);
  setItemVisible(getCtrl("Panel_Normal_Good_Bag"), true);
  setItemVisible(getCtrl("Panel_Limited_Good_Bag"), false);
  updateLeftLabels();
  if (m_itemInfo.m_nType == E_ITEM_TYPE_LIMITED_PACKAGE) {
    showLimitedPackageUI();
  } else {
    NDisplay::BindChild(this, m_pRootWidget, "Btn_shiyong_bag", toucheventselector(LMBagItem::onTouchBtnUse));
  }
  setItemVisible(getCtrl("Img_ExchangeIcon"), m_itemInfo.m_nType == E_ITEM_TYPE_EXCHANGE);
  m_pRootWidget->addTouchEventListener(this, toucheventselector(LMBagItem::onTouchItem));
}

void LMBagItem::updateLeftLabels() {
  Widget* words1 = getCtrl("Label_shengyu1_bag");
  Widget* words2 = getCtrl("Label_shengyu2_bag");
  Widget* wordsBg = getCtrl("Img_wenzi_diban");
  Widget* button = getCtrl("Btn_shiyong_bag");
  const std::string& url = m_itemInfo.m_sFakeUrl;
  // The text beside the button, or the text on its background where there is no button.
  const bool withButton = url == "old" ? m_itemInfo.m_nGotoView != 0 : !url.empty();
  const struct {
    Widget* widget;
    const char* member;
    bool visible;
  } kSwitches[] = {{words1, "pLabLimitOfWords1", withButton},
                   {words2, "pLabLimitOfWords2", !withButton},
                   {wordsBg, "pImgWord2BG", !withButton},
                   {button, "pBtnGoto", withButton}};
  for (const auto& s : kSwitches) {
    if (s.widget == nullptr)
      NDisplay::LogNullMember(s.member);
    else
      s.widget->setVisible(s.visible);
  }
  if (m_itemInfo.m_nUnitType == 1) {
    const std::string text = kCountPrefix + std::to_string(m_itemInfo.m_nCount) + m_itemInfo.m_sQuantifier;
    setLabelText(words1, text);
    setLabelText(words2, text);
    return;
  }
  scheduler()->unscheduleSelector(schedule_selector(LMBagItem::onLeftTimeTick), this);
  scheduler()->scheduleSelector(schedule_selector(LMBagItem::onLeftTimeTick), this, 1.0f, false);
  updateLeftTime();
}

std::string LMBagItem::leftTimeText(uint64_t s) {
  if (s >= 86400) return std::to_string(s / 86400 + 1) + "天";
  if (s >= 3600) return std::to_string(s / 3600) + "小时";
  if (s >= 60) return std::to_string(s / 60) + "分" + std::to_string(s % 60) + "秒";
  return std::to_string(s) + "秒";
}

void LMBagItem::refreshBag() {
  // The bag may release this cell while it fetches the column again.
  retain();
  if (m_pController != nullptr) m_pController->refreshCurrentTab();
  release();
}

void LMBagItem::updateLeftTime() {
  if (m_pItemInfo == nullptr) {
    scheduler()->unscheduleSelector(schedule_selector(LMBagItem::onLeftTimeTick), this);
    refreshBag();
    return;
  }
  const bool package = m_itemInfo.m_nID == kPackageItem || m_itemInfo.m_nID == kPackageItem2;
  const uint64_t left = LMBagController::getLeftSeconds(m_itemInfo, package);
  const std::string text = leftTimeText(left);
  if (package) {
    setLabelText(getCtrl("Label_shengyu1_bag"), text + kOpenSuffix);
  } else {
    setLabelText(getCtrl("Label_shengyu1_bag"), kLeftPrefix + text);
    setLabelText(getCtrl("Label_shengyu2_bag"), kLeftPrefix + text);
  }
  if (left != 0) return;
  scheduler()->unscheduleSelector(schedule_selector(LMBagItem::onLeftTimeTick), this);
  if (!package) refreshBag();
}

void LMBagItem::onLeftTimeTick(float dt) {
  float& accumulator = leftTimeAccumulator();
  accumulator += dt;
  if (accumulator <= 1.0f) return;
  accumulator -= 1.0f;
  updateLeftTime();
}

std::string LMBagItem::packageDateText() const {
  const DateTime date = DateTime::fromSeconds(static_cast<int64_t>(m_itemInfo.m_nStartTime) + kPackageDateOffset);
  const std::string format = LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kStrLimitePackageDate);
  std::string text = StringUtil::formatText(format, {date.m_nMonth, date.m_nDay});
  if (text.size() > kDateTextMax) text.resize(kDateTextMax);
  return text;
}

void LMBagItem::showLimitedPackageUI() {
  if (m_pItemInfo == nullptr) return;
  const uint64_t now = static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime());
  const uint64_t start = m_itemInfo.m_nStartTime;
  const uint64_t end = m_itemInfo.m_nValidTime;
  Widget* normal = getCtrl("Panel_Normal_Good_Bag");
  for (const char* name : {"Label_shengyu1_bag", "Label_shengyu2_bag", "Img_wenzi_diban", "Btn_Open_bag"})
    showNamed(normal, name, false);
  showNamed(normal, "Btn_kaiqi_bag", true);
  Widget* open = NDisplay::FindNamedWidget(normal, "Btn_kaiqi_bag");
  uint64_t wait = 0;
  if (now <= start) {
    // The wait is whole server seconds and so ends on the start second itself, which is not past
    // the start yet: one more second, rather than a package that never opens while on show.
    wait = now < start ? start - now : 1;
    showNamed(normal, "Label_shengyu1_bag", true);
    showNamed(normal, "Img_wenzi_diban", false);
    showNamed(normal, "Label_shengyu2_bag", false);
    if (open != nullptr) {
      open->setEnabled(false);
      open->setBright(false);
    }
    setLabelText(NDisplay::FindNamedWidget(normal, "Label_limite_package_01"), packageDateText());
  } else if (start < now && now < end) {
    wait = end - now;
    if (open != nullptr) {
      open->setEnabled(true);
      open->setBright(true);
    }
    NDisplay::BindTouch(this, open, toucheventselector(LMBagItem::onTouchOpenPackage));
    CRemindWareData* reminds = CRemindWareData::getInstance();
    for (const char* key : {kRedDotKey, kRedDotKeyPlaying}) {
      if (reminds->countByKey(key) == 0) continue;
      TRemindWareItem* item = reminds->itemByIndex(reminds->indexByName(key));
      if (item == nullptr) continue;
      item->bOperateShow = true;
      reminds->indexOf(item);
    }
    CEventManager::GetInstancePtr()->PostEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
    if (m_pImgIcon != nullptr) {
      m_pImgIcon->stopAllActions();
      cocos2d::CCArray* wiggle = cocos2d::CCArray::create();
      for (float angle : {-1.3f, 4.5f, -1.5f, 1.6f, 0.f}) wiggle->addObject(cocos2d::CCRotateTo::create(0.2f, angle));
      wiggle->addObject(cocos2d::CCDelayTime::create(1.5f));
      m_pImgIcon->runAction(cocos2d::CCRepeatForever::create(cocos2d::CCSequence::create(wiggle)));
      while (m_pImgIcon->getNodeByTag(kEffectTag) != nullptr) m_pImgIcon->removeNodeByTag(kEffectTag);
      NDisplay::RemoveChildrenByTag(m_pImgIcon, kEffectTag);
      const std::string file = std::string(kGlowEffect) + ".ccbi";
      CCSpriteCCB* glow = CCSpriteCCB::createByCcbi(("image/CCB/CCBEffect/" + file).c_str());
      if (glow != nullptr && glow->getCCBNode() == nullptr)
        glow = CCSpriteCCB::createByCcbi(("image/CCB/main_ccb/" + file).c_str());
      if (glow != nullptr) {
        m_pImgIcon->addNode(glow, 0, kEffectTag);
        glow->setPosition(cocos2d::CCPoint(0, 25));
        glow->runAnimation(kGlowEffect, false, true, true);
      }
    }
  } else {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMBagItem::showLimitedPackageUI error time");
  }
  if (wait != 0 && normal != nullptr) {
    normal->stopAllActions();
    normal->runAction(cocos2d::CCSequence::createWithTwoActions(
        cocos2d::CCDelayTime::create(static_cast<float>(wait)),
        cocos2d::CCCallFunc::create(this, callfunc_selector(LMBagItem::onLimitedTimeReached))));
  }
}

void LMBagItem::onLimitedTimeReached() { showLimitedPackageUI(); }

void LMBagItem::showTipsPanel() {
  showNamed(m_pRootWidget, "Panel_tishi_bag", true);
  scheduler()->unscheduleSelector(schedule_selector(LMBagItem::hideTipsPanel), this);
  scheduler()->scheduleSelector(schedule_selector(LMBagItem::hideTipsPanel), this, 0.f, 0, kTipsSeconds, false);
}

void LMBagItem::hideTipsPanel(float) {
  scheduler()->unscheduleSelector(schedule_selector(LMBagItem::hideTipsPanel), this);
  showNamed(m_pRootWidget, "Panel_tishi_bag", false);
}

void LMBagItem::onTouchBtnUse(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || m_pItemInfo == nullptr) return;
  NLogic::IClientStatisticInts* statistic = nullptr;
  if (getBehavior(&statistic))
    statistic->oWrenClientStatistic_int_int(kWrenCommon, kWrenClickedBagGoto, static_cast<int>(m_itemInfo.m_nID), 0);
  // Closing the bag releases this cell before the handler ends.
  retain();
  const bool inGame = LMDataManager::GetInstancePtr()->m_bIsLogicInGame;
  if (m_itemInfo.m_sFakeUrl == "old") {
    const uint32_t condition = m_itemInfo.m_nGotoShowCondition;
    bool usable = condition != 0;
    if (condition == 2 && inGame) {
      usable = false;
      showNamed(m_pRootWidget, "Img_tishi_wenzi1_bag", true);
      showNamed(m_pRootWidget, "Img_tishi_wenzi2_bag", false);
    } else if (condition == 3 && !inGame) {
      usable = false;
      showNamed(m_pRootWidget, "Img_tishi_wenzi2_bag", true);
      showNamed(m_pRootWidget, "Img_tishi_wenzi1_bag", false);
    }
    if (usable && m_pController != nullptr)
      m_pController->gotoByType(static_cast<int>(m_itemInfo.m_nGotoView));
    else if (!usable)
      showTipsPanel();
    release();
    return;
  }
  ILMFakeUrlHandler* commands = NDisplay::DisplayServices::fakeUrlHandler;
  if (commands == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMBagItem::onTouchBtnUse no in-app command handler for item %u", m_itemInfo.m_nID);
    release();
    return;
  }
  const std::string command = m_itemInfo.m_sFakeUrl;
  const int result = commands->go(command, 0);
  if (result == 2) {
    showNamed(m_pRootWidget, "Img_tishi_wenzi1_bag", true);
    showNamed(m_pRootWidget, "Img_tishi_wenzi2_bag", false);
  } else if (result == 3) {
    showNamed(m_pRootWidget, "Img_tishi_wenzi2_bag", true);
    showNamed(m_pRootWidget, "Img_tishi_wenzi1_bag", false);
  }
  if (result != 0) {
    showTipsPanel();
  } else {
    if (m_pController != nullptr) m_pController->hideBag(0);
    commands->go(command, 1);
  }
  release();
}

void LMBagItem::onTouchOpenPackage(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (events == nullptr) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = static_cast<int32_t>(m_itemInfo.m_nID);
  param.nParam2 = m_itemInfo.m_nItemSeq;
  sendEvent(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_REQ_OPEN_TREASURE_BOX, &param,
            events->GetHandlerByName(LM_ID_MAIN_UI));
}

void LMBagItem::onTouchItem(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (m_itemInfo.m_sDescribe.empty()) return;
    std::string text = m_itemInfo.m_sDescribe;
    if (m_itemInfo.m_nType == E_ITEM_TYPE_LIMITED_PACKAGE) {
      const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
      text += "," + packageDateText() + "," + outer->getStringByID(kStrLimitePackageDateExpire);
    }
    DetailTipsSprite* tips = DetailTipsSprite::getInstance();
    DetailTipsInfo info;
    info.strTitle = m_itemInfo.m_sName;
    info.strDetail = text;
    info.fWidth = kTipsWidth;
    tips->setTipsContent(info);
    tips->showTips(0);
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    DetailTipsSprite::getInstance()->hideTips();
  }
}
