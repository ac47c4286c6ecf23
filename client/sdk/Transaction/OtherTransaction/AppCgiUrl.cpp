// Application CGI base URL by account type.
#include "sdk/Transaction/OtherTransaction/AppCgiUrl.h"

#include "sdk/Data/NovaDataMgr.h"

namespace NOVA {

std::string AppCgiBaseUrl() {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const int type = data->m_loginResult.nAccountType;
  return type == 1 || type == 3 ? data->m_userInfo.strNtServiceUrl : data->m_userInfo.strPingoServiceUrl;
}

}  // namespace NOVA
