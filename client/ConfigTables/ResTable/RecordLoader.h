// The record loader: knows the sixteen tables by id and loads each file on first request.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ConfigTables/ResTable/RecordTable.h"

class IRecordLoader {
public:
  virtual ~IRecordLoader() = default;
  // The loaded table of an id, or null (unknown id, or the file cannot be loaded; the next
  // request tries again).
  virtual IRecordTable* GetTable(int tableId) = 0;
  virtual void UnloadTable(int tableId) = 0;
  virtual IRecordTable* GetTableByPath(const std::string& fileName) = 0;
  virtual void UnloadTableByPath(const std::string& fileName) = 0;
  // Every table's file name followed by a line feed, in id order.
  virtual void ListTableNames(std::string& out) = 0;
  // The file name of an id; an unknown id gets an empty entry.
  virtual const std::string& GetTableName(int tableId) = 0;
};

class CRecordLoader : public IRecordLoader {
public:
  // Tables apply the records meant for `clientVersion`.
  explicit CRecordLoader(int clientVersion);
  ~CRecordLoader() override;

  IRecordTable* GetTable(int tableId) override;
  void UnloadTable(int tableId) override;
  IRecordTable* GetTableByPath(const std::string& fileName) override;
  void UnloadTableByPath(const std::string& fileName) override;
  void ListTableNames(std::string& out) override;
  const std::string& GetTableName(int tableId) override;
  bool IsTableLoaded(int tableId);

private:
  struct Releaser {
    void operator()(IRecordTable* table) const { table->release(); }
  };

  // The file name of a known id, or null (logged).
  const std::string* nameOf(int tableId);

  int m_clientVersion;
  std::map<int, std::string> m_tableNames;
  std::map<std::string, std::unique_ptr<IRecordTable, Releaser>> m_loadedTables;
};
