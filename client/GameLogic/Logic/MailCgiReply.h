// The mail web service's JSON answer as the mail behaviour reads it: the command it answers,
// its codes, the day's limits, the gift records, the received mails and their items. Pure:
// the behaviour applies what this reads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Data/Sub/MailData.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemResp.h"

namespace NLogic {

struct MailCgiReply {
  bool bObject = false;  // the body was a JSON object; nothing else is read otherwise
  bool bHasA = false;
  int32_t nA = 0;
  int32_t nCmd = 0;
  bool bHasResult = false;
  int32_t nResult = 0;
  int32_t nCgiRet = 0;
  std::string strCgiRetStr;
  uint32_t unDstUin = 0;
  int32_t nMaxDailyRecvMsgNum = 0;
  int32_t nCoolDownTime = 0;
  int32_t nMsgSendInfoNum = 0;
  int32_t nMaxPower = 0;
  int32_t nMsgType = 0;
  int32_t nCanRecvFriendMsgNumToday = -1;
  int32_t nCanRecvFriendBeanNumToday = -1;
  int32_t nRecvMsgNum = 0;
  int32_t nMaxSendBeanNum = 0;
  int32_t nMaxDailyRecvBeanNum = 0;
  int32_t nCanSendBeanToday = 0;
  // At most "MsgSendInfoNum" records, from the object elements among the first that many.
  std::vector<MailMessageSendInfo> vecSendInfos;
  // Every object element of "ItemInfo".
  std::vector<MailItemInfo> vecItems;
  // At most "RecvMsgNum" ids, from the text elements among the first that many.
  std::vector<int32_t> vecRecvMsgIDs;
};

// Reads the body; members of another kind than expected keep their defaults.
MailCgiReply ReadMailCgiReply(const std::string& body);

// The player-information bits a reply's items call for: 0 without items, else 32 plus, per
// item, 8 for an avatar item (as `isAvatar` tells), else 1 beans, 2 diamonds, 4 power.
int64_t MailItemsQueryMask(const std::vector<MailItemInfo>& items, const std::function<bool(int32_t)>& isAvatar);

}  // namespace NLogic
