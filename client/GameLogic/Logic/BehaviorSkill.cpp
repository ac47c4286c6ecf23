// The skills of competitive tables.
#include "GameLogic/Logic/BehaviorSkill.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <memory>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/CompetitiveSkillMsg.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr int kChairs = 3;
// Room of a chair's skill list and of its extra entries.
constexpr size_t kSkillRoom = std::extent_v<decltype(GameSvr::SkillRecordList::astSkillRecord)>;
// Like the skill room, taken from the generated message type at compile time, so the loop bounds
// follow the array if its size changes.
constexpr size_t kExtraRoom = std::extent_v<decltype(GameSvr::SkillExtraList::astExtra)>;

// Cuts a count to 0..N: with N = 3, a count of 5 gives 3 and -1 gives 0. The cast to int comes
// first so that counts of different integer types are compared in the same way.
template <size_t N, typename Count>
int Bounded(Count count) {
  return std::clamp(static_cast<int>(count), 0, static_cast<int>(N));
}

// Counts are cut to their room: the record on the event is only as sound as its sender.
void CopyExtraInfo(const GameSvr::SkillExtraInfo& in, CompetitiveSkillExtraInfo& out) {
  out.iValue1 = in.iValue1;
  // The loop below runs on this cut count, not on the one in the message, so surplus items are
  // dropped.
  out.nItemNum = static_cast<int16_t>(Bounded<CompetitiveSkillExtraInfo::kMaxItems>(in.nItemNum));
  for (int i = 0; i < out.nItemNum; ++i) {
    const GameSvr::SkillExtraItem& item = in.astItems[i];
    CompetitiveSkillExtraItem& kept = out.astItems[i];
    kept.iValue1 = item.iValue1;
    kept.bValue2 = item.bValue2;
    kept.iValue3 = item.iValue3;
    kept.nDataLen = static_cast<int16_t>(Bounded<CompetitiveSkillExtraItem::kMaxData>(item.nDataLen));
    // Copies by the cut length. No terminator is added, so readers have to go by nDataLen.
    std::memcpy(kept.szData, item.szData, static_cast<size_t>(kept.nDataLen));
  }
  out.iValue2 = in.iValue2;
  out.iValue3 = in.iValue3;
}

// The selector is kept whatever its value, but a payload is copied only for the two known kinds.
// For other kinds both payload fields keep what the caller's record held.
void CopyExtra(int32_t type, const GameSvr::SkillExtra& in, CompetitiveSkillMsg& out) {
  out.iExtraType = type;
  if (type == CompetitiveSkillMsg::kExtraByte) out.bExtraValue = in.stValue.bValue;
  if (type == CompetitiveSkillMsg::kExtraInfo) CopyExtraInfo(in.stExtraInfo, out.stExtraInfo);
}

void CopySkillRecord(const GameSvr::SkillRecord& in, CompetitiveSkillMsg& out) {
  out.iSkillID = in.iSkillID;
  // Has to be set before the copy, which takes its length from the cut count.
  out.iValueCount = Bounded<CompetitiveSkillMsg::kMaxValues>(in.iValueCount);
  std::copy_n(in.aiValue, out.iValueCount, out.aiValue);
}

// The view chair of the seat at a server chair, or -1 when nobody sits there: a skill of an
// empty chair is dropped rather than filed under the empty record's chair.
int8_t SkillViewChairOf(int chair) {
  const LMPlayerData* seat = SeatAtChair(chair);
  return seat != nullptr ? seat->m_cViewChair : static_cast<int8_t>(-1);
}

// Without an event manager the event is dropped. The parameter may be null, as both skill
// notifications pass none.
void SkillDispatch(int id, LMFramework::LMEventParam* pParam) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->DispatchEvent(id, pParam);
}

}  // namespace

// Only the change-wild request and its answer are subscribed here; the use-skill and replay
// messages are picked out by id in onEvent.
void CBehaviorSkill::registerEvents() {
  subscribeEvent(LM_EV_UTE_REQ_CHANGE_WILD, this, &CBehaviorSkill::reqChangeWild);
  subscribeEvent(kMsgChangeWild, this, &CBehaviorSkill::onChangeWildRsp);
}

// Both skill handlers return 0 on all their paths, so this gives false for the two skill messages
// and true for everything else. Giving a handler another return value would change that result.
bool CBehaviorSkill::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != kTypeGameMsg) return true;
  if (nEventID == kMsgSkill) return onNotifyUseSkill(pParam) != 0;
  if (nEventID == kMsgReplaySkill) return onNotifySkillReplay(pParam) != 0;
  return true;
}

int CBehaviorSkill::onNotifyUseSkill(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorSkill::onNotifyUseSkill");
  auto body = std::make_unique<GameSvr::TableMsgSkill>();
  if (!ReadMsgBody(pParam, body.get())) return 0;
  LM_LOG(NOVA::LOG_INFO, kGame, "chChair=%d, iSkillID=%d", body->chChair, body->stSkillRecord.iSkillID);
  // Two numberings meet here: the message names the server's chair, while the skill is filed under
  // the view chair. The record itself keeps the server chair in chChair.
  const int8_t viewChair = SkillViewChairOf(body->chChair);
  // Must come before setSkill, which would otherwise be handed -1 as a chair. A dropped skill
  // raises no event either.
  if (viewChair < 0) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "[onNotifyUseSkill]: no seat at chair %d, skill %d dropped", body->chChair,
           body->stSkillRecord.iSkillID);
    return 0;
  }
  CompetitiveSkillMsg record;
  record.chChair = body->chChair;
  CopySkillRecord(body->stSkillRecord, record);
  // The description is treated like the item data: its length is cut to the record's room first,
  // then exactly that many bytes are copied.
  record.nSkillDescLen = static_cast<int16_t>(Bounded<CompetitiveSkillMsg::kMaxDesc>(body->nSkillDescLen));
  std::memcpy(record.szSkillDesc, body->szSkillDesc, static_cast<size_t>(record.nSkillDescLen));
  CopyExtra(body->iExtraType, body->stExtra, record);
  LMDataManager::GetInstancePtr()->getCompetitiveData()->setSkill(viewChair, record);
  // Sent after the skill is stored and without a parameter, so listeners must read the skill from
  // the competitive data.
  SkillDispatch(LM_EV_LGE_NOTIFY_USE_SKILL, nullptr);
  return 0;
}

// Rebuilds the skills of all chairs from one message whose lists are indexed by server chair. An
// unreadable message stores nothing and raises no event.
int CBehaviorSkill::onNotifySkillReplay(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorSkill::onNotifySkillReplay");
  auto body = std::make_unique<GameSvr::TableMsgReplaySkill>();
  if (!ReadMsgBody(pParam, body.get())) return 0;
  LMCompetitiveData* competitive = LMDataManager::GetInstancePtr()->getCompetitiveData();
  for (int chair = 0; chair < kChairs; ++chair) {
    const GameSvr::SkillRecordList& skills = body->astSkillRecordList[chair];
    const GameSvr::SkillExtraList& extras = body->astExtraList[chair];
    const int8_t viewChair = SkillViewChairOf(chair);
    LM_LOG(NOVA::LOG_INFO, kGame, "viewChair:%d iSkillCount:%d", viewChair, skills.iSkillCount);
    // An empty chair counts as having no skills, which keeps its view chair of -1 away from
    // setSkill while the loop still reaches the event below.
    const int skillCount = viewChair < 0 ? 0 : Bounded<kSkillRoom>(skills.iSkillCount);
    // Skills and extras are parallel lists matched by index, each with its own count. With 4
    // skills and 2 extras, skills 0 and 1 get theirs, and 2 and 3 go without.
    const int extraCount = Bounded<kExtraRoom>(extras.nExtraNum);
    for (int j = 0; j < skillCount; ++j) {
      CompetitiveSkillMsg record;
      record.chChair = static_cast<int8_t>(chair);
      CopySkillRecord(skills.astSkillRecord[j], record);
      // A skill without its extra entry keeps selector 0 and zeros.
      if (j < extraCount) CopyExtra(extras.astExtra[j].iExtraType, extras.astExtra[j].stExtra, record);
      LM_LOG(NOVA::LOG_INFO, kGame, "skillid:%d iValueCount:%d", record.iSkillID, record.iValueCount);
      for (int v = 0; v < record.iValueCount; ++v) LM_LOG(NOVA::LOG_INFO, kGame, "aiValue:%d", record.aiValue[v]);
      competitive->setSkill(viewChair, record);
    }
    // Once per chair, with or without skills, so the UI refreshes every seat.
    SkillDispatch(LM_EV_LGE_NOTIFY_USE_SKILL_REPLAY, nullptr);
  }
  return 0;
}

// The request is a single zero byte, and the answer comes back under the same message id to
// onChangeWildRsp. Without the service nothing is sent.
int CBehaviorSkill::reqChangeWild(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  const char request = 0;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->SendGameMsg(kMsgChangeWild, &request, 1);
  return 0;
}

int CBehaviorSkill::onChangeWildRsp(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  LM_LOG(NOVA::LOG_INFO, kGame, "onChangeWildRsp");
  LMFramework::LMEventParamBase param;
  // The cast gives null for a null parameter or another event type; the answer event then goes out
  // with the parameter's initial values, so the UI hears of it in each case.
  if (const auto* message = dynamic_cast<const LMEventParamGameMessage*>(pParam)) {
    GameSvr::TableMsgChangeWild answer;
    ReadMsgBody(pParam, &answer);
    // The result comes from the message event itself, not from the decoded body, whereas the wild
    // number comes from the body.
    param.nResult = message->nEno;
    LM_LOG(NOVA::LOG_INFO, kGame, "result:%d", param.nResult);
    param.nParam1 = answer.chWild;
    LM_LOG(NOVA::LOG_INFO, kGame, "chWild:%d", param.nParam1);
  }
  SkillDispatch(LM_EV_LGE_RSP_CHANGE_WILD, &param);
  return 0;
}

}  // namespace NLogic
