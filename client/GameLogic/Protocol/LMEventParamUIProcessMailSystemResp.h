// The mail web service's answer as the mail behaviour reports it to the UI (asking whether an
// item may be sent, sending items to a friend, receiving sent items): the command, its results,
// the received mail ids and items, and the service's text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Event/Param/LMEventParam.h"

// One item of a received or sent mail.
struct MailItemInfo {
  int32_t m_nItemID = 0;
  int32_t m_nItemCount = 0;
  int32_t m_nItemDeltaCount = 0;
};

class LMEventParamUIProcessMailSystemResp : public LMFramework::LMEventParam {
public:
  LMEventParamUIProcessMailSystemResp() = default;
  LMEventParamUIProcessMailSystemResp(const LMEventParamUIProcessMailSystemResp&) = default;
  LMEventParamUIProcessMailSystemResp& operator=(const LMEventParamUIProcessMailSystemResp&) = default;
  ~LMEventParamUIProcessMailSystemResp() override;

  // A deep copy of every field (not the base's value slot), the lists in their order.
  LMFramework::LMEventParam* Clone() const override;

  int32_t m_nCmd = 0;
  int32_t m_nResult = -1;
  int32_t m_nCgiRet = -1;
  int32_t m_nType = 0;
  int32_t m_nReserved = 0;
  uint32_t m_dwDstUin = 0;
  int32_t m_nRecvMsgNum = 0;
  std::vector<int32_t> m_vecRecvMsgIDs;
  std::vector<MailItemInfo> m_vecItemInfo;
  std::string m_strCgiRetStr;
};
