// Record look-ups with defaults, reloads after downloads, and the string tables.
#include "ConfigTables/ResTable/LMConfigMgr.h"

#include <cstdlib>
#include <cstring>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "ConfigTables/ConfigTablesContext.h"
#include "ConfigTables/ResTable/LMDataUtil.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "framework/DirUtil.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

// GetString returns a reference, so the answer for a missing id has to outlive the call.
const std::string kEmptyString;

// A decimal string id as atoi reads it, kept inside the int range.
int stringIdOf(const std::string& key) {
  // Parsing stops at the first character that is not a digit: "12abc" gives 12, and a key without
  // a leading number gives 0. "99999999999" is cut to INT32_MAX.
  const long long v = std::strtoll(key.c_str(), nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}

}  // namespace

LMConfigMgr::LMConfigMgr() : LMConfigMgr(computeClientVersion()) {}

LMConfigMgr::LMConfigMgr(int clientVersion)
    : m_loader(std::make_unique<CRecordLoader>(clientVersion)), m_clientVersion(clientVersion) {}

LMConfigMgr::~LMConfigMgr() {
  // Deleted by its owner rather than by the layer's context: the context must not keep it.
  ConfigTablesSlot<LMConfigMgr>::Release(this);
}

LMConfigMgr* LMConfigMgr::GetInstance() {
  // A manager made elsewhere (for another client version) serves while it lives.
  if (LMConfigMgr* made = GetInstancePtr()) return made;
  return ConfigTablesSlot<LMConfigMgr>::Get();
}

IRecordTable* LMConfigMgr::GetTable(int tableId) { return m_loader->GetTable(tableId); }

// A record type may be shorter than the table's records, but not longer: reading a 40-byte type
// from a 36-byte record would run 4 bytes past it. The cast relies on the loader's tables being
// CRecordTable objects.
bool LMConfigMgr::fitsRecords(IRecordTable* table, int tableId, size_t recordSize) {
  const auto* loaded = static_cast<CRecordTable*>(table);
  if (recordSize <= static_cast<size_t>(loaded->getUnitSize())) return true;
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "record type of %zu bytes is longer than the %d-byte records of table %d", recordSize,
         loaded->getUnitSize(), tableId);
  return false;
}

// Gives the record's bytes at an address aligned for any ordinary type, which a byte-packed table
// does not promise. One copy is kept per address and size, so repeated look-ups return the same
// pointer. It stays valid until OnStuffUpdated or UnloadTable clears the copies.
const void* LMConfigMgr::alignedCopy(const char* record, size_t size) {
  auto& copy = m_alignedCopies[{record, size}];
  if (!copy) {
    // Rounds up to whole max_align_t elements: where one is 16 bytes, a 40-byte record takes 3 of
    // them, 48 bytes.
    copy.reset(new std::max_align_t[(size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)]);
    std::memcpy(copy.get(), record, size);
  }
  return copy.get();
}

// Null means a missing table, a record type that is too long, or an unknown key. All three end in
// the same log line; only the size mismatch logs a further one of its own.
const char* LMConfigMgr::findRecord(int tableId, int key, int keyWidth, size_t recordSize) {
  IRecordTable* table = GetTable(tableId);
  const char* record = table && fitsRecords(table, tableId, recordSize) ? table->findByKey(key, keyWidth) : nullptr;
  if (!record) LM_LOG(NOVA::LOG_ERROR, "NOVA", "NULL Record, enmResTable:%d, nKey:%d", tableId, key);
  return record;
}

// Both keys are matched as 4-byte values. The log line names only the first.
const char* LMConfigMgr::findRecordByDoubleKey(int tableId, int key1, int key2, size_t recordSize) {
  IRecordTable* table = GetTable(tableId);
  const char* record =
      table && fitsRecords(table, tableId, recordSize) ? table->findByDoubleKey(key1, 4, key2, 4) : nullptr;
  if (!record) LM_LOG(NOVA::LOG_ERROR, "NOVA", "NULL Record, enmResTable:%d, nKey:%d", tableId, key1);
  return record;
}

// Unlike findRecord, a miss is not logged here and no record size is checked, so it suits asking
// for a record that may be absent.
bool LMConfigMgr::HasRecord(int tableId, int key, int keyWidth) {
  IRecordTable* table = GetTable(tableId);
  return table && table->findByKey(key, keyWidth) != nullptr;
}

// A table id without a name gives 0 and an empty list.
int LMConfigMgr::GetRecordsOfTable(int tableId, std::vector<const char*>& out) {
  out.clear();
  const std::string name = m_loader->GetTableName(tableId);
  if (name.empty()) return 0;
  return GetRecordsByPath(name, out);
}

int LMConfigMgr::GetRecordsByPath(const std::string& fileName, std::vector<const char*>& out) {
  out.clear();
  auto* table = static_cast<CRecordTable*>(m_loader->GetTableByPath(fileName));
  if (!table) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "NULL Table, fullPath:%s", fileName.c_str());
    return 0;
  }
  // Records keep their order in the table. Those that do not apply to this client are left out, so
  // the result can be smaller than getCount.
  for (int i = 0; i < table->getCount(); ++i) {
    const char* record = table->recordAt(i);
    if (table->appliesToClient(record)) out.push_back(record);
  }
  return static_cast<int>(out.size());
}

// The result is never null: a negative offset, a missing table or an offset without text gives "".
const char* LMConfigMgr::GetTableString(int tableId, int offset) {
  IRecordTable* table = offset < 0 ? nullptr : GetTable(tableId);
  if (!table) return "";
  const char* text = table->stringAt(offset);
  return text ? text : "";
}

// The first call loads the texts; while the map stays empty, each call tries again. The reference
// points into m_strings, so a later ReadStringInfo, which clears the map, makes it invalid.
const std::string& LMConfigMgr::GetString(int stringId) {
  if (m_strings.empty()) ReadStringInfo(false);
  const auto it = m_strings.find(stringId);
  if (it != m_strings.end()) return it->second;
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "did't find string, string id:%d", stringId);
  return kEmptyString;
}

// Rebuilds the whole map from two files. The static file is read second, so its text wins when
// both hold the same id. The reload flag goes to the main file only.
void LMConfigMgr::ReadStringInfo(bool reload) {
  m_strings.clear();
  LM_LOG(NOVA::LOG_INFO, "GAME", "Read StringInfo");
  ConfigManager* configs = ConfigManager::GetInstance();

  std::string path = DirUtil::getResourceDir() + "StringInfo.ini";
  if (!DirUtil::isPathExist(path)) path = DirUtil::getDocumentDir() + "Config/StringInfo.ini";
  if (LMConfigDataBase* main = configs->GetConfigData(path, CONFIG_FILE_INI, reload)) {
    int count = main->getIntValue("all", "StrCount", false, 0);
    // The count comes from the file, so it is capped before it drives the loop. A zero or negative
    // count reads nothing.
    if (count > kMaxStringCount) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "string table declares %d texts, reading the first %d", count, kMaxStringCount);
      count = kMaxStringCount;
    }
    // Text 0 is the key "strValue" of section "str0", text 1 that of "str1", and so on.
    for (int i = 0; i < count; ++i)
      m_strings[i] = main->getString("str" + StringUtil::intToString(i), "strValue", false);
  } else {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "Load string config error, path:%s", path.c_str());
  }

  std::string staticPath = DirUtil::getResourceDir() + "patches/LocalConfig/StaticStringInfo.ini";
  if (!DirUtil::isPathExist(staticPath)) staticPath = DirUtil::getDocumentDir() + "LocalConfig/StaticStringInfo.ini";
  if (LMConfigDataBase* local = configs->GetConfigData(staticPath, CONFIG_FILE_INI, false)) {
    // Here the key itself is the id: "7=Hello" under "all" sets or replaces text 7.
    for (const auto& [key, value] : local->getSection("all")) m_strings[stringIdOf(key)] = value;
  }
}

void LMConfigMgr::OnStuffUpdated(int itemId, bool updated) {
  if (!updated) return;
  const auto it = m_stuffTables.find(static_cast<uint16_t>(itemId));
  if (it != m_stuffTables.end()) {
    // Copies are keyed by the record's address, which a reloaded table may use again.
    m_alignedCopies.clear();
    m_loader->UnloadTable(it->second);
    // Loaded again at once, not at the next look-up.
    m_loader->GetTable(it->second);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "Update ResTable, StuffID:%d, ResTalbeID:%d", itemId, it->second);
  }
  // Checked apart from the table look-up, so an item can refresh both a table and the texts.
  if (itemId == kStringTableStuffId) ReadStringInfo(true);
}

void LMConfigMgr::UnloadTable(int tableId) {
  // Copies are keyed by the record's address, which a reloaded table may use again.
  m_alignedCopies.clear();
  m_loader->UnloadTable(tableId);
}

// 0 stands for a table that could not be had.
int LMConfigMgr::GetRecordSize(int tableId) {
  const auto* table = static_cast<CRecordTable*>(GetTable(tableId));
  return table ? table->getUnitSize() : 0;
}

// emplace keeps the first entry: registering item 5 for table 10 and then for table 12 leaves it
// at 10.
void LMConfigMgr::RegisterStuffTable(uint16_t itemId, int tableId) { m_stuffTables.emplace(itemId, tableId); }

// -1 means that no table is registered for the item.
int LMConfigMgr::GetStuffTable(uint16_t itemId) const {
  const auto it = m_stuffTables.find(itemId);
  return it == m_stuffTables.end() ? -1 : it->second;
}
