// The match list of the lobby's match panel.
#include "Display/OuterMain/MatchView/LMMatchDialog.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/MatchView/IRecipientOuterMatchView.h"
#include "Display/OuterMain/MatchView/LMMatchItem.h"
#include "Source/GUI/CustomListView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

// Fills a lobby panel with the series of one match, chosen through a strip of tabs.
// setTabSelection rebuilds the tabs and selects one, which stores m_nCurrentMatchID and requests
// its series; the reply reaches onMatchSeries, and fillList turns the series into rows with one
// LMMatchItem each. A timer repeats an unanswered request once and then shows the failure panel.
// init has to run before these steps, since it finds the widgets and templates they use. Replies
// are accepted only while the match data's current match is the selected one.
constexpr const char* kMatchDialogIcons = "image/Icon/SelectPlay/";
constexpr const char* kMatchDialogScrollThumb = "image/Icon/Utility/main_scrollbar_1.png";
constexpr const char* kMatchDialogScrollChannel = "image/Icon/Utility/main_scrollbar_2.png";
constexpr const char* kMatchDialogRecommendEffect = "PC_tuijian";
// The list's heights with and without the tab strip.
constexpr float kMatchListWidth = 598.f;
// The taller list is used when exactly one tab exists and the strip is hidden, the shorter one in
// all other cases.
constexpr float kMatchListTall = 520.f;
constexpr float kMatchListShort = 473.f;

cocos2d::CCScheduler* MatchDialogScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Null covers both a missing name and a widget of another type.
template <class T>
T* MatchDialogChild(Widget* pParent, const char* szName) {
  return dynamic_cast<T*>(NDisplay::FindNamedWidget(pParent, szName));
}

LMOuterGameData* MatchDialogOuter() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }

}  // namespace

LMMatchDialog::LMMatchDialog(Widget* pRoot, IRecipientOuterMatchView* pHost) : COuterMatchViewBase(pRoot, pHost) {}

// Removes the timer, then stops and releases the row objects and the loading sprite.
LMMatchDialog::~LMMatchDialog() {
  MatchDialogScheduler()->unscheduleAllForTarget(this);
  releaseItems();
  stopLoadingPanel();
}

// Finds the widgets and prepares the list once a root is available. Missing parts are mostly just
// logged, and later methods test for them before use.
void LMMatchDialog::init() {
  if (!m_pRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  m_pPanelFailed = MatchDialogChild<Layout>(m_pRoot, "Panel_loadingFail_SelectRoom02");
  if (m_pPanelFailed)
    m_pPanelFailed->setVisible(false);
  else
    NDisplay::LogNullMember("m_pPanelFailed");
  m_pPanelItem = MatchDialogChild<Layout>(m_pRoot, "Panel_Item_SelectRoom02");
  if (!m_pPanelItem) NDisplay::LogNullMember("m_pPanelItem");
  m_pPanelItemTemplate = MatchDialogChild<Layout>(m_pRoot, "Panel_OneItem_SelectRoom02");
  if (m_pPanelItemTemplate)
    m_pPanelItemTemplate->setVisible(false);
  else
    NDisplay::LogNullMember("m_pPanelItemTemplate");
  m_pPanelItemEmptyTemplate = MatchDialogChild<Layout>(m_pRoot, "Panel_OneItem_Empty_SelectRoom02");
  if (!m_pPanelItemEmptyTemplate) NDisplay::LogNullMember("m_pPanelItemEmptyTemplate");
  m_pPanelTabTemplate = MatchDialogChild<Layout>(m_pRoot, "Panel_Match_Tab_01");
  if (!m_pPanelTabTemplate) NDisplay::LogNullMember("m_pPanelTabTemplate");
  m_pTabStrip = MatchDialogChild<cocos2d::ui::ImageView>(m_pRoot, "Img_Tab_SelectRoom02_bg");
  // Tabs are added to the strip only by buildTabs, so anything the layout placed there is removed
  // first.
  if (m_pTabStrip) m_pTabStrip->removeAllChildren();
  m_pModeTitle = MatchDialogChild<cocos2d::ui::ImageView>(m_pRoot, "Img_SessionTitle_02");
  m_pList = MatchDialogChild<cocos2d::ui::CustomListView>(m_pRoot, "ListView_Item_SelectRoom02");
  m_pLoadingPanel = MatchDialogChild<Layout>(m_pRoot, "Panel_loading_SelectRoom02");
  if (m_pList) {
    m_pList->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
    m_pList->setGravity(static_cast<cocos2d::ui::ListViewGravity>(0));
    m_pList->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(kMatchDialogScrollThumb),
                                      cocos2d::CCScale9Sprite::create(kMatchDialogScrollChannel), 0, 10, 0.91f);
    m_pList->setZOrder(1);
    m_pList->setEnableAutoItemVisible(true);
    m_pList->setTranslucentBorderDirty(false);
    m_pList->setTranslucentBorderEnable(false);
    m_pList->setButtomTranslucentBorderPercent(0.15f);
    m_pList->setUpperTranslucentBorderPercent(0.98f);
    m_pList->removeAllItems();
    // pushBackDefaultItem in fillList copies this model, so it must be set before the first list
    // is filled.
    m_pList->setItemModel(m_pPanelItemTemplate);
  }
  NDisplay::BindTouch(this, NDisplay::FindNamedWidget(m_pRoot, "Button_Retry_SelectRoom02"),
                      toucheventselector(LMMatchDialog::onRetry));
}

// ---------------------------------------------------------------------------- panel states

void LMMatchDialog::showItems() {
  // Items, failure and loading are three exclusive states; each of these methods shows its own
  // panel and hides the other two.
  stopLoadingPanel();
  NDisplay::ShowWidget(m_pPanelFailed, false, "Panel_loadingFail_SelectRoom02");
  NDisplay::ShowWidget(m_pPanelItem, true, "Panel_Item_SelectRoom02");
}

void LMMatchDialog::showFailure() {
  NDisplay::ShowWidget(m_pPanelItem, false, "Panel_Item_SelectRoom02");
  stopLoadingPanel();
  NDisplay::ShowWidget(m_pPanelFailed, true, "Panel_loadingFail_SelectRoom02");
}

void LMMatchDialog::showLoadingPanel() {
  NDisplay::ShowWidget(m_pPanelFailed, false, "Panel_loadingFail_SelectRoom02");
  NDisplay::ShowWidget(m_pPanelItem, false, "Panel_Item_SelectRoom02");
  // A repeated request calls this while loading is already visible; the flag keeps the sprite from
  // being started twice.
  if (m_bLoadingShown) return;
  m_bLoadingShown = true;
  if (!m_pPanelLoading) m_pPanelLoading = RegionLoadingSprite::create();
  if (m_pPanelLoading) m_pPanelLoading->startOnWidget(m_pLoadingPanel, false, 0.6f);
}

void LMMatchDialog::stopLoadingPanel() {
  m_bLoadingShown = false;
  if (!m_pPanelLoading) return;
  m_pPanelLoading->stopOnWidget();
  // Gives up the dialog's reference and clears the pointer, so that the next wait creates a new
  // sprite.
  m_pPanelLoading->release();
  m_pPanelLoading = nullptr;
}

// ---------------------------------------------------------------------------- requests

void LMMatchDialog::scheduleCheck() {
  cocos2d::CCScheduler* scheduler = MatchDialogScheduler();
  // Dropping any earlier check first means that one timer runs at most and that each request gets
  // the full waiting time.
  scheduler->unscheduleSelector(schedule_selector(LMMatchDialog::checkRspTimeout), this);
  scheduler->scheduleSelector(schedule_selector(LMMatchDialog::checkRspTimeout), this, kCheckSeconds, false);
}

void LMMatchDialog::unscheduleCheck() {
  MatchDialogScheduler()->unscheduleSelector(schedule_selector(LMMatchDialog::checkRspTimeout), this);
}

// Each showing asks the server again instead of relying on the rows from last time.
void LMMatchDialog::onShow() {
  if (m_pRoot) retry();
}

void LMMatchDialog::onRetry(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) retry();
}

void LMMatchDialog::retry() {
  if (m_pHost) {
    // A negative id means no tab has been selected yet, so the match list is requested rather than
    // the series of one match.
    if (m_nCurrentMatchID < 0)
      m_pHost->reqMatchList();
    else
      m_pHost->reqMatchSeries(m_nCurrentMatchID);
  }
  showLoadingPanel();
  scheduleCheck();
  m_bCheckArmed = true;
}

// Used when a tab is selected. Arming the check allows one repeat, as in retry, but without a
// selected match nothing is sent.
void LMMatchDialog::requestTabSeries() {
  if (m_nCurrentMatchID < 0) return;
  if (m_pHost) m_pHost->reqMatchSeries(m_nCurrentMatchID);
  showLoadingPanel();
  m_bCheckArmed = true;
  scheduleCheck();
}

// The first tick after a request finds the flag armed, sends the request again and clears the
// flag; the second tick finds it cleared and gives up through onFailure. The timer is removed
// first, so it goes on only if the repeat schedules it anew.
void LMMatchDialog::checkRspTimeout(float) {
  unscheduleCheck();
  if (!m_bCheckArmed) {
    onFailure();
    return;
  }
  // With no match selected there is no series request to repeat, so the failure panel appears on
  // the first tick.
  if (m_nCurrentMatchID < 0) {
    showFailure();
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s: m_nCurrentMatchID < 0", "LMMatchDialog::checkRspTimeout");
    return;
  }
  showLoadingPanel();
  if (m_pHost) m_pHost->reqMatchSeries(m_nCurrentMatchID);
  scheduleCheck();
  m_bCheckArmed = false;
}

// Besides switching panels, hides the error label and ends the wait by removing the timer.
void LMMatchDialog::onFailure() {
  showFailure();
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pPanelFailed, "Label_error"), false, "Label_error");
  unscheduleCheck();
  m_bCheckArmed = false;
}

// Rebuilds the whole list from the match data, then ends the wait so that a pending tick cannot
// replace the rows with the failure panel.
void LMMatchDialog::onSuccess() {
  showItems();
  fillList();
  unscheduleCheck();
  m_bCheckArmed = false;
}

bool LMMatchDialog::onMatchSeries(LMFramework::LMEventParam* pParam) {
  // Prevents a reply for a tab the player has already left from filling the list under the new
  // tab. False tells the caller that the event was not used here.
  if (LMMatchDataManager::getInstance()->getCurMatchId() != m_nCurrentMatchID) return false;
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // An event of another type is treated like an error result.
  if (!param || param->m_nResultID != 0)
    onFailure();
  else
    onSuccess();
  return true;
}

// Takes the same path as a successful reply, so every row is created again rather than updated in
// place.
bool LMMatchDialog::onItemInfoChanged() {
  if (LMMatchDataManager::getInstance()->getCurMatchId() != m_nCurrentMatchID) return false;
  onSuccess();
  return true;
}

// ---------------------------------------------------------------------------- the list

void LMMatchDialog::releaseItems() {
  std::vector<LMMatchItem*> items;
  // Swapping first leaves the member empty before any item is released, so nothing can reach a
  // released item through m_vecItems.
  items.swap(m_vecItems);
  for (LMMatchItem* item : items) {
    // Release only drops this dialog's reference, so the timers are stopped explicitly beforehand.
    item->stopTimers();
    item->release();
  }
}

void LMMatchDialog::fillList() {
  // Works on its own copy, which stays the same while rows and items are created below.
  const std::vector<TSeriesInfo> series = LMMatchDataManager::getInstance()->getAllSeriesInfo();
  if (m_pList) m_pList->removeAllItems();
  releaseItems();
  if (!m_pList) return;
  // A spacer of height 10 goes in front of the rows and another, at the template's own height,
  // after them. With both present, series 0 sits at list position 1, which selectRecommendedItem
  // counts on.
  if (m_pPanelItemEmptyTemplate) {
    Widget* top = m_pPanelItemEmptyTemplate->clone();
    top->setSize(cocos2d::CCSize(m_pPanelItemEmptyTemplate->getSize().width, 10.f));
    top->setVisible(true);
    m_pList->pushBackCustomItem(top);
  } else {
    NDisplay::LogNullMember("pEmptyPanel");
  }
  for (size_t i = 0; i < series.size(); ++i) {
    if (!m_pPanelItemTemplate) break;
    m_pList->pushBackDefaultItem();
    // The row just added is the last one in the list. It is copied from a hidden template and
    // therefore has to be made visible.
    Widget* row = m_pList->getItem(m_pList->getItems()->count() - 1);
    if (!row) continue;
    row->setVisible(true);
    row->setUserDataInt(static_cast<unsigned>(i));
    // The tag separates series rows from spacers and lets selectRecommendedItem find a row by its
    // series index.
    row->setTag(kItemTagBase + static_cast<int>(i));
    // The reference from new belongs to m_vecItems and is given up in releaseItems.
    m_vecItems.push_back(new LMMatchItem(row, series[i].nSeriesId, m_pHost));
  }
  if (m_pPanelItemEmptyTemplate) {
    Widget* bottom = m_pPanelItemEmptyTemplate->clone();
    bottom->setVisible(true);
    m_pList->pushBackCustomItem(bottom);
  }
  selectRecommendedItem();
}

// Clears earlier marks, then for a challenge match picks the first series that suits the player's
// beans and game type, scrolls to it and adds an effect. If none suits, series 0 stays selected.
void LMMatchDialog::selectRecommendedItem() {
  m_nSelectedIndex = 0;
  if (!m_pList) return;
  cocos2d::CCArray* children = m_pList->getItems();
  const int childCount = children ? static_cast<int>(children->count()) : 0;
  for (int index = 0; index < childCount; ++index) {
    auto* row = dynamic_cast<Widget*>(children->objectAtIndex(static_cast<unsigned>(index)));
    // Removes the effect left by an earlier call, so effects do not pile up on a row.
    if (row && row->getTag() >= kItemTagBase) NDisplay::RemoveChildrenByTag(row, kRecommendTag);
  }
  for (LMMatchItem* item : m_vecItems) item->setSelected(false);
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  // Other match types end here, with no row selected and no effect.
  if (matches->getMatchInfoById(matches->getCurMatchId()).nMatchType != E_MT_CHALLENGE) return;
  LMOuterGameData* outer = MatchDialogOuter();
  // The shared mode index is updated only while this panel is visible, so a hidden dialog does not
  // overwrite it.
  if (m_pRoot && m_pRoot->isVisible()) outer->m_nCurSelectPlayModeIndex = m_nModeIndex;
  const std::vector<TSeriesInfo>& series = matches->getAllSeriesInfo();
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0);
  const int64_t beans = self ? self->m_n64Bean : 0;
  for (size_t i = 0; i < series.size(); ++i) {
    const LMOneSceneData* scene = outer->getSceneDataBySceneID(series[i].nSceneId);
    if (!scene) continue;
    if (beans < scene->n64BeanPromoLow) continue;
    // The lower limit is included and the upper one is not: with limits 1000 and 5000, 4999 beans
    // fit and 5000 do not. An upper value of -1 means there is no limit.
    if (scene->n64BeanPromoUp != -1 && beans >= scene->n64BeanPromoUp) continue;
    if (LMDataManager::getModeCategory(scene->nPlayMode) == outer->m_nCurSelectGameType) {
      m_nSelectedIndex = static_cast<int>(i);
      // The first match wins, so the order of the series decides between overlapping ranges.
      break;
    }
  }
  if (series.empty() || m_vecItems.empty()) return;
  if (m_nSelectedIndex < static_cast<int>(m_vecItems.size())) m_vecItems[m_nSelectedIndex]->setSelected(true);
  m_pList->refreshView();
  m_pList->scrollToPercent(1.0f);
  // The added 1 steps over the top spacer. Series 4 is at position 5 and causes no extra
  // scrolling, while series 5 at position 6 is brought to the top.
  if (childCount > 2 && m_nSelectedIndex + 1 > 5) m_pList->scrollItemToTop(m_nSelectedIndex + 1);
  // Two of the children are the spacers. With three series there are five children, so indexes 0
  // to 2 pass and 3 would stop here.
  if (m_nSelectedIndex >= childCount - 2) return;
  Widget* row = nullptr;
  for (int index = 0; index < childCount && !row; ++index) {
    auto* each = dynamic_cast<Widget*>(children->objectAtIndex(static_cast<unsigned>(index)));
    // Searches by tag rather than by position, so the spacers cannot be taken for the row.
    if (each && each->getTag() == kItemTagBase + m_nSelectedIndex) row = each;
  }
  if (!row) return;
  const std::string path = std::string("image/CCB/CCBEffect/") + kMatchDialogRecommendEffect + ".ccbi";
  if (CCSpriteCCB* effect = CCSpriteCCB::createByCcbi(path.c_str())) {
    row->addChild(effect, 0, kRecommendTag);
    effect->setScaleX(1.0509f);
    effect->setScaleY(1.1282f);
    effect->setPosition(cocos2d::CCPoint(296, 46));
    effect->runAnimation(kMatchDialogRecommendEffect, true, true, true);
  }
}

// ---------------------------------------------------------------------------- tabs

void LMMatchDialog::setTabSelection(int nModeIndex, int nSessionIndex) {
  m_nModeIndex = nModeIndex;
  m_nSessionIndex = nSessionIndex;
  buildTabs();
}

// Tabs carry their index as tag, which buildTabs sets on creation.
Widget* LMMatchDialog::getTabWidget(int nIndex) const {
  return m_pTabStrip ? dynamic_cast<Widget*>(m_pTabStrip->getChildByTag(nIndex)) : nullptr;
}

void LMMatchDialog::buildTabs() {
  LMOuterGameData* outer = MatchDialogOuter();
  // The shared lobby data must name panel 2 as the one shown; otherwise the existing tabs stay and
  // nothing is requested.
  if (outer->m_nCurShownSelectPlayPanel != 2) return;
  if (m_pTabStrip) m_pTabStrip->removeAllChildren();
  m_vecTabs.clear();
  int toSelect = 0;
  SESSION_CFG& cfg = outer->m_SessionCfg;
  const std::vector<TMatchInfo>& matches = LMMatchDataManager::getInstance()->getAllMatchInfo();
  if (m_nModeIndex >= 0 && m_nModeIndex < static_cast<int>(cfg.vecModeBtnCfg.size())) {
    const MODE_BTN_CFG& mode = cfg.vecModeBtnCfg[static_cast<size_t>(m_nModeIndex)];
    if (m_pModeTitle)
      m_pModeTitle->loadTexture((std::string(kMatchDialogIcons) + "mode_title_" + mode.strResource + ".png").c_str());
    for (size_t k = 0; k < mode.vecSessionBtnCfgPtr.size(); ++k) {
      const SESSION_BTN_CFG* session = mode.vecSessionBtnCfgPtr[k];
      if (!session) continue;
      // Tabs follow the order of the mode's sessions. A session whose match is not in the match
      // data adds no tab.
      for (const TMatchInfo& match : matches)
        if (match.nMatchId == session->nMatchId) m_vecTabs.push_back(match);
      if (k < mode.vecSessionBtnCfgIndex.size() && mode.vecSessionBtnCfgIndex[k] == m_nSessionIndex &&
          !m_vecTabs.empty())
        toSelect = static_cast<int>(m_vecTabs.size()) - 1;
    }
  }
  m_nTabCount = static_cast<int>(m_vecTabs.size());
  if (!m_pTabStrip || !m_pPanelTabTemplate) {
    if (!m_pPanelTabTemplate) NDisplay::LogNullMember("m_pPanelTabTemplate");
    return;
  }
  // Shares 612 among the tabs with 2 kept back for each. Three tabs give 606 / 3 = 202 and x
  // offsets of -305, -101 and 103. The test for 0 avoids a division by zero.
  const int width = m_nTabCount > 0 ? (612 - 2 * m_nTabCount) / m_nTabCount : 0;
  for (int i = 0; i < m_nTabCount; ++i) {
    Widget* tab = m_pPanelTabTemplate->clone();
    tab->setVisible(true);
    for (const SESSION_BTN_CFG& session : cfg.vecSessionBtnCfg) {
      if (session.nMatchId == 0 || session.nMatchId != m_vecTabs[static_cast<size_t>(i)].nMatchId) continue;
      const std::string base = std::string(kMatchDialogIcons) + "match_title_" + session.strResource;
      // The order matches the picture numbers 1 to 4 that setTabState switches, so the two must
      // change together.
      const std::string pictures[4] = {base + ".png", base + "_mouseover.png", base + "_down.png",
                                       base + "_normal.png"};
      for (int n = 0; n < 4; ++n) {
        const std::string name = "Img_words_" + std::to_string(n + 1);
        if (auto* words = MatchDialogChild<cocos2d::ui::ImageView>(tab, name.c_str()))
          words->loadTexture(pictures[n].c_str());
      }
    }
    tab->setSize(cocos2d::CCSize(static_cast<float>(width), m_pPanelTabTemplate->getSize().height));
    // The offsets count from the strip's anchor point, its middle.
    tab->setPosition(cocos2d::CCPoint(static_cast<float>(i * (width + 2) - 305), -22.f));
    tab->setTag(i);
    tab->setTouchEnabled(true);
    tab->addTouchEventListener(this, toucheventselector(LMMatchDialog::onTabTouch));
    m_pTabStrip->addChild(tab);
  }
  Widget* tabPanel = NDisplay::FindNamedWidget(m_pRoot, "Panel_Tab_SelectRoom02");
  // A single tab needs no strip, but it is still created and selected below, because that
  // selection is what requests its series.
  const bool strip = m_nTabCount != 1;
  NDisplay::ShowWidget(tabPanel, strip, "Panel_Tab_SelectRoom02");
  m_pTabStrip->setVisible(strip);
  const float height = strip ? kMatchListShort : kMatchListTall;
  if (m_pList && m_pList->getSize().height != height) {
    m_pList->setSize(cocos2d::CCSize(kMatchListWidth, height));
    m_pList->setTranslucentBorderEnable(false);
  }
  // Selecting in code takes the same path as a finished touch. With no tabs there is no widget to
  // find, so no request goes out and the earlier match id stays.
  if (Widget* selected = getTabWidget(toSelect)) onTabTouch(selected, cocos2d::ui::TOUCH_EVENT_ENDED);
}

// The state is not stored anywhere; it is read back from whichever background picture is visible.
// The result is 0 when none is.
int LMMatchDialog::tabState(Widget* pTab) const {
  for (int n = 1; n <= 4; ++n) {
    const std::string name = "Img_Tab_" + std::to_string(n);
    Widget* image = NDisplay::FindNamedWidget(pTab, name.c_str());
    if (image && image->isVisible()) return n;
  }
  return 0;
}

// Shows the background and words of one state and hides those of the other three, which keeps
// tabState's answer unambiguous.
void LMMatchDialog::setTabState(Widget* pTab, int nState) {
  for (int n = 1; n <= 4; ++n) {
    const std::string back = "Img_Tab_" + std::to_string(n);
    const std::string words = "Img_words_" + std::to_string(n);
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(pTab, back.c_str()), n == nState, back.c_str());
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(pTab, words.c_str()), n == nState, words.c_str());
  }
}

void LMMatchDialog::onTabTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* tab = dynamic_cast<Widget*>(pSender);
  if (!tab) return;
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED: {
      const int index = tab->getTag();
      for (int i = 0; i < m_nTabCount; ++i)
        if (Widget* each = getTabWidget(i)) setTabState(each, i == index ? kTabSelected : kTabNormal);
      // The new id has to be stored before requestTabSeries, which sends m_nCurrentMatchID.
      if (index >= 0 && index < static_cast<int>(m_vecTabs.size()))
        m_nCurrentMatchID = m_vecTabs[static_cast<size_t>(index)].nMatchId;
      requestTabSeries();
      break;
    }
    case cocos2d::ui::TOUCH_EVENT_BEGAN:
      // The selected tab keeps its look when pressed again, though the finished touch still
      // requests its series anew.
      if (tabState(tab) != kTabSelected) setTabState(tab, kTabPressed);
      break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN:
      // Hovering only moves a tab between normal and over, so a selected or pressed tab is left
      // alone.
      if (tabState(tab) == kTabNormal) setTabState(tab, kTabOver);
      break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT:
      if (tabState(tab) == kTabOver) setTabState(tab, kTabNormal);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------- other operations

void LMMatchDialog::onClose() {
  if (m_pList && m_pList->getItems()) {
    cocos2d::CCArray* children = m_pList->getItems();
    // Clears the rows' touch listeners before the row objects are released, so a row that outlives
    // its place in the list no longer calls its former listener.
    for (unsigned i = 0; i < children->count(); ++i)
      if (auto* row = dynamic_cast<Widget*>(children->objectAtIndex(i))) row->addTouchEventListener(nullptr, nullptr);
    m_pList->removeAllItems();
  }
  releaseItems();
}

// Stops the row timers but keeps the rows; the reply to the request sent by the next onShow builds
// new ones.
void LMMatchDialog::onHide() {
  for (LMMatchItem* item : m_vecItems) item->stopTimers();
}

void LMMatchDialog::onNoticeListBorderDirty() {
  if (m_pList) m_pList->setTranslucentBorderDirty(true);
}

void LMMatchDialog::onNoticeListBorderEnable(bool bEnable) {
  if (m_pList) m_pList->setTranslucentBorderEnable(bEnable);
}

// Switches the borders on and marks them dirty in one step, whereas the two notice methods above
// each change just one of these settings.
void LMMatchDialog::enableListBorders() {
  if (!m_pList) return;
  m_pList->setTranslucentBorderEnable(true);
  m_pList->setTranslucentBorderDirty(true);
}

// Updates the numbers in the existing rows without a request from this dialog or a rebuild, so
// selection and scroll position stay as they are.
void LMMatchDialog::refreshOnlineNumbers() {
  for (LMMatchItem* item : m_vecItems) item->refreshPlayerNumber();
}
