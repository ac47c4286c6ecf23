// The game's reader of the binary record tables and of the numbered string tables. Readers
// get pointers into loaded tables; after a configuration download replaced a table's file
// (OnStuffUpdated) they fetch their records again.
//
// Record types are byte-packed structs (#pragma pack(1)) starting with iMinClientVersion and
// the key; GetRecord<T> never returns null: a missing record gives T's zero-filled default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ConfigTables/ResTable/RecordLoader.h"
#include "framework/Base/LMSingleton.h"

class LMConfigMgr : public LMSingleton<LMConfigMgr> {
public:
  // Tables apply the records meant for this client's version.
  LMConfigMgr();
  explicit LMConfigMgr(int clientVersion);
  ~LMConfigMgr();

  // The manager, created on first call (kept by the configuration layer's context); null after
  // that context has shut down.
  static LMConfigMgr* GetInstance();

  IRecordTable* GetTable(int tableId);

  template <typename T>
  const T* GetRecord(int tableId, int key, int keyWidth = 4) {
    const char* record = findRecord(tableId, key, keyWidth, sizeof(T));
    return record ? alignedRecord<T>(record) : &defaultRecord<T>();
  }
  // Looks up a pair of 4-byte keys; the default record when missing.
  template <typename T>
  const T* GetRecordByDoubleKey(int tableId, int key1, int key2) {
    const char* record = findRecordByDoubleKey(tableId, key1, key2, sizeof(T));
    return record ? alignedRecord<T>(record) : &defaultRecord<T>();
  }
  bool HasRecord(int tableId, int key, int keyWidth = 4);
  // The table's records for this client's version, in table order; returns their number.
  int GetRecordsOfTable(int tableId, std::vector<const char*>& out);
  int GetRecordsByPath(const std::string& fileName, std::vector<const char*>& out);
  // A text stored in a table at a byte offset; "" (never null) when missing.
  const char* GetTableString(int tableId, int offset);
  const char* GetRecordByIndex(int tableId, int offset) { return GetTableString(tableId, offset); }

  // String `id` of the string tables (read on first use); a shared "" when missing.
  const std::string& GetString(int stringId);
  // Reads the main string table and then the static one, whose texts override.
  void ReadStringInfo(bool reload);

  // Drops the loaded copy of a table, so that the next request reads its file again.
  void UnloadTable(int tableId);
  // The size of one record of a loaded table; 0 when the table cannot be loaded.
  int GetRecordSize(int tableId);

  // A configuration download finished: the record table the item feeds is reloaded, and the
  // string tables are read again for the string table's item.
  void OnStuffUpdated(int itemId, bool updated);
  // Tells which record table a download item feeds; an item already known keeps its table.
  void RegisterStuffTable(uint16_t itemId, int tableId);
  // The record table a download item feeds; -1 for an item not registered.
  int GetStuffTable(uint16_t itemId) const;

  // The most texts a string table may declare (its "StrCount").
  static constexpr int kMaxStringCount = 65536;

private:
  template <typename T>
  static const T& defaultRecord() {
    static const T record{};
    return record;
  }

  // The record itself where it sits at T's alignment, else an aligned copy that lives until its
  // table is reloaded: records of a byte-packed table may start at any address.
  template <typename T>
  const T* alignedRecord(const char* record) {
    static_assert(std::is_trivially_copyable<T>::value, "records are plain bytes");
    static_assert(alignof(T) <= alignof(std::max_align_t), "records need no over-alignment");
    if (reinterpret_cast<std::uintptr_t>(record) % alignof(T) == 0) return reinterpret_cast<const T*>(record);
    return static_cast<const T*>(alignedCopy(record, sizeof(T)));
  }
  const void* alignedCopy(const char* record, size_t size);

  const char* findRecord(int tableId, int key, int keyWidth, size_t recordSize);
  const char* findRecordByDoubleKey(int tableId, int key1, int key2, size_t recordSize);
  // False (logged) when records of the caller's type would be longer than the table's records.
  bool fitsRecords(IRecordTable* table, int tableId, size_t recordSize);

  std::unique_ptr<CRecordLoader> m_loader;
  std::map<uint16_t, int> m_stuffTables;
  std::map<int, std::string> m_strings;
  std::map<std::pair<const char*, size_t>, std::unique_ptr<std::max_align_t[]>> m_alignedCopies;
  [[maybe_unused]] int m_clientVersion;
};
