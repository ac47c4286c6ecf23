// Fuzz target: the report service's configuration notification from any body bytes, for the
// account it is meant for, as the report transaction takes it: each entry inflated to its stated
// length and checked against its digest, then saved (files 0 to 4) and read, or read as a
// hand-over text (5 and 6). Whatever the bytes, a file saved is its content and a trailing zero
// byte, and its digest (kept and saved beside it) is that content's.
#include <openssl/evp.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "gen/sdk/LookoutEye/LookoutEyeMsgPara.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogConfigInfo.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
#include "sdk/Transaction/Msg.h"

namespace {

using NOVA::CLookoutEyeTransaction;

constexpr uint16_t kGameId = 7;

std::string SavedFileBytes(const std::string& path) {
  std::string bytes;
  if (FILE* in = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) bytes.append(block, got);
    std::fclose(in);
  }
  return bytes;
}

std::string ContentMd5(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) abort();
  return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace

LM_FUZZ_TARGET(lookout_config_notify) {
  static const std::string program = [] {
    const std::string dir = lmfuzz::ScratchDir() + "/lookout_config_notify/";
    std::filesystem::create_directories(dir);
    return dir;
  }();
  // The transaction's own logger, not the program's: no log files, no upload.
  static NOVA::LMLoggerService* const logger = new NOVA::LMLoggerService();
  const int16_t length = static_cast<int16_t>(size > 32767 ? 32767 : size);
  auto cmd = std::make_unique<LookoutEye::CNotifyCmdCfgMultiFile>();
  if (cmd->Unpack(reinterpret_cast<const char*>(data), length) != 0) return 0;

  lm::SetProgramDir(program);
  NOVA::CNovaDataMgr* store = NOVA::CNovaDataMgr::GetInstance();
  store->m_userInfo.wGameId = kGameId;
  store->m_vireoData.m_bSwitch = true;  // the hand-over texts are read too
  const std::string folder = CLookoutEyeTransaction::GetConfigDir();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  CLookoutEyeTransaction* eye = CLookoutEyeTransaction::GetInstance();
  eye->SetLogger(logger);
  // For the account the transaction speaks for: a notice for another is ignored whole.
  cmd->dwM_unUin = eye->GetUin();
  cmd->iM_iAppID = kGameId;
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = CLookoutEyeTransaction::kConfigNotifyMsgId;
  msg.SetPara(cmd.get());
  if (!eye->OnRecvMsg(0, &msg)) __builtin_trap();

  for (int index = 0; index < CLookoutEyeTransaction::kConfigFileCount; ++index) {
    const std::string saved = SavedFileBytes(folder + CLookoutEyeTransaction::ConfigFileName(index));
    if (saved.empty()) continue;
    const std::string content = saved.substr(0, saved.size() - 1);
    if (saved.back() != '\0') __builtin_trap();
    const std::string digest = ContentMd5(content);
    if (std::memcmp(eye->GetDigest(index), digest.data(), digest.size()) != 0) __builtin_trap();
    if (SavedFileBytes(folder + CLookoutEyeTransaction::DigestFileName(index)) != digest) __builtin_trap();
  }
  CLookoutEyeTransaction::DestroyInstance();
  NOVA::CNovaDataMgr::DestroyInstance();
  // What one notice configured (levels, upload orders) does not carry into the next.
  NOVA::PublishLogConfig(std::make_shared<NOVA::CLogConfigInfo>());
  lm::SetProgramDir("");
  return 0;
}
