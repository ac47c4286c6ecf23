// The beneath bar and the bottom cards into the landlord's hand at the table: the Beneath
// message through the table kit into the real bottom-card unit, the bottom cards turned over in
// the bar of the room's kind, inserted into the hand, the bottom multiplier and its action, the
// table messages held from the landlord's cards to the end (also when a widget or the action is
// missing, and when the table is left), reconnections, the X-ray skill and the wild cards' bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BottomCardsFixture.h"
#include "Data/Sub/CompetitiveData.h"
#include "Source/Card/CardWidget.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace {

using bottomcards::Log;

const std::vector<uint8_t> kBottom = {14, 27, 40};  // three aces of the other suits

class RecipientBeneathTest : public bottomcards::BottomCardsFixture {
protected:
  static int inserted(cocos2d::ui::LMCardPanel* panel) {
    int n = 0;
    for (int i = 0; i < panel->getCardChildrenCount(); ++i) n += panel->getCardAt(i)->m_bNewInserted ? 1 : 0;
    return n;
  }
  static void sendLocal(int id, int n1 = 0) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = n1;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
  }
  // A window event of the game-message kind to the table scene, as the logic sends them.
  static void sendWindow(int id) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(1, id, nullptr, events->GetHandlerByName("lm_mainUI"), LMFramework::LMEventHandle());
  }
  int8_t viewOfServerChair(int8_t chair) { return store()->GetPlayerDataByChair(chair)->m_cViewChair; }
  void giveSkill(int8_t viewChair, int32_t id) {
    LMPlayerData* player = seat(viewChair);
    player->m_iAvatarSkillNum = 1;
    player->m_aiSkillID[0] = id;
  }
};

TEST_F(RecipientBeneathTest, TheRoomsKindPicksTheBarAndEveryNewRoundResetsIt) {
  const struct {
    int mode;
    int kind;
  } kRooms[] = {{bottomcards::kClassic, 0}, {bottomcards::kOneWild, 1}, {bottomcards::kTwoWild, 2}};
  for (const auto& room : kRooms) {
    SCOPED_TRACE(room.mode);
    ASSERT_NE(sitDown(room.mode), nullptr);
    EXPECT_EQ(bar->getCurBeneathIndex(), room.kind);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bottomBar(k)->isVisible(), k == room.kind) << k;
    EXPECT_EQ(bar->getRecipientRoot(), bottomBar(room.kind));
    // What a round leaves in the bar goes with each of: a new game, the room again, a cleared table.
    for (int id : {101, 100245, 100294}) {
      SCOPED_TRACE(id);
      barPanel(room.kind, 0)->addCard(1, 3, 3, false);
      barPanel(room.kind, 1)->addCard(5, 7, 16, false);
      bar->showBeneathFanbeiWithoutAnim(3);
      control(NDisplay::CRecipientBeneathBar::kLayouts[room.kind], "Panel_jineng")->setVisible(true);
      sendLocal(id);
      EXPECT_EQ(barPanel(room.kind, 0)->getCardChildrenCount(), 0);
      EXPECT_EQ(barPanel(room.kind, 1)->getCardChildrenCount(), 0);
      EXPECT_FALSE(fanbei(room.kind)->getOffspringByName("Img_bg_fanbei")->isVisible());
      EXPECT_FALSE(control(NDisplay::CRecipientBeneathBar::kLayouts[room.kind], "Panel_jineng")->isVisible());
      EXPECT_FALSE(control(NDisplay::CRecipientBeneathBar::kLayouts[room.kind], "Img_bottomBg")->isVisible());
    }
  }
}

TEST_F(RecipientBeneathTest, TheOwnLandlordGetsTheBottomCardsInsertedAndTheMultiplierReleasesTheTable) {
  const struct {
    int multi;
    const char* text;
  } kCases[] = {{1, ""}, {2, "two kings below"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.multi);
    ASSERT_NE(sitDown(bottomcards::kClassic), nullptr);
    handPanel()->clear();  // as the deal would: the table's layout stays from the last round
    injectDeal();
    locals.take();
    injectBottom(0, kBottom, c.multi, c.text);
    EXPECT_EQ(locals.take(), (Log{"100112"})) << "held from the landlord's cards on";
    EXPECT_TRUE(held());
    EXPECT_EQ(sideCards(barPanel(0, 0)), 3);
    EXPECT_TRUE(control("Panel_dipai_playing", "Img_bottomBg")->isVisible());
    EXPECT_EQ(handPanel()->getCardChildrenCount(), 0) << "nothing inserted while the cards turn";
    steps(0.35f);
    // Turned over: the hand of twenty with the three bottom cards raised apart.
    ASSERT_EQ(handPanel()->getCardChildrenCount(), 20);
    EXPECT_EQ(inserted(handPanel()), 3);
    EXPECT_TRUE(locals.take().empty());
    steps(1.0f);
    EXPECT_EQ(handPanel()->getCardChildrenCount(), 20);
    EXPECT_EQ(inserted(handPanel()), 0) << "the hand is laid out again";
    if (c.multi == 1) {
      EXPECT_EQ(locals.take(), (Log{"100113"}));
      EXPECT_FALSE(fanbei(0)->getOffspringByName("Img_bg_fanbei")->isVisible());
    } else {
      EXPECT_EQ(locals.take(), (Log{"100274"}));
      EXPECT_TRUE(fanbei(0)->isVisible());
      EXPECT_TRUE(fanbei(0)->getOffspringByName("Img_bg_fanbei")->isVisible());
      EXPECT_TRUE(fanbei(0)->getOffspringByName("Img_qipaobg_fanbei")->isVisible());
      EXPECT_EQ(fanbeiText(0, "Label_beishu_fanbei"), "2");
      EXPECT_EQ(fanbeiText(0, "Txt_wenzi_fanbei"), c.text);
      EXPECT_TRUE(held()) << "until the multiplier's action ends";
      steps(2.0f);
      EXPECT_EQ(locals.take(), (Log{"100113"}));
    }
    step();
    EXPECT_FALSE(held());
    steps(2.0f);
    EXPECT_TRUE(locals.take().empty()) << "exactly one release";
  }
}

TEST_F(RecipientBeneathTest, AMissingPanelLayoutOrActionStillReleasesTheTableOnce) {
  const struct {
    const char* name;
    int multi;
    std::function<void(RecipientBeneathTest*)> before;  // before sitting down
    std::function<void(RecipientBeneathTest*)> after;   // at the table
  } kCases[] = {
      {"bottom panel", 1, nullptr, [](RecipientBeneathTest* t) { t->barPanel(0, 0)->removeFromParent(); }},
      {"bar layout", 2,
       [](RecipientBeneathTest*) {
         LMGameScene::preloadGameLayout(false);
         LMGameScene::getGameLayout()->getOffspringByName("Panel_dipai_playing")->removeFromParent();
       },
       nullptr},
      {"multiplier action", 2, nullptr,
       [](RecipientBeneathTest*) {
         cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile("InGame_Playing.json");
       }},
      {"own hand panel", 1,
       [](RecipientBeneathTest*) {
         LMGameScene::preloadGameLayout(false);
         LMGameScene::getGameLayout()->getOffspringByName("Panel_selfHand_card")->removeFromParent();
       },
       nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.before) c.before(this);
    ASSERT_NE(sitDown(bottomcards::kClassic), nullptr);
    if (c.after) c.after(this);
    injectDeal();
    locals.take();
    injectBottom(0, kBottom, c.multi, "x");
    steps(3.0f);
    const Log heard = locals.take();
    EXPECT_EQ(count(heard, "100112"), 1);
    EXPECT_EQ(count(heard, "100113"), 1);
    EXPECT_FALSE(held());
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    LMGameScene::purgeGameLayout();
  }
}

// A table without the beneath bar: a multiplier's action ending there releases nothing (and
// must not loop looking for the bar that holds the messages).
class RecipientBeneathWithoutBarTest : public RecipientBeneathTest {
protected:
  void makePanels(NDisplay::CProvider* provider, GameSceneMode) override {
    beneath = new NDisplay::CRecipientBeneath();
    beneath->init(provider);
    provider->addRecipient(beneath);
  }
};

TEST_F(RecipientBeneathWithoutBarTest, AMultiplierActionEndingReleasesNothing) {
  LMGameScene* scene = sitDown(bottomcards::kClassic);
  ASSERT_NE(scene, nullptr);
  locals.take();
  for (const char* name : NDisplay::CRecipientBeneathBar::kFanbeiPanels) scene->onAnimationFinish(name, name);
  step();
  EXPECT_TRUE(locals.take().empty());
  EXPECT_FALSE(held());
}

TEST_F(RecipientBeneathTest, AnotherLandlordOnlyCountsUnlessItPlaysOpen) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    ASSERT_NE(sitDown(bottomcards::kClassic), nullptr);
    injectDeal();
    const int8_t lord = viewOfServerChair(1);
    ASSERT_TRUE(lord == 1 || lord == 2);
    seat(lord)->m_bShare = open;
    auto* lordPanel =
        dynamic_cast<cocos2d::ui::LMCardPanel*>(control(lord == 1 ? "Panel_rightMing_card" : "Panel_leftMing_card"));
    locals.take();
    injectBottom(1, kBottom);
    steps(0.35f);
    // No insert animation: the release comes with the end of the show.
    EXPECT_EQ(locals.take(), (Log{"100112", "100113"}));
    EXPECT_EQ(handPanel()->getCardChildrenCount(), 0);
    EXPECT_EQ(lordPanel->getCardChildrenCount(), open ? store()->getCardManager()->GetHandCards(lord)->GetCount() : 0);
    if (open) {
      EXPECT_EQ(lordPanel->getCardChildrenCount(), 3);
    }
    seat(lord)->m_bShare = false;
  }
}

TEST_F(RecipientBeneathTest, LeavingDuringTheShowReleasesTheTableOnce) {
  ASSERT_NE(sitDown(bottomcards::kClassic), nullptr);
  injectDeal();
  locals.take();
  injectBottom(0, kBottom, 2, "x");
  step();
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  steps(2.0f);
  const Log heard = locals.take();
  EXPECT_EQ(count(heard, "100112"), 1);
  EXPECT_EQ(count(heard, "100113"), 1);
}

TEST_F(RecipientBeneathTest, ReconnectionsAndWildAnnouncementsRedrawTheBar) {
  // Bottom replay without known bottom cards: backs only in two-wild rooms.
  for (int mode : {bottomcards::kClassic, bottomcards::kOneWild, bottomcards::kTwoWild}) {
    SCOPED_TRACE(mode);
    ASSERT_NE(sitDown(mode), nullptr);
    const int kind = bar->getCurBeneathIndex();
    sendWindow(100069);
    EXPECT_EQ(sideCards(barPanel(kind, 0)), mode == bottomcards::kTwoWild ? 3 : 0);
    // The announcement of the first of two wilds shows backs in any room; of the second, nothing.
    barPanel(kind, 0)->clear();
    sendLocal(100084, 2);
    EXPECT_EQ(sideCards(barPanel(kind, 0)), 0);
    sendLocal(100084, 1);
    ASSERT_EQ(sideCards(barPanel(kind, 0)), 3);
    EXPECT_TRUE(static_cast<cocos2d::ui::LMCardWidget*>(barPanel(kind, 0)->getSideCards()[0])->getCardData().number ==
                0);
  }
  // Known bottom cards replayed in a classic room.
  ASSERT_NE(sitDown(bottomcards::kClassic), nullptr);
  store()->getCardManager()->bottomCards().AddCardsByCode(kBottom.data(), 3);
  locals.take();
  sendWindow(100069);
  EXPECT_EQ(sideCards(barPanel(0, 0)), 3);
  EXPECT_TRUE(locals.take().empty()) << "a replay holds nothing";

  // The end of a wild's reveal draws its card: the second wild with its icon in two-wild rooms.
  ASSERT_NE(sitDown(bottomcards::kTwoWild), nullptr);
  round()->m_nWildNumber = 7;
  round()->m_nExWildNumber = 11;
  for (int which : {1, 2}) {
    sendLocal(100268, which);
    cocos2d::ui::LMCardPanel* panel = barPanel(2, which);
    ASSERT_EQ(panel->getCardChildrenCount(), 1);
    const auto data = panel->getCardAt(0)->getCardData();
    EXPECT_EQ(data.shape, 5);
    EXPECT_EQ(data.number, which == 1 ? 7 : 11);
    EXPECT_EQ(panel->getCardAt(0)
                      ->getElementFrame(cocos2d::ui::LMCardWidget::kWildIcon)
                      .find("LaiziIcon_" + std::to_string(which)) != std::string::npos,
              true);
    EXPECT_TRUE(panel->getCardAt(0)->getElement(cocos2d::ui::LMCardWidget::kWildIcon)->isVisible());
  }
  for (int other : {0, 3, -1}) {
    sendLocal(100268, other);
    EXPECT_EQ(barPanel(2, 0)->getCardChildrenCount(), 0) << other;
  }
}

TEST_F(RecipientBeneathTest, ALocalReplayShowsTheMultiplierOutsideTheFirstSection) {
  const struct {
    int mode;
    int section;
    int wild, exWild;
    int firstWildCards, secondWildCards;
    bool multiplier;
  } kCases[] = {
      {bottomcards::kClassic, 1, 0, 0, 0, 0, false}, {bottomcards::kClassic, 7, 0, 0, 0, 0, true},
      {bottomcards::kOneWild, 7, 0, 0, 0, 0, true},  {bottomcards::kOneWild, 4, 9, 0, 1, 0, true},
      {bottomcards::kTwoWild, 7, 9, 0, 1, 0, true},  {bottomcards::kTwoWild, 7, 9, 4, 1, 1, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.mode) + " section " + std::to_string(c.section));
    ASSERT_NE(sitDown(c.mode), nullptr);
    const int kind = bar->getCurBeneathIndex();
    store()->getCardManager()->bottomCards().AddCardsByCode(kBottom.data(), 3);
    round()->m_nCurSOSection = c.section;
    round()->m_nWildNumber = c.wild;
    round()->m_nExWildNumber = c.exWild;
    round()->SetBottomMulti(3);
    round()->SetBottomMultiDesc("three");
    locals.take();
    sendLocal(100104);
    EXPECT_EQ(sideCards(barPanel(kind, 0)), 3);
    EXPECT_EQ(barPanel(kind, 1)->getCardChildrenCount(), c.firstWildCards);
    EXPECT_EQ(barPanel(kind, 2)->getCardChildrenCount(), c.secondWildCards);
    EXPECT_EQ(fanbei(kind)->isVisible(), c.multiplier);
    if (c.multiplier) {
      EXPECT_TRUE(fanbei(kind)->getOffspringByName("Img_bg_fanbei")->isVisible());
      EXPECT_FALSE(fanbei(kind)->getOffspringByName("Img_qipaobg_fanbei")->isVisible()) << "no bubble";
      EXPECT_EQ(fanbeiText(kind, "Label_beishu_fanbei"), "3");
      EXPECT_EQ(fanbeiText(kind, "Txt_wenzi_fanbei"), "") << "no description";
    }
    steps(2.0f);
    EXPECT_TRUE(locals.take().empty()) << "no action, nothing held";
    store()->getCardManager()->bottomCards().Clear();
  }
}

TEST_F(RecipientBeneathTest, TheXRaySkillShowsUpToThreeBottomCardsBeforePlay) {
  const struct {
    int section;
    bool skill;
    int values;
    int shown;
  } kCases[] = {{4, true, 5, 3}, {4, true, 2, 2}, {5, true, 3, 3},  {6, true, 3, 0},
                {7, true, 3, 0}, {8, true, 3, 0}, {4, false, 3, 0}, {4, true, 0, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.section) + " " + std::to_string(c.values));
    ASSERT_NE(sitDown(bottomcards::kRankedWild), nullptr);
    giveSkill(0, c.skill ? 50130001 : 50050001);
    CompetitiveSkillMsg record;
    record.iSkillID = 50130001;
    record.iValueCount = c.values;
    for (int i = 0; i < c.values; ++i) record.aiValue[i] = 3 + i;
    store()->getCompetitiveData()->setSkill(0, record);
    round()->m_nCurSOSection = c.section;
    locals.take();
    sendLocal(100669);
    EXPECT_EQ(sideCards(barPanel(1, 0)), c.shown);
    steps(0.5f);
    EXPECT_TRUE(locals.take().empty()) << "the X-ray holds nothing";
    store()->getCompetitiveData()->resetSeatSkills();
    seat(0)->m_iAvatarSkillNum = 0;
  }
}

// The X-ray's cards turn over like the bottom cards, but only the landlord's taking them goes on
// into the hand: a reconnection while doubling, the own seat landlord with a multiplier of 2,
// neither raises the hand's cards again nor plays the multiplier once more.
TEST_F(RecipientBeneathTest, TheXRaysShowPutsNothingIntoTheLandlordsHand) {
  ASSERT_NE(sitDown(bottomcards::kRankedWild), nullptr);
  handPanel()->clear();
  injectDeal();
  injectBottom(0, kBottom, 2, "two kings below");
  steps(3.5f);
  ASSERT_FALSE(held());
  ASSERT_EQ(handPanel()->getCardChildrenCount(), 20);
  giveSkill(0, 50130001);
  CompetitiveSkillMsg record;
  record.iSkillID = 50130001;
  record.iValueCount = 3;
  for (int i = 0; i < 3; ++i) record.aiValue[i] = kBottom[static_cast<size_t>(i)];
  store()->getCompetitiveData()->setSkill(0, record);
  round()->m_nCurSOSection = 5;
  locals.take();
  sendLocal(100413);
  EXPECT_EQ(sideCards(barPanel(1, 0)), 3) << "the X-ray's cards are shown";
  steps(0.35f);
  EXPECT_EQ(inserted(handPanel()), 0) << "no card of the hand raised as newly inserted";
  steps(3.0f);
  EXPECT_TRUE(locals.take().empty()) << "no insertion's end, no multiplier, nothing released";
  EXPECT_FALSE(held());
  store()->getCompetitiveData()->resetSeatSkills();
  seat(0)->m_iAvatarSkillNum = 0;
}

}  // namespace
