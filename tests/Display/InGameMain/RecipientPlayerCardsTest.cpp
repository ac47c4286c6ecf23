// The cards on the table around the result and a re-entry: the opponents' remaining hands laid
// open where they played when the board starts, and the hands, shown hands and plays drawn
// again when the player comes back into a running game.
#include <gtest/gtest.h>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "ResultBoardFixture.h"

namespace {

using resultboard::Log;
using RecipientPlayerCardsTest = resultboard::ResultBoardFixture;

int cardsIn(cocos2d::ui::LMCardPanel* panel) { return panel ? panel->getCardChildrenCount() : -1; }

// The face codes of a panel's cards, in order.
std::vector<int> codesIn(cocos2d::ui::LMCardPanel* panel) {
  std::vector<int> codes;
  for (int i = 0; panel && i < panel->getCardChildrenCount(); ++i) {
    const cocos2d::ui::LMCardData face = panel->getCardAt(i)->getCardData();
    codes.push_back(cocos2d::ui::LMCardPanel::cardCode(face.shape, face.number));
  }
  return codes;
}

// At the board's start the right seat's two cards lie open where it played; the left seat, who
// went out, keeps its last play; the own cards stay.
TEST_F(RecipientPlayerCardsTest, OpponentsWithCardsLeftLayThemOpenWhenTheBoardStarts) {
  atTable();
  cocos2d::ui::LMCardPanel* rightGive = cardPanel("Panel_rightGive_card");
  cocos2d::ui::LMCardPanel* leftGive = cardPanel("Panel_leftGive_card");
  cocos2d::ui::LMCardPanel* ownGive = cardPanel("Panel_selfGive_card");
  cocos2d::ui::LMCardPanel* rightShown = cardPanel("Panel_rightMing_card");
  rightGive->addCard(1, 9, 9, false);
  leftGive->addCard(2, 12, 12, false);
  ownGive->addCard(3, 4, 4, false);
  rightShown->addCard(1, 5, 5, false);
  // Any other event with the board's start id leaves the table as it is and goes on.
  auto* scene = dynamic_cast<LMGameScene*>(director()->getRunningScene());
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->dispatchEvent(LM_EV_TP_UI_EVENT, LOCAL_EVENT_RECIPIENT_RESULT_START, nullptr, 0, 0));
  EXPECT_EQ(cardsIn(rightGive), 1);

  GameSvr::TableMsg msg = result({60, -30, 0});
  msg.stBody.stResult.astHandCards[2].iCardNum = 0;
  inject(msg);
  EXPECT_EQ(codesIn(rightGive), (std::vector<int>{6, 19})) << "the right seat's two cards, face up";
  EXPECT_EQ(cardsIn(rightShown), 0) << "its shown hand cleared";
  EXPECT_EQ(codesIn(leftGive), (std::vector<int>{25})) << "the winner's last play stays";
  EXPECT_EQ(codesIn(ownGive), (std::vector<int>{30})) << "the own chair is never changed";
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(rightGive->getCardAt(i)->isFaceDown());
}

// Coming back into a running game: nothing at the start of a round; in the deal the deal
// counts as ended; the shown hands take their room by who showed, every seat's play returns.
TEST_F(RecipientPlayerCardsTest, ReEntryRedrawsHandsShownHandsAndPlaysBySection) {
  atTable();
  CCardManager* cards = store()->getCardManager();
  const uint8_t own[3] = {3, 4, 5};
  const uint8_t right[2] = {20, 21};
  const uint8_t left[2] = {33, 34};
  cards->GetHandCards(0)->Clear();
  cards->GetHandCards(0)->AddCardsByCode(own, 3);
  cards->GetHandCards(1)->Clear();
  cards->GetHandCards(1)->AddCardsByCode(right, 2);
  cards->GetHandCards(2)->Clear();
  cards->GetHandCards(2)->AddCardsByCode(left, 2);
  *cards->GetHandCount(1) = 2;
  *cards->GetHandCount(2) = 2;
  const uint8_t played[1] = {40};
  cards->GetGivenCards(2)->Clear();
  cards->GetGivenCards(2)->AddCardsByCode(played, 1);
  cocos2d::ui::LMCardPanel* hand = handPanel();
  cocos2d::ui::LMCardPanel* rightShown = cardPanel("Panel_rightMing_card");
  cocos2d::ui::LMCardPanel* leftShown = cardPanel("Panel_leftMing_card");
  hand->clear();
  control("Panel_SeftTips_playing", "Img_handup")->setVisible(true);

  round()->m_nCurSOSection = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LOCAL_REPLAY, nullptr);
  EXPECT_EQ(cardsIn(hand), 0) << "nothing at a round's start";
  EXPECT_TRUE(control("Panel_SeftTips_playing", "Img_handup")->isVisible());

  const struct {
    int section;
    bool rightShows, leftShows;
    float rightWidth, rightX, leftWidth;
    bool dealEnded;
  } kCases[] = {
      // Neither shows: the first who does not is the right seat, the left one gets the room.
      {3, false, false, 240.f, -1.f, 440.f, true},
      {7, true, false, 440.f, 570.f, 440.f, false},
      {7, true, true, 240.f, 770.f, 240.f, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.section << " " << c.rightShows << c.leftShows);
    log.clear();
    seat(1)->m_bShare = c.rightShows;
    seat(2)->m_bShare = c.leftShows;
    rightShown->clear();
    leftShown->clear();
    round()->m_nCurSOSection = c.section;
    const float rightXBefore = rightShown->getPositionX();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LOCAL_REPLAY, nullptr);
    EXPECT_EQ(codesIn(hand).size(), 3u);
    EXPECT_TRUE(hand->isCardsTouchable());
    EXPECT_EQ(cardsIn(rightShown), c.rightShows ? 2 : 0);
    EXPECT_EQ(cardsIn(leftShown), c.leftShows ? 2 : 0);
    EXPECT_FLOAT_EQ(rightShown->getSize().width, c.rightWidth);
    EXPECT_FLOAT_EQ(rightShown->getSize().height, 112.f);
    EXPECT_FLOAT_EQ(leftShown->getSize().width, c.leftWidth);
    EXPECT_FLOAT_EQ(rightShown->getPositionX(),
                    c.rightX < 0 ? rightXBefore : tablescreen::RightOpenHandX(rightShown, c.rightX));
    EXPECT_EQ(codesIn(cardPanel("Panel_leftGive_card")), (std::vector<int>{40}));
    EXPECT_EQ(cardsIn(cardPanel("Panel_rightGive_card")), 0);
    EXPECT_FALSE(control("Panel_SeftTips_playing", "Img_handup")->isVisible());
    EXPECT_EQ(only({"bus 100276"}).size(), c.dealEnded ? 1u : 0u);
    EXPECT_EQ(desk()->getAvatarLeftCardNum(2), 2);
  }
}

}  // namespace
