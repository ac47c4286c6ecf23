// The treasure-draw detail popup in the lobby as a player meets it: the welfare centre open, one
// draw in its list, the draw's cell clicked through the engine's input; the draw service's
// replies (list, detail, bet, lucky players) fed as the SDK delivers them and its requests read
// back as the SDK packed them; a fixed clock and time zone for the drawing times.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Display/OuterMain/Welfare/RecipientWelfareDuobaoDetail.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "support/Bytes.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace welfarescreen {

// Turns one plain DetailDraw into the list, detail and bet messages of the draw service and reads
// the popup's answers back from its widgets and from the requests in sdk.sent. A test keeps its
// DetailDraw, changes a field and replies again, which is how it plays a change on the server.
// openDraw comes first, since the widget lookups need the popup it opens. Reply timestamps,
// drawing times and the clock are all reckoned from kDetailNow, so the count-down texts are exact.
constexpr uint32_t kDetailNow = 1767225600u;  // 2026-01-01 00:00:00 UTC

// One period of a draw as the list and detail replies carry it.
struct DetailDraw {
  int32_t id = 7;
  uint32_t period = 3;
  int16_t state = 3;
  int32_t type = 0;
  // With 10 of 100 sold the period is still open; raising sold to needed makes it wait for its
  // drawing, except for type 2, which goes by time.
  uint32_t sold = 10;
  uint32_t needed = 100;
  uint32_t lowest = 20;
  // 90061 s is a day, an hour, a minute and a second. At 300 ms past kDetailNow the count-down
  // rounds the minutes up and shows "1 天 1 时 2 分".
  uint32_t lottery = kDetailNow + 90061;
  uint32_t item = 33000000;
  uint32_t price = 10;
  uint32_t maxBuy = 50;
  uint32_t dailyLimit = 0;
  uint32_t mine = 0;
  uint32_t today = 0;
  uint32_t award = 0;
  // Adds a winner record to the list reply; without it a drawn period (state 5, award 2) still
  // shows as waiting for its drawing.
  bool lucky = false;
};

class DuobaoDetailFixture : public WelfareScreenFixture {
protected:
  void SetUp() override {
    // Widened before the multiplication, because the milliseconds do not fit 32 bits. The extra
    // 300 ms leave 700 ms of the running second, hence a 7 as the tenths digit of the count-down.
    clock.setWallMs(static_cast<int64_t>(kDetailNow) * 1000 + 300);
    WelfareScreenFixture::SetUp();
    outer()->m_mapStringInfo[363] = "投注成功";
    outer()->m_mapStringInfo[364] = "投注失败";
    outer()->m_mapStringInfo[366] = "您的账号暂时不能参与夺宝";
    selfPlayer()->m_shPunishType = 0;
    // The data manager is a singleton that outlives the fixture, so the lucky players are emptied
    // here and again in TearDown to keep one test's players out of the next.
    LMDataManager::GetInstancePtr()->getWelfareDuobaoLuckyPlayerData()->setLuckyPlayers(-1, 0, {});
    locals.record({LM_EV_UTU_WELFARE_LOTTERY_CODE, LM_EV_UTU_WELFARE_REFRESH_DUOBAO_LIST, LM_EV_UTU_WELFARE_TO_GET_FUKA,
                   LM_EV_UI_REQUEST_HIDE_WELARE_MAIN});
  }
  void TearDown() override {
    selfPlayer()->m_shPunishType = 0;
    LMDataManager::GetInstancePtr()->getWelfareDuobaoLuckyPlayerData()->setLuckyPlayers(-1, 0, {});
    WelfareScreenFixture::TearDown();
  }

  NDisplay::CRecipientWelfareDuobaoDetail* detail() { return panel<NDisplay::CRecipientWelfareDuobaoDetail>(); }
  cocos2d::ui::Widget* w(const char* name) {
    NDisplay::CRecipientWelfareDuobaoDetail* d = detail();
    cocos2d::ui::Widget* root = d ? d->getRoot() : nullptr;
    return root ? root->getOffspringByName(name) : nullptr;
  }
  // Needed where a name occurs more than once: Img_Icon lies under both Pnl_DuoBaoInfo and
  // Pnl_StartTypeIcon.
  cocos2d::ui::Widget* w(const char* parent, const char* name) {
    cocos2d::ui::Widget* p = w(parent);
    return p ? p->getOffspringByName(name) : nullptr;
  }
  std::string text(cocos2d::ui::Widget* widget) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* field = dynamic_cast<cocos2d::ui::TextField*>(widget)) return field->getStringValue();
    // A missing widget or one of another kind fails a comparison instead of crashing, and stays
    // distinct from an empty text.
    return "<none>";
  }
  std::string text(const char* name) { return text(w(name)); }
  std::string texture(cocos2d::ui::Widget* widget) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(widget);
    return image ? image->getTextureFile() : "<none>";
  }
  bool on(const char* name) { return visible(w(name)); }
  bool on(const char* parent, const char* name) { return visible(w(parent, name)); }

  // The list reply of the one draw, its cell clicked, the detail request taken.
  void openDraw(const DetailDraw& d) {
    openCentre();
    replyDraws({d});
    cocos2d::ui::ListView* view = list();
    // A failed assertion leaves only this helper and the test runs on, so callers check detail()
    // themselves.
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->getItem(0), nullptr);
    // Drops the events of the opening, so the next take() starts with those of the click. The
    // popup's own request stays in sdk.sent until taken() is called.
    locals.take();
    tap(view->getItem(0));
  }
  // An empty list is a valid reply: it takes the shown draw off and the popup turns to its offline
  // image.
  void replyDraws(const std::vector<DetailDraw>& draws, int16_t result = 0) {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchDuoBaoList>();
    rsp->nResultID = result;
    rsp->dwSysTimestamp = kDetailNow;
    rsp->dwDuobaoVersion = 5;
    for (const DetailDraw& d : draws) {
      MRDuoBaoSvrMsgPara::DuoBaoSpecial& e = rsp->astDuoBaoSpecial[rsp->nSpecialNum++];
      e.iDuobaoID = d.id;
      e.dwCurPeriod = d.period;
      e.dwTotalPeriod = 30;
      const std::string title = "奖品" + std::to_string(d.id);
      e.set_szTitle(title.data(), title.size());
      const std::string icon = "image/UI/Welfare/prize_detail.png";
      e.set_szIconUrl(icon.data(), icon.size());
      e.iDuoBaoType = d.type;
      // The target behind the progress bar: 33 sold of 120 shows 27 percent, the fraction cut off.
      e.dwStartLotteryNum = d.needed;
      e.dwLowestLotteryNum = d.lowest;
      e.dwLotteryTime = d.lottery;
      e.dwItemID = d.item;
      e.dwItemNum = d.price;
      e.dwMaxBuyNum = d.maxBuy;
      e.dwDailyBuyLimit = d.dailyLimit;
      e.nDuoBaoState = d.state;
      if (d.lucky) {
        e.nLuckyPlayerNum = 1;
        MRDuoBaoSvrMsgPara::DuoBaoLuckyPlayer& p = e.stLuckyPlayer[0];
        p.dwCurPeriod = d.period;
        p.dwGameUin = 4242;
        p.set_szName("winner", 6);
        p.dwLuckyCode = 10000123;
        p.dwBoughtTimes = 9;
      }
      // The counters travel apart from the fixed data and are matched by draw id and period, so
      // both are repeated here.
      MRDuoBaoSvrMsgPara::DuoBaoSpecDyn& dyn = rsp->astDuoBaoSpecDyn[rsp->nDynamicNum];
      dyn.iDuobaoID = d.id;
      dyn.dwCurPeriod = d.period;
      dyn.dwBoughtNum = d.sold;
      dyn.dwMyBoughtTimes = d.mine;
      dyn.dwAwardStatus = d.award;
      rsp->astDuoBaoSpecDyn2[rsp->nDynamicNum].dwMyTodayBuyNum = d.today;
      // Raised only after both counter arrays are filled, because they share this index.
      ++rsp->nDynamicNum;
    }
    deliver(NLogic::CBehaviorWelfareDuobao::kListMsgId, *rsp);
  }
  // The detail reply: request type, refresh interval, the description (type 0) and counters.
  void replyDetail(const DetailDraw& d, int reqType, int interval, const std::string& desc = "", int16_t result = 0) {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchDuoBaoDetail>();
    // Any result but 0 is a refusal: the popup keeps its old counters and stops its refresh timer.
    rsp->nResultID = result;
    rsp->dwSysTimestamp = kDetailNow;
    // In milliseconds: 200 starts the refresh timer, 49 is below the limit of 50 and starts none.
    rsp->iRefreshIntv = interval;
    // 0 answers the full request, 2 the one for counters only, which leaves the description lines
    // as they are.
    rsp->iReqType = reqType;
    rsp->stDuoBaoDetail.iDuobaoID = d.id;
    rsp->stDuoBaoDetail.dwCurPeriod = d.period;
    // Each "$" starts a new line: "Rule one$Rule two" gives two lines below the period's own.
    rsp->stDuoBaoDetail.set_szDesc(desc.data(), desc.size());
    rsp->stDuoBaoSpecDyn.iDuobaoID = d.id;
    rsp->stDuoBaoSpecDyn.dwCurPeriod = d.period;
    rsp->stDuoBaoSpecDyn.dwBoughtNum = d.sold;
    rsp->stDuoBaoSpecDyn.dwMyBoughtTimes = d.mine;
    rsp->stDuoBaoSpecDyn.dwAwardStatus = d.award;
    rsp->stDuoBaoSpecDyn2.dwMyTodayBuyNum = d.today;
    deliver(NLogic::CBehaviorWelfareDuobao::kDetailMsgId, *rsp);
  }
  struct Lucky {
    uint32_t period;
    uint32_t uin;
    std::string name;
  };
  void replyLucky(int32_t id, int32_t from, int32_t total, const std::vector<Lucky>& players, int16_t result = 0) {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchLuckyPlayers>();
    rsp->nResultID = result;
    rsp->iDuobaoID = id;
    rsp->iFrom = from;
    rsp->iTotalPeriod = total;
    for (const Lucky& l : players) {
      MRDuoBaoSvrMsgPara::DuoBaoLuckyPlayer& p = rsp->astLuckyPlayer[rsp->nLuckyPlayerNum++];
      p.dwCurPeriod = l.period;
      p.dwGameUin = l.uin;
      p.set_szName(l.name.data(), l.name.size());
      // Gives each period its own code, for example 10000003 for period 3.
      p.dwLuckyCode = 10000000 + l.period;
      p.dwBoughtTimes = 2;
      p.dwLotteryTime = kDetailNow - 3600 * 24 + 5 * 60;  // 2025-12-31 00:05
    }
    deliver(NLogic::CBehaviorWelfareDuobao::kLuckyPlayersMsgId, *rsp);
  }
  void replyBet(const DetailDraw& d, int16_t result, uint32_t asked, uint32_t taken, uint32_t mineAfter,
                const std::string& desc = "") {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspDuoBao>();
    rsp->nResultID = result;
    rsp->set_szDesc(desc.data(), desc.size());
    rsp->iDuobaoID = d.id;
    rsp->dwPeriod = d.period;
    rsp->dwReqBuyNum = asked;
    // Set apart from the number asked for, so a test can play a bet that was only partly accepted.
    rsp->dwRspBuyNum = taken;
    rsp->dwMyTotalBuyNum = mineAfter;
    // Total and today's count get the same number, as if all the player's bets were made today.
    rsp->dwMyTodayBuyNum = mineAfter;
    deliver(NLogic::CBehaviorWelfareDuobao::kBetMsgId, *rsp);
  }

  // The requests of a kind that reached the SDK since the last take, as "A B C" of their last
  // three 32-bit fields (after the asking player's record).
  std::vector<std::string> taken(int msgId) {
    std::vector<std::string> out;
    std::vector<DrawSdk::Sent> rest;
    for (const auto& sent : sdk.sent) {
      if (sent.id != msgId) {
        // Requests of other kinds are kept in their order for a later call.
        rest.push_back(sent);
        continue;
      }
      if (msgId == NLogic::CBehaviorWelfareDuobao::kDetailMsgId) {
        MRDuoBaoSvrMsgPara::CReqFetchDuoBaoDetail req;
        // Unpack returns 0 on success; a request that cannot be read adds no entry, so the
        // expected list no longer matches.
        if (req.Unpack(sent.bytes.data(), static_cast<int16_t>(sent.bytes.size())) == 0)
          out.push_back(std::to_string(req.iDuobaoID) + " " + std::to_string(req.dwPeriod) + " " +
                        std::to_string(req.iReqType));
      } else if (msgId == NLogic::CBehaviorWelfareDuobao::kLuckyPlayersMsgId) {
        MRDuoBaoSvrMsgPara::CReqFetchLuckyPlayers req;
        if (req.Unpack(sent.bytes.data(), static_cast<int16_t>(sent.bytes.size())) == 0)
          out.push_back(std::to_string(req.iDuobaoID) + " " + std::to_string(req.iFrom) + " " +
                        std::to_string(req.iCount));
      } else {
        // The bet: its three fields exactly as they go on the wire (big-endian), after the
        // asking player's record.
        out.push_back(sent.bytes.size() >= 12 ? lmtest::Hex(sent.bytes.substr(sent.bytes.size() - 12)) : "short");
      }
    }
    // Taken requests are gone, so a second call returns only newer ones; tests also call this just
    // to discard what was sent so far.
    sdk.sent = rest;
    return out;
  }

  // As members, the clock and the zone are in place before SetUp and last until after TearDown.
  lmtest::ScopedClock clock;
  // Keeps the drawing times the same on every machine: kDetailNow plus 9 h 5 min reads "2026.1.1
  // 9:05开奖".
  lmtest::ScopedTimeZone zone{"UTC0"};
};

}  // namespace welfarescreen
