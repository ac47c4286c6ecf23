// Fuzz target: the readers of the SDK's XML configuration take any file bytes. The first
// byte picks the file index (the combined file reads every section); the rest is the file.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Transaction/Command/ParseLookoutConfig.h"

namespace {

const char* const kFileNames[5] = {"LookoutEyeConfig.xml", "LogStrategyConfig.xml", "UpgradeConfig.xml",
                                   "ReportConfig.xml", "NOVAConfig.xml"};

const std::string& XmlConfigFolder() {
  static const std::string dir = [] {
    const std::string d = lmfuzz::ScratchDir() + "/sdkxml/";
    ::mkdir(d.c_str(), 0700);
    lm::SetProgramDir(d);
    return d;
  }();
  return dir;
}

}  // namespace

LM_FUZZ_TARGET(sdk_xml_config) {
  if (size == 0) return 0;
  const std::string& dir = XmlConfigFolder();
  const int index = data[0] % 5;
  ++data;
  --size;
  NOVA::CNovaDataMgr* store = NOVA::CNovaDataMgr::GetInstance();
  for (int i = 0; i < 5; ++i) {
    store->m_userInfo.strConfigPaths[i] = dir + kFileNames[i];
    std::remove(store->m_userInfo.strConfigPaths[i].c_str());
  }
  if (FILE* f = std::fopen(store->m_userInfo.strConfigPaths[index].c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  NOVA::OpenXmlContext();
  NOVA::ReadZeroConfigSwitch();
  NOVA::ParseConfigInfos(index);
  NOVA::CloseXmlContext();
  NOVA::CNovaDataMgr::DestroyInstance();
  return 0;
}
