// What the mail behaviour makes of the post service's messages: the fetch and delete requests
// it sends, which mails of a fetch reply it keeps and where, the mail record built from a mail's
// parameter bytes, its date, and the start id of the next fetch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/MailData.h"

class CWelfareDuobaoAward;
struct LMRewardItemInfo;

namespace PostSvr {
struct TMsg;
struct CRspFetchMsg;
struct CReqFetchMsg;
struct CReqDelMsg;
}  // namespace PostSvr

namespace NLogic {

// Where an accepted mail goes by its type.
enum class EMailRoute { None, Friend, System, TreasureAward };

// Fills a fetch request from `beginId` on; false (nothing filled) for a negative begin id,
// which is never sent.
bool FillFetchRequest(PostSvr::CReqFetchMsg& req, uint32_t uin, int32_t clientType, int32_t beginId);
// Fills a request deleting the one mail `msgId`.
void FillDeleteRequest(PostSvr::CReqDelMsg& req, uint32_t uin, int32_t msgId);

// An id of 10000 or more, service tag 2600 and a sub-type of at most 2000.
bool IsMailAccepted(const PostSvr::TMsg& mail);
// 1007 a treasure-draw award notice, other types from 1000 to 1999 system mails, 0 to 999 friend
// mails, anything else nowhere.
EMailRoute MailRouteOf(int msgType);

// The mail record of one mail: its parameters read from at most 4096 of its bytes (what was
// decoded before a failure is kept), texts cut at their first NUL, 16-bit values sign-extended.
MailResponseMessage MailFromWire(const PostSvr::TMsg& mail);
// Seconds since 1970 of a local date written "2016-05-20 18:30:00" (blanks may be "-"); 0 when
// the text does not hold the whole date and time.
int64_t MailDateFromText(const std::string& text);

// The award notice a treasure-draw award mail carries: its content, tabs made blanks, split at
// ";" with empty pieces dropped, gives in order the draw id, the period, two further numbers
// and two texts (pieces past the sixth ignored). A missing piece, and a number piece that is
// not a whole decimal 32-bit number, keeps the record's default.
LMRewardItemInfo AwardFromMail(const MailResponseMessage& mail);

// The mails of a reply whose unpack gave 0 and whose result is 0 (else nothing is stored and
// the answer is 0), accepted and routed in order, at most 30: the friend and system lists of
// `store` gain the mails they do not hold, award notices go to `awards` under their mail id
// (the first notice of an id stays). Answers the highest accepted id (0 when none), the start
// id of the next fetch.
int32_t StoreFetchedMails(int unpackResult, const PostSvr::CRspFetchMsg& rsp, LMMailData& store,
                          CWelfareDuobaoAward* awards);
// The start id after a deletion: the larger of the store's highest id and the smallest pending
// award id (-1 when none is pending).
int32_t StartIdAfterDelete(int32_t curMaxId, const std::vector<int32_t>& pendingAwardIds);

}  // namespace NLogic
