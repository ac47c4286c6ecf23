// Configuration stuff requests, answers and saving.
#include "sdk/Transaction/Command/DownloadCfgCommand.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>
#include <vector>

#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"
#include "platform/Clock.h"
#include "platform/DirAdapter.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/FileReplace.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

namespace {

constexpr const char* kDownloadCfgCommandTag = "NOVA::DOWNLOADCFG_LOG";
constexpr uint32_t kStuffInfoRoom = 32768;

std::mutex gNotesMutex;
std::string gGameSvrListNote;
std::string gHeronListNote;

// A request's stuff information and para hold large buffers that a request leaves empty (a
// 64 KB body, two 32 KB TLVs), and a login sends one request per configuration table: each
// thread keeps one of each, and every request sets all that they pack.
struct StuffRequest {
  AppDir::TStuffInfo info;
  AppDir::CReqAppDirStuffPara para;
};
StuffRequest& ReusedStuffRequest() {
  thread_local const std::unique_ptr<StuffRequest> request = std::make_unique<StuffRequest>();
  return *request;
}

std::string ResourceDir() {
  std::unique_ptr<IDirAdapter> dir = LMAdapterFactory::GetInstance()->CreateDirAdapter();
  return dir ? dir->QueryResourceDir() : std::string();
}

bool FileMd5(const std::string& path, StuffDigest& digest) {
  digest.fill(0);
  std::ifstream in(lm::NativePath(path), std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unsigned int n = 0;
  return EVP_Digest(bytes.data(), bytes.size(), digest.data(), &n, EVP_md5(), nullptr) == 1 && n == digest.size();
}

}  // namespace

std::string CDownloadCfgCommand::DigestHex(const StuffDigest& digest) {
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : digest) {
    text += kHex[b >> 4];
    text += kHex[b & 0x0F];
  }
  return text;
}

std::string CDownloadCfgCommand::GetGameSvrListNote() {
  std::lock_guard<std::mutex> lock(gNotesMutex);
  return gGameSvrListNote;
}

std::string CDownloadCfgCommand::GetHeronListNote() {
  std::lock_guard<std::mutex> lock(gNotesMutex);
  return gHeronListNote;
}

bool CDownloadCfgCommand::GetStuffFileHash(uint16_t stuffId, const std::string& path, StuffDigest& digest) {
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    bool handled = false;
    bool result = false;
    handler->OnLoadCfgFile(stuffId, path, digest.data(), &handled, &result);
    if (handled) return result;
  }
  return FileMd5(path, digest);
}

int CDownloadCfgCommand::DownloadCfg(uint16_t stuffId, const std::string& fileName, IBaseTransaction* transaction,
                                     uint32_t* sequenceOut, int timeoutMs, bool force) {
  NOVA_LOG(LOG_EVENT, kDownloadCfgCommandTag, "DownloadCfg stuffID: %d, fileName: %s.", stuffId, fileName.c_str());
  auto& cache = CNovaDataMgr::GetInstance()->m_stuffHash.Hashes();
  const bool listFile = stuffId == kGameSvrListStuff || stuffId == kHeronListStuff;
  std::string note = "File=" + fileName;

  StuffDigest digest{};
  auto cached = cache.find(fileName);
  if (cached != cache.end()) {
    note += "&bHash=1";
    digest = cached->second.digest;
    NOVA_LOG(LOG_EVENT, kDownloadCfgCommandTag, "DownloadCfg file: %s, (HashCache) Hash: %s", fileName.c_str(),
             DigestHex(digest).c_str());
  } else {
    note += "&bHash=0";
    const std::string root = ResourceDir();
    std::string path = root + fileName;
    if (!GetStuffFileHash(stuffId, path, digest)) {
      path = root + "GameConfig/" + fileName;
      if (!GetStuffFileHash(stuffId, path, digest)) digest.fill(0);
    }
    StuffHash entry;
    entry.wStuffId = stuffId;
    entry.digest = digest;
    cache[fileName] = entry;
    NOVA_LOG(LOG_EVENT, kDownloadCfgCommandTag, "DownloadCfg file: %s, (NoHashCache) Hash: %s, from: %s.",
             fileName.c_str(), DigestHex(digest).c_str(), path.c_str());
  }
  if (listFile) {
    // The note is one word: a file name with a space ends it there.
    note = note.substr(0, note.find(' '));
    std::lock_guard<std::mutex> lock(gNotesMutex);
    (stuffId == kGameSvrListStuff ? gGameSvrListNote : gHeronListNote) = note;
  }
  return SendStuffRequest(stuffId, digest.data(), transaction, timeoutMs, sequenceOut, false, force);
}

int CDownloadCfgCommand::SendStuffRequest(uint16_t stuffId, const uint8_t* digest16, IBaseTransaction* transaction,
                                          int timeoutMs, uint32_t* sequenceOut, bool withClientType, bool force) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  StuffRequest& request = ReusedStuffRequest();
  AppDir::TStuffInfo* info = &request.info;
  info->stKey.wStuffID = stuffId;
  info->stKey.wKind = 2;
  info->stKey.dwOption = 1;
  info->stKey.wKeyNum = withClientType ? 2 : 1;
  info->stKey.adwKey[0] = data->m_userInfo.wGameId;
  info->stKey.adwKey[1] = withClientType ? data->m_userInfo.dwClientType : 0;
  if (digest16) {
    std::memcpy(info->stKey.szHash, digest16, sizeof(info->stKey.szHash));
  } else {
    std::memset(info->stKey.szHash, 0, sizeof(info->stKey.szHash));
  }
  info->nReserved = 0;
  info->wCompress = 0;
  info->dwBodyLen = 0;
  info->dwOrigLen = 0;

  AppDir::CReqAppDirStuffPara* para = &request.para;
  para->nTransparentLen = 0;
  para->dwUin = data->m_loginResult.dwUin;
  para->dwTime = static_cast<uint32_t>(lm::WallMs() / 1000);
  para->wStuffTLVNum = 1;
  AppDir::TStuffTLV& tlv = para->astStuffTLV[0];
  tlv.iTLVType = kQueryTag;
  uint32_t used = 0;
  const int packed = info->pack(tlv.szTLVBuffer, kStuffInfoRoom, &used, 1);
  if (packed != 0) return packed;
  tlv.dwTLVLen = used;
  para->wClient = static_cast<uint16_t>(data->m_userInfo.dwClientType);

  CMsg msg;
  msg.m_stHead.shMsgID = kStuffMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 104;
  msg.SetPara(para);
  if (timeoutMs == -1) timeoutMs = static_cast<int>(data->m_svrConfig.dwHeronProtocolTimeout);
  return CTransactionManager::GetInstance()->SendMsg2Heron(transaction, &msg, timeoutMs, sequenceOut, force);
}

int CDownloadCfgCommand::DecodeStuffAnswer(CMsg* answer, CfgStuffItem& item) {
  if (answer == nullptr || answer->GetPara() == nullptr) return CFG_NO_ANSWER;
  auto* rsp = dynamic_cast<AppDir::CRspAppDirStuffPara*>(answer->GetPara());
  std::unique_ptr<AppDir::CRspAppDirStuffPara> decoded;
  if (rsp == nullptr) {
    // No transaction made the answer's class: decode the kept bytes now.
    auto* raw = dynamic_cast<CUnknowMsgPara*>(answer->GetPara());
    if (raw == nullptr) return CFG_NO_ANSWER;
    decoded = std::make_unique<AppDir::CRspAppDirStuffPara>();
    if (decoded->Unpack(raw->GetData(), raw->GetLength()) != 0) return CFG_NO_STUFF;
    rsp = decoded.get();
  }

  const int count = std::min<int>(rsp->wStuffTLVNum, static_cast<int>(std::size(rsp->astStuffTLV)));
  const AppDir::TStuffTLV* found = nullptr;
  for (int i = 0; i < count && found == nullptr; ++i) {
    if (rsp->astStuffTLV[i].iTLVType == kAnswerTag) found = &rsp->astStuffTLV[i];
  }
  if (found == nullptr) return CFG_NO_STUFF;
  auto info = std::make_unique<AppDir::TStuffInfo>();
  uint32_t used = 0;
  if (info->unpack(found->szTLVBuffer, std::min<uint32_t>(found->dwTLVLen, kStuffInfoRoom), &used, 1) != 0) {
    return CFG_NO_STUFF;
  }

  item.pData.reset();
  item.dwSize = 0;
  if (info->dwOrigLen > kMaxStuffSize) {
    NOVA_LOG(LOG_ERROR, kDownloadCfgCommandTag, "DecodeStuffAnswer refused stuffID %d: %u bytes, over %u.",
             info->stKey.wStuffID, info->dwOrigLen, kMaxStuffSize);
    return CFG_NO_MEMORY;
  }
  item.pData.reset(new (std::nothrow) char[info->dwOrigLen + 1]);
  if (!item.pData) return CFG_NO_MEMORY;
  uint32_t size = 0;
  if (info->wCompress == 1) {
    uLongf outLen = info->dwOrigLen;
    const int z = uncompress(reinterpret_cast<Bytef*>(item.pData.get()), &outLen,
                             reinterpret_cast<const Bytef*>(info->szBody), info->dwBodyLen);
    // Only a body that inflates to its whole stated length is taken.
    if (z != Z_OK || outLen != info->dwOrigLen) {
      item.pData.reset();
      NOVA_LOG(LOG_ERROR, kDownloadCfgCommandTag, "DecodeStuffAnswer inflate failed, stuffID: %d, ret: %d.",
               info->stKey.wStuffID, z);
      return CFG_INFLATE_FAILED;
    }
    size = static_cast<uint32_t>(outLen);
  } else {
    size = std::min(info->dwOrigLen, info->dwBodyLen);
    std::memcpy(item.pData.get(), info->szBody, size);
  }
  item.pData[size] = '\0';
  item.wStuffId = info->stKey.wStuffID;
  item.wIsp = rsp->wIsp;
  item.iZoneId = rsp->iZoneID;
  item.dwSize = size;
  CNovaDataMgr::GetInstance()->m_svrConfig.wCarrierHint = std::min<uint16_t>(rsp->wIsp, 2);
  return 0;
}

int CDownloadCfgCommand::SaveCfg(const std::string& fileName, const char* data, int length, uint16_t stuffId) {
  const std::string path = lm::NativePath(ResourceDir() + fileName);
  std::unique_ptr<IDirAdapter> dir = LMAdapterFactory::GetInstance()->CreateDirAdapter();
  const size_t slash = path.find_last_of('/');
  if (dir && slash != std::string::npos && slash > 0) {
    const std::string folder = path.substr(0, slash);
    if (!dir->IsPathExist(folder)) dir->MakeDir(folder);
  }

  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    bool handled = false;
    bool saved = false;
    handler->OnSaveCfgFile(stuffId, data, length, fileName, &handled, &saved);
    if (handled) return saved ? 0 : CFG_WRITE_FAILED;
  }

  // The new file is written beside the old one and renamed over it when complete, so a
  // failure at any step leaves the old file as it was.
  const std::string tmp = path + ".tmp";
  const size_t want = length > 0 && data ? static_cast<size_t>(length) : 0;
  const FileReplaceResult replaced = ReplaceFileContents(path, data, want);
  if (replaced == FileReplaceResult::kOpenFailed) {
    NOVA_LOG(LOG_EVENT, kDownloadCfgCommandTag, "Open %s fail", tmp.c_str());
    return CFG_OPEN_FAILED;
  }
  if (replaced == FileReplaceResult::kWriteFailed) {
    NOVA_LOG(LOG_EVENT, kDownloadCfgCommandTag, "Write %s fail, %zu bytes", tmp.c_str(), want);
    return CFG_WRITE_FAILED;
  }
  const int renamed = replaced == FileReplaceResult::kOk ? 0 : -1;
  NOVA_LOG(LOG_EVENT, kDownloadCfgCommandTag, "rename ret:%d, src:%s, dst:%s", renamed, tmp.c_str(), path.c_str());
  if (renamed != 0) return CFG_WRITE_FAILED;

  auto& cache = CNovaDataMgr::GetInstance()->m_stuffHash.Hashes();
  auto entry = cache.find(fileName);
  StuffDigest digest{};
  GetStuffFileHash(stuffId, path, digest);
  if (entry != cache.end()) {
    entry->second.digest = digest;
    NOVA_LOG(LOG_EVENT, kDownloadCfgCommandTag, "SaveCfg file: %s, (HashCache) Hash: %s,eRet=%d", fileName.c_str(),
             DigestHex(digest).c_str(), 0);
  } else {
    StuffHash added;
    added.wStuffId = stuffId;
    added.digest = digest;
    cache[fileName] = added;
    NOVA_LOG(LOG_EVENT, kDownloadCfgCommandTag, "SaveCfg file: %s, (NoHashCache) Hash: %s,eRet=%d", fileName.c_str(),
             DigestHex(digest).c_str(), 0);
  }
  return 0;
}

}  // namespace NOVA
