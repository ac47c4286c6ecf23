// Match introduction, sign-up and quit at a challenge table.
#include "GameLogic/Logic/BehaviorEnroll.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

constexpr int kTimeTypeMatch = 2;
constexpr int kMatchTypeChallenge = 2;

LMChallengeData* EnrollChallenge() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store != nullptr ? store->getChallengeData() : nullptr;
}

uint32_t LocalUin() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store != nullptr ? store->GetPlayerDataByViewChair(0)->m_uUin : 0;
}

// A missing parameter or one of another type gives -1, which the reply handlers treat as a failure
// because only 0 means success.
int ResultOf(const LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<const LMNOVAOtherMsgParam*>(pParam);
  return param != nullptr ? param->m_nResult : -1;
}

// A text cut to its room, one byte kept for the terminator.
void PutText(char* dst, size_t room, const std::string& text) {
  std::memset(dst, 0, room);
  std::memcpy(dst, text.data(), std::min(text.size(), room - 1));
}

// Copies lines from index first on, so a caller can skip a leading name. The whole block is zeroed
// beforehand, which keeps lines of a longer earlier introduction from showing through, and lines
// past kMaxLines are dropped.
void PutLines(MatchIntroduction& intro, const std::vector<std::string>& lines, size_t first) {
  std::memset(intro.aszIntroLine, 0, sizeof intro.aszIntroLine);
  int count = 0;
  for (size_t i = first; i < lines.size() && count < MatchIntroduction::kMaxLines; ++i, ++count) {
    PutText(intro.aszIntroLine[count], MatchIntroduction::kLineSize, lines[i]);
  }
  intro.nIntroLineNum = static_cast<int16_t>(count);
}

// The name need not be terminated, as its length is passed in. The stored length is the one after
// the cut, at most kNameSize - 1.
void PutName(MatchIntroduction& intro, const char* name, size_t length) {
  const std::string text(name, std::min(length, static_cast<size_t>(MatchIntroduction::kNameSize - 1)));
  PutText(intro.szName, sizeof intro.szName, text);
  intro.nNameLen = static_cast<int16_t>(text.size());
}

// The text's bytes up to its terminator or its room, whichever comes first.
template <size_t N>
std::string TextOf(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

NovaGameService* Facade() { return NovaGameService::GetInstancePtr(); }

}  // namespace

void CBehaviorEnroll::resetSeats() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store == nullptr) return;
  store->getChallengeData()->m_bInWinList = false;
  // The state is read before the loop because seat 0 is the first to be reset. State 4, for
  // example, gives keep = true for all the seats, while 0 or 5 gives false.
  const int32_t state = store->GetPlayerDataByViewChair(0)->m_nPlayerState;
  const bool keep = state != 0 && state != 5;
  for (int8_t v = 0; v < kSeatCount; ++v) store->GetPlayerDataByViewChair(v)->Reset(keep);
}

void CBehaviorEnroll::init() {
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->getRoundData()->Reset();
  resetSeats();
}

void CBehaviorEnroll::registerEvents() {
  subscribeEvent(kEvReqMatchIntroduce, this, &CBehaviorEnroll::onReqMatchIntroduce);
  subscribeEvent(kEvReqMatchEnroll, this, &CBehaviorEnroll::onEnrollMatchReq);
  subscribeEvent(kEvReqMatchQuitEnroll, this, &CBehaviorEnroll::onUnEnrollMatchReq);
  subscribeEvent(kMatchIntro, this, &CBehaviorEnroll::onRspMatchIntro);
  subscribeEvent(kMatchSignUp, this, &CBehaviorEnroll::onRspMatchSignUp);
  subscribeEvent(kMatchSignQuit, this, &CBehaviorEnroll::onRspMatchSignQuit);
  subscribeEvent(kMatchSignInfo, this, &CBehaviorEnroll::onRspMatchSignInfo);
  subscribeEvent(kEvCloseChallengeFinal, this, &CBehaviorEnroll::resetMatchSeats);
  subscribeEvent(kEvHallNotifyEnterRoom, this, &CBehaviorEnroll::onNotifyEnterRoom);
}

// Wraps a result code for the main UI; 0 stands for success and other values are passed on
// unchanged.
void CBehaviorEnroll::sendToUi(int eventId, int result) {
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  sendGlobalEvent(kTypeOtherMsg, eventId, &param, LM_ID_MAIN_UI);
}

void CBehaviorEnroll::resetMatchSeats(int, LMFramework::LMEventParam*) {
  resetSeats();
  if (NovaGameService* facade = Facade()) facade->SynMatchPlayerInfo();
}

void CBehaviorEnroll::onNotifyEnterRoom(int nEventID, LMFramework::LMEventParam* pParam) {
  // The seats are reset and the player info requested for a failed entry as well; only the match
  // type below depends on the entry having succeeded.
  resetMatchSeats(nEventID, pParam);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (store == nullptr || param == nullptr || param->nResult != 0) return;
  LMInGameUserData* user = store->getInGameUserData();
  // Outside a normal match scene the user's time and match types stay as they are.
  if (!store->isNormalMatchScene(user->getSceneID())) return;
  user->m_nTimeType = kTimeTypeMatch;
  user->m_nMatchType = kMatchTypeChallenge;
}

void CBehaviorEnroll::onReqMatchIntroduce(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, kGame, "onReqMatchIntroduce:%u", LocalUin());
  if (NovaGameService* facade = Facade()) facade->SynMatchPlayerInfo();
}

void CBehaviorEnroll::onEnrollMatchReq(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, kGame, "onEnrollMatchReq:%u", LocalUin());
  if (NovaGameService* facade = Facade()) facade->EnrollMatch();
  // The challenge data is reset as soon as the request is out, without waiting for the reply. The
  // player status is set to 1 only when onRspMatchSignUp sees result 0.
  if (LMChallengeData* data = EnrollChallenge()) data->Reset(false);
}

void CBehaviorEnroll::onUnEnrollMatchReq(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, kGame, " LMChallengeSection::onUnEnrollMatchReq:%u", LocalUin());
  // Only the request is sent here. The status and the refresh timer stay untouched until
  // onRspMatchSignQuit gets a success.
  if (NovaGameService* facade = Facade()) facade->CancelEnrollMatch();
}

void CBehaviorEnroll::onRspMatchIntro(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMNOVAOtherMsgParam*>(pParam);
  const int result = param != nullptr ? param->m_nResult : -1;
  LM_LOG(NOVA::LOG_INFO, kGame, "onRspMatchIntro:m_nResultID:%d ", result);
  LMChallengeData* data = EnrollChallenge();
  // A result of 0 also proves that param is not null, which the code below relies on. On failure
  // the refresh stops and the UI gets no introduction event.
  if (result != 0 || data == nullptr) {
    sendLocalEvent(kEvStopTimer, nullptr);
    return;
  }
  // make_unique value-initialises the record, so fields that a short message doesn't reach keep
  // their initial values instead of random bytes.
  auto record = std::make_unique<NovaMatch::MatchPlayerRecord>();
  // The length is clamped on both sides: -5 becomes 0, and a large value is cut to kMaxDataLen and
  // then to the record size. The clamp to 0 must come before the cast, or a negative length would
  // turn into a huge size_t.
  const size_t n =
      std::min(sizeof *record, static_cast<size_t>(std::max(0, std::min(param->m_nDataLen, param->kMaxDataLen))));
  std::memcpy(static_cast<void*>(record.get()), param->m_szData, n);
  const NovaMatch::MatchPlayerRecord& r = *record;

  MatchIntroduction& intro = data->m_matchIntro.stIntro;
  std::vector<std::string> parts;
  // The first part is the match name and the rest are introduction lines: "Cup;A;B" gives the name
  // "Cup" and the lines "A" and "B".
  StringUtil::split(TextOf(r.szText1), ";", parts);
  if (!parts.empty()) {
    // Only this copy is converted to UTF-8; the introduction keeps the bytes as they came in the
    // message.
    data->m_strMatchName = StringUtil::gbkToUtf8(parts[0]);
    PutName(intro, parts[0].data(), parts[0].size());
    PutLines(intro, parts, 1);
  } else {
    // Without parts in the text, the name and the lines come from their own record fields. The
    // declared name length is held between 0 and the field size, so the copy can't read past the
    // field.
    const int nameLen = std::max(0, std::min<int>(r.iMatchNameLen, sizeof r.szMatchName));
    PutName(intro, r.szMatchName, static_cast<size_t>(nameLen));
    std::vector<std::string> lines;
    StringUtil::split(TextOf(r.szRewardStr), ";", lines);
    PutLines(intro, lines, 0);
  }
  intro.iAvgJoinPerSecond = r.iValue3;
  intro.iSignUpRefreshSeconds = r.iClientRefreshInterval;
  intro.iPlayersPerMatch = r.iValue7;
  intro.iValue4 = r.iSecondsLimitToBuyBean;
  data->m_matchInfo.nPlayerStatus = r.iPlayerStatus;

  LM_LOG(NOVA::LOG_INFO, kGame, "onRspMatchIntro:nStartPoint:%d ", r.iStartPoint);
  data->m_bIsEntering = r.iStartPoint != 0;
  data->m_iStartPoint = r.iStartPoint;
  // Sent only after the introduction, status and start point are stored, because the event itself
  // carries just the result 0.
  sendToUi(kEvIntroduction, 0);
  data->setQueryMatchInfoInterval(r.iQueryMatchSessionInterval);
  LM_LOG(NOVA::LOG_INFO, kGame, "onMatchIntroRsp:m_iQueryMatchSessionInterval:%d ", data->m_iQueryMatchSessionInterval);
  // Statuses 1 to 4 keep the match refresh running and request the rank; others, such as 0 after a
  // successful quit, stop it. The 1 written by onRspMatchSignUp falls in this range.
  if (r.iPlayerStatus >= 1 && r.iPlayerStatus <= 4) {
    sendLocalEvent(kEvStartTimer, nullptr);
    if (NovaGameService* facade = Facade()) facade->GetPlayerRankInfo(0, 0, 0);
  } else {
    sendLocalEvent(kEvStopTimer, nullptr);
  }
}

void CBehaviorEnroll::onRspMatchSignUp(int, LMFramework::LMEventParam* pParam) {
  const int result = ResultOf(pParam);
  LM_LOG(NOVA::LOG_INFO, kGame, "onRspMatchSignUp:m_nResultID:%d ", result);
  LMChallengeData* data = EnrollChallenge();
  if (result == 0 && data != nullptr) {
    data->m_matchInfo.nPlayerStatus = 1;
    data->m_bInWinList = false;
    // The instance is known to exist here, since EnrollChallenge returned data taken from it.
    LMDataManager::GetInstancePtr()->m_bNewRound = true;
    sendLocalEvent(kEvStartTimer, nullptr);
  } else {
    sendLocalEvent(kEvStopTimer, nullptr);
  }
  // The UI hears the outcome either way, so a refused sign-up arrives with its own result code.
  sendToUi(kEvSignUp, result);
}

void CBehaviorEnroll::onRspMatchSignQuit(int, LMFramework::LMEventParam* pParam) {
  const int result = ResultOf(pParam);
  // A failed quit changes neither the status nor the timer: the player still counts as enrolled
  // and the refresh goes on.
  if (result == 0) {
    if (LMChallengeData* data = EnrollChallenge()) data->m_matchInfo.nPlayerStatus = 0;
    sendLocalEvent(kEvStopTimer, nullptr);
  }
  LM_LOG(NOVA::LOG_INFO, kGame, " onRspMatchSignQuit:m_nResultID:%d", result);
  sendToUi(kEvQuit, result);
}

void CBehaviorEnroll::onRspMatchSignInfo(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMNOVAOtherMsgParam*>(pParam);
  const int result = param != nullptr ? param->m_nResult : -1;
  LM_LOG(NOVA::LOG_INFO, kGame, "onRspMatchSignInfo:m_nResultID:%d", result);
  LMChallengeData* data = EnrollChallenge();
  if (result == 0 && data != nullptr) {
    NovaMatch::SignUpRecord signUp;
    const size_t n = std::min(sizeof signUp, static_cast<size_t>(std::max(0, param->m_nDataLen)));
    std::memcpy(&signUp, param->m_szData, n);
    data->m_signUpInfo.iSignUpNum = signUp.iCurPlayerNum;
    data->m_signUpInfo.iLackNum = signUp.iLeftPlayerNum;
    // No parameter is sent, so the two counts must already be in m_signUpInfo when the UI gets
    // this event.
    sendGlobalEvent(kTypeOtherMsg, kEvSignUpInfo, nullptr, LM_ID_MAIN_UI);
    return;
  }
  // Reached only when the success branch has not returned: the refresh ends and the UI gets the
  // general error event in place of the sign-up figures.
  sendLocalEvent(kEvStopTimer, nullptr);
  sendToUi(kEvGlobalError, result);
}

}  // namespace NLogic
