// Log configuration with its lock and the handle through which logging threads reach it.
#include "sdk/Log/LogConfigInfo.h"

#include <mutex>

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

const CLogConfigInfo& ThreadLogConfig() {
  thread_local std::shared_ptr<CLogConfigInfo> kept;
  thread_local uint64_t keptAt = 0;
  // Read before the handle: a publication in between leaves the count behind, and the next
  // call takes the handle again.
  const uint64_t now = gPublications.load(std::memory_order_acquire);
  if (now != keptAt || !kept) {
    kept = CurrentLogConfig();
    keptAt = now;
  }
  return *kept;
}

void PublishLogConfig(std::shared_ptr<CLogConfigInfo> config) {
  std::lock_guard<std::mutex> lock(PublishMutex());
  PublishedConfig() = std::move(config);
  gPublications.fetch_add(1, std::memory_order_release);
}

}  // namespace NOVA
