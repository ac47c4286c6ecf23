// Shop goods, the player's roles and the role file.
#include "Data/Sub/ShopData.h"
#include "Data/DataContext.h"

#include <algorithm>
#include <limits>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "ConfigTables/Config/LMIniConfigData.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "framework/DirUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

// Outer-game strings of the role's remaining time: "left" and "games".
constexpr uint32_t kStrRoleLeft = 439;
constexpr uint32_t kStrRoleGames = 440;

const char kRoleSection[] = "Role";
const char kRoleKey[] = "RoleID";

std::string ShopOuterString(uint32_t id) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(id);
}

// Uses the unclamped server clock, so sale tests move back when the PC clock is set back. The
// value is in whole seconds scaled to milliseconds, to compare with the DateTime bounds.
int64_t NowMs() {
  const int now = LMServersTime::getInstance()->calcCurServersTime();
  return DateTime::fromSeconds(now).toMilliseconds();
}

}  // namespace

// ---- GoodData ------------------------------------------------------------------------------

void GoodData::reset() { *this = GoodData(); }

int GoodData::getTimePeriod() const {
  const int64_t now = NowMs();
  if (now < m_dtStartTime.toMilliseconds()) return -1;
  if (now > m_dtEndTime.toMilliseconds()) return 1;
  return 0;
}

// Division drops the fraction: 1500 ms before the start gives 1. A result of 0 does not prove that
// the sale is over, as it also appears during the last second before either edge; getTimePeriod
// tells these apart.
int64_t GoodData::getLeftTimeInSecond() const {
  const int64_t now = NowMs();
  const int64_t start = m_dtStartTime.toMilliseconds();
  if (now < start) return (start - now) / 1000;
  const int64_t end = m_dtEndTime.toMilliseconds();
  if (now <= end) return (end - now) / 1000;
  return 0;
}

// True in the same cases in which getCurrentPrice returns m_fLimitPrice, so a new tag or a changed
// condition must be entered in both. Untagged and promotion goods count as not on sale, while a
// discount, which falls to the default, always does.
bool GoodData::isOnSale() const {
  switch (m_nTag) {
    case ShopTagEnum_NoTag:
    case ShopTagEnum_Promotion: return false;
    case ShopTagEnum_TimeLimit: return getTimePeriod() == 0;
    case ShopTagEnum_AmountLimit: return m_nLastCountOfLimit > 0;
    default: return true;
  }
}

// Only the two limited tags can hide an entry. Once the time window is closed or the count is used
// up, the entry stays visible only if it may be shown at its original price, which is then what
// getCurrentPrice returns.
bool GoodData::shouldShow() const {
  switch (m_nTag) {
    case ShopTagEnum_TimeLimit: return m_bShowOriginPriceDuringNonLimit || getTimePeriod() == 0;
    case ShopTagEnum_AmountLimit: return m_bShowOriginPriceDuringNonLimit || m_nLastCountOfLimit > 0;
    default: return true;
  }
}

float GoodData::getCurrentPrice() const {
  switch (m_nTag) {
    case ShopTagEnum_NoTag:
    case ShopTagEnum_Promotion: return m_fPrice;
    case ShopTagEnum_TimeLimit: return getTimePeriod() == 0 ? m_fLimitPrice : m_fPrice;
    case ShopTagEnum_AmountLimit: return m_nLastCountOfLimit > 0 ? m_fLimitPrice : m_fPrice;
    default: return m_fLimitPrice;
  }
}

// ---- ShopDataManager ------------------------------------------------------------------------

ShopDataManager* ShopDataManager::getInstancePtr() { return DataSlot<ShopDataManager>::Get(); }

// Indexing the map creates an empty list for each of these types. clearGoods removes these lists
// too, after which getGoodDataByType answers with the shared empty list until they are filled
// again.
ShopDataManager::ShopDataManager() {
  for (int type : {E_ROLE_SHOP, E_BEAN_SHOP, E_DIAMOND_SHOP, E_PROPERTY_SHOP, E_ROUND_SHOP}) m_mapGoodData[type];
}

const std::vector<GoodData>& ShopDataManager::getGoodDataByType(int shopType) const {
  auto it = m_mapGoodData.find(shopType);
  return it == m_mapGoodData.end() ? m_vecEmptyGoods : it->second;
}

// A miss returns the store's single m_defaultGoodData by reference, so a write through that result
// is seen by every later miss, here and in the two lookups below. A hit refers into the type's
// vector and lasts only until that vector is changed or cleared.
GoodData& ShopDataManager::getDataByID(uint32_t goodsId, int shopType) {
  for (GoodData& good : m_mapGoodData[shopType]) {
    if (good.m_nGoodID == goodsId) return good;
  }
  return m_defaultGoodData;
}

GoodData& ShopDataManager::getDataBySeq(int32_t goodSeq, int shopType) {
  for (GoodData& good : m_mapGoodData[shopType]) {
    if (good.m_nGoodSeq == goodSeq) return good;
  }
  return m_defaultGoodData;
}

GoodData& ShopDataManager::getDataByIndex(int32_t index, int shopType) {
  std::vector<GoodData>& goods = m_mapGoodData[shopType];
  // The negative test must come first: cast to size_t, -1 would become a huge number.
  if (index < 0 || static_cast<size_t>(index) >= goods.size()) return m_defaultGoodData;
  return goods[static_cast<size_t>(index)];
}

// The same goods may be listed under several shop types, so the walk does not stop at the first
// match. Indexing also adds an empty list for each type from 0 to 14 that is absent. Entries
// without a key hold 0, so a call with key 0 would set all of them.
void ShopDataManager::updateLastCountOfLimit(int32_t countLimitReqId, int32_t count) {
  for (int type = E_ALL_SHOP; type < kShopTypeEnd; ++type) {
    for (GoodData& good : m_mapGoodData[type]) {
      if (good.m_nCountLimitReqId == countLimitReqId) good.m_nLastCountOfLimit = count;
    }
  }
}

void ShopDataManager::clearGoods() {
  m_mapGoodData.clear();
  // 0 means "not loaded" and makes getCurrentRoleID read the role file again. The role type and
  // the server's role records are kept.
  m_nCurrentRoleID = 0;
}

bool ShopDataManager::IsConfiguredRole(int32_t roleId) {
  return LMConfigMgr::GetInstance()->HasRecord(RES_TABLE_AVATAR, roleId);
}

bool ShopDataManager::addAvatarSvrData(int32_t roleId, const RoleSvrData& record) {
  if (!IsConfiguredRole(roleId)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "ShopDataManager::addAvatarSvrData ERROR! avatarID=%u avatarSeqNo=%d",
           static_cast<uint32_t>(roleId), record.m_nAvatarSeqNo);
    return false;
  }
  auto it = m_mapRoleSvrData.find(roleId);
  if (it == m_mapRoleSvrData.end()) {
    std::vector<RoleSvrData> entries;
    // Two is the most a role can have under the checks below: one permanent entry and one limited
    // entry.
    entries.reserve(2);
    entries.push_back(record);
    m_mapRoleSvrData.emplace(roleId, std::move(entries));
  } else {
    for (const RoleSvrData& entry : it->second) {
      if (entry.m_nAvatarType == record.m_nAvatarType) {
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "avatar existed! avatarID=%u", static_cast<uint32_t>(roleId));
        return false;
      }
      // At most one limited entry is allowed per role. A by-time entry may join a permanent one,
      // but not a by-count one.
      if (record.m_nAvatarType != E_AVATAR_TYPE_PERMANENT && entry.m_nAvatarType != E_AVATAR_TYPE_PERMANENT) {
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "avatarType E_AVATAR_TYPE_BY_TIME and E_AVATAR_TYPE_BY_COUNT ! avatarID=%u",
               static_cast<uint32_t>(roleId));
        return false;
      }
    }
    it->second.push_back(record);
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME",
         "_addOneAvatarSvrData avatarID=%u avatarType:%d m_nCurrentLevel=%d m_nSkillIDCount=%d m_nCurrentLevel=%d "
         "m_nWinRoundNum=%d m_nTotalRoundNum=%d",
         static_cast<uint32_t>(roleId), record.m_nAvatarType, record.m_nCurrentLevel, record.m_nSkillIDCount,
         record.m_nCurrentLevel, record.m_nWinRoundNum, record.m_nTotalRoundNum);
  return true;
}

void ShopDataManager::_removeOneAvatarSvrData(int32_t roleId, int32_t avatarType) {
  auto it = m_mapRoleSvrData.find(roleId);
  if (it == m_mapRoleSvrData.end()) return;
  std::vector<RoleSvrData>& entries = it->second;
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (entry->m_nAvatarType != avatarType) continue;
    entries.erase(entry);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s avatarID = %u avatarType: %d ", "ShopDataManager::_removeOneAvatarSvrData",
           static_cast<uint32_t>(roleId), avatarType);
    // The erase invalidated the loop's iterator, so the loop must end here. One entry per kind is
    // the rule, so nothing further could match.
    break;
  }
  // An emptied role leaves the map, so getRoleSvrDataList returns null for it and not an empty
  // list.
  if (entries.empty()) m_mapRoleSvrData.erase(it);
}

// The pointer leads into the role's vector; do not keep it across an add or a removal for that
// role.
RoleSvrData* ShopDataManager::getRoleSvrData(int32_t roleId, int32_t avatarType) {
  auto it = m_mapRoleSvrData.find(roleId);
  if (it == m_mapRoleSvrData.end()) return nullptr;
  for (RoleSvrData& entry : it->second) {
    if (entry.m_nAvatarType == avatarType) return &entry;
  }
  return nullptr;
}

std::vector<RoleSvrData>* ShopDataManager::getRoleSvrDataList(int32_t roleId) {
  auto it = m_mapRoleSvrData.find(roleId);
  return it == m_mapRoleSvrData.end() ? nullptr : &it->second;
}

RoleSvrData* ShopDataManager::getRoleSvrDataAnyType(int32_t roleId) {
  if (RoleSvrData* byTime = getRoleSvrData(roleId, E_AVATAR_TYPE_BY_TIME)) return byTime;
  return getRoleSvrData(roleId, E_AVATAR_TYPE_BY_COUNT);
}

bool ShopDataManager::hasPermanentRole(int32_t roleId) {
  return getRoleSvrData(roleId, E_AVATAR_TYPE_PERMANENT) != nullptr;
}

bool ShopDataManager::hasLimitedRole(int32_t roleId) { return getRoleSvrDataAnyType(roleId) != nullptr; }

bool ShopDataManager::isCurrentPermanentRole(int32_t roleId) {
  // The type is tested first, so getCurrentRoleID, which may read the file and set the local
  // player's avatar, runs only when the answer depends on it.
  return m_nCurrentRoleType == E_AVATAR_TYPE_PERMANENT && roleId == getCurrentRoleID();
}

// Covers limited holdings only: a role held just permanently gives false here and is answered by
// isCurrentPermanentRole.
bool ShopDataManager::isCurrentRole(int32_t roleId) {
  const RoleSvrData* limited = getRoleSvrDataAnyType(roleId);
  return limited && limited->m_nAvatarType == m_nCurrentRoleType && roleId == getCurrentRoleID();
}

void ShopDataManager::offsetRoleSvrData(int32_t roleId, int32_t avatarType) {
  RoleSvrData* entry = getRoleSvrData(roleId, avatarType);
  if (!entry) return;
  constexpr int32_t kOffset = -1;
  const int32_t oldValue = entry->m_nValidValue;
  // 3 becomes 2, while 0 or a negative value becomes 0. An entry that reaches 0 stays in the list.
  // The kind is not checked here, so pass the by-count kind; a by-time entry would lose one second
  // of its end time.
  entry->m_nValidValue = oldValue > 0 ? oldValue + kOffset : 0;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, oldValue = %d, offset = %d", "ShopDataManager::offsetRoleSvrData", oldValue,
         kOffset);
}

std::string ShopDataManager::RoleFilePath() {
  const std::string dir = DirUtil::getWritableDir();
  if (dir.empty()) return std::string();
  const uint32_t uin = LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_uUin;
  // The number in the name gives each m_uUin its own file, for example RoleID123.ini for 123.
  return dir + "RoleID" + std::to_string(uin) + ".ini";
}

void ShopDataManager::ShowRoleOnSelf(int32_t roleId, int32_t avatarType) {
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  if (!self) return;
  const RoleSvrData* entry = getRoleSvrData(roleId, avatarType);
  self->SetAvatarID(roleId);
  self->m_iAvatarLevel = entry ? entry->m_nCurrentLevel : 1;
  // The clamp keeps the loop within the record's 8 skill slots whatever count the server sent.
  // Without an entry the role is shown at level 1 with no skills.
  const int32_t count = entry ? std::clamp(entry->m_nSkillIDCount, 0, RoleSvrData::kMaxSkillID) : 0;
  self->m_iAvatarSkillNum = count;
  for (int32_t i = 0; i < count; ++i) self->m_aiSkillID[i] = entry->m_arrSkillID[i];
}

void ShopDataManager::setCurrentRole(int32_t roleId, int32_t avatarType) {
  // An unusable id is replaced together with its type, so the default role is always worn as
  // permanent. Whether the player holds the role is not tested here.
  if (roleId == 0 || !IsConfiguredRole(roleId)) {
    roleId = kDefaultRoleID;
    avatarType = E_AVATAR_TYPE_PERMANENT;
  }
  m_nCurrentRoleID = roleId;
  m_nCurrentRoleType = avatarType;
  ShowRoleOnSelf(roleId, avatarType);

  const std::string path = RoleFilePath();
  // The role is already set in memory and shown on the local player, so without a writable folder
  // the choice still holds, just unsaved.
  if (path.empty()) return;
  // A private data object: the file is written at once (through a temporary file and a
  // rename) and neither kept open nor cached.
  LMIniConfigData file(path);
  file.setOption(true);
  // Only the id is stored; the role type lives in memory alone.
  file.setString(kRoleSection, kRoleKey, std::to_string(m_nCurrentRoleID), true, false);
}

int32_t ShopDataManager::getCurrentRoleID() {
  if (m_nCurrentRoleID != 0) return m_nCurrentRoleID;
  int64_t stored = 0;
  const std::string path = RoleFilePath();
  if (!path.empty()) {
    LMIniConfigData file(path);
    stored = file.getInt64Value(kRoleSection, kRoleKey);
  }
  // A value no role id can have counts as none.
  if (stored < std::numeric_limits<int32_t>::min() || stored > std::numeric_limits<int32_t>::max()) stored = 0;
  // The result is cached even when it is the default, so later calls skip the file. A stored
  // 5000000000 exceeds 32 bits, was turned into 0 above and ends as 10000000.
  m_nCurrentRoleID = stored != 0 ? static_cast<int32_t>(stored) : kDefaultRoleID;
  if (LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer()) self->SetAvatarID(m_nCurrentRoleID);
  return m_nCurrentRoleID;
}

std::string ShopDataManager::formatRoleLeftTime(int32_t roleId, int32_t avatarType, int32_t reference) {
  const RoleSvrData* entry = getRoleSvrData(roleId, avatarType);
  if (!entry) return std::string();
  if (avatarType == E_AVATAR_TYPE_BY_TIME) {
    int64_t left = 0;
    if (reference <= 0) {
      // Whole minutes, rounded to the nearest.
      const int64_t now = LMServersTime::getInstance()->getCurServersTime();
      // Adding 30 before the division rounds to the nearest minute: 89 seconds left give 60, 90
      // give 120, and 20 give 0, which is raised to 1 below.
      left = (int64_t{entry->m_nValidValue} - now + 30) / 60 * 60;
    } else {
      left = int64_t{entry->m_nValidValue} - reference;
    }
    // A role that has run out still shows one second, and the cast to unsigned below never sees a
    // negative number.
    if (left <= 0) left = 1;
    const unsigned shown = left > std::numeric_limits<unsigned>::max() ? std::numeric_limits<unsigned>::max()
                                                                       : static_cast<unsigned>(left);
    return formatLeftTimeByUnit(shown) + ShopOuterString(kStrRoleLeft);
  }
  // Every kind other than by-time ends here. The reference is subtracted from the games left, so 5
  // with a reference of 2 shows 3; the 64-bit subtraction cannot overflow, and the result is not
  // held at 0.
  return std::to_string(int64_t{entry->m_nValidValue} - reference) + ShopOuterString(kStrRoleGames) +
         ShopOuterString(kStrRoleLeft);
}

ShopUIDataManager* ShopUIDataManager::getInstancePtr() { return DataSlot<ShopUIDataManager>::Get(); }
