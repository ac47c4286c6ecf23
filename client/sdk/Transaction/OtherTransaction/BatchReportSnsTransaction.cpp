// Batched statistics reports to the directory server.
#include "sdk/Transaction/OtherTransaction/BatchReportSnsTransaction.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/INIConfig.h"
#include "sdk/InputLimits.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/Command/DownloadCfgCommand.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kBatchReportSnsTransactionTag = "NOVA::strBatchReportSns";
constexpr const char* kHeader = "BatchReportSns";
constexpr const char* kRecordSection = "astSNSFLowSpecInfo";
constexpr int kMaxInts = 16;
constexpr int kMaxText = 128;
constexpr int kDefaultMold = 100;

int Mold() {
  const int32_t mold = CNovaDataMgr::GetInstance()->m_batchSns.nModulus;
  return mold > 0 ? mold : kDefaultMold;
}

int ConfiguredMaxCatch() {
  const int32_t max = CNovaDataMgr::GetInstance()->m_batchSns.nMaxBatch;
  return max >= 1 && max <= BatchReportSnsTransaction::kMaxRecords ? max : BatchReportSnsTransaction::kMaxRecords;
}

int16_t ReadShort(const INIConfig& ini, const std::string& section, const char* key) {
  int16_t value = -1;
  ini.GetShortValue(section, key, value);
  return value;
}

int32_t ReadInt(const INIConfig& ini, const std::string& section, const char* key) {
  int value = -1;
  ini.GetIntValue(section, key, value, -1);
  return value;
}

// At most `limit` bytes of the text, and no more than the text has.
int16_t CopyText(const std::string& text, int16_t length, int limit, char* out) {
  const int n = std::min<int>({length > 0 ? length : 0, limit, static_cast<int>(text.size())});
  std::memcpy(out, text.data(), static_cast<size_t>(n));
  return static_cast<int16_t>(n);
}

std::string JoinInts(const int32_t* values, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += '#';
    text += std::to_string(values[i]);
  }
  return text;
}

// The integers of a "#"-joined text (tabs count as blanks, empty pieces skipped), at most
// kMaxInts of them; returns how many were read.
int SplitInts(std::string text, int32_t* out) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  int n = 0;
  size_t start = 0;
  while (start <= text.size() && n < kMaxInts) {
    const size_t hash = text.find('#', start);
    const std::string piece = text.substr(start, hash == std::string::npos ? std::string::npos : hash - start);
    if (!piece.empty()) out[n++] = static_cast<int32_t>(std::strtoul(piece.c_str(), nullptr, 10));
    if (hash == std::string::npos) break;
    start = hash + 1;
  }
  return n;
}

// The batch as the state file's entries give it.
void ReadSns(const INIConfig& ini, AppStatus::CBatchReportSnsClientInfo& batch) {
  std::string text;
  batch.dwUin = ini.GetString(kHeader, "dwUin", text) ? static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10))
                                                      : 0xFFFFFFFFu;
  batch.iAccountType = ReadInt(ini, kHeader, "iAccountType");
  batch.nClientType = ReadShort(ini, kHeader, "nClientType");
  batch.nGameID = ReadShort(ini, kHeader, "nGameID");
  batch.iClientVersion = ReadInt(ini, kHeader, "iClientVersion");
  text.clear();
  ini.GetString(kHeader, "szOpenID", text);
  batch.nOpenIDLen =
      CopyText(text, ReadShort(ini, kHeader, "nOpenIDLen"), static_cast<int>(sizeof(batch.szOpenID)), batch.szOpenID);
  const int16_t stated = ReadShort(ini, kHeader, "nTSNSFLowSpecInfoNum");
  NOVA_LOG(LOG_DEBUG, kBatchReportSnsTransactionTag, "LoadSnsFile nTSNSFLowSpecInfoNum: %d", stated);
  const int count = std::clamp<int>(stated, 0, BatchReportSnsTransaction::kMaxRecords);
  batch.nTSNSFLowSpecInfoNum = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    AppStatus::TSNSFLowSpecInfo& r = batch.astSNSFLowSpecInfo[i];
    const std::string section = kRecordSection + std::to_string(i);
    r.nSnsType = ReadShort(ini, section, "nSnsType");
    r.nSnsSubType = ReadShort(ini, section, "nSnsSubType");
    r.nSNSFLowReportIntNum = 0;
    if (ReadShort(ini, section, "nSNSFLowReportIntNum") > 0) {
      text.clear();
      ini.GetString(section, "SNSFLowReportInt", text);
      r.nSNSFLowReportIntNum = static_cast<int16_t>(SplitInts(text, r.SNSFLowReportInt));
    }
    text.clear();
    ini.GetString(section, "szSNSFLowReportStr", text);
    r.nSNSFLowReportStrLen =
        CopyText(text, ReadShort(ini, section, "nSNSFLowReportStrLen"), kMaxText, r.szSNSFLowReportStr);
  }
}

}  // namespace

BatchReportSnsTransaction::BatchReportSnsTransaction()
    : m_pBatch(std::make_unique<AppStatus::CBatchReportSnsClientInfo>()) {}

BatchReportSnsTransaction::~BatchReportSnsTransaction() { StopTimer(); }

bool BatchReportSnsTransaction::IsNeedReport(uint32_t uin) {
  const BatchSnsReportConfig& cfg = CNovaDataMgr::GetInstance()->m_batchSns;
  const int mold = Mold();
  const bool need = uin % static_cast<uint32_t>(mold) == static_cast<uint32_t>(cfg.nRemainder);
  NOVA_LOG(LOG_EVENT, kBatchReportSnsTransactionTag,
           "IsNeedReport Uin:%u return %d while mold is %d and remainder is %d.", uin, need ? 1 : 0, mold,
           cfg.nRemainder);
  return need;
}

void BatchReportSnsTransaction::StopTimer() { LMRunLoop::DropTimer(m_unFlushTimerId); }

void BatchReportSnsTransaction::RefreshTimer() {
  const uint32_t interval = CNovaDataMgr::GetInstance()->m_batchSns.dwFlushInterval;
  NOVA_LOG(LOG_DEBUG, kBatchReportSnsTransactionTag, "RefreshTimer %u", interval);
  StopTimer();
  if (interval > 0) m_unFlushTimerId = LMRunLoop::GetInstance()->AddTimer(interval, true, this);
}

void BatchReportSnsTransaction::Init() {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const LoginResult& account = data->m_loginResult;
  m_bNeedReport = IsNeedReport(account.dwUin);
  m_nMaxCatch = ConfiguredMaxCatch();
  if (!m_bNeedReport) return;
  AppStatus::CBatchReportSnsClientInfo& b = *m_pBatch;
  b.dwUin = account.dwUin;
  b.iAccountType = account.nAccountType;
  b.nClientType = static_cast<int16_t>(data->m_userInfo.dwClientType & 0xFFFF);
  b.nGameID = static_cast<int16_t>(data->m_userInfo.wGameId);
  const std::string& openId = account.strAccountTexts[0];
  b.nOpenIDLen = CopyText(openId, static_cast<int16_t>(std::min<size_t>(openId.size(), sizeof(b.szOpenID))),
                          static_cast<int>(sizeof(b.szOpenID)), b.szOpenID);
  b.iClientVersion = LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  m_strStatePath = DirUtil::getResourceDir() + kStateFile;
  RefreshTimer();
}

int BatchReportSnsTransaction::SendSnsToSvr(AppStatus::CBatchReportSnsClientInfo& batch) {
  const BatchSnsReportConfig& cfg = CNovaDataMgr::GetInstance()->m_batchSns;
  NOVA_LOG(LOG_EVENT, kBatchReportSnsTransactionTag, "SendSnsToSvr dwUin:%u nMold:%d nRemainder:%d.", batch.dwUin,
           cfg.nModulus, cfg.nRemainder);
  CMsg msg;
  msg.m_stHead.shMsgID = kMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_NOTIFY;
  msg.m_stHead.chFlag1 = 0x00;
  msg.m_stHead.chFlag2 = 0x93;
  msg.SetPara(&batch);
  return CTransactionManager::GetInstance()->SendMsg2Heron(nullptr, &msg, 0, nullptr, false);
}

int BatchReportSnsTransaction::SendHeld() {
  if (!m_bNeedReport || m_pBatch->nTSNSFLowSpecInfoNum <= 0 || m_strStatePath.empty()) return 0;
  const int rc = SendSnsToSvr(*m_pBatch);
  if (rc == 0) m_pBatch->nTSNSFLowSpecInfoNum = 0;
  return rc;
}

int BatchReportSnsTransaction::BatchReportSns(const AppStatus::TSNSFLowSpecInfo& record) {
  if (!m_bNeedReport) return 0;
  AppStatus::CBatchReportSnsClientInfo& b = *m_pBatch;
  NOVA_LOG(LOG_DEBUG, kBatchReportSnsTransactionTag, "BatchReportSns Current SNSFLowSpecInfoNum:%d(m_nMaxCatch is %d.)",
           b.nTSNSFLowSpecInfoNum, m_nMaxCatch);
  if (b.nTSNSFLowSpecInfoNum >= m_nMaxCatch) {
    // Still full after a failed send: try again before taking more.
    const int rc = SendSnsToSvr(b);
    if (rc != 0) return rc;
    b.nTSNSFLowSpecInfoNum = 0;
  }
  b.astSNSFLowSpecInfo[b.nTSNSFLowSpecInfoNum++] = record;
  if (b.nTSNSFLowSpecInfoNum < m_nMaxCatch) return 0;
  const int rc = SendSnsToSvr(b);
  if (rc == 0) b.nTSNSFLowSpecInfoNum = 0;
  return rc;
}

int BatchReportSnsTransaction::BatchReportSns(const AppStatus::CBatchReportSnsClientInfo& records) {
  const int count = std::min<int>(std::max<int>(records.nTSNSFLowSpecInfoNum, 0), kMaxRecords);
  for (int i = 0; i < count; ++i) {
    const int rc = BatchReportSns(records.astSNSFLowSpecInfo[i]);
    if (rc != 0) return rc;
  }
  return 0;
}

void BatchReportSnsTransaction::Flush() { SendHeld(); }

void BatchReportSnsTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId == 0 || timerId != m_unFlushTimerId) return;
  SendHeld();
}

void BatchReportSnsTransaction::AfterLogin() {
  Init();
  NOVA_LOG(LOG_DEBUG, kBatchReportSnsTransactionTag, "AffterLogin m_bNeedReport : %d", m_bNeedReport ? 1 : 0);
  if (!m_strStatePath.empty()) {
    auto saved = std::make_unique<AppStatus::CBatchReportSnsClientInfo>();
    if (LoadSnsFile(m_strStatePath, *saved) == 0 && saved->nTSNSFLowSpecInfoNum > 0 && IsNeedReport(saved->dwUin)) {
      // The file was emptied by the load: records that did not go out are written back.
      if (SendSnsToSvr(*saved) != 0) SaveSnsFile(m_strStatePath, *saved);
    }
  }
  if (!m_bNeedReport) m_pBatch->nTSNSFLowSpecInfoNum = 0;
}

void BatchReportSnsTransaction::AfterLogOut() {
  NOVA_LOG(LOG_DEBUG, kBatchReportSnsTransactionTag, "AffterLogOut m_bNeedReport : %d", m_bNeedReport ? 1 : 0);
  if (!m_bNeedReport) return;
  SaveSnsFile(m_strStatePath, *m_pBatch);
  m_pBatch->nTSNSFLowSpecInfoNum = 0;
}

void BatchReportSnsTransaction::RefreshConfig() {
  SendHeld();
  m_bNeedReport = IsNeedReport(CNovaDataMgr::GetInstance()->m_loginResult.dwUin);
  m_nMaxCatch = ConfiguredMaxCatch();
  NOVA_LOG(LOG_EVENT, kBatchReportSnsTransactionTag,
           "RefreshConfig new config m_bNeedReport is %d and m_nMaxCatch is %d.", m_bNeedReport ? 1 : 0, m_nMaxCatch);
  RefreshTimer();
}

int BatchReportSnsTransaction::SaveSnsFile(const std::string& path, const AppStatus::CBatchReportSnsClientInfo& batch) {
  INIConfig ini;
  ini.SetUIntValue(kHeader, "dwUin", batch.dwUin);
  ini.SetIntValue(kHeader, "iAccountType", batch.iAccountType);
  ini.SetShortValue(kHeader, "nClientType", batch.nClientType);
  ini.SetShortValue(kHeader, "nGameID", batch.nGameID);
  ini.SetIntValue(kHeader, "iClientVersion", batch.iClientVersion);
  const int openIdLen = std::clamp<int>(batch.nOpenIDLen, 0, static_cast<int>(sizeof(batch.szOpenID)));
  ini.SetShortValue(kHeader, "nOpenIDLen", static_cast<int16_t>(openIdLen));
  ini.SetStringValue(kHeader, "szOpenID", std::string(batch.szOpenID, static_cast<size_t>(openIdLen)));
  const int count = std::clamp<int>(batch.nTSNSFLowSpecInfoNum, 0, kMaxRecords);
  ini.SetShortValue(kHeader, "nTSNSFLowSpecInfoNum", static_cast<int16_t>(count));
  NOVA_LOG(LOG_DEBUG, kBatchReportSnsTransactionTag, "SaveSnsFile nTSNSFLowSpecInfoNum: %d", count);
  for (int i = 0; i < count; ++i) {
    const AppStatus::TSNSFLowSpecInfo& r = batch.astSNSFLowSpecInfo[i];
    const std::string section = kRecordSection + std::to_string(i);
    ini.SetShortValue(section, "nSnsType", r.nSnsType);
    ini.SetShortValue(section, "nSnsSubType", r.nSnsSubType);
    const int ints = std::clamp<int>(r.nSNSFLowReportIntNum, 0, kMaxInts);
    ini.SetShortValue(section, "nSNSFLowReportIntNum", static_cast<int16_t>(ints));
    if (ints > 0) ini.SetStringValue(section, "SNSFLowReportInt", JoinInts(r.SNSFLowReportInt, ints));
    const int textLen = std::clamp<int>(r.nSNSFLowReportStrLen, 0, kMaxText);
    ini.SetShortValue(section, "nSNSFLowReportStrLen", static_cast<int16_t>(textLen));
    ini.SetStringValue(section, "szSNSFLowReportStr", std::string(r.szSNSFLowReportStr, static_cast<size_t>(textLen)));
  }
  if (path.empty() || !ini.Save(path)) {
    NOVA_LOG(LOG_DEBUG, kBatchReportSnsTransactionTag, "[Err]SaveSnsFile Open file failed: %s", path.c_str());
    return CFG_OPEN_FAILED;
  }
  return 0;
}

int BatchReportSnsTransaction::LoadSnsFile(const std::string& path, AppStatus::CBatchReportSnsClientInfo& batch) {
  INIConfig ini;
  if (path.empty() || !ini.Open(path)) {
    NOVA_LOG(LOG_DEBUG, kBatchReportSnsTransactionTag, "[Err]LoadReportFile Open file failed: %s", path.c_str());
    return CFG_OPEN_FAILED;
  }
  ReadSns(ini, batch);
  ini.Close();
  ini.ClearFile();
  return 0;
}

int BatchReportSnsTransaction::LoadSnsText(const char* data, size_t size, AppStatus::CBatchReportSnsClientInfo& batch) {
  INIConfig ini;
  if (size > kMaxConfigFileBytes || !ini.OpenBuffer(data, static_cast<int>(size))) return CFG_OPEN_FAILED;
  ReadSns(ini, batch);
  return 0;
}

}  // namespace NOVA
