// The send button of one rank-list entry: shown while the player may send a gift to the entry's
// player; after a send, an already-sent panel counts down (hours:minutes:seconds, once a second)
// until sending is allowed again. The send times and cool-downs come from the mail data.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/RunLoopObserver.h"

namespace cocos2d::ui {
class Label;
class Widget;
}  // namespace cocos2d::ui

class LMRankListSendHeartUIController : public NOVA::IRunLoopObserver {
public:
  // Send kinds with a cool-down: hearts (the ranked-play list) and beans (the win-round list).
  static constexpr int kSendKindHeart = 1;
  static constexpr int kSendKindBean = 3;

  // Shows only the send widget and listens to the mail data for (send kind, user number). The
  // lazy-player widget may be null; the count-down widget holds the label "Label_songDou".
  LMRankListSendHeartUIController(cocos2d::ui::Widget* pSendWidget, cocos2d::ui::Widget* pCountDownWidget,
                                  cocos2d::ui::Widget* pLazyWidget, int nSendKind, uint32_t uin);
  virtual ~LMRankListSendHeartUIController();
  LMRankListSendHeartUIController(const LMRankListSendHeartUIController&) = delete;
  LMRankListSendHeartUIController& operator=(const LMRankListSendHeartUIController&) = delete;

  // Reads the entry's send time and shows the send button, the count-down or the lazy player.
  void onSendInfoChanged();
  // Shows the state for a send of the kind at that server time (0: none), as after a send.
  void update(int nSendKind, int64_t llSendTime) { updateSendTime(nSendKind, llSendTime); }
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  uint32_t getTimerId() const { return m_nTimerId; }
  // Seconds of the cool-down of a send kind (0 for a kind without one).
  static uint32_t coolDownOf(int nSendKind);

private:
  void showOnly(cocos2d::ui::Widget* pTarget);
  void updateSendTime(int nSendKind, int64_t llSendTime);
  void refresh();
  void startCountDown(uint32_t unSeconds);
  void stopTimer();

  cocos2d::ui::Widget* m_pSendWidget;
  cocos2d::ui::Widget* m_pLazyWidget;
  cocos2d::ui::Widget* m_pCountDownWidget;
  uint32_t m_nLastUin = 0;
  cocos2d::ui::Label* m_pCountDownLabel = nullptr;
  std::vector<cocos2d::ui::Widget*> m_vecWidgets;  // send, count-down, lazy player
  int64_t m_llStartTime = 0;
  int64_t m_llEndTime = 0;
  uint32_t m_nTimerId = 0;
  int m_nSendKind;
  uint32_t m_nUin;
};
