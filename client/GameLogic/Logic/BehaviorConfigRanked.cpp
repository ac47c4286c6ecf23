// The ranked-play tables of the configuration unit: the common competitive settings and the
// newbie gift bag (INI tables), and the rank tiers with their rewards, display texts and
// strategies (binary record tables in "bincfg").
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/RecordTable.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RetentionData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/ConfigRecordFields.h"
#include "GameLogic/Logic/ConfigTableCount.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Loads the ranked-play settings and the newbie gift bag from INI tables by section and key, and
// four record tables by fixed byte offsets. addRankedTableParsers enters the parsers in the
// handler map. For the record tables, FetchRankedRows reloads the table and checks the row size,
// then a converter turns each row into an entry for the competitive store. Each parser checks
// table and store for null before it changes the store, so a failed load keeps the old data. What
// survives a successful reload differs: the display records are merged, and the gift bag carries
// over its received days.
constexpr const char* kRankedTag = "GAME";
constexpr const char* kFightCommonTable = "FightCommonConfig";
constexpr const char* kNewbieGiftTable = "NewbieGiftBagClient";
// Five pairs of 8 bytes from offset 20 end at 60, where the next tier field starts. Changing this
// number means moving the offsets after it and kTierRowBytes.
constexpr int kTierPairs = 5;
constexpr int kRewardValues = 4;

// The bytes of a row each table's parser reads: a shorter row is refused.
constexpr int kTierRowBytes = 72;
// Each size is the end of the last field read: here a 4-byte text field at 16 ends at 20. A
// converter that reads further needs its constant raised too, or the size check no longer covers
// it.
constexpr int kRewardRowBytes = 20;
constexpr int kDisplayRowBytes = 48;
constexpr int kStrategyRowBytes = 29;

// Null while there is no data manager; the parsers test the result before writing.
LMCompetitiveData* ConfigRankedStore() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data != nullptr ? data->getCompetitiveData() : nullptr;
}

LMConfigDataBase* FetchRankedIni(const char* name) {
  return ConfigManager::GetInstance()->GetConfigDataEx(name, CONFIG_FILE_INI, true);
}

// section and key locate the count, and entry is the name prefix of the things counted, such as
// "Diamond" for Diamond0, Diamond1 and so on.
int32_t RankedCount(LMConfigDataBase& table, const char* name, const char* section, const char* key,
                    const char* entry) {
  return BoundedTableCount(table.getIntValue(section, key, false, 0), table, entry, name, key);
}

// Copied bytewise because a row is a plain char pointer with no promise of float alignment.
float RowFloat(const char* row, int offset) {
  float value = 0.0f;
  std::memcpy(&value, row + offset, sizeof(value));
  return value;
}

// The rows of a ranked table, read from its file again. Null (with the table's log line) when
// the table cannot be loaded, and null when its rows are shorter than the fields read.
IRecordTable* FetchRankedRows(int tableId, const char* parser, int rowBytes, std::vector<const char*>& rows) {
  rows.clear();
  LMConfigMgr* records = LMConfigMgr::GetInstance();
  if (records == nullptr) return nullptr;
  // Unloading comes first so that the next call reads the file and not the copy already loaded.
  // GetTable is asked only after that, when the table should be present again.
  records->UnloadTable(tableId);
  records->GetRecordsOfTable(tableId, rows);
  IRecordTable* table = records->GetTable(tableId);
  if (table == nullptr) {
    // The last name is also the fallback for any other id, so a further table needs its own name
    // and its own case here.
    static const char* const kMissing[] = {"pRTableFightDuan", "pRTableFightDuanReward", "pRTableFightDisplay",
                                           "pRTableFightStrategy"};
    const char* what = tableId == RES_TABLE_FIGHTER_DUAN          ? kMissing[0]
                       : tableId == RES_TABLE_FIGHTER_DUAN_REWARD ? kMissing[1]
                       : tableId == RES_TABLE_FIGHTER_DISPLAY     ? kMissing[2]
                                                                  : kMissing[3];
    LM_LOG(NOVA::LOG_ERROR, kRankedTag, "%s %s missing!", parser, what);
    return nullptr;
  }
  const int size = records->GetRecordSize(tableId);
  // Longer rows pass: a tier row of 80 bytes is accepted and its last 8 are ignored. One of 71 is
  // refused, since the field at 68 would run past its end.
  if (size < rowBytes) {
    LM_LOG(NOVA::LOG_ERROR, kRankedTag, "%s rows of %d bytes, %d needed: table refused", parser, size, rowBytes);
    rows.clear();
    return nullptr;
  }
  return table;
}

FightDuanEntry TierFromRow(const IRecordTable& table, const char* row) {
  FightDuanEntry entry;
  // Fields start at offset 4; none of the row converters reads the first four bytes.
  entry.iFightDuanID = RecordInt32(row, 4);
  entry.strName = RecordText(table, row, 8);
  entry.iFightStar = RecordInt32(row, 12);
  // The stars of the whole tier.
  entry.iExtra1 = RecordInt32(row, 16);
  for (int pair = 0; pair < kTierPairs; ++pair) {
    // Key and value lie side by side: pair 2 has its key at 36 and its value at 40. A key of 0 or
    // less marks a pair that is left out.
    const int32_t key = RecordInt32(row, 20 + 8 * pair);
    // A key already taken keeps its first value.
    if (key > 0) entry.mapPairs.emplace(key, RecordInt32(row, 24 + 8 * pair));
  }
  // The three tier values: the score and the fight points that add a star, and the place of
  // the tier and star in the running order.
  entry.iExtra2 = RecordInt32(row, 60);
  entry.iExtra3 = RecordInt32(row, 64);
  entry.iOrder = RecordInt32(row, 68);
  return entry;
}

// "kind,item,value,count;..." pieces of four numbers; a piece of another length is dropped.
std::vector<FightRewardItem> RewardsFromText(const std::string& text) {
  std::vector<FightRewardItem> rewards;
  std::vector<std::string> pieces;
  StringUtil::split(text, ";", pieces);
  for (const std::string& piece : pieces) {
    std::vector<std::string> values;
    StringUtil::split(piece, ",", values);
    // Guards the four indexed reads below. "1,1001,0,5;2,7" yields one reward of kind 1, item
    // 1001, value 0 and count 5; "2,7" is dropped without a log line.
    if (values.size() != static_cast<size_t>(kRewardValues)) continue;
    FightRewardItem item;
    item.iKind = ClampedAtoi(values[0]);
    item.iItemID = ClampedAtoi(values[1]);
    item.iValue = ClampedAtoi(values[2]);
    item.iItemNum = ClampedAtoi(values[3]);
    rewards.push_back(item);
  }
  return rewards;
}

FightDisplayEntry DisplayFromRow(const IRecordTable& table, const char* row) {
  FightDisplayEntry entry;
  // Text slots do not follow the row's order: offsets 8, 24, 32, 36, 40 and 44 go to slots 0, 3,
  // 4, 1, 2 and 5. The bytes from 16 to 23 are not read, and the key at offset 4 is read by
  // parseFightDisplay.
  entry.strText[0] = RecordText(table, row, 8);
  entry.iValue = RecordInt32(row, 12);
  entry.strText[3] = RecordText(table, row, 24);
  entry.fFactor = RowFloat(row, 28);
  entry.strText[4] = RecordText(table, row, 32);
  entry.strText[1] = RecordText(table, row, 36);
  entry.strText[2] = RecordText(table, row, 40);
  entry.strText[5] = RecordText(table, row, 44);
  return entry;
}

// The strategy rows are packed: the flag is one byte and the texts after it are unaligned.
FightStrategyEntry StrategyFromRow(const IRecordTable& table, const char* row) {
  FightStrategyEntry entry;
  entry.iStrategyID = RecordInt32(row, 4);
  entry.strText[0] = RecordText(table, row, 8);
  entry.strText[1] = RecordText(table, row, 12);
  entry.strText[2] = RecordText(table, row, 16);
  // One byte at 20 puts the next texts at 21 and 25 and the end of the row at 29. Treating the
  // flag as a 4-byte field would read both texts three bytes too late.
  entry.bFlag = row[20] != 0;
  entry.strText[3] = RecordText(table, row, 21);
  entry.strText[4] = RecordText(table, row, 25);
  return entry;
}

}  // namespace

// Entering a number again replaces its parser, so each number here must be unique within the
// transform map.
void CBehaviorConfigFile::addRankedTableParsers() {
  m_mapTransformCfgFunc[632] = &CBehaviorConfigFile::parseFightCommonConfig;
  m_mapTransformCfgFunc[636] = &CBehaviorConfigFile::parseNewbieGiftBag;
  m_mapTransformCfgFunc[727] = &CBehaviorConfigFile::parseFightDuan;
  m_mapTransformCfgFunc[728] = &CBehaviorConfigFile::parseFightDuanReward;
  m_mapTransformCfgFunc[730] = &CBehaviorConfigFile::parseFightDisplay;
  m_mapTransformCfgFunc[743] = &CBehaviorConfigFile::parseFightStrategy;
}

void CBehaviorConfigFile::parseFightCommonConfig(int32_t nArg) {
  (void)nArg;
  LMConfigDataBase* table = FetchRankedIni(kFightCommonTable);
  LMCompetitiveData* ranked = ConfigRankedStore();
  // Only the settings are replaced: a copy downloaded after login must not wipe what the
  // server has told meanwhile (the power, the fight information, the running game's points).
  // Without a table the settings stay.
  if (table == nullptr || ranked == nullptr) return;
  ranked->m_nMaxPower = table->getIntValue("PowerBase", "power_timer_max", false, 0);
  // The key has to match the table's spelling "reover_time"; any other spelling would read the
  // default 0.
  ranked->m_nSecondPerPower = table->getIntValue("PowerRecover", "reover_time", false, 0);
  ranked->m_nTicketPower = table->getIntValue("Base", "ReqPowerPerFight", false, 0);

  const int32_t relives = RankedCount(*table, kFightCommonTable, "Relive", "count", "Diamond");
  // Takes the bounded count, not the raw table value, so it equals the length of
  // m_vecReliveDiamond once the loop is done.
  ranked->m_stFightInfor.iMaxRescueCount = relives;
  ranked->m_vecReliveDiamond.clear();
  // Prices count from 0, so Diamond0 is the first relive and lands at index 0. The winning scores
  // below count from 1.
  for (int32_t i = 0; i < relives; ++i) {
    ranked->m_vecReliveDiamond.push_back(table->getIntValue("Relive", "Diamond" + std::to_string(i), false, 0));
  }

  ranked->m_nHandClickTrustGiveTime = table->getIntValue("GiveCardTime", "HAND_CLICK_TRUST", false, 0);
  ranked->m_nTimeoutTrustGiveTime = table->getIntValue("GiveCardTime", "TIMEOUT_TRUST", false, 0);

  const int32_t scores = RankedCount(*table, kFightCommonTable, "WinningScore", "winScoreCnt", "winning_score");
  ranked->m_mapWinningScore.clear();
  // The map keys are the numbers in the key names: a winScoreCnt of 3 stores winning_score1 to
  // winning_score3 under 1, 2 and 3.
  for (int32_t j = 1; j <= scores; ++j) {
    ranked->m_mapWinningScore[j] = table->getIntValue("WinningScore", "winning_score" + std::to_string(j), false, 0);
  }
}

void CBehaviorConfigFile::parseNewbieGiftBag(int32_t nArg) {
  (void)nArg;
  LMConfigDataBase* table = FetchRankedIni(kNewbieGiftTable);
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  if (table == nullptr || gift == nullptr) return;
  // The days the server's last reply marked as got stay got in a copy downloaded after it.
  std::map<int32_t, int32_t> gotDays;
  for (const auto& day : gift->vecDayItem) {
    // Must run before clearItems, which drops the items holding these marks. If a day occurs
    // twice, its first mark is kept.
    if (day != nullptr) gotDays.emplace(day->nDay, day->bGot);
  }
  gift->clearItems();
  gift->nAwardTime = table->getIntValue("LoginTime", "awardTime", false, 0);
  const int32_t gifts = RankedCount(*table, kNewbieGiftTable, "LoginTime", "awardcount", "Item");
  gift->nActiveTime = table->getIntValue("LoginTime", "activeTime", false, 0);
  const int32_t stakes = RankedCount(*table, kNewbieGiftTable, "LuckyStakesTotal", "count", "LuckyStakes");
  const int32_t pools = RankedCount(*table, kNewbieGiftTable, "LuckyPool", "count", "Pool");

  for (int32_t i = 0; i < gifts; ++i) {
    const std::string section = "Item" + std::to_string(i);
    // A new item per section, whose ownership moves into the gift bag's list below.
    auto day = std::make_unique<NewbieGiftDayItem>();
    day->nDay = table->getIntValue(section, "Day", false, 0);
    day->strViewDesc = table->getString(section, "ViewDesc", false);
    day->strIconURL = table->getString(section, "IconURL", false);
    day->strRewardDesc = table->getString(section, "RewardDesc", false);
    day->nLuckyType = table->getIntValue(section, "LuckyType", false, 0);
    day->nLuckyId = table->getIntValue(section, "LuckyId", false, 0);
    day->nCount = table->getIntValue(section, "Count", false, 0);
    day->nItemId = table->getIntValue(section, "ItemId", false, 0);
    // Matched by day number and not by position, so a mark follows its day when the new table
    // reorders the sections. A day that was not in the old list keeps the default of a new item.
    const auto got = gotDays.find(day->nDay);
    if (got != gotDays.end()) day->bGot = got->second;
    gift->vecDayItem.push_back(std::move(day));
  }
  for (int32_t i = 0; i < pools; ++i) {
    const std::string section = "Pool" + std::to_string(i);
    auto pool = std::make_unique<NewbieGiftPoolItem>();
    // The index is the section number, so Pool0 has index 0.
    pool->nIndex = i;
    pool->strText1 = table->getString(section, "ViewDesc", false);
    pool->strText2 = table->getString(section, "IconURL", false);
    pool->strText3 = table->getString(section, "RewardDesc", false);
    pool->nPrizeType = table->getIntValue(section, "PrizeType", false, 0);
    gift->vecPool.push_back(std::move(pool));
  }
  for (int32_t i = 0; i < stakes; ++i) {
    const std::string section = "LuckyStakes" + std::to_string(i);
    auto stake = std::make_unique<NewbieGiftStake>();
    stake->nLuckyId = table->getIntValue(section, "LuckID", false, 0);
    std::vector<std::string> indexes;
    StringUtil::split(table->getString(section, "PoolIndex", false), ",", indexes);
    // A PoolIndex of "0,2" gives the list 0, 2; order and duplicates are kept as written.
    for (const std::string& index : indexes) stake->vecPoolIndex.push_back(ClampedAtoi(index));
    gift->vecLuckyStakes.push_back(std::move(stake));
  }
}

void CBehaviorConfigFile::parseFightDuan(int32_t nArg) {
  (void)nArg;
  std::vector<const char*> rows;
  const IRecordTable* table =
      FetchRankedRows(RES_TABLE_FIGHTER_DUAN, "NLogic::CBehaviorConfigFile::parseFightDuan", kTierRowBytes, rows);
  LMCompetitiveData* ranked = ConfigRankedStore();
  if (table == nullptr || ranked == nullptr) return;
  // Reached only with a usable table, so a refused one leaves the previous tiers in place.
  ranked->m_vecFightDuan.clear();
  // Entries keep the table's row order; iOrder is stored but not used for sorting here.
  for (const char* row : rows) ranked->m_vecFightDuan.push_back(TierFromRow(*table, row));
}

void CBehaviorConfigFile::parseFightDuanReward(int32_t nArg) {
  (void)nArg;
  std::vector<const char*> rows;
  const IRecordTable* table = FetchRankedRows(
      RES_TABLE_FIGHTER_DUAN_REWARD, "NLogic::CBehaviorConfigFile::parseFightDuanReward", kRewardRowBytes, rows);
  LMCompetitiveData* ranked = ConfigRankedStore();
  if (table == nullptr || ranked == nullptr) return;
  // Emptied so that rewards the new table no longer lists disappear, unlike the display records.
  ranked->m_mapFightDuanReward.clear();
  for (const char* row : rows) {
    // The last row of a key wins.
    ranked->setFightDuanReward(RecordInt32(row, 4), RecordInt32(row, 8), RecordText(*table, row, 12),
                               RewardsFromText(RecordText(*table, row, 16)));
  }
}

void CBehaviorConfigFile::parseFightDisplay(int32_t nArg) {
  (void)nArg;
  std::vector<const char*> rows;
  const IRecordTable* table = FetchRankedRows(RES_TABLE_FIGHTER_DISPLAY,
                                              "NLogic::CBehaviorConfigFile::parseFightDisplay", kDisplayRowBytes, rows);
  LMCompetitiveData* ranked = ConfigRankedStore();
  if (table == nullptr || ranked == nullptr) return;
  // Not emptied first: a key a newer table no longer has keeps its record.
  for (const char* row : rows) ranked->setFightDisplay(RecordInt32(row, 4), DisplayFromRow(*table, row));
}

void CBehaviorConfigFile::parseFightStrategy(int32_t nArg) {
  (void)nArg;
  std::vector<const char*> rows;
  const IRecordTable* table = FetchRankedRows(
      RES_TABLE_FIGHTER_STRATEGY, "NLogic::CBehaviorConfigFile::parseFightStrategy", kStrategyRowBytes, rows);
  LMCompetitiveData* ranked = ConfigRankedStore();
  if (table == nullptr || ranked == nullptr) return;
  // A list has no key to overwrite, so without this every reload would append the strategies
  // again.
  ranked->m_vecFightStrategy.clear();
  for (const char* row : rows) ranked->m_vecFightStrategy.push_back(StrategyFromRow(*table, row));
}

}  // namespace NLogic
