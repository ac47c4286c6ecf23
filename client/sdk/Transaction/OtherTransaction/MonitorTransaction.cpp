// The quality monitor: timing, sampling, the record queue, its state file and the batches.
#include "sdk/Transaction/OtherTransaction/MonitorTransaction.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>

#include "gen/sdk/ReportMsgPara/ReportMsgPara.h"
#include "platform/ApnAdapter.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/FileReplace.h"
#include "sdk/INIConfig.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kMonitorTransactionTag = "NOVA::MONITOR_LOG";
constexpr const char* kSection = "ReportRecord";
constexpr const char* kCountKey = "RecordNum";
constexpr const char* kSdkVersion = "3.04.300";

uint64_t NowMs() {
  const int64_t now = lm::WallMs();
  return now > 0 ? static_cast<uint64_t>(now) : 0;
}

}  // namespace

CMonitorTransaction::CMonitorTransaction() : m_random(std::random_device{}()) {
  char name[64];
  std::snprintf(name, sizeof name, "%d_MonitorData.ini",
                static_cast<int16_t>(CNovaDataMgr::GetInstance()->m_userInfo.wGameId));
  m_strFileName = name;
  if (LoadReportFile(false) == MONITOR_STATE_INCONSISTENT) DeleteStateFile();
  const uint32_t interval = CNovaDataMgr::GetInstance()->m_dataReport.dwReportInterval;
  if (LMRunLoop* loop = LMRunLoop::GetInstance()) {
    m_unTimerId = loop->AddTimer(interval == 0 ? 1 : interval, true, this);
  }
}

CMonitorTransaction::~CMonitorTransaction() {
  if (LMRunLoop* loop = LMRunLoop::PeekInstance()) loop->RemoveTimer(m_unTimerId);
}

std::string CMonitorTransaction::StateFilePath() const { return DirUtil::getResourceDir() + m_strFileName; }

int CMonitorTransaction::StartMonitor(int eventType, int eventId, const std::string& extra, int timeoutMs) {
  if (eventType == kBackgroundType) return 0;
  if (timeoutMs == -1) timeoutMs = kDefaultTimeoutMs;
  Running entry;
  entry.startMs = NowMs();
  entry.extra = extra;
  entry.timeoutMs = timeoutMs;
  auto it = m_running.find({eventType, eventId});
  if (it != m_running.end()) {
    it->second = entry;  // restarted
    return MONITOR_ALREADY_RUNNING;
  }
  m_running.emplace(std::make_pair(eventType, eventId), entry);
  return 0;
}

int CMonitorTransaction::EndMonitor(int eventType, int eventId, int result, const std::string& text2,
                                    const std::string& text3, uint32_t* costOut) {
  if (eventType == kBackgroundType) return 0;
  if (costOut) *costOut = 0;
  auto it = m_running.find({eventType, eventId});
  if (it == m_running.end()) return MONITOR_NOT_RUNNING;
  const uint64_t now = NowMs();
  const uint64_t cost = now > it->second.startMs ? now - it->second.startMs : 0;
  if (costOut) *costOut = static_cast<uint32_t>(cost);
  const uint64_t limit = static_cast<uint64_t>(static_cast<uint32_t>(it->second.timeoutMs)) + 1000;
  if (it->second.timeoutMs != 0 && (cost > 0xFFFFFFFFull || cost > limit)) {
    result = MONITOR_OVER_TIME;
  }
  const std::string extra = it->second.extra;
  m_running.erase(it);
  ReportMonitor(eventType, eventId, cost, 0, result, extra, text2, text3);
  return 0;
}

int CMonitorTransaction::SampleKind(int eventType, bool success) {
  const DataReportConfig& config = CNovaDataMgr::GetInstance()->m_dataReport;
  auto it = config.events.find(eventType);
  const ReportItem& item = it != config.events.end() ? it->second : config.defaultItem;
  const int r = static_cast<int>(m_random() % 10000);
  const int rate = success ? item.nSuccessRate : item.nFailureRate;
  if (r >= rate) return 0;
  return item.bImmediate ? 2 : 1;
}

std::string CMonitorTransaction::FormatRecord(int eventType, int eventId, uint64_t costMs, int result,
                                              const std::string& text1, const std::string& text2,
                                              const std::string& text3) const {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const time_t seconds = static_cast<time_t>(NowMs() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char when[32];
  std::snprintf(when, sizeof when, "%d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  LMDeviceInfo* device = LMDeviceInfo::GetInstance();
  const std::string fields[] = {
      when,
      std::to_string(data->m_loginResult.dwUin),
      data->m_loginResult.strAccountTexts[0],
      device ? device->GetMacAddress() : std::string(),
      data->m_userInfo.strAccount,
      std::to_string(static_cast<int16_t>(data->m_userInfo.wGameId)),
      std::to_string(eventType),
      std::to_string(eventId),
      std::to_string(costMs),
      std::to_string(data->m_loginResult.nAccountType),
      std::to_string(data->m_userInfo.dwClientType),
      std::to_string(result),
      text1,
      "$ClientIP$",
      text2,
      text3,
      "$SvrTime$",
      device ? device->GetDeviceId() : std::string(),
      kSdkVersion,
      std::to_string(data->m_userInfo.nNetworkType),
  };
  std::string record;
  for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i) {
    if (i) record += '|';
    record += fields[i];
  }
  return record;
}

int CMonitorTransaction::ReportMonitor(int eventType, int eventId, uint64_t costMs, int value, int result,
                                       const std::string& text1, const std::string& text2, const std::string& text3) {
  (void)value;
  int kind = SampleKind(eventType, result == 0);
  NOVA_LOG(LOG_DEBUG, kMonitorTransactionTag,
           "ReportMonitor EventType: %d, EventId: %d. eType:%d, m_bReportNow=%d,extraMsg=%s,costTime=%u", eventType,
           eventId, kind, m_bReportNow ? 1 : 0, text3.c_str(), static_cast<uint32_t>(costMs));
  if (!m_bNetworkTypeTaken) {
    LMApnManager* apn = LMApnManager::GetInstance();
    IApnAdapter* adapter = apn ? apn->GetAdapter() : nullptr;
    CNovaDataMgr::GetInstance()->m_userInfo.nNetworkType = adapter ? adapter->GetApnType() : LM_APN_UNKNOWN;
    m_bNetworkTypeTaken = true;
  }
  if (kind == 0) return 0;
  if (m_queue.size() >= m_queueLimit) {
    // A report server that never answers must not grow the process: the records already
    // waiting (and their file) stay as they are, newer ones are not kept.
    NOVA_LOG(LOG_EVENT, kMonitorTransactionTag, "ReportMonitor queue full (%d records): event %d/%d dropped",
             static_cast<int>(m_queue.size()), eventType, eventId);
    return 0;
  }
  std::string record = FormatRecord(eventType, eventId, costMs, result, text1, text2, text3);
  m_queue.push_back(record);
  if (!m_bReportNow && SaveReportFile(std::deque<std::string>{record})) kind = 2;
  if (kind == 2) SendReport();
  return 0;
}

bool CMonitorTransaction::SaveReportFile(const std::deque<std::string>& records) {
  const std::string path = StateFilePath();
  // The records carry the uin, open id and device id: the file is the user's alone.
  if (!DirUtil::isPathExist(path)) ReplaceFileContents(lm::NativePath(path), "", 0, FileAccess::kOwnerOnly);
  INIConfig* ini = INIConfig::GetInstance();
  if (ini == nullptr || !ini->Open(path)) return false;
  int count = 0;
  ini->GetIntValue(kSection, kCountKey, count, 0);
  if (count < 0) count = 0;
  const int maximum = CNovaDataMgr::GetInstance()->m_dataReport.nMaxReportCount;
  bool full = false;
  for (const std::string& record : records) {
    if (count >= maximum) {
      full = true;
      break;
    }
    if (record.empty()) continue;
    ++count;
    ini->SetString(kSection, std::to_string(count), record);
  }
  m_nRecordCount = count;
  ini->SetIntValue(kSection, kCountKey, count);
  // Replaced whole, so a crash mid-write leaves the previous state.
  const std::string text = ini->ToText();
  ReplaceFileContents(lm::NativePath(path), text.data(), text.size(), FileAccess::kOwnerOnly);
  ini->Close();
  return full;
}

int CMonitorTransaction::LoadReportFile(bool atFront) {
  const std::string path = StateFilePath();
  INIConfig* ini = INIConfig::GetInstance();
  if (ini == nullptr || !ini->Open(path)) {
    NOVA_LOG(LOG_DEBUG, kMonitorTransactionTag, "[Err]LoadReportFile Open file failed: %s", path.c_str());
    if (ini) ini->Close();
    return MONITOR_STATE_OPEN_FAILED;
  }
  int count = 0;
  std::string last;
  if (!ini->GetIntValue(kSection, kCountKey, count, -1) || count < 0 ||
      ini->GetString(kSection, std::to_string(count), last) != 1) {
    ini->Close();
    return MONITOR_STATE_INCONSISTENT;
  }
  m_nRecordCount = count;
  NOVA_LOG(LOG_DEBUG, kMonitorTransactionTag, "LoadReportFile RecordNum: %d", count);
  std::deque<std::string> loaded;
  for (int key = 1; key <= count; ++key) {
    std::string record;
    if (ini->GetString(kSection, std::to_string(key), record) == 1) loaded.push_back(record);
  }
  ini->Close();
  if (!atFront) {
    for (std::string& record : loaded) m_queue.push_back(std::move(record));
    return 0;
  }
  // Records of the file that the queue still holds are not put back a second time.
  std::multiset<std::string> queued(m_queue.begin(), m_queue.end());
  std::deque<std::string> back;
  for (std::string& record : loaded) {
    auto it = queued.find(record);
    if (it != queued.end()) {
      queued.erase(it);
      continue;
    }
    back.push_back(std::move(record));
  }
  m_queue.insert(m_queue.begin(), back.begin(), back.end());
  return 0;
}

void CMonitorTransaction::DeleteStateFile() { DirUtil::removeFile(StateFilePath()); }

int CMonitorTransaction::SendReport() {
  if (m_queue.empty()) return 0;
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  auto para = std::make_unique<ReportMsgPara::CReqReportQuernPara>();
  para->nGameID = static_cast<int16_t>(data->m_userInfo.wGameId);
  para->dwUin = data->m_loginResult.dwUin;
  LMDeviceInfo* device = LMDeviceInfo::GetInstance();
  std::string deviceId = device ? device->GetMacAddress() : std::string();
  if (deviceId.size() > sizeof para->szDeviceID) deviceId.resize(sizeof para->szDeviceID);
  std::memcpy(para->szDeviceID, deviceId.data(), deviceId.size());
  para->nDeviceIDLen = static_cast<int16_t>(deviceId.size());

  std::string text;
  int taken = 0;
  while (!m_queue.empty() && static_cast<int>(text.size()) < kBatchTextMax && (taken == 0 || taken < m_nRecordCount)) {
    text += m_queue.front();
    text += '\n';
    m_queue.pop_front();
    ++taken;
  }
  uLongf zipped = sizeof para->szData;
  if (compress2(reinterpret_cast<Bytef*>(para->szData), &zipped, reinterpret_cast<const Bytef*>(text.data()),
                text.size(), Z_DEFAULT_COMPRESSION) != Z_OK) {
    zipped = 0;
  }
  para->nZipFlag = 1;
  para->nDataLen = static_cast<int16_t>(zipped);
  para->nTransparentLen = 0;

  CMsg msg;
  msg.m_stHead.shMsgID = kReportMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0x00;
  msg.m_stHead.chFlag2 = 0x93;
  msg.SetPara(para.get());
  const int rc =
      zipped == 0 ? -1 : CTransactionManager::GetInstance()->SendMsg2Svr(2, this, &msg, kSendTimeoutMs, nullptr);
  if (rc != 0) {
    if (LoadReportFile(true) == MONITOR_STATE_INCONSISTENT) DeleteStateFile();
  } else {
    m_bReportNow = true;
  }
  return rc;
}

bool CMonitorTransaction::OnRecvMsg(int result, CMsg* msg) {
  m_bReportNow = false;
  const auto* reply = msg ? dynamic_cast<const ReportMsgPara::CRspReportQuernPara*>(msg->GetPara()) : nullptr;
  if (result != 0 || reply == nullptr || reply->iResultID != 0) {
    LoadReportFile(true);
    ++m_nFailureCount;
  } else {
    m_nFailureCount = 0;
  }
  DeleteStateFile();
  m_nRecordCount = 0;
  const bool full = SaveReportFile(m_queue);
  if (full && m_nFailureCount < kMaxFailuresForResend) SendReport();
  return true;
}

std::unique_ptr<CMsgPara> CMonitorTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<ReportMsgPara::CRspReportQuernPara>();
}

void CMonitorTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId == m_unTimerId) SendReport();
}

}  // namespace NOVA
