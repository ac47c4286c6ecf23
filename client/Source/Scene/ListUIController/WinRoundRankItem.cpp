// The win-round rank row.
#include "Source/Scene/ListUIController/WinRoundRankItem.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/WinRoundListViewData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/RankListSendHeartUIController.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/director/CCDirector.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;

namespace {

constexpr const char* kWinRoundTag = "GAME";
// The cmd and msgtype values that onTouchBtnGiveBean puts in its mail-system request.
constexpr int kMailCmdGiveBean = 6;
constexpr int kMailTypeBean = 3;
constexpr int kWinRoundStatisticModule = 10000;
constexpr int kStatisticWinRoundRow = 10024;
// Longest texts the row writes: the streak and the allowance message.
constexpr size_t kStreakChars = 49;
constexpr size_t kAllowanceChars = 259;

// Replaces each of the colours below on the logged-in player's own row.
const cocos2d::ccColor3B kOwnColour = {160, 103, 58};
const cocos2d::ccColor3B kNameColour = {30, 80, 121};
const cocos2d::ccColor3B kCurrentCountColour = {219, 70, 30};
const cocos2d::ccColor3B kLastWeekCountColour = {83, 123, 155};
const cocos2d::ccColor3B kStreakColour = {30, 80, 121};

LMDataManager* WinRoundStore() { return LMDataManager::GetInstancePtr(); }

// A missing data store or string table gives an empty string, so a win count then shows as the
// bare number without its prefix.
std::string WinRoundString(uint32_t id) {
  LMDataManager* store = WinRoundStore();
  LMOuterGameData* outer = store ? store->getOuterGameData() : nullptr;
  return outer ? outer->getStringByID(id) : std::string();
}

LMMailData* WinRoundMail() {
  LMDataManager* store = WinRoundStore();
  return store ? store->getMailData() : nullptr;
}

// The limit counts bytes of the string, not characters on screen; a text of exactly the limit
// passes unchanged.
std::string WinRoundCut(std::string text, size_t chars) {
  if (text.size() > chars) text.resize(chars);
  return text;
}

}  // namespace

// The row comes back autoreleased, so a caller that keeps it must retain it or add it to a parent.
// When init fails, release drops the one reference the new object starts with, which deletes it,
// and the caller gets null.
WinRoundRankItem* WinRoundRankItem::create(Widget* pModel) {
  auto* item = new WinRoundRankItem(pModel);
  if (!item->init()) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

WinRoundRankItem::~WinRoundRankItem() { m_mapSendBeanCtrl.clear(); }

// Looks up without creating: null means no controller is kept for this player, as after onExit has
// cleared the map. The map keeps ownership of the result.
LMRankListSendHeartUIController* WinRoundRankItem::getBeanController(uint32_t uin) const {
  auto kept = m_mapSendBeanCtrl.find(uin);
  return kept == m_mapSendBeanCtrl.end() ? nullptr : kept->second.get();
}

void WinRoundRankItem::fillWinCounts(const WinRoundListViewData& record, bool bOwn) {
  const bool current = record.nShowPair == 0;
  // Looks at both counts, whichever one is displayed. With nShowPair 1, nWinRoundNum 5 and
  // nWinRoundNumB 0 the row is not treated as winless: it shows the last-week prefix with 0 and
  // keeps the streak visible.
  const bool noWins = record.nWinRoundNum == 0 && record.nWinRoundNumB == 0;
  if (auto* count = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(m_pContent, "Label_shengjuNum_main"))) {
    if (current) {
      count->setText(WinRoundString(kStrWinCount) + std::to_string(record.nWinRoundNum));
      count->setColor(bOwn ? kOwnColour : kCurrentCountColour);
    } else {
      count->setText(WinRoundString(kStrLastWeekWinCount) + std::to_string(record.nWinRoundNumB));
      count->setColor(bOwn ? kOwnColour : kLastWeekCountColour);
    }
    // Runs after the branch above so that its text and colour replace the count just written.
    if (noWins) {
      count->setText(WinRoundString(kStrNoWins));
      count->setColor(bOwn ? kOwnColour : kLastWeekCountColour);
    }
  }
  if (auto* streak = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(m_pContent, "Label_liansheng_main"))) {
    streak->setVisible(false);
    // The streak comes from the same pair as the count, chosen by nShowPair.
    const int32_t run = current ? record.nWinStreakNum : record.nWinStreakNumB;
    streak->setText(WinRoundCut(StringUtil::formatText(WinRoundString(kStrWinStreak), {run}), kStreakChars));
    streak->setVisible(!noWins);
    streak->setColor(bOwn ? kOwnColour : kStreakColour);
  }
}

void WinRoundRankItem::fillItem(CPlayerRankInfo* pRecord) {
  // Set before the null check, so a null record resets the id to 0 instead of leaving the previous
  // player's id on a reused row. The touch area is wired in that case too, but the contents are
  // not refilled.
  m_unUin = pRecord ? pRecord->dwUin : 0;
  wireTouchArea(toucheventselector(WinRoundRankItem::onTouchWinRoundItem));
  LM_LOG(NOVA::LOG_DEBUG, kWinRoundTag, "WinRoundRankItem::fillItem");
  if (!pRecord || !m_pContent) return;
  const bool own = pRecord->dwUin == RankItemLoginUin();
  m_pContent->setUserDataInt(pRecord->dwUin);
  const int rank = pRecord->nIndex;
  // Ranks 1 to 3 get a medal; any other value, 0 included, goes to the digits.
  if (rank >= 1 && rank <= 3)
    showRankMedal(rank);
  else
    showRankDigits(rank);
  fillHead(*pRecord);
  fillName(*pRecord);
  if (Widget* name = NDisplay::FindNamedWidget(m_pContent, "Label_name_main"))
    name->setColor(own ? kOwnColour : kNameColour);
  // The win counts exist only in WinRoundListViewData; a record of another class leaves both
  // labels untouched.
  if (auto* record = dynamic_cast<WinRoundListViewData*>(pRecord)) fillWinCounts(*record, own);
  updateSendBeanBtn(m_pContent, pRecord);
  fillOwnMarksAndIcons(*pRecord);
  numberDrawingOrder();
}

// Puts the button and the sent mark back to hidden before deciding anything, because a reused row
// still carries the previous player's state. The logged-in player's row returns early and so gets
// neither a visible button nor a controller.
void WinRoundRankItem::updateSendBeanBtn(Widget* pContent, CPlayerRankInfo* pRecord) {
  Widget* button = NDisplay::FindNamedWidget(pContent, "Btn_GiveDou_Ranking");
  Widget* sent = NDisplay::FindNamedWidget(pContent, "Panel_yisong");
  if (sent) sent->setVisible(false);
  if (!button || !pRecord) return;
  button->setVisible(false);
  // onTouchBtnGiveBean reads the receiver's id back from here, so it must be rewritten whenever
  // the row is filled for another player.
  button->setUserDataInt(pRecord->dwUin);
  button->addTouchEventListener(this, toucheventselector(WinRoundRankItem::onTouchBtnGiveBean));
  // Every other player's row offers the button, whatever the send-button switch says.
  if (pRecord->dwUin == RankItemLoginUin()) return;
  keepSendController(m_mapSendBeanCtrl, button, sent, LMRankListSendHeartUIController::kSendKindBean, pRecord->dwUin);
}

// A finished tap opens the player's info under this list's own statistic id; the other touch
// phases keep the base row's handling.
void WinRoundRankItem::onTouchWinRoundItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED)
    showPlayerInfo(kStatisticWinRoundRow);
  else
    onTouchItem(pSender, type);
}

void WinRoundRankItem::onTouchBtnGiveBean(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* button = dynamic_cast<Widget*>(pSender);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !button) return;
  LMMailData* mail = WinRoundMail();
  // Without mail data the allowance counts as 0, so the tap ends in the allowance dialog and
  // nothing is sent.
  const int left = mail ? mail->m_nCanSendBeanToday : 0;
  LM_LOG(NOVA::LOG_DEBUG, kWinRoundTag, "WinRoundRankItem::onTouchBtnGiveBean LM_MAIL_DATA.m_nCanSendBeanToday = %d",
         left);
  if (left <= 0) {
    showAllowanceDialog();
    return;
  }
  const uint32_t uin = button->getUserDataInt();
  if (uin == 0) return;
  // Disabled before the request goes out, so that a second tap on the button cannot send another
  // bean to the same player.
  button->setTouchEnabled(false);
  playSendBeanAnimation(uin);
  LMEventParamUIProcessMailSystemReq request;
  request.cmd = kMailCmdGiveBean;
  request.msgtype = kMailTypeBean;
  request.dstuin = uin;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, &request);
  // Stamped with server time rather than the device clock, the same clock that
  // onGiveBeanAnimationFinish passes to the controller.
  if (mail)
    mail->SaveSendInfo(
        LMRankListSendHeartUIController::kSendKindBean,
        MailMessageSendInfo{uin, static_cast<uint32_t>(LMServersTime::getInstance()->getCurServersTime())});
}

void WinRoundRankItem::showAllowanceDialog() {
  auto* scene = dynamic_cast<LMSceneBase*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  // Needs a running LMSceneBase scene with a root widget as well as the dialog manager; if one is
  // missing, the tap only logs an error.
  cocos2d::ui::LMTipsDialog* dialog = scene && dialogs && scene->getRootWidget()
                                          ? dialogs->createTipsDialog(scene->getRootWidget(), 0, nullptr)
                                          : nullptr;
  if (!dialog) {
    LM_LOG(NOVA::LOG_ERROR, kWinRoundTag, "WinRoundRankItem::onTouchBtnGiveBean, no dialog");
    return;
  }
  dialog->setControlNames("Btn_queding_tips", "", "Label_neir_tips", "Btn_guanbi_tips", "Label_neir02_tips_Copy0", "");
  LMMailData* mail = WinRoundMail();
  // The message quotes the daily maximum, not what is left, which is 0 or less whenever this
  // dialog opens.
  const int32_t most = mail ? mail->m_nMaxDailySendBeanNum : 0;
  dialog->setTipsTextEx(WinRoundCut(StringUtil::formatText(WinRoundString(kStrBeanAllowance), {most}), kAllowanceChars),
                        WinRoundString(kStrBeanAllowanceMore), false);
  dialog->show();
}

void WinRoundRankItem::playSendBeanAnimation(uint32_t uin) {
  LM_LOG(NOVA::LOG_DEBUG, kWinRoundTag, "WinRoundRankItem::playSendBeanAnimation() , %d", static_cast<int>(uin));
  playFlyingImage(kBeanPicture, "Btn_GiveDou_Ranking", uin,
                  callfuncNI_selector(WinRoundRankItem::onGiveBeanAnimationFinish));
}

// The id travels through the callback as a signed int and is cast back for the lookup: 3000000000
// arrives as -1294967296 and becomes 3000000000 again.
void WinRoundRankItem::onGiveBeanAnimationFinish(cocos2d::CCNode* pImage, int uin) {
  LM_LOG(NOVA::LOG_DEBUG, kWinRoundTag, "WinRoundRankItem::onSendBeanAnimationFinish() , %d", uin);
  // Only the image the row currently tracks goes through removeFlyingImage; a different one is
  // detached directly, leaving the tracked image alone.
  if (pImage == m_pFlyingImage)
    removeFlyingImage();
  else if (pImage)
    pImage->removeFromParentAndCleanup(true);
  // Looked up by the id the bean was sent to, not by m_unUin, since the row may have been filled
  // for another player during the flight. With no controller kept for that id, nothing is updated.
  if (LMRankListSendHeartUIController* controller = getBeanController(static_cast<uint32_t>(uin)))
    controller->update(LMRankListSendHeartUIController::kSendKindBean,
                       LMServersTime::getInstance()->getCurServersTime());
}

// Stops the row's actions, then drops the bean controllers, the base row's send controllers and
// the flying image. It ends in Widget::onExit directly, bypassing CompetitiveRankItem, so clean-up
// added to an onExit there must be repeated here. A row that is shown again has no bean controller
// until updateSendBeanBtn runs.
void WinRoundRankItem::onExit() {
  stopAllActions();
  LM_LOG(NOVA::LOG_DEBUG, kWinRoundTag, "WinRoundRankItem::removeAllSendBeanUIController()");
  m_mapSendBeanCtrl.clear();
  stopAllSendControllers();
  removeFlyingImage();
  Widget::onExit();
}
