// The common-information store: defaults, the complaint scene lists, the normalised values
// and the competitive level gate.
#include "Data/Sub/CommonInfoManager.h"
#include "Data/DataContext.h"

#include <algorithm>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/SystemData.h"
#include "framework/StringUtil.h"

namespace {

// Reports an id of the list, parsing the text the first time the list is asked.
bool ListHolds(const std::string& text, std::vector<int>& list, int id) {
  // Looks up and normalises values of the common-information store. The complaint scene lists are
  // kept as text and parsed by the first query that finds the parsed list empty, which is why
  // their setters clear it. The level gate reads its threshold from the same store and compares it
  // with the self player's level.
  if (list.empty() && !text.empty()) parseComplainSceneList(text, list);
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void parseComplainSceneList(const std::string& text, std::vector<int>& out) {
  std::vector<std::string> pieces;
  StringUtil::split(text, ",", pieces);
  // Pieces are appended and `out` is not cleared, so a caller who wants only this text's ids
  // passes an empty vector.
  for (const std::string& piece : pieces) out.push_back(static_cast<int>(StringUtil::toUInt(piece)));
}

LMCommonInfoManager* LMCommonInfoManager::getInstance() { return DataSlot<LMCommonInfoManager>::Get(); }

// Three empty image names exist from the start, so indexes 0 to 2 are valid before anything is
// filled in.
LMCommonInfoManager::LMCommonInfoManager() : m_vecTreasureHuntPresentImg(3) {}

bool LMCommonInfoManager::getOneRoleTipsInfoByRoleID(uint32_t roleId, RoleTipsInfo& out) const {
  for (const RoleTipsInfo& tips : m_vecRoleTipsInfo) {
    if (tips.unRoleID == roleId) {
      // The first entry of the role wins; when none matches, `out` keeps what the caller had in
      // it.
      out = tips;
      return true;
    }
  }
  return false;
}

bool LMCommonInfoManager::isPersonalInfoComplainVisible(int sceneId) {
  return ListHolds(m_strPersonalInfoComplain, m_vecPersonalInfoComplain, sceneId);
}

bool LMCommonInfoManager::isResultComplainVisible(int sceneId) {
  return ListHolds(m_strResultComplain, m_vecResultComplain, sceneId);
}

void LMCommonInfoManager::setUnlockMatchLevel(int level) {
  // Zero and negative levels count as not configured and give the default, 2.
  m_nUnlockMatchLevel = level < 1 ? kDefaultUnlockMatchLevel : level;
}

void LMCommonInfoManager::setUnlockCompetitiveLevel(int level) {
  m_nUnlockCompetitiveLevel = level < 1 ? kDefaultUnlockCompetitiveLevel : level;
}

void LMCommonInfoManager::setNetworkTextureAddress(const std::string& address) {
  if (address.size() <= 1) return;
  static const std::string kPcFolder = "/pcpic/";
  std::string result;
  size_t from = 0;
  // Each round copies the text before the folder, adds one slash and continues behind the folder.
  // For "a/pcpic/b.png" the match is at 1, "a/" is built, `from` becomes 8 and the tail "b.png"
  // completes "a/b.png".
  for (size_t at = address.find(kPcFolder); at != std::string::npos; at = address.find(kPcFolder, from)) {
    result.append(address, from, at - from);
    result += '/';
    from = at + kPcFolder.size();
  }
  result.append(address, from, std::string::npos);
  m_strNetworkTextureAddress = result;
}

void LMCommonInfoManager::setCassiaOpen(int value) {
  const LMSystemData* system = LMDataManager::GetInstancePtr()->getSystemData();
  // Without system data the system does not count as old, and the value alone decides.
  const bool oldSystem = system && system->m_strOSVersion == LMSystemData::kOldSystemName;
  m_bCassiaOpen = value != 0 && !oldSystem;
}

void LMCommonInfoManager::setPersonalInfoComplain(const std::string& text) {
  m_strPersonalInfoComplain = text;
  // Without this, ListHolds() would go on answering from the ids of the previous text.
  m_vecPersonalInfoComplain.clear();
}

void LMCommonInfoManager::setResultComplain(const std::string& text) {
  m_strResultComplain = text;
  m_vecResultComplain.clear();
}

LMLevelGateData* LMLevelGateData::getInstance() { return DataSlot<LMLevelGateData>::Get(); }

bool LMLevelGateData::isSelfLevelReached() const {
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // With no self player the level is 0, which stays below the threshold as long as that comes from
  // its setter, which stores at least 1.
  const int32_t level = self ? self->m_nLevel : 0;
  return level >= LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel;
}
