// The download library: download tasks over HTTP(S), each fetched on the library's own worker
// threads into "<save path>.part" and renamed to the save path when whole. Reports are queued
// and handed to the program's IDownloadCallBack only from DeliverReports, on its thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The progress of a task. Sizes of 4 GiB or more are halved together until they fit, so the
// ratio of the two stays right.
struct LodestarTaskInfo {
  uint32_t uDoneBytes;
  uint32_t uTotalBytes;  // 0 while the server has not told the size
  int nSpeed;            // average bytes per second of the current attempt
};

// States of OnDownloadTaskStatus.
constexpr int kLodestarStateProgress = 2;
constexpr int kLodestarStateFinished = 4;

// Failure codes of OnDownloadTaskFail: below 1000 libcurl's own code (7 no connection, 28 time-out
// or a stalled transfer, 1 a scheme other than http and https, ...); 1000 + the HTTP status for a
// status of 400 or more (or any final status outside 2xx); from 2001 the local file.
constexpr int kLodestarErrorHttpBase = 1000;
constexpr int kLodestarErrorFileOpen = 2001;    // "<save path>.part" cannot be created
constexpr int kLodestarErrorFileWrite = 2002;   // writing or flushing it failed (a full disk)
constexpr int kLodestarErrorFileRename = 2003;  // the whole file cannot take the save path's name

// Receives the reports of the library, on the thread that calls DeliverReports.
class IDownloadCallBack {
public:
  // info may be null; state kLodestarStateFinished ends the task, any other state is progress.
  virtual void OnDownloadTaskStatus(int taskId, int state, LodestarTaskInfo* info) = 0;
  virtual void OnDownloadTaskFail(int taskId, int errorCode) = 0;
  // The library changed its download channel. This library has one channel (HTTP) and never
  // sends it; the operation is part of the interface its users implement.
  virtual void OnSwitchToSkiffDownload(int unused) = 0;

protected:
  ~IDownloadCallBack() = default;
};

// The block of Initialize: 828 bytes.
struct LodestarInitParams {
  int32_t nClientId;  // the deployment's number, sent in the User-Agent
  int32_t nOne;       // always 1
  uint8_t reserved[820];
};
static_assert(sizeof(LodestarInitParams) == 828, "the library takes an 828-byte block");

// The library's task manager. Every operation is called on one thread (the program's main
// thread); the library's threads never call the program.
class ILodestarDownloader {
public:
  // False for a null block or one whose second number is not 1; tasks are refused until it
  // succeeded.
  virtual bool Initialize(const LodestarInitParams* params) = 0;
  // Who receives the reports; null drops them.
  virtual void SetCallBack(IDownloadCallBack* callback) = 0;
  // A new task (not started yet) for the URL (http or https) and a UTF-8 save path ('\' is a
  // separator), whose folder must exist. The three numbers are the original library's channel
  // options, taken and ignored: this library has one channel. The id (from 1 up), or -1 before
  // Initialize or for a null argument. An empty URL or save path makes a task that fails.
  virtual int CreateTask(const char* url, const char* savePathUtf8, int option1, int option2, int option3) = 0;
  // Queues the task for a worker; false for an unknown id or a task already started.
  virtual bool StartTask(int taskId) = 0;

  // Settings, each clamped to its range; a transfer uses the values set when it began.
  // Transfers running at once (1..16, default 2); started tasks beyond it wait in start order.
  virtual void SetMaxRunningTasks(int count) = 0;
  // Further attempts after a transient failure (no connection, a time-out, a cut transfer, HTTP
  // 408, 429 or 5xx), 0..10, default 0; attempt n waits n seconds first and starts anew.
  virtual void SetRetryCount(int count) = 0;
  // Seconds between two progress reports of a task (0..60, default 1): the first comes as soon
  // as bytes arrive, later ones at most this often, and undelivered ones are merged.
  virtual void SetProgressInterval(int seconds) = 0;
  // Seconds to wait for a connection (1..300, default 15).
  virtual void SetConnectTimeout(int seconds) = 0;
  // Seconds without a single byte after which a transfer is given up (1..600, default 30), so a
  // dead peer cannot hold a task.
  virtual void SetStallTimeout(int seconds) = 0;

  // Hands every queued report to the callback, in the order they were made. Call it on the
  // program's thread (each frame); the callback may create and start tasks meanwhile.
  virtual void DeliverReports() = 0;
  // Stops the workers (running transfers are aborted and their ".part" files removed), joins
  // them and frees the library; undelivered reports are dropped.
  virtual void Release() = 0;

protected:
  virtual ~ILodestarDownloader() = default;
};

// The export with ordinal 1: a new task manager, released with Release.
extern "C" ILodestarDownloader* LodestarCreate();

namespace lm {

// The library as a loaded module. On Windows it is a DLL loaded at run time; here it is linked
// in, so loading succeeds unless the test seam says otherwise.
struct LodestarModule;
using LodestarFactory = ILodestarDownloader* (*)();

// "Loads" the library named by its path below the program folder; null when it cannot be loaded.
LodestarModule* LoadLodestarModule(const std::string& path);
// The module's export with that ordinal (1: the factory), or null.
LodestarFactory GetLodestarExport(LodestarModule* module, int ordinal);

// Test seam: while set, loading asks `load` with the path (false: the library cannot be
// loaded) and the export with ordinal 1 is `factory` (null: missing). Cleared by
// ClearLodestarLoadSeam.
void SetLodestarLoadSeam(std::function<bool(const std::string& path)> load, LodestarFactory factory);
void ClearLodestarLoadSeam();

// Test seam: the wait before further attempt n is n times `stepMs` milliseconds instead of n
// seconds (0 or less: seconds again), for waits that begin after the call. The log still names
// the seconds of the library's own schedule.
void SetLodestarRetryStepSeam(int stepMs);

}  // namespace lm
