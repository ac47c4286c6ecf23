// The mail dialog: tabs, the mail list and its states, failure tips and the received rewards.
#include "Source/Scene/Mail/MailDialog.h"

#include <algorithm>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemResp.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/Mail/MailItem.h"
#include "Source/Scene/Mail/MailUi.h"
#include "Source/Scene/Mail/RecipientMail.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// Drives the mail window: it builds the tabs, fills the rows from the mail store and switches
// between the list, empty and failure panels. initWidget has to run before show, since switchTab
// needs the tabs it builds. Requests go out through the recipient object; results come in through
// onMailListRefreshed, onLoadTimeOut, showFailTips and onRecvItemSuccess. Received rewards wait in
// m_vecPendingRewards and leave it batch by batch, each finish event asking for the next.
constexpr const char* kMailDialogTag = "LMMailDialog";
// The tab titles, friend mails then system mails, in the GBK code page.
constexpr const char* kMailTabTitlesGbk[] = {"\xBA\xC3\xD3\xD1\xD3\xCA\xBC\xFE", "\xCF\xB5\xCD\xB3\xD3\xCA\xBC\xFE"};
// "paytoken expired" and "unknown receive failure cgiRet = %d", in the GBK code page.
constexpr const char* kMailPayTokenExpiredGbk = "paytoken\xB9\xFD\xC6\xDA";
constexpr const char* kMailUnknownFailureGbk = "\xCE\xB4\xD6\xAA\xB5\xC4\xC1\xEC\xC8\xA1\xCA\xA7\xB0\xDC cgiRet = %d";

// The result is used without a check, so the data manager must exist before the dialog is shown or
// refreshed.
LMMailData* DialogMailStore() { return LMDataManager::GetInstancePtr()->getMailData(); }

std::string LobbyText(int nId) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(nId));
}

// A string-table text with its numbers filled in; the table is downloaded, so its text is never
// used as a printf format. Cut to the room the text had.
std::string LobbyTextWith(int nId, std::initializer_list<FormatArg> args) {
  std::string text = StringUtil::formatText(LobbyText(nId), args);
  // One less than kTextRoom leaves space for a terminator, as in the buffer of that size in
  // showFailTips.
  StringUtil::cutUtf8StringWithSuffix(text, LMMailDialog::kTextRoom - 1, "");
  return text;
}

void MailOutline(cocos2d::ui::Widget* pLabel, const cocos2d::ccColor4B& colour) {
  // The cast gives null for a null widget or one that is not a label, and the outline is then
  // skipped.
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pLabel)) label->enableOutline(colour, 1);
}

}  // namespace

LMMailDialog::LMMailDialog(cocos2d::ui::Widget* pMailWidget, CRecipientMail* pRecipient)
    : LMUIController(pMailWidget, nullptr, 0), m_pMailWidget(pMailWidget), m_pRecipient(pRecipient) {
  // The titles are converted to UTF-8 once, and their number later decides how many tabs initTabs
  // builds.
  for (const char* gbk : kMailTabTitlesGbk) {
    char buffer[1024];
    const int length = StringUtil::gbkToUtf8Buffer(buffer, sizeof buffer, gbk, -1);
    // A negative length would become a huge size_t, so it is raised to 0 and gives an empty title.
    // The entry is still added, which keeps tab 0 for friend mails and tab 1 for system mails.
    m_vecTabTitles.emplace_back(buffer, static_cast<size_t>(std::max(length, 0)));
  }
  // These two events drive the reward queue: the first asks for the next reward, the second lets
  // go of rewards held back while an avatar was shared.
  subscribeEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH, this, &LMMailDialog::onRewardFinish);
  subscribeEvent(LM_EV_UI_SHARE_CONTINUE, this, &LMMailDialog::onShareContinue);
}

LMMailDialog::~LMMailDialog() {
  // The widgets are not destroyed here and may live on, so the events, buttons, tabs and lists
  // have to let go of this object before it is gone.
  unRegisterAllEvents();
  stopAllSchedules();
  clearRows();
  for (const char* name : {kCloseButton, kRetryButton, kRecvAllButton, kRewardOk, kRewardClose}) {
    mailui::Unbind(find(name));
  }
  if (auto* tabs = dynamic_cast<cocos2d::ui::ListView*>(find(kTabList))) {
    tabs->addEventListenerListView(nullptr, nullptr);
    // A list without an item array counts as empty.
    const int count = tabs->getItems() ? static_cast<int>(tabs->getItems()->count()) : 0;
    for (int i = 0; i < count; ++i) mailui::Unbind(tabs->getItem(static_cast<unsigned>(i)));
  }
  if (auto* list = dynamic_cast<cocos2d::ui::ListView*>(find(kMailList)))
    list->addEventListenerListView(nullptr, nullptr);
}

bool LMMailDialog::stopAllSchedules() {
  // The animation is stopped before its reference is given up. Unlike setLoading(false), this
  // leaves the loading panel's visibility alone.
  if (m_pLoading) {
    m_pLoading->stopOnWidget();
    m_pLoading->release();
    m_pLoading = nullptr;
  }
  return true;
}

cocos2d::ui::Widget* LMMailDialog::find(const char* szName) const { return mailui::FindPart(m_pMailWidget, szName); }

void LMMailDialog::bindButton(const char* szName, cocos2d::ui::SEL_TouchEvent selector) {
  NDisplay::BindChild(this, m_pMailWidget, szName, selector);
}

// ---- binding ---------------------------------------------------------------------------------

void LMMailDialog::initWidget(bool bForce, cocos2d::ui::Widget* pWidget) {
  // The constructor already stores its widget, so binding that same one takes bForce. A null
  // widget gets past this test once one is stored, and the current widget is then bound again.
  if (pWidget == m_pMailWidget && !bForce) return;
  if (pWidget) {
    m_pMailWidget = pWidget;
    setRootWidget(pWidget);
  }
  if (!m_pMailWidget) return;
  mailui::ShowPart(find(kLoadingPanel), false, kLoadingPanel);
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(find(kMailList));
  if (list) {
    list->setEnableAutoItemVisible(true);
    list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
    list->setGravity(static_cast<cocos2d::ui::ListViewGravity>(0));
  }
  mailui::ShowPart(find(kRewardTips), false, kRewardTips);
  // A forced call keeps the mail rows and their items. The tabs are rebuilt by initTabs in both
  // cases.
  if (!bForce) {
    clearRows();
    if (list) list->removeAllItems();
    if (auto* tabs = dynamic_cast<cocos2d::ui::ListView*>(find(kTabList))) tabs->removeAllItems();
  }
  // The two templates stay in the tree as models for cloning, so they are hidden here and each
  // clone is made visible on its own.
  mailui::ShowPart(find(kTabTemplate), false, kTabTemplate);
  mailui::ShowPart(find(kRowTemplate), false, kRowTemplate);
  initTabs();
  if (list) {
    mailui::ShowPart(list, true, kMailList);
    list->setSize(list->getSize());
    list->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(kScrollThumb),
                                   cocos2d::CCScale9Sprite::create(kScrollChannel), 0, 0, 1.0f);
  }
  bindButton(kCloseButton, toucheventselector(LMMailDialog::onCloseClicked));
  bindButton(kRetryButton, toucheventselector(LMMailDialog::onRetryClicked));
  bindButton(kRecvAllButton, toucheventselector(LMMailDialog::onRecvAllClicked));
  bindButton(kRewardOk, toucheventselector(LMMailDialog::onRewardTipsOkClicked));
  bindButton(kRewardClose, toucheventselector(LMMailDialog::onRewardTipsCloseClicked));
  // This has to follow initTabs, because the dots are skipped until there are as many tab items as
  // titles.
  updateTabRedDots();
}

void LMMailDialog::initTabs() {
  auto* tabs = dynamic_cast<cocos2d::ui::ListView*>(find(kTabList));
  cocos2d::ui::Widget* model = find(kTabTemplate);
  if (tabs) {
    const int count = tabs->getItems() ? static_cast<int>(tabs->getItems()->count()) : 0;
    // The listeners come off before the items are removed, as an item still held elsewhere could
    // otherwise call back into this object.
    for (int i = 0; i < count; ++i) mailui::Unbind(tabs->getItem(static_cast<unsigned>(i)));
    tabs->removeAllItems();
  }
  // The count is set even when the widgets turn out to be missing, since refreshMailList and
  // onTabListEvent check tab indexes against it.
  m_nTabCount = static_cast<int>(m_vecTabTitles.size());
  if (!tabs || !model) {
    LM_LOG(NOVA::LOG_ERROR, kMailDialogTag, "LMMailDialog::initTabs: no tab list or tab template");
    return;
  }
  for (int i = 0; i < m_nTabCount; ++i) {
    cocos2d::ui::Widget* item = model->clone();
    if (!item) continue;
    mailui::ShowPart(item, true, kTabTemplate);
    item->setTag(i);
    if (auto* title = dynamic_cast<cocos2d::ui::Label*>(mailui::FindPart(item, kTabTitle))) {
      title->setText(m_vecTabTitles[static_cast<size_t>(i)]);
      title->enableOutline(cocos2d::ccColor4B{21, 93, 150, 255}, 1);
      mailui::ShowPart(title, true, kTabTitle);
    }
    tabs->pushBackCustomItem(item);
    item->addTouchEventListener(this, toucheventselector(LMMailDialog::onTabItemTouch));
  }
  tabs->addEventListenerListView(this, listvieweventselector(LMMailDialog::onTabListEvent));
  updateRecvAllButton();
}

// ---- tabs ------------------------------------------------------------------------------------

void LMMailDialog::selectTabView(int nTab) {
  // Only the look of the tabs changes here; m_nCurTab is left to switchTab. Without a tab list the
  // count is 0 and the loop does not run.
  auto* tabs = dynamic_cast<cocos2d::ui::ListView*>(find(kTabList));
  const int count = tabs && tabs->getItems() ? static_cast<int>(tabs->getItems()->count()) : 0;
  for (int i = 0; i < count; ++i) {
    cocos2d::ui::Widget* item = tabs->getItem(static_cast<unsigned>(i));
    const bool selected = i == nTab;
    mailui::ShowPart(mailui::FindPart(item, kTabNormal), !selected, kTabNormal);
    mailui::ShowPart(mailui::FindPart(item, kTabSelected), selected, kTabSelected);
    cocos2d::ui::Widget* title = mailui::FindPart(item, kTabTitle);
    if (!title) continue;
    title->setColor(selected ? cocos2d::ccColor3B{245, 253, 255} : cocos2d::ccColor3B{155, 216, 255});
    MailOutline(title, selected ? cocos2d::ccColor4B{38, 69, 140, 255} : cocos2d::ccColor4B{56, 87, 158, 255});
  }
  // At this point the rows still belong to the previous tab. In switchTab, refreshMailList follows
  // and updates the button again once the rows have changed.
  updateRecvAllButton();
}

void LMMailDialog::switchTab(int nTab) {
  selectTabView(nTab);
  // The index has to be stored before updateTipsLabel, which picks its hint by it.
  m_nCurTab = nTab;
  refreshMailList(nTab);
  updateTipsLabel();
}

void LMMailDialog::onTabListEvent(cocos2d::CCObject* pSender, cocos2d::ui::ListViewEventType type) {
  auto* tabs = dynamic_cast<cocos2d::ui::ListView*>(pSender);
  if (!tabs) return;
  const int selected = tabs->getCurSelectedIndex();
  if (type == cocos2d::ui::LISTVIEW_ONSELECTEDITEM_END) {
    // Choosing the current tab again is ignored, which saves rebuilding the rows. The range test
    // also drops a selection of -1.
    if (selected != m_nCurTab && selected >= 0 && selected < m_nTabCount) switchTab(selected);
    return;
  }
  if (type != cocos2d::ui::LISTVIEW_ONSELECTEDITEM_HOVER) return;
  const int count = tabs->getItems() ? static_cast<int>(tabs->getItems()->count()) : 0;
  // All tabs are visited so that the mark leaves the old tab when it appears on the new one.
  for (int i = 0; i < count; ++i) {
    cocos2d::ui::Widget* hover = mailui::FindPart(tabs->getItem(static_cast<unsigned>(i)), kTabHover);
    mailui::ShowPart(hover, i == selected, kTabHover);
  }
}

void LMMailDialog::onTabItemTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* item = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) mailui::ShowPart(mailui::FindPart(item, kTabHover), true, kTabHover);
  // The list event above moves the mark from tab to tab; this one takes it away when the pointer
  // leaves a tab.
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) mailui::ShowPart(mailui::FindPart(item, kTabHover), false, kTabHover);
}

// ---- showing and closing ---------------------------------------------------------------------

void LMMailDialog::show() {
  if (!m_pMailWidget) return;
  updateTipsLabel();
  cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("MailClick", m_pMailWidget);
  m_pMailWidget->setVisible(true);
  m_pMailWidget->setEnabled(true);
  // The three panels start hidden, so a state left from the last showing does not remain;
  // switchTab then picks one by the store's status.
  mailui::ShowPart(find(kListPanel), false, kListPanel);
  mailui::ShowPart(find(kEmptyPanel), false, kEmptyPanel);
  mailui::ShowPart(find(kFailPanel), false, kFailPanel);
  // Opening uses the same path as the retry button. The ended type is passed because the handler
  // ignores other types, and the null sender is not read.
  onRetryClicked(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
  // The dialog opens on tab 0, the friend mails; onMailListRefreshed may later move to the tab of
  // the newest mail.
  switchTab(0);
}

void LMMailDialog::onClose() {
  if (!m_pMailWidget) return;
  cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("MailClose", m_pMailWidget);
  // Closing only hides the widget. Rows, listeners and event subscriptions stay, so a later show
  // can use them.
  m_pMailWidget->setVisible(false);
  m_pMailWidget->setEnabled(false);
}

void LMMailDialog::setLoading(bool bOn) {
  cocos2d::ui::Widget* area = find(kLoadingPanel);
  if (bOn) {
    // The animation is made on first need and kept while loading is on, so a second call with true
    // starts the same object again.
    if (!m_pLoading) m_pLoading = RegionLoadingSprite::create();
    if (m_pLoading && area) m_pLoading->startOnWidget(area, true, kLoadingScale);
    mailui::ShowPart(area, true, kLoadingPanel);
    return;
  }
  if (m_pLoading) {
    m_pLoading->stopOnWidget();
    m_pLoading->release();
    // The pointer is cleared so that the next setLoading(true) makes a new animation and
    // stopAllSchedules does not release this one twice.
    m_pLoading = nullptr;
  }
  if (area) mailui::ShowPart(area, false, kLoadingPanel);
}

// ---- the list --------------------------------------------------------------------------------

void LMMailDialog::clearRows() {
  // Each row came from new in refreshMailList, and this release gives up that reference.
  for (LMMailItem* row : m_vecRows) row->release();
  m_vecRows.clear();
}

void LMMailDialog::refreshMailList(int nTab) {
  // An index outside the tabs changes nothing, not even the panels.
  if (nTab < 0 || nTab >= m_nTabCount) return;
  mailui::ShowPart(find(kFailPanel), false, kFailPanel);
  mailui::ShowPart(find(kEmptyPanel), false, kEmptyPanel);
  mailui::ShowPart(find(kListPanel), false, kListPanel);
  LMMailData* store = DialogMailStore();
  const int status = store->getMsgStatus();
  // Waiting, loading and failure share one panel. The rows built earlier are not cleared on this
  // path.
  if (status == E_MESSAGE_WATTING || status == E_MESSAGE_LOADING || status == E_MESSAGE_FAILURE) {
    mailui::ShowPart(find(kFailPanel), true, kFailPanel);
    updateRecvAllButton();
    return;
  }
  // With a status not named here, the three panels stay hidden.
  if (status != E_MESSAGE_SUCCESS) return;
  // The rows go while their widgets still exist.
  clearRows();
  auto* list = dynamic_cast<cocos2d::ui::ListView*>(find(kMailList));
  if (list) list->removeAllItems();
  // The store's types count from 1: tab 0 asks for type 1 and tab 1 for type 2.
  const int type = nTab + 1;
  const size_t count = store->getMailDataByType(type).size();
  // The old rows are already gone here, so the update below finds none and hides the receive-all
  // button.
  if (count == 0) {
    mailui::ShowPart(find(kEmptyPanel), true, kEmptyPanel);
    updateRecvAllButton();
    return;
  }
  mailui::ShowPart(find(kListPanel), true, kListPanel);
  cocos2d::ui::Widget* model = find(kRowTemplate);
  for (size_t i = 0; i < count && model && list; ++i) {
    cocos2d::ui::Widget* row = model->clone();
    if (!row) continue;
    mailui::ShowPart(row, true, kRowTemplate);
    row->setTag(static_cast<int>(i));
    list->pushBackCustomItem(row);
    // The row gets its position in the store's list for this type. A clone that fails skips its
    // number, so the rows after it still point at their own mail.
    m_vecRows.push_back(new LMMailItem(row, m_pRecipient, type, static_cast<int>(i)));
  }
  if (list) list->addEventListenerListView(this, listvieweventselector(LMMailDialog::onMailListEvent));
  updateRecvAllButton();
}

void LMMailDialog::onMailListEvent(cocos2d::CCObject*, cocos2d::ui::ListViewEventType) {}

void LMMailDialog::updateRecvAllButton() {
  cocos2d::ui::Widget* button = find(kRecvAllButton);
  if (!button) return;
  // One row with a non-empty item text is enough to show the button. Only built rows are looked
  // at, not the store, so this has to be called after the rows change.
  const bool any = std::any_of(m_vecRows.begin(), m_vecRows.end(),
                               [](const LMMailItem* row) { return !row->getMail().szItemInfo.empty(); });
  button->setVisible(any);
  button->setTouchEnabled(any);
  button->setBright(any);
  button->setEnabled(any);
}

void LMMailDialog::updateTipsLabel() {
  auto* label = dynamic_cast<cocos2d::ui::Label*>(find(kTipsLabel));
  if (!label) return;
  const LMMailData* store = DialogMailStore();
  // The friend hint contains two numbers from the store that receiving can change, which is why
  // onRecvItemSuccess and showFailTips refresh it too. The system hint is plain text.
  if (m_nCurTab == 0) {
    label->setText(LobbyTextWith(kStrFriendHint, {store->m_nCanRecvFriendBeanNumToday, store->m_nCanRecvMsgNumToday}));
  } else if (m_nCurTab == 1) {
    label->setText(LobbyText(kStrSystemHint));
  }
}

void LMMailDialog::onMailListRefreshed() {
  setLoading(false);
  mailui::ShowPart(find(kEmptyPanel), false, kEmptyPanel);
  mailui::ShowPart(find(kFailPanel), false, kFailPanel);
  mailui::ShowPart(find(kListPanel), false, kListPanel);
  updateTabRedDots();
  LMMailData* store = DialogMailStore();
  // Short of success the three panels stay hidden and the tab is left as it is.
  if (store->getMsgStatus() != E_MESSAGE_SUCCESS) return;
  // The empty panel is shown here only when both kinds have no mail. If one has some, the choice
  // of tab below decides what is shown.
  if (store->getMailDataByType(E_MAIL_TYPE_FRI).empty() && store->getMailDataByType(E_MAIL_TYPE_SYS).empty()) {
    mailui::ShowPart(find(kEmptyPanel), true, kEmptyPanel);
    return;
  }
  // The mail with the highest id decides the tab. A type from 0 to 999 counts as a friend mail and
  // 1000 to 1999 as a system mail, so 999 and 1000 fall on different sides; a type such as 2000
  // switches no tab.
  const int type = store->getMailDataByMsgID(store->findMailMessageMaxID()).unMsgType;
  if (type >= 0 && type <= 999) switchTabByKind(E_MAIL_TYPE_FRI);
  if (type >= 1000 && type <= 1999) switchTabByKind(E_MAIL_TYPE_SYS);
}

void LMMailDialog::onLoadTimeOut() {
  setLoading(false);
  mailui::ShowPart(find(kEmptyPanel), false, kEmptyPanel);
  mailui::ShowPart(find(kListPanel), false, kListPanel);
  // The failure panel is set directly, without asking the store for its status as refreshMailList
  // does.
  mailui::ShowPart(find(kFailPanel), true, kFailPanel);
  updateRecvAllButton();
  updateTabRedDots();
}

void LMMailDialog::updateTabRedDots() {
  // The counts stay 0 when the mail behaviour cannot be fetched, which hides the dots instead of
  // leaving old numbers.
  int counts[2] = {0, 0};
  NLogic::CBehaviorMailSystem* mail = nullptr;
  if (fetchLogicBehavior(&mail)) {
    counts[0] = mail->getUnreadFriMailNum();
    counts[1] = mail->getUnreadSysMailNum();
  }
  auto* tabs = dynamic_cast<cocos2d::ui::ListView*>(find(kTabList));
  // The loop below reads tabs 0 and 1, so it must not run before both are built. A tab whose clone
  // failed also makes the counts differ.
  if (!tabs || !tabs->getItems() || static_cast<size_t>(tabs->getItems()->count()) != m_vecTabTitles.size()) return;
  for (int i = 0; i < 2; ++i) {
    cocos2d::ui::Widget* item = tabs->getItem(static_cast<unsigned>(i));
    const int count = counts[i];
    const std::string text = std::to_string(count);
    mailui::ShowPart(mailui::FindPart(item, kTabRedDot), count > 0, kTabRedDot);
    cocos2d::ui::Widget* one = mailui::FindPart(item, kTabCountOne);
    cocos2d::ui::Widget* two = mailui::FindPart(item, kTabCountTwo);
    // A count of 7 shows the one-digit part and 12 the two-digit part. Both get the text, so the
    // visible one is right whichever it is.
    mailui::ShowPart(one, count <= 9, kTabCountOne);
    mailui::ShowPart(two, count >= 10, kTabCountTwo);
    if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(one)) atlas->setStringValue(text);
    if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(two)) atlas->setStringValue(text);
  }
}

// ---- failure tips ----------------------------------------------------------------------------

void LMMailDialog::showFailTips(int nCgiRet, const std::string& text) {
  updateTabRedDots();
  updateTipsLabel();
  // The animation ends before the dialog is tried, so it does not keep running when no dialog can
  // be made.
  setLoading(false);
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  // The tips dialog hangs on the recipient's widget and not on the mail window. Without that
  // parent the failure is only logged.
  cocos2d::ui::Widget* parent = m_pRecipient ? m_pRecipient->getProviderWidget() : nullptr;
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs && parent ? dialogs->createTipsDialog(parent, 0, "image/UI/Tips_1/Tips_2.json") : nullptr;
  if (!dialog) {
    LM_LOG(NOVA::LOG_ERROR, kMailDialogTag, "LMMailDialog::showFailTips: no tips dialog for cgiRet %d", nCgiRet);
    return;
  }
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  char fallback[kTextRoom];
  // This format is built in, so it may go through a printf-style call, unlike the texts from the
  // table. A code of 77 ends the message in "cgiRet = 77".
  StringUtil::format(fallback, sizeof fallback, kMailUnknownFailureGbk, nCgiRet);
  std::string message = fallback;
  // The built-in GBK texts and the caller's text keep this true; texts from the string table turn
  // it off. A new case has to set it to match where its text comes from.
  bool convert = true;
  switch (nCgiRet) {
    case -1:
    // A code of 0 gets a failure text as well, since this method is called for failures only.
    case 0:
      message = LobbyText(kStrRecvFailed);
      convert = false;
      break;
    case NLogic::ERR_FETCH_MSG_NOT_FOUND:
    case NLogic::ERR_EXCEED_MAX_RECV_ALL_NUM:
      message = LobbyText(kStrMailGone);
      convert = false;
      break;
    case NLogic::ERR_EXCEED_MAX_RECV_HEART_NUM:
      message = LobbyText(kStrHeartLimit);
      convert = false;
      break;
    case NLogic::ERR_EXCEED_MAX_POWER_NUM:
      message = LobbyText(kStrPowerLimit);
      convert = false;
      break;
    case NLogic::ERR_EXCEED_MAX_RECV_BEAN_NUM:
      message = LobbyTextWith(kStrBeanLimit, {DialogMailStore()->m_nMaxDailyRecvBeanNum});
      convert = false;
      break;
    case NLogic::ERR_RECV_MAIL_PAYTOKEN_TIMEOUT: message = kMailPayTokenExpiredGbk; break;
    default:
      // The caller's text replaces the numbered fallback only for codes without a case of their
      // own, and only when it is not empty.
      if (!text.empty()) message = text;
      break;
  }
  dialog->setTipsTextEx(message, "", convert);
  dialog->show();
}

// ---- rewards ---------------------------------------------------------------------------------

void LMMailDialog::onRecvItemSuccess(const std::vector<MailItemInfo>& items, bool bShowAll) {
  updateTabRedDots();
  updateTipsLabel();
  // With no items, the event about the economic info is the only further step; rewards that are
  // still pending stay untouched.
  if (items.empty()) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, nullptr);
    return;
  }
  setLoading(false);
  // The avatar is taken out of the list below, so the work is done on a copy.
  std::vector<MailItemInfo> rest = items;
  int avatar = 0;
  bool avatarFound = false;
  const LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
  for (auto it = rest.begin(); it != rest.end(); ++it) {
    if (!avatars->IsEffectiveAvatar(it->m_nItemID)) continue;
    avatar = it->m_nItemID;
    avatarFound = true;
    rest.erase(it);
    // Erasing makes the iterator invalid, so the loop has to end here. Only the first avatar is
    // shared; a second one stays in the list and is shown like an ordinary reward.
    break;
  }
  std::vector<PendingReward> merged;
  for (const MailItemInfo& item : rest) {
    // Rewards with the same id are added up at the place of the first one: item 5 twice, item 7
    // once and item 5 three times become 5 with a count of 5, then 7 with a count of 1.
    auto same = std::find_if(merged.begin(), merged.end(),
                             [&item](const PendingReward& reward) { return reward.nItemId == item.m_nItemID; });
    if (same == merged.end()) {
      merged.push_back({item.m_nItemID, item.m_nItemDeltaCount});
    } else {
      same->nCount += item.m_nItemDeltaCount;
    }
  }
  // This replaces what was still waiting from an earlier receipt.
  m_vecPendingRewards = merged;
  if (avatarFound) {
    // The avatar is shared first and the other rewards wait. The flag is kept so that
    // onShareContinue can show them in the way asked for here.
    m_nHeldShowAll = bShowAll ? 1 : 0;
    LMFramework::LMEventParamBase share;
    share.nParam1 = avatar;
    CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_ROLE_SHARE, &share);
    return;
  }
  showRewardDialog(bShowAll);
}

void LMMailDialog::showRewardDialog(bool bShowAll) {
  // This ends the chain: the finish event after the last batch finds nothing left. It also covers
  // a receipt that held only an avatar.
  if (m_vecPendingRewards.empty()) return;
  // The effect holds at most four rewards; the rest follow one effect at a time.
  const size_t wanted = bShowAll ? m_vecPendingRewards.size() : 1;
  // With six rewards and bShowAll set, the first effect takes 4 and two more follow with 1 each,
  // as onRewardFinish asks for single ones.
  const size_t n = std::min<size_t>(wanted, LMFramework::LMEventParamGetReward::kMaxItems);
  LMFramework::LMEventParamGetReward param;
  param.nSourceID = this;
  param.nItemCount = static_cast<int32_t>(n);
  for (size_t i = 0; i < n; ++i) {
    const PendingReward& reward = m_vecPendingRewards[i];
    param.nItemID[i] = reward.nItemId;
    param.nItemNum[i] = reward.nCount;
    // An id that is not in the item table leaves its name as it was; the id and the number are
    // sent all the same.
    if (const ItemInfo* info = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(reward.nItemId))) {
      param.strItemName[i] = info->m_sName;
    }
    LM_LOG(NOVA::LOG_EVENT, kMailDialogTag, "LMMailDialog::showRewardDialog  id = %d,num = %d", reward.nItemId,
           reward.nCount);
  }
  // The batch is taken off the front before the event goes out, so a finish event that arrives
  // during the send already finds the next reward.
  m_vecPendingRewards.erase(m_vecPendingRewards.begin(), m_vecPendingRewards.begin() + static_cast<std::ptrdiff_t>(n));
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  if (manager) {
    // The event is addressed to the main UI's handler, looked up by name, and carries this dialog
    // as its source.
    sendEvent(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, &param,
              manager->GetHandlerByName(LM_ID_MAIN_UI));
  }
}

int LMMailDialog::onRewardFinish(int, LMFramework::LMEventParam*) {
  // Passing false shows one reward, so the rest follow singly even when the first batch was shown
  // together.
  showRewardDialog(false);
  return 0;
}

int LMMailDialog::onShareContinue(int, LMFramework::LMEventParam*) {
  // The flag was stored by onRecvItemSuccess when it held the rewards back.
  showRewardDialog(m_nHeldShowAll != 0);
  return 0;
}

void LMMailDialog::removeRecvMails(const std::vector<int32_t>& msgIds) {
  for (int32_t id : msgIds) {
    // A stable partition keeps the order of the remaining rows and gathers the matching ones at
    // the end as whole pointers. std::remove_if would leave that tail unspecified, and the rows
    // could not be released from it.
    auto gone = std::stable_partition(m_vecRows.begin(), m_vecRows.end(),
                                      [id](const LMMailItem* row) { return row->getMail().unMsgID != id; });
    for (auto it = gone; it != m_vecRows.end(); ++it) (*it)->release();
    m_vecRows.erase(gone, m_vecRows.end());
  }
  // On success the rows are rebuilt from the store, so the mails must already be gone from it or
  // they would appear again. With another status the shortened row vector stays.
  refreshMailList(m_nCurTab);
}

// ---- buttons ---------------------------------------------------------------------------------

void LMMailDialog::onCloseClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The click does not hide the window itself but posts an event that asks for it.
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UTE_HIDE_MAIL_DIALOG, nullptr);
}

void LMMailDialog::onRetryClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The failure panel goes at once, before the reload is asked for. show comes through here as
  // well.
  mailui::ShowPart(find(kFailPanel), false, kFailPanel);
  if (m_pRecipient) m_pRecipient->reloadMailList();
}

void LMMailDialog::onRecvAllClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pRecipient) return;
  // Tab 0 asks for friend mails and another value for system mails.
  m_pRecipient->reqRecvAllMail(m_nCurTab == 0 ? E_MAIL_TYPE_FRI : E_MAIL_TYPE_SYS);
}

void LMMailDialog::onRewardTipsOkClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  mailui::ShowPart(find(kRewardTips), false, kRewardTips);
  // The recipient is told even when the tips panel is not found.
  if (m_pRecipient) m_pRecipient->onRewardTipsClosed();
}

void LMMailDialog::onRewardTipsCloseClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  cocos2d::ui::Widget* tips = find(kRewardTips);
  // Unlike the OK button, a missing panel ends the call here and the recipient is not told.
  if (!tips) return;
  mailui::ShowPart(tips, false, kRewardTips);
  if (m_pRecipient) m_pRecipient->onRewardTipsClosed();
}
