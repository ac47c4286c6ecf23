// NLogic::CBehaviorWelfareDuobao: the welfare centre's treasure draw. Draws run in periods;
// players buy shares of a period with an item currency, each share gets a lottery code, and
// the lucky code of a drawn period wins the prize, which the winner claims. The behaviour sends
// the draw service's seven requests, keeps the replies in the data store and tells the welfare
// centre through one local event per reply.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorWelfareDuobao : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorWelfareDuobao";
  // The draw service's messages; a request and its reply share the id.
  static constexpr int kListMsgId = 33801;
  static constexpr int kDetailMsgId = 33802;
  static constexpr int kLuckyPlayersMsgId = 33803;
  static constexpr int kRecordMsgId = 33804;
  static constexpr int kBetMsgId = 33805;
  static constexpr int kLotteryCodeMsgId = 33806;
  static constexpr int kAwardMsgId = 33808;
  static constexpr uint8_t kDuobaoService = 82;
  static constexpr int kTimeoutMs = 8000;
  // The server's answers with a meaning here: 10019 is not shown (but for bets and codes),
  // 10014 says the prize was claimed already, which removes its mail all the same.
  static constexpr int kResultQuiet = 10019;
  static constexpr int kResultAlreadyClaimed = 10014;
  // The player information refreshed after a bet.
  static constexpr int64_t kBetQueryFlag = 259;
  // The monitor of bets and claims.
  static constexpr int kMonitorKind = 20000;
  static constexpr int kMonitorBet = 20008;
  static constexpr int kMonitorAward = 20009;
  // At most this many draws and counters per list reply, and records per record reply.
  static constexpr int kMaxListEntries = 100;
  static constexpr int kMaxRecords = 10;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // Each returns the send's result.
  int reqDuobaoList(uint32_t listVersion);
  int reqDuobaoRecord(int32_t from, int32_t count);
  int reqDuobaoDetail(int32_t duobaoId, uint32_t period, int32_t reqType);
  int reqDuobaoBet(int32_t duobaoId, uint32_t period, uint32_t shares);
  int reqDuobaoLuckPlayers(int32_t duobaoId, int32_t from, int32_t count);
  int reqDuobaoLotteryCode(int32_t duobaoId, uint32_t period, uint32_t from);
  // The claim of a won prize with the player's phone (at most 20 bytes; empty for none) and
  // messenger number (decimal; empty for none). A claim that cannot go whole is not sent: the
  // award event tells the UI with result -1.
  void reqDuobaoAward(int32_t duobaoId, uint32_t period, uint32_t luckyCode, const std::string& phone,
                      const std::string& messenger);

private:
  void onRspDuobaoList(int nResult, const NOVA::CUnknowMsgPara* body);
  void onRspDuobaoRecord(int nResult, const NOVA::CUnknowMsgPara* body);
  void onRspDuobaoDetail(int nResult, const NOVA::CUnknowMsgPara* body);
  void onRspDuobaoBet(int nResult, const NOVA::CUnknowMsgPara* body);
  void onRspDuobaoLuckPlayers(int nResult, const NOVA::CUnknowMsgPara* body);
  void onRspDuobaoLotteryCode(int nResult, const NOVA::CUnknowMsgPara* body);
  void onRspDuobaoAward(int nResult, const NOVA::CUnknowMsgPara* body);
};

}  // namespace NLogic
