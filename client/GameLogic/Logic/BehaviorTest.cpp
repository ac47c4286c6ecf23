// The developer test panel's commands to the table server.
#include "GameLogic/Logic/BehaviorTest.h"

#include <memory>

#include "GameLogic/NOVA/NovaGameService.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Shares the return value with the service's own send results, so callers get one integer to
// check.
constexpr int kNoGameService = -1;

}  // namespace

int CBehaviorTest::reqDebugWithAI(bool bWithAI) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return kNoGameService;
  auto req = std::make_unique<GameSvr::CReqDebugWithAI>();
  req->bEnable = bWithAI ? 1 : 0;
  // The request is freed on return, so the service must be done with the pointer when the call
  // ends.
  return facade->SendMsgPara(kDebugWithAIMsgId, 0, 0, kGameService, req.get(), kTimeoutMs, nullptr);
}

int CBehaviorTest::sendDebugScores(uint8_t cOrder, const std::vector<int32_t>& multiples,
                                   const std::vector<int32_t>& scores) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return kNoGameService;
  GameSvr::TableMsgTestValuesCmd cmd;
  cmd.bOrderChair = cOrder;
  // The command has three places for each list. Multiples of {2, 4} are sent as 2, 4, 0, and a
  // fourth value would be ignored.
  for (size_t i = 0; i < 3; ++i) {
    cmd.aiMulti[i] = i < multiples.size() ? multiples[i] : 0;
    cmd.aiScore[i] = i < scores.size() ? scores[i] : 0;
  }
  // The struct's bytes are sent as they lie in memory, so its field order and packing are the
  // message format.
  return facade->SendGameMsg(kMsgTestValues, reinterpret_cast<const char*>(&cmd), sizeof cmd);
}

int CBehaviorTest::sendFirstGive(uint8_t cValue) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return kNoGameService;
  // The body is this one byte, taken from a local that lives just until the return.
  const char value = static_cast<char>(cValue);
  return facade->SendGameMsg(kMsgFirstGive, &value, 1);
}

}  // namespace NLogic
