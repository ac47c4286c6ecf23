// Avatar and skill upgrades over the web service, and the skill queries of the level-up views.
#include "GameLogic/Logic/BehaviorAvatarLevelUp.h"

#include <cstring>

#include "ConfigTables/ResTable/AvatarSkillRecord.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/AvatarUpgradeReplies.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// A skill's kind: its id divided by 10000.
constexpr int32_t kSkillKindDivisor = 10000;
constexpr int kMoneyBeans = 1;
constexpr int kMoneyDiamonds = 2;
// Lookup and removal both use this type, so an upgrade reads and replaces the same record.
constexpr int kRoleRecordType = 0;
constexpr int kInWindow = 1;

void UpgradeSend(int id, LMFramework::LMEventParam* param) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(id, param);
}

// The local player's beans or diamonds become the answer's money (other kinds: nothing).
void SetOwnMoney(const AvatarUpgradeReply& reply) {
  // Without a money value in the answer the old balance stays instead of becoming 0. The value is
  // a balance, not a difference, so it is assigned.
  if (!reply.hasMoney) return;
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  if (self == nullptr) return;
  const auto money = static_cast<int64_t>(reply.curMoney);
  if (reply.costType == kMoneyBeans) self->m_n64Bean = money;
  if (reply.costType == kMoneyDiamonds) self->m_n64Diamond = money;
}

// Stores the changed record of the avatar again, as the shop keeps it.
void StoreRoleRecord(ShopDataManager& shop, int32_t avatarId, const RoleSvrData& record) {
  // The old record goes first so that it does not stand beside the new one. Callers must pass a
  // copy, as the removal may end the life of the object getRoleSvrData pointed to.
  shop._removeOneAvatarSvrData(avatarId, kRoleRecordType);
  shop.addAvatarSvrData(avatarId, record);
}

// Closes what SendUpgrade began under the same monitor type and id. Both reply handlers call it
// for failures as well as successes.
void ReportUpgrade(int monitorId, const AvatarUpgradeReply& reply) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  const std::string text = UpgradeMonitorText(reply);
  facade->ReportMonitor(CBehaviorAvatarLevelUp::kMonitorType, monitorId, reply.result, reply.resultText.c_str(),
                        text.c_str());
}

// The monitor starts before the request leaves, so an answer cannot come ahead of it. Without a
// game service neither happens, and no upgrade answer event follows.
void SendUpgrade(int cgiId, int monitorId, const char* path, const std::string& query) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  facade->StartMonitor(CBehaviorAvatarLevelUp::kMonitorType, monitorId, std::string());
  facade->SendCgiRequest(cgiId, facade->getCgiBaseUrl() + path, query, kCgiRequestType, kCgiTimeoutSec, 0);
}

// Read afresh for each order, so a renewed token is picked up. The fields keep their defaults
// without a game service, but SendUpgrade sends nothing in that case.
UpgradeAccount AccountOfSession() {
  UpgradeAccount account;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    account.payToken = facade->getPayToken();
    account.pf = facade->getPf();
  }
  return account;
}

}  // namespace

void CBehaviorAvatarLevelUp::registerEvents() {
  subscribeEvent(LM_EV_UI_SKILL_LEVELUP_REQ, this, &CBehaviorAvatarLevelUp::onReqUpgradeSkill);
  subscribeEvent(LM_EV_UI_AVATAR_LEVELUP_REQ, this, &CBehaviorAvatarLevelUp::onReqUpgradeAvatar);
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  // These are the ids SendUpgrade puts on the requests, which is how the answers find their way to
  // OnCgiRsp.
  registry->registerCgiHandler(kSkillCgiId, this);
  registry->registerCgiHandler(kAvatarCgiId, this);
}

// Success is judged from the response code and the body by the reply readers, not from bSuccess.
void CBehaviorAvatarLevelUp::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  (void)bSuccess;
  if (nCgiId == kSkillCgiId) onRspUpgradeSkill(nResponseCode, strResponse);
  if (nCgiId == kAvatarCgiId) onRspUpgradeAvatar(nResponseCode, strResponse);
}

// Lists the skills an avatar has at a level, or an empty list when the avatar or its level row is
// unknown. A negative level stands for the highest: -1 with nAvatarMaxlevel 10 reads the row for
// 10, while 0 is looked up as it is.
std::vector<int32_t> CBehaviorAvatarLevelUp::getSkillList(int32_t avatarId, int32_t level) {
  std::vector<int32_t> skills;
  const stAvatarConfigItem* avatar = LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(avatarId);
  if (avatar == nullptr) return skills;
  if (level < 0) level = avatar->nAvatarMaxlevel;
  const stAvatarLevelConfig* row = getAvatarLevelConfig(avatarId, level);
  if (row == nullptr) return skills;
  for (int32_t skill : {row->nSkillID1, row->nSkillID2, row->nSkillID3}) {
    // Empty slots are left out, so positions in the list need not match the columns: with
    // nSkillID2 at 0, nSkillID3 moves to index 1.
    if (skill != 0) skills.push_back(skill);
  }
  return skills;
}

int32_t CBehaviorAvatarLevelUp::getSkillUpgradeCost(int32_t skillId) {
  LMConfigMgr* records = LMConfigMgr::GetInstance();
  if (records == nullptr) return 0;
  const AvatarSkillRecord* record = records->GetRecord<AvatarSkillRecord>(RES_TABLE_AVATAR_SKILL, skillId, 4);
  // A record with another id counts as not found. The result 0 can therefore mean an unknown skill
  // as well as a free one.
  if (record->iSkillID != skillId) return 0;
  int32_t cost = record->iCost;
  // The rate applies inside the discount period and only when it is below kFullRate, so it cannot
  // raise the price. A rate of half kFullRate turns 15 into 7.
  if (record->iDiscountRate < kFullRate && checkTimeRange(static_cast<int64_t>(record->iDiscountStart),
                                                          static_cast<int64_t>(record->iDiscountEnd)) == kInWindow) {
    // Widened, so a large price cannot overflow; the quotient truncates toward zero.
    cost = static_cast<int32_t>(int64_t{cost} * record->iDiscountRate / kFullRate);
  }
  return cost;
}

// Sends the order with the cost the view supplied; getSkillUpgradeCost is not consulted here. The
// skill ids travel in the 64-bit slots.
int CBehaviorAvatarLevelUp::onReqUpgradeSkill(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* p = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (p == nullptr) return 0;
  SkillUpgradeOrder order;
  order.avatarId = p->nParam1;
  order.avatarSeq = p->nParam2;
  order.costType = p->nParam3;
  order.cost = p->unParam1;
  order.curSkillId = p->n64Param1;
  order.dstSkillId = p->n64Param2;
  SendUpgrade(kSkillCgiId, kSkillMonitorId, kSkillPath, SkillUpgradeQuery(order, AccountOfSession()));
  return 0;
}

int CBehaviorAvatarLevelUp::onReqUpgradeAvatar(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* p = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (p == nullptr) return 0;
  AvatarUpgradeOrder order;
  order.avatarId = p->nParam1;
  order.avatarSeq = p->nParam2;
  order.costType = p->nParam3;
  // The slots differ from the skill order: the cost is in fParam1 here, and unParam1, which holds
  // the cost there, carries the added experience.
  order.cost = p->fParam1;
  order.expItems = p->strParam1;
  order.addExp = p->unParam1;
  order.curLevel = p->unParam2;
  order.dstLevel = p->n64Param1;
  order.curExp = p->n64Param2;
  SendUpgrade(kAvatarCgiId, kAvatarMonitorId, kAvatarPath, AvatarUpgradeQuery(order, AccountOfSession()));
  return 0;
}

void CBehaviorAvatarLevelUp::onRspUpgradeSkill(int nResult, const std::string& strBody) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorAvatarLevelUp::onRspUpgradeSkill %s", strBody.c_str());
  const AvatarUpgradeReply reply = ReadSkillUpgradeReply(nResult, strBody);
  LMFramework::LMEventParamBase param;
  param.nParam1 = reply.result;
  param.nParam2 = reply.dstSkillId;
  param.strParam1 = reply.resultText;
  // A failure skips the data changes but still reaches the monitor report and the answer event
  // below, so the view hears of it.
  if (reply.result == 0) {
    const int32_t target = reply.dstSkillId;
    const auto avatarId = static_cast<int32_t>(reply.avatarId);
    ShopDataManager* shop = ShopDataManager::getInstancePtr();
    if (const RoleSvrData* stored = shop->getRoleSvrData(avatarId, kRoleRecordType)) {
      RoleSvrData record = *stored;
      for (int32_t& skill : record.m_arrSkillID) {
        // Another level of the same skill shares the quotient: for target 20014, a slot with 20013
        // has kind 2 and is replaced, while 30005 has kind 3 and stays. An empty slot has kind 0,
        // so it stays empty for any target from 10000 up.
        if (skill / kSkillKindDivisor == target / kSkillKindDivisor) skill = target;
      }
      StoreRoleRecord(*shop, avatarId, record);
    }
    // The seat's data is changed by exact id, not by kind. It relies on the levels of a skill
    // having consecutive ids: target 20014 replaces 20013.
    LMPlayerData* chairZero = LMDataManager::GetInstancePtr()->GetPlayerDataByChair(0);
    // The shared empty record (no seat at chair 0) is never written.
    if (chairZero != nullptr && chairZero->m_cChair == 0) chairZero->ChangeSkillID(target - 1, target);
    SetOwnMoney(reply);
    LMFramework::LMEventParamBase change;
    change.nParam1 = kEconomicChangeKind;
    // Sent after SetOwnMoney, so listeners that read the balance find the new one.
    UpgradeSend(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, &change);
  }
  ReportUpgrade(kSkillMonitorId, reply);
  UpgradeSend(LM_EV_UI_SKILL_LEVELUP_RSP, &param);
}

// Brings two separate copies up to date, the role-shop entry and the stored server record. Either
// may be missing without holding up the other.
void CBehaviorAvatarLevelUp::onRspUpgradeAvatar(int nResult, const std::string& strBody) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "%s", "CBehaviorAvatarLevelUp::onRspUpgradeAvatar");
  const AvatarUpgradeReply reply = ReadAvatarUpgradeReply(nResult, strBody);
  LMFramework::LMEventParamBase param;
  param.nParam1 = reply.result;
  param.strParam1 = reply.resultText;
  param.n64Param1 = reply.avatarId;
  if (reply.result == 0) {
    const auto avatarId = static_cast<int32_t>(reply.avatarId);
    ShopDataManager* shop = ShopDataManager::getInstancePtr();
    const auto exp = static_cast<int32_t>(reply.avatarExp);
    // Uses find so that a missing role shop is not created just by looking.
    auto roles = shop->m_mapGoodData.find(E_ROLE_SHOP);
    if (roles != shop->m_mapGoodData.end()) {
      for (GoodData& goods : roles->second) {
        if (goods.m_nGoodID != reply.avatarId) continue;
        // The old experience must be read before it is overwritten, as the view gets both: going
        // from 300 to 450 gives nParam2 300 and nParam3 450. Without a matching shop entry neither
        // is set.
        param.nParam2 = goods.m_nExperience;
        param.nParam3 = exp;
        goods.m_nExperience = exp;
        goods.m_nCurrentLevel = reply.avatarLevel;
        break;
      }
    }
    if (const RoleSvrData* stored = shop->getRoleSvrData(avatarId, kRoleRecordType)) {
      // A copy is needed because StoreRoleRecord removes the stored record before adding this one.
      RoleSvrData record = *stored;
      record.m_nCurrentLevel = reply.avatarLevel;
      record.m_nExperience = exp;
      StoreRoleRecord(*shop, avatarId, record);
    }
    SetOwnMoney(reply);
  }
  ReportUpgrade(kAvatarMonitorId, reply);
  // Goes out last, when entry, record and money already hold the new values.
  UpgradeSend(LM_EV_UI_AVATAR_LEVELUP_RSP, &param);
}

}  // namespace NLogic
