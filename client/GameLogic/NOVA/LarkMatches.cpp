// The match plug-in.
#include "GameLogic/NOVA/LarkMatches.h"

#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/GameLogic/LogicSvc_ChallengeHistoryInfo/ChallengeHistoryInfoMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/UnknowMsgPara.h"

namespace PluginLarkMatches {

namespace {

// Sends match requests through the SDK service and turns the raw answers into typed calls on the
// event handler. The public request methods differ in id, route and log text and share Send, which
// fills the message head and passes this object along as the transaction. Answers come back
// through OnRecvMsg, which picks the handler operation by message id and leaves decoding to
// Deliver. Init must run first, since both directions depend on the service and handler pointers
// it stores.
constexpr const char* kLarkMatchesTag = "PLUGIN_MATCHES";
// Connection kinds for SendPluginMsg; the match-server and history routes both use the directory
// one and differ in chFlag2.
constexpr int kDirectorySvr = 0;
constexpr int kGameSvr = 1;

// Decodes the raw body into a fresh answer of type T and hands it to the handler's operation;
// a failed send or time-out reaches the operation without an answer. The decoding result is
// not tested: a body that decodes in part is handed on as far as it went.
template <class T>
void Deliver(int result, const NOVA::CUnknowMsgPara* raw, ILarkMatchEventHandler* handler,
             void (ILarkMatchEventHandler::*operation)(int, T*)) {
  // Tested before the body, so a failure that carries no para still reaches the handler instead of
  // ending at the check below.
  if (result != 0) {
    (handler->*operation)(result, nullptr);
    return;
  }
  // A success without a usable body ends here: the handler is not called, so whoever waits for
  // this answer gets no callback.
  if (raw == nullptr || raw->GetData() == nullptr || raw->GetLength() == 0) {
    LM_LOG(NOVA::LOG_EVENT, kLarkMatchesTag, "OnRecvMsg without a body.");
    return;
  }
  // The answer is destroyed when this function returns, so a handler must copy what it wants to
  // keep.
  auto answer = std::make_unique<T>();
  answer->Unpack(raw->GetData(), raw->GetLength());
  (handler->*operation)(0, answer.get());
}

}  // namespace

int PlgLarkMatches::Init(NOVA::INOVAService* service, ILarkMatchEventHandler* handler) {
  // Both pointers are stored before the null test, so a failed Init still replaces the previous
  // service and handler.
  m_pService = service;
  m_pEventHandler = handler;
  if (m_pService == nullptr) return NOVA::SERVICE_PARAM_ERROR;
  // The player status arrives without a request from this class, hence the explicit registration
  // of its id.
  return m_pService->RegisterPluginNotifyMsgId(kPlayerStatus, this);
}

int PlgLarkMatches::Send(uint16_t msgId, ERoute route, const char* logText, NOVA::CMsgPara* para, int timeoutMs,
                         uint32_t* sequenceOut) {
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = msgId;
  msg.m_stHead.shMsgType = NOVA::MSG_TYPE_REQUEST;
  msg.m_stHead.unSequence = 0xFFFFFFFFu;
  msg.m_stHead.chFlag1 = 0;
  // These two values stay for the directory routes; the game-server route overwrites them when a
  // service is present.
  msg.m_stHead.shReserved = 0xFFFF;
  msg.m_stHead.shDialogID = 0xFFFF;
  int kind = kDirectorySvr;
  switch (route) {
    case ERoute::kMatchSvr: msg.m_stHead.chFlag2 = kRouteMatchSvr; break;
    case ERoute::kHistory: msg.m_stHead.chFlag2 = kRouteHistory; break;
    case ERoute::kGameSvr: {
      kind = kGameSvr;
      msg.m_stHead.chFlag2 = kRouteGameSvr;
      // Guards just these two reads; without a service the call still runs on to the log line and
      // is refused below.
      if (m_pService != nullptr) {
        // The names do not line up: the login's dialog id travels in shReserved and the room id in
        // shDialogID. Both keep their low 16 bits, so a dialog id of 74565 (0x12345) would go out
        // as 9029 (0x2345).
        msg.m_stHead.shReserved = static_cast<uint16_t>(m_pService->QueryLoginResult().nDialogId & 0xFFFF);
        msg.m_stHead.shDialogID = static_cast<uint16_t>(m_pService->GetUserInfo().nRoomId);
      }
      break;
    }
  }
  msg.SetPara(para);
  // Logged ahead of the service check, so this line in a log does not prove that the request was
  // sent.
  LM_LOG(NOVA::LOG_EVENT, kLarkMatchesTag, "%s", logText);
  // Requests made before Init have nowhere to go.
  if (m_pService == nullptr) return NOVA::SERVICE_NO_TRANSACTION;
  return m_pService->SendPluginMsg(&msg, this, kind, timeoutMs, sequenceOut);
}

int PlgLarkMatches::FetchMatchList(MarloOlympicSvr::CReqFetchMatchList* para, int timeoutMs, uint32_t* sequenceOut) {
  // The number in the log text is a literal, here and in the requests below; changing an id in
  // EMsgId means editing the text too.
  return Send(kFetchMatchList, ERoute::kMatchSvr, "FetchMatchList[16601].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::FetchSeriesList(MarloOlympicSvr::CReqFetchSeriesList* para, int timeoutMs, uint32_t* sequenceOut) {
  return Send(kFetchSeriesList, ERoute::kMatchSvr, "CReqFetchSeriesList[16602].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::FetchSeriesDetail(MarloOlympicSvr::CReqSeriesDetail* para, int timeoutMs, uint32_t* sequenceOut) {
  return Send(kSeriesDetail, ERoute::kMatchSvr, "CReqSeriesDetail[16603].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::GetGameRank(MarloOlympicSvr::CReqGameRank* para, int timeoutMs, uint32_t* sequenceOut) {
  return Send(kGameRank, ERoute::kMatchSvr, "GetGameRank[16604].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::JoinGame(MarloOlympicSvr::CReqJoinGame* para, int timeoutMs, uint32_t* sequenceOut) {
  return Send(kJoinGame, ERoute::kMatchSvr, "CReqJoinGame[16605].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::StartGame(MarloOlympicSvr::CReqStartGame* para, int timeoutMs, uint32_t* sequenceOut) {
  return Send(kStartGame, ERoute::kMatchSvr, "StartGame[16607].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::GetMarquee(MarloOlympicSvr::CReqMarquee* para, int timeoutMs, uint32_t* sequenceOut) {
  return Send(kMarquee, ERoute::kMatchSvr, "GetMarquee[16608].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::RegisterTicket(LogicServiceCommonRegister::CReqRegisterTicket* para, int timeoutMs,
                                   uint32_t* sequenceOut) {
  // Uses the match-server route although its id lies outside the 166xx group; the route is chosen
  // here and not derived from the id.
  return Send(kRegisterTicket, ERoute::kMatchSvr, "RegisterTicket[16055].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::EnrollMatch(GameSvr::CRequestEnrollMatchRZPara* para, int timeoutMs, uint32_t* sequenceOut) {
  // On the game-server route the head takes the dialog and room ids current at the moment of
  // sending, so login and room state must be in place before the call.
  return Send(kEnrollMatch, ERoute::kGameSvr, "EnrollMatch[15830].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::CancelMatch(GameSvr::CRequestCancelEnrollMatchRZPara* para, int timeoutMs, uint32_t* sequenceOut) {
  return Send(kCancelMatch, ERoute::kGameSvr, "CancelMatch[15831].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::SynMatchPlayerInfo(GameSvr::CRequestSynMatchPlayerInfoRZPara* para, int timeoutMs,
                                       uint32_t* sequenceOut) {
  return Send(kSynPlayerInfo, ERoute::kGameSvr, "SynMatchPlayerInfo[15835].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::GetMatchSessionInfo(GameSvr::CRequestMatchSessionRZPara* para, int timeoutMs,
                                        uint32_t* sequenceOut) {
  return Send(kMatchSession, ERoute::kGameSvr, "GetMatchSessionInfo[15836].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::GetPlayerRankInfo(GameSvr::CRequestGetPlayerRankInfoRZPara* para, int timeoutMs,
                                      uint32_t* sequenceOut) {
  return Send(kPlayerRank, ERoute::kGameSvr, "GetPlayerRankInfo[15838].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::AddONRebuy(NOVA::CMsgPara* para, int timeoutMs, uint32_t* sequenceOut) {
  // The para's type is left to the caller, but the answer is decoded as
  // CReponseAddMatchPointRZPara in any case.
  return Send(kAddRebuy, ERoute::kGameSvr, "AddONRebuy[15840].", para, timeoutMs, sequenceOut);
}

int PlgLarkMatches::GetPlayerMatchHistoryInfo(LogicSvc_ChallengeHistoryInfo::CReqChallengeHistoryInfo* para,
                                              int timeoutMs, uint32_t* sequenceOut) {
  return Send(kMatchHistory, ERoute::kHistory, "GetPlayerMatchHistoryInfo[16015].", para, timeoutMs, sequenceOut);
}

bool PlgLarkMatches::OnRecvMsg(int result, NOVA::CMsg* msg) {
  LM_LOG(NOVA::LOG_EVENT, kLarkMatchesTag, "OnRecvMsg errCode: %d.", result);
  // After Uninit the handler is null, so a late answer is logged and dropped here rather than
  // reaching a deleted handler.
  if (m_pEventHandler == nullptr || msg == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kLarkMatchesTag, "OnRecvMsg Error!");
    return true;
  }
  const uint16_t id = msg->m_stHead.shMsgID;
  // The signed cast affects the log alone: ids above 32767 would print as negative, while those in
  // EMsgId print unchanged.
  LM_LOG(NOVA::LOG_EVENT, kLarkMatchesTag, "OnRecvMsg msgId: %d.", static_cast<int>(static_cast<int16_t>(id)));
  // Gives null for any other para type; Deliver then drops a success but still reports a failure.
  const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(msg->GetPara());
  using H = ILarkMatchEventHandler;
  H* h = m_pEventHandler;
  // The template type is deduced from the operation's answer parameter, so naming the operation
  // also selects the structure the body is decoded into. Pairing an id with the wrong operation
  // would compile and decode the wrong layout.
  switch (id) {
    case kFetchMatchList: Deliver(result, raw, h, &H::OnRspFetchMatchList); break;
    case kFetchSeriesList: Deliver(result, raw, h, &H::OnRspFetchSeriesList); break;
    case kSeriesDetail: Deliver(result, raw, h, &H::OnRspSeriesDetail); break;
    case kGameRank: Deliver(result, raw, h, &H::OnRspGameRank); break;
    case kJoinGame: Deliver(result, raw, h, &H::OnRspJoinGame); break;
    case kStartGame: Deliver(result, raw, h, &H::OnRspStartGame); break;
    case kMarquee: Deliver(result, raw, h, &H::OnRspMarquee); break;
    case kRegisterTicket: Deliver(result, raw, h, &H::OnRspRegisterTicket); break;
    case kEnrollMatch: Deliver(result, raw, h, &H::OnMatchEnrollResult); break;
    case kCancelMatch: Deliver(result, raw, h, &H::OnMatchUnEnrollResult); break;
    case kPlayerStatus: Deliver(result, raw, h, &H::OnMatchNotifyPlayerStatus); break;
    case kSynPlayerInfo: Deliver(result, raw, h, &H::OnSynchronizeMatchPlayerInfoResult); break;
    case kMatchSession: Deliver(result, raw, h, &H::OnMatchNotifySessionInfo); break;
    case kPlayerRank: Deliver(result, raw, h, &H::OnMatchGetPlayerRankInfo); break;
    case kAddRebuy: Deliver(result, raw, h, &H::OnMatchAddPointRsp); break;
    case kMatchHistory: Deliver(result, raw, h, &H::OnRspChallengeHistoryInfo); break;
    // An unknown id is ignored without a handler call, yet still counts as consumed.
    default: break;
  }
  return true;
}

std::unique_ptr<NOVA::CMsgPara> PlgLarkMatches::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  // OnRecvMsg casts to this very type, so returning a typed para for some id would make its
  // successful answers look empty.
  return std::make_unique<NOVA::CUnknowMsgPara>();
}

}  // namespace PluginLarkMatches
