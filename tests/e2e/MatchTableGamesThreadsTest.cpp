// Whole games at the match tables of the loopback world, one case a match play mode: from the
// series' sign-up in the lobby by clicks to the first game dealt at the match table of that mode
// (LoopbackLobbyWorld.h), then the game played through the table UI as a player plays it: the
// bid panel's buttons (call or points, no rob, no doubling), at each own turn the hint and the
// play button, the pass when nothing beats the play, a lead by a click on the lowest card. After
// the deal and at every own turn the other two seats show what the data store holds: their
// names, their beans with the unit word, and the figures' remaining-cards counters; the store's
// counts and beans equal the game server's. The first game's own turns press the table's other
// buttons: the chat's phrase at the first, the bottom bar's sort (twice), last round and card
// counter (offered, then in use and following the plays) at the second, trusteeship on at the third (which it plays, and the next) and off. The game ends with
// its result at the table, which the chat history sums up as a match counts it, and whose board
// shows the world's standings; the round's next game follows, told and dealt by the game
// server's clock, where an emoji is picked; at a normal match on a short play clock, its first
// own turn on the full clock left to run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "Display/InGameMain/RecipientChallengeFinal.h"
#include "Display/InGameMain/RecipientChat.h"
#include "Display/InGameMain/RecipientResultChallenge.h"
#include "Display/InGameMain/TableWidgets.h"
#include "LoopbackLobbyWorld.h"
#include "peers/TableCards.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "peers/TableMessages.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Source/Avatar/AvatarFixture.h"
#include "support/CardCounters.h"
#include "support/ChatTables.h"
#include "support/SeatFigures.h"
#include "support/WindowFrame.h"
#include "GameLogic/Logic/HandOrder.h"

namespace {

using namespace lobbyloop;
using Phase = peers::CLoopbackTable::Phase;

class MatchTableGamesTest : public LoopbackMatchModesWorld, public ::testing::WithParamInterface<MatchMode> {
protected:
  static constexpr int kHello = 1;
  static constexpr int kSmile = 11, kCry = 12;
  // The chat's tables, read by a configuration manager of the test's.
  void SetUp() override {
    LoopbackMatchModesWorld::SetUp();
    chattables::Write(dir, {{kSmile, "smile"}, {kCry, "cry"}}, {{kHello, "Hello", ""}});
    m_configs = std::make_unique<LMConfigMgr>(100);
    cardcounters::Offer(nullptr);
    // The seats' desk figures: the default figure for every seat.
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[LMAvatarBase::kDefaultAvatarId] =
        avatartest::avatarConfig(LMAvatarBase::kDefaultAvatarId, "Moren");
  }
  void TearDown() override {
    m_configs.reset();
    cardcounters::Clear();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    LoopbackMatchModesWorld::TearDown();
  }
  // A pick of the chat: the quick phrase at the first own turn, an emoji at the second game's
  // deal, after the chat's pause that follows a pick. The picker opens at its button and closes at the
  // pick, which goes to the game server; its notice of it writes the own line into the history
  // and shows the own bubble (with the phrase's text).
  void PickAtTheChat(bool phrase) {
    auto* chat = Recipient<NDisplay::CRecipientChat>();
    ASSERT_NE(chat, nullptr);
    const char* picker = phrase ? "Panel_quickchat_playing" : "Panel_biaoqing_playing";
    Press(Shown(phrase ? "Btn_kuaijieyu_playing" : "Btn_biaoqing_playing"));
    ASSERT_TRUE(phrase ? chat->isVoicePanelShown() : chat->isEmojiPanelShown()) << "the picker";
    EXPECT_TRUE(Shown(picker));
    Tick(30);
    const size_t talks = gamePeer.CountOf(peers::tablemsg::kTalkId);
    cocos2d::ui::Widget* pick = phrase ? static_cast<cocos2d::ui::Widget*>(chat->getVoiceList()->getItem(0))
                                       : static_cast<cocos2d::ui::Widget*>(chat->getEmojiGrid()->getItem(1));
    ASSERT_NE(pick, nullptr);
    Click(pick);
    EXPECT_FALSE(Shown(picker)) << "the picker closes at the pick";
    ASSERT_TRUE(TickUntil([&] { return gamePeer.CountOf(peers::tablemsg::kTalkId) == talks + 1; })) << "sent";
    peers::tablemsg::Talk talk;
    for (const peers::PeerPacket& request : gamePeer.Requests()) peers::tablemsg::TalkOf(request, talk);
    EXPECT_EQ(talk.type, phrase ? 3 : 7);
    EXPECT_EQ(talk.id, phrase ? kHello : kCry);
    const std::string line =
        "[房间]" + BoardName(m_table->rooms().playerChair()) + ":" + (phrase ? "Hello" : "[Icon/Emoji/emoj_cry.png]");
    ASSERT_TRUE(TickUntil([&] {
      const std::vector<std::string> lines = chattables::HistoryTexts(chat->getHistoryList());
      return !lines.empty() && lines.back() == line;
    })) << "the history's line";
    cocos2d::ui::Widget* bubble = Shown("Img_selfqipao_playing");
    ASSERT_NE(bubble, nullptr) << "the own bubble";
    if (phrase) EXPECT_EQ(TextOf(In(bubble, "Label_talk_playing")), "Hello");
    ++(phrase ? m_phrases : m_emoji);
  }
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
  // A text an opponent's information panel shows: its name, its beans.
  static std::string SeatText(int viewChair, const char* label) {
    const std::string side = viewChair == 1 ? "Panel_Rightinformation" : "Panel_Leftinformation";
    for (const char* kind : {"_Challenge", "", "_Bankrupt"}) {
      cocos2d::ui::Widget* info = Shown((side + kind).c_str());
      if (cocos2d::ui::Widget* shown = ShownNamed(info, label)) return TextOf(shown);
    }
    return std::string("<no ") + label + " shown>";
  }
  static std::string SeatName(int viewChair) { return SeatText(viewChair, "Lab_name_playing"); }
  // Beans as a seat's panel writes them: in full below 10000, else in units of 万 with four
  // digits at most, the fraction's trailing zeros dropped (the world's amounts stay below 1亿).
  static std::string BeanText(int64_t beans) {
    if (beans < 10000) return std::to_string(std::max<int64_t>(beans, 0));
    std::string text = std::to_string(beans / 10000);
    std::string fraction = std::to_string(beans % 10000 + 10000).substr(1, 4 - std::min<size_t>(text.size(), 4));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return text + (fraction.empty() ? "" : "." + fraction) + "万";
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
      // Off turn, the seat's played cards as the store holds them, and the pass mark after its pass.
      const bool onTurn = v == Store()->getRoundData()->m_cOnTurnViewChair;
      auto* played = dynamic_cast<cocos2d::ui::LMCardPanel*>(TableWidget(kPlayedPanels[v]));
      ASSERT_NE(played, nullptr);
      EXPECT_EQ(played->getCardChildrenCount(), onTurn ? 0 : Cards()->GetGivenCards(v)->GetCount()) << "played";
      const bool passed = !onTurn && m_table->rooms().passedLast(seat->m_cChair);
      EXPECT_EQ(lobbyroad::Shown(In(TableWidget(NDisplay::tablewidgets::kSeatTips[v]), "Img_buchu")), passed)
          << "the pass mark";
      if (passed) {
        ++m_passMarks;
        EXPECT_EQ(Cards()->GetGivenCards(v)->GetCount(), 0) << "a pass holds no play";
      }
      EXPECT_FALSE(seat->GetNickname().empty());
      EXPECT_EQ(SeatName(v), seat->GetNickname()) << "the seat's name";
      // A match with beans shows the seat's beans as the store holds them, the sit-down's.
      if (Store()->getInGameUserData()->m_nMatchResultType == 0) {
        EXPECT_EQ(SeatText(v, "LabelBMFont_douzi"), BeanText(seat->m_n64Bean)) << "the seat's beans";
        EXPECT_EQ(seat->m_n64Bean, m_table->rooms().beans(seat->m_cChair)) << "the store's beans, the server's";
        ++m_beanChecks;
      }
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
  // A table button pressed as a person presses it: the toolkit reads a second press of the same
  // button within its double-click time (the bots answer at once here, so the hint of one turn
  // and of the next can come that close) as a double click, which no table button acts on.
  void Press(cocos2d::ui::Widget* button) {
    ASSERT_NE(button, nullptr);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    const auto last = m_pressedAt.find(button);
    while (last != m_pressedAt.end() && director->getEngineTime() - last->second <= kDoubleClickSeconds) Tick();
    m_pressedAt[button] = director->getEngineTime();
    Click(button);
  }
  // One own turn through the play panel's buttons.
  void PlayOwnTurn() {
    if (cocos2d::ui::Widget* pass = Shown("Btn_yaobuqi")) {
      ++m_passes;
      Press(pass);
      return;
    }
    if (cocos2d::ui::Widget* hint = Shown("Btn_tishi")) {
      ++m_hints;
      Press(hint);
      Tick();
      if (SelectedCount() == 0) {
        ++m_passes;
        Press(Shown("Btn_buchu"));
        return;
      }
    } else {
      ASSERT_NO_FATAL_FAILURE(PickTheLowestCard());
    }
    ++m_plays;
    Press(Shown("Btn_chupai"));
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

  // The own hand panel's cards and the store's, in order.
  static std::vector<int> PanelOrder() {
    std::vector<int> codes;
    for (int i = 0; i < OwnHand()->getCardChildrenCount(); ++i) {
      const cocos2d::ui::LMCardData data = OwnHand()->getCardAt(i)->getCardData();
      codes.push_back(cocos2d::ui::LMCardPanel::cardCode(data.shape, data.number));
    }
    return codes;
  }
  static std::vector<int> StoreOrder() {
    std::vector<int> codes;
    const CardSet* hand = Cards()->GetHandCards(0);
    for (int i = 0; i < hand->GetCount(); ++i) {
      const CCard* card = hand->GetCard(static_cast<int16_t>(i));
      codes.push_back(cocos2d::ui::LMCardPanel::cardCode(card->getShape(), card->getNumber()));
    }
    return codes;
  }
  // The bottom bar's sort, pressed twice (the hand in the other order, and back), and its last
  // round: the earlier plays shown for a while, then the round's plays again.
  void PressTheRoundButtons() {
    const bool byLevel = NLogic::isCardSortByLevel();
    Press(Shown("Btn_paixu_playing"));
    EXPECT_NE(NLogic::isCardSortByLevel(), byLevel) << "the sort setting";
    ASSERT_TRUE(TickUntil([] { return PanelOrder() == StoreOrder(); })) << "the hand panel in the new order";
    Press(Shown("Btn_paixu_playing"));
    EXPECT_EQ(NLogic::isCardSortByLevel(), byLevel) << "the sort setting back";
    ASSERT_TRUE(TickUntil([] { return PanelOrder() == StoreOrder(); })) << "the hand panel in the first order";
    Press(Shown("Btn_shanglun_playing"));
    EXPECT_TRUE(Store()->m_bIsShowingLastRound) << "the last round shown";
    ASSERT_TRUE(TickUntil([] { return !Store()->m_bIsShowingLastRound; })) << "the last round's view ends";
    ++m_roundButtons;
  }
  // The bottom bar's card counter: without one its button offers the round shop's counters and
  // sends nothing; once the server reports one used, it shows for every number the cards the
  // other two seats hold (at this turn and at every later own turn of the game), and its button
  // hides and shows it.
  void PressTheCardCounter() {
    auto* offer = Recipient<NDisplay::CRecipientRoundQuickBuy>();
    ASSERT_NE(offer, nullptr);
    const size_t commands = gamePeer.CountOf(peers::CGamePeer::kPlayId);
    Press(Shown("Btn_jipaiqi_playing"));
    ASSERT_NO_FATAL_FAILURE(
        cardcounters::ExpectTheOffer(offer, peers::StringTexts().at(NDisplay::CRecipientBottomBar::kStrQuickBuyTitle)));
    EXPECT_FALSE(lobbyroad::Shown(Counter())) << "no counter without one used";
    Click(In(offer->getRootWidget(), "Button_close"));
    EXPECT_EQ(offer->getRootWidget(), nullptr);
    gamePeer.Push(peers::CGamePeer::kGameDataId, peers::tablemsg::GameData(cardcounters::CounterUsed()));
    ASSERT_TRUE(TickUntil([&] { return lobbyroad::Shown(Counter()); })) << "the counter in use";
    m_counterInUse = true;
    ASSERT_NO_FATAL_FAILURE(ExpectTheCounterShowsTheOthersHands("when used"));
    Press(Shown("Btn_jipaiqi_playing"));
    EXPECT_FALSE(lobbyroad::Shown(Counter())) << "hidden by its button";
    Press(Shown("Btn_jipaiqi_playing"));
    EXPECT_TRUE(lobbyroad::Shown(Counter())) << "shown again";
    EXPECT_EQ(gamePeer.CountOf(peers::CGamePeer::kPlayId), commands) << "nothing sent to the table";
  }
  static cocos2d::ui::Widget* Counter() { return TableWidget("Panel_jipaiqi_root"); }
  void ExpectTheCounterShowsTheOthersHands(const std::string& when) {
    SCOPED_TRACE(when);
    std::vector<std::vector<uint8_t>> others;
    for (int chair = 0; chair < 3; ++chair)
      if (chair != m_table->rooms().playerChair()) others.push_back(m_table->rooms().hand(chair));
    cardcounters::ExpectShows(Counter(), others);
    ++m_counterChecks;
  }

  // The chat history's round summary once the result is in: the own line first, then the left
  // seat's and the right seat's, each with the name and the change the match counts (beans and
  // points at a normal match, points alone at a global one).
  void ExpectTheChatSumsTheRoundUp(bool global) {
    auto* chat = Recipient<NDisplay::CRecipientChat>();
    ASSERT_NE(chat, nullptr);
    const auto signedText = [](int64_t value) { return (value > 0 ? "+" : "") + std::to_string(value); };
    std::string expected = "本局结束，结果统计：|";
    for (int v : {0, 2, 1}) {
      const LMPlayerData* seat = Store()->GetPlayerDataByViewChair(static_cast<int8_t>(v));
      const int64_t points = m_table->rooms().result().allOffsetScore[seat->m_cChair];
      const int64_t beans = m_table->rooms().result().allOffsetBean[seat->m_cChair];
      expected += StringUtil::displayTextOrDash(seat->GetNickname()) + ":" +
                  (global ? signedText(points) + "分" : signedText(beans) + "豆," + signedText(points) + "分") + "|";
    }
    ASSERT_TRUE(TickUntil([&] { return !chattables::HistoryTexts(chat->getHistoryList()).empty(); }));
    EXPECT_EQ(chattables::HistoryTexts(chat->getHistoryList()).back(), expected);
  }

  // The table commands of that type the client sent so far.
  std::vector<std::unique_ptr<GameSvr::TableCmd>> SentCommands(int32_t type) const {
    std::vector<std::unique_ptr<GameSvr::TableCmd>> sent;
    for (const peers::PeerPacket& request : gamePeer.Requests()) {
      if (request.msgId != peers::CGamePeer::kPlayId) continue;
      auto cmd = peers::tablemsg::CommandOf(request);
      if (cmd != nullptr && cmd->iMsgType == type) sent.push_back(std::move(cmd));
    }
    return sent;
  }
  std::vector<int> TrustRequests() const {
    std::vector<int> out;
    for (const auto& cmd : SentCommands(kTrustCmd)) out.push_back(cmd->stBody.stTrust.bTrust);
    return out;
  }
  // Trusteeship switched on by the bottom bar's button at an own turn: the client plays that
  // turn at once and asks for trusteeship, the bar shows its trusteeship panel with the cancel
  // button (the trust button dimmed, the hand untouchable, no play buttons), and the next own
  // turn is played for the player without a click. Once that play is in and another seat is on
  // turn, the cancel button ends it: trusteeship off asked for, the panel gone, the hand
  // touchable again; the next own turn is the player's, with its buttons (the driver's loop).
  void TakeTurnsInTrusteeship() {
    const peers::CLoopbackTable& rooms = m_table->rooms();
    const size_t plays = SentCommands(kGiveCmd).size();
    ASSERT_TRUE(TrustRequests().empty());
    Press(Shown("Btn_tuoguan_playing"));
    ASSERT_TRUE(TickUntil([&] { return SentCommands(kGiveCmd).size() == plays + 1; }, kTurnFrames))
        << "the turn played at the press";
    ASSERT_TRUE(TickUntil([&] { return !TrustRequests().empty(); })) << "trusteeship asked for";
    EXPECT_EQ(TrustRequests(), std::vector<int>{1});
    EXPECT_NE(Store()->GetSelfPlayer()->m_cTrust & 1, 0);
    EXPECT_TRUE(Shown("Panel_tuoguan_playing")) << "the trusteeship panel";
    EXPECT_TRUE(Shown("Btn_quxiaotuoguan")) << "its cancel button";
    EXPECT_FALSE(Shown("Btn_tuoguan_playing")->isTouchEnabled() && Shown("Btn_tuoguan_playing")->isBright())
        << "the trust button dimmed";
    EXPECT_FALSE(OwnHand()->isCardsTouchable()) << "the hand untouchable";
    // The next own turn: played by the client, no button of the play panel shown meanwhile.
    bool buttons = false;
    ASSERT_TRUE(TickUntil([&] {
      buttons = buttons || Shown("Btn_chupai") || Shown("Btn_yaobuqi") || Shown("Btn_tishi");
      return SentCommands(kGiveCmd).size() == plays + 2 || rooms.phase() == Phase::kResult;
    })) << "the next own turn played in trusteeship";
    ASSERT_NE(rooms.phase(), Phase::kResult) << "the game went on after the trusted turns";
    EXPECT_FALSE(buttons) << "a play button shown in trusteeship";
    ExpectNoTimeOut("the turn in trusteeship");
    EXPECT_EQ(rooms.refusals(), 0) << rooms.lastRefusal();
    m_ownTurns += 2;
    // Its cancel, while another seat is on turn.
    ASSERT_TRUE(TickUntil([] { return Store()->getRoundData()->m_cOnTurnViewChair != 0; }));
    Press(Shown("Btn_quxiaotuoguan"));
    ASSERT_TRUE(TickUntil([&] { return TrustRequests().size() == 2u; })) << "trusteeship off asked for";
    EXPECT_EQ(TrustRequests(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Store()->GetSelfPlayer()->m_cTrust, 0);
    EXPECT_FALSE(Shown("Btn_quxiaotuoguan"));
    EXPECT_FALSE(Shown("Panel_tuoguan_playing"));
    EXPECT_TRUE(OwnHand()->isCardsTouchable()) << "the hand touchable again";
    ++m_trusts;
  }

  // A game whose play clock the game server made short: the first own turn on the full clock
  // (not one that only offers the pass) is left alone and runs out. The client counts the
  // time-out, warns of it and of the count that starts trusteeship, and plays for the player: the
  // lead suggestion when he leads, else a pass, which the server takes; trusteeship stays off.
  // The warning goes after its 3 s.
  void LetAnOwnTurnTimeOut() {
    const peers::CLoopbackTable& rooms = m_table->rooms();
    for (int step = 0; step < 40; ++step) {
      ASSERT_TRUE(TickUntil([&] { return BidButton() || OwnTurn(); })) << "step " << step;
      if (cocos2d::ui::Widget* bid = BidButton()) {
        const size_t bids = rooms.bids().size();
        Press(bid);
        ASSERT_TRUE(TickUntil([&] { return rooms.bids().size() != bids || !BidButton(); }));
        continue;
      }
      Tick();
      ExpectNoTimeOut("before the time-out");
      const int acted = rooms.actions();
      if (Store()->getRoundData()->m_bIsSpecialClock) {
        ASSERT_NO_FATAL_FAILURE(PlayOwnTurn());
        ASSERT_TRUE(TickUntil([&] { return rooms.actions() > acted; }, kTurnFrames));
        continue;
      }
      const bool leads = Store()->getRoundData()->m_cLastGiveViewChair == 0;
      const size_t plays = SentCommands(kGiveCmd).size(), trusts = TrustRequests().size();
      ASSERT_TRUE(TickUntil([&] { return SentCommands(kGiveCmd).size() > plays; }, (kShortClock + 1) * 60))
          << "played for the player when the clock ran out";
      EXPECT_EQ(Store()->getRoundData()->m_nTimerOutNumber, 1);
      const LMOneSceneData* scene = LMDataManager::GetInstancePtr()->getOuterGameData()->getSceneDataBySceneID(
          Store()->getInGameUserData()->getSceneID());
      const int limit = scene ? scene->nTimeoutTrust : 2;
      ASSERT_GT(limit, 1) << "a first time-out starts no trusteeship";
      EXPECT_TRUE(TickUntil([] { return Shown("Img_TimeOut") != nullptr; }, 10)) << "the warning";
      EXPECT_EQ(TextOf(In(Shown("Img_TimeOut"), "Lab_TimeOut1")), "您已经超时1次");
      EXPECT_EQ(TextOf(In(Shown("Img_TimeOut"), "Lab_TimeOut2")), "如果超时" + std::to_string(limit) + "次将托管出牌");
      const std::vector<std::unique_ptr<GameSvr::TableCmd>> sent = SentCommands(kGiveCmd);
      EXPECT_EQ(sent.back()->stBody.stGive.nCardNum > 0, leads) << (leads ? "a lead" : "a pass");
      ASSERT_TRUE(TickUntil([&] { return rooms.actions() > acted; }, kTurnFrames)) << "the server took it";
      EXPECT_EQ(rooms.refusals(), 0) << rooms.lastRefusal();
      EXPECT_EQ(TrustRequests().size(), trusts) << "no trusteeship asked for";
      EXPECT_EQ(Store()->GetSelfPlayer()->m_cTrust, 0);
      EXPECT_FALSE(Shown("Panel_tuoguan_playing"));
      EXPECT_TRUE(TickUntil([] { return !Shown("Img_TimeOut"); }, 4 * 60)) << "the warning goes";
      ++m_timeOuts;
      return;
    }
    FAIL() << "no own turn on the full clock";
  }

  // Every own turn was taken by a click: none counted as timed out, no warning shown.
  void ExpectNoTimeOut(const std::string& when) {
    EXPECT_EQ(Store()->getRoundData()->m_nTimerOutNumber, 0) << when;
    EXPECT_FALSE(Shown("Img_TimeOut")) << when << ": " << TextOf(In(LMGameScene::getGameLayout(), "Lab_TimeOut1"));
  }

  // The game dealt at the table played through its buttons to its result.
  void PlayTheGame(int game) {
    SCOPED_TRACE("game " + std::to_string(game));
    const peers::CLoopbackTable& rooms = m_table->rooms();
    ASSERT_TRUE(
        TickUntil([&] { return Cards()->GetHandCards(0)->GetCount() == 17 && *Cards()->GetHandCount(1) == 17; }));
    // The deal's animation over: the bidding asks the player, or has gone past him.
    ASSERT_TRUE(TickUntil([&] { return BidButton() || rooms.phase() != Phase::kDealing; }));
    ExpectSeatsShowTheStore("after the deal");
    for (int step = 0; step < 80; ++step) {
      ASSERT_TRUE(TickUntil([&] { return rooms.phase() == Phase::kResult || BidButton() || OwnTurn(); }))
          << "step " << step << ", phase " << static_cast<int>(rooms.phase()) << ", on turn " << rooms.onTurn();
      if (rooms.phase() == Phase::kResult) break;
      if (cocos2d::ui::Widget* bid = BidButton()) {
        ++m_bids;
        if (game == 1 && m_bids == 1) ASSERT_NO_FATAL_FAILURE(Shot("bid", bid));
        const int actions = static_cast<int>(rooms.bids().size());
        Press(bid);
        ASSERT_TRUE(TickUntil([&] { return static_cast<int>(rooms.bids().size()) != actions || !BidButton(); }));
        continue;
      }
      ExpectSeatsShowTheStore("own turn " + std::to_string(m_ownTurns));
      ExpectNoTimeOut("own turn " + std::to_string(m_ownTurns));
      const int acted = rooms.actions();
      if (m_roundButtonsAtFirstGame && game == 1 && m_ownTurns == 0) ASSERT_NO_FATAL_FAILURE(PickAtTheChat(true));
      if (m_roundButtonsAtFirstGame && game == 1 && m_ownTurns == kButtonsTurn) {
        ASSERT_NO_FATAL_FAILURE(PressTheRoundButtons());
        ASSERT_NO_FATAL_FAILURE(PressTheCardCounter());
      } else if (m_counterInUse && game == 1) {
        ASSERT_NO_FATAL_FAILURE(ExpectTheCounterShowsTheOthersHands("own turn " + std::to_string(m_ownTurns)));
      }
      if (m_roundButtonsAtFirstGame && game == 1 && m_ownTurns == kTrustTurn) {
        ASSERT_NO_FATAL_FAILURE(TakeTurnsInTrusteeship());
        continue;
      }
      if (game == 1 && m_ownTurns == 0)
        ASSERT_NO_FATAL_FAILURE(Shot("turn", Shown("Btn_chupai") ? Shown("Btn_chupai") : Shown("Btn_yaobuqi")));
      ASSERT_NO_FATAL_FAILURE(PlayOwnTurn());
      // Taken by the click, long before the turn's clock could run out and play for the player.
      ASSERT_TRUE(TickUntil([&] { return rooms.actions() > acted || rooms.refusals() > 0; }, kTurnFrames))
          << "own turn " << m_ownTurns << ": the click was not taken";
      EXPECT_EQ(rooms.refusals(), 0) << rooms.lastRefusal();
      ++m_ownTurns;
    }
    ASSERT_EQ(rooms.phase(), Phase::kResult);
    // The result at the table: every seat's score change as the server counted it.
    ASSERT_TRUE(TickUntil([] { return Store()->getRoundData()->m_nCurSOSection == 8; }));
    ExpectNoTimeOut("the result");
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(Store()->GetPlayerDataByChair(static_cast<int8_t>(c))->m_n64OffsetScore,
                rooms.result().allOffsetScore[c])
          << "chair " << c;
  }

  template <class T>
  static T* Recipient() {
    auto* scene = dynamic_cast<LMGameScene*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    if (!scene) return nullptr;
    for (NDisplay::IRecipient* recipient : scene->getRecipients())
      if (auto* found = dynamic_cast<T*>(recipient)) return found;
    return nullptr;
  }
  static cocos2d::ui::Widget* In(cocos2d::ui::Widget* root, const char* name) {
    return root ? root->getOffspringByName(name) : nullptr;
  }
  // The seat of that chair as the boards name it.
  static std::string BoardName(int chair) {
    return StringUtil::displayTextOrDash(Store()->GetPlayerDataByChair(static_cast<int8_t>(chair))->GetNickname());
  }

  // The match's result board as the world's standings after the game just played fill it: the
  // player's rank of the players in the match, each seat's line with its score change and its
  // match total.
  void ExpectTheResultBoardShowsTheStandings() {
    auto* board = Recipient<NDisplay::CRecipientResultChallenge>();
    ASSERT_NE(board, nullptr) << "the match's result board";
    const peers::CMatchTable::Status& sent = m_table->lastStatus();
    ASSERT_EQ(sent.game, m_table->gamesDealt()) << "the standings of this game were sent";
    ASSERT_TRUE(TickUntil([&] { return board->getResultLayout() && lobbyroad::Shown(board->getResultLayout()); }))
        << "the result board";
    cocos2d::ui::Widget* result = board->getResultLayout();
    cocos2d::ui::Widget* rank = In(In(result, "Img_RibbonOut"), "Pnl_Layout");
    EXPECT_TRUE(TickUntil([&] { return TextOf(In(rank, "Bmf_Rank")) == std::to_string(sent.rank); }))
        << "名次 " << TextOf(In(rank, "Bmf_Rank")) << ", sent " << sent.rank;
    EXPECT_EQ(TextOf(In(rank, "Bmf_Count")), std::to_string(peers::CMatchTable::kPlayers));
    cocos2d::ui::Widget* lines =
        lobbyroad::Shown(In(result, "Pnl_Bean")) ? In(result, "Pnl_Bean") : In(result, "Pnl_NoBean");
    ASSERT_TRUE(lobbyroad::Shown(lines)) << "the seats' lines";
    std::multiset<std::string> shown, expected;
    for (const char* line : {"Pnl_Detail1", "Pnl_Detail2", "Pnl_Detail3"}) {
      cocos2d::ui::Widget* detail = In(lines, line);
      shown.insert(TextOf(In(detail, "Lbl_Name")) + " " + TextOf(In(detail, "Lbl_Point")) + " " +
                   TextOf(In(detail, "Lbl_Total")));
    }
    for (int c = 0; c < 3; ++c)
      expected.insert(BoardName(c) + " " + std::to_string(m_table->rooms().result().allOffsetScore[c]) + " " +
                      std::to_string(sent.standings[static_cast<size_t>(c)].total));
    EXPECT_EQ(shown, expected) << "name, points, total of each seat";
    ++m_boards;
  }

  // In a window, its next frame, saved as match_<name>.png when LM_WINDOW_SHOTS names a folder:
  // what the step shows is drawn over the table's cloth.
  void Shot(const std::string& name, cocos2d::CCNode* shown) {
    if (!m_ui.window) return;
    SCOPED_TRACE(name);
    ASSERT_NE(shown, nullptr);
    Tick();
    windowtest::Frame frame(m_ui.window.get(), "match_" + name + ".png");
    ASSERT_EQ(frame.width(), 960);
    EXPECT_TRUE(frame.drawnOverCloth(shown));
    ++m_shots;
  }

  int m_shots = 0;
  int m_ownTurns = 0, m_plays = 0, m_passes = 0, m_hints = 0, m_bids = 0, m_checks = 0, m_figureChecks = 0;
  int m_boards = 0, m_beanChecks = 0, m_roundButtons = 0, m_phrases = 0, m_emoji = 0, m_trusts = 0;
  int m_passMarks = 0;  // pass marks seen against the server
  static constexpr const char* kPlayedPanels[3] = {"Panel_selfGive_card", "Panel_rightGive_card",
                                                   "Panel_leftGive_card"};
  int m_counterChecks = 0;
  bool m_counterInUse = false;
  int m_timeOuts = 0;
  std::unique_ptr<LMConfigMgr> m_configs;
  // The first game's own turn with the round buttons pressed first, where they are.
  static constexpr int kButtonsTurn = 1;
  // The first game's own turn with trusteeship switched on, for it and the next.
  static constexpr int kTrustTurn = 2;
  static constexpr int32_t kGiveCmd = 4, kTrustCmd = 8;
  // The seconds of the play clock at the round's second game.
  static constexpr int kShortClock = 3;
  bool m_roundButtonsAtFirstGame = true;
  static constexpr double kDoubleClickSeconds = 0.3;
  // Frames of a third of the turn's 20 s clock.
  static constexpr int kTurnFrames = 400;
  std::map<cocos2d::ui::Widget*, double> m_pressedAt;
};

TEST_P(MatchTableGamesTest, TheFirstGameIsPlayedThroughTheTableAndTheRoundsNextGameFollows) {
  const MatchMode& c = GetParam();
  SignUpToTheFirstDeal(c);
  if (HasFatalFailure()) return;
  PlayTheGame(1);
  if (HasFatalFailure()) return;
  EXPECT_GT(m_bids, 0) << "the player bid through the panel";
  EXPECT_GT(m_plays, 0);
  EXPECT_EQ(m_roundButtons, 1) << "sort and last round pressed";
  EXPECT_EQ(m_phrases, 1) << "a phrase said";
  EXPECT_EQ(m_trusts, 1) << "two turns in trusteeship";
  EXPECT_GT(m_counterChecks, 2) << "the card counter followed the plays";
  ExpectTheChatSumsTheRoundUp(!c.enrolsAtTable);
  ExpectTheResultBoardShowsTheStandings();
  // The round's next game: told and dealt once the game server's clock reaches it; in one case
  // with a short play clock, which an own turn is left to run out.
  Tick(20);
  EXPECT_EQ(m_table->gamesDealt(), 1) << "the next game waits its seconds";
  // One case (the others' tables are of the same kind) lets an own turn of it run out.
  const bool timesOut = c.playMode == MatchModes()[0].playMode;
  if (timesOut) m_table->rooms().setPlaySeconds(kShortClock);
  m_clockSkip += peers::CMatchTable::kNextGameSeconds + 1;
  ASSERT_TRUE(TickUntil([&] { return m_table->gamesDealt() == 2; })) << "the round's second game";
  EXPECT_TRUE(TickUntil([] { return TableText("Pnl_GameProgress", "Label_lunci") == "预赛-第2局"; }))
      << TableText("Pnl_GameProgress", "Label_lunci");
  ASSERT_TRUE(TickUntil([] { return Cards()->GetHandCards(0)->GetCount() == 17; })) << "the second deal";
  ASSERT_TRUE(TickUntil([&] { return BidButton() || m_table->rooms().phase() != Phase::kDealing; }));
  ExpectSeatsShowTheStore("after the second deal");
  // An emoji, the chat's pause after the first game's phrase long over.
  ASSERT_FALSE(Recipient<NDisplay::CRecipientChat>()->isCoolingDown());
  ASSERT_NO_FATAL_FAILURE(PickAtTheChat(false));
  EXPECT_EQ(m_emoji, 1);
  if (timesOut) ASSERT_NO_FATAL_FAILURE(LetAnOwnTurnTimeOut());
  std::cout << "[ match table ] mode " << c.playMode << ": " << m_ownTurns << " own turns, " << m_plays << " plays, "
            << m_hints << " hints, " << m_passes << " passes, " << m_bids << " bids, " << m_checks << " seat checks, "
            << m_figureChecks << " of figures, " << m_beanChecks << " of beans, " << m_timeOuts << " time-outs\n";
}

// A whole match of the short hand, two games a round: each game bid and passed through the
// table's buttons (the bomb holder after the player leads bombs nobody beats), its result board
// filled with the world's standings; the second game ends the match, and once the result board
// has closed the final board shows the player's place: at a normal match the podium (the medal
// of the place, the match's name with the place's title, the place's reward), at a global match
// the rank board (the place, the congratulation with the player's name, the match, the reward).
class MatchToItsEndTest : public MatchTableGamesTest {
protected:
  void SetUp() override {
    m_deck = peers::tablecards::ShortHandDeck(2, 1);
    m_roundGames = 2;
    m_roundButtonsAtFirstGame = false;
    MatchTableGamesTest::SetUp();
  }
  // The player's beans as the game server counts them, once the store holds the same.
  int64_t ExpectOwnBeansAtTheServer(const std::string& when) {
    const int64_t beans = m_table->rooms().beans(m_table->rooms().playerChair());
    const LMPlayerData* own = Store()->GetPlayerDataByViewChair(0);
    EXPECT_NE(own, nullptr) << when;
    if (own == nullptr) return beans;
    EXPECT_TRUE(TickUntil([&] { return own->m_n64Bean == beans; }))
        << when << ": the store's beans " << own->m_n64Bean << ", the server's " << beans;
    return beans;
  }
  // The round's two games played; after the first, once its result board has closed, the middle
  // tip tells the player's place while the next table is awaited (the status of the game's
  // end). The final board shows once the last result board has closed.
  void PlayTheMatch(const MatchMode& c) {
    SignUpToTheFirstDeal(c);
    if (HasFatalFailure()) return;
    auto* board = Recipient<NDisplay::CRecipientResultChallenge>();
    ASSERT_NE(board, nullptr);
    for (int game = 1; game <= 2; ++game) {
      if (game > 1) {
        m_clockSkip += peers::CMatchTable::kNextGameSeconds + 1;
        ASSERT_TRUE(TickUntil([&] { return m_table->gamesDealt() == game; })) << "game " << game;
        EXPECT_TRUE(TickUntil([] { return !Shown("Label_MidTips_mid") && !Shown("ImgBg_midTips"); }))
            << "the assignment's tip goes at the deal";
      }
      const int64_t before = ExpectOwnBeansAtTheServer("before game " + std::to_string(game));
      PlayTheGame(game);
      if (HasFatalFailure()) return;
      ExpectTheResultBoardShowsTheStandings();
      if (HasFatalFailure()) return;
      // A normal match's game stakes beans as its score; a global match's points alone.
      const int chair = m_table->rooms().playerChair();
      const GameSvr::TableMsgResult& result = m_table->rooms().result();
      EXPECT_EQ(result.allOffsetBean[chair], c.enrolsAtTable ? result.allOffsetScore[chair] : 0);
      EXPECT_EQ(ExpectOwnBeansAtTheServer("after game " + std::to_string(game)), before + result.allOffsetBean[chair]);
      if (game > 1) break;
      ASSERT_NO_FATAL_FAILURE(Shot("result", board->getResultLayout()));
      ASSERT_EQ(m_table->lastStatus().session, peers::CMatchTable::kSessionRanked);
      ASSERT_TRUE(TickUntil([&] { return !board->getResultLayout()->isVisible(); })) << "the result board closes";
      EXPECT_TRUE(TickUntil([] { return lobbyroad::Shown(Shown("Label_MidTips_up")); })) << "the middle tip";
      EXPECT_EQ(TableText("Panel_BaseTips", "Label_MidTips_up"),
                "您当前名次为第" + std::to_string(m_table->lastStatus().rank) + "名");
      EXPECT_EQ(TableText("Panel_BaseTips", "Label_MidTips_down"), "还有3桌正在游戏,请等待其它桌结束后确定晋级名单");
      ASSERT_NO_FATAL_FAILURE(Shot("place", Shown("Label_MidTips_up")));
      // Shortly before the next deal the next table is being assigned: the one middle line says so.
      m_clockSkip += peers::CMatchTable::kNextGameSeconds - peers::CMatchTable::kAssignLeadSeconds;
      EXPECT_TRUE(TickUntil([] { return lobbyroad::Shown(Shown("Label_MidTips_mid")); })) << "the assignment's tip";
      EXPECT_EQ(TableText("Panel_BaseTips", "Label_MidTips_mid"), "系统正在为您安排本局对手，请稍候...");
      EXPECT_FALSE(Shown("Label_MidTips_up")) << "the place's tip gone";
      EXPECT_FALSE(Shown("Label_MidTips_down"));
      EXPECT_EQ(m_table->gamesDealt(), 1) << "the deal still to come";
    }
    const peers::CMatchTable::Status& end = m_table->lastStatus();
    ASSERT_EQ(end.rank, 2) << "the short hand's farmers share the second place";
    EXPECT_GT(m_passes, 0) << "the bombs passed through the play panel";
    auto* final = Recipient<NDisplay::CRecipientChallengeFinal>();
    ASSERT_NE(final, nullptr);
    EXPECT_FALSE(lobbyroad::Shown(final->getFinalRoot())) << "not over the result board";
    ASSERT_TRUE(TickUntil([&] { return !board->getResultLayout()->isVisible(); })) << "the result board closes";
  }
};

TEST_P(MatchToItsEndTest, TheRoundsGamesArePlayedToTheFinalBoard) {
  const MatchMode& c = GetParam();
  PlayTheMatch(c);
  if (HasFatalFailure()) return;
  ASSERT_EQ(m_table->lastStatus().session, peers::CMatchTable::kSessionOver);
  auto* final = Recipient<NDisplay::CRecipientChallengeFinal>();
  const std::string title = Store()->getChallengeData()->m_strMatchName;
  EXPECT_FALSE(title.empty());
  const peers::LobbyMatch& match = peers::LobbyMatches()[c.match == peers::kDailyMatch ? 0 : 1];
  EXPECT_EQ(title, match.series[c.place].title) << "the match's name";
  cocos2d::ui::Widget* root = final->getFinalRoot();
  if (c.enrolsAtTable) {
    // A normal match: the podium of the second place, the next match offered.
    cocos2d::ui::Widget* top = In(root, "Pnl_WinTop");
    ASSERT_TRUE(TickUntil([&] { return lobbyroad::Shown(top); })) << "the podium";
    EXPECT_TRUE(lobbyroad::Shown(In(top, "Img_Silver")));
    EXPECT_FALSE(lobbyroad::Shown(In(top, "Img_Gold")));
    EXPECT_EQ(TextOf(In(In(top, "Img_Ribbon"), "Bmf_Title")), title + "亚军");
    cocos2d::ui::Widget* rewards = In(top, "Pnl_Rewards_1");
    EXPECT_TRUE(lobbyroad::Shown(rewards)) << "one reward";
    EXPECT_EQ(TextOf(In(In(rewards, "Pnl_Item_1"), "Lbl_NameNum")), "豆子x2000");
    EXPECT_TRUE(lobbyroad::Shown(In(root, "Btn_Next")));
  } else {
    // A global match: the rank board of the second place, back to the lobby offered.
    cocos2d::ui::Widget* other = In(root, "Pnl_WinOther");
    ASSERT_TRUE(TickUntil([&] { return lobbyroad::Shown(other); })) << "the rank board";
    cocos2d::ui::Widget* content = In(other, "Pnl_Content");
    EXPECT_EQ(TextOf(In(content, "Fnt_Rank")), "第2名");
    EXPECT_EQ(TextOf(In(content, "Lbl_Nick")), "恭喜  " + BoardName(m_table->rooms().playerChair()));
    EXPECT_EQ(TextOf(In(content, "Lbl_MatchDesc")), title + "比赛");
    EXPECT_EQ(TextOf(In(In(In(content, "Pnl_Rewards_1"), "Pnl_Item_1"), "Lbl_Num")), "2000");
    // The day the match began, as the game server's session answer gave it.
    const time_t began = m_table->match().startTime;
    std::tm day{};
    ASSERT_NE(localtime_r(&began, &day), nullptr);
    char date[16];
    ASSERT_GT(std::strftime(date, sizeof date, "%Y.%m.%d", &day), 0u);
    EXPECT_TRUE(TickUntil([&] { return lobbyroad::Shown(In(content, "Lbl_Date")); })) << "the date";
    EXPECT_EQ(TextOf(In(content, "Lbl_Date")), date);
    EXPECT_GT(gamePeer.CountOf(peers::CMatchTable::kMatchSessionId), 0u) << "the session asked for";
    EXPECT_TRUE(lobbyroad::Shown(In(root, "Btn_GotoNext")));
  }
  std::cout << "[ match end ] mode " << c.playMode << ": " << m_ownTurns << " own turns, " << m_passes << " passes, "
            << m_bids << " bids, " << m_boards << " result boards\n";
}

// A normal and a global match: the two final boards.
INSTANTIATE_TEST_SUITE_P(Modes, MatchToItsEndTest, ::testing::Values(MatchModes()[0], MatchModes()[4]), MatchModeName);

// A normal match drawn in a real window: pictures of the first bid, the first own turn, the first
// result board, the place's tip between the games and the podium (LM_WINDOW_SHOTS keeps them as
// match_bid.png, match_turn.png, match_result.png, match_place.png and match_final.png), each
// with what it shows drawn over the cloth.
class MatchToItsEndInWindowTest : public MatchToItsEndTest {
protected:
  MatchToItsEndInWindowTest() { m_windowed = true; }
};

TEST_P(MatchToItsEndInWindowTest, TheMatchIsDrawnInAWindow) {
  PlayTheMatch(GetParam());
  if (HasFatalFailure()) return;
  cocos2d::ui::Widget* top = In(Recipient<NDisplay::CRecipientChallengeFinal>()->getFinalRoot(), "Pnl_WinTop");
  ASSERT_TRUE(TickUntil([&] { return lobbyroad::Shown(top); })) << "the podium";
  ASSERT_NO_FATAL_FAILURE(Shot("final", In(top, "Img_Silver")));
  EXPECT_EQ(m_shots, 5);
}

INSTANTIATE_TEST_SUITE_P(Window, MatchToItsEndInWindowTest, ::testing::Values(MatchModes()[0]), MatchModeName);

// The same match that places only its winner: the player, second, is eliminated at its end, and
// the final board is the elimination board with the player's place and the next match offered.
class MatchEliminationTest : public MatchToItsEndTest {};

TEST_P(MatchEliminationTest, APlayerThePlacesLeaveOutSeesTheEliminationBoard) {
  m_table->setPlaces(1);
  PlayTheMatch(GetParam());
  if (HasFatalFailure()) return;
  const peers::CMatchTable::Status& end = m_table->lastStatus();
  EXPECT_EQ(end.player, peers::CMatchTable::kEliminated);
  EXPECT_EQ(end.session, peers::CMatchTable::kEliminated);
  cocos2d::ui::Widget* root = Recipient<NDisplay::CRecipientChallengeFinal>()->getFinalRoot();
  cocos2d::ui::Widget* eliminated = In(root, "Pnl_Eliminate");
  ASSERT_TRUE(TickUntil([&] { return lobbyroad::Shown(eliminated); })) << "the elimination board";
  EXPECT_FALSE(lobbyroad::Shown(In(root, "Pnl_WinTop")));
  EXPECT_FALSE(lobbyroad::Shown(In(root, "Pnl_WinOther")));
  EXPECT_EQ(TextOf(In(In(eliminated, "Pnl_Desc1"), "Lbl_Rank")), "第2名");
  EXPECT_TRUE(lobbyroad::Shown(In(root, "Btn_Next"))) << "the next match";
  EXPECT_FALSE(lobbyroad::Shown(In(root, "Btn_GotoNext")));
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchEliminationTest, ::testing::Values(MatchModes()[0]), MatchModeName);

// The wild ranks of a match mode's table: one at the wild tables, two at the two-wild ones.
int WildRanksOf(const MatchMode& mode) {
  if (*mode.manager == typeid(NLogic::GameUnitManagerChallengeWild)) return 1;
  return *mode.manager == typeid(NLogic::GameUnitManagerChallengeWildEx) ? 2 : 0;
}

std::vector<MatchMode> MatchModesOfWildRanks(bool wild) {
  std::vector<MatchMode> modes;
  for (const MatchMode& mode : MatchModes())
    if ((WildRanksOf(mode) > 0) == wild) modes.push_back(mode);
  return modes;
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchTableGamesTest, ::testing::ValuesIn(MatchModesOfWildRanks(false)), MatchModeName);

// A match of a wild mode, one game of the short hand: the sign-up in the lobby, the game at the
// table of the mode's wild ranks played through its buttons to its result board. The numbers the
// game server announces around the deal are the round's, show on the bottom bar (the two of a
// two-wild table each on its card) and mark exactly the own cards of those numbers; the other
// seats show their counts as the server holds them after the reveal and at every own turn; the
// bomb holder's plays, wild cards among them, are taken as the server told them.
class MatchWildGameTest : public MatchTableGamesTest {
protected:
  void SetUp() override {
    m_deck = peers::tablecards::ShortHandDeck(2, 1);
    m_wild.ranks = WildRanksOf(GetParam());
    // Numbers of the player's pairs: the own hand holds wild cards. At a two-wild table the
    // first one is announced before the deal.
    m_wild.wild = 7;
    m_wild.firstWild = m_wild.ranks == 2 ? 9 : 0;
    m_roundButtonsAtFirstGame = false;
    MatchTableGamesTest::SetUp();
  }
  // The bottom bar's card of a wild number (its first card's number; 0 when it holds none).
  static int BarCard(const char* bar, const char* panel) {
    auto* cards = dynamic_cast<cocos2d::ui::LMCardPanel*>(In(Shown(bar), panel));
    return cards && cards->getCardChildrenCount() > 0 ? cards->getCardAt(0)->getCardData().number : 0;
  }
  void ExpectTheWildShown() {
    const bool two = m_wild.ranks == 2;
    const char* bar = two ? "Panel_dipaiSLZ_playing" : "Panel_dipaiLZ_playing";
    ASSERT_TRUE(TickUntil([&] {
      return BarCard(bar, "Panel_LZBottom_card") == m_wild.wild &&
             (!two || BarCard(bar, "Panel_TLZBottom_card") == m_wild.firstWild);
    })) << "the bar's wild cards: "
        << BarCard(bar, "Panel_LZBottom_card") << ", " << BarCard(bar, "Panel_TLZBottom_card");
    LMRoundData* round = Store()->getRoundData();
    EXPECT_EQ(round->m_nWildNumber, m_wild.wild);
    EXPECT_EQ(round->m_nExWildNumber, m_wild.firstWild);
    // The reveal redraws the own hand: a card is marked wild when it is of a wild number.
    ASSERT_TRUE(TickUntil([] { return OwnHand()->getCardChildrenCount() == 17; }));
    int marked = 0;
    for (int i = 0; i < OwnHand()->getCardChildrenCount(); ++i) {
      cocos2d::ui::LMCardWidget* card = OwnHand()->getCardAt(i);
      const int number = card->getCardData().number;
      const bool wild = number == m_wild.wild || (two && number == m_wild.firstWild);
      EXPECT_EQ(card->isLaizi(), wild) << "card " << number;
      marked += card->isLaizi() ? 1 : 0;
    }
    EXPECT_EQ(marked, two ? 4 : 2) << "the own pairs of the wild numbers";
    // The figures' counters once the deal's animation is over.
    ASSERT_TRUE(TickUntil([&] { return BidButton() || m_table->rooms().phase() != Phase::kDealing; }));
    ExpectSeatsShowTheStore("after the reveal");
  }
};

TEST_P(MatchWildGameTest, AGameOfTheWildTableIsPlayedFromTheSignUpToItsResultBoard) {
  const MatchMode& c = GetParam();
  SignUpToTheFirstDeal(c);
  if (HasFatalFailure()) return;
  ExpectTheWildShown();
  if (HasFatalFailure()) return;
  PlayTheGame(1);
  if (HasFatalFailure()) return;
  EXPECT_GT(m_bids, 0) << "the player bid through the panel";
  EXPECT_GT(m_ownTurns, 0);
  EXPECT_GT(m_passMarks, 0) << "the bots' passes before the own turns";
  ExpectTheResultBoardShowsTheStandings();
  // Every own play and pass went as the table's wild play.
  int commands = 0;
  for (const peers::PeerPacket& request : gamePeer.Requests()) {
    const auto cmd = peers::tablemsg::CommandOf(request);
    if (!cmd || (cmd->iMsgType != 4 && cmd->iMsgType != 42)) continue;
    EXPECT_EQ(cmd->iMsgType, m_wild.playMsg());
    ++commands;
  }
  EXPECT_EQ(commands, m_ownTurns) << "a play command each own turn";
  std::cout << "[ wild match ] mode " << c.playMode << ": " << m_ownTurns << " own turns, " << m_plays << " plays, "
            << m_passes << " passes, " << m_bids << " bids, " << m_table->rooms().actions() << " actions, " << m_checks
            << " seat checks, " << m_passMarks << " pass marks\n";
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchWildGameTest, ::testing::ValuesIn(MatchModesOfWildRanks(true)), MatchModeName);

}  // namespace
