// The logger's settings: level names, always-passing module tags, batching and timer values,
// the age limit of log files, the report hello interval and the configured upload strategy.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "sdk/Log/LMMutex.h"

namespace NOVA {

// What a log-upload strategy is built from (filled from the "Upload" settings or by a
// report-server command).
struct UploadStrategyRecord {
  int32_t nSource = 3;  // 1 the local configuration, 2 the report server
  int32_t nType = 0;    // 1 history, 2 time range, 3 key string
  uint32_t uStartTime = 0;
  uint32_t uEndTime = 0;
  uint32_t uMaxFileSize = 1024000;
  uint8_t bOnlyWifi = 0;
  int32_t nLogLevel = 5;
  std::string strKeyString;
  int32_t nUploadTimes = 1;
  int32_t nFrontSeconds = 10;
  int32_t nTailSeconds = 10;
  int32_t nTimeMaxSpan = 300;
};

class CLogConfigInfo {
public:
  CLogConfigInfo();
  virtual ~CLogConfigInfo();
  CLogConfigInfo(const CLogConfigInfo&) = delete;
  CLogConfigInfo& operator=(const CLogConfigInfo&) = delete;

  // Text reads, each a copy taken under the lock (any thread).
  std::string GetLevelName() const;
  std::string GetNovaLevelName() const;
  std::string GetStrategyName() const;
  std::string GetStrategyLevelName() const;
  // Exact, case-sensitive membership of the module set.
  bool IsModuleEnabled(const char* tag) const;

  // Writers used by the configuration reader (main thread).
  void SetLevelName(const std::string& name);
  void SetNovaLevelName(const std::string& name);
  void SetStrategyName(const std::string& name);
  void SetStrategyLevelName(const std::string& name);
  void ClearModules();
  void AddModule(const std::string& tag);

  // Written on the main thread while a configuration loads; read anywhere, so each is atomic.
  std::atomic<int32_t> m_nCacheCapacity{10240};  // bytes of pending records handed to the writer at once
  std::atomic<int32_t> m_nFlushInterval{10000};  // ms between flushes of the pending records
  std::atomic<int32_t> m_nOutOfDate{7};          // days after which log files are deleted
  std::atomic<int32_t> m_nHelloInterval{10000};  // ms between report-server hellos
  std::atomic<int32_t> m_nStrategyParam{0};
  UploadStrategyRecord m_upStrategy;   // main thread only
  std::atomic<bool> m_bUpload{false};  // an "Upload" element was read

private:
  std::unique_ptr<LMMutex> m_pLock;
  std::string m_strLevelName = "debug";
  std::set<std::string> m_modules;
  std::string m_strStrategyName = "FileSize";
  std::string m_strNovaLevelName = "debug";
  std::string m_strStrategyLevelName = "max";
};

// The log configuration in force. Logging threads read it through this shared handle, so the
// data store may be deleted and rebuilt on the main thread while other threads log.
std::shared_ptr<CLogConfigInfo> CurrentLogConfig();
// The configuration in force as this thread last took it, taken again only after a new one
// was published: for the reads of every log call. Valid until this thread's next call.
const CLogConfigInfo& ThreadLogConfig();
// Installs the configuration of a new data store (main thread).
void PublishLogConfig(std::shared_ptr<CLogConfigInfo> config);

}  // namespace NOVA
