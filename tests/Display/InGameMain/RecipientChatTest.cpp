// The chat area at the table, used as a player uses it: the pickers' buttons and items clicked
// through the window, chat notifications posted as the chat unit posts them, the requests the
// chat unit receives recorded, the history read as the player reads it.
#include "Display/InGameMain/RecipientChat.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/InGameMain/TableChatFixture.h"
#include "Source/GUI/CustomGridView.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamPlayerBean.h"
#include "support/LogCapture.h"

namespace {

// The helpers work the pickers by clicks and read the results from the widgets, so a test sees
// what a player sees. The lists that record requests, statistics and local events come from the
// base fixture; where a test calls take() on the local events, later checks start from an empty
// log.
class RecipientChatTest : public tablechat::TableChatFixture {
protected:
  // The anonymous-match flag sits in a singleton that outlives the test. It is put back here,
  // ahead of the base's teardown, so that a test that sets it, even one that stops at a failed
  // assertion, leaves the pickers usable for the next.
  void TearDown() override {
    LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = false;
    TableChatFixture::TearDown();
  }
  LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  // The index is the place in the list, not the phrase's number, which the item carries as its
  // tag. A missing list or an index past the end gives null, so a test can check that a phrase is
  // absent.
  cocos2d::ui::Widget* phraseItem(unsigned index) {
    cocos2d::ui::CustomListView* list = chat->getVoiceList();
    return list && list->getItems() && index < list->getItems()->count() ? list->getItem(index) : nullptr;
  }
  cocos2d::ui::Widget* emojiItem(int index) {
    return chat->getEmojiGrid() ? chat->getEmojiGrid()->getItem(index) : nullptr;
  }
  // A player's pace: a click right after another at the same place would be a double click.
  void pickPhrase(unsigned index) {
    steps(0.4f);
    clickOn(talk("Btn_kuaijieyu_playing"));
    // The button toggles its picker, so the picker must be closed when this helper is called. A
    // failed ASSERT leaves just the helper, not the calling test; the test runs on and its own
    // checks fail next.
    ASSERT_TRUE(chat->isVoicePanelShown());
    clickOn(phraseItem(index));
  }
  void pickEmoji(int index) {
    steps(0.4f);
    clickOn(talk("Btn_biaoqing_playing"));
    ASSERT_TRUE(chat->isEmojiPanelShown());
    clickOn(emojiItem(index));
  }
  std::string lastLine() {
    const std::vector<std::string> lines = historyTexts();
    // With no lines this gives an empty string, since back() on an empty vector is undefined; the
    // comparison in the test then fails in the ordinary way.
    return lines.empty() ? std::string() : lines.back();
  }
  // The pictures the last history line draws.
  int lastLinePictures() {
    cocos2d::ui::CustomListView* list = chat->getHistoryList();
    if (!list || !list->getItems() || list->getItems()->count() == 0) return 0;
    // A std::function, because the lambda has to call itself by name through the reference
    // capture. It walks the whole subtree, so the depth at which the line keeps its picture does
    // not matter.
    std::function<int(cocos2d::CCNode*)> count = [&](cocos2d::CCNode* node) {
      // A sprite without a texture counts as 0: it is in the tree but draws nothing.
      int n = dynamic_cast<cocos2d::CCSprite*>(node) != nullptr && static_cast<cocos2d::CCSprite*>(node)->getTexture()
                  ? 1
                  : 0;
      cocos2d::CCArray* children = node->getChildren();
      // A node without children may return a null array, hence the test of the pointer before
      // count().
      for (unsigned i = 0; children && i < children->count(); ++i)
        n += count(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
      return n;
    };
    return count(list->getItem(list->getItems()->count() - 1));
  }
  bool bubbleShows(int chair) {
    // isVisible() tells of the node's own flag, not of its parents', so the bubble and its label
    // are asked separately.
    return bubble->getBubble(chair)->isVisible() && bubble->getBubbleLabel(chair)->isVisible();
  }
};

TEST_F(RecipientChatTest, PicksWithTheChannelClosedComeBackAtOnce) {
  ASSERT_NE(atTable(), nullptr);
  EXPECT_TRUE(chat->isLocalChat());
  pickPhrase(0);
  EXPECT_FALSE(chat->isVoicePanelShown()) << "a pick closes its picker";
  EXPECT_EQ(lastLine(), "[房间]林一:你好");
  EXPECT_TRUE(bubbleShows(0));
  EXPECT_EQ(bubble->getBubbleLabel(0)->getStringValue(), "你好");
  pickEmoji(0);
  EXPECT_EQ(lastLine(), "[房间]林一:[Icon/Emoji/emoj_smile.png]");
  // The name in brackets tells which picture the line refers to; the count of textured sprites
  // tells that it was really loaded.
  EXPECT_EQ(lastLinePictures(), 1) << "the emoji's picture is drawn in the line";
  EXPECT_TRUE(bubble->getEmojiImage(0)->isVisible());
  EXPECT_TRUE(requests.empty()) << "nothing asked of the chat unit";
  // One entry for each pick, in order, ending with the number of the picked item: 1 for the first
  // phrase, 11 for the first emoji.
  EXPECT_EQ(stats, (std::vector<std::string>{"24700 24703 1", "24700 24704 11"}));
  EXPECT_FALSE(chat->isCoolingDown()) << "local chats know no cool-down";
}

TEST_F(RecipientChatTest, OpenChannelAsksTheChatUnitOnceEverySixSeconds) {
  ASSERT_NE(atTable(), nullptr);
  // Set before the channel opens, so that both buttons are allowed when the chat takes up the open
  // channel. With a bit missing, the click on that button would open no picker.
  store()->getInGameUserData()->m_dwTalkSwitch = 0x44;  // phrases and emoji allowed
  chatEvent(100148);
  ASSERT_FALSE(chat->isLocalChat());
  // Counted after the channel has opened, so the comparison below measures the pick alone.
  const size_t before = historyTexts().size();
  pickEmoji(1);
  EXPECT_EQ(requests, (std::vector<std::string>{"100264 12"}));
  EXPECT_EQ(historyTexts().size(), before) << "the history waits for the server's notification";
  // Phrases and emoji share one cool-down: the emoji started it, and the phrase 0.4 s later is
  // refused with a line in the history instead of a request.
  pickPhrase(1);
  EXPECT_EQ(requests.size(), 1u) << "within 6 s nothing more goes out";
  EXPECT_EQ(lastLine(), "您的发言过快啦！");
  steps(5.f);
  // The helper's own wait counts: 0.4 + 5.0 + 0.4 = 5.8 s, still too early.
  pickPhrase(0);  // 5.8 s after the first
  EXPECT_EQ(requests.size(), 1u);
  steps(0.6f);
  // Now 5.8 + 0.6 + 0.4 = 6.8 s after the emoji, but 1.0 s after the refused pick. That it goes
  // out shows that a refused pick does not start the six seconds again.
  pickPhrase(0);
  EXPECT_EQ(requests, (std::vector<std::string>{"100264 12", "100263 1"}));

  // The table's channel closes again: picks are echoed.
  chatEvent(100149);
  EXPECT_TRUE(chat->isLocalChat());
  // This comes 0.4 s after a request was sent and is still written at once: the cool-down holds
  // back requests, not local chats.
  pickPhrase(0);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(lastLine(), "[房间]林一:你好");
}

TEST_F(RecipientChatTest, PhraseExcludedInTheSceneIsNeitherListedWrittenNorVoiced) {
  ASSERT_NE(atTable(0), nullptr);
  // The second phrase has to be there first; otherwise an empty list would also give null for the
  // third and pass for an exclusion.
  ASSERT_NE(phraseItem(1), nullptr);
  EXPECT_EQ(phraseItem(2), nullptr) << "phrase 3 excludes scene 1000";
  EXPECT_EQ(phraseItem(0)->getTag(), kHello);
  const size_t before = historyTexts().size();
  // The capture must exist before the notification, or the message it looks for would be missed.
  lmtest::LogCapture logs;
  notify(102, 3, kExcluded);
  EXPECT_EQ(historyTexts().size(), before);
  EXPECT_FALSE(bubble->getBubble(1)->isVisible());
  EXPECT_TRUE(locals.take().empty()) << "no voice";
  EXPECT_TRUE(logs.contains("not found unChatIndex = 3"));
  // The same phrase from the same seat at another table is shown and voiced.
  notify(102, 3, kHello);
  // A listed phrase from the same player gets its line and its voice, so the silence above came
  // from the phrase and not from the sender.
  EXPECT_EQ(lastLine(), "[房间]陈二:你好");
  const tablescreen::Log heard = locals.take();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], "100236 1 Man/Man_Chat_1.ogg");
}

TEST_F(RecipientChatTest, TextChatsAreBoundedPlainTextOfTheNamedPlayer) {
  ASSERT_NE(atTable(), nullptr);
  // In the table of cases, player is the one the notification names, while the uin inside data is
  // the one the message claims. The line appears where the two belong together, as 102 with 10002
  // or 103 with 10003.
  struct Case {
    const char* what;
    int32_t player;
    std::string data;
    int length;
    std::string shown;  // "" for dropped
  };
  const std::string filler(1100, 'x');
  const Case cases[] = {
      {"4 bytes from uin 0", 102, textChat(0, "abcd"), -1, ""},
      {"4 bytes from the seated player", 102, textChat(10002, "abcd"), -1, "[房间]陈二:abcd"},
      {"a tag", 103, textChat(10003, "<b>x</b>"), -1, "[房间]王三:<b>x</b>"},
      {"a uin not the notifying player's", 102, textChat(10003, "hello there"), -1, ""},
      {"a marked message", 102, textChat(10002, "hello there", 0x10000), -1, ""},
      {"a message of kind 1", 102, textChat(10002, "hello there", 0x50), -1, ""},
      {"11 bytes", 102, textChat(10002, "").substr(0, 11), -1, ""},
      {"a text without its end", 102, textChat(10002, filler).substr(0, 1024), 3000,
       "[房间]陈二:" + std::string(1013, 'x')},
  };
  for (const Case& c : cases) {
    // Lines pile up from case to case, so the history is read anew before each notification and a
    // case is judged by what it adds. In the last case the stated length is 3000 for 1024 bytes of
    // data; 1013 characters are shown, and the other 11 bytes are not part of the text.
    const std::vector<std::string> before = historyTexts();
    notify(c.player, 1, 0, c.data, c.length);
    const std::vector<std::string> after = historyTexts();
    if (c.shown.empty()) {
      EXPECT_EQ(after.size(), before.size()) << c.what;
    } else {
      ASSERT_EQ(after.size(), before.size() + 1) << c.what;
      EXPECT_EQ(after.back(), c.shown) << c.what;
    }
  }
  // Chair 2 is the player of the tag case, and no later case writes to that seat. The bubble, like
  // the history, shows the tag as plain characters.
  EXPECT_EQ(bubble->getBubbleLabel(2)->getStringValue(), "<b>x</b>");
}

TEST_F(RecipientChatTest, TalkSwitchAndAnonymousMatchGovernTheButtons) {
  ASSERT_NE(atTable(), nullptr);
  // Compared with the 0x44 that allows both, 0x40 is missing here: phrases stay allowed and emoji
  // are off.
  store()->getInGameUserData()->m_dwTalkSwitch = 0x04;
  chatEvent(100148);
  cocos2d::ui::Widget* emojiButton = talk("Btn_biaoqing_playing");
  EXPECT_FALSE(emojiButton->isBright());
  EXPECT_TRUE(talk("Btn_kuaijieyu_playing")->isBright());
  EXPECT_TRUE(talk("Img_xian_playing_hui")->isVisible());
  EXPECT_FALSE(talk("Img_xian_playing")->isVisible());
  clickOn(emojiButton);
  EXPECT_FALSE(chat->isEmojiPanelShown());
  clickOn(talk("Btn_kuaijieyu_playing"));
  EXPECT_TRUE(chat->isVoicePanelShown());
  steps(0.5f);  // a second click at once would be a double click
  clickOn(talk("Btn_kuaijieyu_playing"));
  EXPECT_FALSE(chat->isVoicePanelShown()) << "the button closes its open picker";

  chatEvent(100149);
  // The switch still holds 0x04, so its bits count only while the channel is open.
  EXPECT_TRUE(emojiButton->isBright()) << "closed channel: both buttons work";
  // No event follows the change: the flag is looked up when a button is clicked.
  LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = true;
  clickOn(talk("Btn_kuaijieyu_playing"));
  clickOn(emojiButton);
  EXPECT_FALSE(chat->isVoicePanelShown());
  EXPECT_FALSE(chat->isEmojiPanelShown());
}

TEST_F(RecipientChatTest, PickersCloseOnAClickElsewhereAndTheHistoryFolds) {
  ASSERT_NE(atTable(), nullptr);
  clickOn(talk("Btn_biaoqing_playing"));
  ASSERT_TRUE(chat->isEmojiPanelShown());
  clickOn(talk("Btn_kuaijieyu_playing"));
  EXPECT_FALSE(chat->isEmojiPanelShown()) << "one picker at a time";
  EXPECT_TRUE(chat->isVoicePanelShown());
  clickAt(cocos2d::CCPoint(100, 300));
  EXPECT_FALSE(chat->isVoicePanelShown());

  // The names run against the effect: CBtn_UnFold hides the history and brings up CBtn_fold, which
  // shows the history again and hides itself.
  clickOn(talk("CBtn_UnFold"));
  EXPECT_FALSE(talk("Panel_liaotianneirong_playing")->isVisible());
  EXPECT_TRUE(talk("CBtn_fold")->isVisible());
  clickOn(talk("CBtn_fold"));
  EXPECT_TRUE(talk("Panel_liaotianneirong_playing")->isVisible());
  EXPECT_FALSE(talk("CBtn_fold")->isVisible());
  tablescreen::Log heard = locals.take();
  // The whole log is compared, so the fold and the unfold send one event each, in this order, and
  // the picker clicks before them send none that is recorded.
  EXPECT_EQ(heard, (tablescreen::Log{"100153", "100154"}));
}

// The phrase picker pops up by its timeline, kept with the layout of the bar that holds it: each
// mode's bar plays its own and grows from a smaller, clear picker to its full size.
TEST_F(RecipientChatTest, ThePhrasePickerPopsUpByItsOwnBarsTimeline) {
  const std::pair<int, const char*> kBars[] = {{0, "Panel_BottomBar_Normal"},
                                               {28, "Panel_BottomBar_Bankrupt"},
                                               {2, "Panel_BottomBar_Challenge"},
                                               {4, "Panel_BottomBar_Competitive"}};
  for (const auto& [playMode, barName] : kBars) {
    ASSERT_NE(atTable(playMode), nullptr) << playMode;
    // The bars use the same names for their buttons and pickers, so both are looked up under the
    // mode's own bar; a search from the table's root could find another bar's.
    cocos2d::ui::Widget* bar = control("Panel_body_1")->getOffspringByName(barName);
    ASSERT_NE(bar, nullptr) << barName;
    cocos2d::ui::Widget* picker = bar->getOffspringByName("Panel_quickchat_playing");
    ASSERT_NE(picker, nullptr) << playMode;
    clickOn(bar->getOffspringByName("Btn_kuaijieyu_playing"));
    ASSERT_TRUE(picker->isVisible()) << playMode;
    steps(0.1f);
    EXPECT_LT(picker->getScaleX(), 1.f) << playMode << ": popping up";
    // The lower bound matters as well: the picker starts a little below its full size, not from
    // nothing.
    EXPECT_GT(picker->getScaleX(), 0.89f) << playMode;
    EXPECT_LT(picker->getOpacity(), 255) << playMode;
    steps(0.3f);
    EXPECT_FLOAT_EQ(picker->getScaleX(), 1.f) << playMode << ": at full size";
    EXPECT_EQ(picker->getOpacity(), 255) << playMode;
    clickAt(cocos2d::CCPoint(100, 300));
    EXPECT_FALSE(picker->isVisible()) << playMode;
    // The director changes scenes at a frame's start, so the steps let the old table go before the
    // next mode's table is built.
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
  }
}

TEST_F(RecipientChatTest, ThePointerHighlightsThePhraseAndTheEmojiUnderIt) {
  ASSERT_NE(atTable(), nullptr);
  auto shown = [](cocos2d::ui::Widget* item, const char* name) {
    cocos2d::ui::Widget* part = item ? item->getOffspringByName(name) : nullptr;
    return part && part->isVisible();
  };
  clickOn(talk("Btn_kuaijieyu_playing"));
  ASSERT_TRUE(chat->isVoicePanelShown());
  ASSERT_NE(phraseItem(1), nullptr);
  // The second item comes first, so that moving back to the first also shows the highlight leaving
  // the item it was on.
  for (unsigned over : {1u, 0u}) {
    moveOnto(phraseItem(over));
    for (unsigned i = 0; i < 2; ++i) {
      EXPECT_EQ(shown(phraseItem(i), "Panel_display02"), i == over) << "over " << over << ", item " << i;
      EXPECT_EQ(shown(phraseItem(i), "Panel_display01"), i != over) << "over " << over << ", item " << i;
    }
  }
  EXPECT_TRUE(requests.empty() && stats.empty()) << "a hover picks nothing";

  clickOn(talk("Btn_biaoqing_playing"));
  ASSERT_TRUE(chat->isEmojiPanelShown());
  ASSERT_NE(emojiItem(1), nullptr);
  for (int over : {1, 0}) {
    moveOnto(emojiItem(over));
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(shown(emojiItem(i), "Img_xuanzhongBQ_playing"), i == over) << "over " << over << ", item " << i;
  }
  EXPECT_TRUE(chat->isEmojiPanelShown()) << "a hover keeps the picker open";
  EXPECT_TRUE(stats.empty());
}

TEST_F(RecipientChatTest, WelcomeResultAndBeanLines) {
  auto& strings = store()->getOuterGameData()->m_mapStringInfo;
  // Three values fill the three %s; the %n and %d behind them have none, and must come out as
  // written instead of being handed to a formatter that would read or write through absent
  // arguments.
  strings[380] = "Welcome to %s (ticket %s, limit %s) %n%d";
  strings[232] = "Relief: %d beans";
  // The angle brackets would be taken for markup by a text that parses tags. The texts are changed
  // before sitting down because the welcome is written as the table opens.
  for (LMOneSceneData& scene : store()->getOuterGameData()->m_vecSceneData) scene.strSceneName = "Happy<room>";
  ASSERT_NE(atTable(), nullptr);
  ASSERT_FALSE(historyTexts().empty());
  EXPECT_EQ(historyTexts().front().rfind("Welcome to Happy<room> (ticket ", 0), 0u) << historyTexts().front();
  EXPECT_NE(historyTexts().front().find("%n%d"), std::string::npos) << "placeholders without values stay text";
  EXPECT_FALSE(talk("Btn_shuru_playing")->isBright());

  const int64_t offsets[3] = {300, -100, 0};
  for (int8_t chair = 0; chair < 3; ++chair) store()->GetPlayerDataByViewChair(chair)->m_n64OffsetBean = offsets[chair];
  // A seat with uin 0 is left out of the sums, although its offset of -100 is still stored.
  store()->GetPlayerDataByViewChair(1)->m_uUin = 0;  // left the table
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RESULT_SAVED, nullptr);
  EXPECT_EQ(lastLine(), "本局结束，结果统计：|林一:+300|王三:0|");
  store()->GetPlayerDataByViewChair(1)->m_uUin = 10002;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RESULT_SAVED, nullptr);
  // The seats are written in the order 0, 2, 1. A gain gets a plus sign, a zero stands without
  // one.
  EXPECT_EQ(lastLine(), "本局结束，结果统计：|林一:+300|王三:0|陈二:-100|");

  const size_t before = historyTexts().size();
  struct Bean {
    int8_t chair;
    int reason;
    int64_t change;
  };
  const int64_t smallest = std::numeric_limits<int64_t>::min();
  // A line needs the own chair 0, reason 14 and a change other than 0, so the first and the last
  // of the five write one. The sign is dropped: -2000 reads 2000. Negating the smallest int64
  // would overflow by one, so it is shown as the largest, 9223372036854775807.
  for (const Bean& b : {Bean{0, 14, -2000}, Bean{1, 14, 500}, Bean{0, 3, 500}, Bean{0, 14, 0}, Bean{0, 14, smallest}}) {
    LMFramework::LMEventParamPlayerBean param;
    param.cViewChair = b.chair;
    param.m_nMoneyChangeReason = b.reason;
    param.n64Change = b.change;
    LMFramework::LMEventManager::GetInstancePtr()->SendEventToHandler(
        LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_REFRESH_PLAYER_BEAN, &param, table()->getHandle(),
        LMFramework::LMEventHandle());
  }
  ASSERT_EQ(historyTexts().size(), before + 2) << "only the own relief";
  EXPECT_EQ(historyTexts()[before], "Relief: 2000 beans");
  EXPECT_EQ(lastLine(), "Relief: 9223372036854775807 beans") << "the smallest amount, clamped";

  // Every line's text lies inside its line, 15 from its left edge, and inside the list across.
  cocos2d::ui::CustomListView* list = chat->getHistoryList();
  // The edges are taken in world coordinates, because the text and the list sit at different
  // depths of the tree and their own positions cannot be compared.
  const float listLeft = list->convertToWorldSpace(cocos2d::CCPointZero).x;
  const float listRight = list->convertToWorldSpace(cocos2d::CCPoint(list->getSize().width, 0)).x;
  for (unsigned i = 0; i < list->getItems()->count(); ++i) {
    cocos2d::ui::Widget* line = list->getItem(i);
    cocos2d::ui::RichText* text = nullptr;
    cocos2d::CCArray* children = line->getChildren();
    for (unsigned j = 0; children && j < children->count() && !text; ++j)
      text = dynamic_cast<cocos2d::ui::RichText*>(children->objectAtIndex(j));
    ASSERT_NE(text, nullptr) << i;
    const cocos2d::CCPoint low = text->convertToWorldSpace(cocos2d::CCPointZero);
    const cocos2d::CCPoint high =
        text->convertToWorldSpace(cocos2d::CCPoint(text->getContentSize().width, text->getContentSize().height));
    // In the line's own units (the table is scaled to the window).
    const cocos2d::CCPoint inLine = line->convertToNodeSpace(low);
    EXPECT_NEAR(inLine.x, 15.f, 0.01f) << i;
    EXPECT_NEAR(inLine.y, 4.f, 0.01f) << i;
    EXPECT_GE(low.x, listLeft) << i;
    EXPECT_LE(high.x, listRight) << i;
  }
}

// Every kind of table welcomes with its own text and sums a round up in its own units.
TEST_F(RecipientChatTest, WelcomeAndResultFollowTheKindOfTable) {
  auto& strings = store()->getOuterGameData()->m_mapStringInfo;
  strings[379] = "Match %s";
  strings[380] = "Room %s";
  // Naming the scene by its mode shows in the welcome which scene's name was taken.
  for (LMOneSceneData& scene : store()->getOuterGameData()->m_vecSceneData)
    scene.strSceneName = "scene" + std::to_string(scene.nPlayMode);
  store()->getChallengeData()->m_strMatchName = "Cup";
  // The scene is added before the loop sits down, so that mode 6 has scene data. Its welcome still
  // names the match, "Cup", and not "scene6".
  LMOneSceneData global;  // a table of the global match
  global.unSceneID = static_cast<uint32_t>(tablekit::ThreeSeats::SceneOf(6));
  global.nPlayMode = 6;
  global.strSceneName = "scene6";
  store()->getOuterGameData()->m_vecSceneData.push_back(global);
  struct Case {
    int mode;
    const char* welcome;
    const char* result;
  };
  // Modes 0 and 4 sum up beans, 28 and 6 scores, and 2 both. Only 2 and 6 write units after the
  // numbers.
  const Case cases[] = {
      {0, "Room scene0", "林一:+300|王三:-5|陈二:0|"},
      {28, "Match scene28", "林一:+20|王三:0|陈二:-20|"},
      {2, "Match scene2", "林一:+300豆,+20分|王三:-5豆,0分|陈二:0豆,-20分|"},
      {6, "Match Cup", "林一:+20分|王三:0分|陈二:-20分|"},
      {4, "Room scene4", "林一:+300|王三:-5|陈二:0|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_NE(atTable(c.mode), nullptr);
    const std::vector<std::string> lines = historyTexts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.welcome);
    // Beans and scores differ at every chair, so a table that took the wrong one of the two would
    // show it. The values go by view chair, and the lines name chair 2 before chair 1.
    const int64_t beans[3] = {300, 0, -5};
    const int64_t scores[3] = {20, -20, 0};
    for (int8_t chair = 0; chair < 3; ++chair) {
      LMPlayerData* player = store()->GetPlayerDataByViewChair(chair);  // all seated
      // The players are filled in again for each table, since a uin of 0 would drop a seat from
      // the result line.
      player->m_uUin = 10001u + static_cast<uint32_t>(chair);
      player->SetNickname(tablekit::ThreeSeats::kSeatNames[chair]);
      store()->GetPlayerDataByViewChair(chair)->m_n64OffsetBean = beans[chair];
      store()->GetPlayerDataByViewChair(chair)->m_n64OffsetScore = scores[chair];
    }
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RESULT_SAVED, nullptr);
    EXPECT_EQ(lastLine(), std::string("本局结束，结果统计：|") + c.result);
    // A match introduction that succeeded welcomes again, on an emptied history.
    LMFramework::LMEventParamBase intro;
    intro.m_nResultID = 1;
    LMFramework::LMEventManager::GetInstancePtr()->SendEventToHandler(
        LM_EV_TP_OTHER_MSG, LM_EV_LGE_MATCH_INTRODUCTION, &intro, table()->getHandle(), LMFramework::LMEventHandle());
    // The two lines are the welcome and the result. The introduction with result 0 below then
    // leaves the welcome alone, which shows that the history was emptied and not just added to.
    EXPECT_EQ(historyTexts().size(), 2u) << "a failed introduction changes nothing";
    intro.m_nResultID = 0;
    LMFramework::LMEventManager::GetInstancePtr()->SendEventToHandler(
        LM_EV_TP_OTHER_MSG, LM_EV_LGE_MATCH_INTRODUCTION, &intro, table()->getHandle(), LMFramework::LMEventHandle());
    EXPECT_EQ(historyTexts(), std::vector<std::string>{c.welcome});
  }
}

}  // namespace
