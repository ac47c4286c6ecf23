// Real-name state answers and the first-login marker.
#include "sdk/JsonObject.h"
#include "sdk/Transaction/Command/PlatRealNameStateCommand.h"

#include <rapidjson/document.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "platform/DirAdapter.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/INIConfig.h"
#include "sdk/InputLimits.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kPlatRealNameStateCommandTag = "NOVA::PLAT_REAL";

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

void CPlatRealNameStateCommand::QueryRealNameState() {
  NOVA_LOG(LOG_EVENT, kPlatRealNameStateCommandTag,
           "No need query RealNameState in OtherPlatform excep Mobile Platform");
}

void CPlatRealNameStateCommand::OnCurlHttpResponse(const CurlHttpResponse* response) {
  if (response == nullptr) {
    NOVA_LOG(LOG_EVENT, kPlatRealNameStateCommandTag, "Lanyard realNameState query is NULL");
    return;
  }
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const int stage = data->m_userInfo.nLoginStage;
  if (response->m_request.nIndex != kRealNameRequestKind || stage != HALL_LOGGED_IN) {
    NOVA_LOG(LOG_EVENT, kPlatRealNameStateCommandTag,
             "Lanyard realNameState query index is not correct(%d) or state=%d not corret.", response->m_request.nIndex,
             stage);
    return;
  }
  if (!response->m_bSuccess) {
    NOVA_LOG(LOG_EVENT, kPlatRealNameStateCommandTag, "Lanyard realNameState query faile.error=%d,msg=%s",
             response->m_nRspCode, response->m_strErrorMsg.c_str());
    return;
  }
  NOVA_LOG(LOG_EVENT, kPlatRealNameStateCommandTag, "Lanyard platform query result=%s", response->m_strRspData.c_str());

  // Parsed without recursion and only when shallow: freeing a deep document recurses too.
  if (!JsonDepthWithin(response->m_strRspData.data(), response->m_strRspData.size(), kMaxJsonDepth)) {
    NOVA_LOG(LOG_ERROR, kPlatRealNameStateCommandTag, "Lanyard realNameState answer refused: nested deeper than %d.",
             kMaxJsonDepth);
    return;
  }
  rapidjson::Document doc;
  if (!ParseJsonObject(response->m_strRspData.c_str(), response->m_strRspData.size(), &doc)) return;
  int32_t ret = 0;
  std::string needPop;
  if (!JsonInt(doc, "ret", &ret) || !JsonString(doc, "need_pop", &needPop)) return;

  if (ret != 0) {
    std::string message;
    JsonString(doc, "msg", &message);
    NOVA_LOG(LOG_EVENT, kPlatRealNameStateCommandTag, "Lanyard realName query nRet=%d,msg=%s", ret, message.c_str());
    return;
  }
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    std::string realName;
    std::string mobile;
    JsonString(doc, "realname_flag", &realName);
    JsonString(doc, "mobile_flag", &mobile);
    // The flag is read as text up to its first zero byte.
    handler->OnPlatRealNameState(std::strcmp(needPop.c_str(), "1") == 0, realName, mobile);
  }
  MarkFirstLogin(data->m_loginResult.strAccountTexts[0]);
}

std::string CPlatRealNameStateCommand::FirstLoginFilePath() {
  std::unique_ptr<IDirAdapter> dir = LMAdapterFactory::GetInstance()->CreateDirAdapter();
  const std::string root = dir ? dir->QueryResourceDir() : std::string();
  return root + std::to_string(CNovaDataMgr::GetInstance()->m_userInfo.wGameId) + "_FirtLoginQuery.ini";
}

void CPlatRealNameStateCommand::MarkFirstLogin(const std::string& openId) {
  if (openId.empty()) return;
  const std::string path = FirstLoginFilePath();
  INIConfig* ini = INIConfig::GetInstance();
  if (!FileExists(path)) {
    // Emptied first: the shared reader must not carry another file's entries into this one.
    ini->Close();
    ini->Save(path);
    ini->Close();
  }
  if (ini->Open(path)) {
    ini->SetIntValue("Default", openId, 1);
    ini->Save(path);
    NOVA_LOG(LOG_EVENT, kPlatRealNameStateCommandTag, "%s  has Mark FirstLoginFlag", LogSecret(openId, 4).c_str());
  }
  ini->Close();
}

int GetSocialLoginKind(int accountType) {
  switch (accountType) {
    case 1: return 1;
    case 2:
    case 4: return 2;
    case 3: return 3;
    default: return 0;
  }
}

}  // namespace NOVA
