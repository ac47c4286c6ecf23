// The book of downloadable resources by name, kept in "DownLoadRecord.ini" in the program folder:
// the completed records are read at start and written back whole at the end.
#pragma once

#include <map>
#include <string>

// One resource; the defaults are the answer for a name the book does not know.
struct DownloadRecord {
  int ResID = -1;  // -1: no such record
  int Priority = -1;
  int ResVersion = -1;
  int ResType = 0;
  std::string ResName;      // the record's key
  std::string ResLocation;  // folder below the program folder where the resource is stored
  std::string TargetUrl;
};

class DownloadRecordBook {
public:
  // The book of GetExeDirectory() + "DownLoadRecord.ini".
  DownloadRecordBook();
  // The book of another file (tests).
  explicit DownloadRecordBook(std::string path);

  // Adds the file's records to the completed set: section "Record", key "Count", then one
  // section "Download_<n>" per record, n from 1 to Count (a name already there keeps its first
  // record). Nothing when the file is missing or unreadable.
  void LoadRecords();
  // Writes the completed set as the whole file, sorted by name and numbered from 1; the old
  // file is replaced only once the new one is whole. False when it was not replaced.
  bool SaveRecords() const;

  // The record of the name: completed, then pending, then the other records; else the defaults.
  DownloadRecord FindRecord(const std::string& name) const;
  // Whether the name is in the completed set.
  bool IsRecordDone(const std::string& name) const;
  // Moves the pending record of the name to the completed set (unless one of its ResName is
  // there already); nothing when it is not pending.
  void MarkRecordDone(const std::string& name);
  // Registers a resource whose download has started, under its ResName (replacing an earlier
  // pending record of that name).
  void AddPendingRecord(const DownloadRecord& record);

  const std::string& GetPath() const { return m_path; }

private:
  DownloadRecord m_defaultRecord;
  std::map<std::string, DownloadRecord> m_completed;  // by ResName, byte order; the file's content
  // Consulted last by FindRecord; nothing fills it yet.
  std::map<std::string, DownloadRecord> m_otherRecords;
  std::map<std::string, DownloadRecord> m_pending;
  std::string m_path;
};
