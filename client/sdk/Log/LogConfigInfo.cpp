// Log configuration with its lock and the handle through which logging threads reach it.
#include "sdk/Log/LogConfigInfo.h"

#include <mutex>
#include <vector>

namespace NOVA {

CLogConfigInfo::CLogConfigInfo() : m_pLock(std::make_unique<LMMutex>(LMMutex::kRecursive)) {}

CLogConfigInfo::~CLogConfigInfo() = default;

std::string CLogConfigInfo::GetLevelName() const {
  LMAutoLock lock(m_pLock.get());
  return m_strLevelName;
}

std::string CLogConfigInfo::GetNovaLevelName() const {
  LMAutoLock lock(m_pLock.get());
  return m_strNovaLevelName;
}

std::string CLogConfigInfo::GetStrategyName() const {
  LMAutoLock lock(m_pLock.get());
  return m_strStrategyName;
}

std::string CLogConfigInfo::GetStrategyLevelName() const {
  LMAutoLock lock(m_pLock.get());
  return m_strStrategyLevelName;
}

bool CLogConfigInfo::IsModuleEnabled(const char* tag) const {
  if (!tag) return false;
  LMAutoLock lock(m_pLock.get());
  if (m_modules.empty()) return false;
  return m_modules.count(tag) != 0;
}

void CLogConfigInfo::SetLevelName(const std::string& name) {
  LMAutoLock lock(m_pLock.get());
  m_strLevelName = name;
}

void CLogConfigInfo::SetNovaLevelName(const std::string& name) {
  LMAutoLock lock(m_pLock.get());
  m_strNovaLevelName = name;
}

void CLogConfigInfo::SetStrategyName(const std::string& name) {
  LMAutoLock lock(m_pLock.get());
  m_strStrategyName = name;
}

void CLogConfigInfo::SetStrategyLevelName(const std::string& name) {
  LMAutoLock lock(m_pLock.get());
  m_strStrategyLevelName = name;
}

void CLogConfigInfo::ClearModules() {
  LMAutoLock lock(m_pLock.get());
  m_modules.clear();
}

void CLogConfigInfo::AddModule(const std::string& tag) {
  LMAutoLock lock(m_pLock.get());
  m_modules.insert(tag);
}

namespace {

// Never destroyed: threads and static destructors may still log while the program exits.
std::mutex& PublishMutex() {
  static auto* m = new std::mutex;
  return *m;
}

std::shared_ptr<CLogConfigInfo>& PublishedConfig() {
  static auto* config = new std::shared_ptr<CLogConfigInfo>;
  return *config;
}

// Counts the publications, so a thread can tell that the handle it keeps is still current.
std::atomic<uint64_t> gPublications{1};

}  // namespace

std::shared_ptr<CLogConfigInfo> CurrentLogConfig() {
  std::lock_guard<std::mutex> lock(PublishMutex());
  auto& config = PublishedConfig();
  // Before any data store exists the defaults apply.
  if (!config) {
    config = std::make_shared<CLogConfigInfo>();
    gPublications.fetch_add(1, std::memory_order_release);
  }
  return config;
}

namespace {

// The handle a thread keeps. Its destructor runs when the thread ends (for the main thread
// before the exit handlers run), and logging may still come after it.
struct KeptConfig {
  std::shared_ptr<CLogConfigInfo> config;
  uint64_t at = 0;
  ~KeptConfig();
};

thread_local bool tKeptGone = false;  // trivially destructible: readable after the handle died

KeptConfig::~KeptConfig() { tKeptGone = true; }

// What threads read after their kept handle ended: every configuration handed out that way
// stays alive for good (one per publication at most), so no later publication frees it under
// a reader.
const CLogConfigInfo& LateLogConfig() {
  static auto* readers = new std::vector<std::shared_ptr<CLogConfigInfo>>;
  std::shared_ptr<CLogConfigInfo> current = CurrentLogConfig();
  std::lock_guard<std::mutex> lock(PublishMutex());
  if (readers->empty() || readers->back() != current) readers->push_back(current);
  return *current;
}

}  // namespace

const CLogConfigInfo& ThreadLogConfig() {
  if (tKeptGone) return LateLogConfig();
  thread_local KeptConfig kept;
  // Read before the handle: a publication in between leaves the count behind, and the next
  // call takes the handle again.
  const uint64_t now = gPublications.load(std::memory_order_acquire);
  if (now != kept.at || !kept.config) {
    kept.config = CurrentLogConfig();
    kept.at = now;
  }
  return *kept.config;
}

void PublishLogConfig(std::shared_ptr<CLogConfigInfo> config) {
  std::lock_guard<std::mutex> lock(PublishMutex());
  PublishedConfig() = std::move(config);
  gPublications.fetch_add(1, std::memory_order_release);
}

}  // namespace NOVA
