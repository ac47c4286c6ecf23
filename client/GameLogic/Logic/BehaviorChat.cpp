// Chat at the card table: sending, the interaction gate, notices and phrase filtering.
#include "GameLogic/Logic/BehaviorChat.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

constexpr int kTableBaseInfo = 13;
constexpr int kStandUpNotice = 40003;
// The stand-up record: the player who stood up at bytes 4 to 7.
constexpr int kStandUpPlayerAt = 4;

// The local player's seat; the data store's empty player when no seat is held.
LMPlayerData* ChatSelf() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }

// Sends a phrase or emoji at once, without asking canSendChat, so these presses neither wait for
// the interval nor restart it. The id is the event's nParam1; a parameter that is missing or of
// another type gives id 0, and the request still goes out.
void ChatSendPick(int nChatType, LMFramework::LMEventParam* pParam) {
  const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  const int id = base != nullptr ? base->nParam1 : 0;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr())
    facade->SendChatMsg(nChatType, id, nullptr, 0, 0, CBehaviorChat::kTimeoutMs, 0);
}

}  // namespace

bool CBehaviorChat::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  // Only the presses handled here can return false. The text press turns sendTextChat's code into
  // the result, so a text that is too long (1) gives true and an accepted one (0) gives false.
  // Other window events, game messages and notices return true.
  if (nType == kTypeUiEvent) {
    if (nEventID == LM_EV_UIE_BTN_PRESS_TEXT_MSG)
      return sendTextChat(dynamic_cast<const LMFramework::LMEventParamBase*>(pParam)) != 0;
    if (nEventID == LM_EV_UIE_BTN_PRESS_VOICE_MSG || nEventID == LM_EV_UIE_BTN_PRESS_EMOJI_MSG) {
      ChatSendPick(nEventID == LM_EV_UIE_BTN_PRESS_VOICE_MSG ? kChatPhrase : kChatEmoji, pParam);
      return false;
    }
    return true;
  }
  if (nType == kTypeGameMsg && nEventID == kTableBaseInfo) {
    if (getLocalEventSender() != nullptr)
      sendGlobalEvent(LM_EV_TP_CHAT_MSG, LM_EV_CHAT_UI_SVR_ENTER_TABLE, nullptr, LM_ID_MAIN_UI);
    return true;
  }
  if (nType == kTypeOtherMsg && nEventID == kStandUpNotice) {
    onStandUp(pParam);
    return true;
  }
  return true;
}

std::string CBehaviorChat::makeTextChatData(uint32_t uUin, const std::string& strText) {
  std::string data(kTextHeaderLen, '\0');
  // The shifts write the lowest byte first whatever the host's byte order: 0x12345678 is stored as
  // 78 56 34 12. Masking with 0xFF keeps one byte per step. Bytes 6 to 10 keep the zeros the
  // string was built with.
  for (int i = 0; i < 4; ++i) data[static_cast<size_t>(i)] = static_cast<char>((uUin >> (8 * i)) & 0xFF);
  data[4] = 1;
  data[5] = 0x11;
  return data + strText;
}

int CBehaviorChat::sendTextChat(const LMFramework::LMEventParamBase* pParam) {
  const std::string text = pParam != nullptr ? pParam->strParam1 : std::string();
  // The limit counts bytes, not characters: 1023 less the 11 header bytes leaves 1012. A text of
  // exactly 1012 bytes passes and one of 1013 is refused, so text in three-byte characters has
  // room for 337 of them.
  if (text.size() > static_cast<size_t>(kMaxTextLen)) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "sendTextChat: a text of %zu bytes exceeds %d", text.size(), kMaxTextLen);
    return 1;
  }
  const std::string data = makeTextChatData(ChatSelf()->m_uUin, text);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr())
    facade->SendChatMsg(kChatText, 0, data.data(), static_cast<int>(data.size()), 0, kTimeoutMs, 0);
  return 0;
}

void CBehaviorChat::ReqSendChat(int nId, int nChatType, uint32_t uTargetUin) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "ReqSendChat, ChatID:%d, ChatType:%d", nId, nChatType);
  // canSendChat is more than a question: it keeps the current time when it says yes. Call it once
  // per request, because a second call for the same request would be measured against the first.
  if (!canSendChat()) return;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr())
    facade->SendChatMsg(nChatType, nId, nullptr, 0, static_cast<int>(uTargetUin), kTimeoutMs, 0);
}

bool CBehaviorChat::canSendChat() {
  const auto now = static_cast<uint64_t>(lm::WallMs());
  LM_LOG(NOVA::LOG_DEBUG, kGame, "Current DataTime milisecond:%lld", static_cast<long long>(now));
  // Zero means nothing has passed yet, so the first request skips the interval check. After that,
  // with an interval of 3000 and a kept time of 10000, a request at 12999 is refused and one at
  // 13000 passes.
  if (m_n64LastReqChatTime != 0) {
    // The interval is signed; widened with its sign, a negative one never lets a request wait.
    const auto interval =
        static_cast<uint64_t>(static_cast<int64_t>(LMCommonInfoManager::getInstance()->m_nChatMsgSendInterval));
    // A clock set back below the kept time wraps to a large difference and passes.
    if (now - m_n64LastReqChatTime < interval) return false;
  }
  // The time moves only when a request passes. Refused tries leave it alone, so repeated pressing
  // does not lengthen the wait.
  m_n64LastReqChatTime = now;
  return true;
}

void CBehaviorChat::onChatMsg(const LMTableChatRecord& notice) {
  LMEventParamUIChatMsgParamRsp param;
  param.shHead1 = notice.nValue1;
  param.shHead2 = notice.nValue2;
  // The record's unsigned numbers go into signed fields with their bits unchanged: 4000000000
  // arrives as -294967296. A receiver has to cast back to unsigned before showing or comparing
  // them.
  param.iSpeakerPlayerID = static_cast<int32_t>(notice.dwSenderUin);
  param.iTargetValue = static_cast<int32_t>(notice.dwTargetUin);
  param.shChatType = notice.nChatType;
  param.shChatID = notice.nChatID;
  // The decoder bounds both lengths; bounded here again, as the blocks are fixed.
  param.shDataLen =
      static_cast<int16_t>(std::clamp<int>(notice.nTextLen, 0, LMEventParamUIChatMsgParamRsp::kMaxDataLen));
  param.shExtLen =
      static_cast<int16_t>(std::clamp<int>(notice.nExtraLen, 0, LMEventParamUIChatMsgParamRsp::kMaxExtLen));
  // Only the bounded number of bytes is copied and no terminator is written here, so the lengths
  // in the parameter mark where the text and the extra data end.
  std::memcpy(param.acData, notice.szText, static_cast<size_t>(param.shDataLen));
  std::memcpy(param.acExt, notice.szExtra, static_cast<size_t>(param.shExtLen));
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_CHAT_UI_SVR_NOTIFY_UI, &param);
}

void CBehaviorChat::onStandUp(LMFramework::LMEventParam* pParam) {
  const auto* notice = dynamic_cast<const LMNOVAOtherMsgParam*>(pParam);
  if (notice == nullptr || notice->m_nResult != 0) return;
  // The player id takes bytes 4 to 7, so at least 8 bytes must be there before the copy below may
  // read them.
  if (notice->m_nDataLen < kStandUpPlayerAt + 4) return;
  int32_t playerId = 0;
  std::memcpy(&playerId, notice->m_szData + kStandUpPlayerAt, sizeof playerId);
  // Another player's stand-up leaves the chat open; only the local player's own id ends it for the
  // main UI.
  if (playerId != ChatSelf()->m_iPlayerID || getLocalEventSender() == nullptr) return;
  sendGlobalEvent(LM_EV_TP_CHAT_MSG, LM_EV_CHAT_UI_SVR_EXIT_TABLE, nullptr, LM_ID_MAIN_UI);
}

// The text lists scenes where the phrase is barred, so an empty or null text allows it everywhere.
// Whole pieces are compared, not substrings: "12;305" bars scenes 12 and 305 but not scene 30.
bool CBehaviorChat::isPhraseAllowedInScene(const std::string* pText) {
  if (pText == nullptr || pText->empty()) return true;
  std::vector<std::string> pieces;
  StringUtil::split(*pText, ";", pieces);
  const int32_t scene = LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID();
  const std::string sceneText = StringUtil::intToDecimalString(static_cast<uint32_t>(scene));
  return std::find(pieces.begin(), pieces.end(), sceneText) == pieces.end();
}

}  // namespace NLogic
