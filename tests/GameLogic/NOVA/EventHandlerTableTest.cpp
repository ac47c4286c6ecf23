// The SDK event handler's table traffic: seat results, room-event notifications with their
// per-event operations, the table replay after a reconnect, leaving, chat and game data.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/NOVA/EventHandlerFixture.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

using eventtest::Calls;
using eventtest::Raw;

// The account number is derived from the id, 8041 for player 41, so two ids give two numbers.
// Table 4 is the table that the test class puts into sdk.userInfo.
void SeatedPlayerInfo(GameSvr::GameSvrTLV& tlv, int32_t id, int16_t seat) {
  tlv.nType = 10001;
  GameSvr::GameSvrTlvPlayerInfo& value = tlv.stValue.stPlayerInfo;
  value.iPlayerID = id;
  value.dwUin = 8000u + static_cast<uint32_t>(id);
  value.nTableID = 4;
  value.nSeatID = seat;
}

// A stored (10008) or pending (10014) table message of the set-card layout whose first body
// byte is the marker.
void TableMsg(GameSvr::GameSvrTLV& tlv, int16_t tag, int marker) {
  // The first four bytes are the message type, 0 here, and show up as the 0 in "game 0 byte 1".
  // The second four-byte number is 1. The marker follows this eight-byte head, so the tests can
  // tell from the byte which message was delivered.
  const unsigned char bytes[] = {0, 0, 0, 0, 0, 0, 0, 1, static_cast<unsigned char>(marker)};
  tlv.nType = tag;
  // The tag decides which member of stValue holds the message, each with its own length field. Any
  // tag other than 10008 is written in the pending layout, so a further tag with another layout
  // needs its own branch.
  if (tag == 10008) {
    tlv.stValue.stTlv10008.nMsgLen = sizeof bytes;
    std::memcpy(tlv.stValue.stTlv10008.szMsg, bytes, sizeof bytes);
  } else {
    tlv.stValue.stTableMsg.nTableMsgLen = sizeof bytes;
    std::memcpy(tlv.stValue.stTableMsg.szTableMsg, bytes, sizeof bytes);
  }
}

// The fixture base supplies the handler, the scripted sdk, the text list calls and
// channelRecorder. A test feeds the handler an encoded answer, compares Effects() for kind and
// order, then reads single fields from channelRecorder.others. Entry n there belongs to the n-th
// "room" line as long as both lists were cleared together.
class EventHandlerTableTest : public ::testing::Test, public eventtest::EventHandlerFixture {
protected:
  // Dialog 606, table 4 and seat 2 are the session values that the tests later expect to find in
  // the handler's own player and in the raised records.
  EventHandlerTableTest() {
    sdk.loginResult.nDialogId = 606;
    sdk.userInfo.nTableId = 4;
    sdk.userInfo.nSeatId = 2;
    SetPrivate(false);
  }
  // The private-room flag lives in the process-wide data manager, so a test that turns it on would
  // otherwise change the ones run after it.
  ~EventHandlerTableTest() override { SetPrivate(false); }
  static void SetPrivate(bool on) { LMDataManager::GetInstancePtr()->getDateInfoData()->m_bIsPrivateRoom = on; }
  // Keeps the calls of these kinds in the order they were made, which lets one comparison check
  // the order of room events, game messages and requests. Other calls are dropped, so an empty
  // result means that none of these kinds occurred, not that the handler made no call at all.
  Calls Effects() const {
    Calls out;
    for (const std::string& call : calls) {
      if (call.rfind("room", 0) == 0 || call.rfind("game", 0) == 0 || call.rfind("local", 0) == 0 ||
          call.rfind("Request", 0) == 0 || call.rfind("OnTableChatMsg", 0) == 0) {
        out.push_back(call);
      }
    }
    return out;
  }
  template <class M>
  std::unique_ptr<NOVA::CUnknowMsgPara> RawOf(M& message) {
    // The handler receives its answers in this encoded, untyped form and has to decode them
    // itself. The tests call this again after changing a message, because the handler must see the
    // new content. The check is an EXPECT since an ASSERT cannot be used in a function that
    // returns a value.
    auto raw = Raw(message);
    EXPECT_TRUE(raw);
    return raw;
  }
  // Sends a notification of these events (each made by the filler) through the handler.
  void Notify(int result, const std::vector<std::function<void(GameSvr::RoomEvent&)>>& fillers) {
    // The event count is taken from the list, and filler i writes event i, so the list order is
    // the order in the notification. The list must not be longer than astEvent; the longest one
    // here has fourteen entries.
    auto notice = std::make_unique<GameSvr::CNotifyGameEvent2ClientRZPara>();
    notice->nEventNum = static_cast<int16_t>(fillers.size());
    for (size_t i = 0; i < fillers.size(); ++i) fillers[i](notice->astEvent[i]);
    auto raw = RawOf(*notice);
    handler->OnNotifyRoomEvent(result, raw.get());
  }
  // Reads by byte offset into the raw record. The copy avoids any demand on alignment, and the
  // number is taken in the machine's own byte order, unlike the big-endian table messages.
  static int32_t Int(const LMNOVAOtherMsgParam& param, int at) {
    int32_t value = 0;
    std::memcpy(&value, param.m_szData + at, 4);
    return value;
  }
  static int16_t Short(const LMNOVAOtherMsgParam& param, int at) {
    int16_t value = 0;
    std::memcpy(&value, param.m_szData + at, 2);
    return value;
  }
  // Player id of record i of a player array.
  static int32_t ArrayPlayer(const LMNOVAOtherMsgParam& param, int i) { return Int(param, 8 + i * 1760); }
};

// The answer mixes two players, three stored messages and one pending message. The handler must
// sort them by tag: first the player list, then 40006, then stored message 1 and pending message
// 9. Stored messages 2 and 3 must not be delivered.
TEST_F(EventHandlerTableTest, ASitDownListsThePlayersOwnFirstAndDeliversTheFirstStoredMessage) {
  auto reply = std::make_unique<GameSvr::CResponseSitDownRZPara>();
  reply->dwResultID = 0;
  reply->nTLVNum = 6;
  SeatedPlayerInfo(reply->astTLV[0], 41, 0);
  TableMsg(reply->astTLV[1], 10008, 1);
  SeatedPlayerInfo(reply->astTLV[2], 42, 1);
  TableMsg(reply->astTLV[3], 10008, 2);
  TableMsg(reply->astTLV[4], 10014, 9);
  TableMsg(reply->astTLV[5], 10008, 3);
  auto raw = RawOf(*reply);
  handler->OnSitDownResult(0, raw.get(), 1);
  EXPECT_EQ(Effects(), (Calls{"room 40002 result 0 len 15848", "room 40006 result 0 len 15848", "game 0 byte 1",
                              "game 0 byte 9"}));
  EXPECT_EQ(handler->getPlayerStatus(), 4);
  // The own table and seat are those of sdk.userInfo; the answer's player records describe only
  // the other two players.
  EXPECT_EQ(handler->myself().nTableID, 4);
  EXPECT_EQ(handler->myself().nSeatID, 2);
  // A player list is an eight-byte head with the count at offset 0, followed by records of 1760
  // bytes. The length 15848 is 8 + 9 * 1760, so the record has its full size of nine places
  // however few are filled; here the count is 3, the own player plus 41 and 42.
  const LMNOVAOtherMsgParam& list = channelRecorder.others.at(0);
  EXPECT_EQ(Int(list, 0), 3);
  EXPECT_EQ(ArrayPlayer(list, 0), handler->myself().iPlayerID);
  EXPECT_EQ(ArrayPlayer(list, 1), 41);
  EXPECT_EQ(ArrayPlayer(list, 2), 42);
  // 40006 has the same size as the list but announces no players.
  EXPECT_EQ(Int(channelRecorder.others.at(1), 0), 0);

  // In a private room: the private list and the private table's information.
  calls.clear();
  SetPrivate(true);
  // The count of 3 now ends the answer after player 41, stored message 1 and the former record of
  // player 42, which is retagged to 10023. The pending message at index 4 lies beyond the count,
  // which is why no "game 0 byte 9" is expected.
  reply->nTLVNum = 3;
  reply->astTLV[2].nType = 10023;
  raw = RawOf(*reply);
  handler->OnSitDownResult(0, raw.get(), 2);
  EXPECT_EQ(Effects(), (Calls{"room 40013 result 0 len 15848", "room 40006 result 0 len 15848", "game 0 byte 1",
                              "room 40173 result 0 len 196"}));
}

// The result number inside the answer chooses the path: 11007 asks the game server for its
// information, while 12805 leads to player status 6. Neither raises a player list.
TEST_F(EventHandlerTableTest, OtherSitDownAnswersAskOrWaitInsteadOfListing) {
  auto reply = std::make_unique<GameSvr::CResponseSitDownRZPara>();
  reply->dwResultID = 11007;
  auto raw = RawOf(*reply);
  handler->OnSitDownResult(0, raw.get(), 1);
  EXPECT_EQ(Effects(), (Calls{"RequestGameSvrInfo(15000,0)"}));

  calls.clear();
  reply->dwResultID = 12805;
  raw = RawOf(*reply);
  handler->OnSitDownResult(0, raw.get(), 1);
  // The game service's view-seat request sends nothing by itself.
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(handler->getPlayerStatus(), 6);

  // A time-out tells the player with the common error tip (the string table's time-out text)
  // and changes nothing else; an undecodable answer changes nothing.
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  // The string table is shared by the whole process, so it is copied here and put back straight
  // after the call, before any check can end the test early.
  const std::map<uint32_t, std::string> strings = outer->m_mapStringInfo;
  outer->m_mapStringInfo[55] = "timed out";
  // The time-out comes with no message at all, so the handler has to act on the code before it
  // touches the pointer.
  handler->OnSitDownResult(123060011, nullptr, 1);
  outer->m_mapStringInfo = strings;
  EXPECT_EQ(Effects(), (Calls{"local " + std::to_string(LM_EV_LGE_SHOW_ERROR) + " 0 123060011 timed out"}));
  EXPECT_EQ(handler->getPlayerStatus(), 6);
  calls.clear();
  NOVA::CUnknowMsgPara torn;
  const char bytes[] = {0, 5, 0, 0, 0};
  // The untyped message accepts any bytes, so Unpack succeeds here. The failure arises later, when
  // the handler decodes them as a sit-down answer.
  ASSERT_EQ(torn.Unpack(bytes, 5), 0);
  handler->OnSitDownResult(0, &torn, 1);
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(handler->getPlayerStatus(), 6);
}

// Own requests and room events share message numbers: an accepted ready answer raises 40004 and a
// stand-up answer 40003, both as 7056-byte event records.
TEST_F(EventHandlerTableTest, ReadyStandUpAndViewSeatAnswers) {
  auto ready = std::make_unique<GameSvr::CResponseReadyRZPara>();
  auto raw = RawOf(*ready);
  handler->OnReadyResult(0, raw.get(), 1);
  ready->dwResultID = 3;
  raw = RawOf(*ready);
  handler->OnReadyResult(0, raw.get(), 1);
  ready->nMsgLen = 2;
  std::memcpy(ready->szMsg, "no", 2);
  raw = RawOf(*ready);
  handler->OnReadyResult(0, raw.get(), 1);
  auto standUp = std::make_unique<GameSvr::CResponseStandUpRZPara>();
  standUp->dwResultID = 12;
  raw = RawOf(*standUp);
  handler->OnStandUpResult(0, raw.get(), 1);
  handler->OnStandUpResult(123060011, nullptr, 1);
  // Five calls leave three entries. Of the two ready answers with result 3, one without text and
  // one with, a single 40171 appears, and the timed-out stand-up adds nothing. The stand-up's own
  // result 12 is passed on as the message result.
  EXPECT_EQ(Effects(),
            (Calls{"room 40004 result 0 len 7056", "room 40171 result 0 len 4", "room 40003 result 12 len 7056"}));
  EXPECT_EQ(Int(channelRecorder.others.at(0), 4), 606);
  EXPECT_EQ(Int(channelRecorder.others.at(1), 0), 6);
  const LMNOVAOtherMsgParam& exit = channelRecorder.others.at(2);
  // The record is built by the handler rather than received: event number 0, the login's dialog
  // number 606 at the offset where a room event has its player id, and seat 0.
  EXPECT_EQ(Int(exit, 0), 0);
  EXPECT_EQ(Int(exit, 4), 606);
  EXPECT_EQ(Short(exit, 12), 0);

  sdk.userInfo.nTableId = 9;
  auto view = std::make_unique<GameSvr::CResponseViewSeatRZPara>();
  raw = RawOf(*view);
  handler->OnViewSeatResult(0, raw.get(), 1);
  EXPECT_EQ(handler->myself().nTableID, 9);
  // The session's table changes to 10, but the failed answer must leave the own table at 9, which
  // shows that the value is taken over on success only.
  sdk.userInfo.nTableId = 10;
  handler->OnViewSeatResult(1, nullptr, 1);
  EXPECT_EQ(handler->myself().nTableID, 9);
}

// Fourteen events go in and nine notifications come out, so five raise nothing among the recorded
// kinds. Event 5 becomes 40014 and event 11 becomes 40005.
TEST_F(EventHandlerTableTest, RoomEventsGoToTheirOperations) {
  Notify(0, {[](GameSvr::RoomEvent& e) { e.iEventID = 5; },
             [&](GameSvr::RoomEvent& e) {
               e.iEventID = 11;
               // The event must name the own player for the check of llBean below.
               e.iPlayerID = handler->myself().iPlayerID;
               e.nTableID = 4;
               e.nSeatID = 1;
               e.nOtherInfoNum = 1;
               e.astOtherInfo[0].nType = 10006;
               e.astOtherInfo[0].stValue.stMoneyChange.nMoneyChangeReason = 3;
               // The amount is above 4294967296, so a cut to 32 bits anywhere on the way would
               // change it and fail both checks below.
               e.astOtherInfo[0].stValue.stMoneyChange.llMoney = 123456789012LL;
               e.astOtherInfo[0].stValue.stMoneyChange.iValue = 77;
             },
             [](GameSvr::RoomEvent& e) { e.iEventID = 14; }, [](GameSvr::RoomEvent& e) { e.iEventID = -1; },
             [](GameSvr::RoomEvent& e) { e.iEventID = 24; }, [](GameSvr::RoomEvent& e) { e.iEventID = 16; },
             [](GameSvr::RoomEvent& e) { e.iEventID = 20; }, [](GameSvr::RoomEvent& e) { e.iEventID = 23; },
             [](GameSvr::RoomEvent& e) { e.iEventID = 6; }, [](GameSvr::RoomEvent& e) { e.iEventID = 7; },
             [](GameSvr::RoomEvent& e) { e.iEventID = 2; }, [](GameSvr::RoomEvent& e) { e.iEventID = 12; },
             [](GameSvr::RoomEvent& e) { e.iEventID = 9; }, [](GameSvr::RoomEvent& e) { e.iEventID = 10; }});
  EXPECT_EQ(Effects(),
            (Calls{"room 40014 result 0 len 7056", "room 40005 result 0 len 40", "room 40020 result 0 len 7056",
                   "room 40174 result 0 len 7056", "room 40175 result 0 len 7056", "room 40015 result 0 len 7056",
                   "room 40004 result 0 len 7056", "room 40021 result 0 len 7056", "room 40016 result 0 len 7056"}));
  // The own money is updated, the record carries the change.
  EXPECT_EQ(handler->myself().llBean, 123456789012LL);
  // In the 40-byte money record the table is at offset 4, the seat at 6, the reason at 8, the new
  // amount as eight bytes at 24 and iValue at 32.
  const LMNOVAOtherMsgParam& money = channelRecorder.others.at(1);
  EXPECT_EQ(Short(money, 4), 4);
  EXPECT_EQ(Short(money, 6), 1);
  EXPECT_EQ(Short(money, 8), 3);
  int64_t newMoney = 0;
  std::memcpy(&newMoney, money.m_szData + 24, 8);
  EXPECT_EQ(newMoney, 123456789012LL);
  EXPECT_EQ(Int(money, 32), 77);
  // A failed notification raises nothing.
  calls.clear();
  // The body is valid and event 5 raised 40014 above, so it is the non-zero result that stops the
  // whole notification.
  Notify(5, {[](GameSvr::RoomEvent& e) { e.iEventID = 5; }, [](GameSvr::RoomEvent& e) { e.iEventID = 16; }});
  EXPECT_TRUE(Effects().empty());
}

// A joining player is raised as one bare 1760-byte player record, a leaving one as a 7056-byte
// event record, and event 17 as a full-size player list with one entry.
TEST_F(EventHandlerTableTest, PlayersComingAndGoing) {
  Notify(0, {[](GameSvr::RoomEvent& e) {
               e.iEventID = 3;
               e.nOtherInfoNum = 1;
               SeatedPlayerInfo(e.astOtherInfo[0], 51, 2);
             },
             [](GameSvr::RoomEvent& e) {
               e.iEventID = 4;
               e.iPlayerID = 51;
               e.nTableID = 4;
               e.nSeatID = 2;
               e.nValue1 = 8;
               e.nOtherInfoNum = 1;
               // This tag marks the user value. Table 4 and nValue1 8 are set as well so that the
               // checks below can see them being dropped.
               e.astOtherInfo[0].nType = 10013;
             },
             [](GameSvr::RoomEvent& e) {
               e.iEventID = 4;
               e.iPlayerID = 52;
               e.nSeatID = 0;
             },
             [](GameSvr::RoomEvent& e) {
               e.iEventID = 17;
               e.iPlayerID = 53;
               e.nTableID = 4;
               e.nSeatID = 1;
             }});
  EXPECT_EQ(Effects(), (Calls{"room 40001 result 0 len 1760", "room 40003 result 0 len 7056",
                              "room 40003 result 0 len 7056", "room 40010 result 0 len 15848"}));
  EXPECT_EQ(Int(channelRecorder.others.at(0), 0), 51);
  // With a user value only the player id and the seat are kept.
  const LMNOVAOtherMsgParam& bare = channelRecorder.others.at(1);
  EXPECT_EQ(Int(bare, 0), 0);
  EXPECT_EQ(Int(bare, 4), 51);
  EXPECT_EQ(Short(bare, 8), 0);
  EXPECT_EQ(Short(bare, 10), 0);
  EXPECT_EQ(Short(bare, 12), 2);
  EXPECT_EQ(Short(bare, 14), 0);
  // Without one the event passes unchanged.
  EXPECT_EQ(Int(channelRecorder.others.at(2), 0), 4);
  EXPECT_EQ(Int(channelRecorder.others.at(2), 4), 52);
  const LMNOVAOtherMsgParam& cancel = channelRecorder.others.at(3);
  EXPECT_EQ(Int(cancel, 0), 1);
  EXPECT_EQ(ArrayPlayer(cancel, 0), 53);
  // The first 8 skips the list head; inside the player record the table is at offset 12 and the
  // seat at 16.
  EXPECT_EQ(Short(cancel, 8 + 12), 4);
  EXPECT_EQ(Short(cancel, 8 + 16), 1);

  calls.clear();
  channelRecorder.others.clear();
  // The same two events in a private room keep their lengths but go out as 40011 and 40012.
  SetPrivate(true);
  Notify(0, {[](GameSvr::RoomEvent& e) { e.iEventID = 3; }, [](GameSvr::RoomEvent& e) { e.iEventID = 4; }});
  EXPECT_EQ(Effects(), (Calls{"room 40011 result 0 len 1760", "room 40012 result 0 len 7056"}));
}

TEST_F(EventHandlerTableTest, ScoreAndItemChanges) {
  const int32_t own = handler->myself().iPlayerID;
  const int64_t before = handler->myself().llScore;
  auto score = [](int32_t player, int64_t offset) {
    // The filler runs after score has returned, so it has to hold player and offset by value.
    return [player, offset](GameSvr::RoomEvent& e) {
      e.iEventID = 13;
      e.iPlayerID = player;
      e.nOtherInfoNum = 1;
      e.astOtherInfo[0].nType = 10015;
      e.astOtherInfo[0].stValue.stScoreOffsets.allOffsetScore[0] = offset;
    };
  };
  // The first change belongs to another player and must not count; the own ones add up to -20 + 5
  // = -15. Score changes alter the own record without raising a notification.
  Notify(0, {score(own + 1, 50), score(own, -20), score(own, 5)});
  EXPECT_EQ(handler->myself().llScore, before - 15);
  EXPECT_TRUE(Effects().empty());

  Notify(0, {[](GameSvr::RoomEvent& e) {
               e.iEventID = 15;
               e.iPlayerID = 61;
               e.nOtherInfoNum = 1;
               e.astOtherInfo[0].nType = 10007;
               GameSvr::GameSvrTlvItemCountChange& item = e.astOtherInfo[0].stValue.stItemCountChange;
               item.nValue = 2;
               item.dwItemID = 3001;
               item.iItemChangeValue = -1;
               item.iItemCount = 4;
               item.dwValidTime = 99;
             },
             [](GameSvr::RoomEvent& e) { e.iEventID = 15; }});
  EXPECT_EQ(Effects(), (Calls{"room 40019 result 0 len 32"}));
  const LMNOVAOtherMsgParam& item = channelRecorder.others.at(0);
  EXPECT_EQ(Int(item, 0), 61);
  EXPECT_EQ(Short(item, 8), 2);
  EXPECT_EQ(Int(item, 12), -1);
  EXPECT_EQ(Int(item, 16), 4);
  EXPECT_EQ(Int(item, 20), 3001);
  EXPECT_EQ(Int(item, 28), 99);
}

// The first three stored messages are delivered as 2, 3, 1, then comes 40018, then the rest from 4
// on, and the pending message is last. With two stored the order is 2, 1; with none, the list,
// 40018 and the pending message remain.
TEST_F(EventHandlerTableTest, TheReplayDeliversStoredMessagesInItsOrder) {
  struct Case {
    int stored;
    Calls expect;
  };
  const Case kCases[] = {
      {1, {"room 40002 result 0 len 15848", "game 0 byte 1", "room 40018 result 0 len 4", "game 0 byte 90"}},
      {2,
       {"room 40002 result 0 len 15848", "game 0 byte 2", "game 0 byte 1", "room 40018 result 0 len 4",
        "game 0 byte 90"}},
      {3,
       {"room 40002 result 0 len 15848", "game 0 byte 2", "game 0 byte 3", "game 0 byte 1", "room 40018 result 0 len 4",
        "game 0 byte 90"}},
      {5,
       {"room 40002 result 0 len 15848", "game 0 byte 2", "game 0 byte 3", "game 0 byte 1", "room 40018 result 0 len 4",
        "game 0 byte 4", "game 0 byte 5", "game 0 byte 90"}},
      {0, {"room 40002 result 0 len 15848", "room 40018 result 0 len 4", "game 0 byte 90"}},
  };
  for (const Case& c : kCases) {
    calls.clear();
    auto reply = std::make_unique<GameSvr::CResponseSvrInfoRZPara>();
    // Type 2 is the one that starts the replay; the second half of the test sends type 1 for
    // contrast.
    reply->nInfoType = 2;
    // One more than the stored messages, for the pending message placed after them.
    reply->nTLVNum = static_cast<int16_t>(c.stored + 1);
    for (int i = 0; i < c.stored; ++i) TableMsg(reply->astTLV[i], 10008, i + 1);
    TableMsg(reply->astTLV[c.stored], 10014, 90);
    auto raw = RawOf(*reply);
    handler->OnMainsvrInfo(0, raw.get(), 1);
    EXPECT_EQ(Effects(), c.expect) << c.stored;
  }
  // Another information type only feeds the pending messages; a failure nothing.
  calls.clear();
  auto reply = std::make_unique<GameSvr::CResponseSvrInfoRZPara>();
  reply->nInfoType = 1;
  reply->nTLVNum = 2;
  TableMsg(reply->astTLV[0], 10008, 1);
  TableMsg(reply->astTLV[1], 10014, 90);
  auto raw = RawOf(*reply);
  handler->OnMainsvrInfo(0, raw.get(), 1);
  handler->OnMainsvrInfo(123060011, raw.get(), 1);
  handler->OnMainsvrInfo(0, nullptr, 1);
  EXPECT_EQ(Effects(), (Calls{"game 0 byte 90"}));
  // Clearing calls leaves channelRecorder.others as it was, and type 1 adds no room message. The
  // last entry is therefore still the four-byte 40018 from the final case of the loop.
  EXPECT_EQ(Int(channelRecorder.others.back(), 0), 4);
}

TEST_F(EventHandlerTableTest, LeavingChatAndGameData) {
  // A reference into the shared data, so that the handler's change is visible here. A zero in the
  // first character means that the room text was emptied.
  char& text = LMDataManager::GetInstancePtr()->getDateInfoData()->m_szRoomText[0];
  text = 'x';
  auto logout = std::make_unique<GameSvr::CResponseLogoutRZPara>();
  logout->dwResultID = 0;
  logout->nMsgLen = 3;
  std::memcpy(logout->szMsg, "bye", 3);
  logout->nValue1 = 2;
  auto raw = RawOf(*logout);
  // A failed leave keeps the room text even though a complete answer is at hand.
  handler->OnLeaveRoomEnd(5, raw.get());
  EXPECT_EQ(text, 'x');
  // Success without an answer must be accepted too, and it adds no "local" line: the single one
  // expected below carries the text "bye" and the value 2.
  handler->OnLeaveRoomEnd(0, nullptr);
  handler->OnLeaveRoomEnd(0, raw.get());
  EXPECT_EQ(text, 0);

  auto chat = std::make_unique<GameSvr::CNotifyTableMsgsParaRZ>();
  chat->nTextLen = 5;
  // The text is copied without a closing zero, so the handler has to go by nTextLen.
  std::memcpy(chat->szText, "hello", 5);
  chat->nExtraLen = 2;
  raw = RawOf(*chat);
  handler->OnChatMsg(raw.get());
  handler->OnChatMsg(nullptr);

  // Nine bytes in the layout of TableMsg; the body byte 0x33 is reported as 51.
  const char game[] = {0, 0, 0, 0, 0, 0, 0, 1, 0x33};
  handler->OnGameSoMsg(sizeof game, game, 2);
  EXPECT_EQ(Effects(), (Calls{"local 100419 0 2 bye", "OnTableChatMsg(5,hello,2)", "game 0 byte 51"}));
}

}  // namespace
