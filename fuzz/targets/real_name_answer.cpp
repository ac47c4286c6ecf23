// Fuzz target: the real-name service's HTTP answer is any bytes; a deep or broken body is
// refused and a well-formed one marks the first login in a file of the scratch folder.
#include <cstdio>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Transaction/Command/PlatRealNameStateCommand.h"

LM_FUZZ_TARGET(real_name_answer) {
  if (size > (1u << 20)) return 0;
  const std::string previous = lm::ProgramDir();
  lm::SetProgramDir(lmfuzz::ScratchDir() + "/");
  NOVA::CNovaDataMgr* store = NOVA::CNovaDataMgr::GetInstance();
  store->m_userInfo.wGameId = 1053;
  store->m_userInfo.nLoginStage = NOVA::HALL_LOGGED_IN;
  store->m_loginResult.strAccountTexts[0] = "OPENID77";
  NOVA::CurlHttpResponse answer;
  answer.m_request.nIndex = NOVA::CPlatRealNameStateCommand::kRealNameRequestKind;
  answer.m_bSuccess = true;
  answer.m_nRspCode = 200;
  answer.m_strRspData.assign(reinterpret_cast<const char*>(data), size);
  NOVA::CPlatRealNameStateCommand::GetInstance()->OnCurlHttpResponse(&answer);
  std::remove(NOVA::CPlatRealNameStateCommand::FirstLoginFilePath().c_str());
  lm::SetProgramDir(previous == lm::ExecutableDir() ? std::string() : previous);
  return 0;
}
