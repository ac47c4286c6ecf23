// The program's one contact with the download library: loads and sets it up, creates and starts
// download tasks, and hands the library's reports of each task to the ITask that asked for it.
#pragma once

#include <map>
#include <string>

#include "Download/Source/Kiln/Ticker.h"
#include "platform/Lodestar/LodestarDownloader.h"

class ITask;

class LodestarWrapper : public IDownloadCallBack, public Kiln::ITick {
public:
  // The process-wide wrapper, made on first use. At exit it stops the library's threads.
  static LodestarWrapper* GetInstance();

  // A wrapper of its own (tests); the program uses GetInstance.
  LodestarWrapper();
  // Releases the library: its threads are stopped and joined.
  ~LodestarWrapper() override;
  LodestarWrapper(const LodestarWrapper&) = delete;
  LodestarWrapper& operator=(const LodestarWrapper&) = delete;

  // Loads the library ("Lodestar/Lodestar.dll" below the program folder) and sets it up; true
  // when it is ready (also when it already was).
  bool Init();
  // Makes the save path's folders (a failure is reported at once as callback->OnTaskFail(-1,
  // 101), and the task is still made), then creates and starts the task. Returns the library's
  // task id, or -1 when the library is not loaded. Reports of the task go to `callback` (not
  // owned; null: none) until ClearTaskCallback.
  int AddTask(const std::string& url, const std::string& savePath, ITask* callback);
  // Hands the library's queued reports to the tasks' callbacks; on the main thread, each frame.
  void Tick(double seconds) override;

  // Whether reports of the task still reach a callback.
  bool HasTaskCallback(int taskId) const;
  // Later reports of the task are dropped (the download manager calls it after a failure).
  void ClearTaskCallback(int taskId);

  // The library's reports (delivered by Tick).
  void OnDownloadTaskStatus(int taskId, int state, LodestarTaskInfo* info) override;
  void OnDownloadTaskFail(int taskId, int errorCode) override;
  void OnSwitchToSkiffDownload(int unused) override;

  // Makes every missing folder of the path: 0, or -1 when one cannot be made or the path is
  // longer than 255 bytes. '\' is a separator; the root of an absolute path is taken as there.
  static int CreateDirs(const std::string& path);

  // The parameter block's client number, the deployment's (set when configuring the build).
  static const int kClientId;

private:
  ILodestarDownloader* m_pLibrary = nullptr;  // null until Init succeeds; released at the end
  lm::LodestarModule* m_hModule = nullptr;    // the loaded library file
  std::map<int, ITask*> m_taskCallbacks;      // task id -> who receives its reports; not owned
};
