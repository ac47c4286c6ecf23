// The seats, from the SDK's user events and records.
#include "GameLogic/Logic/BehaviorUsers.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorResultSeams.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/NOVA/PlayerRecordLayout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamBuff.h"
#include "framework/Event/Param/LMEventParamUIOtherMsgParamRsp.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/UnknowMsgPara.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

using GameMsgTranlateUitl::kMaxPlayers;
using GameMsgTranlateUitl::kPlayerRecordSize;
constexpr int kTypeLogic = 10;
// In this round section onUserReadyRsp accepts a ready seat whatever state it was in.
constexpr int kSectionResult = 8;

// The user record as the SDK event handler writes it.
using namespace GameMsgTranlateUitl::PlayerRecordLayout;
// readTransInfo ignores an extension block of any other kind, because the union inside it would
// then hold something else.
constexpr int kExtKindTransInfo = 3;
constexpr int kTransKindFightDuan = 2;
constexpr int kTransKindHeadFrame = 3;
constexpr int kMaxTransEntries = 16;
// One kind byte followed by two big-endian 32-bit values: 1 + 4 + 4 = 9.
constexpr int kTransEntrySize = 9;
// The call-player buffer: data from byte 16, the kind and three values from byte 1040.
constexpr int kCallDataAt = 16;
constexpr int kCallKindAt = 1040;
// 16 + 1024 = 1040, so a message of full length ends exactly where the kind and values begin.
// Raising this bound alone would let the two overlap.
constexpr int kMaxCallData = 1024;

// Copies the bytes because a field may lie at an offset that is not aligned for T. The value is
// taken in the machine's own byte order, unlike Be32, and the caller must make sure that offset
// plus the size of T stays inside the buffer.
template <class T>
T Get(const unsigned char* base, int offset) {
  T value;
  std::memcpy(&value, base + offset, sizeof value);
  return value;
}

// Bytes 00 00 01 02 give 258. Each byte is widened to unsigned before the shift, so a high first
// byte never shifts into the sign bit of an int.
int32_t Be32(const unsigned char* p) {
  return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
}

// A counted text of the record, cut to its field.
std::string UserRecordText(const unsigned char* record, int lenOffset, int textOffset, int room) {
  // A negative length gives an empty string, and one beyond the field gives exactly room bytes.
  // The string is built from the length, so a zero byte inside the text does not end it.
  const int n = std::clamp<int>(Get<int16_t>(record, lenOffset), 0, room);
  return std::string(reinterpret_cast<const char*>(record + textOffset), static_cast<size_t>(n));
}

LMDataManager* Store() { return LMDataManager::GetInstancePtr(); }

bool ValidViewChair(int viewChair) { return viewChair >= 0 && viewChair < kSeatCount; }

// Null when there is no store or the view chair is out of range. The range is checked before the
// narrowing cast, since 256 would otherwise turn into 0, the local player's seat.
LMPlayerData* SeatAt(int viewChair) {
  LMDataManager* store = Store();
  if (store == nullptr || !ValidViewChair(viewChair)) return nullptr;
  return store->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair));
}

// The match manager's flag counts only while the logic is in a game; outside one the answer is
// false.
bool AnonymousMatch() {
  LMDataManager* store = Store();
  return store != nullptr && store->m_bIsLogicInGame && LMMatchDataManager::getInstance()->getIsAnonymousMatch();
}

// Gives null both for a missing parameter and for one of another type, so the handlers need a
// single check for the two.
const LMNOVAOtherMsgParam* OtherMsg(LMFramework::LMEventParam* pParam) {
  return dynamic_cast<const LMNOVAOtherMsgParam*>(pParam);
}

// The records of a user list: a count, 4 bytes, then the records; bounded by the data.
int RecordCount(const LMNOVAOtherMsgParam& msg) {
  const int32_t count = Get<int32_t>(msg.m_szData, 0);
  // The first 8 bytes are the list's header. The reported length is capped by the buffer size, and
  // a length under 8 gives 0 records. If the data has room for two records and the count says 50,
  // two are read.
  const int fits = std::max(0, (std::min(msg.m_nDataLen, LMNOVAOtherMsgParam::kMaxDataLen) - 8) / kPlayerRecordSize);
  return std::clamp(count, 0, std::min(kMaxPlayers, fits));
}

const unsigned char* RecordAt(const LMNOVAOtherMsgParam& msg, int index) {
  return msg.m_szData + 8 + index * kPlayerRecordSize;
}

}  // namespace

// Rotates the table so that the local player is at view chair 0. With three seats and local chair
// 2, chair 0 becomes (0 - 2 + 3) % 3 = 1; adding the seat count keeps the remainder from going
// negative. Either chair out of range gives -1, which callers must check before using it as a
// seat.
int CBehaviorUsers::ViewChairOf(int chair, int localChair) {
  if (!ValidViewChair(chair) || !ValidViewChair(localChair)) return -1;
  return (chair - localChair + kSeatCount) % kSeatCount;
}

// Translates the record's status into the seat state used here: 5 becomes 3, the state
// onUserReadyRsp also sets, and 3 becomes 4, the state that keeps a seat from being marked ready
// outside the result section. Any unknown status counts as 2, the state given to a player who has
// just entered.
int32_t CBehaviorUsers::MapStatus(int status) {
  if (status == 5) return 3;
  if (status == 3) return 4;
  if (status == 0) return 0;
  return 2;
}

void CBehaviorUsers::registerEvents() {
  // Two registrations work together: the manager learns which object handles the id, and the
  // service learns that the id is wanted as a notification. The message then comes in through
  // OnRecvMsg.
  NovaMsgManager::GetInstance()->registerMsgHandler(kCallPlayerMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kCallPlayerMsgId);
}

// Returning false consumes the event, true lets it go on. Handlers answer 0 or 1 for this, so the
// exit and ready events travel further while the other SDK events stop here.
bool CBehaviorUsers::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != kTypeOtherMsg) return true;
  switch (nEventID) {
    case kSdkUserEnter: return onUserEnterRsp(pParam) != 0;
    case kSdkUserList: return onUserListRsp(pParam) != 0;
    case kSdkUserExit: return onUserExitRsp(pParam) != 0;
    case kSdkUserReady: return onUserReadyRsp(pParam) != 0;
    case kSdkBeanChange: return onChangeAllPlayerBeanRsp(pParam) != 0;
    case kSdkViewSeat: return onViewSeat(pParam) != 0;
    case kSdkCancelViewSeat: return onCancelViewSeat(pParam) != 0;
    case kSdkUserKick: return onUserKickRsp(pParam) != 0;
    case kSdkNoPresentBean: return onNoPresentBean(pParam) != 0;
    case kSdkUserLoginList: return onUserLoginList(pParam) != 0;
    // The two requests come from inside the client and go out to the service. They are consumed
    // even when there is no service to take them.
    case kReqReady:
      if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RequestReady();
      return false;
    case kReqViewSeat:
      if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RequestViewSeat(0);
      return false;
    default: return true;
  }
}

// Sends the event to the main UI under the logic type and then to the event manager's listeners by
// id alone. Both get the same parameter, so something listening on both routes would handle it
// twice.
void CBehaviorUsers::raiseTwice(int eventId, LMFramework::LMEventParam* pParam) {
  sendGlobalEvent(kTypeLogic, eventId, pParam, LM_ID_MAIN_UI);
  CEventManager::GetInstancePtr()->DispatchEvent(eventId, pParam);
}

// Copies one user record into the seat at viewChair, for the user list, the enter event and the
// login list alike. It leaves m_nPlayerState alone, so a caller that knows the state has to set
// it. The record must be a full kPlayerRecordSize bytes, as fields are read at fixed offsets
// throughout.
void CBehaviorUsers::onUserLogin(const unsigned char* record, int viewChair) {
  LMPlayerData* seat = SeatAt(viewChair);
  if (record == nullptr || seat == nullptr) return;
  seat->m_cChair = static_cast<int8_t>(Get<int16_t>(record, kRecSeatId));
  seat->m_uUin = Get<uint32_t>(record, kRecUin);
  seat->m_iPlayerID = Get<int32_t>(record, kRecPlayerId);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "m_iPlayerID=%d", seat->m_iPlayerID);
  seat->m_shTableID = Get<int16_t>(record, kRecTableId);
  seat->m_n64Bean = Get<int64_t>(record, kRecBean);
  seat->m_n64Score = Get<int64_t>(record, kRecScore);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onUserLogin  m_n64Bean=%lld, m_n64Score = %lld",
         static_cast<long long>(seat->m_n64Bean), static_cast<long long>(seat->m_n64Score));
  seat->m_cViewChair = static_cast<int8_t>(viewChair);
  // Old and current level start out equal, as do the experience values below, so a login by itself
  // shows no gain.
  seat->m_nLevel = seat->m_nOldLevel = Get<int32_t>(record, kRecLevel);
  seat->m_uExperience = seat->m_uOldExperience = Get<int32_t>(record, kRecExperience);
  const int32_t avatarLevel = Get<int32_t>(record, kRecAvatarLevel);
  // The number comes from the record and sets the size of the copy into m_aiSkillID further down,
  // so it is bounded here: -3 becomes 0, and anything above kMaxSkillNum becomes kMaxSkillNum.
  const int32_t skills = std::clamp<int32_t>(Get<int32_t>(record, kRecSkillNum), 0, LMPlayerData::kMaxSkillNum);
  // The local player's avatar is not taken from the record; the id already in the store stays,
  // though it still goes through the configuration check below.
  if (viewChair != 0) seat->m_iAvatarID = Get<int32_t>(record, kRecAvatarId);
  seat->m_nClientType = Get<int32_t>(record, kRecClientType);
  seat->m_nAccountType = Get<int32_t>(record, kRecAccountType);
  // Cleared first because the bits below can only raise it; a seat reused by a player without the
  // bits would otherwise keep the old value.
  seat->m_nPingoVip = 0;
  seat->m_strReserved = UserRecordText(record, kRecTextLen, kRecText, kTextRoom);

  const int16_t vipCount = Get<int16_t>(record, kRecVipLen);
  const unsigned char* vip = record + kRecVip;
  // Each group of bits is read only if the counted length covers its bytes. When both bits here
  // are set, the second test wins and the value is 2.
  if (vipCount >= 2) {
    if (vip[0] & 0x80) seat->m_nPingoVip = 1;
    if (vip[1] & 0x02) seat->m_nPingoVip = 2;
  }
  if (vipCount >= 3) {
    if (vip[1] & 0x40) seat->m_chGameVip = 1;
    if (vip[1] & 0x80) seat->m_chYearGameVip = 1;
    if (vip[2] & 0x01) seat->m_chSuperGameVip = 1;
    // The level is bits 1 to 4 of the third byte, just above the super flag in bit 0. A byte of
    // 0x0B sets the flag and gives (0x0B >> 1) & 0x0F = 5.
    seat->m_chGameVipLvl = static_cast<int8_t>((vip[2] >> 1) & 0x0F);
  }

  const auto& avatars = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
  // In an anonymous match the default id is looked up instead of the seat's, so the seat keeps its
  // own id as long as the default one is configured. An empty configuration always leads to the
  // default avatar.
  const int32_t checked = AnonymousMatch() ? kDefaultAvatarID : seat->m_iAvatarID;
  if (avatars.empty() || avatars.count(checked) == 0) seat->m_iAvatarID = kDefaultAvatarID;
  LM_LOG(NOVA::LOG_INFO, kGame,
         "CBehaviorUsers::onUserLogin: pData->m_cChair=%d, m_iAvatarID :%d pData->m_uUin=%u, pData->m_cViewChair=%d",
         seat->m_cChair, seat->m_iAvatarID, seat->m_uUin, seat->m_cViewChair);

  seat->m_iAvatarLevel = avatarLevel;
  seat->m_iAvatarSkillNum = skills;
  std::memcpy(seat->m_aiSkillID, record + kRecSkills, sizeof(int32_t) * static_cast<size_t>(skills));
  seat->m_cSex = static_cast<int8_t>(record[kRecSex]);
  seat->m_strHeadUrl = UserRecordText(record, kRecHeadUrlLen, kRecHeadUrl, kHeadUrlRoom);
  if (!seat->m_strHeadUrl.empty())
    LM_LOG(NOVA::LOG_DEBUG, kGame, "HeaderInGame m_strHeadUrl :%s", seat->m_strHeadUrl.c_str());
  seat->m_szNickname = UserRecordText(record, kRecNickLen, kRecNick, kNickRoom);
  // Comes last so that the seat already holds the new player's data when the fight-duan event is
  // posted.
  readTransInfo(record, *seat, viewChair);
}

// Reads the packed list inside the record's extension block: a count byte, then entries of 9
// bytes. Kinds other than the two handled are stepped over, and if a kind appears twice the later
// entry wins.
void CBehaviorUsers::readTransInfo(const unsigned char* record, LMPlayerData& seat, int viewChair) {
  static_assert(std::is_trivially_copyable<GameSvr::PlayerExtTlv>::value, "the extension block is copied whole");
  auto ext = std::make_unique<GameSvr::PlayerExtTlv>();
  // The copy gives a properly aligned object to read from, and the smaller of the two sizes keeps
  // it from reading past the end of the record.
  std::memcpy(static_cast<void*>(ext.get()), record + kRecExtBlock,
              std::min<size_t>(sizeof *ext, kPlayerRecordSize - kRecExtBlock));
  if (ext->nType != kExtKindTransInfo) return;
  const auto& info = ext->stValue.stTransInfo.stTransInfo;
  const int length = std::clamp<int>(info.nTransInfoLen, 0, static_cast<int>(sizeof info.szTransInfo));
  if (length < 1) return;
  const auto* block = reinterpret_cast<const unsigned char*>(info.szTransInfo);
  // The count byte is held to the entry limit and to what the length can carry. With a length of
  // 20 and a count of 5, (20 - 1) / 9 = 2 entries are read and the last odd byte is ignored.
  const int entries = std::min({static_cast<int>(block[0]), kMaxTransEntries, (length - 1) / kTransEntrySize});
  // Affects just the log lines, which then show a neutral value; the seat stores the received ids
  // in either case.
  const bool anonymous = AnonymousMatch();
  for (int i = 0; i < entries; ++i) {
    // Skips the count byte, so entry 0 starts at byte 1 and entry 1 at byte 10.
    const unsigned char* entry = block + 1 + i * kTransEntrySize;
    const int32_t first = Be32(entry + 1);
    const int32_t second = Be32(entry + 5);
    if (entry[0] == kTransKindFightDuan) {
      seat.m_iFightDuanID = first;
      seat.m_iFightDuanExtra = second;
      LM_LOG(NOVA::LOG_DEBUG, kGame, "Trans Info, cviewchiar:%d, fightDuanid:%d", viewChair, anonymous ? 0 : first);
      LMFramework::LMEventParamBase param;
      param.nParam1 = viewChair;
      CEventManager::GetInstancePtr()->PostEvent(kEvRefreshFightDuan, &param);
    } else if (entry[0] == kTransKindHeadFrame) {
      seat.m_iHeadFrameItemID = first;
      LM_LOG(NOVA::LOG_DEBUG, kGame, "Trans Info, cviewchiar:%d, HeadFrame:%d", viewChair,
             anonymous ? LMPlayerData::kDefaultHeadFrameItemID : first);
    }
  }
}

// Rebuilds the table from a full list: the other two seats are emptied, the local chair is
// settled, and then each record goes to its view chair. A failed or foreign message leaves the
// seats as they were.
int CBehaviorUsers::onUserListRsp(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorUsers::onUserListRsp ");
  const LMNOVAOtherMsgParam* msg = OtherMsg(pParam);
  LMDataManager* store = Store();
  if (msg == nullptr || msg->m_nResult != 0 || store == nullptr) return 0;
  const int32_t ownId = store->GetPlayerDataByViewChair(0)->m_iPlayerID;
  int localChair = store->GetPlayerDataByViewChair(0)->m_cChair;
  // Emptied before the records are applied, so a player who is no longer in the list does not
  // linger on a seat.
  store->GetPlayerDataByViewChair(1)->Reset(false);
  store->GetPlayerDataByViewChair(2)->Reset(false);
  const int count = RecordCount(*msg);
  // A separate pass, because every view chair depends on the local chair and the player's own
  // record may come last. If it is not in the list, the chair already stored is used.
  for (int i = 0; i < count; ++i) {
    if (Get<int32_t>(RecordAt(*msg, i), kRecPlayerId) == ownId) {
      localChair = Get<int16_t>(RecordAt(*msg, i), kRecSeatId);
      break;
    }
  }
  for (int i = 0; i < count; ++i) {
    const unsigned char* record = RecordAt(*msg, i);
    const int viewChair = ViewChairOf(Get<int16_t>(record, kRecSeatId), localChair);
    const int status = Get<int16_t>(record, kRecStatus);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorUsers::onUserListRsp viewChair = %d, info.nPlayerStatus = %d", viewChair,
           status);
    if (!ValidViewChair(viewChair)) continue;
    onUserLogin(record, viewChair);
    // Set after onUserLogin, which does not write the state. The seat cannot be null here, as the
    // view chair was checked and its record has just been stored.
    SeatAt(viewChair)->m_nPlayerState = MapStatus(status);
  }
  raiseTwice(kEvRefreshUserList, pParam);
  return 0;
}

int CBehaviorUsers::onUserEnterRsp(LMFramework::LMEventParam* pParam) {
  const LMNOVAOtherMsgParam* msg = OtherMsg(pParam);
  LMDataManager* store = Store();
  if (msg == nullptr || msg->m_nResult != 0 || store == nullptr) return 0;
  // This message carries one record right at the start of the data, without the 8-byte header of a
  // list.
  const unsigned char* record = msg->m_szData;
  const int viewChair = ViewChairOf(Get<int16_t>(record, kRecSeatId), store->GetPlayerDataByViewChair(0)->m_cChair);
  LM_LOG(NOVA::LOG_INFO, kGame,
         "onUserEnterRsp dwPlayerUin:%u iPlayer:%d nSeatID:%d ViewChair:%d m_uUin:%u PlayerStatus:%d",
         Get<uint32_t>(record, kRecUin), Get<int32_t>(record, kRecPlayerId), Get<int16_t>(record, kRecSeatId),
         viewChair, store->GetPlayerDataByViewChair(0)->m_uUin, Get<int16_t>(record, kRecStatus));
  if (!ValidViewChair(viewChair)) return 0;
  // A newcomer starts in state 2 whatever status the record names; that status goes no further
  // than the log above.
  SeatAt(viewChair)->m_nPlayerState = 2;
  onUserLogin(record, viewChair);
  LMFramework::LMEventParamBase param;
  param.nResult = msg->m_nResult;
  param.nParam1 = viewChair;
  raiseTwice(kEvUserEnter, &param);
  return 0;
}

// Marks the leaving player's seat and announces the exit. The event goes out even when the message
// is missing (result -1) or failed, so listeners must look at nResult before trusting the seat in
// nParam1.
int CBehaviorUsers::onUserExitRsp(LMFramework::LMEventParam* pParam) {
  const LMNOVAOtherMsgParam* msg = OtherMsg(pParam);
  LMFramework::LMEventParamBase param;
  param.nResult = msg != nullptr ? msg->m_nResult : -1;
  if (msg != nullptr && msg->m_nResult == 0) {
    const int32_t playerId = Get<int32_t>(msg->m_szData, 4);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "onUserExitRsp :pEvent->iPlayerID:%d ", playerId);
    for (int viewChair = 0; viewChair < kSeatCount; ++viewChair) {
      LMPlayerData* seat = SeatAt(viewChair);
      if (seat == nullptr) break;
      LM_LOG(NOVA::LOG_DEBUG, kGame, "onUserExitRsp :index:%d iPlayerID:%d ", viewChair, seat->m_iPlayerID);
      if (seat->m_iPlayerID != playerId) continue;
      seat->m_nPlayerState = 5;
      param.nParam1 = viewChair;
      LM_LOG(NOVA::LOG_DEBUG, kGame, "onUserExitRsp :cViewChair:%d ", viewChair);
      // When the local player leaves, the whole table is over for this client, so the other seats
      // get the exit state 5 as well.
      if (viewChair == 0) {
        for (int other = 1; other < kSeatCount; ++other) SeatAt(other)->m_nPlayerState = 5;
      }
      IPlayerInfoRecords* playerInfo = nullptr;
      // The player records are keyed by uin, not by seat; without that behavior the exit still
      // goes through.
      if (getBehavior(&playerInfo)) playerInfo->removePlayer(seat->m_uUin);
      break;
    }
  }
  raiseTwice(kEvUserExit, &param);
  return 1;
}

// Finds the seat by player id, marks it ready and announces it. nParam1 stays -1 when no seat was
// changed, and the event is dispatched in that case too.
int CBehaviorUsers::onUserReadyRsp(LMFramework::LMEventParam* pParam) {
  const LMNOVAOtherMsgParam* msg = OtherMsg(pParam);
  LMDataManager* store = Store();
  LMFramework::LMEventParamBase param;
  param.nResult = msg != nullptr ? msg->m_nResult : -1;
  param.nParam1 = -1;
  if (msg != nullptr && store != nullptr) {
    const int32_t playerId = Get<int32_t>(msg->m_szData, 4);
    const bool afterResult = store->getRoundData()->m_nCurSOSection == kSectionResult;
    for (int viewChair = 0; viewChair < kSeatCount; ++viewChair) {
      LMPlayerData* seat = SeatAt(viewChair);
      LM_LOG(NOVA::LOG_DEBUG, kGame,
             "CBehaviorUsers::onUserReadyRsp::index:%d  m_iPlayerID :%d pData->m_nPlayerState = %d ", viewChair,
             seat->m_iPlayerID, seat->m_nPlayerState);
      // A seat in state 4 is passed over unless the round is in its result section, so a late
      // ready message cannot pull it back to state 3 in the middle of play.
      if (seat->m_iPlayerID == playerId && (afterResult || seat->m_nPlayerState != 4)) {
        seat->m_nPlayerState = 3;
        param.nParam1 = viewChair;
        break;
      }
    }
    LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorUsers::onUserReadyRsp iPlayerID:%d nResult:%d", playerId, msg->m_nResult);
  }
  CEventManager::GetInstancePtr()->DispatchEvent(kEvPlayerReady, &param);
  return 1;
}

// Updates one seat's beans and passes the change to the UI as a 32-byte block. The message result
// is not a condition here; it travels along in nResult for the receiver.
int CBehaviorUsers::onChangeAllPlayerBeanRsp(LMFramework::LMEventParam* pParam) {
  const LMNOVAOtherMsgParam* msg = OtherMsg(pParam);
  LMDataManager* store = Store();
  if (msg == nullptr || store == nullptr) return 0;
  const unsigned char* record = msg->m_szData;
  const int16_t chair = Get<int16_t>(record, 6);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onChangeAllPlayerBeanRsp :nSeatID:%d ", chair);
  LMPlayerData* seat = nullptr;
  // A negative chair stands for the local player, and a chair past the last seat leaves seat null
  // and ends below.
  if (chair < 0) {
    seat = store->GetPlayerDataByViewChair(0);
  } else if (chair < kSeatCount) {
    seat = store->GetPlayerDataByChair(static_cast<int8_t>(chair));
  }
  // A chair nobody sits on is no seat to write.
  if (seat == nullptr || !ValidViewChair(seat->m_cViewChair)) return 0;
  const int64_t received = Get<int64_t>(record, 24);
  IPlayerInfoRecords* playerInfo = nullptr;
  // The player records get the amount as received, while the seat and the UI get it floored at
  // zero: for -50 the records are given -50 and the seat holds 0.
  if (getBehavior(&playerInfo)) playerInfo->setBeanOf(seat->m_uUin, received);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onChangeAllPlayerBeanRsp :uin:%d,cViewChair:%d m_n64Bean:%lld",
         static_cast<int>(seat->m_uUin), seat->m_cViewChair, static_cast<long long>(received));
  const int64_t beans = std::max<int64_t>(0, received);
  seat->m_n64Bean = beans;
  const int32_t reason = Get<int16_t>(record, 8);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "m_nMoneyChangeReason = %d", reason);
  // The receiver must read the same layout: view chair at byte 0, beans at 8, two values at 16 and
  // 20, the reason at 24. Bytes 4 to 7 and 28 to 31 are padding and stay zero.
  unsigned char block[32] = {};
  const int32_t viewChair = seat->m_cViewChair;
  std::memcpy(block, &viewChair, 4);
  std::memcpy(block + 8, &beans, 8);
  const int32_t value1 = static_cast<int32_t>(Get<int64_t>(record, 16));
  const int32_t value2 = Get<int32_t>(record, 32);
  std::memcpy(block + 16, &value1, 4);
  std::memcpy(block + 20, &value2, 4);
  std::memcpy(block + 24, &reason, 4);
  NLogic::LMEventParamUIOtherMsgParamRsp rsp;
  rsp.nResult = msg->m_nResult;
  rsp.m_nValue = msg->m_nReserved;
  rsp.setData(block, sizeof block);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "sendOtherMsg2UI : unBufLen:%d", rsp.m_nDataLen);
  sendGlobalEvent(kTypeOtherMsg, kEvCancelView, &rsp, LM_ID_MAIN_UI);
  sendGlobalEvent(kTypeLogic, kEvRefreshPlayerBean, &rsp, LM_ID_MAIN_UI);
  return 0;
}

int CBehaviorUsers::onViewSeat(LMFramework::LMEventParam* pParam) {
  const LMNOVAOtherMsgParam* msg = OtherMsg(pParam);
  const int32_t count = msg != nullptr ? Get<int32_t>(msg->m_szData, 0) : 0;
  // The seat count is used for this log line alone, capped at 9; the UI learns just the result.
  LM_LOG(NOVA::LOG_DEBUG, kGame, "FRIEND_TOGETHER: nViewSeatNum :%d", std::min(count, 9));
  NLogic::LMEventParamUIOtherMsgParamRsp rsp;
  rsp.nResult = msg != nullptr ? msg->m_nResult : -1;
  sendGlobalEvent(kTypeOtherMsg, kEvViewSeat, &rsp, LM_ID_MAIN_UI);
  return 0;
}

int CBehaviorUsers::onCancelViewSeat(LMFramework::LMEventParam* pParam) {
  const LMNOVAOtherMsgParam* msg = OtherMsg(pParam);
  NLogic::LMEventParamUIOtherMsgParamRsp rsp;
  // A missing message is reported as -1, so the UI gets an answer either way.
  rsp.nResult = msg != nullptr ? msg->m_nResult : -1;
  sendGlobalEvent(kTypeOtherMsg, kEvCancelView, &rsp, LM_ID_MAIN_UI);
  return 0;
}

int CBehaviorUsers::onUserKickRsp(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "LMGameBaseSection::onUserKickRsp :");
  const LMNOVAOtherMsgParam* msg = OtherMsg(pParam);
  NLogic::LMEventParamUIOtherMsgParamRsp rsp;
  rsp.nResult = msg != nullptr ? msg->m_nResult : -1;
  // Goes to the event manager's listeners only, unlike the view-seat answers, which are sent to
  // the main UI.
  CEventManager::GetInstancePtr()->DispatchEvent(kEvUserKick, &rsp);
  return 0;
}

int CBehaviorUsers::onNoPresentBean(LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onNoPresentBean");
  // Passed on under the SDK's own event id and without a parameter, so the UI can rely on nothing
  // but the id.
  sendGlobalEvent(kTypeOtherMsg, kSdkNoPresentBean, nullptr, LM_ID_MAIN_UI);
  return 0;
}

// Refreshes seats from a login list without changing their states or raising the list event. It
// matches records by the chairs already stored in the seats, not by ViewChairOf, so it depends on
// an earlier list or enter event having set them.
int CBehaviorUsers::onUserLoginList(LMFramework::LMEventParam* pParam) {
  const LMNOVAOtherMsgParam* msg = OtherMsg(pParam);
  LMDataManager* store = Store();
  if (msg == nullptr || store == nullptr) return 0;
  const int count = RecordCount(*msg);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorUsers::onUserLogin iUserNum :%d", count);
  for (int i = 0; i < count; ++i) {
    const unsigned char* record = RecordAt(*msg, i);
    const int chair = Get<int16_t>(record, kRecSeatId);
    // A seat id that is no chair would land on the local player's own seat: skipped.
    if (chair < 0 || chair >= kSeatCount) {
      LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorUsers::onUserLoginList: seat %d skipped", chair);
      continue;
    }
    int viewChair = 0;
    for (int v = 0; v < kSeatCount; ++v) {
      if (SeatAt(v)->m_cChair == chair) {
        viewChair = v;
        break;
      }
    }
    onUserLogin(record, viewChair);
  }
  return 0;
}

// Takes the call-player notice, repacks it into an event buffer and queues that in the data store.
// Other message ids and empty bodies are ignored.
void CBehaviorUsers::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kCallPlayerMsgId) return;
  if (pMsg == nullptr || pMsg->GetData() == nullptr) return;
  auto notice = std::make_unique<GameSvr::CNotifyCallPlayerRZPara>();
  const int rc = notice->Unpack(pMsg->GetData(), pMsg->GetLength());
  // A body that ends early keeps what it decoded; any other decode failure drops the notice.
  if (rc != 0 && rc != NRX_SHORT_INPUT) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorUsers::OnRecvMsg: call-player notice dropped, rc=%d", rc);
    return;
  }
  auto buff = std::make_unique<LMFramework::LMEventParamBuff>();
  buff->nResult = nResult;
  // A failed result ends here, so nothing is queued and no event is raised.
  if (nResult != 0) return;
  // The length comes from the message: 2000 is cut to 1024 and -1 becomes 0, which copies nothing
  // but still queues the notice.
  const int length = std::clamp<int>(notice->nMsgLen, 0, kMaxCallData);
  std::memcpy(buff->m_szBuff + kCallDataAt, notice->szMsg, static_cast<size_t>(length));
  const int16_t fields[4] = {notice->nValue1, notice->nValue2, notice->nValue3, notice->nValue4};
  // Four 16-bit fields fill 8 bytes, at 1040, 1042, 1044 and 1046; readers of the buffer depend on
  // this order.
  std::memcpy(buff->m_szBuff + kCallKindAt, fields, sizeof fields);
  LMDataManager* store = Store();
  if (store == nullptr) return;
  // The store takes ownership, and the buffer must be in the list before the dispatch: the event
  // has no parameter, so a listener has to fetch the notice from there.
  store->m_vecCallPlayerParams.push_back(std::move(buff));
  CEventManager::GetInstancePtr()->DispatchEvent(kEvCallPlayer, nullptr);
}

}  // namespace NLogic
