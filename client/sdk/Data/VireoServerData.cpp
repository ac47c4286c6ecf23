// Hand-over server lists: adding by login code, clearing, and the count query texts.
#include "sdk/Data/VireoServerData.h"

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"

namespace NOVA {

int CVireoServerData::LoginKindOf(int accountType) {
  switch (accountType) {
    case 1: return 2;
    case 0:
    case 2:
    case 4: return 3;
    default: return 4;
  }
}

int CVireoServerData::GetVireoLoginKind() {
  return LoginKindOf(CNovaDataMgr::GetInstance()->m_loginResult.nAccountType);
}

void CVireoServerData::AddGameSvrAddress(int loginCode, int16_t serverId, int16_t level, int16_t destLevel,
                                         const GameSvrAddress& address) {
  auto add = [&](VireoGameSvrList& list) {
    GameSvrRecord& group = list[VireoLevelKey{serverId, level, destLevel}];
    group.serverId = serverId;
    group.levelCount = level;
    group.addresses.push_back(address);
  };
  if (loginCode == 1 || loginCode == 2) add(m_gameKind2);
  if (loginCode == 1 || loginCode == 3) add(m_gameKind3);
}

void CVireoServerData::AddHeronAddress(int loginCode, int16_t level, int16_t destLevel, const SvrAddress& address) {
  VireoLevelKey key{0, level, destLevel};
  if (loginCode == 1 || loginCode == 2) m_heronKind2[key].push_back(address);
  if (loginCode == 1 || loginCode == 3) m_heronKind3[key].push_back(address);
}

void CVireoServerData::ClearHeron() {
  m_heronKind3.clear();
  m_heronKind2.clear();
  m_heronCounts = VireoCounts{};
}

void CVireoServerData::ClearGameSvr() {
  m_gameKind3.clear();
  m_gameKind2.clear();
  m_gameSvrCounts.clear();
}

void CVireoServerData::ResetData() {
  ClearHeron();
  m_strHeronHash.clear();
  ClearGameSvr();
  m_strGameSvrHash.clear();
  updateFlag = true;
  NOVA_LOG(LOG_EVENT, "NOVA::VIREODATA_CONFIG_LOG", "ResetData ");
}

VireoHeronList& CVireoServerData::HeronListFor(int loginKind) {
  if (loginKind == 2) return m_heronKind2;
  if (loginKind == 3) return m_heronKind3;
  return m_heronKind4;
}

VireoGameSvrList& CVireoServerData::GameSvrListFor(int loginKind) {
  if (loginKind == 2) return m_gameKind2;
  if (loginKind == 3) return m_gameKind3;
  return m_gameKind4;
}

std::string CVireoServerData::GetFileHash(int index) const {
  if (index == 0) return m_strHeronHash;
  if (index == 1) return m_strGameSvrHash;
  return std::string();
}

std::string CVireoServerData::CountQuery(const VireoCounts& c) {
  if (c.ferrule == 0 || c.original == 0) return std::string();
  return "&FerruleLvl0IPNum=" + std::to_string(c.ferrule) + "&OriginalLvl0IPNum=" + std::to_string(c.original) +
         "&Lvl0CommonIPNum=" + std::to_string(c.common);
}

std::string CVireoServerData::GetHeronCountQuery() const { return CountQuery(m_heronCounts); }

std::string CVireoServerData::GetGameSvrCountQuery(int32_t gameSvrId) const {
  auto it = m_gameSvrCounts.find(gameSvrId);
  return CountQuery(it == m_gameSvrCounts.end() ? m_defaultCounts : it->second);
}

}  // namespace NOVA
