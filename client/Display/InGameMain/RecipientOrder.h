// Bidding for the landlord at the table. CRecipientOrder is classic bidding: the first bidder
// calls or not, later bidders rob or not. CRecipientOrderEx is point bidding: no bid, 1, 2 or 3
// points, only above the highest bid so far. Both offer the own buttons with the turn clock,
// show every seat's bid at its tips panel with its voice, turn presses and time-outs into the
// bidding unit's local events and mark the landlord's cards when the bidding is decided. The
// bidding state they act on is the data store's m_cOrderStatus and m_cOrderRsp.
#pragma once

#include <cstdint>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientOrder : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kDefaultTimeout = 10;
  static constexpr int kResultSoundId = 1005;

  CRecipientOrder() = default;
  ~CRecipientOrder() override;

  const char* getName() const override { return "class NDisplay::CRecipientOrder"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  // Leaves no own buttons on the table's widgets, which stay loaded for the next table.
  void onExit() override;
  void registerEvents() override;
  // Hides the bid tips of a view chair 0 to 2.
  virtual void hideOrderTips(int nViewChair);

  void onDealCardRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onOrderRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onOrderResult(int nEventID, LMFramework::LMEventParam* pParam);
  void onLocalPlayerReplay(int nEventID, LMFramework::LMEventParam* pParam);

  void onTouchButtonOrderEnded(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonNotOrderEnded(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonRobEnded(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonNotRobEnded(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onOrderTimeout(int nViewChair);

  // The seconds of a bidding turn: the on-turn player's remaining time after a reconnection
  // (used once), else the configured bidding time, else 10.
  static int getOrderTimeout();

protected:
  // The bid of the last bidding report (chairs as view chairs), read from the round.
  struct ReportedBid {
    int8_t cur;
    int8_t viewCur;
    int8_t viewNext;
    int8_t response;
  };
  // Reads the report; the own bid resets the clock.
  static ReportedBid takeReportedBid();

  cocos2d::ui::Widget* root() const;
  void updateOrderUI(int8_t cCurChair, int8_t cViewNextChair);
  void doCurStatus(int8_t cCurChair);
  void doCurViewChair(int nViewChair);
  void doNextViewChair(int nViewNext);
  void showOrderTip(cocos2d::ui::Widget* const* tips, int nViewChair, bool bVisible);
  // A press of the own buttons: the event, the own tip and voice (only on the own turn).
  void pressBid(int nEventID, cocos2d::ui::Widget* const* tips, int nVoice);
  void markLordCards();
  void hideAllOrderTips(float dt);
  // Whether the bidder's tips and the next turn are drawn (not for a private-table watcher).
  static bool drawsTurns();
  // The view chair of a server chair; -1 when nobody sits there.
  static int8_t viewChairOf(int8_t cChair);

  cocos2d::ui::Widget* m_pImgOrder[3] = {};
  cocos2d::ui::Widget* m_pImgNotOrder[3] = {};
  cocos2d::ui::Widget* m_pImgRob[3] = {};
  cocos2d::ui::Widget* m_pImgNotRob[3] = {};
  cocos2d::ui::Widget* m_pJiaodizhuPanel = nullptr;
  cocos2d::ui::Widget* m_pQiangdizhuPanel = nullptr;
  cocos2d::ui::Widget* m_pJiabeiPanel = nullptr;
};

}  // namespace NDisplay
