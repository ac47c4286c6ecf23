// Whole games at the match tables of the loopback world, one case a match play mode: from the
// series' sign-up in the lobby by clicks to the first game dealt at the match table of that mode
// (LoopbackLobbyWorld.h), then the game played through the table UI as a player plays it: the
// bid panel's buttons (call or points, no rob, no doubling), at each own turn the hint and the
// play button, the pass when nothing beats the play, a lead by a click on the lowest card. After
// the deal and at every own turn the other two seats show what the data store holds: their
// names and the figures' remaining-cards counters, which also equal the game server's hands.
// The game ends with its result at the table, and the round's next game follows, told and dealt
// by the game server's clock.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "Display/InGameMain/TableWidgets.h"
#include "LoopbackLobbyWorld.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "support/SeatFigures.h"

namespace {

using namespace lobbyloop;
using Phase = peers::CLoopbackTable::Phase;

class MatchTableGamesTest : public LoopbackMatchModesWorld, public ::testing::WithParamInterface<MatchMode> {
protected:
  static LMDataManager* Store() { return LMDataManager::GetInstancePtr(); }
  static CCardManager* Cards() { return Store()->getCardManager(); }
  // The table layout's shown widget of that name (a layout may hold one per variant), or null.
  static cocos2d::ui::Widget* ShownNamed(cocos2d::ui::Widget* root, const std::string& name) {
    cocos2d::CCArray* children = root ? root->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* child = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i));
      if (!child || !child->isVisible()) continue;
      if (child->getName() == name) return child;
      if (cocos2d::ui::Widget* found = ShownNamed(child, name)) return found;
    }
    return nullptr;
  }
  static cocos2d::ui::Widget* Shown(const char* name) {
    cocos2d::ui::Widget* layout = LMGameScene::getGameLayout();
    return lobbyroad::Shown(layout) ? ShownNamed(layout, name) : nullptr;
  }
  static std::string TextOf(cocos2d::ui::Widget* widget) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(widget)) return font->getStringValue();
    return "<no text>";
  }
  // The name an opponent's information panel shows.
  static std::string SeatName(int viewChair) {
    const std::string side = viewChair == 1 ? "Panel_Rightinformation" : "Panel_Leftinformation";
    for (const char* kind : {"_Challenge", "", "_Bankrupt"}) {
      cocos2d::ui::Widget* info = Shown((side + kind).c_str());
      if (cocos2d::ui::Widget* name = ShownNamed(info, "Lab_name_playing")) return TextOf(name);
    }
    return "<no name shown>";
  }
  static cocos2d::ui::LMCardPanel* OwnHand() {
    cocos2d::ui::Widget* layout = LMGameScene::getGameLayout();
    return layout ? dynamic_cast<cocos2d::ui::LMCardPanel*>(layout->getOffspringByName("Panel_selfHand_card"))
                  : nullptr;
  }
  int ChairAt(int viewChair) const {
    return Store()->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair))->m_cChair;
  }

  // The other two seats as the table shows them equal the store, and the store the game server.
  void ExpectSeatsShowTheStore(const std::string& when) {
    for (int v = 1; v < 3; ++v) {
      SCOPED_TRACE(when + ", view chair " + std::to_string(v));
      const LMPlayerData* seat = Store()->GetPlayerDataByViewChair(static_cast<int8_t>(v));
      ASSERT_NE(seat, nullptr);
      const int count = *Cards()->GetHandCount(v);
      EXPECT_EQ(count, static_cast<int>(m_table->rooms().hand(seat->m_cChair).size())) << "the store's count";
      // The desk figures, where the table seats them, show the count on their counters.
      if (seatfigures::FigureAt(v)) {
        EXPECT_EQ(seatfigures::CounterNumber(v), count) << "the counter";
        EXPECT_EQ(seatfigures::HeldCards(v), seatfigures::HeldCardsFor(count)) << "the figure's held cards";
        ++m_figureChecks;
      }
      EXPECT_FALSE(seat->GetNickname().empty());
      EXPECT_EQ(SeatName(v), seat->GetNickname()) << "the seat's name";
    }
    ++m_checks;
  }

  void ClickCard(cocos2d::ui::LMCardWidget* card) {
    const cocos2d::CCPoint at = card->convertToWorldSpace(cocos2d::CCPoint(8, card->getContentSize().height / 2));
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    viewinput::ClickAt(
        cocos2d::CCPoint(at.x * view->getScaleX(), view->getWindowSize().height - at.y * view->getScaleY()));
    Tick();
  }
  // A lead: the own hand's lowest card by level, clicked on its free strip.
  void PickTheLowestCard() {
    cocos2d::ui::LMCardPanel* hand = OwnHand();
    ASSERT_NE(hand, nullptr);
    cocos2d::ui::LMCardWidget* lowest = nullptr;
    for (int i = 0; i < hand->getCardChildrenCount(); ++i) {
      cocos2d::ui::LMCardWidget* card = hand->getCardAt(i);
      if (!lowest || card->getCardData().level < lowest->getCardData().level) lowest = card;
    }
    ASSERT_NE(lowest, nullptr);
    ClickCard(lowest);
    EXPECT_TRUE(lowest->isSelected());
  }
  int SelectedCount() const {
    int selected = 0;
    for (int i = 0; i < OwnHand()->getCardChildrenCount(); ++i) selected += OwnHand()->getCardAt(i)->isSelected();
    return selected;
  }
  // One own turn through the play panel's buttons.
  void PlayOwnTurn() {
    if (cocos2d::ui::Widget* pass = Shown("Btn_yaobuqi")) {
      ++m_passes;
      Click(pass);
      return;
    }
    if (cocos2d::ui::Widget* hint = Shown("Btn_tishi")) {
      ++m_hints;
      Click(hint);
      Tick();
      if (SelectedCount() == 0) {
        ++m_passes;
        Click(Shown("Btn_buchu"));
        return;
      }
    } else {
      ASSERT_NO_FATAL_FAILURE(PickTheLowestCard());
    }
    ++m_plays;
    Click(Shown("Btn_chupai"));
    Tick();
    // A play that reads several ways: the first reading, by Enter.
    if (Shown("Panel_CardType")) cocos2d::CCEGLView::sharedOpenGLView()->handleKeyDown(13);
  }
  bool OwnTurn() const {
    const peers::CLoopbackTable& rooms = m_table->rooms();
    return rooms.phase() == Phase::kPlaying && rooms.onTurn() == rooms.playerChair() &&
           Store()->getRoundData()->m_nCurSOSection == 7 && Store()->getRoundData()->m_cOnTurnViewChair == 0 &&
           (Shown("Btn_chupai") || Shown("Btn_yaobuqi"));
  }
  // The bid panel the player is asked on, or null.
  static cocos2d::ui::Widget* BidButton() {
    if (Shown("Img_BtnJiaodizhu")) return Shown("Btn_jiaodizhu");
    if (Shown("Img_BtnQingdizhu")) return Shown("Btn_buqiang");
    if (Shown("Img_BtnJiaofen")) return Shown("Btn_threepoint");
    if (Shown("Img_BtnJiabei")) return Shown("Btn_bujiabei");
    return nullptr;
  }

  // The game dealt at the table played through its buttons to its result.
  void PlayTheGame(int game) {
    SCOPED_TRACE("game " + std::to_string(game));
    const peers::CLoopbackTable& rooms = m_table->rooms();
    ASSERT_TRUE(
        TickUntil([&] { return Cards()->GetHandCards(0)->GetCount() == 17 && *Cards()->GetHandCount(1) == 17; }));
    ExpectSeatsShowTheStore("after the deal");
    for (int step = 0; step < 80; ++step) {
      ASSERT_TRUE(TickUntil([&] { return rooms.phase() == Phase::kResult || BidButton() || OwnTurn(); }))
          << "step " << step << ", phase " << static_cast<int>(rooms.phase()) << ", on turn " << rooms.onTurn();
      if (rooms.phase() == Phase::kResult) break;
      if (cocos2d::ui::Widget* bid = BidButton()) {
        ++m_bids;
        const int actions = static_cast<int>(rooms.bids().size());
        Click(bid);
        ASSERT_TRUE(TickUntil([&] { return static_cast<int>(rooms.bids().size()) != actions || !BidButton(); }));
        continue;
      }
      ExpectSeatsShowTheStore("own turn " + std::to_string(m_ownTurns));
      const int acted = rooms.actions();
      ASSERT_NO_FATAL_FAILURE(PlayOwnTurn());
      ASSERT_TRUE(TickUntil([&] { return rooms.actions() > acted || rooms.refusals() > 0; }));
      EXPECT_EQ(rooms.refusals(), 0) << rooms.lastRefusal();
      ++m_ownTurns;
    }
    ASSERT_EQ(rooms.phase(), Phase::kResult);
    // The result at the table: every seat's score change as the server counted it.
    ASSERT_TRUE(TickUntil([] { return Store()->getRoundData()->m_nCurSOSection == 8; }));
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(Store()->GetPlayerDataByChair(static_cast<int8_t>(c))->m_n64OffsetScore,
                rooms.result().allOffsetScore[c])
          << "chair " << c;
  }

  int m_ownTurns = 0, m_plays = 0, m_passes = 0, m_hints = 0, m_bids = 0, m_checks = 0, m_figureChecks = 0;
};

TEST_P(MatchTableGamesTest, TheFirstGameIsPlayedThroughTheTableAndTheRoundsNextGameFollows) {
  const MatchMode& c = GetParam();
  SignUpToTheFirstDeal(c);
  if (HasFatalFailure()) return;
  PlayTheGame(1);
  if (HasFatalFailure()) return;
  EXPECT_GT(m_bids, 0) << "the player bid through the panel";
  EXPECT_GT(m_plays, 0);
  // The round's next game: told and dealt once the game server's clock reaches it.
  Tick(20);
  EXPECT_EQ(m_table->gamesDealt(), 1) << "the next game waits its seconds";
  m_clockSkip += peers::CMatchTable::kNextGameSeconds + 1;
  ASSERT_TRUE(TickUntil([&] { return m_table->gamesDealt() == 2; })) << "the round's second game";
  EXPECT_TRUE(TickUntil([] { return TableText("Pnl_GameProgress", "Label_lunci") == "预赛-第2局"; }))
      << TableText("Pnl_GameProgress", "Label_lunci");
  ASSERT_TRUE(TickUntil([] { return Cards()->GetHandCards(0)->GetCount() == 17; })) << "the second deal";
  ExpectSeatsShowTheStore("after the second deal");
  std::cout << "[ match table ] mode " << c.playMode << ": " << m_ownTurns << " own turns, " << m_plays << " plays, "
            << m_hints << " hints, " << m_passes << " passes, " << m_bids << " bids, " << m_checks << " seat checks, "
            << m_figureChecks << " of figures\n";
}

// The loopback game server plays the match tables without wild ranks: its table reads no wild play.
std::vector<MatchMode> PlainMatchModes() {
  std::vector<MatchMode> plain;
  for (const MatchMode& mode : MatchModes())
    if (*mode.manager == typeid(NLogic::GameUnitManagerChallenge)) plain.push_back(mode);
  return plain;
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchTableGamesTest, ::testing::ValuesIn(PlainMatchModes()), MatchModeName);

}  // namespace
