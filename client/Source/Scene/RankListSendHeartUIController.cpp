// The rank list's send-heart controller.
#include "Source/Scene/RankListSendHeartUIController.h"

#include <cstdint>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/ServersTime.h"
#include "engine/ui/Label.h"
#include "framework/DateTime.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"

namespace {

// The period only paces the display: each tick works out the remainder from the clock again, so
// late ticks add no error.
constexpr uint32_t kTickMs = 1000;

// Null once the data layer has stopped (a controller deleted at exit).
LMMailData* MailData() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getMailData() : nullptr;
}

bool SelfPunished() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store && store->isSelfSeverelyPunished();
}

// Seconds of the local clock.
int64_t LocalNow() { return DateTime::nowSeconds(); }

// Pads to at least two digits and cuts nothing: 5 gives "05" and 123 gives "123", so hours above
// 99 stay whole. The padding suits values from 0 up, and refresh passes only those.
std::string TwoDigits(int64_t value) {
  std::string text = std::to_string(value);
  return value < 10 ? "0" + text : text;
}

}  // namespace

LMRankListSendHeartUIController::LMRankListSendHeartUIController(cocos2d::ui::Widget* pSendWidget,
                                                                 cocos2d::ui::Widget* pCountDownWidget,
                                                                 cocos2d::ui::Widget* pLazyWidget, int nSendKind,
                                                                 uint32_t uin)
    : m_pSendWidget(pSendWidget),
      m_pLazyWidget(pLazyWidget),
      m_pCountDownWidget(pCountDownWidget),
      m_vecWidgets{pSendWidget, pCountDownWidget, pLazyWidget},
      m_nSendKind(nSendKind),
      m_nUin(uin) {
  // Relies on m_vecWidgets, which the initializer list has already filled; showOnly walks that
  // list to hide the other widgets.
  showOnly(m_pSendWidget);
  // Looked up once and kept for every tick. Without the label the count-down still runs and ends,
  // but refresh writes no text.
  if (m_pCountDownWidget)
    m_pCountDownLabel = dynamic_cast<cocos2d::ui::Label*>(m_pCountDownWidget->getOffspringByName("Label_songDou"));
  // The callback captures this, so the destructor has to remove it under the same key, built from
  // the send kind and user number, which do not change after construction.
  if (LMMailData* mail = MailData())
    mail->addSendInfoListener([this] { onSendInfoChanged(); }, LMMailData::SendInfoKey(m_nSendKind, m_nUin));
}

LMRankListSendHeartUIController::~LMRankListSendHeartUIController() {
  m_vecWidgets.clear();
  // The run loop was given this object as the timer's observer, so the timer must go before the
  // object does. The widgets are not owned and are not deleted here.
  stopTimer();
  if (LMMailData* mail = MailData()) mail->removeSendInfoListener(LMMailData::SendInfoKey(m_nSendKind, m_nUin));
}

uint32_t LMRankListSendHeartUIController::coolDownOf(int nSendKind) {
  LMMailData* mail = MailData();
  if (!mail) return 0;
  if (nSendKind == kSendKindHeart) return mail->m_nCoolDownTime_Heart;
  if (nSendKind == kSendKindBean) return mail->m_nCoolDownTime_Bean;
  return 0;
}

void LMRankListSendHeartUIController::onSendInfoChanged() {
  LMMailData* mail = MailData();
  if (!mail) return;
  // The stored time is a signed 32-bit value: all bits set stand for "now".
  const auto sendTime = static_cast<int32_t>(mail->getSendInfobyUin(m_nSendKind, m_nUin));
  updateSendTime(m_nSendKind, sendTime);
}

void LMRankListSendHeartUIController::OnTimer(uint32_t timerId, int64_t) {
  // Id 0 stands for no timer, and a tick that carries an id other than the current one is ignored.
  if (timerId != 0 && timerId == m_nTimerId) refresh();
}

void LMRankListSendHeartUIController::showOnly(cocos2d::ui::Widget* pTarget) {
  // Null entries are skipped. A null target matches no widget, so every widget in the list is
  // hidden.
  for (cocos2d::ui::Widget* widget : m_vecWidgets)
    if (widget) widget->setVisible(widget == pTarget);
  // A player under the severe punishment sends nothing.
  if (pTarget && SelfPunished()) pTarget->setVisible(false);
}

void LMRankListSendHeartUIController::updateSendTime(int nSendKind, int64_t llSendTime) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "uin:%u, sendTime:%lld", m_nUin, static_cast<long long>(llSendTime));
  const int64_t serverNow = LMServersTime::getInstance()->calcCurServersTime();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "nNewServerTime:%lld", static_cast<long long>(serverNow));
  // A send that happened "now" gets the full cool-down, because the two server times cancel out in
  // the sum below.
  if (llSendTime == -1) llSendTime = serverNow;
  m_nLastUin = m_nUin;
  // For example, a send at 1000 with a cool-down of 600 leaves 400 seconds when the server time is
  // 1200; from 1600 on the result is zero or less and sending is open again.
  const int64_t remaining = llSendTime == 0 ? 0 : llSendTime + int64_t{coolDownOf(nSendKind)} - serverNow;
  LMMailData* mail = MailData();
  if ((mail && mail->GetIsLazyPlayerByUin(m_nUin)) || remaining <= 0) {
    stopTimer();
    // A count-down that was running ends here too, or the refresh below would show its
    // frozen remainder with no timer left to end it.
    m_llEndTime = 0;
  } else {
    // Capped before the cast, which would otherwise wrap a very large remainder to a small one.
    startCountDown(static_cast<uint32_t>(remaining > int64_t{UINT32_MAX} ? UINT32_MAX : remaining));
  }
  // Shows the new state at once instead of waiting up to a second for the first tick.
  refresh();
}

void LMRankListSendHeartUIController::refresh() {
  // The end time is on the local clock, so ticks need no server time. An end time of 0 gives a
  // negative remainder and leads to the send button.
  const int64_t remaining = m_llEndTime - LocalNow();
  LMMailData* mail = MailData();
  // The lazy state wins over any count-down. If that widget is null, showOnly simply hides the
  // other two.
  if (mail && mail->GetIsLazyPlayerByUin(m_nLastUin)) {
    showOnly(m_pLazyWidget);
    return;
  }
  if (remaining <= 0) {
    stopTimer();
    showOnly(m_pSendWidget);
    if (m_pSendWidget) m_pSendWidget->setTouchEnabled(true);
    return;
  }
  showOnly(m_pCountDownWidget);
  // 3725 seconds show as "01:02:05".
  if (m_pCountDownLabel)
    m_pCountDownLabel->setText(TwoDigits(remaining / 3600) + ":" + TwoDigits(remaining % 3600 / 60) + ":" +
                               TwoDigits(remaining % 60));
}

void LMRankListSendHeartUIController::startCountDown(uint32_t unSeconds) {
  m_llStartTime = LocalNow();
  m_llEndTime = m_llStartTime + unSeconds;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "startCountDown:now%lld, unTimeSec:%u, m_endTimeSec:%lld",
         static_cast<long long>(m_llStartTime), unSeconds, static_cast<long long>(m_llEndTime));
  // The old timer is dropped before its id is overwritten; otherwise it would keep ticking with no
  // id left to stop it.
  stopTimer();
  m_nTimerId = NOVA::LMRunLoop::GetInstance()->AddTimer(kTickMs, true, this);
}

void LMRankListSendHeartUIController::stopTimer() { NOVA::LMRunLoop::DropTimer(m_nTimerId); }
