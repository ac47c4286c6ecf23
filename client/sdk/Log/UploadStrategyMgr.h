// The log-upload strategies of the signed-in account: offers them every record, adds, starts,
// stops and persists them, and resumes a server-ordered strategy at the next login.
#pragma once

#include <cstdint>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/Log/BaseUploadStrategy.h"
#include "sdk/Log/LMMutex.h"
#include "sdk/Log/LogUploadHooks.h"

namespace NOVA {

class LMLoggerService;

class UploadStrategyMgr : public ILogUploadStrategies {
public:
  enum Source : int { kSourceConfig = 1, kSourceServer = 2 };

  explicit UploadStrategyMgr(LMLoggerService* logger);
  // Destroys every strategy (closing its backup file).
  ~UploadStrategyMgr() override;
  UploadStrategyMgr(const UploadStrategyMgr&) = delete;
  UploadStrategyMgr& operator=(const UploadStrategyMgr&) = delete;

  // ILogUploadStrategies
  void SetGameId(uint16_t gameId) override { m_wGameId = gameId; }
  void OnLogRecord(LogRecord& record) override;
  void OnWriteRecord(LogRecord& record) override;
  void AddSvrStrategy(const UploadStrategyRecord& record) override;
  void SaveStrategy(BaseUploadStrategy* strategy) override;

  // The login's call once an account's login completed (value only reaches LoadStrategy);
  // uin 0 only logs. Without a resumed strategy the configuration is reloaded and applied.
  void RefreshStrategy(int value, uint32_t uin);
  // True when the account's stored strategy was resumed.
  bool LoadStrategy(int value, uint32_t uin);
  // Takes ownership; the strategy is destroyed when a working one of higher priority rejects it.
  void AddStrategy(std::unique_ptr<BaseUploadStrategy> strategy);
  std::string GetStrategyFilePath(uint32_t uin) const;

  // Reloads the report configuration files into the log configuration, when no stored
  // strategy was resumed at login (the report-server transaction provides it).
  void SetConfigReloader(std::function<void()> reloader) { m_fnReloadConfig = std::move(reloader); }

  // A strategy of the type with its default values (1 history, 2 time range, 3 key string), or null.
  std::unique_ptr<BaseUploadStrategy> CreateStrategy(int type) const;
  std::unique_ptr<BaseUploadStrategy> CreateStrategy(const UploadStrategyRecord& record) const;

  // Inspection (main thread): the strategies in the order they were added.
  size_t StrategyCount() const;
  BaseUploadStrategy* StrategyAt(size_t index) const;
  uint16_t GetGameId() const { return m_wGameId; }

private:
  LMLoggerService* m_pLogger;  // not owned
  uint16_t m_wGameId = 0;
  std::vector<std::unique_ptr<BaseUploadStrategy>> m_strategies;
  std::atomic<bool> m_bAnyStrategy{false};  // set once the list holds a strategy
  std::unique_ptr<LMMutex> m_pMatchLock;
  std::unique_ptr<LMMutex> m_pWriteLock;
  std::function<void()> m_fnReloadConfig;
};

}  // namespace NOVA
