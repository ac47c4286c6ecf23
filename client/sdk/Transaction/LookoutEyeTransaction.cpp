// The report-server transaction: configuration hello, pushed configuration files and hand-over
// texts, the server's log-upload order and the report account file.
#include "sdk/Transaction/LookoutEyeTransaction.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "gen/sdk/LookoutEye/LookoutEyeMsgPara.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/FileReplace.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/LittleEndian.h"
#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogConfigInfo.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/Log/UploadStrategyMgr.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/Command/ParseLookoutConfig.h"
#include "sdk/Transaction/Command/StreamString.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"
#include "sdk/Transaction/Interface/ReportService.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/SvrInfoSyncTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kLookoutEyeTransactionTag = "NOVA::LOOKOUTEYE_SERVICE";

constexpr const char* kConfigFiles[CLookoutEyeTransaction::kConfigFileCount] = {
    "LookoutEyeConfig.xml", "LogStrategyConfig.xml", "UpgradeConfig.xml", "ReportConfig.xml", "NOVAConfig.xml"};
constexpr const char* kDigestFiles[CLookoutEyeTransaction::kConfigFileCount] = {
    "LookoutEyeConfig.md5", "LogStrategyConfig.md5", "UpgradeConfig.md5", "ReportConfig.md5", "NOVAConfig.md5"};

// Client-information items of the hello.
constexpr int16_t kInfoOpenId = 2;
constexpr int16_t kInfoLoginTime = 20;
constexpr int16_t kInfoTime = 21;
constexpr int16_t kInfoLogFileSize = 22;
constexpr int16_t kInfoLogLevel = 23;

// Configuration types of the common event handler's update report.
constexpr int kUpdatedLookoutEyeConfig = 0;
constexpr int kUpdatedUpgradeConfig = 2;

// The account file is ours, but a damaged one must not make us read without end.
constexpr size_t kMaxStoredOpenId = 4096;

// Replaces the file whole: a failure at any step leaves the old file as it was.
bool ReplaceFile(const std::string& path, const void* data, size_t length, FileAccess access = FileAccess::kDefault) {
  return ReplaceFileContents(lm::NativePath(path), data, length, access) == FileReplaceResult::kOk;
}

void EnsureConfigDir(const std::string& dir) {
  if (dir.size() > 1 && !DirUtil::isPathExist(dir)) DirUtil::makeDir(dir.substr(0, dir.size() - 1));
}

// The SDK XML configuration of this program.
class SdkXmlConfigReader final : public ISdkConfigReader {
public:
  void OpenXmlContext() override { NOVA::OpenXmlContext(); }
  bool ReadZeroConfigSwitch() override { return NOVA::ReadZeroConfigSwitch(); }
  void ParseConfigInfos(int index) override { NOVA::ParseConfigInfos(index); }
  void CloseXmlContext() override { NOVA::CloseXmlContext(); }
};

SdkXmlConfigReader gSdkXmlConfig;

// The report service of the SDK's start-up and of the report connection's results.
class ReportServiceFace final : public IReportService {
public:
  void StartLookoutEyeService() override { CLookoutEyeTransaction::GetInstance()->StartLookoutEyeService(); }
  // Nothing to stop when the transaction was never made.
  void StopLookoutEyeService() override {
    if (CLookoutEyeTransaction* eye = CLookoutEyeTransaction::PeekInstance()) eye->StopLookoutEyeService();
  }
  void SendHello(int kind) override { CLookoutEyeTransaction::GetInstance()->SendHello(kind); }
  void RequestVireoConfig() override { CLookoutEyeTransaction::GetInstance()->RequestVireoConfig(); }
  void ClearUserInfo() override { CLookoutEyeTransaction::GetInstance()->ClearUserInfo(); }
};

ReportServiceFace gReportService;

}  // namespace

IReportService* CLookoutEyeTransaction::GetReportService() { return &gReportService; }

void CLookoutEyeTransaction::SetConfigReader(ISdkConfigReader* reader) {
  m_pConfigReader = reader ? reader : &gSdkXmlConfig;
}

CLookoutEyeTransaction::CLookoutEyeTransaction() : m_pConfigReader(&gSdkXmlConfig) { RegisterConfigNotify(); }

void CLookoutEyeTransaction::RegisterConfigNotify() {
  // The SDK's shut-down replaces the transaction manager; the next start-up must route the
  // notification to us again, without a refused second registration on the same manager.
  CTransactionManager* manager = CTransactionManager::GetInstance();
  if (manager->GetNotifyHandler(kConfigNotifyMsgId) != this) {
    manager->RegisterNotifyMsgID(this, kConfigNotifyMsgId);
  }
}

CLookoutEyeTransaction::~CLookoutEyeTransaction() {
  RemoveHelloTimer();
  // The manager outlives the transaction; a route left behind would reach a deleted object.
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) {
    manager->UnregisterNotifyHandler(this);
  }
}

std::string CLookoutEyeTransaction::GetConfigDir() {
  const uint16_t gameId = CNovaDataMgr::GetInstance()->m_userInfo.wGameId;
  return DirUtil::getWritableDir() + "Log" + std::to_string(gameId) + DirUtil::getPathSeparator();
}

const char* CLookoutEyeTransaction::ConfigFileName(int index) {
  return index >= 0 && index < kConfigFileCount ? kConfigFiles[index] : nullptr;
}

const char* CLookoutEyeTransaction::DigestFileName(int index) {
  return index >= 0 && index < kConfigFileCount ? kDigestFiles[index] : nullptr;
}

const uint8_t* CLookoutEyeTransaction::GetDigest(int index) const {
  return index >= 0 && index < kConfigFileCount ? m_digests[index] : nullptr;
}

void CLookoutEyeTransaction::AttachLogger(LMLoggerService* logger) {
  if (logger == nullptr) return;
  // Made on first use: at start-up the logger comes before the rest of the SDK.
  auto reload = [] { GetInstance()->ReloadConfigFiles(); };
  logger->SetConfigLoader(reload);
  if (UploadStrategyMgr* strategies = logger->GetUploadStrategyMgr()) strategies->SetConfigReloader(reload);
}

LMLoggerService* CLookoutEyeTransaction::Logger() { return m_pLogger ? m_pLogger : LMLoggerService::GetInstance(); }

void CLookoutEyeTransaction::ReloadConfigFiles() {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const std::string dir = GetConfigDir();
  for (int i = 0; i < kConfigFileCount; ++i) data->m_userInfo.strConfigPaths[i] = dir + kConfigFiles[i];
  m_pConfigReader->OpenXmlContext();
  m_pConfigReader->ReadZeroConfigSwitch();
  if (data->m_userInfo.bZeroConfig == 0) {
    for (int i = kLogStrategyConfig; i <= kNovaConfig; ++i) m_pConfigReader->ParseConfigInfos(i);
  } else {
    m_pConfigReader->ParseConfigInfos(kLookoutEyeConfig);
  }
  Logger()->ReloadLevels(nullptr);
  m_pConfigReader->CloseXmlContext();
}

void CLookoutEyeTransaction::StartLookoutEyeService() {
  RegisterConfigNotify();
  ReloadConfigFiles();
  m_unStartTime = static_cast<uint32_t>(lm::WallMs());
  m_unClientVersion = static_cast<uint32_t>(LMDeviceInfo::GetInstance()->GetClientVersionNumber());
  NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "StartLookoutEyeService clientVer: %u.", m_unClientVersion);
  LoadUserInfo();
  LoadMD5();
  SendHello(kHelloConfig);
  StartHelloTimer(CurrentLogConfig()->m_nHelloInterval);
}

void CLookoutEyeTransaction::StopLookoutEyeService() {
  RemoveHelloTimer();
  if (SvrInfoSyncTracsaction* sync = SvrInfoSyncTracsaction::PeekInstance()) sync->Stop();
  m_pConfigReader->CloseXmlContext();
}

void CLookoutEyeTransaction::StartHelloTimer(int intervalMs) {
  RemoveHelloTimer();
  // An interval of 0 would send a hello every frame.
  const int interval = intervalMs > 0 ? intervalMs : kDefaultHelloIntervalMs;
  m_unHelloTimerId = LMRunLoop::GetInstance()->AddTimer(static_cast<uint32_t>(interval), true, this);
}

void CLookoutEyeTransaction::RemoveHelloTimer() { LMRunLoop::DropTimer(m_unHelloTimerId); }

void CLookoutEyeTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId == 0 || timerId != m_unHelloTimerId) return;
  SendHello(kHelloConfig);
  RequestVireoConfig();
}

void CLookoutEyeTransaction::SetLookoutEyeAccountInfo(uint32_t uin, const std::string& openId, int32_t accountType) {
  NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "SetLookoutEyeAccountInfo uin:%ul, openId:%s, accountType:%d.", uin,
           LogSecret(openId, 4).c_str(), accountType);
  m_unUin = uin;
  m_strOpenId = openId;
  m_iAccountType = accountType;
  SaveUserInfo();
  LoadMD5();
  SendHello(kHelloConfig);
}

void CLookoutEyeTransaction::ClearUserInfo() {
  const std::string path = GetConfigDir() + kAccountFileName;
  if (DirUtil::isPathExist(path)) DirUtil::removeFile(path);
}

bool CLookoutEyeTransaction::ReadUserInfo(LMDataStream& stream, uint32_t& uin, std::string& openId,
                                          int32_t& accountType) {
  unsigned char word[4];
  if (stream.Read(word, 4) != 4) return false;
  const uint32_t storedUin = static_cast<uint32_t>(GetLe(word, 4));
  std::string text;
  ReadStreamString(stream, text);
  // Without its zero byte, or longer than any open id, the text is damaged.
  if (text.empty() || text.back() != '\0' || text.size() > kMaxStoredOpenId) return false;
  text.pop_back();
  if (stream.Read(word, 4) != 4) return false;
  uin = storedUin;
  openId = text;
  accountType = static_cast<int32_t>(static_cast<uint32_t>(GetLe(word, 4)));
  return true;
}

void CLookoutEyeTransaction::LoadUserInfo() {
  const std::string path = GetConfigDir() + kAccountFileName;
  LMFileDataStream file;
  if (!file.Open(path.c_str(), LMFileDataStream::kRead)) return;
  uint32_t uin = 0;
  std::string openId;
  int32_t accountType = 0;
  const bool whole = ReadUserInfo(file, uin, openId, accountType);
  file.Close();
  if (!whole) {
    NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "LoadUserInfo filePath:%s damaged, ignored.", path.c_str());
    return;
  }
  m_unUin = uin;
  m_strOpenId = openId;
  m_iAccountType = accountType;
  NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "LoadUserInfo filePath:%s, uin:%ul, openId:%s, accountType:%d.",
           path.c_str(), m_unUin, LogSecret(m_strOpenId, 4).c_str(), m_iAccountType);
}

bool CLookoutEyeTransaction::SaveUserInfo() {
  const std::string dir = GetConfigDir();
  const std::string path = dir + kAccountFileName;
  std::string bytes;
  PutLe(bytes, m_unUin, 4);
  bytes.append(m_strOpenId.c_str());  // the text ends at its first zero byte, as it is read back
  bytes.push_back('\0');
  PutLe(bytes, static_cast<uint32_t>(m_iAccountType), 4);
  EnsureConfigDir(dir);
  // The uin and open id are the user's alone.
  if (!ReplaceFile(path, bytes.data(), bytes.size(), FileAccess::kOwnerOnly)) {
    NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "SaveUserInfo filePath:%s can not write.", path.c_str());
    return false;
  }
  NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "SaveUserInfo filePath:%s, uin:%ul, openId:%s, accountType:%d.",
           path.c_str(), m_unUin, LogSecret(m_strOpenId, 4).c_str(), m_iAccountType);
  return true;
}

void CLookoutEyeTransaction::LoadMD5() {
  const std::string dir = GetConfigDir();
  for (int i = 0; i < kConfigFileCount; ++i) {
    const std::string path = dir + kDigestFiles[i];
    LMFileDataStream file;
    if (!file.Open(path.c_str(), LMFileDataStream::kRead)) continue;
    NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "LoadMD5 filePath:%s.", path.c_str());
    uint8_t digest[kDigestLen + 1];
    // Exactly 16 bytes: one more read tells a longer file apart.
    if (file.Read(digest, sizeof digest) == kDigestLen) std::memcpy(m_digests[i], digest, kDigestLen);
  }
}

int CLookoutEyeTransaction::SendHello(int kind) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  auto hello = std::make_unique<LookoutEye::CNotifyHelloMultiFile>();
  hello->dwM_unUin = m_unUin;
  hello->iM_iAccountType = m_iAccountType;
  hello->iM_iAppID = data->m_userInfo.wGameId;
  hello->dwM_uiClientType = data->m_userInfo.dwClientType;
  hello->dwM_uiVersion = m_unClientVersion;
  hello->chM_chCompress = 1;

  auto addFile = [&](int index, const uint8_t* digest, size_t length) {
    LookoutEye::TFileInfo& file = hello->astM_astFileInfo[hello->iM_iNum++];
    file.iM_iIndex = index;
    std::memset(file.szM_szConfigMD5, 0, kDigestLen);
    std::memcpy(file.szM_szConfigMD5, digest, std::min<size_t>(length, kDigestLen));
  };
  if (kind == kHelloVireo) {
    const CVireoServerData& vireo = data->m_vireoData;
    addFile(kVireoHeronConfig, reinterpret_cast<const uint8_t*>(vireo.m_strHeronHash.data()),
            vireo.m_strHeronHash.size());
    addFile(kVireoGameSvrConfig, reinterpret_cast<const uint8_t*>(vireo.m_strGameSvrHash.data()),
            vireo.m_strGameSvrHash.size());
  } else if (data->m_userInfo.bZeroConfig != 0) {
    addFile(kLookoutEyeConfig, m_digests[kLookoutEyeConfig], kDigestLen);
  } else {
    for (int i = kLogStrategyConfig; i <= kNovaConfig; ++i) addFile(i, m_digests[i], kDigestLen);
  }

  auto addInfo = [&](int16_t type) -> LookoutEye::TClientDefinedInfo& {
    LookoutEye::TClientDetailInfo& item = hello->astM_shClinetDetailInfo[hello->nM_shClinetInfoNum++];
    item.nClientInfoType = type;
    item.stClientDefinedInfo.construct(type);
    return item.stClientDefinedInfo;
  };
  const std::string& openId = data->m_loginResult.strAccountTexts[0];
  LookoutEye::TOpenID& open = addInfo(kInfoOpenId).stOpenID;
  open.nLenth = static_cast<int16_t>(std::min(openId.size(), kMaxOpenIdLen));
  std::memcpy(open.szSzOpenID, openId.data(), static_cast<size_t>(open.nLenth));
  LookoutEye::TLoginTime& login = addInfo(kInfoLoginTime).stLoginTime;
  login.nLenth = 4;
  login.dwILoginTime = m_unStartTime;
  LookoutEye::TTime& now = addInfo(kInfoTime).stTime;
  now.nLenth = 4;
  now.dwITime = static_cast<uint32_t>(lm::WallMs());
  LookoutEye::TLogFileSize& size = addInfo(kInfoLogFileSize).stLogFileSize;
  size.nLenth = 4;
  size.iILogFileSize = 0;
  LookoutEye::TLogLevel& level = addInfo(kInfoLogLevel).stLogLevel;
  level.nLenth = 4;
  level.iILogLevel = 0;

  CMsg msg;
  msg.m_stHead.shMsgID = kHelloMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_NOTIFY;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 0x93;
  msg.m_stHead.shReserved = 0xFFFF;
  msg.m_stHead.shDialogID = 0xFFFF;
  msg.SetPara(hello.get());
  // No reply transaction: the time-out is passed along but never armed.
  return CTransactionManager::GetInstance()->SendMsg2Svr(kReportSvrKind, nullptr, &msg, kHelloTimeoutMs, nullptr);
}

void CLookoutEyeTransaction::RequestVireoConfig() {
  const CVireoServerData& vireo = CNovaDataMgr::GetInstance()->m_vireoData;
  if (!vireo.m_bSwitch || !vireo.updateFlag) return;
  const int ret = SendHello(kHelloVireo);
  NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "request Vireo errNo=%d", ret);
}

std::unique_ptr<CMsgPara> CLookoutEyeTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<LookoutEye::CNotifyCmdCfgMultiFile>();
}

bool CLookoutEyeTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (result != 0 || msg == nullptr || msg->m_stHead.shMsgID != kConfigNotifyMsgId) return true;
  const auto* cmd = dynamic_cast<const LookoutEye::CNotifyCmdCfgMultiFile*>(msg->GetPara());
  if (cmd == nullptr) return true;
  // The server speaks for one account; what it sends for another must change nothing here.
  const int32_t gameId = CNovaDataMgr::GetInstance()->m_userInfo.wGameId;
  if (cmd->dwM_unUin != m_unUin || cmd->iM_iAppID != gameId) {
    NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag,
             "OnRecvMsg ID_S2C_NOTIFE_LOOKOUTEYE_CONFIG_MULTI_FILE for uin:%u, appId:%d ignored, "
             "account uin:%u, appId:%d.",
             cmd->dwM_unUin, cmd->iM_iAppID, m_unUin, gameId);
    return true;
  }
  HandleConfigNotify(*cmd);
  return true;
}

void CLookoutEyeTransaction::HandleConfigNotify(const LookoutEye::CNotifyCmdCfgMultiFile& cmd) {
  if (cmd.iM_iNum > 0) {
    NOVA_LOG(LOG_DEBUG, kLookoutEyeTransactionTag,
             "OnRecvMsg ID_S2C_NOTIFE_LOOKOUTEYE_CONFIG_MULTI_FILE iM_iNum:%d, dwM_uiStartTime:%d, "
             "dwM_uiEndTime:%d, dwM_uiFileMaxSize:%d.",
             cmd.iM_iNum, static_cast<int>(cmd.dwM_uiStartTime), static_cast<int>(cmd.dwM_uiEndTime),
             static_cast<int>(cmd.dwM_uiFileMaxSize));
    const int count = std::min<int>(cmd.iM_iNum, 5);
    for (int i = 0; i < count; ++i) {
      const LookoutEye::TCfgFileInfo& entry = cmd.astM_astCfgFileInfo[i];
      if (entry.iM_iIndex == kVireoHeronConfig || entry.iM_iIndex == kVireoGameSvrConfig) {
        OnVireoConfig(entry);
      } else if (entry.iM_iIndex >= 0 && entry.iM_iIndex < kConfigFileCount) {
        OnConfigFile(entry);
      } else {
        NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "OnRecvMsg config index:%d unknown, ignored.", entry.iM_iIndex);
      }
    }
    return;
  }
  if (cmd.iM_iNum != 0 || cmd.dwM_uiFileMaxSize == 0 || cmd.dwM_uiEndTime <= cmd.dwM_uiStartTime) return;
  NOVA_LOG(LOG_INFO, kLookoutEyeTransactionTag,
           "OnRecvMsg upload cmd dwM_uiStartTime:%d, dwM_uiEndTime:%d, dwM_uiFileMaxSize:%d. ",
           static_cast<int>(cmd.dwM_uiStartTime), static_cast<int>(cmd.dwM_uiEndTime),
           static_cast<int>(cmd.dwM_uiFileMaxSize));
  CNovaDataMgr::GetInstance();  // the record lives in the data store's log configuration
  UploadStrategyRecord& record = CurrentLogConfig()->m_upStrategy;
  record.nSource = 2;
  record.nType = 1;
  record.uStartTime = cmd.dwM_uiStartTime;
  record.uEndTime = cmd.dwM_uiEndTime;
  record.uMaxFileSize = cmd.dwM_uiFileMaxSize;
  record.bOnlyWifi = 0;
  Logger()->ApplyUploadConfig();
}

bool CLookoutEyeTransaction::InflateChecked(const LookoutEye::TCfgFileInfo& entry, std::vector<char>& out) {
  if (entry.nM_shOriginalLen < 0 || entry.nM_shBufferLen < 0) return false;
  const size_t original = static_cast<size_t>(entry.nM_shOriginalLen);
  out.assign(original + 1, '\0');
  uLongf produced = static_cast<uLongf>(original);
  const int rc =
      uncompress(reinterpret_cast<Bytef*>(out.data()), &produced, reinterpret_cast<const Bytef*>(entry.szM_ucCfgBuffer),
                 static_cast<uLong>(entry.nM_shBufferLen));
  if (rc != Z_OK || produced != original) return false;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLen = 0;
  if (EVP_Digest(out.data(), original, digest, &digestLen, EVP_md5(), nullptr) != 1 ||
      digestLen != static_cast<unsigned int>(kDigestLen)) {
    return false;
  }
  return std::memcmp(digest, entry.szM_szConfigMD5, kDigestLen) == 0;
}

void CLookoutEyeTransaction::OnVireoConfig(const LookoutEye::TCfgFileInfo& entry) {
  std::vector<char> text;
  if (!InflateChecked(entry, text)) {
    // The request stays due, so the next tick asks again.
    NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag,
             "OnRecvMsg Vireo config index:%d does not inflate or match its digest.", entry.iM_iIndex);
    return;
  }
  CVireoServerData& vireo = CNovaDataMgr::GetInstance()->m_vireoData;
  const std::string digest(reinterpret_cast<const char*>(entry.szM_szConfigMD5), kDigestLen);
  const int length = static_cast<int>(text.size() - 1);
  if (entry.iM_iIndex == kVireoHeronConfig) {
    vireo.m_strHeronHash = digest;
    if (vireo.m_bSwitch) CVireoConfigParser::GetInstance()->ParseHeronConfig(text.data(), length);
  } else {
    vireo.m_strGameSvrHash = digest;
    if (vireo.m_bSwitch) CVireoConfigParser::GetInstance()->ParseGameSvrConfig(text.data(), length);
  }
  vireo.updateFlag = false;
}

void CLookoutEyeTransaction::OnConfigFile(const LookoutEye::TCfgFileInfo& entry) {
  const int index = entry.iM_iIndex;
  std::vector<char> content;
  if (!InflateChecked(entry, content)) {
    NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag,
             "OnConfigFile index:%d does not inflate or match its digest, not saved.", index);
    return;
  }
  const std::string dir = GetConfigDir();
  const std::string configPath = dir + kConfigFiles[index];
  const std::string digestPath = dir + kDigestFiles[index];
  EnsureConfigDir(dir);
  // The file first: a digest announced for a file that was never written would stop the
  // server from sending it again.
  if (!ReplaceFile(configPath, content.data(), content.size())) {
    NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "SaveConfig filePath:%s can not write.", configPath.c_str());
    return;
  }
  NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "SaveConfig filePath:%s.", configPath.c_str());
  std::memcpy(m_digests[index], entry.szM_szConfigMD5, kDigestLen);
  if (ReplaceFile(digestPath, m_digests[index], kDigestLen)) {
    NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "SaveMD5 filePath:%s.", digestPath.c_str());
  } else {
    NOVA_LOG(LOG_EVENT, kLookoutEyeTransactionTag, "SaveMD5 filePath:%s can not write.", digestPath.c_str());
  }

  m_pConfigReader->OpenXmlContext();
  m_pConfigReader->ReadZeroConfigSwitch();
  const bool combined = CNovaDataMgr::GetInstance()->m_userInfo.bZeroConfig != 0;
  const bool parsed = (index == kLookoutEyeConfig) == combined;
  if (parsed) m_pConfigReader->ParseConfigInfos(index);
  if (parsed && (index == kLookoutEyeConfig || index == kLogStrategyConfig)) {
    int interval = kDefaultHelloIntervalMs;
    Logger()->ReloadLevels(&interval);
    // Only a running service has a hello timer to replace.
    if (m_unHelloTimerId != 0) StartHelloTimer(interval);
    if (CurrentLogConfig()->m_bUpload) Logger()->ApplyUploadConfig();
  }
  m_pConfigReader->CloseXmlContext();

  INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler();
  if (handler == nullptr) return;
  if (index == kLookoutEyeConfig) {
    handler->OnConfigFileUpdated(configPath, kUpdatedLookoutEyeConfig);
  } else if (index == kUpgradeConfig) {
    handler->OnConfigFileUpdated(configPath, kUpdatedUpgradeConfig);
  }
}

}  // namespace NOVA
