/*
 * Fills two panels of the bankrupt pool layout, one that stays during the table and one in the
 * middle that comes and goes, with the pool's score, reward and rules; the first also carries the
 * remaining time. setProvider finds or loads the layout and has to run before onEnter, which
 * writes the data and starts a one-second tick while time is left. The start buttons and the
 * replay event switch the middle panel, and the marquee moves the other one down. onExit hides the
 * widgets and takes the margin and the tick back, because the layout stays in the table's body.
 */
#include "Display/InGameMain/RecipientWidgetBankrupt.h"

#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/CommonTipsConfig.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/CustomListView.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

constexpr const char* kUpdateRulePanel = "NDisplay::CRecipientWidgetBankrupt::updateBankruptRulePanel";
// Below one hour the label shows seconds, so it has to be redrawn once a second.
constexpr float kLeftTimeInterval = 1.0f;

cocos2d::CCScheduler* poolScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Null while there is no data manager; the remaining time then counts as 0 and the score and
// reward stay untouched.
CBankruptCareInfoManager* poolStore() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getBankruptCareInfoManager() : nullptr;
}

std::string poolString(int nID) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getOuterGameData()->getStringByID(nID) : std::string();
}

// Logs the member's name when the widget is missing, so a layout without that part loses its
// display but the rest goes on.
void showPoolMember(Widget* pWidget, bool bShow, const char* szMember) {
  if (pWidget)
    pWidget->setVisible(bShow);
  else
    LogNullMember(szMember);
}

// A reward's count followed by its item's name; empty when the item table lacks the item.
std::string namedReward(const std::pair<int32_t, int32_t>& reward) {
  const ItemInfo* item = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(reward.first));
  return item ? StringUtil::intToString(reward.second) + item->m_sName : std::string();
}

}  // namespace

CRecipientWidgetBankrupt::~CRecipientWidgetBankrupt() {
  // A table torn down without its exit must not leave the tick pointing here.
  poolScheduler()->unscheduleAllForTarget(this);
}

// Searches the body before loading, so a second call with the same body finds the earlier root
// instead of adding another one. Without a body the root stays null, and the panels are looked up
// from that.
void CRecipientWidgetBankrupt::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  Layout* body = pProvider ? pProvider->getBody(1) : nullptr;
  m_pWidgetBankrupt = dynamic_cast<Layout*>(FindNamedWidget(body, kRootName));
  if (!m_pWidgetBankrupt && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pWidgetBankrupt = cache ? dynamic_cast<Layout*>(cache->createWidgetFromJsonFile(kLayoutFile)) : nullptr;
    if (m_pWidgetBankrupt) body->addChild(m_pWidgetBankrupt);
  }
  if (m_pWidgetBankrupt) addFullScreenWidget(m_pWidgetBankrupt);
  m_pPanelTotal = dynamic_cast<Layout*>(FindNamedWidget(m_pWidgetBankrupt, "Pnl_TotalBankrupt"));
  m_pPanelMiddleRule = dynamic_cast<Layout*>(FindNamedWidget(m_pWidgetBankrupt, "Pnl_Bankrupt_middle"));
  // Lies inside the total panel, so it has to be looked up after that one.
  m_pPanelLeftTopRule = dynamic_cast<Layout*>(FindNamedWidget(m_pPanelTotal, "Panel_Rule_Detail_BK"));
  BindChild(this, m_pPanelTotal, "Btn_Bankrupt_Tips_Unfold",
            toucheventselector(CRecipientWidgetBankrupt::onTouchRuleUnfold));
  BindChild(this, m_pPanelTotal, "Btn_Bankrupt_Tips_Fold",
            toucheventselector(CRecipientWidgetBankrupt::onTouchRuleFold));
}

// The three ways of starting a game share one handler, since each of them has to clear the middle
// of the table.
void CRecipientWidgetBankrupt::registerEvents() {
  subscribeEvent(LM_EV_UIE_BTN_PRESS_STARTGAME, this, &CRecipientWidgetBankrupt::onHideMiddleRule);
  subscribeEvent(LM_EV_UIE_BTN_PRESS_SHARE_STARTGAME, this, &CRecipientWidgetBankrupt::onHideMiddleRule);
  subscribeEvent(LM_EV_UIE_BTN_PRESS_CHANGE_TABLE_STARTGAME, this, &CRecipientWidgetBankrupt::onHideMiddleRule);
  subscribeEvent(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, this, &CRecipientWidgetBankrupt::onMarqueeShowOrHide);
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientWidgetBankrupt::onLocalPlayerReplay);
}

void CRecipientWidgetBankrupt::onEnter() {
  CRecipient::onEnter();
  showPoolMember(m_pWidgetBankrupt, true, "m_pWidgetBankrupt");
  showPoolMember(m_pPanelMiddleRule, true, "m_pPanelMiddleRule");
  updateScoreAndReward();
  // Removes a tick left from an earlier entry before a new one is set, so that m_bTicking and the
  // scheduler agree.
  stopLeftTimeTick();
  // This call also writes the label, so the time is right before the first tick arrives a second
  // later. For a pool that has already ended no tick is started.
  if (updateLeftTime() > 0) {
    poolScheduler()->scheduleSelector(schedule_selector(CRecipientWidgetBankrupt::onLeftTimeTick), this,
                                      kLeftTimeInterval, false);
    m_bTicking = true;
  }
  updateRulePanels();
}

void CRecipientWidgetBankrupt::onExit() {
  showPoolMember(m_pWidgetBankrupt, false, "m_pWidgetBankrupt");
  showPoolMember(m_pPanelMiddleRule, false, "m_pPanelMiddleRule");
  // The layout remains in the body, so a margin made for the marquee would otherwise still be
  // there at the next entry.
  setTopMargin(0.f);
  stopLeftTimeTick();
  CRecipient::onExit();
}

void CRecipientWidgetBankrupt::stopLeftTimeTick() {
  poolScheduler()->unscheduleSelector(schedule_selector(CRecipientWidgetBankrupt::onLeftTimeTick), this);
  m_bTicking = false;
}

// Writes the remaining time and returns it in seconds, never below 0; the callers use the result
// to start or stop the tick. Without a pool the end is 0, which gives 0 seconds left.
int64_t CRecipientWidgetBankrupt::updateLeftTime() {
  CBankruptCareInfoManager* pool = poolStore();
  const int64_t end = pool ? static_cast<int64_t>(pool->getEndTimeStamp()) : 0;
  // Going through uint32_t keeps a time beyond the signed 32-bit range positive. The subtraction
  // is done in signed 64 bits, so a pool that is over gives a negative number instead of wrapping
  // round.
  const auto now = static_cast<int64_t>(static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime()));
  int64_t left = end - now;
  if (left < 0) left = 0;
  const int64_t hours = left / 3600;
  const std::string minutes = LMUIUtility::getTwoDigitString(static_cast<int>(left % 3600 / 60));
  std::string text;
  // From one hour on the text takes hours and minutes, below that minutes and seconds. 7384
  // seconds give 2 and 3, with the 4 seconds dropped; 125 seconds give 2 and 5.
  if (hours >= 1) {
    text = StringUtil::formatText(poolString(kHoursFormat),
                                  {LMUIUtility::getTwoDigitString(static_cast<int>(hours)), minutes});
  } else {
    text = StringUtil::formatText(poolString(kMinutesFormat),
                                  {minutes, LMUIUtility::getTwoDigitString(static_cast<int>(left % 60))});
  }
  if (Widget* label = FindNamedWidget(m_pPanelTotal, "CLab_Bankrupt_Tips_LeftTime"))
    tablewidgets::SetLabelText(label, text);
  return left;
}

// The update that reaches 0 has already written the zero time, so the tick can end there.
void CRecipientWidgetBankrupt::onLeftTimeTick(float) {
  if (updateLeftTime() == 0) stopLeftTimeTick();
}

// Writes the score to both panels, then chooses the reward text by the number of rewards. Each
// reward is a pair of item id and count. Without a pool nothing changes.
void CRecipientWidgetBankrupt::updateScoreAndReward() {
  CBankruptCareInfoManager* pool = poolStore();
  if (!pool) return;
  // The pool's score for the tips: the fourth value of the pool record the room entry brings.
  const int32_t score = pool->iTaoDouValue4;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s: score = %d", "NDisplay::CRecipientWidgetBankrupt::updateScoreAndReward", score);
  tablewidgets::SetLabelText(FindNamedWidget(m_pPanelTotal, "CLab_Bankrupt_Tips_Score"),
                             StringUtil::intToString(score));
  tablewidgets::SetLabelText(FindNamedWidget(m_pPanelMiddleRule, "CLab_Bankrupt_Tips_Score"),
                             StringUtil::intToString(score));
  const std::vector<std::pair<int32_t, int32_t>>& rewards = pool->m_vecTaoDouPairs;
  Widget* middleReward = FindNamedWidget(m_pPanelMiddleRule, "CLab_Bankrupt_Tips_Reward");
  Widget* middleIcon = FindNamedWidget(m_pPanelMiddleRule, "Img_Bankrupt_Tips_Item");
  std::string text;
  // The middle panel shows the single reward's icon and count, when the item table knows it.
  bool single = false;
  // The score has been written by now; the reward labels and the icon keep what they showed
  // before.
  if (rewards.empty()) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s, RewardNum < 1, %d", "NDisplay::CRecipientWidgetBankrupt::updateScoreAndReward",
           0);
    return;
  }
  if (rewards.size() == 1) {
    const std::pair<int32_t, int32_t>& reward = rewards.front();
    text = StringUtil::intToString(reward.second);
    // The table's layout outlives a table: an unknown item must not leave an earlier pool's icon
    // and count on show, so its count goes to the reward label instead.
    tablewidgets::SetLabelText(FindNamedWidget(m_pPanelMiddleRule, "CLab_Bankrupt_Tips_Rd_ONE"), "");
    // With a count of 5 and a known item, the middle panel shows the icon with "x5" and the total
    // panel 5 followed by the item's name. For an unknown item the text stays "5" and single stays
    // false, so the reward label is shown instead of the icon.
    if (const ItemInfo* item = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(reward.first))) {
      single = true;
      if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(middleIcon))
        icon->loadTexture(item->m_sIconName.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
      tablewidgets::SetLabelText(FindNamedWidget(m_pPanelMiddleRule, "CLab_Bankrupt_Tips_Rd_ONE"), "x" + text);
      text += item->m_sName;
    }
  } else {
    // With several rewards one stands for all: the first kBeanItem entry if there is one, whatever
    // its position.
    for (const auto& reward : rewards) {
      if (reward.first != kBeanItem) continue;
      text = namedReward(reward);
      break;
    }
    // Empty both when no such entry exists and when the item table lacks its name. The first
    // reward then takes its place, and the suffix is added in either case.
    if (text.empty()) {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "Bankrupt TaoDou Bean reward not find");
      text = namedReward(rewards.front());
    }
    text += poolString(kRewardSuffix);
  }
  tablewidgets::SetLabelText(FindNamedWidget(m_pPanelTotal, "CLab_Bankrupt_Tips_Reward"), text);
  tablewidgets::SetLabelText(middleReward, text);
  // Label and icon exclude each other. For a single known reward the label gets its text too but
  // stays hidden.
  ShowWidget(middleReward, !single, "CLab_Bankrupt_Tips_Reward");
  ShowWidget(middleIcon, single, "Img_Bankrupt_Tips_Item");
}

// The same explanation goes into both panels, each of which has its own list and paragraph
// template.
void CRecipientWidgetBankrupt::updateRulePanels() {
  updateBankruptRulePanel(FindNamedWidget(m_pPanelTotal, "Panel_Rule_Detail_BK"), kRuleExplanation);
  updateBankruptRulePanel(FindNamedWidget(m_pPanelMiddleRule, "Panel_Rule_BK"), kRuleExplanation);
}

// Rebuilds the rule list from the configuration, one clone of the template for each paragraph. A
// missing panel, list or template is logged and ends the call.
void CRecipientWidgetBankrupt::updateBankruptRulePanel(Widget* pPanel, int nExplanationID) {
  const ExplanationBlock& block = LMCommonTipsConfig::find(nExplanationID);
  // The lookup returns a reference and so cannot signal a miss with null; a block with another id
  // means that the explanation was not found.
  if (block.m_nBlockID != nExplanationID) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s not found nExplanationID = %d", kUpdateRulePanel, nExplanationID);
    return;
  }
  if (!pPanel) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s pPanel is NULL !", kUpdateRulePanel);
    return;
  }
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(FindNamedWidget(pPanel, "ListView_Rule_BK"));
  if (!list) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s ListView_Rule_BK is NULL !", kUpdateRulePanel);
    return;
  }
  // Emptied first, so that filling the list again does not double the paragraphs. The template is
  // looked up afterwards, when clones from an earlier fill are no longer in the list to be found
  // in its place.
  list->removeAllItems();
  list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  list->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_LEFT);
  list->setUpperTranslucentBorderPercent(0.97f);
  list->setButtomTranslucentBorderPercent(0.03f);
  list->setTranslucentBorderDirty(true);
  list->setTranslucentBorderEnable(true);
  Widget* paragraphTemplate = FindNamedWidget(pPanel, "Panel_RuleDT_Content_BK");
  if (!paragraphTemplate) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s Panel_RuleDT_Content_BK is NULL !", kUpdateRulePanel);
    return;
  }
  paragraphTemplate->setVisible(false);
  for (const ExplanationParagraph& paragraph : block.m_vecParagraph) {
    Widget* item = paragraphTemplate->clone();
    if (!item) continue;
    // The template has just been hidden and a clone takes over its state, so each copy has to be
    // made visible.
    item->setVisible(true);
    tablewidgets::SetLabelText(FindNamedWidget(item, "CLab_RuleDT_Title_BK"), paragraph.m_strTitle);
    auto* content = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(item, "CLab_RuleDT_Content_BK"));
    // Every clone has the same structure, so a label missing here would be missing in the others
    // too; the whole fill ends.
    if (!content) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientCommonTips::updateCommonBlockPanel plabel is NULL !");
      return;
    }
    content->setText(paragraph.m_strContent);
    // The number of lines depends on the text, so the text must be set before the renderer is
    // asked. Without a renderer one line of the font size is assumed.
    cocos2d::CCLabelFreeType* renderer = content->getVirtualRenderer();
    const float lineHeight = renderer ? renderer->getLineHeight() : content->getFontSize();
    const float lines = renderer ? static_cast<float>(renderer->getStringNumLines()) : 1.f;
    content->setSize(cocos2d::CCSize(content->getSize().width, lines * lineHeight));
    // The paragraph gets one and a half line heights more than its content. With a line height of
    // 20 and three lines, the content is 60 high and the item 90.
    item->setSize(cocos2d::CCSize(item->getSize().width, lines * lineHeight + 1.5f * lineHeight));
    list->pushBackCustomItem(item);
  }
}

// Keeps the detail panel and the two buttons in step: open shows the fold button, closed the
// unfold button. onEnter does not call this, so the panel enters in the state it was last left in.
void CRecipientWidgetBankrupt::showRuleDetail(bool bShow) {
  showPoolMember(m_pPanelLeftTopRule, bShow, "m_pPanelLeftTopRule");
  ShowWidget(FindNamedWidget(m_pPanelTotal, "Btn_Bankrupt_Tips_Unfold"), !bShow, "Btn_Bankrupt_Tips_Unfold");
  ShowWidget(FindNamedWidget(m_pPanelTotal, "Btn_Bankrupt_Tips_Fold"), bShow, "Btn_Bankrupt_Tips_Fold");
}

// Reacts to the release alone; press, move and cancel change nothing.
void CRecipientWidgetBankrupt::onTouchRuleUnfold(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) showRuleDetail(true);
}

void CRecipientWidgetBankrupt::onTouchRuleFold(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) showRuleDetail(false);
}

int CRecipientWidgetBankrupt::onHideMiddleRule(int, LMFramework::LMEventParam*) {
  showPoolMember(m_pPanelMiddleRule, false, "m_pPanelMiddleRule");
  return 0;
}

// On a replay the middle panel returns only in section 1. Without a data manager the section
// counts as 0, which hides it.
int CRecipientWidgetBankrupt::onLocalPlayerReplay(int, LMFramework::LMEventParam*) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const int section = store ? store->getRoundData()->m_nCurSOSection : 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s section = %d", "NDisplay::CRecipientWidgetBankrupt::onLocalPlayerReplay", section);
  showPoolMember(m_pPanelMiddleRule, section == 1, "m_pPanelMiddleRule");
  return 0;
}

// An event without a usable parameter leaves the margin as it is, instead of treating the marquee
// as hidden.
int CRecipientWidgetBankrupt::onMarqueeShowOrHide(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  setTopMargin(param->bParam1 ? kMarqueeMargin : 0.f);
  return 0;
}

// Moves the total panel alone; the middle panel keeps its place.
void CRecipientWidgetBankrupt::setTopMargin(float fTop) {
  tablewidgets::SetRelativeTopMargin(m_pPanelTotal, fTop, m_pWidgetBankrupt);
}

}  // namespace NDisplay
