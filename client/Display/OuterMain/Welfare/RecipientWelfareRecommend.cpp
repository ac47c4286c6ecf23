// The welfare centre's recommendation section.
#include "Display/OuterMain/Welfare/RecipientWelfareRecommend.h"

#include <string>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Data/Sub/WelfareRecommendData.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Recipient.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "GameLogic/Logic/BehaviorWelfareRecommend.h"
#include "Source/Scene/ListViewLoopScrollAndNavigationCtrl.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Puts the section into the page, asks for the recommended items and turns the answer into a
// carousel. LoadWidget places the part hidden; a display event with bParam1 set shows it, starts
// the loading animation and its time-out, sends the request and meanwhile builds from the data
// already held. The cover event brings the result code, cancels the time-out and calls rebuild,
// which ends in the retry panel, the empty notice or a new carousel. A touched widget carries only
// an item index, which is looked up again in the data manager. UnloadWidget stops the controller,
// timer and animation before it removes the widgets.
cocos2d::CCScheduler* RecommendScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// A null parent, a missing widget and a widget that is not a Label all end in the same log entry,
// so a layout lacking one text still shows the rest of the item.
void RecommendText(cocos2d::ui::Widget* parent, const char* name, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? FindNamedWidget(parent, name) : nullptr))
    label->setText(text);
  else
    LogNullMember(name);
}

}  // namespace

// Covers destruction without a preceding UnloadWidget. After UnloadWidget both pointers are null,
// so nothing is freed twice. The widgets are not removed here; that is left to UnloadWidget.
CRecipientWelfareRecommend::~CRecipientWelfareRecommend() {
  RecommendScheduler()->unscheduleAllForTarget(this);
  delete m_pLoopScrollCtrl;
  if (m_pLoadingSpr) m_pLoadingSpr->release();
}

void CRecipientWelfareRecommend::registerEvents() {
  subscribeEvent(LM_EV_UI_UPDATE_WELFARE_RECOMMEND_COVER, this, &CRecipientWelfareRecommend::onRecommendCover);
  subscribeEvent(LM_EV_UTU_WELFARE_MODLE_DISPLAY, this, &CRecipientWelfareRecommend::onModuleDisplay);
}

void CRecipientWelfareRecommend::onExit() {
  CRecipientChild::onExit();
  // A pending time-out must not outlive the scene.
  RecommendScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareRecommend::onLoadingTimeout), this);
}

void CRecipientWelfareRecommend::LoadWidget() {
  cocos2d::ui::Widget* slot = welfaresection::SectionSlot(m_pParent, kSlot);
  bool made = false;
  // The size is set only when the part was newly made: full percentage of the slot in both
  // directions, plus the slot's present size.
  cocos2d::ui::Widget* part = welfaresection::PlaceSectionPart(slot, kPart, kLayoutPath, &made);
  if (made) {
    part->setSizeType(cocos2d::ui::SIZE_PERCENT);
    part->setSizePercent(cocos2d::CCPoint(1.0f, 1.0f));
    part->setSize(slot->getSize());
  }
  m_pWgtContainer = part;
  if (!m_pWgtContainer) {
    LogNullMember("m_pWgtContainer");
    return;
  }
  // The part stays invisible until onModuleDisplay receives an event with bParam1 set.
  m_pWgtContainer->setVisible(false);
  cocos2d::ui::Widget* tips = FindNamedWidget(part, "ImageView_LoadTips");
  // A panel made by an earlier load of this part is reused, never stacked; none is sought by name.
  m_pWidgetLoadFail = welfaresection::AttachLoadFailPanel(tips, nullptr, m_pWidgetLoadFail, kLoadFailPath);
  if (m_pWidgetLoadFail)
    BindTouch(this, FindNamedWidget(m_pWidgetLoadFail, "Btn_jiazaishibao"),
              toucheventselector(CRecipientWelfareRecommend::onTouchReload));
  showLoadFail(false);
}

// The order matters: the controller works on the list inside the container and the loading
// animation runs on a widget there, so both end before the container is removed. The pointers are
// nulled because other methods test them and LoadWidget may run again.
void CRecipientWelfareRecommend::UnloadWidget() {
  delete m_pLoopScrollCtrl;
  m_pLoopScrollCtrl = nullptr;
  RecommendScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareRecommend::onLoadingTimeout), this);
  if (m_pLoadingSpr) {
    m_pLoadingSpr->stopOnWidget();
    m_pLoadingSpr->release();
    m_pLoadingSpr = nullptr;
  }
  if (m_pWidgetLoadFail) m_pWidgetLoadFail->removeFromParent();
  if (m_pWgtContainer) m_pWgtContainer->removeFromParent();
  m_pWidgetLoadFail = nullptr;
  m_pWgtContainer = nullptr;
}

// ---- events --------------------------------------------------------------------------------

void CRecipientWelfareRecommend::onModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider);
  // An event of another parameter type counts as a request to hide, just like bParam1 being false.
  if (param && param->bParam1) {
    if (m_pWgtContainer) m_pWgtContainer->setVisible(true);
    if (scene) scene->playUIAction(kLayoutFile, kAppear);
    // Loading starts before the request goes out, so an answer always finds the time-out already
    // scheduled and can cancel it.
    startLoading();
    showEmpty(false);
    requestRecommend();
    // Shows the items already held while the new ones are on their way; code 0 stands for success
    // in rebuild. The time-out keeps running, as only the answer ends it.
    rebuild(0);
    return;
  }
  if (m_pWidgetLoadFail) m_pWidgetLoadFail->removeFromParent();
  m_pWidgetLoadFail = nullptr;
  if (scene) scene->playUIAction(kLayoutFile, kDisappear);
}

// The time-out is cancelled for any answer, even one with an unexpected parameter type, which then
// leaves the list as it is. An answer arriving after the time-out still works: rebuild(0) hides
// the retry panel again.
void CRecipientWelfareRecommend::onRecommendCover(int, LMFramework::LMEventParam* pParam) {
  RecommendScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareRecommend::onLoadingTimeout), this);
  stopLoading();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param) rebuild(param->nParam1);
}

// If the behavior cannot be fetched, nothing is sent and no error is reported here; when loading
// was started before, its time-out then brings up the retry panel.
void CRecipientWelfareRecommend::requestRecommend() {
  NLogic::CBehaviorWelfareRecommend* recommend = nullptr;
  if (fetchLogicBehavior(&recommend)) recommend->reqRecommendInfo();
}

// ---- loading -------------------------------------------------------------------------------

void CRecipientWelfareRecommend::startLoading() {
  cocos2d::ui::Widget* tips = m_pWgtContainer ? FindNamedWidget(m_pWgtContainer, "ImageView_LoadTips") : nullptr;
  ShowWidget(tips, true, "ImageView_LoadTips");
  if (!m_pLoadingSpr) m_pLoadingSpr = RegionLoadingSprite::create();
  if (m_pLoadingSpr && tips) m_pLoadingSpr->startOnWidget(tips, false, 1.0f);
  showLoadFail(false);
  cocos2d::CCScheduler* scheduler = RecommendScheduler();
  // Removing the earlier schedule first restarts the count, so a retry gets the full five seconds
  // and not what was left of the last wait.
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfareRecommend::onLoadingTimeout), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientWelfareRecommend::onLoadingTimeout), this, kLoadingTimeout,
                              false);
}

void CRecipientWelfareRecommend::stopLoading() {
  if (m_pLoadingSpr) m_pLoadingSpr->stopOnWidget();
}

void CRecipientWelfareRecommend::onLoadingTimeout(float) {
  // Scheduled selectors repeat at their interval, so the handler has to remove itself to fire only
  // once per loading.
  RecommendScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareRecommend::onLoadingTimeout), this);
  stopLoading();
  showLoadFail(true);
  showEmpty(false);
}

void CRecipientWelfareRecommend::showLoadFail(bool bShow) {
  if (m_pWidgetLoadFail)
    m_pWidgetLoadFail->setVisible(bShow);
  else
    LogNullMember("m_pWidgetLoadFail");
}

void CRecipientWelfareRecommend::showEmpty(bool bShow) {
  cocos2d::ui::Widget* holder = m_pWgtContainer ? FindNamedWidget(m_pWgtContainer, "Panel_TipsContainer") : nullptr;
  ShowWidget(holder ? FindNamedWidget(holder, "ImageView_Fuli") : nullptr, bShow, "ImageView_Fuli");
  ShowWidget(holder ? FindNamedWidget(holder, "Label_ToBeContinue") : nullptr, bShow, "Label_ToBeContinue");
}

void CRecipientWelfareRecommend::onTouchReload(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  startLoading();
  showLoadFail(false);
  requestRecommend();
}

// ---- the carousel --------------------------------------------------------------------------

void CRecipientWelfareRecommend::rebuild(int nCode) {
  if (!m_pWgtContainer) return;
  ConfigManager* configs = ConfigManager::GetInstance();
  LMConfigDataBase* config = configs ? configs->GetConfigDataEx(kConfigName, CONFIG_FILE_INI, true) : nullptr;
  auto* list = dynamic_cast<cocos2d::ui::ListView*>(FindNamedWidget(m_pWgtContainer, "ListView_Recommend"));
  cocos2d::ui::Widget* templ = FindNamedWidget(m_pWgtContainer, "Panel_ItemTemplate");
  if (list) list->removeAllItems();
  ShowWidget(templ, false, "Panel_ItemTemplate");
  const CWelfareRecommendData data = *LMDataManager::GetInstancePtr()->getWelfareRecommendData();
  showLoadFail(false);
  showEmpty(false);
  if (nCode != 0) {
    showLoadFail(true);
    return;
  }
  const int count = data.nCount;
  if (count <= 0) {
    showEmpty(true);
    return;
  }
  if (list && templ) {
    list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_HORIZONTAL);
    // With two or more items the first is added again at the end, so stepping past the last one
    // shows the first. Three items give the indices 0, 1, 2, 0. A single item gives m = 0 and one
    // entry, and the test for 0 below also avoids a division by zero.
    const int m = count == 1 ? 0 : count;
    for (int i = 0; i <= m; ++i) {
      const int index = m == 0 ? 0 : i % m;
      const WelfareShowItem* item = data.getRecommendItem(index);
      if (!item) continue;
      cocos2d::ui::Widget* entry = templ->clone();
      list->pushBackCustomItem(entry);
      entry->setName((std::string(kItemPrefix) + StringUtil::intToString(index)).c_str());
      entry->setVisible(true);
      // Holds the index in the data, not the position in the list, so the repeated first entry
      // opens the same item as the original.
      entry->setUserDataInt(static_cast<unsigned int>(index));
      if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(entry, "ImageView_Icon")))
        icon->loadTexture(item->strIconUrl.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
      RecommendText(entry, "Label_Title", item->strTitle);
      RecommendText(entry, "Label_SubTitle", item->strSubTitle);
      cocos2d::ui::Widget* duobao = FindNamedWidget(entry, "Button_DuoBao");
      cocos2d::ui::Widget* exchange = FindNamedWidget(entry, "Button_Exchange");
      // Both buttons start hidden and the show type reveals at most one; a match item (type 1)
      // shows neither. They carry the index as well, because the touch handler reads it from
      // whichever widget was touched.
      for (cocos2d::ui::Widget* button : {duobao, exchange}) {
        if (!button) continue;
        button->setVisible(false);
        button->setUserDataInt(static_cast<unsigned int>(index));
        BindTouch(this, button, toucheventselector(CRecipientWelfareRecommend::onTouchItemBtn));
      }
      BindTouch(this, entry, toucheventselector(CRecipientWelfareRecommend::onTouchItemBtn));
      // The kind label comes from the section named after the type, for example
      // Welfare_Recommend_ShowType_2 for a draw. Without the config it is set to an empty text.
      const std::string kind =
          config ? config->getString(kTypeSection + StringUtil::intToString(item->dwShowType), "typename", false)
                 : std::string();
      if (item->dwShowType == kShowDuobao) ShowWidget(duobao, true, "Button_DuoBao");
      if (item->dwShowType == kShowExchange) ShowWidget(exchange, true, "Button_Exchange");
      RecommendText(entry, "Label_Type", kind);
    }
  }
  // The old controller goes before the new one is made, so two never step the same list. For three
  // items it is given 4, which counts the repeated first entry.
  delete m_pLoopScrollCtrl;
  m_pLoopScrollCtrl = new ListViewLoopScrollAndNavigationCtrl();
  m_pLoopScrollCtrl->setListView(list, count + 1);
  m_pLoopScrollCtrl->initNavigation(FindNamedWidget(m_pWgtContainer, "Panel_Navigation"),
                                    FindNamedWidget(m_pWgtContainer, "Panel_Dot_Template"), kDotSpacing, "Img_dot_off",
                                    "Img_dot_on");
  m_pLoopScrollCtrl->selectPage(0);
  m_pLoopScrollCtrl->startLoopScrollAction();
}

// Shared by the entries and their buttons. Hovering only changes the cursor and pauses or resumes
// the stepping; the item is opened on release.
void CRecipientWelfareRecommend::onTouchItemBtn(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN || type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    const bool enter = type == cocos2d::ui::TOUCH_EVENT_HOVER_IN;
    welfaresection::ShowHoverCursor(enter);
    if (m_pLoopScrollCtrl) {
      if (enter)
        m_pLoopScrollCtrl->stopLoopScrollAction();
      else
        m_pLoopScrollCtrl->startLoopScrollAction();
    }
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !widget) return;
  const unsigned int index = widget->getUserDataInt();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", "NDisplay::CRecipientWelfareRecommend::onTouchItemBtn");
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "unDataIdx:%u", index);
  const WelfareShowItem* found =
      LMDataManager::GetInstancePtr()->getWelfareRecommendData()->getRecommendItem(static_cast<int>(index));
  // The data may have been replaced since the entry was built, so the index can have no item any
  // more; the touch is then ignored.
  if (!found) return;
  const WelfareShowItem item = *found;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "strJumpCmd:%s, unShowType:%u", item.strJumpCmd.c_str(),
         static_cast<unsigned int>(item.dwShowType));
  if (item.dwShowType == kShowDuobao) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "E_SHOW_TYPE_DUOBAO nDuobaoID:%d, unPeriod:%u", item.iParam1,
           static_cast<unsigned int>(item.iParam2));
    WelfareDuobaoInfo info;
    // The detail opens with the period from the draw's own data; the item's iParam2 is only
    // logged. When the draw is unknown, no detail opens and the recommendations are requested
    // anew.
    if (LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getWelfareDuobaoInfoById(item.iParam1, info)) {
      LMFramework::LMEventParamBase param;
      param.nParam1 = info.iDuobaoID;
      param.nParam2 = info.dwCurPeriod;
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_OPEN_DUOBAO_DETAIL, &param);
    } else {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "can not find duobaoinfo");
      requestRecommend();
    }
  } else if (item.dwShowType == kShowExchange) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = item.iParam1;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_EXCHANGE_DETAIL, &param);
  }
}

}  // namespace NDisplay
