// The treasure-draw detail's lucky-record tab: the lucky players of the draw's periods, four to
// a page, asked for page by page as the data store lacks them; the player's own wins open the
// lottery codes of their period.
#include <algorithm>
#include <map>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/PageCtrl.h"
#include "Display/OuterMain/Welfare/RecipientWelfareDuobaoDetail.h"
#include "Display/OuterMain/Welfare/WelfareTexts.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {

namespace {

// Fills the list of lucky records one page at a time from the data store and sends a request when
// the store cannot supply the page. A page change and an arriving answer both end in
// showLuckyPlayersPage, which copies one of two template widgets for each record. The row for the
// player's own win keeps its period as user data, and a click uses that number to find the record
// again and send it on as an event. Failed and empty answers show their own widgets instead of
// rows, and the retry starts over from the first record.
constexpr const char* kDuobaoLuckyPeriodPrefix = "\xb5\xda";  // 第
constexpr const char* kDuobaoLuckyPeriodSuffix = "\xc6\xda";  // 期
// A hovered row grows by 3 percent; onTouchMyLuckyItem sets it back to 1.0 when the cursor leaves.
constexpr float kDuobaoLuckyHoverScale = 1.03f;

CWelfareDuobaoLuckyPlayerData* DuobaoLuckyStore() {
  return LMDataManager::GetInstancePtr()->getWelfareDuobaoLuckyPlayerData();
}

// A widget that is missing or is not a Label is skipped silently, so a changed layout loses a text
// but does not crash.
void DuobaoLuckySetLabel(cocos2d::ui::Widget* parent, const char* name, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(parent, name))) label->setText(text);
}

}  // namespace

// The two templates serve only as sources for cloning and must not appear themselves while the
// list is being loaded.
void CRecipientWelfareDuobaoDetail::hideLuckyTemplates() {
  ShowWidget(FindNamedWidget(m_pWgtLuckyPlayers, "Img_TemplateOther"), false, "Img_TemplateOther");
  ShowWidget(FindNamedWidget(m_pWgtLuckyPlayers, "Img_TemplateMine"), false, "Img_TemplateMine");
}

// start is the index of a record, not of a page. The store's answer decides what happens: 1 leaves
// the list as it stands, -2 reloads from the beginning, -1 means records of this page are lacking,
// and the remaining answers draw what was put into records.
void CRecipientWelfareDuobaoDetail::showLuckyPlayersPage(int start, cocos2d::ui::ListView* pList, bool bRequest) {
  if (!pList) return;
  std::map<int, WelfareDuobaoLuckyPlayer> records;
  const int answer = DuobaoLuckyStore()->getLuckyPlayerPage(m_stDuobaoInfo.iDuobaoID, start, kLuckyPageSize, records);
  switch (answer) {
    case 1: return;
    // This restart goes back to record 0 whatever start was, and it ignores bRequest.
    case -2:
      pList->removeAllItems();
      showLoading();
      hideLuckyTemplates();
      requestLuckyPlayers(0);
      return;
    case -1:
      // With bRequest false a lacking page changes nothing: the old rows stay and no request goes
      // out.
      if (!bRequest) return;
      pList->removeAllItems();
      showLoading();
      requestLuckyPlayers(start);
      return;
    default: break;
  }
  pList->removeAllItems();
  cocos2d::ui::Widget* other = FindNamedWidget(m_pWgtLuckyPlayers, "Img_TemplateOther");
  cocos2d::ui::Widget* mine = FindNamedWidget(m_pWgtLuckyPlayers, "Img_TemplateMine");
  if (!other || !mine) return;
  LMLoginInfoData* login = LMDataManager::GetInstancePtr()->getLoginInfoData();
  const uint32_t self = login ? login->m_uUin : 0;
  // The map is walked in ascending key order, which fixes the order of the rows.
  for (const auto& entry : records) {
    const WelfareDuobaoLuckyPlayer& record = entry.second;
    // Both sides are compared as uint32_t, so an account number held as a negative value in the
    // record still matches.
    const bool own = static_cast<uint32_t>(record.dwGameUin) == self;
    cocos2d::ui::Widget* item = (own ? mine : other)->clone();
    if (own) {
      // Only the player's own rows react to touch; the others get no listener.
      item->setTouchEnabled(true);
      item->addTouchEventListener(this, toucheventselector(CRecipientWelfareDuobaoDetail::onTouchMyLuckyItem));
    }
    // hideLuckyTemplates hides the templates, so the copy is made visible explicitly.
    item->setVisible(true);
    fillLuckyRecordItem(item, record);
    pList->pushBackCustomItem(item);
  }
}

void CRecipientWelfareDuobaoDetail::fillLuckyRecordItem(cocos2d::ui::Widget* pItem,
                                                        const WelfareDuobaoLuckyPlayer& record) {
  if (!pItem) return;
  // onTouchMyLuckyItem reads this number back to look up the record, so it has to be the period
  // and not the row's position.
  pItem->setUserDataInt(static_cast<unsigned int>(record.dwCurPeriod));
  cocos2d::ui::Widget* content = FindNamedWidget(pItem, "Pnl_Template");
  DuobaoLuckySetLabel(
      content, "CLab_Period",
      StringUtil::gbkToUtf8(kDuobaoLuckyPeriodPrefix + std::to_string(record.dwCurPeriod) + kDuobaoLuckyPeriodSuffix));
  // A dwGameUin of -1 means there is no player to show. The row then keeps its period label but
  // swaps the player panel for the plain Lab_Information text.
  if (record.dwGameUin != -1 && content) {
    ShowWidget(FindNamedWidget(content, "Pnl_Information"), true, "Pnl_Information");
    ShowWidget(FindNamedWidget(content, "Lab_Information"), false, "Lab_Information");
    if (auto* head = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(content, "Img_Head")))
      LMPlayerHeaderView::createWithUrl(head, static_cast<uint32_t>(record.dwGameUin), record.strHead, kDefaultHead, 0);
    DuobaoLuckySetLabel(content, "Lab_NickName", StringUtil::displayTextOrDash(record.strName));
    const DateTime at = DateTime::fromSeconds(static_cast<uint32_t>(record.dwLotteryTime));
    // Only the minute is padded: hour 9 and minute 5 read 9:05.
    DuobaoLuckySetLabel(content, "Lab_Time",
                        StringUtil::gbkToUtf8(std::to_string(at.m_nYear) + "." + std::to_string(at.m_nMonth) + "." +
                                              std::to_string(at.m_nDay) + "  " + std::to_string(at.m_nHour) + ":" +
                                              padTwoDigits(at.m_nMinute) + welfaretext::kEnd));
    DuobaoLuckySetLabel(content, "Lab_JoinTime", std::to_string(static_cast<uint32_t>(record.dwBoughtTimes)));
    // Only the caption is GBK and needs converting; the digits are the same bytes in UTF-8 and can
    // be appended afterwards.
    DuobaoLuckySetLabel(
        content, "Lab_Code",
        StringUtil::gbkToUtf8(welfaretext::kLuckyCode) + std::to_string(static_cast<uint32_t>(record.dwLuckyCode)));
    if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(content)) layout->requestDoLayout();
    return;
  }
  ShowWidget(FindNamedWidget(content, "Pnl_Information"), false, "Pnl_Information");
  ShowWidget(FindNamedWidget(content, "Lab_Information"), true, "Lab_Information");
}

// nParam1 carries the total number of records and nParam2 the index of the first one answered. The
// loading display is taken down before the result is looked at, so a failure or an empty answer
// does not leave it standing.
void CRecipientWelfareDuobaoDetail::onLuckyPlayersRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  hideLoading();
  if (param->nResult != 0) {
    ShowWidget(m_pWgtLoadFail, true, "m_pWgtLoadFail");
    return;
  }
  if (param->nParam1 == 0) {
    ShowWidget(m_pImgEmpty, true, "m_pImgEmpty");
    return;
  }
  if (m_pPageCtrl) {
    // m_nPageItems remembers the total last given to the page control, which is set up anew only
    // when that total changes.
    if (m_nPageItems != param->nParam1) {
      m_pPageCtrl->setPageInfo(param->nParam1, kLuckyPageSize);
      m_nPageItems = param->nParam1;
    }
    m_pPageCtrl->refreshPage(std::max(m_pPageCtrl->getCurPage(), 0));
  }
  const int start = std::max(param->nParam2, 0);
  // The answer lacks records of its own page: asking for that page again would bring the same
  // answer for ever, so the player gets the retry instead.
  std::map<int, WelfareDuobaoLuckyPlayer> page;
  if (DuobaoLuckyStore()->getLuckyPlayerPage(m_stDuobaoInfo.iDuobaoID, start, kLuckyPageSize, page) == -1) {
    ShowWidget(m_pWgtLoadFail, true, "m_pWgtLoadFail");
    return;
  }
  showLuckyPlayersPage(start, m_pLvLuckyPlayers, true);
}

// Pages count from 0, so with four records to a page, page 2 starts at record 8.
void CRecipientWelfareDuobaoDetail::onLuckyPageChanged(int page) {
  showLuckyPlayersPage(page * kLuckyPageSize, m_pLvLuckyPlayers, true);
}

void CRecipientWelfareDuobaoDetail::onTouchMyLuckyItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* item = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  if (!item) return;
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED: {
      const int32_t period = static_cast<int32_t>(item->getUserDataInt());
      WelfareDuobaoLuckyPlayer record;
      // The record is fetched afresh at the click; if the store no longer has that period, no
      // event is sent.
      if (!DuobaoLuckyStore()->getLuckyPlayerByPeriod(m_stDuobaoInfo.iDuobaoID, period, record)) return;
      LMFramework::LMEventParamBase param;
      param.nParam1 = m_stDuobaoInfo.iDuobaoID;
      param.nParam2 = record.dwCurPeriod;
      // param is a local variable, so its address must not be used after this block ends.
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_LOTTERY_CODE, &param);
      break;
    }
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN:
      LMCursorController::getInstance()->showHandCursor();
      item->setScale(kDuobaoLuckyHoverScale);
      break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT:
      LMCursorController::getInstance()->showArrowCursor();
      item->setScale(1.0f);
      break;
    default: break;
  }
}

// Whichever page failed, the retry asks from record 0. The reply comes back through
// onLuckyPlayersRsp, which takes the loading display down again.
void CRecipientWelfareDuobaoDetail::onTouchBtnRetry(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The answer handler only ever shows this widget, so it has to be hidden here before the new
  // request.
  ShowWidget(m_pWgtLoadFail, false, "m_pWgtLoadFail");
  if (m_pLvLuckyPlayers) m_pLvLuckyPlayers->removeAllItems();
  showLoading();
  hideLuckyTemplates();
  requestLuckyPlayers(0);
}

}  // namespace NDisplay
