// Loading and unloading of record tables by id and by file name.
#include "ConfigTables/ResTable/RecordLoader.h"

#include "ConfigTables/ResTable/ResTableList.h"
#include "sdk/Log/LMLog.h"

// Resolves table ids to file names and keeps one loaded table per file name. The id methods look
// the name up through nameOf and hand over to their path counterparts, so a table asked for by id
// and by path is the same object. Loaded tables belong to the loader and stay until they are
// unloaded or the loader is destroyed.
CRecordLoader::CRecordLoader(int clientVersion) : m_clientVersion(clientVersion) {
  for (const ResTableInfo& info : s_AllResTable) m_tableNames[info.id] = info.fileName;
}

CRecordLoader::~CRecordLoader() = default;

const std::string* CRecordLoader::nameOf(int tableId) {
  const auto it = m_tableNames.find(tableId);
  if (it == m_tableNames.end()) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "Error config, refer to s_AllResTable, ResTalbeID:%d", tableId);
    return nullptr;
  }
  return &it->second;
}

IRecordTable* CRecordLoader::GetTable(int tableId) {
  const std::string* name = nameOf(tableId);
  return name ? GetTableByPath(*name) : nullptr;
}

IRecordTable* CRecordLoader::GetTableByPath(const std::string& fileName) {
  const auto it = m_loadedTables.find(fileName);
  if (it != m_loadedTables.end()) return it->second.get();
  std::unique_ptr<IRecordTable, Releaser> table(new CRecordTable(fileName, m_clientVersion));
  // A failed table is released on return and not stored, which is why the next request reads the
  // file again.
  if (!table->isLoaded()) return nullptr;
  // Taken before the move below, which leaves `table` empty.
  IRecordTable* loaded = table.get();
  m_loadedTables.emplace(fileName, std::move(table));
  return loaded;
}

void CRecordLoader::UnloadTable(int tableId) {
  const std::string* name = nameOf(tableId);
  if (name) UnloadTableByPath(*name);
}

// Erasing runs Releaser, which deletes the table: pointers to it, its records and its texts end
// here. A name not loaded is ignored.
void CRecordLoader::UnloadTableByPath(const std::string& fileName) { m_loadedTables.erase(fileName); }

bool CRecordLoader::IsTableLoaded(int tableId) {
  const std::string* name = nameOf(tableId);
  return name && m_loadedTables.count(*name) > 0;
}

void CRecordLoader::ListTableNames(std::string& out) {
  out.clear();
  for (const auto& [id, name] : m_tableNames) out += name + "\n";
}

// The lookup inserts an empty name for an unknown id, and ListTableNames then shows it as a blank
// line.
const std::string& CRecordLoader::GetTableName(int tableId) { return m_tableNames[tableId]; }
