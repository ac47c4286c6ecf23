// The download component: slots, tasks, unpack jobs and the requesters of recorded resources.
#include "Download/Source/LMDownloadManager.h"

#include <algorithm>
#include <utility>

#include "Download/Source/Decompress/DecompressWorkItem.h"
#include "Download/Source/Kiln/WorkQueue.h"
#include "Download/Source/LodestarWrapper.h"
#include "framework/PathFunctions.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LMLog.h"

namespace {

// Unpack ids are process-wide: the first job is 10001.
int g_nextUnpackId = 10000;

// The work items report to the manager that queued them through this relay, so that a job
// which ends after its manager is gone (the registry made a new one) is dropped instead of
// reaching a deleted object. Main thread only, as the completions are.
class UnpackRelay : public IDecompressCallback {
public:
  void Add(int unpackId, LMDownloadManager* manager) { m_owners[unpackId] = manager; }
  void Forget(const LMDownloadManager* manager) {
    for (auto it = m_owners.begin(); it != m_owners.end();) it = it->second == manager ? m_owners.erase(it) : ++it;
  }
  void OnDecompressFinish(int result, int unpackId) override {
    auto it = m_owners.find(unpackId);
    if (it == m_owners.end()) return;
    LMDownloadManager* manager = it->second;
    m_owners.erase(it);
    manager->OnDecompressFinish(result, unpackId);
  }
  // Abandoned jobs name their archive, not their id: every manager still here hears it (there
  // is one in the program).
  void onDecompressFail(int code, const std::string& name) override {
    std::vector<LMDownloadManager*> managers;
    for (const auto& owner : m_owners)
      if (std::find(managers.begin(), managers.end(), owner.second) == managers.end()) managers.push_back(owner.second);
    for (LMDownloadManager* manager : managers) manager->onDecompressFail(code, name);
  }

private:
  std::map<int, LMDownloadManager*> m_owners;
};

UnpackRelay& Relay() {
  static UnpackRelay* relay = new UnpackRelay();  // outlives every manager and queued job
  return *relay;
}

// Where packages are saved and unpacked and the record book is kept: the program folder when the
// program runs from a folder it may write (a build tree, a portable copy), else the user's data
// folder, where an installed program writes its other files too: never under its prefix.
std::string Root() { return lm::WritableDir(); }

int SlotOf(int priority) { return std::min(std::max(priority - 1, 0), LMDownloadManager::kSlotCount - 1); }

}  // namespace

LMDownloadManager::LMDownloadManager()
    : m_pLibrary(LodestarWrapper::GetInstance()), m_recordBook(Root() + "DownLoadRecord.ini") {}

LMDownloadManager::LMDownloadManager(const std::string& recordFile, LodestarWrapper* library)
    : m_pLibrary(library), m_recordBook(recordFile) {}

LMDownloadManager::~LMDownloadManager() {
  if (m_bBookRead) m_recordBook.SaveRecords();
  for (const auto& task : m_tasks) m_pLibrary->ClearTaskCallback(task.first);
  Relay().Forget(this);
}

void LMDownloadManager::Initialize() {
  m_recordBook.LoadRecords();
  m_bBookRead = true;
  Kiln::CWorkQueue* queue = Kiln::CWorkQueue::GetInstance();
  queue->Init(0, 0);
  m_ticker.AddTick(queue);
  // The library's reports reach the tasks on this thread, once per frame.
  m_ticker.AddTick(m_pLibrary);
  m_bReady = m_pLibrary->Init();
  if (!m_bReady) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Initialize]: [[Download]] Init Lodestar failed!");
}

void LMDownloadManager::SetCallbacks(UnpackedCallback unpacked, ProgressCallback progress,
                                     DownloadedCallback downloaded) {
  m_unpacked = std::move(unpacked);
  m_progress = std::move(progress);
  m_downloaded = std::move(downloaded);
}

bool LMDownloadManager::Download(DownloadRequest request) {
  if (!m_bReady) return false;
  if (request.strSaveName.empty()) request.strSaveName = request.strFileName;
  if (request.bUnpack) {
    m_unpackTargets[request.strSaveName] = request.strFolder;
    request.strFolder = "Download";
  }
  // A slot is busy with the save name of its download: the end of a task is known by that
  // name, so a request whose save name differs from its file name still frees its slot.
  const int slot = SlotOf(request.nPriority);
  if (m_busyNames[slot].empty()) {
    StartTask(request.strSaveName, request.strFolder, request.strBaseUrl + request.strFileName);
    m_busyNames[slot] = request.strSaveName;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[Download]: [[Download]] add download! name=%s", request.strFileName.c_str());
  } else {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[Download]: [[Download]] other task doing, in queue! name=%s",
           request.strFileName.c_str());
    m_waiting[slot].push_back(std::move(request));
  }
  return m_bReady;
}

void LMDownloadManager::StartTask(const std::string& saveName, const std::string& folder, const std::string& url) {
  const std::string savePath = JoinPath(Root() + folder, saveName);
  const int taskId = m_pLibrary->AddTask(url, savePath, this);
  m_tasks.emplace(taskId, saveName);  // a task id met before keeps its first name
}

std::string LMDownloadManager::NameOfTask(int taskId) const {
  auto it = m_tasks.find(taskId);
  return it == m_tasks.end() ? std::string() : it->second;
}

void LMDownloadManager::update(double dt) { m_ticker.Tick(dt); }

void LMDownloadManager::OnTaskProgress(int taskId, int percent, int speed) {
  (void)speed;
  if (m_progress) m_progress(NameOfTask(taskId), percent);
}

void LMDownloadManager::OnTaskFinish(int taskId, int speed) {
  (void)speed;
  const std::string name = NameOfTask(taskId);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[OnTaskFinish]: [[Download]] %s done!", name.c_str());
  if (m_downloaded) m_downloaded(name);
  AdvanceSlots(name, "OnTaskFinish");
  auto target = m_unpackTargets.find(name);
  if (target != m_unpackTargets.end()) {
    StartDecompress(name, target->second);
    return;
  }
  // A recorded resource is downloaded without unpacking: it is there now.
  auto requester = m_requesters.find(name);
  if (requester != m_requesters.end() && requester->second) {
    m_recordBook.MarkRecordDone(name);
    AnswerReady(name, m_recordBook.FindRecord(name));
  }
}

void LMDownloadManager::AdvanceSlots(const std::string& saveName, const char* where) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (m_busyNames[slot] != saveName) continue;
    if (m_waiting[slot].empty()) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[%s]: [[Download]] no task left!", where);
      m_busyNames[slot].clear();
      continue;
    }
    DownloadRequest next = std::move(m_waiting[slot].front());
    m_waiting[slot].pop_front();
    StartTask(next.strSaveName, next.strFolder, next.strBaseUrl + next.strFileName);
    m_busyNames[slot] = next.strSaveName;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[%s]: [[Download]] add task %s!", where, saveName.c_str());
  }
}

void LMDownloadManager::StartDecompress(const std::string& name, const std::string& folder) {
  const std::string exe = Root();
  const int unpackId = ++g_nextUnpackId;
  m_unpackJobs[unpackId] = name;
  Relay().Add(unpackId, this);
  // With an empty folder the package is unpacked into the program folder itself.
  Kiln::CWorkQueue::GetInstance()->AddWorkItem(
      new Kiln::DecompressWorkItem(JoinPath(exe + "Download", name), exe + folder, &Relay(), unpackId));
}

void LMDownloadManager::OnDecompressFinish(int result, int unpackId) {
  auto job = m_unpackJobs.find(unpackId);
  if (job == m_unpackJobs.end()) return;
  const std::string name = job->second;
  m_unpackJobs.erase(job);
  const std::string path = Root() + m_unpackTargets[name];
  if (result == 1) {
    if (m_unpacked) m_unpacked(path, name);
    m_recordBook.MarkRecordDone(name);
    AnswerReady(name, m_recordBook.FindRecord(name));
    return;
  }
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "[OnDecompressFinish]: [[Download]] Decompress failed! path:%s name:%s", path.c_str(),
         name.c_str());
  // The resource is not there: its record stays pending and its requester hears of the failure.
  AnswerFailed(name, m_recordBook.FindRecord(name).ResName, kUnpackFailedCode);
}

void LMDownloadManager::onDecompressFail(int code, const std::string& name) {
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onDecompressFail]: [[Download]] decompress failed! code=%d name=%s", code,
         name.c_str());
}

void LMDownloadManager::OnTaskFail(int taskId, int code) {
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "[OnTaskFail]: [[Download]] download failed! code=%d", code);
  // -1: the save folder could not be made; the task itself may still come.
  if (taskId == -1) return;
  const std::string name = NameOfTask(taskId);
  const DownloadRecord record = m_recordBook.FindRecord(name);
  if (m_pLibrary->HasTaskCallback(taskId)) m_pLibrary->ClearTaskCallback(taskId);
  AnswerFailed(name, record.ResName, code);
  // The slot goes on with its next request instead of staying busy with the failed one for the
  // rest of the run.
  AdvanceSlots(name, "OnTaskFail");
}

void LMDownloadManager::AnswerReady(const std::string& name, const DownloadRecord& record) {
  auto it = m_requesters.find(name);
  if (it == m_requesters.end() || !it->second) return;
  ResourceRequester* requester = it->second;
  it->second = nullptr;
  requester->OnResourceReady(record.ResName.c_str(), record.ResLocation.c_str());
}

void LMDownloadManager::AnswerFailed(const std::string& name, const std::string& resName, int code) {
  auto it = m_requesters.find(name);
  if (it == m_requesters.end() || !it->second) return;
  ResourceRequester* requester = it->second;
  it->second = nullptr;
  requester->OnResourceFailed(resName.c_str(), code);
}

void LMDownloadManager::ObtainResource(const char* name, ResourceRequester* requester) {
  if (!requester || !name) return;
  const DownloadRecord record = m_recordBook.FindRecord(name);
  if (record.ResID == -1) {
    requester->OnResourceFailed(name, 0);
    return;
  }
  if (m_recordBook.IsRecordDone(name)) {
    requester->OnResourceReady(name, record.ResLocation.c_str());
    return;
  }
  // An entry left by an answered requester is taken by the new one; a requester still waiting
  // keeps its place and this one is not registered.
  ResourceRequester*& waiting = m_requesters[record.ResName];
  if (!waiting) waiting = requester;
  m_recordBook.AddPendingRecord(record);
  StartTask(record.ResName, record.ResLocation, record.TargetUrl);
}
