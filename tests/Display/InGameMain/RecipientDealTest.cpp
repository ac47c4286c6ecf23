// The deal panel at the table: the Deal message through the table kit into the real deal unit,
// the own cards arriving on the panel's timer (or the no-shuffle animations), the show-cards
// offer clicked through the window, other seats' open hands, and the end of the deal reaching
// the server as the unit's section end.
#include "Display/InGameMain/RecipientDeal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "support/LogCapture.h"
#include "RoundPanelsFixture.h"

namespace {

using roundpanels::Log;

class RecipientDealTest : public roundpanels::RoundPanelsFixture {
protected:
  void SetUp() override {
    RoundPanelsFixture::SetUp();
    locals.record({100276, 100258, 100236, 100064});
  }
  cocos2d::ui::Widget* offer() { return control("Panel_button_playing", "Img_Mingpai4"); }
  std::string multiple() {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Img_Mingpai4", "CLab_MingMulti"));
    return label ? label->getStringValue() : "";
  }
  int ownCards() { return handPanel()->getCardChildrenCount(); }
  // One tick of the deal timer (0.2 s).
  void tick() { steps(0.2f); }
  // The bodies of the section ends sent (their first two bytes).
  std::vector<std::string> sectionEnds() {
    std::vector<std::string> out;
    for (const auto& sent : kit->sdk().commandsOfType(1002))
      out.push_back(sent.cmd ? std::string(reinterpret_cast<const char*>(&sent.cmd->stBody), 2) : "?");
    return out;
  }
};

TEST_F(RecipientDealTest, SeventeenCardsArriveOnePerTickAndTheEndReachesTheServer) {
  ASSERT_NE(sitDown(0), nullptr);
  locals.take();
  injectDeal();
  EXPECT_TRUE(deal->isDealing());
  EXPECT_EQ(urls.calls, (std::vector<std::string>{roundpanels::kFlash})) << "the window flashes";
  EXPECT_FALSE(handPanel()->isCardsTouchable());
  EXPECT_EQ(heard(locals.take(), "100236 1 Special/Special_Dispatch.ogg"), 1) << "the deal sound";
  // The offer and its multiple as the cards arrive: shown before each card with the count so far.
  const struct {
    int tick;
    const char* multiple;
  } kOffer[] = {{1, "x4"}, {7, "x4"}, {8, "x3"}, {13, "x3"}, {14, "x2"}, {17, "x2"}};
  int done = 0;
  for (const auto& row : kOffer) {
    for (; done < row.tick; ++done) tick();
    EXPECT_EQ(ownCards(), row.tick);
    EXPECT_TRUE(offer()->isVisible()) << row.tick;
    EXPECT_EQ(multiple(), row.multiple) << "after card " << row.tick;
  }
  EXPECT_TRUE(sectionEnds().empty()) << "the 17th card is not the end yet";
  EXPECT_TRUE(deal->isDealing());
  tick();
  const Log log = locals.take();
  EXPECT_EQ(heard(log, "100276"), 1);
  EXPECT_EQ(heard(log, "100236 11 Special/Special_Dispatch.ogg"), 1) << "the deal sound stops";
  ASSERT_EQ(sectionEnds(), (std::vector<std::string>{std::string("\3\0", 2)})) << "the dealt section ends";
  EXPECT_FALSE(deal->isDealing());
  EXPECT_TRUE(handPanel()->isCardsTouchable());
  EXPECT_FALSE(offer()->isVisible());
  EXPECT_EQ(ownCards(), 17);
  steps(2);
  EXPECT_EQ(sectionEnds().size(), 1u) << "the timer is gone";
}

TEST_F(RecipientDealTest, TheOfferIsNeverMadeToAPlayerWhoShowedOrMayNot) {
  const struct {
    const char* name;
    int shareType;
    bool canShow;
  } kCases[] = {{"shown before the deal", 5, true}, {"showing not allowed", 0, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(sitDown(0), nullptr);
    seat(0)->m_cShareType = static_cast<int8_t>(c.shareType);
    store()->getInGameUserData()->setCanShowUpHandCard(c.canShow);
    injectDeal();
    for (int i = 0; i < 18; ++i) {
      tick();
      EXPECT_FALSE(offer()->isVisible()) << "tick " << i;
    }
    EXPECT_EQ(heard(locals.take(), "100276"), 1);
    EXPECT_EQ(seat(0)->m_cShareType, c.shareType) << "a share before the deal is kept";
    seat(0)->m_cShareType = 0;
    store()->getInGameUserData()->setCanShowUpHandCard(true);
  }
}

TEST_F(RecipientDealTest, ClickingTheOfferShowsTheHandAtTheMultipleOnOffer) {
  ASSERT_NE(sitDown(0), nullptr);
  injectDeal();
  for (int i = 0; i < 9; ++i) tick();
  ASSERT_EQ(multiple(), "x3");
  locals.take();
  clickOn(control("Img_Mingpai4", "Btn_mingpai"));
  const Log log = locals.take();
  EXPECT_EQ(heard(log, "100258 n3"), 1);
  EXPECT_EQ(heard(log, "100236 1 Man/Man_Share"), 1) << "the share voice";
  EXPECT_EQ(seat(0)->m_cShareType, 3);
  EXPECT_FALSE(offer()->isVisible());
  ASSERT_EQ(kit->sdk().commandsOfType(9).size(), 1u) << "the share unit asks the server";
  EXPECT_EQ(kit->sdk().commandsOfType(9)[0].cmd->stBody.stShare.chShareType, 3);
  for (int i = 0; i < 9; ++i) tick();
  EXPECT_FALSE(offer()->isVisible()) << "no second offer";
  EXPECT_EQ(heard(locals.take(), "100276"), 1);
  EXPECT_TRUE(handPanel()->getCardAt(0) != nullptr);
}

TEST_F(RecipientDealTest, TheRankedOfferTakesTheSkillsMultiples) {
  ASSERT_NE(sitDown(4), nullptr);
  ASSERT_NE(dynamic_cast<NDisplay::CRecipientDealCompetitive*>(deal), nullptr);
  seat(0)->m_aiSkillID[0] = kShareSkill;
  seat(0)->m_iAvatarSkillNum = 1;
  EXPECT_EQ(NDisplay::CRecipientDealCompetitive::skillValues(), (std::vector<int>{2, 3, 4}));
  injectDeal();
  // x4 is offered as the value at 5 - 4, x3 as the one at 5 - 3; x2 has none and stays.
  const struct {
    int tick;
    const char* multiple;
  } kOffer[] = {{1, "x3"}, {8, "x4"}, {14, "x2"}};
  int done = 0;
  for (const auto& row : kOffer) {
    for (; done < row.tick; ++done) tick();
    EXPECT_EQ(multiple(), row.multiple) << "after card " << row.tick;
  }
  // Back at an offer of x3: its value 3 stands at index 1 of the list, share type 5 - 1.
  deal->updateShareMulti(1);
  locals.take();
  clickOn(control("Img_Mingpai4", "Btn_mingpai"));
  EXPECT_EQ(heard(locals.take(), "100258 n4"), 1);
  EXPECT_EQ(seat(0)->m_cShareType, 4);
  seat(0)->m_aiSkillID[0] = 0;
  seat(0)->m_iAvatarSkillNum = 0;
}

TEST_F(RecipientDealTest, TheNoShuffleDealFollowsTheAnimationsReports) {
  ASSERT_NE(sitDown(roundpanels::kNoShuffleMode), nullptr);
  locals.record({100277, 100278});
  locals.take();
  injectDeal();
  steps(0.5f);
  EXPECT_EQ(ownCards(), 17) << "the own hand lies face down at once";
  steps(6.f);
  const Log log = locals.take();
  EXPECT_EQ(heard(log, "100277"), 34) << "17 cards to each other seat";
  // The count of each side at 1, 7 and 13 plays 1020; only the first fold report plays 1021.
  EXPECT_EQ(heard(log, "100236 1 Special/Special_deal.ogg"), 6);
  EXPECT_EQ(heard(log, "100278"), 2);
  EXPECT_EQ(heard(log, "100236 1 Special/Special_fold.ogg"), 1);
  EXPECT_EQ(heard(log, "100276"), 1) << "one end however many seats reach 17";
  EXPECT_EQ(sectionEnds().size(), 1u);
  EXPECT_EQ(heard(log, "100236 1 Special/Special_Dispatch.ogg"), 0) << "no timed deal";
  EXPECT_FALSE(deal->isDealing());
}

TEST_F(RecipientDealTest, OtherSeatsShowingTheirHandsOpenThem) {
  ASSERT_NE(sitDown(0), nullptr);
  round()->m_nCurSOSection = 3;
  auto share = [&](uint8_t chair, std::vector<uint8_t> codes) {
    GameSvr::TableMsg msg = msgOf(9);
    msg.stBody.stShare.bShareChair = chair;
    msg.stBody.stShare.chShareType = 2;
    msg.stBody.stShare.nCardNum = static_cast<int16_t>(codes.size());
    std::copy(codes.begin(), codes.end(), msg.stBody.stShare.acCards);
    inject(msg);
  };
  auto* right = dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_rightMing_card"));
  auto* left = dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_leftMing_card"));
  lmtest::LogCapture logs;
  locals.take();
  share(1, {3, 4, 5, 6, 7});
  EXPECT_TRUE(right->isVisible());
  EXPECT_EQ(right->getCardChildrenCount(), 5);
  EXPECT_EQ(right->getSize().width, 440);
  EXPECT_FLOAT_EQ(right->getPositionX(), tablescreen::RightOpenHandX(right, 570));
  Log log = locals.take();
  EXPECT_EQ(heard(log, "100236 3 MusicEx/MusicEx_Exciting.ogg"), 1);
  EXPECT_EQ(heard(log, "100236 1 Man/Man_Share"), 1);
  EXPECT_EQ(logs.count("avatarPlayEvent  cViewChair :1  enType:11 bLast:0"), 1u);
  share(2, {8, 9, 10});
  EXPECT_EQ(left->getCardChildrenCount(), 3);
  EXPECT_EQ(right->getCardChildrenCount(), 5);
  for (auto* side : {right, left}) EXPECT_EQ(side->getSize().width, 240);
  EXPECT_FLOAT_EQ(right->getPositionX(), tablescreen::RightOpenHandX(right, 770));

  // During play a report changes nothing; a report without a seat is logged.
  round()->m_nCurSOSection = 7;
  locals.take();
  LMFramework::LMEventParamBase param;
  param.nParam1 = 1;
  CEventManager::GetInstancePtr()->SendEvent(100341, &param);
  EXPECT_EQ(heard(locals.take(), "100236"), 0);
  param.nParam1 = -1;
  CEventManager::GetInstancePtr()->SendEvent(100341, &param);
  EXPECT_EQ(logs.count("[onShareRsp]: viewChair=-1"), 1u);
}

TEST_F(RecipientDealTest, LeavingMidDealStopsItAndAGlobalMatchTableDealsAgainOnReturn) {
  ASSERT_NE(sitDown(roundpanels::kGlobalMatchMode), nullptr);
  injectDeal();
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(ownCards(), 5);
  director()->replaceScene(cocos2d::CCScene::create());
  steps(5.f);
  EXPECT_EQ(heard(locals.take(), "100276"), 0) << "the timer stopped";
  EXPECT_TRUE(sectionEnds().empty());
  EXPECT_FALSE(offer()->isVisible());
  // Back at the table still in the dealt section: the own cards restored, the hand on the table
  // empty as a fresh table's.
  handPanel()->clear();
  CardSet* hand = store()->getCardManager()->GetHandCards(0);
  const uint8_t codes[17] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 53, 54, 16, 17};
  hand->AddCardsByCode(codes, 17);
  round()->m_nCurSOSection = 3;
  m_manager->replaceScene(LMGameScene::kSceneName);
  step();
  EXPECT_TRUE(deal->isDealing());
  for (int i = 0; i < 19; ++i) tick();
  EXPECT_EQ(ownCards(), 17);
  EXPECT_EQ(heard(locals.take(), "100276"), 1);
  EXPECT_EQ(sectionEnds().size(), 1u);
}

}  // namespace
