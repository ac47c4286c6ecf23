// The detail panel of one match series.
#include "Display/OuterMain/MatchView/LMMatchDetailDialog.h"

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Controller/HoverCursor.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/MatchView/IRecipientOuterMatchView.h"
#include "GameLogic/Logic/BehaviorOuterMatchSeries.h"
#include "Source/GUI/CustomListView.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

// Shows one match series at a time in a widget tree it is given and does not create. showSeries is
// the entry: it either draws the detail already held by LMMatchDataManager or asks the host for it
// and waits under a timer. Replies and timer ticks end in onSuccess, which rebuilds tabs and
// content, or onFailure, which shows the time-out panel. The current series id and tab index are
// the shared state that drawing and button handlers read. Match records are looked up again from
// the manager on each use, and bindWidgets must find the widgets before anything can be drawn.
const char* const LMMatchDetailDialog::kBottomButtons[6] = {
    "Btn_JoinForFree_MD", "Btn_SignUp_MD", "Btn_WillOpenSoon_MD", "Btn_AlreadyJoin_MD", "Btn_Playing_MD", "Btn_End_MD"};

namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

// Indexed by the kTab values. A series without ranking shows just the first three names, so the
// ranking has to stay last.
const char* const kDetailTabNames[4] = {"概  述", "规  则", "奖  励", "排  行"};
// Paired by position with the six "$"-separated pieces of the series description, so the order
// here must match the order of that text.
const char* const kDetailOverviewHeads[6] = {"赛事名称：", "报名时间：", "比赛时间：",
                                             "报名条件：", "参赛人数：", "赛事玩法："};
// Cup pictures for list rows 0, 1 and 2; fillCup checks the index before reading this array.
const char* const kDetailCups[3] = {"image/UI/MatchDetail_pc/jinbei_tzs.png", "image/UI/MatchDetail_pc/yinbei_tzs.png",
                                    "image/UI/MatchDetail_pc/tongbei_tzs.png"};
// String table ids for the place texts: the first is filled with one number, the second with the
// two ends of a range.
constexpr uint32_t kDetailTextPlace = 221;
constexpr uint32_t kDetailTextPlaces = 222;
constexpr float kDetailListWidth = 515.f;

cocos2d::CCScheduler* DetailScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Gives null both when no widget has the name and when it has another type, so each result needs a
// test before use.
template <class T>
T* DetailChild(Widget* pParent, const char* szName) {
  return dynamic_cast<T*>(NDisplay::FindNamedWidget(pParent, szName));
}

// A missing label is logged and skipped, so one absent node in the layout does not stop the rest
// of a row from being filled.
void DetailText(Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = DetailChild<cocos2d::ui::Label>(pParent, szName))
    label->setText(text);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

LMOuterGameData* DetailOuter() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }

// A place text of the string table; its placeholders take the numbers (never a printf format).
std::string PlaceText(uint32_t id, std::initializer_list<FormatArg> args) {
  std::string text = StringUtil::formatText(DetailOuter()->getStringByID(id), args);
  // Keeps the result to at most 259 bytes: a text of 300 is cut to 259, while one of 259 is left
  // as it is.
  if (text.size() >= 260) text.resize(259);
  return text;
}

// Lets callers switch optional panels without testing them; a null one is logged under its member
// name instead of being dereferenced.
void ShowMember(Widget* pWidget, bool bShow, const char* szMember) {
  if (pWidget)
    pWidget->setVisible(bShow);
  else
    NDisplay::LogNullMember(szMember);
}

}  // namespace

// Passing true forces the binding through. Without a root the panel stays unbound, and showSeries
// then just records the series id and returns. No tabs appear yet either way, since the series id
// is still -1.
LMMatchDetailDialog::LMMatchDetailDialog(Widget* pRoot, IRecipientOuterMatchView* pHost) : m_pHost(pHost) {
  if (pRoot) bindWidgets(true, pRoot);
}

// Removes a pending response check and gives back the loading sprite's reference; both calls are
// harmless when there is nothing to remove.
LMMatchDetailDialog::~LMMatchDetailDialog() {
  DetailScheduler()->unscheduleAllForTarget(this);
  stopLoadingPanel();
}

// Looks up all widgets by name and resets them to their hidden starting state. The same root is
// bound again only when bRebind is set. A null pRoot together with bRebind keeps the root already
// known and repeats the lookups on it.
void LMMatchDetailDialog::bindWidgets(bool bRebind, Widget* pRoot) {
  if (pRoot == m_pRoot && !bRebind) return;
  if (pRoot) m_pRoot = pRoot;
  if (!m_pRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  m_pTabList = DetailChild<cocos2d::ui::ListView>(m_pRoot, "ListView_yeqian_MD");
  if (m_pTabList && bRebind) m_pTabList->removeAllItems();
  m_pTabTemplate = DetailChild<Layout>(m_pRoot, "Panel_dangeyeqian_MD");
  // The template itself stays hidden; buildTabs clones it and makes each clone visible.
  if (m_pTabTemplate) m_pTabTemplate->setVisible(false);
  // Needs the tab list and template found just above. During construction there is no series, so
  // it does nothing; on a later rebind it restores the tabs of the series being shown.
  buildTabs();

  m_pPanelFailed = NDisplay::FindNamedWidget(m_pRoot, "Panel_chaoshi_MD");
  ShowMember(m_pPanelFailed, false, "m_pPanelFailed");
  m_pPanelItem = DetailChild<Layout>(m_pRoot, "Panel_xiangqing_MD");
  if (!m_pPanelItem) NDisplay::LogNullMember("m_pPanelItem");
  m_pContentList = DetailChild<cocos2d::ui::CustomListView>(m_pRoot, "ListView_xiangqing_MD");
  if (m_pContentList) {
    m_pContentList->removeAllItems();
    m_pContentList->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
    m_pContentList->setGravity(static_cast<cocos2d::ui::ListViewGravity>(0));
    m_pContentList->setThumbAndChannelSprite(
        cocos2d::CCScale9Sprite::create("image/Icon/Utility/dialog_scrollbar_1.png"),
        cocos2d::CCScale9Sprite::create("image/Icon/Utility/dialog_scrollbar_2.png"), 0, 0, 1.0f);
  }
  // Row numbers restart whenever the list is emptied, here and in showTabContent.
  m_nRowCounter = 0;

  // The four row templates are hidden sources for addRow. If one is missing, its tab simply gets
  // no rows.
  m_pPanelItemOverViewTemplate = DetailChild<Layout>(m_pRoot, "Panel_dange_gaikuang_MD");
  ShowMember(m_pPanelItemOverViewTemplate, false, "m_pPanelItemOverViewTemplate");
  m_pPanelItemRuleTemplate = DetailChild<Layout>(m_pRoot, "Panel_dange_guize_MD");
  ShowMember(m_pPanelItemRuleTemplate, false, "m_pPanelItemRuleTemplate");
  m_pPanelItemAwardTemplate = DetailChild<Layout>(m_pRoot, "Panel_dange_jiangli_MD");
  ShowMember(m_pPanelItemAwardTemplate, false, "m_pPanelItemAwardTemplate");
  m_pPanelItemRankTemplate = DetailChild<Layout>(m_pRoot, "Panel_dange_paiming_MD");
  ShowMember(m_pPanelItemRankTemplate, false, "m_pPanelItemRankTemplate");
  m_pPanelRankTitle = NDisplay::FindNamedWidget(m_pRoot, "Panel_paiming_title_MD");
  ShowMember(m_pPanelRankTitle, false, "m_pPanelRankTitle");
  m_pLabelRankEmpty = NDisplay::FindNamedWidget(m_pRoot, "Label_paiming_zanwu_MD");
  ShowMember(m_pLabelRankEmpty, false, "m_pLabelRankEmpty");
  // The area on which showLoadingPanel starts the loading sprite.
  m_pLoadingPanel = NDisplay::FindNamedWidget(m_pRoot, "Panel_loading_MD");
  m_pBtnJoin = NDisplay::FindNamedWidget(m_pRoot, "Button_baoming_MD");
  ShowMember(m_pBtnJoin, false, "m_pBtnJoin");

  NDisplay::BindChild(this, m_pRoot, "Btn_guanbi_MD", toucheventselector(LMMatchDetailDialog::onClose));
  NDisplay::BindChild(this, m_pRoot, "Button_baoming_MD", toucheventselector(LMMatchDetailDialog::onJoin));
  NDisplay::BindChild(this, m_pRoot, "Button_chaoshi_MD", toucheventselector(LMMatchDetailDialog::onRetry));
  // The group has to be found before its buttons can be bound. Only the first two of the six names
  // get a handler here; the other four show a state of the game.
  m_pBottomGroup = NDisplay::FindNamedWidget(m_pRoot, "Panel_ButtomGroup_MD");
  NDisplay::BindChild(this, m_pBottomGroup, kBottomButtons[0], toucheventselector(LMMatchDetailDialog::onJoinForFree));
  NDisplay::BindChild(this, m_pBottomGroup, kBottomButtons[1], toucheventselector(LMMatchDetailDialog::onSignUp));
}

// ---------------------------------------------------------------------------- tabs

void LMMatchDetailDialog::buildTabs() {
  // The lookup's answer is trusted only if it carries the requested id. When the series is not
  // known, the method leaves the existing tabs and count untouched.
  const TSeriesInfo series = LMMatchDataManager::getInstance()->getSeriesInfoById(m_nSeriesId, 0);
  if (m_nSeriesId == -1 || series.nSeriesId != m_nSeriesId) return;
  // Set before the widget test, because showTabContent checks its tab index against this count
  // even when the tab widgets are missing.
  m_nTabCount = series.nHasRank != 0 ? 4 : 3;
  if (!m_pTabList || !m_pTabTemplate) return;
  m_pTabList->removeAllItems();
  for (int i = 0; i < m_nTabCount; ++i) {
    Widget* tab = m_pTabTemplate->clone();
    tab->setVisible(true);
    // Stores the tab's position on the clone, matching the kTab values.
    tab->setUserDataInt(static_cast<unsigned>(i));
    if (auto* label = DetailChild<cocos2d::ui::Label>(tab, "Label_yeqian_MD")) {
      label->setText(kDetailTabNames[i]);
      label->enableOutline(cocos2d::ccc4(38, 69, 140, 255), 1);
    }
    m_pTabList->pushBackCustomItem(tab);
    tab->setTouchEnabled(true);
    tab->addTouchEventListener(this, toucheventselector(LMMatchDetailDialog::onTabTouch));
  }
  // Selection comes through the list's own events, while the listener on each tab handles just the
  // hover picture.
  m_pTabList->addEventListenerListView(this, listvieweventselector(LMMatchDetailDialog::onTabListEvent));
}

void LMMatchDetailDialog::onTabTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  Widget* over = NDisplay::FindNamedWidget(dynamic_cast<Widget*>(pSender), "Img_yeqian2_MD");
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN)
    NDisplay::ShowWidget(over, true, "Img_yeqian2_MD");
  else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT)
    NDisplay::ShowWidget(over, false, "Img_yeqian2_MD");
}

// Turns a finished selection into a reload and keeps the hover picture on the tab under the list's
// current selection.
void LMMatchDetailDialog::onTabListEvent(cocos2d::CCObject*, cocos2d::ui::ListViewEventType type) {
  if (!m_pTabList) return;
  const int selected = m_pTabList->getCurSelectedIndex();
  if (type == cocos2d::ui::LISTVIEW_ONSELECTEDITEM_END) {
    // Choosing the tab that is already open does nothing, so its content is not rebuilt and no
    // request is sent.
    if (selected == m_nCurTab) return;
    m_nCurTab = selected;
    // Goes through the whole of showSeries, not just showTabContent, so that opening the ranking
    // tab can also ask for a missing ranking.
    showSeries(m_nSeriesId);
  } else if (type == cocos2d::ui::LISTVIEW_ONSELECTEDITEM_HOVER) {
    for (int i = 0; i < m_nTabCount; ++i)
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pTabList->getItem(static_cast<unsigned>(i)), "Img_yeqian2_MD"),
                           i == selected, "Img_yeqian2_MD");
  }
}

// Changes only the look of the tabs and the stored index; showTabContent fills the list. The index
// is stored even when there is no tab list, so the content can still follow it.
void LMMatchDetailDialog::selectTab(int nTab) {
  m_nCurTab = nTab;
  if (!m_pTabList) return;
  for (int i = 0; i < m_nTabCount; ++i) {
    Widget* tab = m_pTabList->getItem(static_cast<unsigned>(i));
    if (!tab) continue;
    const bool selected = i == nTab;
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(tab, "Img_yeqian3_MD"), selected, "Img_yeqian3_MD");
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(tab, "Img_yeqian1_MD"), !selected, "Img_yeqian1_MD");
    if (auto* label = DetailChild<cocos2d::ui::Label>(tab, "Label_yeqian_MD")) {
      label->setColor(selected ? cocos2d::ccc3(245, 253, 255) : cocos2d::ccc3(155, 216, 255));
      label->enableOutline(selected ? cocos2d::ccc4(38, 69, 140, 255) : cocos2d::ccc4(56, 87, 158, 255), 1);
    }
  }
}

// ---------------------------------------------------------------------------- showing

void LMMatchDetailDialog::showSeries(int32_t nSeriesId) {
  m_nSeriesId = nSeriesId;
  if (!m_pRoot) return;
  if (cocos2d::CCNode* parent = m_pRoot->getParent()) {
    // Adding the root again puts it after its siblings of equal z-order, so it is drawn over them.
    // The extra reference keeps it alive between removal and re-adding, and passing false leaves
    // its running actions and schedules in place.
    m_pRoot->retain();
    m_pRoot->removeFromParentAndCleanup(false);
    parent->addChild(m_pRoot);
    m_pRoot->release();
  }
  m_pRoot->setVisible(true);
  m_pRoot->setEnabled(true);
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  // A held detail is recognised by its own id matching the request. Id 0 is excluded, so it takes
  // the request path whatever the lookup returns.
  if (nSeriesId != 0 && matches->getSeriesDetailById(nSeriesId).nSeriesId == nSeriesId) {
    onSuccess();
  } else {
    if (m_pHost) m_pHost->reqMatchDetail(nSeriesId);
    showLoadingPanel();
    // Armed means that one repeat is still available when the timer fires.
    m_bCheckArmed = true;
    scheduleCheck();
  }
  const TSeriesInfo& series = matches->getSeriesInfoById(nSeriesId, 0);
  // Asks for the ranking from position 0 only while its tab is open and nothing is held. The reply
  // handler redraws without calling this method, so a ranking that stays empty does not cause a
  // loop of requests.
  if (matches->getPlayerRankInfoById(nSeriesId, series.tCurGame.nGameInfoId).vecPlayerRankInfo.empty() &&
      m_nCurTab == kTabRanking && m_pHost)
    m_pHost->reqGameRank(nSeriesId, 0);
}

void LMMatchDetailDialog::scheduleCheck() {
  // Removing the old entry first leaves a single check and starts the full waiting time again from
  // now.
  DetailScheduler()->unscheduleSelector(schedule_selector(LMMatchDetailDialog::checkResponse), this);
  DetailScheduler()->scheduleSelector(schedule_selector(LMMatchDetailDialog::checkResponse), this, kCheckSeconds,
                                      false);
}

void LMMatchDetailDialog::unscheduleCheck() {
  DetailScheduler()->unscheduleSelector(schedule_selector(LMMatchDetailDialog::checkResponse), this);
}

// With no reply, a request at 0 seconds leads to a repeat at 5 seconds while armed, then to
// onFailure at 10 seconds because the flag has been cleared. onSuccess and onFailure both remove
// the timer, which ends this sequence early.
void LMMatchDetailDialog::checkResponse(float) {
  unscheduleCheck();
  if (m_bCheckArmed) {
    showLoadingPanel();
    if (m_pHost) m_pHost->reqMatchDetail(m_nSeriesId);
    scheduleCheck();
  } else {
    onFailure();
  }
  m_bCheckArmed = false;
}

void LMMatchDetailDialog::onSeriesDetailRsp(int nResult) {
  if (nResult != 0)
    onFailure();
  else
    onSuccess();
}

// Ends the waiting state as well as showing the time-out panel. A successful reply arriving
// afterwards is still accepted, since onSuccess hides that panel again.
void LMMatchDetailDialog::onFailure() {
  ShowMember(m_pPanelItem, false, "m_pPanelItem");
  stopLoadingPanel();
  ShowMember(m_pPanelFailed, true, "m_pPanelFailed");
  unscheduleCheck();
  m_bCheckArmed = false;
}

// The order matters: buildTabs replaces the tab widgets and sets the count, selectTab then marks
// one of the new tabs, and showTabContent relies on the new count for its range check.
void LMMatchDetailDialog::onSuccess() {
  buildTabs();
  selectTab(m_nCurTab);
  stopLoadingPanel();
  ShowMember(m_pPanelFailed, false, "m_pPanelFailed");
  ShowMember(m_pPanelItem, true, "m_pPanelItem");
  showTabContent(m_nCurTab);
  unscheduleCheck();
  m_bCheckArmed = false;
}

// When another tab is open, nothing is drawn; the ranking is read from the match data once its tab
// is selected.
void LMMatchDetailDialog::onGameRankRsp() {
  if (m_nCurTab == kTabRanking) showTabContent(kTabRanking);
}

void LMMatchDetailDialog::showLoadingPanel() {
  ShowMember(m_pPanelFailed, false, "m_pPanelFailed");
  ShowMember(m_pPanelItem, false, "m_pPanelItem");
  // The repeat in checkResponse calls this while loading is already visible; returning here avoids
  // starting the sprite a second time.
  if (m_bLoadingShown) return;
  m_bLoadingShown = true;
  if (!m_pLoading) m_pLoading = RegionLoadingSprite::create();
  if (m_pLoading) m_pLoading->startOnWidget(m_pLoadingPanel, false, 0.6f);
}

void LMMatchDetailDialog::stopLoadingPanel() {
  m_bLoadingShown = false;
  if (!m_pLoading) return;
  m_pLoading->stopOnWidget();
  // Drops the reference held since create and clears the pointer, so the next showLoadingPanel
  // makes a fresh sprite.
  m_pLoading->release();
  m_pLoading = nullptr;
}

// Adds a visible clone of the hidden template to the list and returns it for filling. Null means
// the template or the list is missing, and callers stop their loop on it.
Widget* LMMatchDetailDialog::addRow(Layout* pTemplate, const char* szMember) {
  if (!pTemplate || !m_pContentList) {
    NDisplay::LogNullMember(szMember);
    return nullptr;
  }
  Widget* row = pTemplate->clone();
  row->setVisible(true);
  row->setUserDataInt(static_cast<unsigned>(m_nRowCounter++));
  m_pContentList->pushBackCustomItem(row);
  return row;
}

// Rows 0 to 2 get their cup; for row 3 and later the cup is hidden and no texture is loaded, as
// the array has just three entries. The background is touched only for the reward rows.
void LMMatchDetailDialog::fillCup(Widget* pRow, int nIndex, bool bWithBackground) {
  auto* cup = DetailChild<cocos2d::ui::ImageView>(pRow, "Img_dange_jiangbei1_MD");
  Widget* back = bWithBackground ? NDisplay::FindNamedWidget(pRow, "Img_dange_mingci_bg_MD") : nullptr;
  const bool shown = nIndex >= 0 && nIndex < 3;
  if (cup) {
    if (shown) cup->loadTexture(kDetailCups[nIndex]);
    cup->setVisible(shown);
  }
  if (back) back->setVisible(shown);
}

// Rebuilds the list for one tab from the match data. An index outside the current tab count
// returns before anything is cleared.
void LMMatchDetailDialog::showTabContent(int nTab) {
  if (nTab < 0 || nTab >= m_nTabCount) return;
  // Cleared before the detail is checked, so when the detail is not held the list is left empty
  // rather than showing rows of another series.
  if (m_pContentList) m_pContentList->removeAllItems();
  m_nRowCounter = 0;
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  const TSeriesDetail detail = matches->getSeriesDetailById(m_nSeriesId);
  if (detail.nSeriesId != m_nSeriesId || m_nSeriesId == 0) return;
  const TSeriesInfo series = matches->getSeriesInfoById(m_nSeriesId, 0);
  // All six buttons are hidden for every tab; the overview case alone brings one back, through
  // refreshBottomButtons.
  for (const char* name : kBottomButtons)
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pBottomGroup, name), false, name);
  ShowMember(m_pPanelRankTitle, false, "m_pPanelRankTitle");
  ShowMember(m_pLabelRankEmpty, false, "m_pLabelRankEmpty");
  // The default height; the ranking case below reduces it to 230 while its title is in use.
  if (m_pContentList) m_pContentList->setSize(cocos2d::CCSize(kDetailListWidth, 260.f));
  switch (nTab) {
    case kTabOverview: {
      std::vector<std::string> pieces;
      StringUtil::split(detail.strDesc, "$", pieces);
      // Forces exactly six pieces for the six headings: a description with two pieces gains four
      // empty ones, and one with eight loses its last two.
      pieces.resize(6);
      for (int i = 0; i < 6; ++i) {
        Widget* row = addRow(m_pPanelItemOverViewTemplate, "m_pPanelItemOverViewTemplate");
        if (!row) break;
        DetailText(row, "Label_dange_lanmu_MD", kDetailOverviewHeads[i]);
        DetailText(row, "Label_dange_neirong_MD", pieces[static_cast<size_t>(i)]);
      }
      refreshBottomButtons();
      break;
    }
    case kTabRules: {
      ShowMember(m_pBtnJoin, false, "m_pBtnJoin");
      if (detail.strRule.empty()) break;
      std::vector<std::string> pieces;
      StringUtil::split(detail.strRule, "$", pieces);
      for (const std::string& piece : pieces) {
        Widget* row = addRow(m_pPanelItemRuleTemplate, "m_pPanelItemRuleTemplate");
        if (!row) break;
        auto* label = DetailChild<cocos2d::ui::Label>(row, "Label_dange_neirong_MD");
        if (!label) continue;
        label->setText(piece);
        const cocos2d::CCLabelFreeType* text = label->getVirtualRenderer();
        // Measured after setText, since the line count depends on the new text. Without a renderer
        // the height is taken as 0.
        const float height = text ? text->getLineHeight() * static_cast<float>(text->getStringNumLines()) : 0.f;
        label->setSize(cocos2d::CCSize(label->getSize().width, height));
        // The row grows by the text height less 20. Three lines of 24 give 72, so the row becomes
        // 52 higher than its template.
        row->setSize(cocos2d::CCSize(row->getSize().width, row->getSize().height + height - 20.f));
      }
      break;
    }
    case kTabRewards: {
      ShowMember(m_pBtnJoin, false, "m_pBtnJoin");
      LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
      // Shows at most kMaxRewardRows groups, however many the detail holds.
      const size_t rows = std::min(detail.vecBonusGroupNew.size(), static_cast<size_t>(kMaxRewardRows));
      for (size_t i = 0; i < rows; ++i) {
        const TBonusGroupNew& group = detail.vecBonusGroupNew[i];
        Widget* row = addRow(m_pPanelItemAwardTemplate, "m_pPanelItemAwardTemplate");
        if (!row) break;
        fillCup(row, static_cast<int>(i), true);
        // A group from 4 to 10 uses the range text with both numbers; a group from 1 to 1 uses the
        // single-place text with its upper value.
        DetailText(row, "Label_dange_mingci_MD",
                   group.nBonusLvlMin < group.nBonusLvlMax
                       ? PlaceText(kDetailTextPlaces,
                                   {static_cast<int>(group.nBonusLvlMin), static_cast<int>(group.nBonusLvlMax)})
                       : PlaceText(kDetailTextPlace, {static_cast<int>(group.nBonusLvlMax)}));
        // Joins the bonuses of the group into one line: 100 diamonds and 5 beans become "100钻和5豆".
        // The joining word is added only once something is already in the text.
        std::string text;
        for (const TBonusInfo& bonus : group.vecBonusInfoNew) {
          std::string one;
          if (bonus.nBonusType == E_BT_DIAMOND) {
            one = StringUtil::intToString(bonus.nNum) + "钻";
          } else if (bonus.nBonusType == E_BT_TICKET) {
            const ItemInfo* item = items ? items->find(static_cast<uint32_t>(bonus.nItemId)) : nullptr;
            // An item missing from the item table still shows its amount, with a generic name in
            // place of its own.
            one = StringUtil::intToString(bonus.nNum) + (item ? "个" + item->m_sName : std::string("个神秘物品"));
          } else if (bonus.nBonusType == E_BT_LARKBEAN) {
            one = StringUtil::intToString(bonus.nNum) + "豆";
          } else {
            // Other bonus types are left out before the joining step, so they leave no stray
            // separator. A group with no listed type gets an empty text.
            continue;
          }
          text += (text.empty() ? "" : "和") + one;
        }
        DetailText(row, "Label_dange_jiangli_MD", text);
      }
      break;
    }
    case kTabRanking: {
      ShowMember(m_pBtnJoin, false, "m_pBtnJoin");
      ShowMember(m_pPanelRankTitle, true, "m_pPanelRankTitle");
      if (m_pContentList) m_pContentList->setSize(cocos2d::CCSize(kDetailListWidth, 230.f));
      const std::vector<TPlayerRankInfo> ranks =
          matches->getPlayerRankInfoById(m_nSeriesId, series.tCurGame.nGameInfoId).vecPlayerRankInfo;
      for (size_t i = 0; i < ranks.size(); ++i) {
        Widget* row = addRow(m_pPanelItemRankTemplate, "m_pPanelItemRankTemplate");
        if (!row) break;
        fillCup(row, static_cast<int>(i), false);
        // The place shown is the position in the received list plus one, so the list order decides
        // it, not a field of the record.
        DetailText(row, "Label_dange_mingci_MD", PlaceText(kDetailTextPlace, {static_cast<int>(i + 1)}));
        DetailText(row, "Label_dange_nicheng_MD", ranks[i].strNick);
        DetailText(row, "Label_dange_jifeng_MD", StringUtil::intToString(ranks[i].nScore));
      }
      if (ranks.empty()) {
        ShowMember(m_pLabelRankEmpty, true, "m_pLabelRankEmpty");
        // Undoes the title shown above, leaving just the notice that there is no ranking.
        ShowMember(m_pPanelRankTitle, false, "m_pPanelRankTitle");
      }
      break;
    }
    default: break;
  }
}

// Shows at most one bottom button. The numbers assigned below are positions in kBottomButtons, so
// reordering that array means changing them too.
void LMMatchDetailDialog::refreshBottomButtons() {
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  if (matches->getSeriesDetailById(m_nSeriesId).nSeriesId == m_nSeriesId)
    for (const char* name : kBottomButtons)
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pBottomGroup, name), false, name);
  const TSeriesInfo series = matches->getSeriesInfoById(m_nSeriesId, 0);
  if (series.nSeriesId != m_nSeriesId || m_nSeriesId == -1) return;
  // Stays -1 for a time type or game status not handled below, and then no button is shown.
  int shown = -1;
  // For these two time types the current game's status decides. While joining is possible, a
  // player who has already joined sees button 3 and others see the sign-up button 1. A challenge
  // series always gets button 0.
  if (series.nTimeType == E_SERIES_TIMETYPE_INTERVAL || series.nTimeType == E_SERIES_TIMETYPE_TIMELIST) {
    switch (series.tCurGame.nStatus) {
      case E_GST_INIT:
      case E_GST_CREATED: shown = 2; break;
      case E_GST_CAN_JOIN:
      case E_GST_READY: shown = series.tCurGame.nIsAlreadyJoin != 0 ? 3 : 1; break;
      case E_GST_INGAME: shown = 4; break;
      case E_GST_END: shown = 5; break;
      default: break;
    }
  } else if (series.nTimeType == E_SERIES_TIMETYPE_CHALLENGE) {
    shown = 0;
  }
  if (shown >= 0)
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pBottomGroup, kBottomButtons[shown]), true, kBottomButtons[shown]);
}

// ---------------------------------------------------------------------------- buttons

void LMMatchDetailDialog::close() {
  // Only hides and disables the root. The series id and tab index are kept, which lets handlers
  // still use them after calling this.
  if (!m_pRoot) return;
  m_pRoot->setVisible(false);
  m_pRoot->setEnabled(false);
}

// Checks that the layout package is ready and that the player has enough beans before asking the
// host to join the current game.
void LMMatchDetailDialog::checkJoinGame() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMMatchSeriesDetail:::checkJoinGame begin");
  const TSeriesInfo series = LMMatchDataManager::getInstance()->getSeriesInfoById(m_nSeriesId, 0);
  CWidgetCache* cache = CWidgetCache::getInstance();
  // Without a ready layout package nothing is joined; the panel just closes.
  if (!cache || !cache->isLayoutPackageReady()) {
    close();
  } else {
    NLogic::CBehaviorOuterMatchSeries* behaviour = nullptr;
    if (!fetchLogicBehavior(&behaviour)) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "LMMatchSeriesDetail::checkJoinGame no match series unit");
      return;
    }
    int64_t diamonds = 0;
    int64_t beans = 0;
    // The behaviour works out both costs from the scene and the series' tickets. Beans are
    // compared here, while the diamond cost is handed on to the host.
    behaviour->getJoinMatchDiamondAndBean(series.nSceneId, series.vecTicketInfo, &diamonds, &beans);
    const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
    // Holding exactly the needed amount is enough. A missing player record counts as not enough
    // and leads to the shop.
    if (self && self->m_n64Bean >= beans) {
      if (m_pHost) m_pHost->onJoinGame(m_nSeriesId, series.tCurGame.nGameInfoId, static_cast<int32_t>(diamonds), 1);
    } else {
      // Records the scene for which beans are to be bought, before the shop event is sent. If the
      // scene is unknown, the earlier value stays.
      if (const LMOneSceneData* scene = DetailOuter()->getSceneDataBySceneID(series.nSceneId))
        DetailOuter()->m_uBuyBeanSceneId = scene->unSceneID;
      LMFramework::LMEventParamBase param;
      param.nParam1 = 3;
      param.bParam1 = false;
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_ROUND, &param);
      close();
      return;
    }
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMMatchSeriesDetail:::checkJoinGame end");
}

void LMMatchDetailDialog::onClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) close();
}

void LMMatchDetailDialog::onJoin(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Closing first is fine because close keeps the series id that the lookup below needs.
  close();
  const TSeriesInfo series = LMMatchDataManager::getInstance()->getSeriesInfoById(m_nSeriesId, 0);
  if (m_nSeriesId != -1 && series.nSeriesId == m_nSeriesId && m_pHost) m_pHost->enterScene(series.nSceneId);
}

void LMMatchDetailDialog::onRetry(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (ShowCursorForHover(type)) return;
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  showLoadingPanel();
  // Asks for the series of the current match, not for this series' detail. If nothing ends the
  // wait within 5 seconds, checkResponse then sends the detail request, since the check is armed
  // again below.
  if (m_pHost) m_pHost->reqMatchSeries(LMMatchDataManager::getInstance()->getCurMatchId());
  scheduleCheck();
  m_bCheckArmed = true;
}

void LMMatchDetailDialog::onJoinForFree(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const TSeriesInfo series = LMMatchDataManager::getInstance()->getSeriesInfoById(m_nSeriesId, 0);
  // Goes straight to the scene without the bean check that onSignUp makes, and only if the match
  // data still knows the series.
  if (m_pHost && series.nSeriesId == m_nSeriesId) m_pHost->enterScene(series.nSceneId);
  close();
}

void LMMatchDetailDialog::onSignUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) checkJoinGame();
}
