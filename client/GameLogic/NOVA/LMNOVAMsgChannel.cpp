// The message channel.
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"

#include <cstring>
#include <map>
#include <type_traits>

#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "framework/DirUtil.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/framework/Event/LMEventType.h"
#include "platform/BoundedFile.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace LMNOVAFacade {

namespace {

// Passes table messages and room events on to the game logic, or keeps them in one queue while
// mustQueue asks for it. Both kinds share that queue, so they come out in the order they were
// held. The direct path and FireCacheGameMsg end in the same deliver methods, which build a
// parameter from the bytes, send it to the game logic's handler and then dispatch it through
// CEventManager. Pausing and continuing only switch the hold flag; held entries go out when
// FireCacheGameMsg is called. A replay file can fill the same queue.
constexpr const char* kLMNOVAMsgChannelTag = "GAME";
constexpr const char* kChannelName = "LMNOVAMsgChannel";

// deliverGameMsg copies the whole body into the parameter with memcpy. These two checks stop the
// build if a body outgrows the parameter or gains a member that cannot be copied as bytes.
static_assert(sizeof(GameSvr::TableMsgBody) <= sizeof(LMEventParamGameMessage::body),
              "the parameter holds every body of the table protocol");
static_assert(std::is_trivially_copyable<GameSvr::TableMsgBody>::value, "bodies are plain bytes");

// The names of the table messages in the logs.
const std::map<int, const char*>& MsgNames() {
  static const std::map<int, const char*> names = {
      {1, "Deal"},
      {2, "SetCard"},
      {4, "Give"},
      {5, "Result"},
      {6, "Order"},
      {7, "Beneath"},
      {8, "Trust"},
      {9, "Share"},
      {10, "CanMulti"},
      {11, "MultiUp"},
      {12, "MultiSync"},
      {13, "BaseInfo"},
      {14, "Cards"},
      {15, "SeeBeneath"},
      {16, "TimeChangeTable"},
      {17, "ChallengePoint"},
      {18, "Replay"},
      {19, "PointUp"},
      {20, "SyncHandCard"},
      {23, "CanGive"},
      {24, "OtherReplay"},
      {25, "BeneathReplay"},
      {27, "OrderResult"},
      {28, "SyncChallengePoint"},
      {29, "WildCard"},
      {30, "Skill"},
      {32, "ReplaySkill"},
      {33, "UseItem"},
      {34, "ReplayItem"},
      {35, "DropItem"},
      {36, "RememberCard"},
      {37, "PrivateInfo"},
      {38, "PlayerView"},
      {42, "WildGive"},
      {43, "WildReplay"},
      {44, "WildPlayerView"},
      {45, "UseItemResult"},
      {46, "FirstGive"},
      {47, "LikeOrNot"},
      {48, "ChangeWild"},
      {101, "GameStart"},
      {102, "GameEnd"},
      {1001, "SectionStart"},
      {1002, "SectionEnd"},
  };
  return names;
}

// A type without an entry, such as 3 or 21, gives null. That changes the log text alone; the
// message is delivered all the same.
const char* MsgName(int type) {
  const auto it = MsgNames().find(type);
  return it == MsgNames().end() ? nullptr : it->second;
}

// Window/server delivery to the game logic; nothing when it is not registered.
void SendToLogic(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  if (manager == nullptr) return;
  // The handler is looked up by name on each send, so game logic that registers later is found
  // without any setup here.
  const LMFramework::LMEventHandle target = manager->GetHandlerByName(LM_ID_GAME_LOGIC);
  if (target.isNone()) return;
  manager->SendEventToHandler(nType, nEventID, pParam, target, LMFramework::LMEventHandle::None());
}

// Copies instead of casting, because the offset need not be aligned. The caller must have checked
// that four bytes remain from there.
int32_t ReadHostInt(const std::string& bytes, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

}  // namespace

void LMNOVAMsgChannel::OnGameMsg(int32_t nLength, const char* pData, int8_t cSeatID) {
  LM_LOG(NOVA::LOG_INFO, kLMNOVAMsgChannelTag, "cSeatID = %d", static_cast<int>(cSeatID));
  SendGameMsgToLogic(nLength, pData);
}

void LMNOVAMsgChannel::SendGameMsgToLogic(int32_t nLength, const char* pData) {
  if (pData == nullptr) return;
  if (!mustQueue()) {
    deliverGameMsg(nLength, pData);
    return;
  }
  // Held messages keep their raw bytes and are decoded again on delivery; the unpack below serves
  // the log line, so its result is not checked. A message that does not decode is therefore queued
  // too and dropped by deliverGameMsg.
  if (nLength <= 0) return;
  hold(kGameMsg, 0, nLength, pData);
  GameSvr::TableMsg msg;
  uint32_t used = 0;
  msg.unpack(pData, static_cast<uint32_t>(nLength), &used, 0);
  if (const char* name = MsgName(msg.iMsgType)) {
    LM_LOG(NOVA::LOG_DEBUG, kLMNOVAMsgChannelTag, "[SendGameMsgToLogic]: Store GameMsg %s(%d), size=%d", name,
           msg.iMsgType, static_cast<int>(used));
  }
}

void LMNOVAMsgChannel::deliverGameMsg(int32_t nLength, const char* pData) {
  // A fresh record is zero-filled, so a failed decode could only leave zeros behind; it is
  // dropped all the same, as its type and body cannot be trusted.
  GameSvr::TableMsg msg;
  uint32_t used = 0;
  // A length of 0 or less is reported as short input without calling unpack, since -1 cast to
  // unsigned would claim 4294967295 bytes.
  const int rc = nLength > 0 ? msg.unpack(pData, static_cast<uint32_t>(nLength), &used, 0) : NRX_SHORT_INPUT;
  const char* name = MsgName(msg.iMsgType);
  if (rc != NRX_OK) {
    LM_LOG(NOVA::LOG_ERROR, kLMNOVAMsgChannelTag, "[SendGameMsgToLogic]: GameMsg dropped, len=%d, result=%d",
           static_cast<int>(nLength), rc);
    return;
  }
  LM_LOG(NOVA::LOG_DEBUG, kLMNOVAMsgChannelTag,
         "[SendGameMsgToLogic]: [[MainProc]][[GameMsg]] net Send GameMsg to logic %s(%d), size=%d, nEno=%d",
         name ? name : "N/D", msg.iMsgType, static_cast<int>(used), msg.nEno);
  LMEventParamGameMessage param;
  std::memcpy(param.body, &msg.stBody, sizeof(msg.stBody));
  param.nEno = msg.nEno;
  SendToLogic(LM_EV_TP_GAME_MSG, msg.iMsgType, &param);
  // The game logic has had the message by now; listeners for the type come second and get the same
  // parameter. Type 0 goes to the game logic alone.
  if (msg.iMsgType != 0) CEventManager::GetInstancePtr()->DispatchEvent(msg.iMsgType, &param);
}

void LMNOVAMsgChannel::OnOtherMsg(int32_t nCmd, int32_t nLength, const char* pRecord) {
  LM_LOG(NOVA::LOG_DEBUG, kLMNOVAMsgChannelTag, "OnOtherMsg     msgid:%d lLen:%d   ", nCmd, nLength);
  // Checked before queuing, so an oversized event is refused on arrival and takes up no place in
  // the queue.
  if (tooLong(nCmd, nLength)) return;
  if (mustQueue()) {
    hold(kOtherMsg, nCmd, nLength, pRecord);
    return;
  }
  deliverOtherMsg(nCmd, nLength, pRecord);
}

bool LMNOVAMsgChannel::tooLong(int32_t nCmd, int32_t nLength) {
  // Negative lengths pass this test; deliverOtherMsg then copies nothing and sends the record as
  // constructed.
  if (nLength <= static_cast<int32_t>(sizeof(LMNOVAOtherMsgRecord))) return false;
  LM_LOG(NOVA::LOG_ERROR, kLMNOVAMsgChannelTag, "OnOtherMsg refused, msgid:%d lLen:%d", nCmd, nLength);
  return true;
}

void LMNOVAMsgChannel::deliverOtherMsg(int32_t nCmd, int32_t nLength, const char* pRecord) {
  // The length is tested again because entries read from a replay file enter the queue without
  // passing through OnOtherMsg.
  if (pRecord == nullptr || tooLong(nCmd, nLength)) return;
  // A record shorter than the full layout reads as zero-padded, never beyond its end.
  LMNOVAOtherMsgRecord record;
  if (nLength > 0) {
    const size_t n = static_cast<size_t>(nLength) < sizeof record ? static_cast<size_t>(nLength) : sizeof record;
    std::memcpy(static_cast<void*>(&record), pRecord, n);
  }
  LMNOVAOtherMsgParam param(record);
  LM_LOG(NOVA::LOG_DEBUG, kLMNOVAMsgChannelTag, "SendOtherMsgToService:lCmd:%d", nCmd);
  SendToLogic(LM_EV_TP_OTHER_MSG, nCmd, &param);
  if (nCmd != 0) CEventManager::GetInstancePtr()->DispatchEvent(nCmd, &param);
}

void LMNOVAMsgChannel::hold(int32_t nKind, int32_t nCmd, int32_t nLength, const char* pData) {
  HeldEntry entry;
  entry.nKind = nKind;
  entry.nCmd = nCmd;
  entry.nLength = nLength;
  // A null input stays null (released as nothing); otherwise the bytes are kept, none for a
  // length of 0 or less, and the length recorded at arrival goes with them.
  if (pData != nullptr) {
    const size_t n = nLength > 0 ? static_cast<size_t>(nLength) : 0;
    // A zero-sized array is still a non-null pointer, which lets FireCacheGameMsg tell an empty
    // message from a null one. An empty room event is delivered, a null one is skipped.
    entry.pData.reset(new char[n]);
    if (n > 0) std::memcpy(entry.pData.get(), pData, n);
  }
  m_listHeld.push_back(std::move(entry));
}

void LMNOVAMsgChannel::PauseGameMsgFire(const std::string& strFunName) {
  LM_LOG(NOVA::LOG_EVENT, kLMNOVAMsgChannelTag, "PauseGameMsgFire strFunName:%s", strFunName.c_str());
  // A second pause keeps the first one's start: the limit counts from when holding began.
  if (!m_bHolding) m_uHoldSinceMs = lm::MonotonicMs();
  m_bHolding = true;
}

// Only lowers the flag. Nothing is delivered from here; the held entries wait for the next
// FireCacheGameMsg.
void LMNOVAMsgChannel::ContinueGameMsgFire(const std::string& strFunName, int nUnused) {
  (void)nUnused;
  LM_LOG(NOVA::LOG_EVENT, kLMNOVAMsgChannelTag, "ContinueGameMsgFire strFunName:%s", strFunName.c_str());
  m_bHolding = false;
}

// Unlike ContinueGameMsgFire, this throws the held entries away undelivered.
void LMNOVAMsgChannel::ResetGameMsg(const std::string& strFunName) {
  LM_LOG(NOVA::LOG_EVENT, kLMNOVAMsgChannelTag, "ResetGameMsg strFunName:%s", strFunName.c_str());
  m_bHolding = false;
  m_listHeld.clear();
}

bool LMNOVAMsgChannel::IsPauseGameMsg() const {
  LM_LOG(NOVA::LOG_DEBUG, kLMNOVAMsgChannelTag, "IsPauseGameMsg :%d  ", m_bHolding ? 1 : 0);
  return m_bHolding;
}

bool LMNOVAMsgChannel::releaseStaleHold() {
  if (!m_bHolding) return false;
  const uint64_t held = lm::MonotonicMs() - m_uHoldSinceMs;
  // The limit itself still holds: with a limit of 3000, a hold of 3000 ms stays and one of 3001 ms
  // is released. The queue is left alone, so the caller can go on to deliver it.
  if (held <= m_uHoldLimitMs) return false;
  LM_LOG(NOVA::LOG_EVENT, kLMNOVAMsgChannelTag, "[FireCacheGameMsg]: hold of %llu ms past the limit released, %d held",
         static_cast<unsigned long long>(held), static_cast<int>(m_listHeld.size()));
  m_bHolding = false;
  return true;
}

// Ends an overdue hold first, then delivers from the front until the queue is empty or a hold
// begins. The flag is read again after each entry, so a handler that pauses during delivery leaves
// the rest queued in order.
void LMNOVAMsgChannel::FireCacheGameMsg() {
  releaseStaleHold();
  if (m_listHeld.empty() || m_bHolding) return;
  LM_LOG(NOVA::LOG_DEBUG, kLMNOVAMsgChannelTag, "FireCacheGameMsgFire  begin ");
  do {
    // The entry is moved out and removed before delivery, because a handler may call ResetGameMsg
    // and clear the list while the entry's bytes are still in use.
    HeldEntry entry = std::move(m_listHeld.front());
    m_listHeld.pop_front();
    if (entry.nKind == kOtherMsg) {
      if (entry.pData) deliverOtherMsg(entry.nCmd, entry.nLength, entry.pData.get());
    } else if (entry.nKind == kGameMsg) {
      LM_LOG(NOVA::LOG_DEBUG, kLMNOVAMsgChannelTag, "Send Stroed GameMsg!");
      if (entry.pData) deliverGameMsg(entry.nLength, entry.pData.get());
    }
  } while (!IsPauseGameMsg() && !m_listHeld.empty());
  LM_LOG(NOVA::LOG_DEBUG, kLMNOVAMsgChannelTag, "FireCacheGameMsgFire   end ");
}

// Reads a count, then for each entry its kind, command, length and bytes, with all numbers as
// 32-bit host integers. One entry with 4 bytes of data takes 4 + 12 + 4 = 20 bytes. Complete
// entries before a cut are kept and their number returned; a count of 0 or less adds nothing.
size_t LMNOVAMsgChannel::ParseReplayEntries(const std::string& bytes, std::list<HeldEntry>& out) {
  constexpr size_t kWord = sizeof(int32_t);
  if (bytes.size() < kWord) return 0;
  const int32_t count = ReadHostInt(bytes, 0);
  size_t at = kWord;
  size_t added = 0;
  for (int32_t i = 0; i < count; ++i) {
    // The offset never passes the end of the data, so this subtraction cannot wrap around.
    if (bytes.size() - at < 3 * kWord) break;
    HeldEntry entry;
    entry.nKind = ReadHostInt(bytes, at);
    entry.nCmd = ReadHostInt(bytes, at + kWord);
    const int32_t length = ReadHostInt(bytes, at + 2 * kWord);
    at += 3 * kWord;
    // The sign is tested before the cast, as a negative length would become a huge size. Reading
    // stops here instead of skipping the entry, because the next one's position depends on this
    // length.
    if (length < 0 || static_cast<size_t>(length) > bytes.size() - at) break;
    entry.nLength = length;
    entry.pData.reset(new char[static_cast<size_t>(length)]);
    if (length > 0) std::memcpy(entry.pData.get(), bytes.data() + at, static_cast<size_t>(length));
    at += static_cast<size_t>(length);
    LM_LOG(NOVA::LOG_DEBUG, kLMNOVAMsgChannelTag, "eType\xa3\xba%d nCmd\xa3\xba%d ", entry.nKind, entry.nCmd);
    out.push_back(std::move(entry));
    ++added;
  }
  if (static_cast<int64_t>(added) < static_cast<int64_t>(count)) {
    LM_LOG(NOVA::LOG_ERROR, kLMNOVAMsgChannelTag, "replay file cut: %d of %d entries read", static_cast<int>(added),
           static_cast<int>(count));
  }
  return added;
}

bool LMNOVAMsgChannel::StartReadMsgFromLocal() {
  LM_LOG(NOVA::LOG_INFO, kLMNOVAMsgChannelTag, "StartReadMsgFromLocal ");
  m_bReadLocal = true;
  // Empties the queue first, so entries held earlier do not mix with the replay and the result
  // below reflects the file alone.
  ResetGameMsg(kChannelName);
  LM_LOG(NOVA::LOG_INFO, kLMNOVAMsgChannelTag, "ReadMsgFromfile\xa3\xba%s ", kReplayFile);
  std::string bytes;
  if (!lm::ReadBoundedFile(DirUtil::getDocumentDir() + kReplayFile, kMaxReplayBytes, bytes)) {
    LM_LOG(NOVA::LOG_EVENT, kLMNOVAMsgChannelTag, "open File error ");
  } else {
    ParseReplayEntries(bytes, m_listHeld);
  }
  // True when at least one entry was read, even from a cut file. The entries are only queued at
  // this point; FireCacheGameMsg plays them.
  const bool loaded = !m_listHeld.empty();
  LM_LOG(NOVA::LOG_INFO, kLMNOVAMsgChannelTag, "LOGContinueGameMsgFire-LMNOVAMsgChannel::StartReadMsgFromLocal");
  ContinueGameMsgFire(kChannelName);
  return loaded;
}

bool LMNOVAMsgChannel::EndReadMsgFromLocal() {
  LM_LOG(NOVA::LOG_INFO, kLMNOVAMsgChannelTag, "EndReadMsgFromLocal ");
  // Returns true when the queue was already played out. Otherwise the remaining entries stay
  // queued with the hold lifted, while local reading ends in both cases.
  const bool empty = m_listHeld.empty();
  if (!empty) {
    LM_LOG(NOVA::LOG_INFO, kLMNOVAMsgChannelTag, "LOGContinueGameMsgFire-LMNOVAMsgChannel::EndReadMsgFromLocal");
    ContinueGameMsgFire(kChannelName);
  }
  m_bReadLocal = false;
  return empty;
}

}  // namespace LMNOVAFacade
