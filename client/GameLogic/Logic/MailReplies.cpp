/*
 * Fills the post service's fetch and delete requests and turns a fetch reply into stored mails and
 * award notices. StoreFetchedMails drives the reading: each wire mail passes IsMailAccepted,
 * becomes a record in MailFromWire and is sent by MailRouteOf to the friend list, the system list
 * or, parsed further by AwardFromMail, to the awards. The highest accepted id it answers is meant
 * as the begin id for FillFetchRequest, and StartIdAfterDelete works out that id after a deletion.
 * Nothing is remembered between calls; the store and the awards belong to the caller.
 */
#include "GameLogic/Logic/MailReplies.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Data/Sub/WelfareDuobaoData.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "sdk/ParseTimeString.h"

namespace NLogic {

namespace {

constexpr int32_t kMailServiceTag = 2600;
constexpr int32_t kFirstMailId = 10000;
constexpr int32_t kMaxSubServiceType = 2000;
constexpr int kMaxMails = 30;

// The counted bytes, never more than the field holds, cut at the first NUL.
template <size_t N>
std::string MailText(int len, const char (&bytes)[N]) {
  // A negative length has to be caught before the cast, which would make it huge and select the
  // whole field.
  if (len <= 0) return std::string();
  const size_t n = std::min(static_cast<size_t>(len), N);
  // The search stays within the counted bytes because the field need not hold a NUL. A length of
  // 10 over "abc", NUL and further bytes gives "abc".
  const void* nul = std::memchr(bytes, '\0', n);
  return std::string(bytes, nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : n);
}

// A whole decimal number of 32 bits, blanks around it allowed; false leaves `out` alone.
bool AwardNumber(const std::string& piece, int32_t& out) {
  const char* begin = piece.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  const long long value = std::strtoll(begin, &end, 10);
  // No digits leaves `end` at `begin`. The value is parsed in 64 bits so that 3000000000 can be
  // seen to exceed 32 bits and be refused instead of cut.
  if (end == begin || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  while (*end == ' ') ++end;
  // After the trailing blanks only the end of the text may follow: "12 " is accepted, "12x" is
  // not.
  if (*end != '\0') return false;
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

bool FillFetchRequest(PostSvr::CReqFetchMsg& req, uint32_t uin, int32_t clientType, int32_t beginId) {
  // Tested before the first write, so a refused request keeps whatever it held.
  if (beginId < 0) return false;
  req.nM_shTransparentLen = 0;
  req.dwM_unUin = uin;
  req.iM_iClientType = clientType;
  req.iM_iMsgServiceTag = kMailServiceTag;
  req.iM_iShowType = 2;
  req.dwM_uiMsgStat = 1;
  req.iM_iSupportVersion = 5723;
  req.iM_iReserver = -1;
  req.iM_iBeginIndividualMsgID = beginId;
  return true;
}

void FillDeleteRequest(PostSvr::CReqDelMsg& req, uint32_t uin, int32_t msgId) {
  req.nM_shTransparentLen = 0;
  req.dwM_unSrcUin = uin;
  // The count has to agree with the slots filled below, here the first one only.
  req.iM_iMsgNum = 1;
  req.m_aiMsgInfo[0] = msgId;
}

bool IsMailAccepted(const PostSvr::TMsg& mail) {
  return mail.iM_iMsgID >= kFirstMailId && mail.iM_iMsgServiceTag == kMailServiceTag &&
         mail.iM_iMsgSubServiceType <= kMaxSubServiceType;
}

EMailRoute MailRouteOf(int msgType) {
  // 1007 lies inside the system range tested next, so it must be picked out first or award notices
  // would land among the system mails.
  if (msgType == 1007) return EMailRoute::TreasureAward;
  if (msgType >= 1000 && msgType <= 1999) return EMailRoute::System;
  if (msgType >= 0 && msgType <= 999) return EMailRoute::Friend;
  return EMailRoute::None;
}

int64_t MailDateFromText(const std::string& text) {
  std::string dashed = text;
  // With blanks turned into dashes one format covers both spellings: "2016-05-20 18:30:00" is
  // parsed as "2016-05-20-18:30:00".
  std::replace(dashed.begin(), dashed.end(), ' ', '-');
  struct tm when;
  std::memset(&when, 0, sizeof when);
  const char* end = ParseTimeString(dashed.c_str(), "%Y-%m-%d-%H:%M:%S", &when);
  // Parsing must also have used up the text, so a date with anything after the seconds gives 0.
  if (!end || *end != '\0') return 0;
  // -1 makes mktime decide whether daylight saving applied on that date; the 0 left by memset
  // would claim standard time and shift summer dates by an hour where it is observed.
  when.tm_isdst = -1;
  const time_t seconds = mktime(&when);
  return seconds == static_cast<time_t>(-1) ? 0 : static_cast<int64_t>(seconds);
}

MailResponseMessage MailFromWire(const PostSvr::TMsg& mail) {
  PostSvr::TMsgPara para;  // every field 0, nReason 1
  // The length comes with the message, so it is held between 0 and the size of the byte field
  // before the decoder may read that far.
  const int32_t len = std::clamp<int32_t>(mail.iM_iMsgParaLen, 0, static_cast<int32_t>(sizeof mail.szM_acMsgPara));
  uint32_t used = 0;
  // A failure is not reported: the fields decoded before it are kept.
  (void)para.unpack(len > 0 ? mail.szM_acMsgPara : "", static_cast<uint32_t>(len), &used, 1);

  MailResponseMessage out;
  out.unMsgID = mail.iM_iMsgID;
  out.nIReserver = mail.iIReserver;
  out.unMsgType = para.nMsgType;
  out.iReason = para.nReason;
  out.uiSenderUin = para.dwSenderUin;
  out.nClientType = para.nClientType;
  out.szMsgTitle = MailText(para.nTitleLen, para.szTitle);
  out.szMsgContent = MailText(para.nContentLen, para.szContent);
  out.szIconUrl = MailText(para.nIconUrlLen, para.szIconUrl);
  out.nDate = MailDateFromText(MailText(para.nSendTimeLen, para.szSendTime));
  out.nButtonType = para.nButtonType;
  out.nButtonAction = para.nButtonAction;
  out.szCGIUrl = MailText(para.nCGIUrlLen, para.szCGIUrl);
  out.szCGIParam = MailText(para.nCGIParamLen, para.szCGIParam);
  out.szItemInfo = MailText(para.nItemInfoLen, para.szItemInfo);
  return out;
}

LMRewardItemInfo AwardFromMail(const MailResponseMessage& mail) {
  std::string content = mail.szMsgContent;
  std::replace(content.begin(), content.end(), '\t', ' ');
  std::vector<std::string> pieces;
  // `from` moves one past each ";", and past the end after the last piece, which ends the loop.
  // Dropped empty pieces move the later ones up: "7;3;;5" gives draw 7, period 3 and first value
  // 5, while the second value keeps its default.
  for (size_t from = 0; from <= content.size() && pieces.size() < 6;) {
    const size_t to = std::min(content.find(';', from), content.size());
    if (to > from) pieces.push_back(content.substr(from, to - from));
    from = to + 1;
  }
  LMRewardItemInfo award;
  award.nMsgID = mail.unMsgID;
  // The order of these pointers decides which piece fills which field. AwardNumber leaves its
  // target alone on failure, so its answer needs no test.
  int32_t* const numbers[] = {&award.iDuobao, &award.iPeriod, &award.nValue1, &award.nValue2};
  for (size_t i = 0; i < pieces.size() && i < 4; ++i) AwardNumber(pieces[i], *numbers[i]);
  if (pieces.size() > 4) award.strText1 = pieces[4];
  if (pieces.size() > 5) award.strText2 = pieces[5];
  return award;
}

int32_t StoreFetchedMails(int unpackResult, const PostSvr::CRspFetchMsg& rsp, LMMailData& store,
                          CWelfareDuobaoAward* awards) {
  if (unpackResult != 0 || rsp.iM_iResultID != 0) return 0;
  int32_t highest = 0;
  // The count stated by the reply is cut to 30 before it is used as an index limit.
  const int count = std::min<int>(rsp.wM_ushMsgNum, kMaxMails);
  for (int i = 0; i < count; ++i) {
    const PostSvr::TMsg& wire = rsp.astM_astMsg[i];
    if (!IsMailAccepted(wire)) continue;
    // Raised before routing, so an accepted mail that goes nowhere still moves the next start id
    // on; a rejected mail does not.
    highest = std::max(highest, wire.iM_iMsgID);
    const MailResponseMessage mail = MailFromWire(wire);
    switch (MailRouteOf(mail.unMsgType)) {
      case EMailRoute::Friend: store.SaveMailRspList(E_MAIL_TYPE_FRI, mail); break;
      case EMailRoute::System: store.SaveMailRspList(E_MAIL_TYPE_SYS, mail); break;
      case EMailRoute::TreasureAward:
        // Without an award store the notice is dropped, though its id has already been counted.
        if (awards) awards->updateWelfareAward(mail.unMsgID, AwardFromMail(mail));
        break;
      case EMailRoute::None: break;
    }
  }
  return highest;
}

int32_t StartIdAfterDelete(int32_t curMaxId, const std::vector<int32_t>& pendingAwardIds) {
  // min_element on an empty list would answer the end iterator, which must not be dereferenced,
  // hence the separate case. With 10040 as highest id, pending 10060 and 10055 give 10055, while a
  // pending 10020 gives 10040.
  const int32_t smallest =
      pendingAwardIds.empty() ? -1 : *std::min_element(pendingAwardIds.begin(), pendingAwardIds.end());
  return std::max(curMaxId, smallest);
}

}  // namespace NLogic
