// Backup file, state block and upload packing shared by the log-upload strategies.
#include "sdk/Log/BaseUploadStrategy.h"

#include <cstdint>
#include <memory>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/LittleEndian.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogRecord.h"
#include "sdk/Log/LoggerTask.h"
#include "sdk/Transaction/Command/FileOperationCommand.h"

namespace NOVA {
namespace {

constexpr const char* kBaseUploadStrategyTag = "NOVA::\"UpStrategy\"";
constexpr int32_t kNetworkWifi = 1;

// The store is peeked, not made: making it would publish a new log configuration.
uint32_t CurrentUin() {
  const CNovaDataMgr* store = CNovaDataMgr::PeekInstance();
  return store ? store->m_loginResult.dwUin : 0;
}

}  // namespace

BaseUploadStrategy::BaseUploadStrategy(LMLoggerService* logger) : m_pLogger(logger) { m_uUin = CurrentUin(); }

BaseUploadStrategy::BaseUploadStrategy(LMLoggerService* logger, const UploadStrategyRecord& record)
    : m_pLogger(logger),
      m_nType(record.nType),
      m_nSource(record.nSource),
      m_nLogLevel(record.nLogLevel),
      m_bOnlyWifi(record.bOnlyWifi),
      m_llStartTime(record.uStartTime),
      m_llEndTime(record.uEndTime),
      m_uMaxFileSize(record.uMaxFileSize) {
  m_uUin = CurrentUin();
}

BaseUploadStrategy::~BaseUploadStrategy() { m_backup.Close(); }

void BaseUploadStrategy::InitKind(int type, const char* backupName) {
  m_nType = type;
  m_strBackupName = backupName;
  ResetBackupLogFileStream();
}

std::string BaseUploadStrategy::StrategyDir() const {
  return m_pLogger ? m_pLogger->GetFileSystem().GetStrategyDir() : std::string();
}

std::string BaseUploadStrategy::GetBackupFilePath() const {
  const std::string dir = StrategyDir();
  // Without a logger there is no strategy folder: never fall back to the file system's root.
  if (dir.empty()) return std::string();
  return dir + DirUtil::getPathSeparator() + m_strBackupName;
}

void BaseUploadStrategy::ResetBackupLogFileStream() {
  m_backup.Close();
  const std::string path = GetBackupFilePath();
  if (path.empty()) {
    m_nCollectedBytes = 0;
    return;
  }
  if (!m_backup.Open(path.c_str(), LMFileDataStream::kAppend)) {
    NOVA_LOG(LOG_EVENT, kBaseUploadStrategyTag, "ResetBackupLogFileStream can't open %s.", path.c_str());
    m_nCollectedBytes = 0;
    return;
  }
  m_nCollectedBytes = static_cast<int32_t>(m_backup.GetSize());
}

void BaseUploadStrategy::WriteRecord(const LogRecord& record) {
  if (!record.m_pLine || record.m_nLength <= 1) return;
  // The line as the log file holds it, without the terminating zero.
  const uint32_t n = m_backup.Write(record.m_pLine.get(), static_cast<uint32_t>(record.m_nLength - 1));
  m_nCollectedBytes += static_cast<int32_t>(n);
}

bool BaseUploadStrategy::OnWifi() const {
  const CNovaDataMgr* store = CNovaDataMgr::PeekInstance();
  return store && store->m_userInfo.nNetworkType == kNetworkWifi;
}

bool BaseUploadStrategy::DoUpload() {
  if (!m_bUploadRequested.load() && static_cast<uint32_t>(m_nCollectedBytes) < m_uMaxFileSize) return false;
  if (m_bOnlyWifi && !OnWifi()) return false;
  if (m_bUploadRequested.exchange(false) && m_nCollectedBytes == 0) return false;
  // What was written must be in the file before it is packed.
  m_backup.Flush();
  const std::string archive = PackBackup();
  if (archive.empty()) {
    NOVA_LOG(LOG_EVENT, kBaseUploadStrategyTag, "DoUpload PackageZip %s error.", m_strBackupName.c_str());
    return false;
  }
  m_backup.Close();
  const std::string path = GetBackupFilePath();
  if (!DirUtil::removeFile(path))
    NOVA_LOG(LOG_EVENT, kBaseUploadStrategyTag, "DoUpload Remove %s error.", path.c_str());
  NOVA_LOG(LOG_DEBUG, kBaseUploadStrategyTag, "DoUpload Upload %s size:%u(Max:%u).", path.c_str(),
           static_cast<unsigned>(m_nCollectedBytes), m_uMaxFileSize);
  ResetBackupLogFileStream();
  QueueUpload(archive);
  return true;
}

std::string BaseUploadStrategy::PackBackup() {
  const std::string usual = GetBackupFilePath() + ".gz";
  if (!DirUtil::isPathExist(usual)) return CFileOperationCommand::PackageFileAsGz(StrategyDir(), m_strBackupName);
  // The previous archive still waits for its upload (which deletes it): packing over it would
  // lose what it holds, so this one gets a free name of its own.
  std::string bytes;
  {
    LMFileDataStream in;
    if (!in.Open(GetBackupFilePath().c_str(), LMFileDataStream::kRead)) return std::string();
    bytes.resize(in.GetSize());
    if (!bytes.empty() && in.Read(&bytes[0], static_cast<uint32_t>(bytes.size())) != bytes.size()) return std::string();
  }
  for (int n = 1; n <= kMaxPendingArchives; ++n) {
    const std::string candidate = GetBackupFilePath() + "." + std::to_string(n) + ".gz";
    if (DirUtil::isPathExist(candidate)) continue;
    if (!CFileOperationCommand::PackageZip(candidate, m_strBackupName, bytes.data(),
                                           static_cast<uint32_t>(bytes.size())))
      return std::string();
    return candidate;
  }
  return std::string();
}

void BaseUploadStrategy::QueueUpload(const std::string& archivePath) {
  if (!m_pLogger) return;
  m_pLogger->PostUploadSpecFileTask(std::make_unique<LMLoggerTaskUploadSpecFile>(archivePath, this));
}

void BaseUploadStrategy::ApplyLogLevel() {
  if (m_nLogLevel != 5 && m_pLogger) m_pLogger->SetLevels(m_nLogLevel, m_nLogLevel);
}

void BaseUploadStrategy::Save(LMDataStream& stream) {
  std::string block;
  PutLe(block, m_uUin, 4);
  PutLe(block, static_cast<uint32_t>(m_nType), 4);
  PutLe(block, static_cast<uint32_t>(m_nSource), 4);
  PutLe(block, static_cast<uint32_t>(m_nLogLevel), 4);
  PutLe(block, m_uMaxFileSize, 4);
  PutLe(block, m_bOnlyWifi, 1);
  PutLe(block, static_cast<uint64_t>(m_llStartTime), 8);
  PutLe(block, static_cast<uint64_t>(m_llEndTime), 8);
  stream.Write(block.data(), static_cast<uint32_t>(block.size()));
}

bool BaseUploadStrategy::Load(LMDataStream& stream) {
  uint64_t uin, type, source, level, maxSize, wifi, start, end;
  if (!ReadLe(stream, uin, 4) || !ReadLe(stream, type, 4) || !ReadLe(stream, source, 4) || !ReadLe(stream, level, 4) ||
      !ReadLe(stream, maxSize, 4) || !ReadLe(stream, wifi, 1) || !ReadLe(stream, start, 8) || !ReadLe(stream, end, 8))
    return false;
  // The subclass was chosen by the type word in front; a block of another kind is not ours.
  if (static_cast<int32_t>(static_cast<uint32_t>(type)) != m_nType) return false;
  // Orders carry 32-bit times: a block with wider ones is damaged.
  if (start > UINT32_MAX || end > UINT32_MAX) return false;
  m_uUin = static_cast<uint32_t>(uin);
  m_nSource = static_cast<int32_t>(static_cast<uint32_t>(source));
  m_nLogLevel = static_cast<int32_t>(static_cast<uint32_t>(level));
  m_uMaxFileSize = static_cast<uint32_t>(maxSize);
  m_bOnlyWifi = static_cast<uint8_t>(wifi);
  m_llStartTime = static_cast<int64_t>(start);
  m_llEndTime = static_cast<int64_t>(end);
  return true;
}

}  // namespace NOVA
