// The activity-centre dialog's content: tabs, tab items, the top part and the modules.
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"

#include <algorithm>
#include <string>

#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/Common/ActivityCommon.h"
#include "ActivityCenter/Common/ActivityWidgetHelpers.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "engine/core/actions/CCActionEase.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/reader/GUIReader.h"
#include "sdk/Log/LMLog.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::Button;
using cocos2d::ui::ImageView;
using cocos2d::ui::Label;
using cocos2d::ui::Layout;
using cocos2d::ui::ListView;
using cocos2d::ui::Widget;

namespace {

// Drives the activity centre's dialog: two main tabs, each with a list of items, and one content
// list showing the chosen activity. The fill event clones one item per id, picks the tab and item
// to open, and hands over to the content path, which looks up the record, takes the module for its
// kind from a cache, and stacks an optional banner part above it. Texture and exchange events
// re-enter that path or a cached module later. The current tab, the two selected indices and the
// current activity id are the state these steps share, and an item's position must match its id's
// position in the manager's display list.
constexpr char kMainUiTag[] = "LMActivityCenterMainUI";
// Fixed texts, kept in GBK.
constexpr char kAcTextCacheFailed[] =
    "\xBB\xEE\xB6\xAF\xBF\xAA\xD0\xA1\xB2\xEE\xC1\xCB\xA3\xAC\xD5\xFD\xD4\xDA\xC6\xB4\xC3\xFC\xB8\xCF\xBB\xD8"
    "\xC0\xB4\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF2\xD4\xD9\xCA\xD4";  // 活动开小差了，正在拼命赶回来，请稍候再试
// The GBK texts go through gbkToUtf8Cached before they reach a label or an event, while texts from
// a record are set on labels unconverted.
constexpr char kAcTextIntro[] = "\xBB\xEE\xB6\xAF\xBD\xE9\xC9\xDC";   // 活动介绍
constexpr char kAcTextPeriod[] = "\xBB\xEE\xB6\xAF\xCA\xB1\xBC\xE4";  // 活动时间
constexpr char kAcScrollThumb[] = "image/Icon/Utility/secondary_scrollbar_1.png";
constexpr char kAcScrollTrack[] = "image/Icon/Utility/secondary_scrollbar_2.png";
const cocos2d::ccColor3B kAcBannerGold{255, 227, 140};
const cocos2d::ccColor3B kAcWhite{255, 255, 255};

// Without a host interface the fallback comes back unchanged. Callers that pass an empty fallback
// therefore read an empty result as "no usable picture", while a caller that passes the path
// itself still tries to load it.
std::string AcResolve(const std::string& path, const std::string& fallback) {
  ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr();
  return host != nullptr ? host->getValidFilePath(path, fallback) : fallback;
}

// The text with its ASCII letters in lower case.
std::string AcLower(std::string text) {
  // Bytes outside A to Z stay as they are, so multi-byte characters in UTF-8 survive;
  // "Banner_A.PNG" becomes "banner_a.png".
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

// Returns an autoreleased object, so a caller that wants to keep it must retain it or add it to a
// parent. When init fails, release drops the single reference from new, which runs the destructor
// and takes the event registrations back; the caller gets null.
LMActivityCenterMainUI* LMActivityCenterMainUI::create() {
  auto* ui = new LMActivityCenterMainUI();
  if (ui->init()) {
    ui->autorelease();
    return ui;
  }
  ui->release();
  return nullptr;
}

// Registration happens before init, so the destructor's unregisterEvent is needed even for an
// object whose init failed.
LMActivityCenterMainUI::LMActivityCenterMainUI() {
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
  bus->registerEvent(AC_EV_FILL_MAIN_UI, this, &LMActivityCenterMainUI::onFillTabs);
  bus->registerEvent(AC_EV_RED_FLAG_CHANGED, this, &LMActivityCenterMainUI::refreshRedDots);
  bus->registerEvent(AC_EV_TEXTURE_DOWNLOADED, this, &LMActivityCenterMainUI::onTextureDownloaded);
  bus->registerEvent(AC_EV_EXCHANGE_INFO, this, &LMActivityCenterMainUI::onExchangeInfo);
}

// The content list is emptied first, so it gives up its references to the top part and the modules
// before this object drops its own. Those two releases pair with the retain in init and the retain
// in showActivityContentByID. The bus pointer is checked because the bus may no longer exist when
// the dialog is destroyed.
LMActivityCenterMainUI::~LMActivityCenterMainUI() {
  if (m_pContentList != nullptr) m_pContentList->removeAllItems();
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  if (m_pTopPart != nullptr) m_pTopPart->release();
  for (auto& [kind, module] : m_mapModules) module->release();
  stopRemainTimeTick();
}

// Only looks up and never builds: null means that no activity of this kind has been shown yet in
// this dialog.
LMActivityModuleBase* LMActivityCenterMainUI::cachedModule(int nKind) const {
  auto it = m_mapModules.find(nKind);
  return it == m_mapModules.end() ? nullptr : it->second;
}

// Returns false, and so makes create return null, when there is no manager, no usable
// configuration, no layout file or no Panel_mid. Other widgets may be absent from the layout;
// their members are checked for null where they are used.
bool LMActivityCenterMainUI::init() {
  if (!Layout::init()) return false;
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr) return false;
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  // An empty store is first filled from what the manager can load itself. The display lists are
  // built only after both loads succeed, since the tab items come from them. If either load fails,
  // the configuration is requested, a notice is sent out and the dialog is not opened. With a
  // filled store this whole step is skipped.
  if (store->size() == 0) {
    ActivityConfigList list;
    const bool usable = manager->loadActivityConfigList(list) && manager->loadConfigs(nullptr, list);
    if (usable) {
      manager->buildDisplayLists();
    } else {
      ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
      bus->sendEvent(AC_EV_REQUEST_CONFIG, nullptr);
      ActivityEventPara tip;
      tip.m_nIntValue = 0;
      tip.m_strValue = gbkToUtf8Cached(kAcTextCacheFailed);
      bus->sendEvent(AC_EV_NOTIFICATION_OUT, &tip);
      return false;
    }
  }
  const std::string layout = manager->m_strLayoutDir + "Dialog_ActivityCenter.json";
  m_pRoot = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(layout.c_str());
  if (m_pRoot == nullptr) return false;
  addChild(m_pRoot);
  setSize(m_pRoot->getSize());

  getChildAs(m_pRoot, m_pPanelMid, "Panel_mid");
  if (m_pPanelMid == nullptr) return false;
  Button* close = nullptr;
  if (getChildAs(m_pPanelMid, close, "Button_Close"))
    close->addTouchEventListener(this, toucheventselector(LMActivityCenterMainUI::onTouchClose));
  for (const char* name : {"Img_tabF1", "Img_tabF2"}) {
    Widget* tab = nullptr;
    if (getChildAs(m_pPanelMid, tab, name)) {
      tab->setTouchEnabled(true);
      tab->addTouchEventListener(this, toucheventselector(LMActivityCenterMainUI::onTouchTab));
    }
  }
  if (getChildAs(m_pPanelMid, m_pTabHighlight, "Button_tab")) {
    // The highlight slides on top of the two tab pictures, so it must not take touches, or it
    // would swallow taps meant for the tab below it.
    m_pTabHighlight->setTouchEnabled(false);
    m_pTabHighlight->setVisible(true);
  }
  getChildAs(m_pPanelMid, m_pFirstTabRedDot, "Img_reddot_Copy0");
  getChildAs(m_pPanelMid, m_pSecondTabRedDot, "Img_reddot_Copy1");
  // Clears both dots, yet the first one still shows if the manager already counts claimable
  // activities.
  setTabRedDots(0, 0);
  getChildAs(m_pPanelMid, m_pNoActivity, "Img_no_activity");
  getChildAs(m_pPanelMid, m_pModulePanel, "Panel_ActivityModule");
  getChildAs(m_pModulePanel, m_pContentList, "ListView_Content");
  if (m_pContentList != nullptr) {
    m_pContentList->setClippingEnabled(true);
    m_pContentList->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
    m_pContentList->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_LEFT);
    // Saved before the list is widened for the scrollbar below. Modules and the banner are laid
    // out to this original width, and the list height is always worked out from this original
    // height.
    m_initialContentSize = m_pContentList->getSize();
    cocos2d::CCScale9Sprite* thumb = cocos2d::CCScale9Sprite::create(kAcScrollThumb);
    cocos2d::CCScale9Sprite* track = cocos2d::CCScale9Sprite::create(kAcScrollTrack);
    const float trackWidth = track != nullptr ? track->getContentSize().width : 0.f;
    if (thumb != nullptr && track != nullptr) m_pContentList->setThumbAndChannelSprite(thumb, track, 0, 0, 1.f);
    // Makes room beside the content for the scrollbar track. A track 8 wide gives 484 + 8 + 2 =
    // 494; without a track the width is 486.
    m_pContentList->setSize(CCSize(484.f + trackWidth + 2.f, m_pContentList->getSize().height));
  }
  if (getChildAs(m_pModulePanel, m_pTopPart, "Panel_ContentTop")) {
    // Retained before it is detached, because removeFromParent drops the parent's reference and
    // could destroy it. From here on it lives outside the tree and is put into the content list
    // only for activities that need it.
    m_pTopPart->retain();
    m_pTopPart->removeFromParent();
  }
  Widget* cache = nullptr;
  if (getChildAs(m_pModulePanel, cache, "Panel_cache")) cache->setVisible(false);
  getChildAs(m_pModulePanel, m_pFixedPanel, "Panel_Fixed");
  getChildAs(m_pPanelMid, m_pFirstList, "ListView_IconActivity");
  getChildAs(m_pPanelMid, m_pSecondList, "ListView_IconNotice");
  for (ListView* list : {m_pFirstList, m_pSecondList}) {
    if (list == nullptr) continue;
    list->setClippingEnabled(true);
    list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
    list->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_LEFT);
  }
  // Stays hidden in the layout and serves only as the source for clones; fillTabItem makes each
  // filled clone visible.
  if (getChildAs(m_pPanelMid, m_pTabTemplate, "Panel_subtab_item")) m_pTabTemplate->setVisible(false);
  // Sent last, after the checks that can make init fail, so a dialog that never opens sends no
  // status request.
  manager->requestActivityStatus();
  return true;
}

// ---- Tabs -----------------------------------------------------------------------------------

bool LMActivityCenterMainUI::onFillTabs(void* /*pParam*/) {
  // fillTabs has already stored the index of the item to open, which switchMainTab reads. Result 2
  // opens the second tab; both 1 and 0 open the first, so the first tab is also the default when
  // nothing has a red dot.
  const int result = fillTabs();
  Widget* target = nullptr;
  getChildAs(m_pPanelMid, target, result == 2 ? "Img_tabF2" : "Img_tabF1");
  switchMainTab(result == 2 ? 2 : 1, target != nullptr ? target->getPosition() : CCPoint());
  return true;
}

// Rebuilds both lists and returns the tab to open: 1 if the first list has a red dot, else 2 if
// the second has one, else 0. The first item with a dot becomes its list's selected item; with no
// dot the earlier selection stays. For example, dots on items 1 and 3 of the second list and none
// in the first give a selected index of 1 and the result 2.
int LMActivityCenterMainUI::fillTabs() {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr || m_pTabTemplate == nullptr) return 0;
  bool firstRed = false;
  bool secondRed = false;
  if (m_pSecondList != nullptr) {
    m_pSecondList->removeAllItems();
    const std::vector<int32_t> ids = manager->m_vecNoticeIDDisplay;
    for (size_t i = 0; i < ids.size(); ++i) {
      Widget* item = m_pTabTemplate->clone();
      fillTabItem(item, ids[i], static_cast<int>(i), 2);
      // The clone is added even if fillTabItem found no record and returned early. This keeps item
      // i in step with ids[i], on which selectTabItem, refreshRedDots and the touch handlers
      // depend.
      m_pSecondList->pushBackCustomItem(item);
      if (manager->hasRedDot(ids[i]) && !secondRed) {
        secondRed = true;
        m_nSecondSelected = static_cast<int>(i);
        activityShowWidget(m_pSecondTabRedDot, true);
      }
    }
  }
  if (m_pFirstList != nullptr) {
    m_pFirstList->removeAllItems();
    const std::vector<int32_t> ids = manager->m_vecActivityIDDisplay;
    for (size_t i = 0; i < ids.size(); ++i) {
      Widget* item = m_pTabTemplate->clone();
      fillTabItem(item, ids[i], static_cast<int>(i), 1);
      m_pFirstList->pushBackCustomItem(item);
      if (manager->hasRedDot(ids[i]) && !firstRed) {
        firstRed = true;
        m_nFirstSelected = static_cast<int>(i);
        // The -1 leaves the second tab's dot alone, which may have been switched on just above.
        setTabRedDots(1, -1);
      }
    }
  }
  return firstRed ? 1 : secondRed ? 2 : 0;
}

// Fills one clone of the template. nIndex is its position in the display list, and nTab decides
// which touch handler it gets. Without a record the clone is left as it was cloned.
void LMActivityCenterMainUI::fillTabItem(Widget* pItem, int32_t nActivityID, int nIndex, int nTab) {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  if (pItem == nullptr || record == nullptr || manager == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kMainUiTag, "fillSubTabWithData null!\n");
    return;
  }
  pItem->setVisible(true);
  ImageView* tagPicture = nullptr;
  if (getChildAs(pItem, tagPicture, "Img_tag")) tagPicture->setVisible(false);
  if (!record->titletag().empty()) {
    std::string tag = record->titletag();
    // A "yugao" tag turns into "new" as soon as the begin time is reached. With a begin time of
    // 10:00, a fill at 9:59 loads acitivity_yugao.png and a fill at 10:00 loads acitivity_new.png.
    // The change shows only when the item is filled again.
    if (tag == "yugao" && !record->beginvalidtime().empty() &&
        DateTime::now() >= ActivityParseTime(record->beginvalidtime()))
      tag = "new";
    // The spelling "acitivity_" is part of the picture's file name, here and for the icon below,
    // so changing it in code alone would make the lookups miss.
    const std::string path = manager->m_strImageDir + "acitivity_" + tag + ".png";
    const std::string resolved = AcResolve(path, path);
    if (!resolved.empty() && tagPicture != nullptr) {
      tagPicture->loadTexture(resolved.c_str(), cocos2d::ui::UI_TEX_TYPE_FRAME_OR_FILE);
      tagPicture->setVisible(true);
    }
  }
  Widget* noIcon = nullptr;
  Widget* withIcon = nullptr;
  ImageView* icon = nullptr;
  getChildAs(pItem, noIcon, "Panel_noicon");
  getChildAs(pItem, withIcon, "Panel_icon");
  getChildAs(withIcon, icon, "Img_icon");
  // Both layouts start hidden, whatever state the template had. A record without a title icon uses
  // Panel_noicon, one with an icon uses Panel_icon, and each has its own Label_title.
  activityShowWidget(noIcon, false);
  activityShowWidget(withIcon, false);
  activityShowWidget(icon, false);
  Label* title = nullptr;
  if (record->titleicon().empty()) {
    activityShowWidget(noIcon, true);
    if (getChildAs(noIcon, title, "Label_title")) {
      title->setVisible(true);
      title->setText(record->title());
    }
  } else {
    const std::string resolved =
        AcResolve(manager->m_strImageDir + "acitivity_" + record->titleicon() + ".png", std::string());
    if (!resolved.empty()) {
      if (icon != nullptr) {
        icon->loadTexture(resolved.c_str(), cocos2d::ui::UI_TEX_TYPE_FRAME_OR_FILE);
        icon->setVisible(true);
      }
      activityShowWidget(withIcon, true);
      if (getChildAs(withIcon, title, "Label_title")) {
        title->setVisible(true);
        title->setText(record->title());
      }
    }
  }
  Widget* red = nullptr;
  if (getChildAs(pItem, red, "Img_reddot")) red->setVisible(manager->hasRedDot(nActivityID));
  Widget* button = nullptr;
  if (getChildAs(pItem, button, "Img_subtab_item")) {
    // The touch handlers read this index back to find the activity, so it must be the position in
    // the display list and not the activity id.
    button->setUserDataInt(static_cast<unsigned>(nIndex));
    button->setTouchEnabled(true);
    button->addTouchEventListener(this, nTab == 1 ? toucheventselector(LMActivityCenterMainUI::onTouchFirstTabItem)
                                                  : toucheventselector(LMActivityCenterMainUI::onTouchSecondTabItem));
  }
}

// Does nothing when the tab is already current, so a second tap neither reloads the content nor
// reports again. highlightTarget is the position of the tapped tab picture, to which the highlight
// moves.
void LMActivityCenterMainUI::switchMainTab(int nTab, const CCPoint& highlightTarget) {
  if (nTab == m_emCurrentMainTabIndex || m_pTabHighlight == nullptr) return;
  // Must be set before showActivityContent runs, because that method uses it to choose between the
  // two lists.
  m_emCurrentMainTabIndex = nTab;
  Widget* notice = nullptr;
  Widget* activity = nullptr;
  getChildAs(m_pTabHighlight, notice, "Img_notice");
  getChildAs(m_pTabHighlight, activity, "Img_activity");
  activityShowWidget(notice, nTab == 2);
  activityShowWidget(activity, nTab == 1);
  activityShowWidget(m_pFirstList, nTab == 1);
  activityShowWidget(m_pSecondList, nTab == 2);
  const int selected = nTab == 2 ? m_nSecondSelected : m_nFirstSelected;
  showActivityContent(selected);
  // Ends a slide that is still running, so two moves do not pull the highlight in different
  // directions when tabs are tapped quickly.
  m_pTabHighlight->stopAllActions();
  ListView* list = tabList(nTab);
  const int count = list != nullptr && list->getItems() != nullptr ? static_cast<int>(list->getItems()->count()) : 0;
  // Scrolls roughly to the selected item: item 3 of 10 gives 30 percent. An empty list gives 0 and
  // avoids a division by zero.
  const float percent = count > 0 ? static_cast<float>(selected) * 100.f / static_cast<float>(count) : 0.f;
  m_pTabHighlight->runAction(cocos2d::CCEaseSineInOut::create(cocos2d::CCMoveTo::create(0.1f, highlightTarget)));
  if (list != nullptr) list->jumpToPercentVertical(percent);
  activityReport(nTab == 1 ? 7000000 : 7000001, {});
}

void LMActivityCenterMainUI::onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  // Touch listeners also get began, moved and cancelled events; acting only on the end makes one
  // tap count once.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* tab = dynamic_cast<Widget*>(pSender);
  if (tab == nullptr) return;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_PLAY_CLICK_SOUND, nullptr);
  // Both tab pictures share this handler and are told apart by widget name; any name other than
  // Img_tabF2 means tab 1.
  switchMainTab(tab->getName() == "Img_tabF2" ? 2 : 1, tab->getPosition());
}

void LMActivityCenterMainUI::onTouchFirstTabItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* item = dynamic_cast<Widget*>(pSender);
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (item == nullptr || manager == nullptr) return;
  const int index = static_cast<int>(item->getUserDataInt());
  // The display list may have changed since the item was filled, so the stored index is checked
  // against its present size. A tap on the selected item is ignored. showActivityContent goes by
  // the current tab, which matches here because only the current tab's list is visible.
  if (index >= 0 && index < static_cast<int>(manager->m_vecActivityIDDisplay.size()) && index != m_nFirstSelected) {
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_PLAY_CLICK_SOUND, nullptr);
    showActivityContent(index);
  }
}

void LMActivityCenterMainUI::onTouchSecondTabItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* item = dynamic_cast<Widget*>(pSender);
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (item == nullptr || manager == nullptr) return;
  const int index = static_cast<int>(item->getUserDataInt());
  // The same checks as for the first list, but against the notice ids and the second selection.
  if (index >= 0 && index < static_cast<int>(manager->m_vecNoticeIDDisplay.size()) && index != m_nSecondSelected) {
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_PLAY_CLICK_SOUND, nullptr);
    showActivityContent(index);
  }
}

void LMActivityCenterMainUI::onTouchClose(cocos2d::CCObject* /*pSender*/, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
  bus->sendEvent(AC_EV_READ_STATE_CHANGED, nullptr);
  // Sent last, so no member is used after a listener may have taken the dialog down.
  bus->sendEvent(AC_EV_CLOSE_PANEL, nullptr);
}

// The touch listener needs a member function, so this one just passes the event on to the shared
// function. The activity's id travels in the button's user data, set by setupRuleButton.
void LMActivityCenterMainUI::onTouchRule(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  activityTouchRule(pSender, type);
}

// ---- Content --------------------------------------------------------------------------------

void LMActivityCenterMainUI::showActivityContent(int nIndex) {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr) return;
  LM_LOG(NOVA::LOG_INFO, "showActivityContent",
         "m_emCurrentMainTabIndex:%d nShowIndex:%d m_vecActivityIDDisplay.size():%u", m_emCurrentMainTabIndex, nIndex,
         static_cast<unsigned>(manager->m_vecActivityIDDisplay.size()));
  int32_t id = 0;
  if (m_emCurrentMainTabIndex == 1 && nIndex >= 0 &&
      nIndex < static_cast<int>(manager->m_vecActivityIDDisplay.size())) {
    // Passes the member by reference, so the new index is remembered for the next time this tab is
    // opened.
    selectTabItem(m_pFirstList, m_nFirstSelected, nIndex);
    id = manager->m_vecActivityIDDisplay[static_cast<size_t>(nIndex)];
  } else if (m_emCurrentMainTabIndex == 2 && nIndex >= 0 &&
             nIndex < static_cast<int>(manager->m_vecNoticeIDDisplay.size())) {
    selectTabItem(m_pSecondList, m_nSecondSelected, nIndex);
    id = manager->m_vecNoticeIDDisplay[static_cast<size_t>(nIndex)];
  } else {
    // Reached for an index outside the current list, which includes index 0 of an empty list, and
    // for a current tab that is neither 1 nor 2.
    showNoActivity(true);
    return;
  }
  activityReport(1000000, {static_cast<uint32_t>(id)});
  showActivityContentByID(id);
}

// Moves the selected look from the old item to the new one and stores the new index in nSelected.
// Going from 2 to 4 paints item 2 normal and item 4 selected, and leaves nSelected at 4. If both
// are the same, the item is still painted as selected, because freshly cloned items have not been
// painted yet.
void LMActivityCenterMainUI::selectTabItem(ListView* pList, int& nSelected, int nNewIndex) {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (pList == nullptr || manager == nullptr) return;
  auto paint = [&](int index, const cocos2d::ccColor3B& colour, const char* picture) {
    // The max keeps a negative index from turning into a huge unsigned one; the check below then
    // leaves without painting.
    Widget* item = pList->getItem(static_cast<unsigned>(std::max(index, 0)));
    if (item == nullptr || index < 0) return;
    // Which of the two panels is visible depends on the record, so the titles in both are
    // coloured.
    for (const char* holder : {"Panel_noicon", "Panel_icon"}) {
      Widget* panel = nullptr;
      Label* title = nullptr;
      if (getChildAs(item, panel, holder) && getChildAs(panel, title, "Label_title")) title->setColor(colour);
    }
    ImageView* button = nullptr;
    if (getChildAs(item, button, "Img_subtab_item"))
      button->loadTexture((manager->m_strImageDir + picture).c_str(), cocos2d::ui::UI_TEX_TYPE_FRAME_OR_FILE);
  };
  if (nNewIndex != nSelected) paint(nSelected, manager->m_tabTextColors.normal, "subtab_btn.png");
  paint(nNewIndex, manager->m_tabTextColors.selected, "subtab_btn_select.png");
  nSelected = nNewIndex;
}

// Swaps the content to one activity: reset and detach the old, find record and module, lay out the
// bottom bar, add the new items, then mark the activity read. It also runs again for the same id
// when one of its pictures has been downloaded.
void LMActivityCenterMainUI::showActivityContentByID(int32_t nActivityID) {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr || m_pContentList == nullptr) return;
  // Remembered because onTextureDownloaded later uses it to decide whether a picture belongs to
  // what is on screen.
  m_nCurrentActivityID = nActivityID;
  for (auto& [kind, module] : m_mapModules) module->resetActivityState();
  // Detaches the items without destroying them: the top part and the cached modules are each held
  // by a reference of this object.
  m_pContentList->removeAllItems();
  ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  if (record == nullptr) {
    showNoActivity(true);
    return;
  }
  const int kind = manager->getActivityKind(nActivityID);
  // One module per kind is kept and refilled for later activities of that kind. The extra retain
  // keeps it alive while it is not in the list, and the destructor releases it.
  LMActivityModuleBase* module = cachedModule(kind);
  if (module == nullptr) {
    module = LMActivityModuleBase::createModule(kind, m_initialContentSize.width);
    if (module != nullptr) {
      module->retain();
      m_mapModules[kind] = module;
    }
  }
  if (module == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kMainUiTag, "showActivityContent no suitable type!\n");
    showNoActivity(true);
    return;
  }
  showNoActivity(false);
  module->refreshUIWithData(nActivityID);
  // The bar's height h is taken off the list's height and added to its position. With an initial
  // height of 400 and h of 60, the list is 340 high at y 60. Starting from the initial height, not
  // the current one, keeps the list from shrinking a bit more with each activity.
  const float h = module->layoutBottomBar(m_pFixedPanel, nActivityID);
  m_pContentList->setSize(CCSize(m_pContentList->getSize().width, m_initialContentSize.height - h));
  m_pContentList->setPositionY(h);
  // Pushed before the module so that it appears above it.
  if (prepareTopPart(m_initialContentSize.width - 4.f, nActivityID)) m_pContentList->pushBackCustomItem(m_pTopPart);
  m_pContentList->pushBackCustomItem(module);
  m_pContentList->refreshView();
  record->set_readflag(1);
  ActivityEventPara read;
  read.m_nIntValue = nActivityID;
  read.m_nIntValue2 = 1;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_ACTIVITY_READ, &read);
  // Comes after the read flag is set, so the dots are recounted with the activity already marked
  // as read.
  refreshRedDots(nullptr);
}

// Sets up the top part for an activity and returns whether it should be added to the list. A
// record with a banner picture gets mode 1, one with only a description gets mode 2, and mode 0
// means no top part. Kinds 1 and 5 never get the text version.
bool LMActivityCenterMainUI::prepareTopPart(float width, int32_t nActivityID) {
  // Stops the previous activity's tick first, so none is left running on any of the early returns;
  // setupTimePanel starts a new one if needed.
  stopRemainTimeTick();
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (record == nullptr || manager == nullptr || m_pTopPart == nullptr) return false;
  m_nBannerMode = 0;
  Layout* banner = nullptr;
  getChildAs(m_pTopPart, banner, "Panel_banner");
  Layout* textBanner = nullptr;
  // Created once if the layout has none. The name lets this lookup find it next time, and
  // setupTimePanel and refreshRemainTime search by it too.
  if (!getChildAs(m_pTopPart, textBanner, "Panel_Text_Banner")) {
    textBanner = Layout::create();
    textBanner->setName("Panel_Text_Banner");
    textBanner->setSize(CCSize(482.f, 132.f));
    m_pTopPart->addChild(textBanner);
  }
  if (!record->banner().empty()) {
    if (banner != nullptr) {
      banner->setPositionY(4.f);
      banner->setVisible(true);
    }
    textBanner->setVisible(false);
    ImageView* picture = nullptr;
    if (!getChildAs(banner, picture, "ImageView_Banner")) return false;
    // Set before setupTimePanel, which calls refreshRemainTime, and that picks the labels to write
    // by this mode.
    m_nBannerMode = 1;
    setupBannerPicture(*record, picture, width);
    setupTimePanel(*record, true);
    setupRuleButton(picture, *record, 10.f, 10.f);
    return true;
  }
  const int kind = manager->getActivityKind(nActivityID);
  if (kind == 1 || kind == 5) return false;
  activityShowWidget(banner, false);
  textBanner->setVisible(true);
  const bool shown = setupTextBanner(*record, textBanner);
  if (shown) {
    m_nBannerMode = 2;
    setupTimePanel(*record, false);
    Widget* rule = nullptr;
    ImageView* picture = nullptr;
    // The text banner borrows a copy of the picture banner's rule button the first time;
    // afterwards the first lookup finds the copy and nothing more is cloned.
    if (!getChildAs(textBanner, rule, "Button_Rule") && getChildAs(banner, picture, "ImageView_Banner") &&
        getChildAs(picture, rule, "Button_Rule"))
      textBanner->addChild(rule->clone());
    setupRuleButton(textBanner, *record, 10.f, -10.f);
  }
  return shown;
}

void LMActivityCenterMainUI::setupBannerPicture(const ActivityCenterConfig& record, ImageView* pPicture, float width) {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr || pPicture == nullptr) return;
  const std::string resolved = AcResolve(manager->m_strImageDir + record.banner(), std::string());
  if (!resolved.empty()) {
    pPicture->loadTexture(resolved.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
  } else {
    // A copy, because the event takes a non-const pointer. It lives only to the end of this block,
    // so the pointer is valid only while sendEvent runs. When the file arrives,
    // onTextureDownloaded shows the activity again and the path can then be resolved.
    std::string name = record.banner();
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_DOWNLOAD_TEXTURE, name.data());
  }
  pPicture->setAnchorPoint(CCPoint(0.f, 0.f));
  // Read after the load, so a size taken from the new texture is used. The scale then fits the
  // picture to the given width: 600 wide into 480 gives 0.8. The check avoids dividing by zero.
  const CCSize picture = pPicture->getSize();
  if (picture.width > 0.f) pPicture->setScale(width / picture.width);
  auto* parent = dynamic_cast<Widget*>(pPicture->getParent());
  if (parent != nullptr) {
    parent->setSize(picture);
    Widget* background = nullptr;
    if (getChildAs(parent, background, "Image_background")) background->setSize(picture);
  }
  // The extra 8 leaves a gap of 4 below, where prepareTopPart places the banner, and 4 above.
  m_pTopPart->setSize(CCSize(picture.width, picture.height + 8.f));
}

// Returns false when the record has no description, and the caller then leaves the top part out.
// The two labels are created once and found by name afterwards.
bool LMActivityCenterMainUI::setupTextBanner(const ActivityCenterConfig& record, Layout* pTextBanner) {
  const CCSize size = pTextBanner->getSize();
  Label* title = nullptr;
  if (!getChildAs(pTextBanner, title, "Label_Title")) {
    title = Label::create();
    title->setName("Label_Title");
    title->setFontSize(16.f);
    title->setColor(kAcBannerGold);
    title->setAnchorPoint(CCPoint(0.f, 0.f));
    // In a banner 132 high the title's bottom is at 106. The description is anchored at its top,
    // at 97, and its 40 high area reaches down to 57, which leaves the space below for the time
    // panel at y 10.
    title->setPosition(CCPoint(10.f, size.height - 26.f));
    title->setVisible(false);
    pTextBanner->addChild(title);
  }
  Label* description = nullptr;
  if (!getChildAs(pTextBanner, description, "Label_Description")) {
    description = Label::create();
    description->setName("Label_Description");
    description->setFontSize(16.f);
    description->setColor(kAcWhite);
    description->setAnchorPoint(CCPoint(0.f, 1.f));
    description->setTextAreaSize(CCSize(size.width - 20.f, 40.f));
    description->setPosition(CCPoint(10.f, size.height - 35.f));
    description->setVisible(false);
    pTextBanner->addChild(description);
  }
  if (record.description().empty()) return false;
  title->setText(gbkToUtf8Cached(kAcTextIntro));
  title->setVisible(true);
  description->setText(record.description());
  description->setVisible(true);
  m_pTopPart->setSize(CCSize(size.width, size.height + 8.f));
  m_pTopPart->setScale(1.f);
  return true;
}

// Shows the activity's period and remaining time on the picture (bPicture) or on the text banner.
// The panel is hidden first and stays hidden if the record hides its time or lacks either date.
void LMActivityCenterMainUI::setupTimePanel(const ActivityCenterConfig& record, bool bPicture) {
  Layout* banner = nullptr;
  ImageView* picture = nullptr;
  Layout* textBanner = nullptr;
  getChildAs(m_pTopPart, banner, "Panel_banner");
  getChildAs(banner, picture, "ImageView_Banner");
  getChildAs(m_pTopPart, textBanner, "Panel_Text_Banner");
  Widget* panel = nullptr;
  m_pTimeBackground = nullptr;
  if (bPicture) {
    if (getChildAs(picture, m_pTimeBackground, "Img_text_bg")) {
      m_pTimeBackground->setVisible(false);
      getChildAs(m_pTimeBackground, panel, "Panel_Activity_time");
    }
  } else if (textBanner != nullptr) {
    if (getChildAs(textBanner, panel, "Panel_Activity_time")) {
      panel->setVisible(false);
    } else {
      Widget* background = nullptr;
      Widget* source = nullptr;
      if (getChildAs(picture, background, "Img_text_bg") && getChildAs(background, source, "Panel_Activity_time")) {
        // The text banner has no time panel of its own at first, so it gets a clone of the picture
        // banner's. The label's margin is cleared in the clone only; the source keeps its layout.
        panel = source->clone();
        textBanner->addChild(panel);
        panel->setVisible(false);
        Widget* label = nullptr;
        if (getChildAs(panel, label, "Label_activity_time"))
          if (auto* relative = dynamic_cast<cocos2d::ui::RelativeLayoutParameter*>(
                  label->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE)))
            relative->setMargin(cocos2d::ui::Margin());
      }
    }
  }
  if (panel == nullptr) return;
  if (record.hideactivitytime() != 0 || record.beginvalidtime().empty() || record.endvalidtime().empty()) return;
  // Kept as members because refreshRemainTime reads them again on each tick.
  m_validBegin = ActivityParseTime(record.beginvalidtime());
  m_validEnd = ActivityParseTime(record.endvalidtime());
  panel->setVisible(true);
  if (bPicture) activityShowWidget(m_pTimeBackground, true);
  // Has to run before the layout below, which measures the labels, as their widths depend on the
  // text just written.
  refreshRemainTime();
  Label* left = nullptr;
  Label* period = nullptr;
  getChildAs(panel, left, "Label_left_time");
  getChildAs(panel, period, "Label_activity_time");
  if (bPicture) {
    if (m_pTimeBackground != nullptr && picture != nullptr) {
      const float width = picture->getSize().width;
      const float height = m_pTimeBackground->getSize().height;
      m_pTimeBackground->setSize(CCSize(width, height));
      const CCPoint anchor = m_pTimeBackground->getAnchorPoint();
      // Places the background so that its lower left corner is at the picture's origin whatever
      // its anchor: with anchor 0.5 and width 600, x is 300.
      m_pTimeBackground->setPosition(CCPoint(anchor.x * width, anchor.y * height));
      const float labels =
          (left != nullptr ? left->getSize().width : 0.f) + (period != nullptr ? period->getSize().width : 0.f);
      // Child positions count from the background's anchor, so the middle lies at (0.5 - anchor.x)
      // * width. With anchor 0.5 and labels 200 wide in total, the panel starts at -100 and the
      // labels are centred.
      panel->setPositionX((0.5f - anchor.x) * width - labels / 2.f);
    }
  } else {
    if (left != nullptr) {
      left->setColor(kAcWhite);
      left->setFontSize(16.f);
    }
    if (period != nullptr) {
      period->setColor(kAcBannerGold);
      period->setFontSize(16.f);
    }
    panel->setPosition(CCPoint(10.f, 10.f));
  }
  // An activity that has already ended keeps the text written once above and needs no tick.
  if (DateTime::now() < m_validEnd)
    schedule(schedule_selector(LMActivityCenterMainUI::refreshRemainTime), kTimeTickSeconds);
}

// Rewrites the two time labels, once directly from setupTimePanel and then on each tick. In mode 1
// the period label holds the heading and dates and the left label only the remaining time; in mode
// 2 the dates move to the left label.
void LMActivityCenterMainUI::refreshRemainTime(float /*dt*/) {
  Widget* panel = nullptr;
  if (m_nBannerMode == 1) {
    getChildAs(m_pTimeBackground, panel, "Panel_Activity_time");
  } else if (m_nBannerMode == 2) {
    Widget* textBanner = nullptr;
    if (getChildAs(m_pTopPart, textBanner, "Panel_Text_Banner")) getChildAs(textBanner, panel, "Panel_Activity_time");
  }
  Label* left = nullptr;
  Label* period = nullptr;
  getChildAs(panel, left, "Label_left_time");
  getChildAs(panel, period, "Label_activity_time");
  const std::string dates = activityDateText(m_validBegin) + "-" + activityDateText(m_validEnd);
  if (period != nullptr)
    period->setText(m_nBannerMode == 1 ? gbkToUtf8Cached(kAcTextPeriod) + ":" + dates : gbkToUtf8Cached(kAcTextPeriod));
  const int64_t endMs = m_validEnd.toMilliseconds();
  const int64_t nowMs = DateTime::nowMilliseconds();
  // Whole minutes, rounded down: 90000 ms left gives 1, and 59999 ms gives 0. After the end the
  // difference is negative and is held at 0.
  const int64_t remain = std::max<int64_t>(0, (endMs - nowMs) / 60000);
  LM_LOG(NOVA::LOG_EVENT, kMainUiTag,
         "refreshRemainTime,endhour=%d,minute=%d,second=%d,endMs=%lld,nowMs=%lld,remain=%lld\n", m_validEnd.m_nHour,
         m_validEnd.m_nMinute, m_validEnd.m_nSecond, static_cast<long long>(endMs), static_cast<long long>(nowMs),
         static_cast<long long>(remain));
  const std::string rest = activityRemainText(remain);
  if (left != nullptr) left->setText(m_nBannerMode == 1 ? "   " + rest : "  " + dates + "   " + rest);
}

// Also called when no tick is running, in which case unschedule has nothing to remove.
void LMActivityCenterMainUI::stopRemainTimeTick() {
  unschedule(schedule_selector(LMActivityCenterMainUI::refreshRemainTime));
}

void LMActivityCenterMainUI::setupRuleButton(Widget* pContainer, const ActivityCenterConfig& record, float mx,
                                             float my) {
  Widget* rule = nullptr;
  if (!getChildAs(pContainer, rule, "Button_Rule")) return;
  // Hidden first because the same button serves one activity after another, and the previous one
  // may have had a rule text.
  rule->setVisible(false);
  if (record.rule().empty()) return;
  const CCSize container = pContainer->getSize();
  const CCSize button = rule->getSize();
  const CCPoint anchor = rule->getAnchorPoint();
  // Sets the button's right and top edges mx and my inside the container's corner, whatever its
  // anchor. For a 482 by 132 container, a 40 by 30 button with anchor 0.5 and margins 10 and -10,
  // the centre is at (452, 127): the right edge is 10 inside and the top edge 10 above the
  // container.
  rule->setPosition(CCPoint(container.width - (1.f - anchor.x) * button.width - mx,
                            container.height - (1.f - anchor.y) * button.height - my));
  rule->setVisible(true);
  rule->setTouchEnabled(true);
  rule->setUserDataInt(static_cast<unsigned>(record.id()));
  rule->addTouchEventListener(this, toucheventselector(LMActivityCenterMainUI::onTouchRule));
}

// ---- Red dots and pictures ------------------------------------------------------------------

void LMActivityCenterMainUI::setTabRedDots(int a, int b) {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  // A negative argument leaves that tab's dot unchanged, so callers can update one tab at a time.
  if (a >= 0 && m_pFirstTabRedDot != nullptr) {
    const int c = manager != nullptr ? manager->countClaimableActivities() : 0;
    // The first dot has two causes: a red item, or an activity the manager counts as claimable.
    // Only the second puts a number on it, so a dot without a number is possible. 7 shows as "7",
    // and 100 or more as "99+".
    m_pFirstTabRedDot->setVisible(a >= 1 || c >= 1);
    Label* number = nullptr;
    if (getChildAs(m_pFirstTabRedDot, number, "Label_reddot")) {
      number->setVisible(c >= 1);
      if (c >= 1) number->setText(c < 100 ? std::to_string(c) : std::string("99+"));
    }
  }
  if (b >= 0 && m_pSecondTabRedDot != nullptr) m_pSecondTabRedDot->setVisible(b >= 1);
}

// Repaints the dots on the existing items without rebuilding the lists. It serves as an event
// handler and is also called directly with null, so the parameter is not used.
bool LMActivityCenterMainUI::refreshRedDots(void* /*pParam*/) {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr) return true;
  auto paint = [&](ListView* list, const std::vector<int32_t>& ids) {
    int count = 0;
    if (list == nullptr || list->getItems() == nullptr) return count;
    const unsigned items = list->getItems()->count();
    // Stops at the shorter of the two, because the id list may have changed since the items were
    // built.
    for (unsigned i = 0; i < items && i < ids.size(); ++i) {
      const bool red = manager->hasRedDot(ids[i]);
      Widget* dot = nullptr;
      if (getChildAs(list->getItem(i), dot, "Img_reddot")) dot->setVisible(red);
      count += red ? 1 : 0;
    }
    return count;
  };
  setTabRedDots(paint(m_pFirstList, manager->m_vecActivityIDDisplay), -1);
  setTabRedDots(-1, paint(m_pSecondList, manager->m_vecNoticeIDDisplay));
  // A different event from the one that triggers this handler, so sending it does not by itself
  // start another refresh.
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_READ_STATE_CHANGED, nullptr);
  return true;
}

// Shows the current activity again if the downloaded file is its banner or its content picture;
// other downloads are ignored. pParam is the downloaded name as a C string.
bool LMActivityCenterMainUI::onTextureDownloaded(void* pParam) {
  const char* name = static_cast<const char*>(pParam);
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nCurrentActivityID);
  if (name == nullptr || record == nullptr) return true;
  // The picture's address, and so the name of the file it was saved as, is in lower case.
  const std::string text = AcLower(name);
  const std::string banner = AcLower(record->banner());
  const std::string picture = AcLower(record->pictruecontent());
  // The downloaded name may be longer than the record's, so a substring is enough. The empty
  // checks matter: find with an empty string matches at 0, and every download would then reload
  // the content.
  if ((!banner.empty() && text.find(banner) != std::string::npos) ||
      (!picture.empty() && text.find(picture) != std::string::npos))
    showActivityContentByID(m_nCurrentActivityID);
  return true;
}

bool LMActivityCenterMainUI::onExchangeInfo(void* pParam) {
  // Exchange data goes to the module of kind 5 only if it has been built; otherwise it is dropped.
  // The list is laid out again because the module's height may have changed.
  if (LMActivityModuleBase* exchange = cachedModule(5)) {
    exchange->handleExchangeInfo(pParam);
    if (m_pContentList != nullptr) m_pContentList->refreshView();
  }
  return true;
}

// Exactly one of the two is meant to be visible: the module panel or the "no activity" picture.
void LMActivityCenterMainUI::showNoActivity(bool bShow) {
  LM_LOG(NOVA::LOG_EVENT, kMainUiTag, "showNoActivity bShow:%d", bShow ? 1 : 0);
  activityShowWidget(m_pModulePanel, !bShow);
  activityShowWidget(m_pNoActivity, bShow);
}

// Opens a tab and one of its activities from outside. -1 does nothing, 2 picks the second tab,
// other positive values the first, and 0 stays on the current tab but still selects an item. When
// the tab changes, switchMainTab first shows that tab's remembered item, and the requested one
// then replaces it.
void LMActivityCenterMainUI::selectTab(int nTab, int nActivityID) {
  if (nTab == -1) return;
  if (nTab == 2 || nTab > 0) {
    Widget* target = nullptr;
    getChildAs(m_pPanelMid, target, nTab == 2 ? "Img_tabF2" : "Img_tabF1");
    switchMainTab(nTab == 2 ? 2 : 1, target != nullptr ? target->getPosition() : CCPoint());
  }
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr) return;
  // Chosen after the switch above, so the id is searched for in the tab that is now current. An id
  // that is not positive or not in that list falls back to the first item.
  const std::vector<int32_t>& ids =
      m_emCurrentMainTabIndex == 2 ? manager->m_vecNoticeIDDisplay : manager->m_vecActivityIDDisplay;
  int index = 0;
  if (nActivityID > 0) {
    auto it = std::find(ids.begin(), ids.end(), nActivityID);
    if (it != ids.end()) index = static_cast<int>(it - ids.begin());
  }
  showActivityContent(index);
}
