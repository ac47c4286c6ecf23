// The mail web service's answer as read, member by member, and the mail request parameter's
// copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Logic/MailCgiReply.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"

namespace mail_cgi_reply_test {

using NLogic::ReadMailCgiReply;

TEST(MailCgiReply, CountsLimitTheListsAndWrongKindsKeepTheDefaults) {
  // RecvMsgNum 3 covers the first three ids, so "10004" is left out, and the number 10002 uses up
  // a place without being taken. MsgSendInfoNum 5 is more than the three elements present, and the
  // text among them is skipped. A wrong field costs only itself: the entry with Uin -4 keeps its
  // SendTime 9.
  const auto reply = ReadMailCgiReply(
      R"({"cmd":"4","result":2,"CgiRet":1.5,"DstUin":-1,"CanRecvFriendMsgNumToday":"3","RecvMsgNum":3,
          "RecvMsgIDs":["10001",10002,"10003","10004"],"MsgSendInfoNum":5,
          "MsgSendInfo":[{"Uin":-4,"SendTime":9},"no",{"Uin":8}],
          "ItemInfo":[{"ItemID":7,"ItemCount":-1,"ItemDeltaCount":-2},3,{"ItemID":"8","ItemCount":4}]})");
  EXPECT_TRUE(reply.bObject);
  EXPECT_EQ(reply.nCmd, 0) << "a text command is no command";
  EXPECT_TRUE(reply.bHasResult);
  EXPECT_EQ(reply.nResult, 2);
  EXPECT_EQ(reply.nCgiRet, 0);
  EXPECT_EQ(reply.unDstUin, 0u);
  EXPECT_EQ(reply.nCanRecvFriendMsgNumToday, -1);
  EXPECT_EQ(reply.vecRecvMsgIDs, (std::vector<int32_t>{10001, 10003})) << "texts among the first three";
  ASSERT_EQ(reply.vecSendInfos.size(), 2u) << "objects among the elements there are";
  EXPECT_EQ(reply.vecSendInfos[0].Uin, 0u);
  EXPECT_EQ(reply.vecSendInfos[0].SendTime, 9u);
  EXPECT_EQ(reply.vecSendInfos[1].Uin, 8u);
  ASSERT_EQ(reply.vecItems.size(), 2u);
  EXPECT_EQ(reply.vecItems[0].m_nItemID, 7);
  EXPECT_EQ(reply.vecItems[0].m_nItemCount, 0) << "a negative count is not taken";
  EXPECT_EQ(reply.vecItems[0].m_nItemDeltaCount, -2);
  EXPECT_EQ(reply.vecItems[1].m_nItemID, 0);
  EXPECT_EQ(reply.vecItems[1].m_nItemCount, 4);

  // Nothing is taken from a body that is not a complete object: the unclosed one contains cmd 1,
  // yet nCmd stays 0.
  for (const char* body : {"", "[1,2]", "{\"cmd\":1", "null"}) {
    const auto none = ReadMailCgiReply(body);
    EXPECT_FALSE(none.bObject) << body;
    EXPECT_EQ(none.nCmd, 0) << body;
  }
  // A missing count works as zero, so lists that do have elements come back empty. ItemInfo above
  // needed no count.
  const auto noCounts = ReadMailCgiReply(R"({"RecvMsgIDs":["1"],"MsgSendInfo":[{"Uin":1}]})");
  EXPECT_TRUE(noCounts.vecRecvMsgIDs.empty());
  EXPECT_TRUE(noCounts.vecSendInfos.empty());
}

TEST(MailCgiReply, QueryMaskFollowsTheItems) {
  // The caller decides which ids are avatars; here that is a single id.
  const auto avatar = [](int32_t id) { return id == 12000001; };
  struct Case {
    std::vector<int32_t> ids;
    int64_t mask;
  };
  // Every non-empty list has 32 in its mask, and 33000000 adds nothing to it. The others add bits:
  // 33 is 32+1, 38 is 32+4+2 and 40 is 32+8. No items give 0.
  for (const Case& c : {Case{{}, 0}, Case{{40000001}, 33}, Case{{40000010, 30000000}, 38}, Case{{12000001, 5}, 40},
                        Case{{33000000}, 32}}) {
    std::vector<MailItemInfo> items;
    for (int32_t id : c.ids) items.push_back(MailItemInfo{id, 1, 1});
    EXPECT_EQ(NLogic::MailItemsQueryMask(items, avatar), c.mask) << c.ids.size();
  }
}

TEST(MailCgiReply, TheRequestParameterCopiesEveryField) {
  // The defaults are checked first because each value set below differs from them, so a field the
  // copy forgets would show.
  LMEventParamUIProcessMailSystemReq fresh;
  EXPECT_EQ(fresh.cmd, -1);
  EXPECT_EQ(fresh.msgtype, -1);
  EXPECT_EQ(fresh.dstuin, 0u);
  EXPECT_EQ(fresh.msgid, -1);
  EXPECT_FALSE(fresh.sendtomyself);
  LMEventParamUIProcessMailSystemReq req;
  req.cmd = 6;
  req.msgtype = 3;
  // Larger than a signed 32-bit integer can hold, so a copy passing through int would not be
  // certain to keep it.
  req.dstuin = 4000000000u;
  req.msgid = 10001;
  req.sendtomyself = true;
  // The caller owns the clone. It comes back as the base type, and the cast below shows that the
  // concrete type was kept.
  std::unique_ptr<LMFramework::LMEventParam> copy(req.Clone());
  const auto* back = dynamic_cast<const LMEventParamUIProcessMailSystemReq*>(copy.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->cmd, 6);
  EXPECT_EQ(back->msgtype, 3);
  EXPECT_EQ(back->dstuin, 4000000000u);
  EXPECT_EQ(back->msgid, 10001);
  EXPECT_TRUE(back->sendtomyself);
}

}  // namespace mail_cgi_reply_test
