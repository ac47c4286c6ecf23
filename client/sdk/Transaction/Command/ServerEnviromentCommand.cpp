// Server environment change: cached list files deleted, the new fallback list copied in.
#include "sdk/Transaction/Command/ServerEnviromentCommand.h"

#include <memory>

#include "platform/DirAdapter.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Transaction/Command/FileOperationCommand.h"

namespace NOVA {
namespace {

// Deletes the plain files a pattern lists; folders are neither deleted nor entered.
void RemovePlainFiles(const std::string& folder, const std::string& pattern) {
  auto dir = LMAdapterFactory::GetInstance()->CreateDirAdapter();
  if (!dir || !dir->Open(folder + pattern)) return;
  std::vector<std::string> names;
  do {
    if (dir->IsDotEntry() || dir->IsDirectory()) continue;
    names.push_back(dir->GetName());
  } while (dir->Next());
  dir->Close();
  for (const std::string& name : names) dir->RemoveFile(folder + name);
}

void RemoveFile(const std::string& path) {
  if (auto dir = LMAdapterFactory::GetInstance()->CreateDirAdapter()) dir->RemoveFile(path);
}

}  // namespace

bool CServerEnviromentCommand::ChangeServerEnvironment(const std::string& listFilePath, bool reload) {
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  const std::string game = std::to_string(store->m_userInfo.wGameId);
  auto dir = LMAdapterFactory::GetInstance()->CreateDirAdapter();
  const std::string res = dir ? dir->QueryResourceDir() : std::string();
  const char sep = dir ? dir->GetPathSeparator() : '/';

  RemovePlainFiles(res + "HallHeronList" + game + sep, "*.xml");
  RemoveFile(res + game + ".xml");
  RemovePlainFiles(res + "GameSvrList" + game + sep, "*.ini");
  for (int n = 0; n < 5; ++n) RemoveFile(res + "GameSvrList_account" + std::to_string(n) + ".ini");
  CFileOperationCommand::CopyFile(listFilePath, res + "NOVAConfig" + sep + "rookery.xml");

  if (m_pConnections) m_pConnections->CloseServerConnections();
  store->m_stuffHash.Hashes().clear();
  store->m_svrConfig.gameSvrs.clear();

  if (reload) {
    CGameSvrConfigParser::GetInstance()->RemoveVireoGameSvrAddresses();
    CHeronSvrConfigParser::GetInstance()->RemoveVireoHeronAddresses();
    store->m_vireoData.ResetData();
    CHeronSvrConfigParser::GetInstance()->ParsePrivateConfig();
    NOVA_LOG(LOG_EVENT, "NOVA::\"CServerEnviromentCommand\"", "Reload rookery");
  }
  return true;
}

}  // namespace NOVA
