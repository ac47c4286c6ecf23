// Operations of the URL command tests, registered by name beside the program's own families
// (FakeUrlHandlerTest.cpp holds their registration): one that notes every call and answers
// with the code a test sets, and one that needs the lobby as the lobby-only panels do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "FakeUrlHandler/LMFakeUrlMgr.h"
#include "FakeUrlHandler/UrlOperation.h"

namespace urlops_test {

constexpr const char* kRecordName = "urltest_record";
constexpr const char* kLobbyName = "urltest_lobby";

// One call as an operation received it: "<name> [n,n] <strParam> <flag>".
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

inline std::string CallText(const char* name, const std::vector<uint32_t>& numbers, const std::string& strParam,
                            bool bExecute) {
  std::string text = std::string(name) + " [";
  for (size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + std::to_string(numbers[i]);
  return text + "] " + strParam + " " + (bExecute ? "1" : "0");
}

class RecordOperation : public UrlOperation {
public:
  static inline int s_nResult = 0;
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    Calls().push_back(CallText(kRecordName, numbers, strParam, bExecute));
    return s_nResult;
  }
};

// At the table it hands itself to the deferral; in the lobby it notes the call and is done.
class LobbyOperation : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (LMDataManager::GetInstancePtr()->m_bIsLogicInGame) {
      Calls().push_back("deferring " + CallText(kLobbyName, numbers, strParam, bExecute));
      return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    }
    Calls().push_back(CallText(kLobbyName, numbers, strParam, bExecute));
    return kUrlOpDone;
  }
};

}  // namespace urlops_test
