// Fuzz target: a reply of the match server or the identity service as the lobby's units get
// it. The first byte picks the reply, the rest is its body, decoded by the message's own codec
// and handed to the match-series unit's reply operation (or the account unit's receiver),
// which fills the match data store. Counts and lengths of whatever decodes must stay inside
// the received arrays and the store's records (ASan watches).
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorAccount.h"
#include "GameLogic/Logic/BehaviorOuterMatchSeries.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace {

// The reply decoded from the bytes; what a torn body left is handed over as it is.
template <class M>
std::unique_ptr<M> MatchReply(const char* bytes, int16_t length) {
  auto reply = std::make_unique<M>();
  reply->Unpack(bytes, length);
  return reply;
}

}  // namespace

LM_FUZZ_TARGET(match_series_reply) {
  if (size < 1) return 0;
  const int pick = data[0] % 9;
  const size_t rest = size - 1 > 32767 ? 32767 : size - 1;
  std::unique_ptr<char[]> bytes(new char[rest == 0 ? 1 : rest]);
  if (rest > 0) std::memcpy(bytes.get(), data + 1, rest);
  const auto length = static_cast<int16_t>(rest);
  NLogic::CBehaviorOuterMatchSeries series;
  switch (pick) {
    case 0:
      series.OnRspFetchMatchList(0, MatchReply<MarloOlympicSvr::CRspFetchMatchList>(bytes.get(), length).get());
      break;
    case 1:
      series.OnRspFetchSeriesList(0, MatchReply<MarloOlympicSvr::CRspFetchSeriesList>(bytes.get(), length).get());
      break;
    case 2:
      series.OnRspSeriesDetail(0, MatchReply<MarloOlympicSvr::CRspSeriesDetail>(bytes.get(), length).get());
      break;
    case 3: series.OnRspGameRank(MatchReply<MarloOlympicSvr::CRspGameRank>(bytes.get(), length).get()); break;
    case 4: series.OnRspJoinGame(0, MatchReply<MarloOlympicSvr::CRspJoinGame>(bytes.get(), length).get()); break;
    case 5: series.OnRspStartGame(0, MatchReply<MarloOlympicSvr::CRspStartGame>(bytes.get(), length).get()); break;
    case 6: series.OnRspMarquee(0, MatchReply<MarloOlympicSvr::CRspMarquee>(bytes.get(), length).get()); break;
    case 7:
      series.onRspActivateTicket(0,
                                 MatchReply<LogicServiceCommonRegister::CRspRegisterTicket>(bytes.get(), length).get());
      break;
    default: {
      NOVA::CUnknowMsgPara body;
      if (body.Unpack(bytes.get(), length) != 0) return 0;
      NOVA::CMsgHead head;
      head.shMsgID = CBehaviorAccount::kIdentityMsgId;
      CBehaviorAccount account;
      account.OnRecvMsg(0, &head, &body);
      break;
    }
  }
  return 0;
}
