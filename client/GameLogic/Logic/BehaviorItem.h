// NLogic::CBehaviorItem: keeps the player's items in step with the servers. It asks for the
// whole item list and rebuilds from it the item list, scenery and head-frame ownership, the
// ranked heart count and the welfare cards; it applies item changes pushed during play, the
// table's used-item lists, buy limits and limit prices of shop goods; it sends the in-room
// use-item request and the ranked head-frame change. The same source holds a few free helpers
// that the whole program uses (error dialog, timer tips, text replacement, buy-limit request).
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/PlayerInfoNeighbourSeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"

namespace NOVA {
class CUnknowMsgPara;
}
class LMNOVAOtherMsgParam;

namespace NLogic {

class CBehaviorItem : public LMFramework::CBehavior,
                      public IItemQuery,
                      public IItemEvents,
                      public IFightHeadFrameUpdate {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorItem";
  // Server messages.
  static constexpr int kQueryItemsMsgId = 15903;
  static constexpr int kBatchLimitMsgId = 7001;
  static constexpr int kBuyLimitMsgId = 17001;
  static constexpr int kUseItemMsgId = 15824;
  static constexpr int kHeadFrameMsgId = 16211;
  static constexpr uint8_t kItemService = 159;
  static constexpr uint8_t kBuyLimitService = 154;
  static constexpr uint8_t kUseItemService = 2;
  static constexpr uint8_t kFightService = 162;
  static constexpr int kTimeoutMs = 8000;
  // Room events of the game side.
  static constexpr int kItemChangeEvent = 40019;
  static constexpr int kUseItemReplyEvent = 40196;
  // Table messages.
  static constexpr int kTableUseItem = 33;
  static constexpr int kTableReplayItem = 34;
  // Items with a fixed meaning.
  static constexpr int32_t kUseItemID = 30020002;
  static constexpr uint32_t kFukaItemID = 33000000;
  static constexpr int32_t kDefaultSceneryID = 32000000;
  static constexpr int32_t kDefaultHeadFrameID = 32010000;
  static constexpr int32_t kHeartItemType = 31;
  static constexpr int32_t kSceneryItemType = 35;
  static constexpr int32_t kHeadFrameItemType = 38;
  // The item-change record of room event 40019.
  static constexpr int kItemChangeRecordSize = 32;

  void registerEvents() override;
  // Room events 40019 and 40196 and table messages 33 and 34 are consumed; the rest not.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // The whole item list from the database service.
  void reqQueryItems() override;
  // The buy limits of the shop goods (the free function's request).
  void reqGetBuyLimitInfo() override;
  // The in-room use of the win-streak item.
  void onReqUseItem();
  // Asks the fight service to show that head frame in ranked play.
  void reqUpdateFightHeadFrame(int32_t itemId) override;

private:
  int onReqUseItemEvent(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspQueryItems(const NOVA::CUnknowMsgPara& body);
  void onRspBatchQueryLimit(const NOVA::CUnknowMsgPara& body);
  void onRspGetBuyLimitInfo(const NOVA::CUnknowMsgPara& body);
  void onRspUseItem(int nResult, const NOVA::CUnknowMsgPara& body);
  void onRspUpdateFightHeadFrame(const NOVA::CUnknowMsgPara& body);
  void onChangePlayerItemRsp(const LMNOVAOtherMsgParam& message);
  void onUseItemRsp(const LMNOVAOtherMsgParam& message);
  void onUseItemNotify(LMFramework::LMEventParam* pParam);
  void onReplayItemRsp(LMFramework::LMEventParam* pParam);
};

// The buy limits of the shop goods: the client version, the open id when it is 1 to 128 bytes
// long, the account's kinds and the game id.
void reqGetBuyLimitInfo();
// The common error dialog with that text and number.
void showCommonErrorDialog(const std::string& text, int number);
// The common error dialog with the string table's text of that id ("" when unknown).
void showCommonErrorDialogById(int stringId);
// The common timer tips with that text and number.
void showCommonTimerTips(const std::string& text, int number);
// Every occurrence of `what`, left to right, replaced by `by`; the scan goes on after the
// inserted text. An empty `what` leaves the text as it is.
std::string replaceAll(const std::string& text, const std::string& what, const std::string& by);

}  // namespace NLogic
