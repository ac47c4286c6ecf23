// The welfare centre's recommendation cover over the real road: the request reaches the
// directory peer (33807, service 82) with the session's player, and each answer the peer gives
// replaces the data store's recommendation record (or keeps it on a failure) and tells the
// panel (100594) with the answer's result.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/WelfareRecommendData.h"
#include "GameLogic/Logic/BehaviorWelfareRecommend.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMDeviceInfo.h"
#include "support/LobbyWorld.h"

namespace {

using MRDuoBaoSvrMsgPara::CReqFetchShowArea;
using MRDuoBaoSvrMsgPara::CRspFetchShowArea;
using NLogic::CBehaviorWelfareRecommend;

// The one record of the data store that the unit writes and the panel reads. Being shared between
// tests, it is set back to an empty one before and after each of them.
CWelfareRecommendData* Record() { return LMDataManager::GetInstancePtr()->getWelfareRecommendData(); }

// The part of an entry that a test chooses. The other texts and the numbers are derived from the
// title and the position.
struct Show {
  uint32_t type;
  std::string title;
};

// Entry i gets the values 100 + i, 200 + i and 300 + i, so a value in the record tells which entry
// and which field it came from. They are written through `stMatch` whatever the show type. The
// caller must not pass more shows than the answer's array can hold.
std::unique_ptr<CRspFetchShowArea> ShowArea(int16_t result, const std::vector<Show>& shows) {
  auto rsp = std::make_unique<CRspFetchShowArea>();
  rsp->nResultID = result;
  rsp->nShowNum = static_cast<int16_t>(shows.size());
  for (size_t i = 0; i < shows.size(); ++i) {
    MRDuoBaoSvrMsgPara::DuoBaoShowList& show = rsp->astShowList[i];
    show.dwShowType = shows[i].type;
    show.stShowElem.stMatch.iMatchID = 100 + static_cast<int32_t>(i);
    show.stShowElem.stMatch.dwStartTime = 200 + static_cast<uint32_t>(i);
    show.stShowElem.stMatch.dwEndTime = 300 + static_cast<uint32_t>(i);
    show.set_szTitle(shows[i].title.data(), shows[i].title.size());
    const std::string sub = "sub " + shows[i].title;
    show.set_szSubTitle(sub.data(), sub.size());
    const std::string jump = "llcustom@open_" + shows[i].title;
    show.set_szJumpCmd(jump.data(), jump.size());
    const std::string icon = "https://icons.example/" + shows[i].title + ".png";
    show.set_szIconUrl(icon.data(), icon.size());
  }
  return rsp;
}

// The record as "<type>:<title>/<sub>/<command>/<icon>:<v1>,<v2>,<v3>" per entry.
std::vector<std::string> Entries() {
  std::vector<std::string> out;
  for (int i = 0; i < CWelfareRecommendData::kMaxItems; ++i) {
    const WelfareShowItem* item = Record()->getRecommendItem(i);
    // The first missing item ends the list, so this shows what a reader of the record sees. Values
    // left in slots behind the last entry do not appear and have to be checked directly.
    if (item == nullptr) break;
    out.push_back(std::to_string(item->dwShowType) + ":" + item->strTitle + "/" + item->strSubTitle + "/" +
                  item->strJumpCmd + "/" + item->strIconUrl + ":" + std::to_string(item->iParam1) + "," +
                  std::to_string(item->iParam2) + "," + std::to_string(item->iParam3));
  }
  return out;
}

// Runs the unit in a logged-in world. `Ask` and `AskRaw` both return the result told to the panel,
// so a test line can set an answer and check its outcome at once.
class WelfareRecommendWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    *Record() = CWelfareRecommendData();
    ASSERT_TRUE(LogIn());
    unit = Unit<CBehaviorWelfareRecommend>();
    ASSERT_NE(unit, nullptr);
    local.listen({LM_EV_UI_UPDATE_WELFARE_RECOMMEND_COVER});
  }
  void TearDown() override {
    *Record() = CWelfareRecommendData();
    LobbyWorld::TearDown();
  }

  // Sets the peer's answer, asks, and waits for the panel's event; its result.
  int Ask(CRspFetchShowArea& answer) {
    // Separate from `AskRaw` so that a test can also set hand-made bytes as the answer and then go
    // through the same waiting.
    Answer(CBehaviorWelfareRecommend::kMsgId, answer);
    return AskRaw();
  }
  int AskRaw() {
    // Counted before asking, so that the event of an earlier answer in the same test does not end
    // the wait.
    const size_t heard = local.Heard(LM_EV_UI_UPDATE_WELFARE_RECOMMEND_COVER).size();
    unit->reqRecommendInfo();
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
    // run goes on after a failure, hence the guard below: -1000 stands for no event at all.
    EXPECT_TRUE(RunUntil([&] { return local.Heard(LM_EV_UI_UPDATE_WELFARE_RECOMMEND_COVER).size() > heard; }));
    const auto events = local.Heard(LM_EV_UI_UPDATE_WELFARE_RECOMMEND_COVER);
    return events.empty() ? -1000 : events.back().param.nParam1;
  }

  CBehaviorWelfareRecommend* unit = nullptr;
};

TEST_F(WelfareRecommendWorldTest, TheRequestCarriesTheSessionsPlayer) {
  // An empty answer is enough here, as the request is what gets checked. Waiting for its event
  // also makes sure the request has reached the peer.
  ASSERT_EQ(Ask(*ShowArea(0, {})), 0);
  const std::vector<lobbytest::SentRequest> sent = Sent(CBehaviorWelfareRecommend::kMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 82);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  const auto req = Decode<CReqFetchShowArea>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->stUserInfo.iGameID, nettest::kGameId);
  EXPECT_EQ(req->stUserInfo.iAccountType, facade->getAccountType());
  EXPECT_EQ(req->stUserInfo.iClientType, facade->getClientType());
  EXPECT_EQ(req->stUserInfo.iClientVersion, NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber());
  // Read by its length field, not up to a terminator.
  EXPECT_EQ(std::string(req->stUserInfo.szOpenId, static_cast<size_t>(req->stUserInfo.nOpenIdLen)), lobbytest::kOpenId);
  EXPECT_EQ(req->stUserInfo.nTransLen, 0);
}

TEST_F(WelfareRecommendWorldTest, EachEntryKeepsTheValuesOfItsShowType) {
  // The show type decides how many values are taken over: type 1 keeps three (100, 200, 300), type
  // 2 the first two (101, 201), type 3 one (102), and a type without a rule of its own none.
  // Values not taken must read 0 and not what the answer carried.
  ASSERT_EQ(Ask(*ShowArea(0, {{1, "match"}, {2, "draw"}, {3, "swap"}, {7, "other"}})), 0);
  EXPECT_EQ(Entries(), (std::vector<std::string>{
                           "1:match/sub match/llcustom@open_match/https://icons.example/match.png:100,200,300",
                           "2:draw/sub draw/llcustom@open_draw/https://icons.example/draw.png:101,201,0",
                           "3:swap/sub swap/llcustom@open_swap/https://icons.example/swap.png:102,0,0",
                           "7:other/sub other/llcustom@open_other/https://icons.example/other.png:0,0,0",
                       }));

  // A shorter answer leaves nothing of the longer one behind.
  ASSERT_EQ(Ask(*ShowArea(0, {{3, "only"}})), 0);
  EXPECT_EQ(Entries(),
            std::vector<std::string>{"3:only/sub only/llcustom@open_only/https://icons.example/only.png:100,0,0"});
  // `Entries` stops at the count and would not notice old texts behind it, so the slots are looked
  // at one by one. Slot 0 is in use by the new entry and is left out.
  for (int i = 1; i < CWelfareRecommendData::kMaxItems; ++i) {
    EXPECT_EQ(Record()->astItems[i].strTitle, "") << i;
    EXPECT_EQ(Record()->astItems[i].iParam1, 0) << i;
  }

  // None at all: an empty record, result 0.
  ASSERT_EQ(Ask(*ShowArea(0, {})), 0);
  EXPECT_EQ(Record()->nCount, 0);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(WelfareRecommendWorldTest, TenEntriesKeepTheFirstEight) {
  std::vector<Show> shows;
  // Ten fit into the answer but not into the record, which has eight slots. The surplus is cut off
  // and logged, and the answer still counts as a success. The last one kept is d7.
  for (int i = 0; i < 10; ++i) shows.push_back({2, "d" + std::to_string(i)});
  ASSERT_EQ(Ask(*ShowArea(0, shows)), 0);
  const std::vector<std::string> entries = Entries();
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(entries.back().substr(0, 5), "2:d7/");
  EXPECT_TRUE(capture.contains("recommendation: 10 entries, the first 8 kept"));
}

TEST_F(WelfareRecommendWorldTest, AFailedOrDamagedAnswerKeepsTheRecord) {
  ASSERT_EQ(Ask(*ShowArea(0, {{1, "kept"}})), 0);
  // The refused answer carries an entry on purpose. The record must ignore it and keep the old
  // title, even though the panel is told the new result.
  ASSERT_EQ(Ask(*ShowArea(1006, {{2, "refused"}})), 1006) << "the panel gets the server's result";
  EXPECT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Record()->astItems[0].strTitle, "kept");

  // Eleven entries: more than the answer holds, refused by its codec.
  AnswerRaw(CBehaviorWelfareRecommend::kMsgId, std::string("\x00\x0a\x00\x00\x00\x00\x00\x00\x00\x0b", 10));
  // An answer that cannot be decoded is told to the panel with the unit's own code, as there is no
  // server result to pass on. The record stays as it was, count included.
  EXPECT_EQ(AskRaw(), CBehaviorWelfareRecommend::kNoAnswer);
  EXPECT_EQ(Record()->astItems[0].strTitle, "kept");
  EXPECT_EQ(Record()->nCount, 1);
}

}  // namespace
