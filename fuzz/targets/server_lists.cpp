// Fuzz target: the SDK's server-list and update-information readers take any file bytes.
// The first byte picks the reader; the rest is the file.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Transaction/Command/ConfigParser.h"
#include "sdk/XmlParser.h"

namespace {

const std::string& Folder() {
  static const std::string dir = [] {
    const std::string d = lmfuzz::ScratchDir() + "/lists/";
    ::mkdir(d.c_str(), 0700);
    lm::SetProgramDir(d);
    return d;
  }();
  return dir;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

}  // namespace

LM_FUZZ_TARGET(server_lists) {
  if (size == 0) return 0;
  const std::string& dir = Folder();
  const uint8_t which = data[0] % 4;
  ++data;
  --size;
  NOVA::CNovaDataMgr::GetInstance()->m_vireoData.m_bSwitch = true;
  switch (which) {
    case 0: {
      std::string path = dir + "list.xml";
      WriteFile(path, data, size);
      NOVA::CHeronSvrConfigParser::GetInstance()->ReadHeronSvrList(path);
      break;
    }
    case 1:
      // The generic game-server list name of a fresh store (account type -1).
      WriteFile(dir + "GameSvrList_account-1.ini", data, size);
      NOVA::CGameSvrConfigParser::GetInstance()->ReadGameSvrConfig();
      break;
    default: {
      std::string path = dir + "UpgradeConfig.xml";
      WriteFile(path, data, size);
      NOVA::CXmlParser navigator;
      NOVA::CConfigParser(navigator).ParseUpateInfo(path, which == 3);
      break;
    }
  }
  NOVA::CNovaDataMgr::DestroyInstance();
  return 0;
}
