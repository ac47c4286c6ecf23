// The record tab's rows on the shipped record layout, in the lobby: the player's own result image
// for each state and result with its time text and lucky player, the time left counting down in
// one text, the chances as a link to the lottery codes, the receive button handing the award on,
// and the refresh request when an open period's lottery time has come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/WelfareDuobaoRecord.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "engine/ui/Label.h"
#include "framework/StringUtil.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace welfarescreen {
namespace {

constexpr uint32_t kRecordNow = 1767225600u;  // the clock's 2026-01-01 00:00:00 UTC

// The award popup's side: the records handed to it, copied during the send.
class AwardProbe : public IEventHandler {
public:
  AwardProbe() { subscribeEvent(LM_EV_LTU_WELFARE_REWARD_EFFECT_EX, this, &AwardProbe::onEvent); }
  int onEvent(int, LMFramework::LMEventParam* pParam) {
    // A parameter of another type casts to null and is skipped, so awards grows just when a record
    // came with the event. The record is copied by value, so the checks made after the click don't
    // depend on the sender's object.
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (param && param->pParam) awards.push_back(*static_cast<LMRewardItemInfo*>(param->pParam));
    return 0;
  }
  std::vector<LMRewardItemInfo> awards;
};

// Hangs the record layout in the lobby and builds rows from it without the record tab itself:
// entry() makes the data, row() picks the template and creates the record, and shown() and text()
// read back what is displayed. The clock, the stored server time and the time zone are fixed, so
// that time texts can be compared literally.
class DuobaoRecordTest : public WelfareScreenFixture {
protected:
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    // The wall clock and the store's server time are set to the same second, so a lottery time
    // given as an offset from kRecordNow is past or ahead by that offset.
    clock.setWallMs(static_cast<int64_t>(kRecordNow) * 1000 + 300);
    store()->setServerTime(kRecordNow);
    part = CWidgetCache::getInstance()->createWidgetFromJsonFile("image/UI/Welfare/Welfare_Record.json");
    ASSERT_NE(part, nullptr);
    lobby()->getBody(2)->addChild(part);
    locals.record({LM_EV_UTU_WELFARE_LOTTERY_CODE, LM_EV_UTU_WELFARE_REFRESH_DUOBAO_RECORD});
    // take() hands over the recorded events and empties the record, so each test starts with none
    // left from the setup.
    locals.take();
  }
  void TearDown() override {
    // The award store is reached through a singleton and outlives the fixture. An award left for
    // draw 21, period 4 would reach the test that expects none stored.
    LMDataManager::GetInstancePtr()->getWelfareDuobaoAward()->m_mapAwards.clear();
    WelfareScreenFixture::TearDown();
  }
  static WelfareDuobaoInfo entry(int16_t state, int32_t award, int32_t type = 0) {
    WelfareDuobaoInfo info;
    info.iDuobaoID = 21;
    info.dwCurPeriod = 4;
    info.dwTotalPeriod = 10;
    info.strTitle = "prize";
    info.strIconUrl = "prize.png";
    info.iDuoBaoType = type;
    info.dwStartLotteryNum = 100;
    info.dwBoughtNum = 40;
    info.dwMyBoughtTimes = 2;
    info.nDuoBaoState = state;
    info.dwAwardStatus = award;
    // One hour before the clock's midnight, which in the UTC0 zone reads 2025.12.31 23:00. A test
    // that needs time left has to overwrite it.
    info.dwLotteryTime = static_cast<int32_t>(kRecordNow) - 3600;
    info.nAwardItemType = 6;
    info.nLuckyPlayerNum = 1;
    info.stLuckyPlayer.dwGameUin = 99;
    info.stLuckyPlayer.strName = "winner";
    info.stLuckyPlayer.dwLuckyCode = 10000007;
    info.stLuckyPlayer.dwBoughtTimes = 12;
    return info;
  }
  // A row on the template the record tab picks for the entry, shown in the tab's list.
  CWelfareDuobaoRecord* row(const WelfareDuobaoInfo& info) {
    // Both conditions count: state 4 with award 2 takes the losing template, while 4/3 and 5/5
    // take the ordinary one.
    const bool losing = info.nDuoBaoState >= 4 && info.dwAwardStatus == 2;
    cocos2d::ui::Widget* clone = part->getOffspringByName(losing ? "Pnl_Duobao_Losing" : "Pnl_Duobao_Item")->clone();
    clone->setVisible(true);
    CWelfareDuobaoRecord* record = CWelfareDuobaoRecord::create(clone, info);
    auto* view = dynamic_cast<cocos2d::ui::ListView*>(part->getOffspringByName("ListView_Record_DuoBao"));
    // The list holds one row at a time. A record returned by an earlier call is taken out here, so
    // don't use its pointer after calling row() again.
    view->removeAllItems();
    view->pushBackCustomItem(record);
    step();
    return record;
  }
  static std::string shown(CWelfareDuobaoRecord* record) {
    std::string out;
    // Visible images are joined with "+", so a row that wrongly shows two results gives a string
    // such as "Img_Duobao+Img_Losing" and fails the comparison.
    for (const char* name : {"Img_Duobao", "Img_Drawing", "Img_Losing", "Img_Winning", "Img_Received"}) {
      cocos2d::ui::Widget* w = record->getChildByName("Pnl_LotteryStatus")->getOffspringByName(name);
      if (w && w->isVisible()) out += (out.empty() ? "" : "+") + std::string(name);
    }
    return out.empty() ? "none" : out;
  }
  static std::string text(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }

  lmtest::ScopedClock clock;
  lmtest::ScopedTimeZone zone{"UTC0"};
  cocos2d::ui::Widget* part = nullptr;
};

TEST_F(DuobaoRecordTest, TheTimeLeftReadsAsOneTextWithItsMode) {
  struct Case {
    uint32_t left;
    const char* text;
    int mode;
  };
  // The mode follows the largest unit left: 90061 seconds exceed a day (86400) and give 1, 3661
  // exceed an hour and give 2, 61 exceed a minute and give 3. Zero gives an empty text and mode 0.
  const Case cases[] = {{90061, "还剩1天1时2分", 1}, {3661, "还剩1时1分2秒", 2}, {61, "还剩1分1秒7", 3}, {0, "", 0}};
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a call that leaves the mode unwritten fails, even for
    // zero seconds.
    int mode = -1;
    EXPECT_EQ(StringUtil::gbkToUtf8(CWelfareDuobaoRecord::getRemainTimeText(c.left, &mode)), c.text) << c.left;
    EXPECT_EQ(mode, c.mode) << c.left;
  }
  WelfareDuobaoInfo open = entry(3, 0);
  open.dwLotteryTime = static_cast<int32_t>(kRecordNow) + 3661;
  CWelfareDuobaoRecord* record = row(open);
  EXPECT_EQ(shown(record), "Img_Duobao");
  EXPECT_EQ(text(record->getChildByName("Img_Duobao"), "CLab_Time"), "还剩1时1分2秒");
  EXPECT_EQ(record->getCountDownMode(), 2);
  // With time still left the row must not ask for a refresh.
  EXPECT_TRUE(locals.take().empty());
}

TEST_F(DuobaoRecordTest, EachResultShowsItsImageTimeAndLuckyPlayer) {
  struct Case {
    int16_t state;
    int32_t award;
    const char* image;
    bool time;
    bool lucky;
  };
  // Award 0 in state 4 and award 5 in state 5 share Img_Duobao, but just the latter names the
  // lucky player.
  const Case cases[] = {
      {1, 0, "none", false, false},      {4, 1, "Img_Drawing", true, false}, {4, 2, "Img_Losing", true, true},
      {4, 3, "Img_Winning", true, true}, {4, 4, "Img_Received", true, true}, {4, 0, "Img_Duobao", true, false},
      {5, 5, "Img_Duobao", true, true},
  };
  for (const Case& c : cases) {
    CWelfareDuobaoRecord* record = row(entry(c.state, c.award));
    const std::string where = std::to_string(c.state) + "/" + std::to_string(c.award);
    EXPECT_EQ(shown(record), c.image) << where;
    if (!c.time) continue;
    cocos2d::ui::Widget* image = record->getChildByName(c.image);
    EXPECT_EQ(text(image, "CLab_Time"), "2025.12.31  23:00结束") << where;
    // The not-won template keeps its lucky player beside the result.
    cocos2d::ui::Widget* panel =
        c.award == 2 ? record->getChildByName("Pnl_LuckPlayer") : image->getOffspringByName("Pnl_LuckPlayer");
    if (panel) {
      EXPECT_EQ(text(panel, "Label_LuckyCode"), c.lucky ? "幸运码:10000007" : "") << where;
    }
    if (c.lucky) {
      EXPECT_EQ(text(panel, "CLab_Nickname"), "winner") << where;
    }
  }
}

TEST_F(DuobaoRecordTest, TheChancesLinkToTheLotteryCodes) {
  CWelfareDuobaoRecord* record = row(entry(4, 2));
  cocos2d::ui::Widget* mine = record->getChildByName("CLabMyJoin");
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->isVisible());
  EXPECT_EQ(text(record->getRootWidget(), "CLabMyJoin"), "2次");
  cocos2d::ui::Widget* underline = record->getChildByName("Img_underLine");
  EXPECT_FLOAT_EQ(underline->getSize().width, mine->getSize().width);
  EXPECT_FLOAT_EQ(underline->getSize().height, 1.0f);
  tap(mine);
  // 21 and 4 are the entry's draw ID and period.
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100509 n21,4,0 u0 b0"});
  WelfareDuobaoInfo none = entry(4, 2);
  none.dwMyBoughtTimes = 0;
  record = row(none);
  EXPECT_FALSE(record->getChildByName("CLabMyJoin")->isVisible());
}

// The award popup opens over the row on the first click, so each case is a fresh lobby.
TEST_F(DuobaoRecordTest, WithoutAStoredAwardTheReceiveButtonHandsOneMadeFromTheEntry) {
  AwardProbe probe;
  CWelfareDuobaoRecord* record = row(entry(4, 3));
  tap(record->getChildByName("CBtn_Winning"));
  ASSERT_EQ(probe.awards.size(), 1u);
  // The made award carries -2 as its message ID, and the remaining fields come from the entry: the
  // lucky code, the item type, the icon and the title.
  EXPECT_EQ(probe.awards[0].nMsgID, -2);
  EXPECT_EQ(probe.awards[0].iDuobao, 21);
  EXPECT_EQ(probe.awards[0].iPeriod, 4);
  EXPECT_EQ(probe.awards[0].nValue1, 10000007);
  EXPECT_EQ(probe.awards[0].nValue2, 6);
  EXPECT_EQ(probe.awards[0].strText1, "prize.png");
  EXPECT_EQ(probe.awards[0].strText2, "prize");
}

TEST_F(DuobaoRecordTest, TheReceiveButtonHandsTheStoredAwardUnchanged) {
  AwardProbe probe;
  LMRewardItemInfo stored;
  stored.nMsgID = 777;
  stored.iDuobao = 21;
  stored.iPeriod = 4;
  // Differs from the entry's title "prize", so an award made from the entry could not pass for the
  // stored one.
  stored.strText2 = "from the mail";
  LMDataManager::GetInstancePtr()->getWelfareDuobaoAward()->updateWelfareAward(777, stored);
  CWelfareDuobaoRecord* record = row(entry(4, 3));
  tap(record->getChildByName("CBtn_Winning"));
  ASSERT_EQ(probe.awards.size(), 1u);
  EXPECT_EQ(probe.awards[0].nMsgID, 777);
  EXPECT_EQ(probe.awards[0].strText2, "from the mail");
}

TEST_F(DuobaoRecordTest, AnOpenPeriodPastItsLotteryTimeAsksForTheListOnce) {
  WelfareDuobaoInfo late = entry(3, 0);
  late.dwLotteryTime = static_cast<int32_t>(kRecordNow) - 5;
  CWelfareDuobaoRecord* record = row(late);
  EXPECT_EQ(text(record->getChildByName("Img_Duobao"), "CLab_Time"), "");
  runFor(1.0f);
  // Exactly one request is expected for everything since the setup, the frames run by row()
  // included.
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100517"});
  // A period that draws when full never counts down.
  WelfareDuobaoInfo filling = entry(3, 0, 1);
  record = row(filling);
  EXPECT_FALSE(record->getChildByName("Img_Duobao")->getOffspringByName("CLab_Time")->isVisible());
  runFor(1.0f);
  // This entry's lottery time is an hour past as well, yet with type 1 that must not cause a
  // request.
  EXPECT_TRUE(locals.take().empty());
}

}  // namespace
}  // namespace welfarescreen
