// Fuzz target: decoded skill bodies as the competitive skill unit takes them. The first byte
// picks the message (a skill use, the replay of every seat's skills, the change-wild answer),
// the rest is the body record. Whatever arrives, the empty chair keeps no skill and every kept
// skill stays within the room of its record.
#include <memory>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorSkill.h"
#include "TableBodies.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"

namespace {

bool WithinRoom(const CompetitiveSkillMsg& skill) {
  if (skill.iValueCount < 0 || skill.iValueCount > CompetitiveSkillMsg::kMaxValues) return false;
  if (skill.nSkillDescLen < 0 || skill.nSkillDescLen > CompetitiveSkillMsg::kMaxDesc) return false;
  const CompetitiveSkillExtraInfo& extra = skill.stExtraInfo;
  if (extra.nItemNum < 0 || extra.nItemNum > CompetitiveSkillExtraInfo::kMaxItems) return false;
  for (int i = 0; i < extra.nItemNum; ++i) {
    const int16_t length = extra.astItems[i].nDataLen;
    if (length < 0 || length > CompetitiveSkillExtraItem::kMaxData) return false;
  }
  return true;
}

}  // namespace

LM_FUZZ_TARGET(table_skill_bodies) {
  if (size == 0) return 0;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // Chair 2 is empty: nothing may be filed under its view chair.
  for (int8_t chair = 0; chair < 3; ++chair) {
    LMPlayerData* seat = store->GetPlayerDataByViewChair(chair);
    seat->m_cChair = chair < 2 ? chair : -1;
    seat->m_cViewChair = chair;
  }
  LMCompetitiveData* competitive = store->getCompetitiveData();
  competitive->resetSeatSkills();
  auto message = std::make_unique<LMEventParamGameMessage>();
  lmfuzz::TakeBody(*message, data, size);
  NLogic::CBehaviorSkill unit;
  switch (data[0] % 3) {
    case 0: unit.onEvent(1, NLogic::CBehaviorSkill::kMsgSkill, message.get()); break;
    case 1: unit.onEvent(1, NLogic::CBehaviorSkill::kMsgReplaySkill, message.get()); break;
    default: unit.onChangeWildRsp(NLogic::CBehaviorSkill::kMsgChangeWild, message.get()); break;
  }
  if (!competitive->getPlayerSkillInfos(2).empty()) __builtin_trap();
  for (int8_t viewChair = 0; viewChair < 2; ++viewChair) {
    for (const auto& kept : competitive->getPlayerSkillInfos(viewChair)) {
      if (!WithinRoom(kept.second)) __builtin_trap();
    }
  }
  competitive->resetSeatSkills();
  return 0;
}
