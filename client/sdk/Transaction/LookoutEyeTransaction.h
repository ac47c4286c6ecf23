// NOVA::CLookoutEyeTransaction: the client's side of the report server. Announces the digests
// of the SDK's five configuration files in a periodic hello, stores the files the server pushes,
// hands the two hand-over texts to their reader, turns the server's log-upload order into an
// upload strategy and keeps the account the report service speaks for in a small file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"
#include "sdk/Transaction/BaseTransaction.h"

namespace LookoutEye {
struct TCfgFileInfo;
struct CNotifyCmdCfgMultiFile;
}  // namespace LookoutEye

namespace NOVA {

class IReportService;
class LMDataStream;
class LMLoggerService;

// The SDK XML configuration as this transaction drives it: one navigator opened around each
// round of reading, the combined-configuration switch read into the data store, then the files
// of the indexes below parsed into the data store and the log configuration.
class ISdkConfigReader {
public:
  virtual void OpenXmlContext() = 0;
  virtual bool ReadZeroConfigSwitch() = 0;
  virtual void ParseConfigInfos(int index) = 0;
  virtual void CloseXmlContext() = 0;

protected:
  ~ISdkConfigReader() = default;
};

class CLookoutEyeTransaction : public NOVASingleton<CLookoutEyeTransaction>,
                               public IBaseTransaction,
                               public IRunLoopObserver {
public:
  static constexpr uint16_t kHelloMsgId = 20402;
  static constexpr uint16_t kConfigNotifyMsgId = 20403;  // ID_S2C_NOTIFE_LOOKOUTEYE_CONFIG_MULTI_FILE
  static constexpr int kReportSvrKind = 2;
  static constexpr int kHelloTimeoutMs = 8000;
  static constexpr int kDefaultHelloIntervalMs = 10000;
  static constexpr int kDigestLen = 16;
  static constexpr size_t kMaxOpenIdLen = 128;

  // Configuration indexes as the server numbers them; 0 to 4 are files with a digest slot.
  enum EConfigIndex : int {
    kLookoutEyeConfig = 0,
    kLogStrategyConfig = 1,
    kUpgradeConfig = 2,
    kReportConfig = 3,
    kNovaConfig = 4,
    kConfigFileCount = 5,
    kVireoHeronConfig = 5,
    kVireoGameSvrConfig = 6,
  };
  enum EHelloKind : int { kHelloConfig = 0, kHelloVireo = 1 };

  static constexpr const char* kAccountFileName = "LookoutEyeUserInfo.dat";

  // Registers for the configuration notification.
  CLookoutEyeTransaction();
  // Removes the hello timer.
  ~CLookoutEyeTransaction() override;

  // Run by the SDK service's start-up: registers for the configuration notification with the
  // current transaction manager (once per manager), loads configuration, account and digests,
  // sends the first hello and starts the hello timer.
  void StartLookoutEyeService();
  void StopLookoutEyeService();
  // Run by the login when authentication succeeded.
  void SetLookoutEyeAccountInfo(uint32_t uin, const std::string& openId, int32_t accountType);
  // Run by the logout that also ends the report account: deletes the account file.
  void ClearUserInfo();
  // Stores the five paths in the data store and parses the files the switch selects.
  void ReloadConfigFiles();
  // 0 or the send error; kind 1 is the hand-over request, any other kind the configuration hello.
  int SendHello(int kind);
  // Asks for the hand-over texts when hand-over is on and an update is due.
  void RequestVireoConfig();

  // IBaseTransaction: the configuration notification. Always true.
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
  // IRunLoopObserver: the hello timer.
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // This transaction as the SDK service and the transaction manager reach it (made on first
  // use of an operation).
  static IReportService* GetReportService();

  // Makes a logger load its configuration, at start-up and when the login refreshes the
  // upload strategies, through this transaction's ReloadConfigFiles.
  static void AttachLogger(LMLoggerService* logger);

  // Where the transaction reads configuration and whose levels and upload strategies it
  // feeds; null restores the defaults (the SDK XML configuration, the program's logger).
  void SetConfigReader(ISdkConfigReader* reader);
  void SetLogger(LMLoggerService* logger) { m_pLogger = logger; }

  // The account file's uin, open id and account type; false (nothing set) when it is damaged.
  static bool ReadUserInfo(LMDataStream& stream, uint32_t& uin, std::string& openId, int32_t& accountType);

  // The writable folder, "Log", the game id and the path separator.
  static std::string GetConfigDir();
  // File names of index 0 to 4; null for other indexes.
  static const char* ConfigFileName(int index);
  static const char* DigestFileName(int index);

  // State, for the SDK and its tests.
  const uint8_t* GetDigest(int index) const;  // null outside 0 to 4
  uint32_t GetUin() const { return m_unUin; }
  const std::string& GetOpenId() const { return m_strOpenId; }
  int32_t GetAccountType() const { return m_iAccountType; }
  uint32_t GetClientVersion() const { return m_unClientVersion; }
  uint32_t GetServiceStartTime() const { return m_unStartTime; }
  uint32_t GetHelloTimerId() const { return m_unHelloTimerId; }

private:
  void RegisterConfigNotify();
  void LoadUserInfo();
  bool SaveUserInfo();
  void LoadMD5();
  void HandleConfigNotify(const LookoutEye::CNotifyCmdCfgMultiFile& cmd);
  void OnConfigFile(const LookoutEye::TCfgFileInfo& entry);
  void OnVireoConfig(const LookoutEye::TCfgFileInfo& entry);
  // The entry's content inflated into its original length plus a zero byte, when it inflates
  // to exactly that length and matches the entry's digest.
  static bool InflateChecked(const LookoutEye::TCfgFileInfo& entry, std::vector<char>& out);
  void StartHelloTimer(int intervalMs);
  void RemoveHelloTimer();
  LMLoggerService* Logger();

  std::string m_strOpenId;
  uint32_t m_unUin = 0;
  int32_t m_iAccountType = 0;
  uint32_t m_unClientVersion = 0;
  uint32_t m_unStartTime = 0;
  uint8_t m_digests[kConfigFileCount][kDigestLen] = {};
  uint32_t m_unHelloTimerId = 0;
  ISdkConfigReader* m_pConfigReader;     // not owned; never null
  LMLoggerService* m_pLogger = nullptr;  // not owned
};

}  // namespace NOVA
