// The wild-card panel at the table: the reveal of a round's wild rank from the WildCard message
// through the table kit (five turns, the effect, the flight to the bar, the end the announcer
// waits for), and the list of readings a play of several readings opens through the real play
// panel and play unit, chosen by clicks, hovers and keys through the engine's view, or by its
// clock; the list's geometry by the readings' sizes.
#include "Display/InGameMain/RecipientChooseWild.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BottomCardsFixture.h"
#include "Display/InGameMain/RecipientGive.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/LabelBMFont.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using bottomcards::Log;
using NDisplay::CRecipientChooseWild;

uint8_t C(int number, int shape = 1) { return static_cast<uint8_t>(number + (shape - 1) * 13); }

class RecipientChooseWildTest : public bottomcards::BottomCardsFixture {
protected:
  void SetUp() override {
    BottomCardsFixture::SetUp();
    locals.record({100273, 100259, 100236});
    std::srand(7);
  }
  void TearDown() override {
    cards()->giveReadings().clear();
    BottomCardsFixture::TearDown();
  }
  void makePanels(NDisplay::CProvider* provider, GameSceneMode mode) override {
    BottomCardsFixture::makePanels(provider, mode);
    choose = new CRecipientChooseWild();
    choose->init(provider);
    provider->addRecipient(choose);
    give = new NDisplay::CRecipientGive();
    give->setProvider(provider);
    provider->addRecipient(give);
  }
  CCardManager* cards() { return store()->getCardManager(); }

  // The own turn with the hand dealt, the play buttons shown and the selection clicked.
  void selectedAtTable(const std::vector<uint8_t>& hand, const std::vector<uint8_t>& selected) {
    ASSERT_NE(sitDown(bottomcards::kClassic), nullptr);
    dealOwnHand(hand);
    ownTurn(true);
    give->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelPlay, true);
    CSingClockGroup::getInstance()->showSelfClock(give->getCurrentButtonsImage(), 15, nullptr, nullptr, true);
    steps(0.5f);
    for (uint8_t code : selected) {
      const int index = cardIndexOf(code);
      ASSERT_GE(index, 0) << int(code);
      clickCard(index);
    }
    locals.take();
  }
  // Four fours, four fives and a nine: the eight selected play as four with two pairs in more
  // than one way.
  void openedByThePlayButton() {
    selectedAtTable({C(4), C(4, 2), C(4, 3), C(4, 4), C(5), C(5, 2), C(5, 3), C(5, 4), C(9)},
                    {C(4), C(4, 2), C(4, 3), C(4, 4), C(5), C(5, 2), C(5, 3), C(5, 4)});
    clickOn(give->getCurrentButtonsImage()->getOffspringByName("Btn_chupai"));
    ASSERT_GT(cards()->giveReadings().size(), 1u);
  }
  // The list as the play panel asks for it: the readings of the codes, and the seconds left.
  void opened(const std::vector<std::vector<uint8_t>>& readings, int seconds = 10) {
    auto& list = cards()->giveReadings();
    list.clear();
    for (const auto& codes : readings) {
      list.push_back(std::make_unique<CardSet>());
      list.back()->AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
    }
    LMFramework::LMEventParamBase show;
    CEventManager::GetInstancePtr()->SendEvent(100269, &show);
    LMFramework::LMEventParamBase select;
    select.nParam1 = seconds;
    CEventManager::GetInstancePtr()->SendEvent(100272, &select);
    step();
  }
  static void key(int code) { cocos2d::CCEGLView::sharedOpenGLView()->handleKeyDown(code); }
  bool listOpen() {
    cocos2d::ui::Widget* list =
        choose->getWildRoot() ? choose->getWildRoot()->getOffspringByName("Panel_CardType") : nullptr;
    return list && list->isVisible() && choose->getWildRoot()->isVisible();
  }
  // The highlighted readings, by index.
  std::vector<int> highlighted() {
    std::vector<int> out;
    const auto& items = choose->getCardTypeItems();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->getChildByName(("ImageView_cardtype_" + std::to_string(i)).c_str())->isVisible())
        out.push_back(static_cast<int>(i));
    return out;
  }
  cocos2d::ui::Widget* itemPanel(int i) {
    return choose->getCardTypeItems()[static_cast<size_t>(i)]->getChildByName(
        ("CardPanel_cardtype_" + std::to_string(i)).c_str());
  }
  cocos2d::ui::Widget* listBackground() { return choose->getWildRoot()->getOffspringByName("Img_paixing01_laizi"); }
  int sentPlays() { return static_cast<int>(kit->sdk().commandsOfType(4).size()); }
  // The choices sent.
  Log chosen(const Log& heard) {
    Log out;
    for (const auto& line : heard)
      if (line.rfind("100273", 0) == 0) out.push_back(line);
    return out;
  }

  CRecipientChooseWild* choose = nullptr;  // owned by the scene
  NDisplay::CRecipientGive* give = nullptr;
};

TEST_F(RecipientChooseWildTest, APlayOfSeveralReadingsIsChosenWithTheKeysAndPlayed) {
  const struct {
    std::vector<int> keys;  // before Enter
    int chosen;
  } kCases[] = {
      {{}, 0},           {{38}, 0},  // up on the first keeps it
      {{40}, 1},                     // down
      {{40, 65, 37}, 1},             // keys without a move keep the highlight
      {{40, 38}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    const int playsBefore = sentPlays();
    openedByThePlayButton();
    ASSERT_TRUE(listOpen());
    EXPECT_EQ(choose->getCardTypeItems().size(), cards()->giveReadings().size());
    EXPECT_EQ(highlighted(), std::vector<int>{0});
    EXPECT_EQ(sentPlays(), playsBefore) << "nothing is played before the choice";
    for (int k : c.keys) key(k);
    EXPECT_EQ(highlighted(), std::vector<int>{c.chosen});
    locals.take();
    key(13);
    step();
    const Log heard = locals.take();
    EXPECT_EQ(chosen(heard), Log{"100273 n" + std::to_string(c.chosen) + " b0"});
    EXPECT_FALSE(listOpen());
    ASSERT_EQ(sentPlays(), playsBefore + 1) << "the chosen reading goes out through the play unit";
    EXPECT_EQ(kit->sdk().commandsOfType(4).back().cmd->stBody.stGive.nCardNum, 8);
    key(13);
    EXPECT_TRUE(chosen(locals.take()).empty()) << "keys reach the list only while it is open";
  }
}

TEST_F(RecipientChooseWildTest, ClicksHoversTheClockAndTheCloseButton) {
  const std::vector<std::vector<uint8_t>> kReadings = {{C(3), C(4), C(5), C(6), C(7)}, {C(4), C(5), C(6), C(7), C(8)}};
  // A click on the second reading chooses it.
  selectedAtTable({C(3)}, {});
  opened(kReadings);
  ASSERT_TRUE(listOpen());
  moveOnto(itemPanel(1));
  EXPECT_EQ(highlighted(), std::vector<int>{1}) << "the pointer highlights";
  clickOn(itemPanel(1));
  EXPECT_EQ(chosen(locals.take()), Log{"100273 n1 b0"});
  EXPECT_FALSE(listOpen());

  // The close button closes without a choice; the play panel's own clock runs on.
  opened(kReadings);
  clickOn(choose->getWildRoot()->getOffspringByName("Btn_close"));
  EXPECT_FALSE(listOpen());
  steps(6.0f);
  EXPECT_TRUE(chosen(locals.take()).empty());

  // The clock: five seconds counted in its label, then the first reading.
  opened(kReadings, 5);
  auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(choose->getWildRoot()->getOffspringByName("LabelBMFont_time"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringValue(), "5");
  key(40);
  steps(2.05f);
  EXPECT_EQ(label->getStringValue(), "3");
  EXPECT_TRUE(chosen(locals.take()).empty());
  steps(3.0f);
  EXPECT_EQ(chosen(locals.take()), Log{"100273 n0 b0"}) << "the time-out plays the first reading";
  EXPECT_FALSE(listOpen());

  // The play panel's time-out hides the list without a choice; a single reading opens nothing.
  opened(kReadings);
  CEventManager::GetInstancePtr()->SendEvent(100270, nullptr);
  EXPECT_FALSE(listOpen());
  opened({kReadings[0]});
  EXPECT_FALSE(listOpen());
  steps(11.0f);
  EXPECT_TRUE(chosen(locals.take()).empty());
}

TEST_F(RecipientChooseWildTest, TheListIsLaidOutByItsReadings) {
  const struct {
    int cards;
    float width, step;
  } kSizes[] = {{2, 90, 36}, {8, 306, 36}, {9, 320, 33}, {13, 320, 22}, {14, 340, 22}, {20, 472, 22}};
  for (const auto& s : kSizes) {
    float width = 0, step = 0;
    CRecipientChooseWild::calcCardPanelSize(s.cards, &width, &step);
    EXPECT_EQ(width, s.width) << s.cards;
    EXPECT_EQ(step, s.step) << s.cards;
  }
  const auto codes = [](int n) {
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(1 + i % 52));
    return out;
  };
  const struct {
    int readings, cards;
    int mode;
    std::vector<float> rowsY;  // of the items, from the background's centre
    float height;              // of the background
  } kLists[] = {
      {3, 5, 0, {84 - 8, -8, -84 - 8}, 334},
      {4, 6, 1, {42 - 8, 42 - 8, -42 - 8, -42 - 8}, 250},
      {4, 11, 0, {126 - 8, 42 - 8, -42 - 8, -126 - 8}, 418},
      {2, 3, 0, {42 - 8, -42 - 8}, 250},
  };
  selectedAtTable({C(3)}, {});
  for (const auto& l : kLists) {
    SCOPED_TRACE(std::to_string(l.readings) + " of " + std::to_string(l.cards));
    opened(std::vector<std::vector<uint8_t>>(static_cast<size_t>(l.readings), codes(l.cards)));
    ASSERT_TRUE(listOpen());
    EXPECT_EQ(choose->getAlignMode(), l.mode);
    cocos2d::ui::Widget* background = listBackground();
    EXPECT_FLOAT_EQ(background->getSize().height, l.height);
    const float cy = background->getSize().height / 2;
    const float cx = background->getSize().width / 2;
    float width = 0, step = 0;
    CRecipientChooseWild::calcCardPanelSize(l.cards, &width, &step);
    for (int i = 0; i < l.readings; ++i) {
      cocos2d::ui::Widget* item = choose->getCardTypeItems()[static_cast<size_t>(i)];
      EXPECT_FLOAT_EQ(item->getPositionY() - cy, l.rowsY[static_cast<size_t>(i)]) << i;
      const float x = l.mode == 0 ? 30 : (i % 2 == 0 ? -(width / 2 + 19) : width / 2 + 79);
      EXPECT_FLOAT_EQ(item->getPositionX() - cx, x) << i;
      EXPECT_FLOAT_EQ(itemPanel(i)->getSize().width, width);
    }
    EXPECT_FLOAT_EQ(background->getSize().width, (l.mode == 1 ? 2 * width + 158 : width + 60) + 72);
    // The names of the card types, bombs in their own colour.
    auto* name = dynamic_cast<cocos2d::ui::Label*>(choose->getCardTypeItems()[0]->getChildByName("Label_cardtype_0"));
    ASSERT_NE(name, nullptr);
    std::string want;
    CRecipientChooseWild::getCardTypeName(*cards()->giveReadings()[0], &want);
    EXPECT_EQ(name->getStringValue(), want);
    EXPECT_EQ(name->getColor(), cocos2d::ccc3(255, 255, 255));
    EXPECT_TRUE(name->isOutlineEnabled());
    EXPECT_EQ(name->getOutlineColor(), cocos2d::ccc4(41, 62, 118, 255));
    EXPECT_EQ(name->getOutlineSize(), 1);
    CEventManager::GetInstancePtr()->SendEvent(100270, nullptr);
  }
  // Bombs and the rocket in their own colour, with the same outline.
  opened({{C(3), C(3, 2), C(3, 3), C(3, 4)}, {53, 54}, {C(3)}});
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* name = dynamic_cast<cocos2d::ui::Label*>(choose->getCardTypeItems()[static_cast<size_t>(i)]->getChildByName(
        ("Label_cardtype_" + std::to_string(i)).c_str()));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getColor(), i < 2 ? cocos2d::ccc3(250, 239, 121) : cocos2d::ccc3(255, 255, 255));
    EXPECT_EQ(name->getOutlineColor(), cocos2d::ccc4(41, 62, 118, 255));
    EXPECT_EQ(name->getOutlineSize(), 1);
  }
  CEventManager::GetInstancePtr()->SendEvent(100270, nullptr);
  const struct {
    std::vector<uint8_t> codes;
    const char* name;
    bool bomb;
  } kNames[] = {{{C(3)}, "单张", false},
                {{C(3), C(3, 2)}, "对子", false},
                {{C(3), C(4), C(5), C(6), C(7)}, "顺子", false},
                {{C(3), C(3, 2), C(3, 3)}, "三不带", false},
                {{C(3), C(3, 2), C(3, 3), C(5)}, "三带一", false},
                {{C(3), C(3, 2), C(3, 3), C(3, 4)}, "炸弹", true},
                {{53, 54}, "王炸", true},
                {{C(3), C(5)}, "", false}};
  for (const auto& n : kNames) {
    CardSet set;
    set.AddCardsByCode(n.codes.data(), static_cast<int>(n.codes.size()));
    std::string text;
    EXPECT_EQ(CRecipientChooseWild::getCardTypeName(set, &text), n.bomb) << n.name;
    EXPECT_EQ(text, n.name);
  }
}

class RecipientChooseWildRevealTest : public RecipientChooseWildTest {
protected:
  cocos2d::ui::Widget* wildRoots() {
    cocos2d::ui::Widget* body = control("Panel_body_2");
    int n = 0;
    if (cocos2d::CCArray* children = body->getChildren())
      for (unsigned i = 0; i < children->count(); ++i) {
        auto* child = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i));
        n += child && child->getName() == "Panel_laiziRoot" ? 1 : 0;
      }
    EXPECT_LE(n, 1) << "loaded once";
    return n == 1 ? body->getChildByName("Panel_laiziRoot") : nullptr;
  }
  bool captionShown(const char* name) {
    cocos2d::ui::Widget* caption = choose->getWildRoot()->getOffspringByName(name);
    return caption && caption->isVisible();
  }
  static int ended(const Log& heard) { return count(heard, "100267"); }
};

TEST_F(RecipientChooseWildRevealTest, TheWildCardTurnsFiveTimesAndFliesToItsMarkInTheBar) {
  ASSERT_NE(sitDown(bottomcards::kOneWild), nullptr);
  EXPECT_EQ(wildRoots(), nullptr) << "loaded on first use";
  locals.take();
  {
    // The announcer's hide before the first reveal: nothing is loaded, nothing is missing.
    lmtest::LogCapture log;
    CEventManager::GetInstancePtr()->SendEvent(100270, nullptr);
    EXPECT_EQ(wildRoots(), nullptr);
    EXPECT_FALSE(log.contains("node not valid")) << log.allText();
  }
  injectWild(9, 0);
  ASSERT_NE(wildRoots(), nullptr);
  EXPECT_TRUE(captionShown("Img_danlaizi_xuanzhong"));
  EXPECT_FALSE(captionShown("Img_shuanglaizi_xuanzhong_tianlaizi"));
  EXPECT_EQ(count(locals.take(), "100236 1 Special/Special_laizixuanze.ogg"), 1);
  cocos2d::ui::LMCardWidget* card = choose->getFlipCard();
  ASSERT_NE(card, nullptr);
  steps(1.2f);
  EXPECT_FALSE(card->getCardData().shape == 5 && card->isLaizi()) << "faces one to four are not the wild card";
  steps(0.4f);
  const cocos2d::CCPoint from = card->getPosition();
  const cocos2d::CCPoint fromWorld = card->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  // The fifth face: the wild card with its mark, under the effect.
  EXPECT_EQ(card->getCardData().shape, 5);
  EXPECT_EQ(card->getCardData().number, 9);
  EXPECT_TRUE(card->isLaizi());
  EXPECT_NE(card->getChildByTag(CRecipientChooseWild::kEffectTag), nullptr);
  EXPECT_EQ(ended(locals.take()), 0);
  // The effect (0.6 s), then the flight to the bar's wild panel (0.5 s), fading.
  steps(0.7f);
  EXPECT_EQ(ended(locals.take()), 0) << "flying";
  EXPECT_LT(card->getOpacity(), 255);
  steps(0.5f);
  const Log heard = locals.take();
  EXPECT_EQ(ended(heard), 1);
  EXPECT_EQ(count(heard, "100268 n1 b0"), 1) << "the announcer goes on";
  cocos2d::ui::Widget* target = control("Panel_dipaiLZ_playing", "Panel_LZBottom_card");
  const cocos2d::CCPoint want = target->getPositionInWorld();
  // Moved by the distance from its origin's place to the target.
  EXPECT_NEAR(card->getPositionX(), from.x + want.x - fromWorld.x, 1.0);
  EXPECT_NEAR(card->getPositionY(), from.y + want.y - fromWorld.y, 1.0);
  EXPECT_FLOAT_EQ(card->getScale(), 0.8f);
  EXPECT_EQ(card->getOpacity(), 0);
  EXPECT_FALSE(choose->getWildRoot()->getOffspringByName("Panel_laizixuanze")->isVisible());
  EXPECT_EQ(barPanel(1, 1)->getCardChildrenCount(), 1) << "the wild card in the bar";
  steps(2.0f);
  EXPECT_EQ(ended(locals.take()), 0) << "once";
}

// The reveal's end draws the hands again with the wild rank. An own play whose cards are still
// flying then lands at once and the table's messages go on, instead of waiting for the
// hand-over bound (the redraw stops the flight, whose own end never comes).
TEST_F(RecipientChooseWildRevealTest, AnOwnPlayStillFlyingWhenTheRevealEndsLandsThen) {
  ASSERT_NE(sitDown(bottomcards::kOneWild), nullptr);
  dealOwnHand({C(4), C(6), C(11)});
  steps(0.5f);
  // A first reveal, to count its frames on this engine.
  locals.take();
  injectWild(9, 0);
  int frames = 0;
  while (ended(locals.take()) == 0 && frames < 600) {
    step();
    ++frames;
  }
  ASSERT_LT(frames, 600) << "the reveal ended";
  steps(0.5f);

  // The same reveal again; the own play is clicked (each click a frame) so that its cards
  // (a 6-frame flight) still fly when the reveal ends two frames later.
  ownTurn(true);
  give->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelLead, true);
  step();
  locals.take();
  lmtest::LogCapture log;
  injectWild(9, 0);
  for (int i = 0; i < frames - 4; ++i) step();
  clickCard(cardIndexOf(C(4)));
  clickOn(give->getCurrentButtonsImage()->getOffspringByName("Btn_chupai"));
  ASSERT_EQ(ended(locals.heard), 0) << "still revealing";
  ASSERT_TRUE(give->isHoldingMessages());
  for (int i = 0; i < 4 && ended(locals.heard) == 0; ++i) {
    ASSERT_TRUE(give->isOwnPlayFlying()) << "the cards fly until the reveal ends";
    step();
  }
  ASSERT_EQ(ended(locals.take()), 1);
  EXPECT_FALSE(give->isOwnPlayFlying()) << "landed by the redraw";
  EXPECT_FALSE(give->isHoldingMessages());
  EXPECT_FALSE(held()) << "the table's messages go on";
  EXPECT_FALSE(log.contains("onHandOverOverdue"));
  ASSERT_NE(handPanel(), nullptr);
  EXPECT_EQ(handPanel()->getCardChildrenCount(), 2) << "the hand without the played card";
}

TEST_F(RecipientChooseWildRevealTest, WithoutTargetOrEffectTheRevealStillEnds) {
  // No target: the end comes with the effect's end.
  ASSERT_NE(sitDown(bottomcards::kClassic), nullptr);
  LMFramework::LMEventParamBase show;
  show.bParam1 = true;
  show.nParam1 = 4;
  show.nParam2 = 1;
  CEventManager::GetInstancePtr()->SendEvent(100269, &show);
  EXPECT_TRUE(captionShown("Img_shuanglaizi_xuanzhong_tianlaizi"));
  steps(1.7f);
  EXPECT_EQ(ended(locals.take()), 0) << "the effect runs";
  steps(0.8f);
  EXPECT_EQ(ended(locals.take()), 1);

  // Without the effect's file: the end comes after the fifth turn.
  lmtest::TempDir broken;
  const std::string folder = broken.path() + "/image/CCB/CCBEffect";
  ASSERT_EQ(std::system(("mkdir -p " + folder).c_str()), 0);
  std::ofstream(folder + "/xuanlaizi.ccbi") << "not a timeline";
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  files->addSearchPath(broken.path().c_str(), true);
  files->purgeCachedEntries();
  ASSERT_NE(sitDown(bottomcards::kOneWild), nullptr);
  locals.take();
  injectWild(9, 0);
  steps(1.3f);
  EXPECT_EQ(ended(locals.take()), 0);
  steps(0.3f);
  EXPECT_EQ(ended(locals.take()), 1) << "right after the fifth turn";
  EXPECT_EQ(choose->getFlipCard()->getCardData().number, 9);
  files->removeSearchPath(broken.path().c_str());
  files->purgeCachedEntries();
}

TEST_F(RecipientChooseWildRevealTest, LeavingDuringARevealRemovesTheLayoutAndTheNextLoadsItAgain) {
  ASSERT_NE(sitDown(bottomcards::kOneWild), nullptr);
  injectWild(9, 0);
  steps(0.5f);
  ASSERT_NE(wildRoots(), nullptr);
  ASSERT_NE(sitDown(bottomcards::kOneWild), nullptr);
  EXPECT_EQ(wildRoots(), nullptr) << "removed with the table";
  locals.take();
  injectWild(5, 0);
  ASSERT_NE(wildRoots(), nullptr);
  steps(3.0f);
  EXPECT_EQ(count(locals.take(), "100267"), 1);
  EXPECT_EQ(choose->getFlipCard()->getCardData().number, 5);
}

TEST_F(RecipientChooseWildRevealTest, ASceneHoldingItsOwnWildLayoutRevealsNothingAndChoosesInIt) {
  // The table's own layout holds a "Panel_laizi" with a list background and nothing else.
  ASSERT_NE(sitDown(bottomcards::kOneWild), nullptr);
  cocos2d::ui::Widget* table = LMGameScene::getGameLayout();
  ASSERT_NE(table, nullptr);
  cocos2d::ui::Layout* own = cocos2d::ui::Layout::create();
  own->setName("Panel_laizi");
  own->setSize(cocos2d::CCSize(960, 640));
  cocos2d::ui::ImageView* background = cocos2d::ui::ImageView::create();
  background->setName("Img_paixing01_laizi");
  background->setPosition(cocos2d::CCPoint(480, 320));
  own->addChild(background);
  table->addChild(own);
  struct Removed {
    cocos2d::ui::Widget* panel;
    ~Removed() { panel->removeFromParent(); }  // the table's layout outlives the test
  } removed{own};

  for (int table = 0; table < 2; ++table) {
    SCOPED_TRACE(table == 0 ? "first table" : "after leaving and sitting down again");
    locals.take();
    injectWild(9, 0);
    EXPECT_EQ(wildRoots(), nullptr) << "nothing loaded into the body";
    EXPECT_EQ(choose->getWildRoot(), own);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(choose->getFlipCard(), nullptr);
    // No reveal area: the reveal ends at once and the announcer goes on.
    const Log heard = locals.take();
    EXPECT_EQ(ended(heard), 1);
    EXPECT_EQ(count(heard, "100268 n1 b0"), 1);
    steps(3.0f);
    EXPECT_EQ(ended(locals.take()), 0) << "once";
    // Leaving the table leaves the layout's own panel in place for the next table.
    ASSERT_NE(sitDown(bottomcards::kOneWild), nullptr);
    EXPECT_EQ(own->getParent(), LMGameScene::getGameLayout());
  }

  // The choice is built in the scene's list background, and runs without a clock.
  selectedAtTable({C(3)}, {});
  opened({{C(4), C(4, 2), 53}, {C(4), 53, 54}}, 3);
  EXPECT_EQ(choose->getWildRoot(), own);
  ASSERT_EQ(choose->getCardTypeItems().size(), 2u);
  EXPECT_EQ(choose->getCardTypeItems()[0]->getParent(), background);
  EXPECT_EQ(highlighted(), std::vector<int>{0});
  steps(5.0f);
  EXPECT_TRUE(chosen(locals.take()).empty()) << "no clock of its own";
  key(40);
  key(13);
  EXPECT_EQ(chosen(locals.take()), Log{"100273 n1 b0"});
  EXPECT_TRUE(choose->getCardTypeItems().empty());
}

}  // namespace
