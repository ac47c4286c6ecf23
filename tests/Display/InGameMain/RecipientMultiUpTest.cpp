// The doubling panel at the table: the offer and the seats' decisions through the table kit
// into the real doubling unit, the own buttons clicked through the window (their presses reach
// the server as the unit's doubling commands), the clock, the super-double card badge, the two
// seconds that hold the table messages at the end, and a reconnection.
#include "Display/InGameMain/RecipientMultiUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/ViewSeatUserData.h"
#include "RoundPanelsFixture.h"
#include "engine/ui/Label.h"
#include "support/LogCapture.h"
#include "support/ReplayScript.h"

namespace {

using roundpanels::Log;

constexpr uint32_t kSuperCard = 3300001;

class RecipientMultiUpTest : public roundpanels::RoundPanelsFixture {
protected:
  void SetUp() override {
    RoundPanelsFixture::SetUp();
    locals.record({100255, 100256, 100257, 100558, 100529, 100112, 100113, 100236, 100672, 100673});
    auto& strings = store()->getOuterGameData()->m_mapStringInfo;
    strings[190] = "you cannot double";
    strings[191] = "another cannot double";
    strings[204] = "you cannot super double";
    strings[205] = "another cannot super double";
  }
  void TearDown() override {
    store()->getViewSeatUserData()->m_bWatching = 0;
    store()->getInGameUserData()->m_iMultipleTimeout = 10;
    store()->getInGameUserData()->setMultiType(0);
    auto& package = ItemInfoManager::getInstance()->m_vecUserItemPackage;
    package.erase(std::remove(package.begin(), package.end(), &card), package.end());
    RoundPanelsFixture::TearDown();
  }
  // At the table with the doubling offered: double (mode 1), super double (mode 2, the card's
  // item id) or a refusal (mode 0 with the reason).
  struct Offer {
    bool can;
    bool super;
    int reason;  // 0 none, -1 the own player cannot, -2 another cannot
  };
  void offered(const Offer& offer, int playMode = 0) {
    ASSERT_NE(sitDown(playMode), nullptr);
    locals.take();
    GameSvr::TableMsg msg = msgOf(10);
    auto& modes = msg.stBody.stCanMulti.stModes;
    int n = 0;
    if (offer.can) modes.astMulti[n++] = option(1, 2, 0);
    if (offer.super) modes.astMulti[n++] = option(2, 4, static_cast<int32_t>(kSuperCard));
    if (offer.reason != 0) modes.astMulti[n++] = option(0, 0, offer.reason);
    modes.cModeCount = static_cast<int8_t>(n);
    inject(msg);
  }
  static GameSvr::MultiOption option(int8_t mode, int8_t multi, int32_t value) {
    GameSvr::MultiOption o;
    o.chMultiMode = mode;
    o.chMulti = multi;
    o.iModeValue = value;
    return o;
  }
  // A seat's decision as the server reports it.
  void decided(int8_t chair, int8_t mode, int8_t multi, bool end = false) {
    GameSvr::TableMsg msg = msgOf(11);
    msg.stBody.stMultiUp.chChair = chair;
    msg.stBody.stMultiUp.stMulti = option(mode, multi, 0);
    msg.stBody.stMultiUp.chEnd = end ? 1 : 0;
    inject(msg);
  }
  bool tip(int viewChair, const char* name) {
    static const char* const kTips[3] = {"Panel_SeftTips_playing", "Panel_RightTips_playing", "Panel_leftTips_playing"};
    return shown(kTips[viewChair], name);
  }
  // Each view chair shows exactly the one tip named for it.
  void expectSeatTips(const std::array<const char*, 3>& tips) {
    for (int v = 0; v < 3; ++v) {
      SCOPED_TRACE(v);
      for (const char* name : {"Img_jiabei", "Img_bujiabei", "Img_chaojijiabei"})
        EXPECT_EQ(tip(v, name), std::string(name) == tips[static_cast<size_t>(v)]) << name;
    }
  }
  int tipsShown() {
    int n = 0;
    for (int v = 0; v < 3; ++v)
      for (const char* name : {"Img_jiabei", "Img_bujiabei", "Img_chaojijiabei"}) n += tip(v, name) ? 1 : 0;
    return n;
  }
  // The doubling commands sent: (mode, multiple).
  std::vector<std::pair<int, int>> sentChoices() {
    std::vector<std::pair<int, int>> out;
    for (const auto& sent : kit->sdk().commandsOfType(11))
      if (sent.cmd)
        out.emplace_back(sent.cmd->stBody.stMultiUp.stMulti.chMultiMode, sent.cmd->stBody.stMultiUp.stMulti.chMulti);
    return out;
  }
  // Back at the table in the doubling section: the server's replay with each chair's choice
  // (0 none yet, 1 double, 2 super double, 3 refused), then the table restored as the in-room
  // panel does.
  void comeBackInDoubling(const std::array<uint8_t, 3>& choices) {
    replayscript::TableState state;
    state.section = 5;
    state.lordChair = 2;
    state.multiType = choices;
    state.hands = {replayscript::Codes{3, 4}, replayscript::Codes{5, 6}, replayscript::Codes{7, 8}};
    inject(replayscript::Replay(state));
    CEventManager::GetInstancePtr()->SendEvent(100104, nullptr);
    step();
  }
  ItemInfo card;  // the super-double cards held, in the package while a test needs them
  bool waiting() { return control("Img_WaitMulti")->isVisible(); }
  CSingClockGroup* clock() { return CSingClockGroup::getInstance(); }
  cocos2d::ui::Widget* panel(const char* name) { return control("Panel_button_playing", name); }
};

TEST_F(RecipientMultiUpTest, TheOfferShowsTheButtonsThePlayerMayUse) {
  const char* const kPanels[] = {"Img_BtnJiabei", "Img_BtnChaojiJiabei_Xiaoyu8000", "Img_BtnChaojiJiabei_Dayu8000"};
  const struct {
    Offer offer;
    const char* panel;  // null: none
    const char* text;   // the tip line, null when hidden
  } kCases[] = {
      {{true, true, 0}, "Img_BtnChaojiJiabei_Dayu8000", nullptr},
      {{false, true, 0}, "Img_BtnChaojiJiabei_Xiaoyu8000", nullptr},
      {{true, false, 0}, "Img_BtnJiabei", nullptr},
      {{false, false, 0}, nullptr, nullptr},
      {{false, false, -1}, nullptr, "you cannot double"},
      {{false, false, -2}, nullptr, "another cannot double"},
      {{false, true, -1}, "Img_BtnChaojiJiabei_Xiaoyu8000", "you cannot super double"},
      {{false, true, -2}, "Img_BtnChaojiJiabei_Xiaoyu8000", "another cannot super double"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.panel ? c.panel : "none") + " " + (c.text ? c.text : ""));
    urls.calls.clear();
    offered(c.offer);
    EXPECT_EQ(round()->m_nCurSOSection, 5);
    for (const char* name : kPanels)
      EXPECT_EQ(panel(name)->isVisible(), c.panel && std::string(c.panel) == name) << name;
    EXPECT_EQ(clock()->getRunningChair(), c.panel ? 0 : -1);
    if (c.panel) {
      EXPECT_EQ(clockSeconds(panel(c.panel)), 10);
    }
    EXPECT_EQ(shown("Panel_Container", "Panel_Tipswenzi_playing"), c.text != nullptr);
    if (c.text) {
      EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(control("Label_Tips_playing"))->getStringValue(), c.text);
    }
    EXPECT_EQ(urls.calls, (std::vector<std::string>{roundpanels::kFlash}));
    EXPECT_EQ(heard(locals.take(), "10067"), 0) << "the doubling clock leaves the total timer alone";
  }
}

TEST_F(RecipientMultiUpTest, TheClockAndTheSuperDoubleCardCount) {
  store()->getInGameUserData()->m_iMultipleTimeout = 0;
  offered({true, false, 0});
  EXPECT_EQ(clockSeconds(panel("Img_BtnJiabei")), 8) << "no configured time: 8 s";
  const struct {
    int count;
    bool digits;
    const char* text;
    bool many;
  } kCases[] = {{0, false, "", false}, {5, true, "5", false}, {99, true, "99", false}, {150, false, "", true}};
  card.m_nID = kSuperCard;
  ItemInfoManager::getInstance()->m_vecUserItemPackage.push_back(&card);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    card.m_nCount = c.count;
    offered({true, true, 0});
    cocos2d::ui::Widget* badge = panel("Img_BtnChaojiJiabei_Dayu8000")->getOffspringByName("Img_hongbiao");
    auto* digits = dynamic_cast<cocos2d::ui::Label*>(badge->getOffspringByName("Dig_beishu"));
    EXPECT_EQ(digits->isVisible(), c.digits);
    if (c.digits) {
      EXPECT_EQ(digits->getStringValue(), c.text);
    }
    EXPECT_EQ(badge->getOffspringByName("Img_99+")->isVisible(), c.many);
  }
}

TEST_F(RecipientMultiUpTest, OneDecisionPerPhaseWhateverIsPressed) {
  const struct {
    const char* button;
    const char* event;
    std::pair<int, int> choice;
    const char* ownTip;  // null: no own tip (the super double)
    const char* voice;
  } kCases[] = {
      {"Btn_jiabei", "100255", {1, 2}, "Img_jiabei", "100236 1 Man/Man_jiabei.ogg"},
      {"Btn_bujiabei", "100256", {1, 1}, "Img_bujiabei", "100236 1 Man/Man_bujiabei.ogg"},
      {"Btn_chaojijiabei", "100257", {2, 4}, nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    offered({true, true, 0});
    const size_t before = sentChoices().size();
    locals.take();
    clickOn(panel("Img_BtnChaojiJiabei_Dayu8000")->getOffspringByName(c.button));
    const Log log = locals.take();
    EXPECT_EQ(heard(log, c.event), 1);
    ASSERT_EQ(sentChoices().size(), before + 1);
    EXPECT_EQ(sentChoices().back(), c.choice);
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(panel("Img_BtnChaojiJiabei_Dayu8000")->isVisible()) << "the clock's reset hides the buttons";
    EXPECT_EQ(clock()->getRunningChair(), -1);
    EXPECT_EQ(tipsShown(), c.ownTip ? 1 : 0);
    if (c.ownTip) {
      EXPECT_TRUE(tip(0, c.ownTip));
    }
    if (c.voice) {
      EXPECT_EQ(heard(log, c.voice), 1);
    }
    // The buttons on screen again (a stale panel): any further press sends nothing.
    panel("Img_BtnChaojiJiabei_Dayu8000")->setVisible(true);
    for (const char* other : {"Btn_jiabei", "Btn_bujiabei", "Btn_chaojijiabei"})
      clickOn(panel("Img_BtnChaojiJiabei_Dayu8000")->getOffspringByName(other));
    EXPECT_EQ(sentChoices().size(), before + 1);
    EXPECT_EQ(heard(locals.take(), "1002"), 0);
    steps(0.5f);  // the next click on the same button is no double click
  }
}

TEST_F(RecipientMultiUpTest, TheOwnClockRunningOutDoesNotDoubleUnlessWatching) {
  store()->getInGameUserData()->m_iMultipleTimeout = 2;
  offered({true, false, 0});
  steps(2.2f);
  EXPECT_EQ(heard(locals.take(), "100256"), 1);
  EXPECT_EQ(sentChoices(), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_TRUE(tip(0, "Img_bujiabei"));

  store()->getViewSeatUserData()->m_bWatching = 1;
  offered({true, false, 0});
  steps(2.2f);
  EXPECT_EQ(heard(locals.take(), "100256"), 0);
  EXPECT_EQ(sentChoices().size(), 1u);
}

TEST_F(RecipientMultiUpTest, ReportsShowEachSeatsDecision) {
  const struct {
    const char* name;
    int multiType;
    int8_t chair, mode, multi;
    const char* tipName;  // at the chair's seat; null: none
    std::vector<std::string> heardLines;
  } kCases[] = {
      {"type 0, multiple 1: not doubled", 0, 1, 1, 1, "Img_bujiabei", {"100236 1 Man/Man_bujiabei.ogg"}},
      {"type 0, multiple 2: doubled", 0, 1, 1, 2, "Img_jiabei", {"100236 1 Man/Man_jiabei.ogg"}},
      {"type 1, multiple 1: doubled", 1, 1, 1, 1, "Img_jiabei", {"100236 1 Man/Man_jiabei.ogg"}},
      {"type 1, multiple 0: not doubled", 1, 2, 1, 0, "Img_bujiabei", {"100236 1 Man/Man_bujiabei.ogg"}},
      {"left super double",
       0,
       2,
       2,
       4,
       "Img_chaojijiabei",
       {"100236 1 Man/Man_chaojijiabei.ogg", "100236 3 MusicEx/MusicEx_Exciting.ogg"}},
      {"own super double", 0, 0, 2, 4, nullptr, {"100529 n0", "100558 n4", "100236 3 MusicEx/MusicEx_Exciting.ogg"}},
      {"own double", 0, 0, 1, 2, "Img_jiabei", {"100558 n2"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    store()->getInGameUserData()->setMultiType(c.multiType);
    offered({true, true, 0});
    locals.take();
    lmtest::LogCapture logs;
    decided(c.chair, c.mode, c.multi);
    EXPECT_EQ(tipsShown(), c.tipName ? 1 : 0);
    if (c.tipName) {
      EXPECT_TRUE(tip(c.chair, c.tipName));
    }
    const Log log = locals.take();
    for (const auto& line : c.heardLines) EXPECT_EQ(heard(log, line), 1) << line;
    const bool doubled = c.mode == 2 || std::string(c.tipName ? c.tipName : "") == "Img_jiabei";
    EXPECT_EQ(logs.count("enType:10"), doubled ? 1u : 0u) << "the avatar's doubling";
    EXPECT_EQ(waiting(), c.chair == 0) << "the own decision waits for the others";
  }
}

TEST_F(RecipientMultiUpTest, TheEndHoldsTheTableTwoSecondsOnce) {
  offered({true, false, 0});
  decided(1, 1, 2);
  decided(2, 1, 1);
  locals.take();
  decided(0, 1, 2, true);
  EXPECT_FALSE(waiting());
  EXPECT_EQ(heard(locals.take(), "100112"), 1);
  EXPECT_EQ(tipsShown(), 3);
  steps(1.9f);
  EXPECT_EQ(heard(locals.take(), "100113"), 0);
  EXPECT_EQ(tipsShown(), 3);
  steps(0.2f);
  EXPECT_EQ(heard(locals.take(), "100113"), 1);
  EXPECT_EQ(tipsShown(), 0);
  steps(3.f);
  EXPECT_EQ(heard(locals.take(), "100113"), 0) << "exactly one";

  // Leaving the table during the two seconds lets the messages flow.
  offered({true, false, 0});
  decided(0, 1, 1, true);
  EXPECT_EQ(heard(locals.take(), "100112"), 1);
  director()->replaceScene(cocos2d::CCScene::create());
  step();
  EXPECT_EQ(heard(locals.take(), "100113"), 1);
  steps(3.f);
  EXPECT_EQ(heard(locals.take(), "100113"), 0);
}

TEST_F(RecipientMultiUpTest, AReconnectionRestoresTheDoublingSection) {
  const struct { int configured, remain, expected; } kCases[] = {{10, 4, 4}, {12, 0, 12}, {0, 0, 8}, {-1, 0, 8}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    offered({true, false, 0});
    store()->getInGameUserData()->m_iMultipleTimeout = c.configured;
    // As the replay leaves the store: the local player still deciding, the right one doubled.
    seat(0)->m_eMulti = 1;
    seat(0)->m_nRemainTime = c.remain;
    seat(1)->m_eMulti = 2;
    seat(2)->m_eMulti = 0;
    CEventManager::GetInstancePtr()->SendEvent(100104, nullptr);
    step();
    EXPECT_TRUE(tip(1, "Img_jiabei"));
    EXPECT_EQ(tipsShown(), 1);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(clock()->getRunningChair(), 0);
    EXPECT_EQ(clockSeconds(panel("Img_BtnJiabei")), c.expected);
  }
  // Decided already: the waiting mark; outside the doubling section nothing but hiding it.
  seat(0)->m_eMulti = 2;
  CEventManager::GetInstancePtr()->SendEvent(100104, nullptr);
  EXPECT_TRUE(waiting());
  round()->m_nCurSOSection = 7;
  CEventManager::GetInstancePtr()->SendEvent(100104, nullptr);
  EXPECT_FALSE(waiting());
}

TEST_F(RecipientMultiUpTest, AReconnectionShowsWhatEachSeatChose) {
  // The own player was offered the super double but doubled; the right seat super doubled,
  // the left one doubled. The replay rebuilds the choices, then the table is restored.
  offered({true, true, 0});
  ASSERT_TRUE(seat(0)->m_bSuperMulti);
  comeBackInDoubling({1, 2, 1});
  ASSERT_EQ(round()->m_nCurSOSection, 5);
  expectSeatTips({"Img_jiabei", "Img_chaojijiabei", "Img_jiabei"});
  EXPECT_TRUE(waiting()) << "the own decision is made";
}

TEST_F(RecipientMultiUpTest, AReconnectionWhileTheOwnChoiceIsOpenTakesAPressAgain) {
  // The own double never reached the server: the replay still has the player deciding.
  offered({true, false, 0});
  clickOn(panel("Img_BtnJiabei")->getOffspringByName("Btn_jiabei"));
  ASSERT_TRUE(tip(0, "Img_jiabei"));
  steps(0.5f);  // the next click on the same button is no double click
  comeBackInDoubling({0, 1, 0});
  ASSERT_TRUE(panel("Img_BtnJiabei")->isVisible());
  EXPECT_FALSE(tip(0, "Img_jiabei")) << "the press the server never had is not shown";
  EXPECT_TRUE(tip(1, "Img_jiabei"));
  const size_t before = sentChoices().size();
  locals.take();
  clickOn(panel("Img_BtnJiabei")->getOffspringByName("Btn_jiabei"));
  EXPECT_EQ(heard(locals.take(), "100255"), 1);
  ASSERT_EQ(sentChoices().size(), before + 1);
  EXPECT_EQ(sentChoices().back(), (std::pair<int, int>{1, 2}));
  EXPECT_TRUE(tip(0, "Img_jiabei"));
}

TEST_F(RecipientMultiUpTest, AReconnectionAfterARefusalKeepsTheChoiceMade) {
  // The own refusal reached the server, the right seat doubled and the left one refused too:
  // the replay reports the refusals with their own state, though their multiple stays 1.
  store()->getInGameUserData()->m_iMultipleTimeout = 2;
  offered({true, false, 0});
  clickOn(panel("Img_BtnJiabei")->getOffspringByName("Btn_bujiabei"));
  ASSERT_EQ(sentChoices(), (std::vector<std::pair<int, int>>{{1, 1}}));
  steps(0.5f);  // the next click on the same button is no double click
  comeBackInDoubling({3, 1, 3});
  EXPECT_EQ(seat(0)->m_eMulti, 1);
  expectSeatTips({"Img_bujiabei", "Img_jiabei", "Img_bujiabei"});
  EXPECT_FALSE(panel("Img_BtnJiabei")->isVisible()) << "no buttons for a choice made";
  EXPECT_EQ(clock()->getRunningChair(), -1);
  EXPECT_TRUE(waiting());
  locals.take();
  clickOn(panel("Img_BtnJiabei")->getOffspringByName("Btn_jiabei"));
  steps(2.2f);
  EXPECT_EQ(heard(locals.take(), "1002"), 0) << "neither a press nor a clock decides again";
  EXPECT_EQ(sentChoices().size(), 1u);
}

}  // namespace
