// The mail answer and quick-game answer parameters: their defaults, deep and independent clones,
// and the copies the local event bus queues for a post made during a delivery (delivered, then
// deleted: the sanitizer's leak check and use-after-free check watch both).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLogic/NOVA/LMNOVAQuickSvrParamRsp.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemResp.h"
#include "framework/Event/Delegate.h"
#include "framework/Event/EventManager.h"

namespace event_params_test {

using LMFramework::LMEventParam;

// Fills the two event parameters with known values, clones them through the LMEventParam interface
// and sends them over the event bus. The same builders serve the direct clone tests and the bus
// test, so their literals and the expected lists must change together. On the bus, ParamPoster is
// both sender and receiver: its outer handler posts two events while a delivery is running, and
// SendEvent returns after both have reached the other handlers. ItemsOf flattens each item into
// id, count and delta, which lets item lists be compared as plain numbers.
std::vector<int32_t> ItemsOf(const LMEventParamUIProcessMailSystemResp& p) {
  std::vector<int32_t> out;
  for (const MailItemInfo& i : p.m_vecItemInfo)
    out.insert(out.end(), {i.m_nItemID, i.m_nItemCount, i.m_nItemDeltaCount});
  return out;
}

// The values differ from the defaults where a lost copy would otherwise go unseen: both results
// are 0 where a fresh object has -1. The uin of 4000000000 does not fit a signed 32-bit number,
// and the message ids are out of order so that sorting would show.
LMEventParamUIProcessMailSystemResp FilledMailAnswer() {
  LMEventParamUIProcessMailSystemResp p;
  p.m_nCmd = 4;
  p.m_nResult = 0;
  p.m_nCgiRet = 0;
  p.m_nType = 1;
  p.m_nReserved = 9;
  p.m_dwDstUin = 4000000000u;
  p.m_nRecvMsgNum = 3;
  p.m_vecRecvMsgIDs = {31, 7, 19};
  p.m_vecItemInfo = {{1001, 2, -2}, {2002, 5, 5}};
  p.m_strCgiRetStr = "received";
  return p;
}

TEST(MailAnswerParam, FreshCloneHoldsTheDefaults) {
  const LMEventParamUIProcessMailSystemResp fresh{};
  // Clone hands over a new object as a raw pointer; the unique_ptr takes ownership and deletes it
  // through the base class.
  const std::unique_ptr<LMEventParam> copy(fresh.Clone());
  auto* clone = dynamic_cast<LMEventParamUIProcessMailSystemResp*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->m_nCmd, 0);
  // Both results start at -1 while the other numbers start at 0, so a clone built from zeroed
  // memory would fail here.
  EXPECT_EQ(clone->m_nResult, -1);
  EXPECT_EQ(clone->m_nCgiRet, -1);
  EXPECT_EQ(clone->m_nType, 0);
  EXPECT_EQ(clone->m_nReserved, 0);
  EXPECT_EQ(clone->m_dwDstUin, 0u);
  EXPECT_EQ(clone->m_nRecvMsgNum, 0);
  EXPECT_TRUE(clone->m_vecRecvMsgIDs.empty());
  EXPECT_TRUE(clone->m_vecItemInfo.empty());
  EXPECT_TRUE(clone->m_strCgiRetStr.empty());
}

TEST(MailAnswerParam, CloneKeepsItsListsAfterTheOriginalChangesAndDies) {
  auto original = std::make_unique<LMEventParamUIProcessMailSystemResp>(FilledMailAnswer());
  const std::unique_ptr<LMEventParam> copy(original->Clone());
  auto* clone = dynamic_cast<LMEventParamUIProcessMailSystemResp*>(copy.get());
  ASSERT_NE(clone, nullptr);
  // Growing one list, emptying the other and lengthening the text would change or move any storage
  // shared with the clone. Destroying the original afterwards turns remaining sharing into a read
  // of freed memory.
  original->m_vecRecvMsgIDs.assign(100, 1);
  original->m_vecItemInfo.clear();
  original->m_strCgiRetStr.assign(1000, 'x');
  original->m_nRecvMsgNum = -5;
  original.reset();
  EXPECT_EQ(clone->m_vecRecvMsgIDs, (std::vector<int32_t>{31, 7, 19}));
  EXPECT_EQ(ItemsOf(*clone), (std::vector<int32_t>{1001, 2, -2, 2002, 5, 5}));
  EXPECT_EQ(clone->m_strCgiRetStr, "received");
  EXPECT_EQ(clone->m_nCmd, 4);
  EXPECT_EQ(clone->m_nResult, 0);
  EXPECT_EQ(clone->m_nCgiRet, 0);
  EXPECT_EQ(clone->m_nType, 1);
  EXPECT_EQ(clone->m_nReserved, 9);
  EXPECT_EQ(clone->m_dwDstUin, 4000000000u);
  EXPECT_EQ(clone->m_nRecvMsgNum, 3);
}

LMNOVAQuickSvrParamRsp SampleQuickAnswer() {
  LMNOVAQuickSvrParamRsp p;
  p.m_nResultID = 0;
  p.m_cIsInGame = 1;
  p.iLifeStyle = -1;
  p.nSvrID = 300;
  p.nRoomID = 12;
  p.m_iSceneID = 1001;
  p.m_iSearchSceneID = 1002;
  p.m_cFlag = 0;
  return p;
}

// Only the result and the flag are parameters, since the tests vary just those two; the other six
// values repeat SampleQuickAnswer's.
void ExpectQuickFields(const LMNOVAQuickSvrParamRsp& p, int result, int flag) {
  EXPECT_EQ(p.m_nResultID, result);
  EXPECT_EQ(p.m_cIsInGame, 1);
  EXPECT_EQ(p.iLifeStyle, -1);
  EXPECT_EQ(p.nSvrID, 300);
  EXPECT_EQ(p.nRoomID, 12);
  EXPECT_EQ(p.m_iSceneID, 1001);
  EXPECT_EQ(p.m_iSearchSceneID, 1002);
  EXPECT_EQ(p.m_cFlag, flag);
}

TEST(QuickAnswerParam, CloneHoldsTheEightFieldsInADistinctObject) {
  const LMNOVAQuickSvrParamRsp original = SampleQuickAnswer();
  const std::unique_ptr<LMEventParam> copy(original.Clone());
  auto* clone = dynamic_cast<LMNOVAQuickSvrParamRsp*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, &original);
  ExpectQuickFields(*clone, 0, 0);
  // Every field is copied, none left at its default: a result and a flag set.
  LMNOVAQuickSvrParamRsp set = SampleQuickAnswer();
  set.m_nResultID = -3;
  set.m_cFlag = -1;
  const std::unique_ptr<LMEventParam> second(set.Clone());
  ExpectQuickFields(*dynamic_cast<LMNOVAQuickSvrParamRsp*>(second.get()), -3, -1);
}

// Posts both parameters from inside a delivery, from objects on its stack; notes what arrives.
class ParamPoster {
public:
  // Three distinct event ids, one per handler, kept apart so that each delivery is known by the
  // handler it reaches.
  static constexpr int kOuter = 911001;
  static constexpr int kMail = 911002;
  static constexpr int kQuick = 911003;

  void onOuter(int, LMEventParam*) {
    LMEventParamUIProcessMailSystemResp mail = FilledMailAnswer();
    LMNOVAQuickSvrParamRsp quick = SampleQuickAnswer();
    // Noted by address only, to be compared with what the handlers receive. These objects end with
    // this function, so the pointers must not be followed later.
    posted = {&mail, &quick};
    // Mail goes before quick, and the test relies on this order when it pairs arrived[0] with
    // posted[0] and arrived[1] with posted[1].
    CEventManager::GetInstancePtr()->PostEvent(kMail, &mail);
    CEventManager::GetInstancePtr()->PostEvent(kQuick, &quick);
    mail.m_vecRecvMsgIDs.clear();  // the queued copies must not see this
    quick.nSvrID = 0;
    // Read while the outer delivery is still running: 2 means both posts were queued and neither
    // handler has run yet.
    pendingAtEnd = CEventManager::GetInstancePtr()->GetPendingCount();
  }
  void onMail(int, LMEventParam* p) {
    // Noted before the cast is checked, so an arrival of the wrong type still counts. A failed
    // ASSERT leaves only this handler, not the test.
    arrived.push_back(p);
    auto* mail = dynamic_cast<LMEventParamUIProcessMailSystemResp*>(p);
    ASSERT_NE(mail, nullptr);
    // Copied out because the bus deletes the parameter after delivery; keeping the pointer for
    // later reading would not do.
    mailIds = mail->m_vecRecvMsgIDs;
    mailItems = ItemsOf(*mail);
  }
  void onQuick(int, LMEventParam* p) {
    arrived.push_back(p);
    auto* quick = dynamic_cast<LMNOVAQuickSvrParamRsp*>(p);
    ASSERT_NE(quick, nullptr);
    ExpectQuickFields(*quick, 0, 0);
  }

  std::vector<const void*> posted;
  std::vector<const void*> arrived;
  size_t pendingAtEnd = 0;
  std::vector<int32_t> mailIds;
  std::vector<int32_t> mailItems;
};

TEST(EventParamsOnTheBus, PostedDuringADeliveryArriveAsClonesAndAreDeletedAfter) {
  CEventManager* bus = CEventManager::GetInstancePtr();
  ParamPoster poster;
  // Registration takes the id first and the 1 second, while UnRegisterEvent below takes them the
  // other way round.
  ASSERT_EQ(bus->RegisterEvent(ParamPoster::kOuter, 1, new CDelegate<ParamPoster>(&poster, &ParamPoster::onOuter)), 1);
  ASSERT_EQ(bus->RegisterEvent(ParamPoster::kMail, 1, new CDelegate<ParamPoster>(&poster, &ParamPoster::onMail)), 1);
  ASSERT_EQ(bus->RegisterEvent(ParamPoster::kQuick, 1, new CDelegate<ParamPoster>(&poster, &ParamPoster::onQuick)), 1);
  // The outer handler ignores its parameter, so null will do. The queue is drained before this
  // call returns, hence the pending count of 0 right after it.
  bus->SendEvent(ParamPoster::kOuter, nullptr);
  EXPECT_EQ(poster.pendingAtEnd, 2u);
  EXPECT_EQ(bus->GetPendingCount(), 0u);
  ASSERT_EQ(poster.arrived.size(), 2u);
  // The posters' own objects are gone by now; what arrived were the bus's copies.
  EXPECT_NE(poster.arrived[0], poster.posted[0]);
  EXPECT_NE(poster.arrived[1], poster.posted[1]);
  EXPECT_EQ(poster.mailIds, (std::vector<int32_t>{31, 7, 19}));
  EXPECT_EQ(poster.mailItems, (std::vector<int32_t>{1001, 2, -2, 2002, 5, 5}));
  // The delegates point at the poster on this stack and the bus outlives the test, so they have to
  // go before the poster does.
  for (int id : {ParamPoster::kOuter, ParamPoster::kMail, ParamPoster::kQuick}) bus->UnRegisterEvent(1, id);
}

}  // namespace event_params_test
