// Loading the download library, starting its tasks and forwarding its reports per task.
#include "Download/Source/LodestarWrapper.h"

#include <cstdint>
#include <cstdio>

#include "Download/Source/ITask.h"
#include "framework/PathFunctions.h"
#include "sdk/Log/LMLog.h"

const int LodestarWrapper::kClientId = LM_LODESTAR_CLIENT_ID;

namespace {

// The library's name below the program folder, as it is on Windows.
constexpr char kLodestarLibraryPath[] = "Lodestar/Lodestar.dll";
// The folder buffer holds 256 characters with the terminating zero.
constexpr size_t kLodestarMaxDirsPath = 255;
// OnTaskFail code of a save folder that cannot be made, before any task exists.
constexpr int kLodestarFolderFailCode = 101;

// Done bytes in percent of the total in 64 bits, 0 for an unknown total, at most 100.
int LodestarPercent(const LodestarTaskInfo& info) {
  if (info.uTotalBytes == 0) return 0;
  const uint64_t percent = static_cast<uint64_t>(info.uDoneBytes) * 100 / info.uTotalBytes;
  return percent > 100 ? 100 : static_cast<int>(percent);
}

}  // namespace

LodestarWrapper* LodestarWrapper::GetInstance() {
  static LodestarWrapper instance;
  return &instance;
}

LodestarWrapper::LodestarWrapper() = default;

LodestarWrapper::~LodestarWrapper() {
  m_taskCallbacks.clear();
  if (m_pLibrary) m_pLibrary->Release();
}

bool LodestarWrapper::Init() {
  if (m_pLibrary) return true;
  m_hModule = lm::LoadLodestarModule(GetExeDirectory() + kLodestarLibraryPath);
  if (!m_hModule) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[lodestar] load lodestar dll fail.");
    return false;
  }
  const lm::LodestarFactory create = lm::GetLodestarExport(m_hModule, 1);
  ILodestarDownloader* library = create ? create() : nullptr;
  LodestarInitParams params{};
  params.nClientId = kClientId;
  params.nOne = 1;
  // A library that refuses its block cannot make tasks: as unusable as one never made.
  if (library && !library->Initialize(&params)) {
    library->Release();
    library = nullptr;
  }
  if (!library) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[lodestar] create lodestar module fail.");
    return false;
  }
  library->SetRetryCount(5);
  library->SetProgressInterval(1);
  library->SetCallBack(this);
  library->SetMaxRunningTasks(2);
  m_pLibrary = library;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[lodestar] init lodestar success.");
  return true;
}

int LodestarWrapper::AddTask(const std::string& url, const std::string& savePath, ITask* callback) {
  const size_t separator = savePath.find_last_of("/\\");
  if (separator != std::string::npos) {
    // A separator in first place names the root, which is there.
    const std::string folder = savePath.substr(0, separator == 0 ? 1 : separator);
    if (CreateDirs(folder) != 0 && callback) callback->OnTaskFail(-1, kLodestarFolderFailCode);
  }
  // The system's code page is UTF-8 here: the save path goes to the library as it is.
  if (!m_pLibrary) return -1;
  const int taskId = m_pLibrary->CreateTask(url.c_str(), savePath.c_str(), 1, 0, 0);
  // A refused task has no reports to receive.
  if (taskId < 0) return taskId;
  m_pLibrary->StartTask(taskId);
  if (callback) m_taskCallbacks[taskId] = callback;
  return taskId;
}

void LodestarWrapper::Tick(double) {
  if (m_pLibrary) m_pLibrary->DeliverReports();
}

bool LodestarWrapper::HasTaskCallback(int taskId) const {
  auto it = m_taskCallbacks.find(taskId);
  return it != m_taskCallbacks.end() && it->second;
}

void LodestarWrapper::ClearTaskCallback(int taskId) { m_taskCallbacks.erase(taskId); }

void LodestarWrapper::OnDownloadTaskStatus(int taskId, int state, LodestarTaskInfo* info) {
  int percent = 0;
  int speed = 0;
  if (info) {
    percent = LodestarPercent(*info);
    speed = info->nSpeed;
    if (speed != 0) LM_LOG(NOVA::LOG_DEBUG, "GAME", "SPEED:%d", speed);
  }
  auto it = m_taskCallbacks.find(taskId);
  if (it == m_taskCallbacks.end() || !it->second) return;
  // A copy: the callback may add or clear tasks.
  ITask* callback = it->second;
  if (state == kLodestarStateFinished) {
    callback->OnTaskFinish(taskId, speed);
  } else {
    callback->OnTaskProgress(taskId, percent, speed);
  }
}

void LodestarWrapper::OnDownloadTaskFail(int taskId, int errorCode) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", " DownlaodTaskFail, taskid: %d, errorcod: %d ", taskId, errorCode);
  auto it = m_taskCallbacks.find(taskId);
  if (it == m_taskCallbacks.end() || !it->second) return;
  ITask* callback = it->second;
  callback->OnTaskFail(taskId, errorCode);
}

void LodestarWrapper::OnSwitchToSkiffDownload(int) { LM_LOG(NOVA::LOG_DEBUG, "GAME", "OnSwitchToSkiffDownload"); }

int LodestarWrapper::CreateDirs(const std::string& path) {
  if (path.size() > kLodestarMaxDirsPath) return -1;
  return CreateDirectoryRecursive(path) ? 0 : -1;
}
