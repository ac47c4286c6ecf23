// NOVA::CDownloadCfgTransaction: keeps the configuration files of the directory server's
// store up to date. The directory-server list (stuff 502) and the game-server list (400) are
// asked for on every directory connection and then every update period while logged in;
// other stuff on the game side's request. A received list is saved under the current
// network's name, the network identity is recorded, and the list is copied under its generic
// name; a received directory-server list is put into use at once.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/DownloadCfgTransaction.h"

namespace NOVA {

struct CfgStuffItem;

class CDownloadCfgTransaction : public IDownloadCfgTransaction,
                                public IBaseTransaction,
                                public IRunLoopObserver,
                                public NOVASingleton<CDownloadCfgTransaction> {
public:
  static constexpr uint16_t kMsgId = 10401;
  static constexpr uint16_t kHeronList = 502;
  static constexpr uint16_t kGameSvrList = 400;
  static constexpr int kPending = 123070016;
  static constexpr int kNotPending = 123070017;
  static constexpr int kZeroTimeout = 123070018;

  // Registers 10401 as a notification of this transaction.
  CDownloadCfgTransaction();
  ~CDownloadCfgTransaction() override;

  // Success (0) asks for both lists and (re)starts the update timer.
  void OnHeronSvrConnected(int errorCode) override;
  // Other stuff: 0, 123070016 while the id is pending, 123070018 for a time-out of 0, or the
  // download command's error.
  int DownloadCfg(const CfgDownloadRequest& request) override;
  int RequestStuff(uint16_t stuffId, const std::string& fileName, int timeoutMs, uint32_t* sequenceOut);
  // One of the two lists, forced past the directory login; a failed request is reported at once.
  void DownloadCfg(uint16_t stuffId);

  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // The list's file name of that kind (0 checked, 1 unchecked), relative to the resource
  // folder; empty for other stuff.
  static std::string GetFileName(uint16_t stuffId, int kind);
  // Records provider and zone under the current network identity in the list's identity file.
  static void SaveNetIdent(uint16_t isp, int32_t zoneId, uint16_t stuffId);
  // Copies the current list over its generic name; the report text of the copy.
  static std::string CopyHallHeronListNamedIsp();
  static std::string CopyGameSvrListNamedIsp();

  // The last download report of each list, for the connections' reports.
  const std::string& GetHeronListReport() const { return m_strHeronReport; }
  const std::string& GetGameSvrListReport() const { return m_strGameSvrReport; }
  uint32_t GetTimerId() const { return m_unTimerId; }
  bool IsPending(uint16_t stuffId) const { return m_pendingStuff.count(stuffId) != 0; }

private:
  struct PendingStuff {
    uint16_t wStuffId = 0;
    std::string strFileName;
  };

  int OnRecvServerList(const CfgStuffItem& item, std::string& fileName, bool& saved);
  int OnRecvNormalCfg(const CfgStuffItem& item, std::string& fileName, bool& saved);
  void StopTimer();

  std::map<uint16_t, PendingStuff> m_pendingStuff;
  std::map<uint32_t, uint16_t> m_pendingSequence;
  uint32_t m_unTimerId = 0;
  std::string m_strGameSvrReport;
  std::string m_strHeronReport;
};

}  // namespace NOVA
