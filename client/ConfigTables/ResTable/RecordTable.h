// One loaded binary record table: records by key, by sorted key, by a pair of keys or by
// position, and texts stored in the table by byte offset.
//
// Records are byte-packed: read them through structs declared with #pragma pack(1) or with
// memcpy. Every record starts with iMinClientVersion (int32), then its key. Record and text
// pointers stay valid until the table is unloaded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class IRecordTable {
public:
  virtual ~IRecordTable() = default;
  // Deletes the table.
  virtual void release() = 0;
  // Binary search over all records, sorted by a signed key of `width` bytes at offset 0.
  virtual const char* findSorted(int key, int width) = 0;
  // The record whose keys at offset 4 (width1) and 4 + width1 (width2) match, among the
  // records for this client's version; the later of two such records wins.
  virtual const char* findByDoubleKey(int key1, int width1, int key2, int width2) = 0;
  // The record whose key at offset 4 (`width` bytes: 1, 2, 4 or 8) matches, among the records
  // for this client's version; a key of -1 is never found; the later of two records wins.
  virtual const char* findByKey(int key, int width) = 0;
  virtual const char* recordAt(int index) const = 0;
  // Number of records, or the negative result of a failed load.
  virtual int getCount() const = 0;
  virtual const char* getData() const = 0;
  virtual bool isLoaded() const = 0;
  // The zero-terminated text at a byte offset of the data; "" for -1; null outside the data.
  virtual const char* stringAt(int offset) const = 0;
};

class CRecordTable : public IRecordTable {
public:
  // Loads the file; the table applies the records meant for `clientVersion`.
  CRecordTable(const std::string& fileName, int clientVersion);
  // The same for this client's version.
  explicit CRecordTable(const std::string& fileName);
  ~CRecordTable() override;
  CRecordTable(const CRecordTable&) = delete;
  CRecordTable& operator=(const CRecordTable&) = delete;

  void release() override;
  const char* findSorted(int key, int width) override;
  const char* findByDoubleKey(int key1, int width1, int key2, int width2) override;
  const char* findByKey(int key, int width) override;
  const char* recordAt(int index) const override;
  int getCount() const override { return m_count; }
  const char* getData() const override { return m_data.get(); }
  bool isLoaded() const override { return m_data != nullptr; }
  const char* stringAt(int offset) const override;
  int getUnitSize() const { return m_unitSize; }
  int getDataSize() const { return m_dataSize; }
  int getClientVersion() const { return m_clientVersion; }

  // True when the record's iMinClientVersion is 0 or less or not above the client's version.
  bool appliesToClient(const char* record) const;

private:
  // A signed key of `width` bytes at `offset` of the record; false for other widths or when
  // the record is too short.
  bool readKey(const char* record, int offset, int width, int64_t& key) const;

  int m_clientVersion;
  std::unique_ptr<char[]> m_data;
  int m_count = 0;
  int m_unitSize = 0;
  int m_dataSize = 0;
  std::map<int64_t, const char*> m_keyIndex;
  std::map<int64_t, std::map<int64_t, const char*>> m_doubleKeyIndex;
};
