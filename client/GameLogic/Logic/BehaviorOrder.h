// Bidding for the landlord: follows the server's bidding notices, keeps the turn data, measures
// the local player's bidding time and sends his choice. CBehaviorOrderEx bids by score.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorOrder : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOrder";
  static constexpr int kMsgOrder = 6;
  static constexpr int kMsgOrderResult = 27;
  static constexpr int kEvOrder = 100065;
  static constexpr int kEvOrderResult = 100082;
  static constexpr int kOrderCmdSize = 8;
  static constexpr int32_t kBiddingSection = 4;

  void init() override;
  void registerEvents() override;
  // The choice made for a player in trusteeship.
  virtual void autoOrder(int8_t cViewChair, int8_t cOrder);

  // choice: 1 call, -1 no call, 2 rob, -2 no rob; sent as 1 or 0.
  void doOrderReqLogic(int nChoice);
  void doOrderNotifyLogic(int nEventID, LMFramework::LMEventParam* pParam);
  void onOrderResult(int nEventID, LMFramework::LMEventParam* pParam);
  void onPressTrust(int nEventID, LMFramework::LMEventParam* pParam);

  void onPressOrder(int nEventID, LMFramework::LMEventParam* pParam) {
    (void)nEventID, (void)pParam, doOrderReqLogic(1);
  }
  void onPressDontOrder(int nEventID, LMFramework::LMEventParam* pParam) {
    (void)nEventID, (void)pParam, doOrderReqLogic(-1);
  }
  void onPressRob(int nEventID, LMFramework::LMEventParam* pParam) { (void)nEventID, (void)pParam, doOrderReqLogic(2); }
  void onPressDontRob(int nEventID, LMFramework::LMEventParam* pParam) {
    (void)nEventID, (void)pParam, doOrderReqLogic(-2);
  }

  int64_t getTurnStartMs() const { return m_n64TurnStartMs; }

protected:
  // Sends the 8-byte block (choice byte, operation time) and takes the time off the total.
  void sendOrder(uint8_t byChoice, const char* method);
  // Raised to the table UI by name, then on the local bus.
  void raise(int nEventID);

  int64_t m_n64TurnStartMs = 0;
};

class CBehaviorOrderEx : public CBehaviorOrder {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOrderEx";
  static constexpr int kNoBid = 3;

  void registerEvents() override;
  void autoOrder(int8_t cViewChair, int8_t cOrder) override;
  // code: 3 no bid, 4 to 6 one to three points; sent as it is.
  void doOrderReqLogic(int nCode);

  void onPressNoOrder(int nEventID, LMFramework::LMEventParam* pParam) {
    (void)nEventID, (void)pParam, doOrderReqLogic(3);
  }
  void onPressOnePoint(int nEventID, LMFramework::LMEventParam* pParam) {
    (void)nEventID, (void)pParam, doOrderReqLogic(4);
  }
  void onPressTwoPoints(int nEventID, LMFramework::LMEventParam* pParam) {
    (void)nEventID, (void)pParam, doOrderReqLogic(5);
  }
  void onPressThreePoints(int nEventID, LMFramework::LMEventParam* pParam) {
    (void)nEventID, (void)pParam, doOrderReqLogic(6);
  }
};

}  // namespace NLogic
