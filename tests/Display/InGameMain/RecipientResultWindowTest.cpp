// The result board drawn in a real window on the tests' own X server: a won round with a
// limited line and its tip, the opponents' cards laid open behind the blurred table, the chat
// area of the bottom bar under the board; a lost round's board over the cards left on the
// table; a lost round's board hiding the long open hand that reaches under it; the opponents'
// cards laid open beside their figures; the role's figure and the landlord's cap drawn as what they
// are; the show-cards multiple inside its button. LM_WINDOW_SHOTS=<folder> keeps the frames as
// table_result.png, table_result_lost.png, table_result_over_cards.png, table_result_hands.png,
// table_result_farmer.png and table_result_landlord.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Display/InGameMain/RecipientChat.h"
#include "Display/InGameMain/TableChatFixture.h"
#include "support/DrawnBoxes.h"
#include "support/ScreenGeometry.h"
#include "ResultBoardFixture.h"
#include "Source/Card/CardPanel.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/window/SdlWindow.h"
#include "support/WindowFrame.h"

namespace {

class RecipientResultWindowTest : public resultboard::ResultBoardFixture {
protected:
  RecipientResultWindowTest() { m_bWindowed = true; }
  void SetUp() override {
    ResultBoardFixture::SetUp();
    // The bottom bar with its chat area, as every table has them, below the board's body.
    const PanelMaker board = panels;
    panels = [board](NDisplay::CProvider* provider, GameSceneMode mode) {
      tablechat::placeBottomBar(provider, mode);
      auto* chat = new NDisplay::CRecipientChat();
      chat->init(provider);
      provider->addRecipient(chat);
      board(provider, mode);
    };
  }
};

TEST_F(RecipientResultWindowTest, AWonBoardIsDrawnOverTheBlurredTable) {
  runEmptyScene();
  atTable();
  seat(0)->SetNickname("本家");
  seat(1)->SetNickname("地主老财");
  seat(2)->SetNickname("同伴");
  seat(1)->m_bLord = true;
  GameSvr::TableMsg msg = result({360, -720, 360});
  msg.stBody.stResult.aiOldExperience[0] = 40;
  msg.stBody.stResult.aiExperience[0] = 75;
  msg.stBody.stResult.aiContinueWinCount[0] = 3;
  auto& tip = msg.stBody.stResult.astWinLimitTips[2];
  const char kTip[] = "本桌赢豆已封顶";
  tip.nWinLimitTipsLen = sizeof kTip - 1;
  std::memcpy(tip.szWinLimitTips, kTip, sizeof kTip - 1);
  msg.stBody.stResult.aiValue2[2] = 1;
  steps(0.1f);
  const windowtest::Frame sharp(m_window.get());
  inject(msg);
  toShownBoard();
  steps(0.7f);  // the board's coming-in animation has run
  const windowtest::Frame frame(m_window.get(), "table_result.png");
  ASSERT_EQ(frame.width(), static_cast<int>(kWidth));
  cocos2d::ui::Widget* panel = onBoard("Pnl_Layout");
  ASSERT_NE(panel, nullptr);
  // Around the board the table shows blurred: far fewer edges between neighbouring pixels.
  const double before = sharp.roughness(panel), behind = frame.roughness(panel);
  EXPECT_GT(before, 0.01) << "the table has edges to blur";
  EXPECT_LT(behind, before / 3) << "sharp table " << before << ", behind the board " << behind;
  // The board's own colour (90, 40, 20) at a bare spot of its panel, near the bottom left.
  const int bare = frame.colourAt(panel, 0.02f, 0.02f);
  EXPECT_GT(bare >> 16, (bare >> 8) & 0xff) << std::hex << bare;
  EXPECT_NE(frame.colourAt(onBoard("Btn_Start"), 0.5f, 0.5f), bare) << "the start button is drawn";
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  EXPECT_TRUE(files->isFileExist(files->fullPathForFilename("image/headmask_jjwin.png"))) << "the own head's mask";
  EXPECT_TRUE(onLine(1, "Img_Limited")->isVisible());
  EXPECT_NE(frame.colourAt(onLine(1, "Img_Limited"), 0.5f, 0.5f), bare) << "the limit tip is drawn";
  EXPECT_EQ(cardPanel("Panel_rightGive_card")->getCardChildrenCount(), 2);
  // Where the board reaches over the chat's history, the board is what shows.
  cocos2d::ui::Widget* history = control("Panel_body_1")->getOffspringByName("Panel_liaotianneirong_playing");
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(history->isVisible() && history->getParent()->isVisible()) << "the chat area shows";
  auto shown = [](cocos2d::ui::Widget* widget) {
    return cocos2d::CCRectApplyAffineTransform(cocos2d::CCRect(0, 0, widget->getSize().width, widget->getSize().height),
                                               widget->nodeToWorldTransform());
  };
  const cocos2d::CCRect boardBox = shown(panel), historyBox = shown(history);
  const float left = std::max(boardBox.getMinX(), historyBox.getMinX());
  const float right = std::min(boardBox.getMaxX(), historyBox.getMaxX());
  const float bottom = std::max(boardBox.getMinY(), historyBox.getMinY());
  const float top = std::min(boardBox.getMaxY(), historyBox.getMaxY());
  ASSERT_TRUE(left + 4 < right && bottom + 4 < top) << "the board reaches over the history";
  // The board is nearly opaque: over the chat's dark area it keeps its own colour within a few
  // steps a channel, where the dark area drawn over it would make it much darker.
  const int over = frame.colourAt(cocos2d::CCPoint((left + right) / 2, (bottom + top) / 2));
  for (int shift : {16, 8, 0})
    EXPECT_NEAR((over >> shift) & 0xff, (bare >> shift) & 0xff, 6)
        << "the board is drawn over the chat area, " << std::hex << over << " " << bare;
}

// Whether the walk draws `above` after `below` (so over it where they meet): under their
// nearest common ancestor, the branch holding `above` comes later by z-order, then by arrival.
bool drawnAfter(cocos2d::CCNode* above, cocos2d::CCNode* below) {
  if (above->getGlobalZOrder() != below->getGlobalZOrder()) return above->getGlobalZOrder() > below->getGlobalZOrder();
  std::vector<cocos2d::CCNode*> up, down;
  for (cocos2d::CCNode* n = above; n; n = n->getParent()) up.insert(up.begin(), n);
  for (cocos2d::CCNode* n = below; n; n = n->getParent()) down.insert(down.begin(), n);
  size_t k = 0;
  while (k < up.size() && k < down.size() && up[k] == down[k]) ++k;
  if (k == 0 || k == up.size() || k == down.size()) return k == down.size() && k < up.size();
  cocos2d::CCNode* a = up[k];
  cocos2d::CCNode* b = down[k];
  if (a->getZOrder() != b->getZOrder()) return a->getZOrder() > b->getZOrder();
  return a->getOrderOfArrival() > b->getOrderOfArrival();
}

// A lost round with the own cards left in the hand: the board is drawn over every card the
// table shows (the hands, the open hands, the plays, the bottom cards) and the seats' tips.
TEST_F(RecipientResultWindowTest, ALostBoardIsDrawnOverTheCardsLeftOnTheTable) {
  runEmptyScene();
  atTable();
  seat(0)->m_bLord = true;
  dealOwnHand({3, 16, 4, 17, 5, 18, 6, 19, 7, 20, 8, 21, 9, 22});
  inject(result({-720, 360, 360}));
  toShownBoard();
  steps(0.7f);
  const windowtest::Frame frame(m_window.get(), "table_result_lost.png");
  EXPECT_EQ(frame.width(), static_cast<int>(kWidth));
  cocos2d::ui::Widget* layout = board->getResultLayout();
  ASSERT_GT(handPanel()->getCardChildrenCount(), 0) << "the own cards stay in the hand";
  for (const char* name : {"Panel_selfHand_card", "Panel_rightMing_card", "Panel_leftMing_card", "Panel_selfGive_card",
                           "Panel_rightGive_card", "Panel_leftGive_card", "Panel_dipai_playing",
                           "Panel_fangjian_playing", "Img_Landlord_playing"}) {
    cocos2d::ui::Widget* under = control(name);
    ASSERT_NE(under, nullptr) << name;
    EXPECT_TRUE(drawnAfter(layout, under)) << "the board is drawn over " << name;
  }
}

// A lost round where the right seat keeps a long hand: its cards, laid open, reach in under the
// board, and the board hides them (no card shows through it); the board's title says the loss.
TEST_F(RecipientResultWindowTest, TheBoardHidesTheOpenCardsThatReachUnderIt) {
  runEmptyScene();
  atTable();
  seat(0)->m_bLord = true;
  GameSvr::TableMsg msg = result({-720, 360, 360});
  auto& longHand = msg.stBody.stResult.astHandCards[1];
  longHand.iCardNum = 14;
  for (int i = 0; i < longHand.iCardNum; ++i) longHand.acCards[i] = static_cast<uint8_t>(1 + i);
  inject(msg);
  toShownBoard();
  steps(0.7f);
  const windowtest::Frame frame(m_window.get(), "table_result_over_cards.png");
  cocos2d::ui::Widget* panel = onBoard("Pnl_Layout");
  ASSERT_NE(panel, nullptr);
  cocos2d::ui::LMCardPanel* cards = cardPanel("Panel_rightGive_card");
  ASSERT_EQ(cards->getCardChildrenCount(), 14);
  // Where the board and the open cards meet (the cards' white faces lie beneath).
  const cocos2d::CCRect board = drawnboxes::OwnBox(panel);
  cocos2d::CCRect under;
  for (int i = 0; i < cards->getCardChildrenCount(); ++i)
    under = drawnboxes::Union(under, drawnboxes::DrawnBox(cards->getCardAt(i)));
  const float left = std::max(board.getMinX(), under.getMinX()), right = std::min(board.getMaxX(), under.getMaxX());
  const float bottom = std::max(board.getMinY(), under.getMinY()), top = std::min(board.getMaxY(), under.getMaxY());
  ASSERT_TRUE(left + 20 < right && bottom + 20 < top)
      << "the cards " << drawnboxes::Describe(under) << " reach under the board " << drawnboxes::Describe(board);
  // The board's own colour, at a bare spot near its bottom left where only the cloth is beneath.
  const int bare = frame.colourAt(panel, 0.02f, 0.02f);
  // Over the cards the board keeps that colour wherever it draws nothing of its own (its texts
  // and buttons are few there): most of the meeting area is the bare board.
  int samples = 0, bareSamples = 0;
  for (float x = left + 2; x < right - 2; x += 3)
    for (float y = bottom + 2; y < top - 2; y += 3) {
      ++samples;
      const int colour = frame.colourAt(cocos2d::CCPoint(x, y));
      bool near = true;
      for (int shift : {16, 8, 0}) near = near && std::abs(((colour >> shift) & 0xff) - ((bare >> shift) & 0xff)) <= 3;
      if (near) ++bareSamples;
    }
  EXPECT_GT(bareSamples * 2, samples) << "the cards show through the board: " << bareSamples << " of " << samples
                                      << " points keep the board's colour " << std::hex << bare;
  // The ribbon's title says the round is lost: its middle shows more than the title's own fill.
  cocos2d::ui::Widget* lost = onBoard("Img_Lose");
  ASSERT_TRUE(lost && lost->isVisible());
  const int fill = frame.colourAt(lost, 0.08f, 0.5f);
  int written = 0;
  for (float fx = 0.3f; fx <= 0.7f; fx += 0.01f)
    for (float fy : {0.4f, 0.5f, 0.6f}) {
      const int colour = frame.colourAt(lost, fx, fy);
      int apart = 0;
      for (int shift : {16, 8, 0}) apart += std::abs(((colour >> shift) & 0xff) - ((fill >> shift) & 0xff));
      if (apart > 90) ++written;
    }
  EXPECT_GT(written, 3) << "the lost title is an empty box";
}

// The role figure each board loops at its role hook, won or lost, stays inside the board and
// clear of the board's title ribbon.
TEST_F(RecipientResultWindowTest, TheRoleFigureStaysInsideTheBoard) {
  constexpr int kRoleEffectTag = 1001025;
  const struct {
    const char* outcome;
    int64_t scores[3];
  } kCases[] = {{"won", {360, -720, 360}}, {"lost", {-720, 360, 360}}};
  runEmptyScene();
  atTable();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.outcome);
    seat(0)->m_bLord = c.scores[0] < 0;
    inject(result(c.scores));
    toShownBoard();
    steps(0.8f);  // the figure has grown to its full size
    cocos2d::ui::Widget* hook = onBoard("Img_RoleHook");
    ASSERT_NE(hook, nullptr);
    cocos2d::CCNode* figure = hook->getNodeByTag(kRoleEffectTag);
    ASSERT_NE(figure, nullptr);
    const cocos2d::CCRect drawn = drawnboxes::DrawnBox(figure);
    ASSERT_GT(drawn.size.width, 20.f) << drawnboxes::Describe(drawn);
    const cocos2d::CCRect boardBox = drawnboxes::OwnBox(onBoard("Pnl_Layout"));
    EXPECT_TRUE(drawnboxes::Inside(drawn, boardBox)) << "the figure " << drawnboxes::Describe(drawn)
                                                     << " reaches out of the board " << drawnboxes::Describe(boardBox);
    const cocos2d::CCRect ribbon = drawnboxes::OwnBox(onBoard("Img_RibbonOut"));
    EXPECT_FALSE(drawnboxes::Overlap(drawn, ribbon))
        << "the figure " << drawnboxes::Describe(drawn) << " lies over the ribbon " << drawnboxes::Describe(ribbon);
    // The next round's board comes from the start button, as the player starts it.
    clickOn(onBoard("Btn_Start"));
    steps(0.5f);
    ASSERT_FALSE(board->getResultLayout() && board->getResultLayout()->isVisible());
  }
}

// Whether each of red, green and blue of the colour lies within `tolerance` of the wanted one.
::testing::AssertionResult Near(int colour, int r, int g, int b, int tolerance = 28) {
  const int wanted[3] = {r, g, b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(((colour >> (16 - 8 * i)) & 0xff) - wanted[i]) > tolerance)
      return ::testing::AssertionFailure()
             << std::hex << colour << " is not near " << std::dec << r << "," << g << "," << b;
  return ::testing::AssertionSuccess();
}

// The board's role figure is a person of the round's outcome colour in the role's hat (a farmer's
// straw hat, the landlord's red cap), not a box of light; the landlord's line carries his cap,
// red silk over a gold band with the board showing round it.
TEST_F(RecipientResultWindowTest, TheRoleFigureAndTheLandlordsCapReadAsWhatTheyAre) {
  const struct {
    const char* shot;
    int lordSeat;
    int64_t scores[3];
    int figure[3];  // the silhouette's colour
    int hat[3];     // the hat's colour above the face
  } kCases[] = {{"table_result_farmer.png", 1, {360, -720, 360}, {120, 220, 90}, {226, 196, 120}},
                {"table_result_landlord.png", 0, {-720, 360, 360}, {120, 120, 160}, {150, 28, 34}}};
  runEmptyScene();
  atTable();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shot);
    for (int chair = 0; chair < 3; ++chair) seat(chair)->m_bLord = chair == c.lordSeat;
    inject(result(c.scores));
    toShownBoard();
    steps(0.8f);
    const windowtest::Frame frame(m_window.get(), c.shot);
    cocos2d::ui::Widget* hook = onBoard("Img_RoleHook");
    ASSERT_NE(hook, nullptr);
    // The figure's 100-unit frame stands centred on the hook's anchor point, its middle.
    const cocos2d::CCPoint centre = hook->convertToWorldSpace(cocos2d::CCPoint(10, 10));
    const float side = 100.f * hook->nodeToWorldTransform().a;
    auto at = [&](float fx, float fyDown) {
      return frame.colourAt(cocos2d::CCPoint(centre.x + (fx - 0.5f) * side, centre.y + (0.5f - fyDown) * side));
    };
    const int* f = c.figure;
    EXPECT_TRUE(Near(at(0.5f, 0.52f), f[0], f[1], f[2])) << "the face";
    EXPECT_TRUE(Near(at(0.5f, 0.8f), f[0], f[1], f[2])) << "the body";
    EXPECT_TRUE(Near(at(0.3f, 0.8f), f[0], f[1], f[2])) << "the shoulders";
    for (float fx : {0.2f, 0.8f})
      EXPECT_FALSE(Near(at(fx, 0.5f), f[0], f[1], f[2])) << "a silhouette, not a box, at " << fx;
    EXPECT_TRUE(Near(at(0.5f, 0.31f), c.hat[0], c.hat[1], c.hat[2])) << "the role's hat";
    // Exactly one line carries the landlord's mark.
    int marks = 0;
    for (int line = 0; line < 3; ++line) {
      cocos2d::ui::Widget* lord = onLine(line, "Img_Lord");
      ASSERT_NE(lord, nullptr);
      if (!lord->isVisible()) continue;
      ++marks;
      const int bare = frame.colourAt(onBoard("Pnl_Layout"), 0.02f, 0.02f);
      EXPECT_TRUE(Near(frame.colourAt(lord, 0.5f, 0.55f), 150, 28, 34)) << "the cap's red silk";
      EXPECT_TRUE(Near(frame.colourAt(lord, 0.5f, 0.17f), 236, 190, 70)) << "its gold band";
      for (float fx : {0.04f, 0.96f})
        EXPECT_EQ(frame.colourAt(lord, fx, 0.9f), bare) << "the board beside the cap's top, at " << fx;
    }
    EXPECT_EQ(marks, 1);
    clickOn(onBoard("Btn_Start"));
    steps(0.5f);
  }
}

// The show-cards button's multiple stands inside the button, right of its title and clear of it.
TEST_F(RecipientResultWindowTest, TheShowCardsMultipleStandsInsideItsButton) {
  runEmptyScene();
  atTable();
  seat(1)->m_bLord = true;
  inject(result({360, -720, 360}));
  toShownBoard();
  steps(0.7f);
  cocos2d::ui::Widget* multiple = onBoard("CLab_MingMulti");
  ASSERT_NE(multiple, nullptr);
  EXPECT_EQ(textOf(multiple), "x5");
  EXPECT_EQ(screengeometry::WhyNotBesideTitle(director()->getRunningScene(), multiple), "");
  EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), {"明牌开始"}), (std::vector<std::string>{""}));
}

// The opponents' cards laid open at the round's end lie spread, each card's corner in sight,
// and clear of the seat's figure beside them.
TEST_F(RecipientResultWindowTest, TheOpponentsCardsLieSpreadBesideTheirFigures) {
  runEmptyScene();
  atTable();
  seat(1)->m_bLord = true;
  inject(result({360, -720, 360}));
  steps(1.f);
  const windowtest::Frame frame(m_window.get(), "table_result_hands.png");
  EXPECT_EQ(frame.width(), static_cast<int>(kWidth));
  struct Case {
    const char* cards;
    const char* figure;
  } const cases[] = {{"Panel_rightGive_card", "Img_RightAvar"}, {"Panel_leftGive_card", "Img_LeftAvar"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    cocos2d::ui::LMCardPanel* panel = cardPanel(c.cards);
    ASSERT_EQ(panel->getCardChildrenCount(), 2);
    cocos2d::ui::Widget* seatFigure = control(c.figure);
    ASSERT_NE(seatFigure, nullptr);
    const cocos2d::CCRect figure = drawnboxes::DrawnBox(seatFigure);
    const cocos2d::CCRect first = drawnboxes::DrawnBox(panel->getCardAt(0)),
                          second = drawnboxes::DrawnBox(panel->getCardAt(1));
    EXPECT_GT(second.getMinX() - first.getMinX(), first.size.width / 4) << "the cards are spread";
    for (const cocos2d::CCRect& card : {first, second})
      EXPECT_FALSE(card.intersectsRect(figure)) << "card " << card.getMinX() << ".." << card.getMaxX() << " figure "
                                                << figure.getMinX() << ".." << figure.getMaxX();
  }
}

}  // namespace
