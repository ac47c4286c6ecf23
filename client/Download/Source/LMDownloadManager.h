// The download component: resource packages fetched through the download library on five
// slots (one download at a time each, the rest waiting in arrival order), unpacked on the work
// queue when asked, reported to the owner through three callbacks; and the download record
// book, whose resources objects may ask for by name. Everything runs on the main thread.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "Download/Source/Decompress/IDecompressCallback.h"
#include "Download/Source/DownloadRecordBook.h"
#include "Download/Source/ILMDownloadManager.h"
#include "Download/Source/ITask.h"
#include "Download/Source/Kiln/Ticker.h"

class LodestarWrapper;

class LMDownloadManager : public lm_common::Component_impl<ILMDownloadManager, LMDownloadManager>,
                          public ITask,
                          public IDecompressCallback {
public:
  static constexpr int kSlotCount = 5;
  // The code a requester hears when the resource's package could not be unpacked.
  static constexpr int kUnpackFailedCode = 105;

  LMDownloadManager();
  // Another record book file and library wrapper (tests); the program's are "DownLoadRecord.ini"
  // and the process-wide wrapper.
  LMDownloadManager(const std::string& recordFile, LodestarWrapper* library);
  // Saves the record book when Initialize read it. The work queue and the library run on to the
  // process's end; the library's reports and unpack ends still due for this manager are dropped.
  ~LMDownloadManager() override;

  void Initialize() override;
  void SetCallbacks(UnpackedCallback unpacked, ProgressCallback progress, DownloadedCallback downloaded) override;
  bool Download(DownloadRequest request) override;
  void ObtainResource(const char* name, ResourceRequester* requester) override;
  // Completes the finished unpack jobs and delivers the library's reports (once per frame).
  void update(double dt) override;

  void OnTaskFinish(int taskId, int speed) override;
  void OnTaskProgress(int taskId, int percent, int speed) override;
  void OnTaskFail(int taskId, int code) override;
  void OnDecompressFinish(int result, int unpackId) override;
  void onDecompressFail(int code, const std::string& name) override;

  bool IsReady() const { return m_bReady; }
  // The save name of the download a slot runs; empty when idle.
  const std::string& BusyName(int slot) const { return m_busyNames[slot]; }
  size_t WaitingCount(int slot) const { return m_waiting[slot].size(); }
  DownloadRecordBook& RecordBook() { return m_recordBook; }

private:
  void StartTask(const std::string& saveName, const std::string& folder, const std::string& url);
  void StartDecompress(const std::string& name, const std::string& folder);
  // The slot that ran saveName goes on with its next waiting request, or becomes idle.
  void AdvanceSlots(const std::string& saveName, const char* where);
  std::string NameOfTask(int taskId) const;
  // Tells the requester of name, if any is waiting, and forgets it.
  void AnswerReady(const std::string& name, const DownloadRecord& record);
  void AnswerFailed(const std::string& name, const std::string& resName, int code);

  UnpackedCallback m_unpacked;
  ProgressCallback m_progress;
  DownloadedCallback m_downloaded;
  std::map<std::string, std::string> m_unpackTargets;  // save name -> folder
  std::deque<DownloadRequest> m_waiting[kSlotCount];
  std::string m_busyNames[kSlotCount];
  bool m_bReady = false;
  bool m_bBookRead = false;     // a book never read is not written over its file
  LodestarWrapper* m_pLibrary;  // not owned
  Kiln::CTicker m_ticker;
  std::map<int, std::string> m_unpackJobs;                 // unpack id -> save name
  std::map<int, std::string> m_tasks;                      // task id -> save name
  std::map<std::string, ResourceRequester*> m_requesters;  // not owned; null once answered
  DownloadRecordBook m_recordBook;
};
