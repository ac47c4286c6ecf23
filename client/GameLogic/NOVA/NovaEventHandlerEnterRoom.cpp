// The SDK event handler's room entry: the ends of the quick entry, of the direct entry and of
// the room reconnect, and the lock-status answer after the SDK login.
#include <algorithm>
#include <cstring>
#include <string>

#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/LMNOVAQuickSvrParamRsp.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaEventHandlerDecode.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/Protocol/TLVListReader.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/sdk/AppQuickGameSvr/AppQuickGameMsgPara.h"
#include "platform/ComponentManager.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Transaction/GameSvrTransaction/ReconnectRoomTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/QuickEnterRoomResult.h"
#include "framework/Base/LMComponentIds.h"

namespace T = GameMsgTranlateUitl;
using NovaEventDecode::Decode;

namespace {

// Turns the SDK's room-entry answers into stored game data, events for the interface and messages
// for the table. Quick entry, direct entry and reconnect decode the same login reply; it counts as
// a success when both the call's code and the reply's result id are zero, and goes to the failure
// path otherwise. A player found held in a room is reported as a quick-server notice instead, from
// the quick entry or the lock query. The success path first fills the shared own record m_pMyself
// and the in-game data from the reply, then announces the entry, and last builds the table
// messages from that record, so these stages cannot be swapped.
constexpr const char* kNovaEventHandlerEnterRoomTag = "GAME";
constexpr const char* kSdkTag = "NOVA";

// The life style of a held player: tag 1 of the quick-game server's extension list.
int16_t LifeStyleOf(const char* buffer, int length) {
  // An empty list, an unreadable list and a missing tag all give 0, so a caller cannot tell them
  // from a real value of 0.
  if (length <= 0) return 0;
  TLVListReader reader;
  // The reader takes a 16-bit length, so the value is capped at 32767 before the cast; uncapped,
  // 40000 would arrive as -25536.
  if (reader.attach(buffer, static_cast<int16_t>(std::min(length, 0x7FFF))) != 0) return 0;
  int32_t value = 0;
  if (reader.readTag1Int32(&value) != 0) return 0;
  return static_cast<int16_t>(value);
}

// The result points into m_vecSceneData and holds only until that vector changes. Null covers a
// missing store, missing outer data and an unknown id alike, so callers must test it. If an id
// occurs twice, the first entry wins.
const LMOneSceneData* FindScene(uint32_t sceneId) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMOuterGameData* outer = store ? store->getOuterGameData() : nullptr;
  if (outer == nullptr) return nullptr;
  for (const LMOneSceneData& scene : outer->m_vecSceneData) {
    if (scene.unSceneID == sceneId) return &scene;
  }
  return nullptr;
}

}  // namespace

// The decoded reply decides between success and failure, while the held case is served from the
// separate result structure and needs no decoded reply.
void NovaEventHandler::OnEnterRoomByQuickEnd(int code, NOVA::TQuickEnterRoomResult* result, NOVA::CMsgPara* para) {
  LM_LOG(code != 0 ? NOVA::LOG_ERROR : NOVA::LOG_INFO, kNovaEventHandlerEnterRoomTag, "%s ",
         "NovaEventHandler::OnEnterRoomByQuickEnd");
  const auto reply = Decode<GameSvr::CResponseLoginRZPara>(para);
  // The held case is tested first because it is neither an entry nor a failure. Without a result
  // structure there is nothing to fill the notice from, and the call then falls through to the
  // ordinary outcome.
  if (code == kHeldInOtherRoom && result != nullptr) {
    LMNOVAQuickSvrParamRsp notice;
    notice.m_nResultID = 0;
    notice.m_cIsInGame = result->bIsLocked ? 1 : 0;
    // The claimed length is bounded on both sides: a negative one becomes 0, which LifeStyleOf
    // answers with 0, and one beyond the buffer is cut to the buffer's size.
    const int extLength = std::max(0, std::min<int>(result->nExtBufLen, sizeof result->szExtBuf));
    LMDataManager* store = LMDataManager::GetInstancePtr();
    // This stored scene id is only logged; the notice takes its scene ids from the result.
    const int32_t sceneId = store && store->getInGameUserData() ? store->getInGameUserData()->getSceneID() : 0;
    LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerEnterRoomTag, "[OnEnterRoomByQuickEnd]: SceneID:%u",
           static_cast<uint32_t>(sceneId));
    notice.iLifeStyle = LifeStyleOf(result->szExtBuf, extLength);
    notice.nSvrID = result->nLockSvrID;
    notice.nRoomID = result->nLockRoomID;
    notice.m_iSceneID = static_cast<int32_t>(result->dwSceneID);
    notice.m_iSearchSceneID = static_cast<int32_t>(result->dwSearchSceneID);
    notice.m_cFlag = 0;
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_SERVICE_QUICKSVR_RSP, &notice);
    return;
  }
  // A zero code alone is not enough: with code 0 and a reply whose dwResultID is 5, the failure
  // path runs and reports 5.
  if (code == 0 && reply && reply->dwResultID == 0) {
    OnEnterRoomSucc(*reply);
    return;
  }
  T::ResultTrace("", code);
  // The pointer is null when the reply did not decode, and the failure path then falls back on the
  // code. The reply stays owned here, so it must not be kept beyond the call.
  OnEnterRoomFailed(code, reply.get());
}

// Works like the quick entry without the held case, and also serves the reconnect, so a change
// here affects both.
void NovaEventHandler::OnEnterRoomDirectEnd(int code, NOVA::CMsgPara* para) {
  LM_LOG(code != 0 ? NOVA::LOG_ERROR : NOVA::LOG_INFO, kNovaEventHandlerEnterRoomTag, "%s ",
         "NovaEventHandler::OnEnterRoomDirectEnd");
  const auto reply = Decode<GameSvr::CResponseLoginRZPara>(para);
  if (code == 0 && reply && reply->dwResultID == 0) {
    OnEnterRoomSucc(*reply);
    return;
  }
  T::ResultTrace("", code);
  OnEnterRoomFailed(code, reply.get());
}

// A reconnect rebuilds the same state as a first entry. Whether a running game is resumed is
// decided in OnEnterRoomSucc from the player status, not from the call having come through here.
void NovaEventHandler::OnReconnectRoomEnd(int code, NOVA::CMsgPara* para) { OnEnterRoomDirectEnd(code, para); }

void NovaEventHandler::OnQueryLockStatus(int result, NOVA::CMsgPara* para, uint32_t sequence) {
  (void)sequence;
  LM_LOG(result != 0 ? NOVA::LOG_ERROR : NOVA::LOG_INFO, kNovaEventHandlerEnterRoomTag, "%s ",
         "NovaEventHandler::OnQueryLockStatus");
  if (result != 0) return;
  // This answer arrives as a ready-typed object, so it is cast rather than unpacked with Decode. A
  // failed query, another type or an unlocked player ends the call without a notice.
  const auto* reply = dynamic_cast<const AppQuickGameSvr::CRspRecommandRoom*>(para);
  if (reply == nullptr || reply->bIsLocked == 0) return;
  LMNOVAQuickSvrParamRsp notice;
  notice.m_nResultID = 0;
  // Any lock byte reads as in a game: a byte of 128 or more would turn negative in the signed field.
  notice.m_cIsInGame = 1;
  const int extLength = std::max(0, std::min<int>(reply->nExtBufLen, sizeof reply->szExtBuf));
  notice.iLifeStyle = LifeStyleOf(reinterpret_cast<const char*>(reply->szExtBuf), extLength);
  notice.nSvrID = reply->stSearchResultInfo.nSvrID;
  notice.nRoomID = reply->stSearchResultInfo.nRoomID;
  notice.m_iSceneID = static_cast<int32_t>(reply->stSearchResultInfo.dwSceneID);
  // The scene asked for is read from the search condition, while m_iSceneID comes from the search
  // result, so the two can differ.
  notice.m_iSearchSceneID =
      static_cast<int32_t>(reply->stSearchInfo.stSearchTypeDefinedCondition.stSearchCondition.dwSceneID);
  notice.m_cFlag = 0;
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_SERVICE_QUICKSVR_RSP, &notice);
}

void NovaEventHandler::updateTaoDou(const GameSvr::GameSvrTlvTaoDouInfo& value) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store == nullptr) return;
  CBankruptCareInfoManager* taoDou = store->getBankruptCareInfoManager();
  // A finished state is stored as 2 and an unfinished one as 1; 0 is never set here.
  if (taoDou) taoDou->setTaoDouStatus(value.dwIsFinished != 0 ? 2 : 1);
  if (LMPlayerData* self = store->GetSelfPlayer()) {
    self->m_n64Score = value.iCurScore;
    LM_LOG(NOVA::LOG_INFO, kNovaEventHandlerEnterRoomTag, "%s, m_n64Score = %lld", "handle_Fun_TaodouInfo",
           static_cast<long long>(self->m_n64Score));
  }
  // The test stands this late so that the player's own score is updated even when the manager is
  // missing.
  if (taoDou == nullptr) return;
  taoDou->iTaoDouScore = value.iCurScore;
  taoDou->setEndTimeStamp(value.iEndTimeStamp);
  taoDou->iTaoDouValue4 = value.iValue4;
  // Emptying the list first makes a repeated update replace the old pairs instead of adding to
  // them.
  taoDou->m_vecTaoDouPairs.clear();
  // Only the pairs the value holds are read, whatever count it claims.
  const int pairs = std::max(0, std::min<int>(value.iPairNum, sizeof value.astPair / sizeof value.astPair[0]));
  for (int i = 0; i < pairs; ++i)
    taoDou->m_vecTaoDouPairs.emplace_back(value.astPair[i].iValue1, value.astPair[i].iValue2);
}

// Expects a reply whose result id is already known to be zero. The TLVs are applied first, and the
// entry is announced only if one of them carried the player's own record.
void NovaEventHandler::OnEnterRoomSucc(const GameSvr::CResponseLoginRZPara& reply) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMInGameUserData* inGame = store ? store->getInGameUserData() : nullptr;
  // Cleared before anything else is applied, so a mark left by an earlier room does not carry
  // over.
  if (store && store->getDateInfoData()) store->getDateInfoData()->m_bIsPrivateRoom = false;
  // The scene id comes from the in-game data stored before this call, not from the reply, and the
  // scene lookup below depends on it.
  const int32_t sceneId = inGame ? inGame->getSceneID() : 0;
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerEnterRoomTag, "OnEnterRoomSucc LM_INGAME_DATA.m_unSceneID:%u",
         static_cast<uint32_t>(sceneId));
  const LMOneSceneData* scene = FindScene(static_cast<uint32_t>(sceneId));
  if (scene) LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerEnterRoomTag, "nRoomType:%d", scene->nRoomType);
  if (inGame) inGame->m_dwTalkSwitch = static_cast<uint32_t>(reply.iValue9);

  const GameSvr::GameSvrTlvPlayerInfo* player = nullptr;
  // -1 means there is nothing to send; it stays when no room information arrives, and a received
  // -1 has the same effect.
  int32_t noPresentBean = -1;
  // The claimed count is held to 0 through 32: 40 reads as 32 and -3 as 0.
  const int tlvCount = std::max(0, std::min<int>(reply.nTLVNum, 32));
  for (int i = 0; i < tlvCount; ++i) {
    const GameSvr::GameSvrTLV& tlv = reply.astTLV[i];
    switch (tlv.nType) {
      case T::TLV_PLAYER_INFO: {
        const GameSvr::GameSvrTlvPlayerInfo& value = tlv.stValue.stPlayerInfo;
        // The nickname need not end in a zero byte, so the log prints at most this many
        // characters.
        const int nickLength = std::max(0, std::min<int>(value.nNickLen, sizeof value.szNick));
        LM_LOG(NOVA::LOG_INFO, kNovaEventHandlerEnterRoomTag, "nPlayerStatus = %d, Uin = %u, szNick = %.*s",
               value.nPlayerStatus, value.dwUin, nickLength, value.szNick);
        *m_pMyself = value;
        // Points into the reply, which outlives this method, and doubles as the sign that an own
        // record was received.
        player = &value;
        break;
      }
      case T::TLV_ROOM_INFO: {
        const GameSvr::GameSvrTlvRoomInfo& value = tlv.stValue.stRoomInfo;
        if (inGame) {
          inGame->m_TriggerPresentBeans = value.iTriggerPresentBeans;
          inGame->m_unMoneyLimit = value.dwMoneyLimit;
          inGame->m_unTicket = value.dwTicket;
          inGame->m_nMatchResultType = value.iMatchResultType;
          inGame->setCanMultiUp(value.nCanMultiUp > 0);
          inGame->setCanShowUpHandCard(value.nCanShowUpHandCard > 0);
          inGame->setMultiType(value.nMultiType);
          inGame->setOrderType(value.nOrderType);
          inGame->setCardRuleType(value.nCardRuleType);
          inGame->m_bHasEmptyBomb = value.nHasEmptyBomb > 0;
        }
        LMRoundData* round = store ? store->getRoundData() : nullptr;
        if (round && round->GetCCardsIntelligenceAuto()) {
          // Only card rule type 1 clears the flag; types 0 and 2, for example, both set it to 1.
          round->GetCCardsIntelligenceAuto()->m_nCardRuleFlag = value.nCardRuleType != 1 ? 1 : 0;
        }
        // Only noted here, because the message for it must follow the entry announcement further
        // down.
        noPresentBean = value.iPresentBeanState;
        break;
      }
      case T::TLV_BACKGROUND_SCENE:
        if (inGame) inGame->setBackgroundSceneID(tlv.stValue.stTlv10021.iValue1);
        break;
      case T::TLV_ANONYMOUS_MATCH:
        LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = tlv.stValue.stTlv10022.iAnonymousMatch > 0;
        break;
      case T::TLV_TAODOU:
        LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerEnterRoomTag, "TLV_TAODOU");
        updateTaoDou(tlv.stValue.stTaoDouInfo);
        break;
      default: break;
    }
  }
  // Without the own record there is no status to report and no player to send. The values stored
  // above stay in place.
  if (player == nullptr) return;

  NovaGameService* facade = NovaGameService::GetInstancePtr();
  const int16_t status = player->nPlayerStatus;
  bool reconnect = false;
  // Statuses 0, 1 and 2 are a fresh entry. Any other, such as the 4 that a successful sit-down
  // stores, means the player returns to a running table, so the server information is requested to
  // replay it.
  if (status != 0 && status != 1 && status != 2) {
    LM_LOG(NOVA::LOG_INFO, kNovaEventHandlerEnterRoomTag, "断线重回。");
    reconnect = true;
    if (facade) facade->RequestGameSvrInfo(kReplayTimeoutMs, nullptr);
  }
  LM_LOG(NOVA::LOG_EVENT, kNovaEventHandlerEnterRoomTag, "nOlympicMatchType = %d", reply.nOlympicMatchType);
  LM_LOG(NOVA::LOG_EVENT, kNovaEventHandlerEnterRoomTag, "iOlympicSeriesTimeType = %d", reply.iOlympicSeriesTimeType);
  if (inGame) {
    // Negative values are folded into one default each: the match type becomes 0 and the time type
    // -1.
    inGame->m_nMatchType = reply.nOlympicMatchType < 0 ? 0 : reply.nOlympicMatchType;
    inGame->m_nTimeType = reply.iOlympicSeriesTimeType < 0 ? -1 : reply.iOlympicSeriesTimeType;
    inGame->m_bIsReplay = false;
    // These play modes override what the reply said, so the test must follow the two assignments
    // above. With play mode 22 and a reply of match type 0, both fields end as 2.
    if (scene && (scene->nPlayMode == 2 || scene->nPlayMode == 3 || scene->nPlayMode == 22 || scene->nPlayMode == 29)) {
      inGame->m_nTimeType = 2;
      inGame->m_nMatchType = 2;
    }
  }
  // The channel is reset before this entry's own table messages are sent below, so the reset
  // cannot touch them.
  if (LMNOVAFacade::LMNOVAMsgChannel* channel = T::MsgChannel())
    channel->ResetGameMsg("NovaEventHandler::OnEnterRoomSucc");
  if (store && store->getChallengeData()) store->getChallengeData()->Reset(true);
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerEnterRoomTag, "[onSDKEnterGameResponse]: in SceneID=%d", sceneId);
  LMFramework::LMEventParamBase enterGame;
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UI_PINGO_ENTER_GAME_RSP, &enterGame);

  auto* logic = dynamic_cast<NLogic::IGameLogicComponent*>(
      lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC));
  // The logic is initialised only when it is not in a game yet and the scene is known. An unknown
  // scene just logs the known ones, and the entry carries on.
  if (logic && store && !store->m_bIsLogicInGame) {
    if (scene) {
      logic->initInner();
    } else {
      LM_LOG(NOVA::LOG_ERROR, kSdkTag, "onSDKEnterGameResponse : sceneID = %d", sceneId);
      for (const LMOneSceneData& known : store->getOuterGameData()->m_vecSceneData) {
        LM_LOG(NOVA::LOG_ERROR, kSdkTag, "id = %d , roomType = %d,playMode = %d", known.unSceneID, known.nRoomType,
               known.nPlayMode);
      }
    }
  }
  if (inGame) inGame->m_bAlreadyLocked = false;
  LMFramework::LMEventParamBase entered;
  // Zero marks success. The failure path sends the same event with the result id or code in this
  // field, so listeners tell the two apart by it.
  entered.nParam1 = 0;
  entered.nParam2 = status;
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, &entered);

  if (noPresentBean != -1) T::SendOtherMsg(T::SC_NO_PRESENT_BEAN, 0, &noPresentBean, sizeof noPresentBean);
  // The own player travels as an array of one; the braces zero the slots that are not used.
  T::PlayerArrayRecord login{};
  login.setCount(1);
  T::PlayerRecord own;
  T::ConvertPlayerInfo(own, *m_pMyself);
  std::memcpy(login.player(0), own.bytes, sizeof own.bytes);
  T::SendPlayerArrayInfoToGame(0, T::SC_USER_LOGIN, login);
  T::SendMoneyRecord(m_pMyself->iPlayerID, m_pMyself->nTableID, m_pMyself->nSeatID, m_pMyself->llBean);
  // The layout is fixed by byte offset: player id at 0 to 3, table at 4 and 5, seat at 6 and 7,
  // heart value at 8 and 9. Bytes not written stay zero.
  unsigned char heart[T::kHeartRecordSize] = {};
  std::memcpy(heart + 0, &m_pMyself->iPlayerID, 4);
  std::memcpy(heart + 4, &m_pMyself->nTableID, 2);
  std::memcpy(heart + 6, &m_pMyself->nSeatID, 2);
  std::memcpy(heart + 8, &m_pMyself->nHeartValue, 2);
  T::SendOtherMsg(T::SC_HEART_COUNT, 0, heart, T::kHeartRecordSize);
  // A returning player is left out because OnMainsvrInfo sends the reconnect information itself,
  // in the middle of its replay.
  if (!reconnect) {
    NLogic::INetworkStateEvents* network = nullptr;
    if (getBehavior(&network)) network->SendReConnectInfoToGame();
  }
}

// The server's reply, when there is one, supplies both the number and the text. Otherwise the code
// is used with a text from the string table.
void NovaEventHandler::OnEnterRoomFailed(int code, const GameSvr::CResponseLoginRZPara* reply) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerEnterRoomTag, "NovaEventHandler::OnEnterRoomFailed");
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store && store->getOuterGameData()) store->getOuterGameData()->setMatchViewState(0);
  LMFramework::LMEventParamBase param;
  if (reply) {
    param.nParam1 = static_cast<int32_t>(reply->dwResultID);
    if (reply->nMsgLen > 0) {
      // The text ends at the claimed length, the buffer's end or the first zero byte, whichever
      // comes first: a length of 10 with a zero at index 4 gives four characters.
      const size_t room = std::min<size_t>(static_cast<size_t>(reply->nMsgLen), sizeof reply->szMsg);
      param.strParam1.assign(reply->szMsg, strnlen(reply->szMsg, room));
    }
    LM_LOG(NOVA::LOG_EVENT, kNovaEventHandlerEnterRoomTag, "Enter Room Failed ,retcode=%d", param.nParam1);
  } else {
    param.nParam1 = code;
    // A reconnection that gave up once the server could no longer keep the seat says so.
    const char* text = code == NOVA::CReconnectRoomTransaction::kSeatNotKept
                           ? "the game server did not take the player back while it kept the seat"
                           : NOVA::getCSPacketErrorString(code);
    LM_LOG(NOVA::LOG_ERROR, kSdkTag, "OnEnterRoomFailed %d, %s", code, text ? text : "");
    const std::string prefix =
        store && store->getOuterGameData() ? store->getOuterGameData()->getStringByID(kEnterFailStringId) : "";
    // The player sees the string-table text followed by the number, as in "text -3"; the
    // explanation fetched above goes to the log alone.
    param.strParam1 = prefix + " " + std::to_string(code);
  }
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, &param);
  NLogic::IOuterRoomEvents* outerRoom = nullptr;
  // The outer room is told directly as well, after the event and with the same number and text.
  if (getBehavior(&outerRoom)) outerRoom->onEnterRoomFail(param.nParam1, param.strParam1);
}
