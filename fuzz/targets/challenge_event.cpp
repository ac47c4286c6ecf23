// Fuzz target: a match-room event as the challenge table's units receive it (the first byte
// picks the event and whether it carries a failure, the rest is the record as raw bytes), or a
// personal record built from the bytes. Whatever counts and lengths the bytes hold, the units'
// copies into the challenge data must stay inside their rooms (ASan watches).
#include <algorithm>
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorChallenge.h"
#include "GameLogic/Logic/BehaviorEnroll.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "gen/GameLogic/LogicSvc_ChallengeHistoryInfo/ChallengeHistoryInfoMsgPara.h"

namespace {

template <class T>
T Read(const uint8_t* data, size_t size, size_t offset) {
  T value{};
  if (offset < size) std::memcpy(&value, data + offset, std::min(sizeof value, size - offset));
  return value;
}

}  // namespace

LM_FUZZ_TARGET(challenge_event) {
  if (size < 1) return 0;
  const int pick = data[0] & 7;
  const int result = (data[0] & 8) != 0 ? 5 : 0;
  const uint8_t* body = data + 1;
  const size_t rest = std::min<size_t>(size - 1, LMNOVAOtherMsgParam::kMaxDataLen);

  NLogic::CBehaviorChallenge challenge;
  NLogic::CBehaviorEnroll enroll;
  if (pick == 7) {
    LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo answer;
    answer.nResult = Read<int16_t>(body, rest, 0);
    answer.dwUin = Read<uint32_t>(body, rest, 2);
    answer.nInfoCount = Read<int16_t>(body, rest, 6);
    for (int i = 0; i < 20; ++i) answer.Info[i] = Read<int32_t>(body, rest, 8 + 4 * static_cast<size_t>(i));
    challenge.onMatchPersonalRecordRsp(result, &answer);
    return 0;
  }
  auto event = std::make_unique<LMNOVAOtherMsgParam>();
  event->m_nResult = result;
  event->m_nDataLen = static_cast<int32_t>(rest);
  if (rest > 0) std::memcpy(event->m_szData, body, rest);
  switch (pick) {
    case 0: enroll.onRspMatchIntro(40160, event.get()); break;
    case 1: enroll.onRspMatchSignUp(40161, event.get()); break;
    case 2: enroll.onRspMatchSignQuit(40162, event.get()); break;
    case 3: enroll.onRspMatchSignInfo(40163, event.get()); break;
    case 4: challenge.onEvent(2, 40164, event.get()); break;
    case 5: challenge.onEvent(2, 40165, event.get()); break;
    default: challenge.onEvent(2, 40166, event.get()); break;
  }
  return 0;
}
