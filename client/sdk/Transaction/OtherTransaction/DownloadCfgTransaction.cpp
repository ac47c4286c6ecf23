// Configuration download from the directory server's store.
#include "sdk/Transaction/OtherTransaction/DownloadCfgTransaction.h"

#include <cerrno>
#include <string>

#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"
#include "platform/BoundedFile.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/FileReplace.h"
#include "sdk/INIConfig.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Transaction/Command/DownloadCfgCommand.h"
#include "sdk/Transaction/Interface/BatchReportSnsTransaction.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {

constexpr const char* kDownloadCfgTransactionTag = "NOVA::DOWNLOADNOVACFG_LOG";
constexpr const char* kCopyTag = "NOVA::DOWNLOADCFG_LOG";

INovaComEventHandler* DownloadCfgHandler() { return CTransactionManager::GetInstance()->GetComEventHandler(); }

bool IsList(uint16_t stuffId) {
  return stuffId == CDownloadCfgTransaction::kHeronList || stuffId == CDownloadCfgTransaction::kGameSvrList;
}

// How a copy of a list over its generic name ended.
enum class CopyEnd { kCopied, kSame, kNoSource, kReadFailed, kWriteFailed };

// Reads the whole source (bounded like any configuration file) and replaces the destination
// only when every byte was read and written; on any failure the old destination stays.
CopyEnd CopyList(const std::string& src, const std::string& dst, int& error) {
  error = 0;
  if (src == dst) return CopyEnd::kSame;
  if (!DirUtil::isPathExist(src)) return CopyEnd::kNoSource;
  std::string bytes;
  errno = 0;
  if (!lm::ReadBoundedFile(lm::NativePath(src), CDownloadCfgCommand::kMaxStuffSize, bytes)) {
    error = errno;
    return CopyEnd::kReadFailed;
  }
  errno = 0;
  if (ReplaceFileContents(lm::NativePath(dst), bytes.data(), bytes.size()) != FileReplaceResult::kOk) {
    error = errno;
    return CopyEnd::kWriteFailed;
  }
  return CopyEnd::kCopied;
}

// The copy of one list with its log lines; the report text of how it ended.
std::string CopyNamedIsp(const char* op, const char* list, const std::string& src, const std::string& dst) {
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "%s called.", op);
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "%s SrcFile is %s, DstFile is %s", op, src.c_str(), dst.c_str());
  int error = 0;
  switch (CopyList(src, dst, error)) {
    case CopyEnd::kCopied: return "File=" + dst + "&bCopy=1";
    case CopyEnd::kSame:
      NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "%s SrcFile and DstFile is the same !", op);
      return "bSameFiel=1";
    case CopyEnd::kNoSource:
      NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "%s SrcFile %s can not open.", op, src.c_str());
      return "File=" + src + "&bExists=0";
    case CopyEnd::kReadFailed:
      NOVA_LOG(LOG_EVENT, kCopyTag, "%s cpy fail. read src:%s, errno:%d", list, src.c_str(), error);
      return "File=" + src + "&bOpenErr=" + std::to_string(error);
    case CopyEnd::kWriteFailed:
      NOVA_LOG(LOG_EVENT, kCopyTag, "%s cpy fail. write dst:%s, errno:%d", list, dst.c_str(), error);
      return "File=" + dst + "&bOpenErr=" + std::to_string(error);
  }
  return std::string();
}

}  // namespace

CDownloadCfgTransaction::CDownloadCfgTransaction() {
  CTransactionManager::GetInstance()->RegisterNotifyMsgID(this, kMsgId);
}

CDownloadCfgTransaction::~CDownloadCfgTransaction() {
  StopTimer();
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) manager->UnregisterNotifyHandler(this);
}

void CDownloadCfgTransaction::StopTimer() { LMRunLoop::DropTimer(m_unTimerId); }

std::unique_ptr<CMsgPara> CDownloadCfgTransaction::CreateMsgPara(uint16_t msgId) {
  if (msgId != kMsgId) return nullptr;
  return std::make_unique<AppDir::CRspAppDirStuffPara>();
}

void CDownloadCfgTransaction::OnHeronSvrConnected(int errorCode) {
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "OnHeronSvrConnected Errorcode: %d.", errorCode);
  StopTimer();
  if (errorCode != 0) return;
  DownloadCfg(kHeronList);
  DownloadCfg(kGameSvrList);
  // A period of 0 would ask for both lists at every frame.
  const uint32_t configured = CNovaDataMgr::GetInstance()->m_dwConfigUpdateInterval;
  const uint32_t period = configured != 0 ? configured : CNovaDataMgr::kDefaultConfigUpdateIntervalMs;
  NOVA_LOG(LOG_INFO, kDownloadCfgTransactionTag, "OnRecvMsg AppDir start update timer frq is: %d.",
           static_cast<int>(period));
  m_unTimerId = LMRunLoop::GetInstance()->AddTimer(period, true, this);
}

void CDownloadCfgTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId == 0 || timerId != m_unTimerId) return;
  if (CNovaDataMgr::GetInstance()->m_userInfo.nLoginStage == HALL_LOGGED_IN) {
    NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "onExecute update NOVA Stuff Config.");
    DownloadCfg(kHeronList);
    DownloadCfg(kGameSvrList);
    return;
  }
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "onExecute not in hall.stop Config Check Timer");
  StopTimer();
}

std::string CDownloadCfgTransaction::GetFileName(uint16_t stuffId, int kind) {
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "GetFileName stuffID is %d, enmType is %d", stuffId, kind);
  if (stuffId == kHeronList) return CIPChoiceMgr::GetInstance()->GetHallHeronListFileName(kind);
  if (stuffId == kGameSvrList) return CIPChoiceMgr::GetInstance()->GetGameSvrListFileName(kind);
  return std::string();
}

void CDownloadCfgTransaction::DownloadCfg(uint16_t stuffId) {
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "DownloadCfg stuffId is %d", stuffId);
  const std::string fileName = GetFileName(stuffId, CIPChoiceMgr::kNameChecked);
  // The sequence names the list when its answer carries no stuff (a time-out, a bad answer).
  uint32_t sequence = 0;
  const int rc = CDownloadCfgCommand::DownloadCfg(stuffId, fileName, this, &sequence, -1, true);
  if (rc == 0) {
    m_pendingSequence[sequence] = stuffId;
    return;
  }
  if (INovaComEventHandler* handler = DownloadCfgHandler())
    handler->OnResponseDownloadCfgEnd(rc, stuffId, std::string(), false);
}

int CDownloadCfgTransaction::DownloadCfg(const CfgDownloadRequest& request) {
  return RequestStuff(request.wStuffId, request.strFileName, request.nTimeoutMs, request.pSequenceOut);
}

int CDownloadCfgTransaction::RequestStuff(uint16_t stuffId, const std::string& fileName, int timeoutMs,
                                          uint32_t* sequenceOut) {
  if (m_pendingStuff.count(stuffId) != 0) return kPending;
  if (timeoutMs == 0) return kZeroTimeout;
  if (timeoutMs == -1) timeoutMs = static_cast<int>(CNovaDataMgr::GetInstance()->m_svrConfig.dwHeronProtocolTimeout);
  uint32_t sequence = 0;
  const int rc = CDownloadCfgCommand::DownloadCfg(stuffId, fileName, this, &sequence, timeoutMs, false);
  if (sequenceOut) *sequenceOut = sequence;
  if (rc != 0) return rc;
  m_pendingStuff[stuffId] = PendingStuff{stuffId, fileName};
  m_pendingSequence[sequence] = stuffId;
  return 0;
}

bool CDownloadCfgTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr || msg->m_stHead.shMsgID != kMsgId) return true;
  uint16_t stuffId = 0;
  std::string fileName;
  bool saved = false;
  int code = result;
  if (result == 0) {
    CfgStuffItem item;
    code = CDownloadCfgCommand::DecodeStuffAnswer(msg, item);
    if (code == 0) {
      stuffId = item.wStuffId;
      code = IsList(stuffId) ? OnRecvServerList(item, fileName, saved) : OnRecvNormalCfg(item, fileName, saved);
    }
  }

  // A time-out carries no stuff id of its own: its sequence number names the request.
  auto seq = m_pendingSequence.find(msg->m_stHead.unSequence);
  if (seq != m_pendingSequence.end()) {
    if (stuffId == 0) stuffId = seq->second;
    m_pendingSequence.erase(seq);
  }
  m_pendingStuff.erase(stuffId);

  if (IsList(stuffId)) {
    std::string& report = stuffId == kHeronList ? m_strHeronReport : m_strGameSvrReport;
    if (result != 0) {
      report = "RecvError:" + std::to_string(result);
    } else if (code != 0) {
      report = "RetError:" + std::to_string(code);
    }
    // Only a failure is an abnormal event.
    if (result != 0 || code != 0) {
      if (IMonitorTransaction* monitor = Transactions().Monitor()) {
        const std::string text = "StuffID=" + std::to_string(stuffId) + (result != 0 ? "&RecvErr." : "&DecodeErr.");
        monitor->ReportMonitor(8000, 80007, 0, 0, result != 0 ? result : code, "", text, "");
      }
    }
  }
  if (INovaComEventHandler* handler = DownloadCfgHandler()) {
    handler->OnResponseDownloadCfgEnd(result != 0 ? result : code, stuffId, fileName, saved);
  }
  return true;
}

int CDownloadCfgTransaction::OnRecvServerList(const CfgStuffItem& item, std::string& fileName, bool& saved) {
  const uint16_t stuffId = item.wStuffId;
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "OnRecvMsg AppDir stuffId: %d, contentLen: %u", stuffId, item.dwSize);
  if (item.dwSize == 0) return 0;  // the copy held is current
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "OnRecvMsg AppDir stuffId: %d, contentLen: %u, decodeRet: %d.",
           stuffId, item.dwSize, 0);
  SaveNetIdent(item.wIsp, item.iZoneId, stuffId);
  fileName = GetFileName(stuffId, CIPChoiceMgr::kNameUnchecked);
  const int code = CDownloadCfgCommand::SaveCfg(fileName, item.pData.get(), static_cast<int>(item.dwSize), stuffId);
  if (code != 0) {
    fileName = GetFileName(stuffId, CIPChoiceMgr::kNameChecked);
    return code;
  }
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "save success for %s, result: %d", fileName.c_str(), code);
  saved = true;
  if (stuffId == kHeronList) {
    m_strHeronReport = CopyHallHeronListNamedIsp();
    CHeronSvrConfigParser::GetInstance()->ParsePrivateConfig();
    if (IBatchReportSnsTransaction* batch = Transactions().BatchReportSns()) batch->RefreshConfig();
  } else {
    m_strGameSvrReport = "File=" + fileName + "&nBuffSize=" + std::to_string(item.dwSize) +
                         "&bSaveRet=" + std::to_string(code) + "&" + CopyGameSvrListNamedIsp();
  }
  return code;
}

int CDownloadCfgTransaction::OnRecvNormalCfg(const CfgStuffItem& item, std::string& fileName, bool& saved) {
  auto it = m_pendingStuff.find(item.wStuffId);
  if (it == m_pendingStuff.end()) return kNotPending;
  fileName = it->second.strFileName;
  if (item.dwSize == 0) {
    NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "OnRecvNormalCfg zero buffer");
    return 0;
  }
  if (!item.pData) return kNotPending;
  saved = true;
  return CDownloadCfgCommand::SaveCfg(fileName, item.pData.get(), static_cast<int>(item.dwSize), item.wStuffId);
}

void CDownloadCfgTransaction::SaveNetIdent(uint16_t isp, int32_t zoneId, uint16_t stuffId) {
  NOVA_LOG(LOG_EVENT, kDownloadCfgTransactionTag, "SaveNetIdent stuffID is %d, ISP is %d, ZoneID is %d", stuffId, isp,
           zoneId);
  // Beside the lists, where the list-name functions read it.
  const std::string path =
      DirUtil::getResourceDir() + (stuffId == kHeronList ? "HallHeronNetIdent.ini" : "GameSvrNetIdent.ini");
  INIConfig ini;
  // A file that exists but does not read is left alone; a missing one is made.
  if (DirUtil::isPathExist(path) && !ini.Open(path)) return;
  const std::string ident = CIPChoiceMgr::GetInstance()->GetNetIdentString();
  ini.SetIntValue(ident, "ISP", isp);
  ini.SetIntValue(ident, "ZoneID", zoneId);
  ini.Save(path);
}

std::string CDownloadCfgTransaction::CopyHallHeronListNamedIsp() {
  const std::string root = DirUtil::getResourceDir();
  return CopyNamedIsp("CopyHallHeronListNamedIsp", "hallSvrList",
                      root + GetFileName(kHeronList, CIPChoiceMgr::kNameUnchecked),
                      root + std::to_string(CNovaDataMgr::GetInstance()->m_userInfo.wGameId) + ".xml");
}

std::string CDownloadCfgTransaction::CopyGameSvrListNamedIsp() {
  const std::string root = DirUtil::getResourceDir();
  return CopyNamedIsp(
      "CopyGameSvrListNamedIsp", "gameSvrList", root + GetFileName(kGameSvrList, CIPChoiceMgr::kNameChecked),
      root + "GameSvrList_account" + std::to_string(CNovaDataMgr::GetInstance()->m_loginResult.nAccountType) + ".ini");
}

}  // namespace NOVA
