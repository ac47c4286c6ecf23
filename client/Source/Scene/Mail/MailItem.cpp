// A mail row: filled from the store, and its buttons.
#include "Source/Scene/Mail/MailItem.h"

#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/Scene/Mail/MailUi.h"
#include "Source/Scene/Mail/RecipientMail.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

LMMailData* RowMailStore() { return LMDataManager::GetInstancePtr()->getMailData(); }

}  // namespace

// The row is addressed by mail type and position, not by message id: nIndex counts within the
// store's list for nMailType. The row is filled at once, so that list must already hold the mail.
// With a null widget nothing is read and m_mail keeps its defaults.
LMMailItem::LMMailItem(cocos2d::ui::Widget* pRowWidget, CRecipientMail* pRecipient, int nMailType, int nIndex)
    : LMUIController(pRowWidget, nullptr, 0), m_pRecipient(pRecipient), m_nMailType(nMailType), m_nIndex(nIndex) {
  if (m_pRootWidget) refresh();
}

// The listeners bound in refresh point at this object, while the widgets can outlive it, so all
// three are cleared here. FindPart and Unbind both accept null, so a row without a widget or
// without one of the buttons passes through.
LMMailItem::~LMMailItem() {
  mailui::Unbind(m_pRootWidget);
  mailui::Unbind(mailui::FindPart(m_pRootWidget, kGetButton));
  mailui::Unbind(mailui::FindPart(m_pRootWidget, kCheckButton));
}

// Looks the mail up again by type and index on each call and keeps a copy in m_mail, which the
// touch handlers use later. If the store's list has changed, the row takes whatever mail now
// stands at its index. An index past the end returns early: the old texts, marks and listeners
// stay as they were.
void LMMailItem::refresh() {
  const std::vector<MailResponseMessage>& mails = RowMailStore()->getMailDataByType(m_nMailType);
  if (m_nIndex < 0 || static_cast<size_t>(m_nIndex) >= mails.size()) return;
  m_mail = mails[static_cast<size_t>(m_nIndex)];
  cocos2d::ui::Widget* row = m_pRootWidget;
  const bool friendMail = isFriendMail(m_mail.unMsgType);

  cocos2d::ui::Widget* head = mailui::FindPart(row, kHead);
  mailui::ShowPart(head, friendMail, kHead);
  mailui::ShowPart(mailui::FindPart(row, kHeadFrame), friendMail, kHeadFrame);
  // A friend mail with an empty picture address falls back to the system picture, but keeps its
  // head and frame visible because those depend on the mail type alone.
  if (auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(head)) {
    if (friendMail && !m_mail.szIconUrl.empty()) {
      LMPlayerHeaderView::createWithUrl(picture, m_mail.uiSenderUin, m_mail.szIconUrl, kHeadPending, 0);
    } else {
      picture->loadTexture(kSystemPicture);
    }
  }

  // The read state comes from the local record, not from the mail. If that behaviour cannot be
  // fetched, read stays false and a system mail shows the unread mark. Friend mails show neither
  // mark.
  bool read = false;
  NLogic::CBehaviorLocalRecord* records = nullptr;
  if (fetchLogicBehavior(&records)) read = records->isMailRead(m_mail.unMsgID);
  mailui::ShowPart(mailui::FindPart(row, kUnreadMark), !friendMail && !read, kUnreadMark);
  mailui::ShowPart(mailui::FindPart(row, kReadMark), !friendMail && read, kReadMark);

  if (auto* title = dynamic_cast<cocos2d::ui::Label*>(mailui::FindPart(row, kTitle))) {
    std::string text = StringUtil::displayTextOrDash(m_mail.szMsgTitle);
    // The cut always ends in "..."; a title that fits is shown whole.
    std::vector<std::string> characters;
    // The length is counted in characters, not bytes: ten Chinese characters take 30 bytes in
    // UTF-8 and still fit, while an eleventh causes the cut.
    StringUtil::splitUtf8Chars(text, characters);
    if (characters.size() > static_cast<size_t>(kTitleChars)) StringUtil::truncateWithEllipsis(text, kTitleChars, true);
    title->setText(text);
  }
  if (auto* content = dynamic_cast<cocos2d::ui::Label*>(mailui::FindPart(row, kContent))) {
    content->setText(getContentText(m_mail.unMsgID));
  }
  if (auto* time = dynamic_cast<cocos2d::ui::Label*>(mailui::FindPart(row, kTime))) {
    time->setText(getRelativeTimeText(m_mail.nDate));
  }

  cocos2d::ui::Widget* get = mailui::FindPart(row, kGetButton);
  cocos2d::ui::Widget* check = mailui::FindPart(row, kCheckButton);
  // Exactly one of the two buttons is shown. The row itself listens as well and decides by mail
  // type instead, so on a system mail with attachments the button receives them while a touch on
  // the row opens the detail.
  const bool attachments = !m_mail.szItemInfo.empty();
  mailui::ShowPart(get, attachments, kGetButton);
  mailui::ShowPart(check, !attachments, kCheckButton);
  NDisplay::BindTouch(this, get, toucheventselector(LMMailItem::onGetClicked));
  NDisplay::BindTouch(this, check, toucheventselector(LMMailItem::onCheckClicked));
  const auto id = static_cast<unsigned>(m_mail.unMsgID);
  if (get) get->setUserDataInt(id);
  if (check) check->setUserDataInt(id);
  row->setUserDataInt(id);
  row->addTouchEventListener(this, toucheventselector(LMMailItem::onItemClicked));
}

// Entry 1 of each attachment is the item id and entry 3 the count, so each inner list needs at
// least four entries. Two configured items A and B with counts 2 and 1 give "送你Ax2,Bx1"; a mail
// without attachments gives an empty text.
std::string LMMailItem::getContentText(int nMsgId) {
  const MailResponseMessage& mail = RowMailStore()->getMailDataByMsgID(nMsgId);
  const std::vector<std::vector<int>> items = mail.GetItemInfos();
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemInfo* info = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(items[i][1]));
    if (!info) continue;
    if (i == 0) text += "送你";
    text += info->m_sName + "x" + std::to_string(items[i][3]);
    if (i + 1 != items.size()) text += ",";
  }
  return text;
}

std::string LMMailItem::getRelativeTimeText(int64_t nDate) {
  // The server's clock, never set back by a local clock that went backwards.
  const int64_t now = LMServersTime::getInstance()->getCurServersTime();
  // The send time comes from the server: a value far out of range must not overflow.
  const double diff = static_cast<double>(now) - static_cast<double>(nDate);
  // The limit lies just below the largest int64_t, about 9.22e18, so the conversion back from
  // double stays in range. The subtraction is done in double because the same one in int64_t could
  // overflow.
  constexpr double kMailAgeLimit = 9.0e18;
  const int64_t age = diff >= kMailAgeLimit    ? static_cast<int64_t>(kMailAgeLimit)
                      : diff <= -kMailAgeLimit ? -static_cast<int64_t>(kMailAgeLimit)
                                               : static_cast<int64_t>(diff);
  char text[32];
  // Each unit is cut down, not rounded: 3599 seconds gives 59 minutes, 3600 gives 1 hour, 86399
  // gives 23 hours. A send time ahead of the server clock gives a negative age and lands in this
  // first branch.
  if (age < 60) {
    StringUtil::format(text, sizeof text, "%s", "刚刚");
  } else if (age < 3600) {
    StringUtil::format(text, sizeof text, "%ld分钟前", static_cast<long>(age / 60));
  } else if (age < 86400) {
    StringUtil::format(text, sizeof text, "%ld小时前", static_cast<long>(age / 3600));
  } else {
    StringUtil::format(text, sizeof text, "%ld天前", static_cast<long>(age / 86400));
  }
  return text;
}

// The id travels in nParam1 to whoever shows the detail. The mail is then recorded as read before
// refresh runs, since refresh reads that record to swap the unread mark for the read one.
void LMMailItem::showDetail() {
  LMFramework::LMEventParamBase param;
  param.nParam1 = m_mail.unMsgID;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_MAIL_DETAIL, &param);
  NLogic::CBehaviorLocalRecord* records = nullptr;
  if (fetchLogicBehavior(&records)) records->setMailReadInfo(m_mail.unMsgID, 1);
  refresh();
}

// Only the end of a touch counts, so one tap sends one request. Nothing in the row changes here;
// the recipient handles the request and its reply.
void LMMailItem::onGetClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (m_pRecipient) m_pRecipient->sendMailItemGet(m_mail.unMsgID);
}

void LMMailItem::onCheckClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  showDetail();
}

// The touch type is passed on unfiltered because both handlers test it themselves.
void LMMailItem::onItemClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (isFriendMail(m_mail.unMsgType)) {
    onGetClicked(pSender, type);
  } else {
    onCheckClicked(pSender, type);
  }
}
