// The table's notice marquee of each mode: notices filled in the marquee store as the server's
// answer fills it, the table shown and hidden by the scene's own events, engine time stepped,
// the pointer moved onto the strip and links clicked through the window.
#include "Display/InGameMain/Marquee/RecipientInnerMarqueeBase.h"

#include <gtest/gtest.h>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Display/InGameMain/TableChatFixture.h"
#include "Source/GUI/RichElement.h"
#include "support/LogCapture.h"

namespace {

// Drives the table's notice marquee from both ends: the tests fill the shared marquee store, enter
// a table through the chat fixture, then read the strip, the event log and the statistics. A
// notice reaches the strip when the table opens or when the update event arrives, and it is picked
// by the scene flag of the play mode. Timing tests work out one pass from the live widget widths
// and step engine time to just before and just after its end. The notice must therefore already be
// on the strip when its pass is measured.
class InnerMarqueeTest : public tablechat::TableChatFixture {
protected:
  void SetUp() override {
    TableChatFixture::SetUp();
    // The store is a singleton that outlives each test, so it is emptied on both sides of a test
    // to keep one test's notices out of the next.
    marquees()->reset();
  }
  void TearDown() override {
    marquees()->reset();
    TableChatFixture::TearDown();
  }
  static LMMarqueeDataManager* marquees() { return LMMarqueeDataManager::getInstance(); }
  // A notice as the server writes it: markup (a text outside any tag shows nothing).
  static void addNotice(const std::string& text, std::vector<int32_t> flags) {
    auto notice = std::make_unique<MarqueeData>();
    // Text that already starts with a tag is kept as it is, which lets a test pass its own link
    // markup; plain or empty text is wrapped in a font tag.
    notice->strContent = text[0] == '<' ? text : "<font color='#ffffff' size='14'>" + text + "</font>";
    notice->vecSceneFlag = std::move(flags);
    marquees()->m_vecMarqueeItem.push_back(std::move(notice));
  }
  static void updateArrived() {
    CEventManager::GetInstancePtr()->SendEvent(NDisplay::CRecipientMarqueeBase::kEventMarqueeInfo, nullptr);
  }
  cocos2d::ui::Widget* strip() { return control("Pnl_Marquee"); }
  // The notice that scrolls, as its text reads; "" when the strip is idle.
  std::string running() {
    // A hidden strip reads as "" even if it still holds a text, so a non-empty result also proves
    // that the strip is visible.
    cocos2d::ui::RichText* rich = marquee->getRichTextNotice();
    if (!rich || !strip()->isVisible()) return "";
    std::string text;
    for (cocos2d::ui::RichElement* element : rich->getElements()) text += element->getText();
    return text;
  }
  int shownEvents(bool bShown) {
    // Taking the log empties it, so each call counts just the events since the previous take.
    const tablescreen::Log heard = locals.take();
    const std::string line = std::string("100606 n0 b") + (bShown ? "1" : "0");
    return static_cast<int>(std::count(heard.begin(), heard.end(), line));
  }
  // One pass of a notice as the marquee paces it.
  float pass(float stay) {
    // The text travels the strip's width plus its own, then rests. With a strip of 480, a text of
    // 20, speed 50 and stay 2 that is 500 / 50 + 2 = 12 seconds. The width is that of the notice
    // now showing, so measure again after the notice changes.
    return (marquee->getPanelWidth() + marquee->getRichTextNotice()->getContentSize().width) /
               static_cast<float>(marquees()->m_nSpeed > 0 ? marquees()->m_nSpeed : 50) +
           stay;
  }
};

TEST_F(InnerMarqueeTest, EachModeShowsTheNoticesOfItsFlag) {
  struct Case {
    int playMode;
    int flag;
    const char* notice;
  };
  // Modes 0 and 28 share flag 10002. The "match" notice carries two flags, which shows that one
  // matching flag is enough.
  for (const Case& c :
       {Case{0, 10002, "normal"}, Case{28, 10002, "normal"}, Case{4, 10003, "ranked"}, Case{2, 10004, "match"}}) {
    // Without this, the notices of the earlier rounds would pile up in the store.
    marquees()->reset();
    addNotice("lobby", {10000});
    addNotice("normal", {10002});
    addNotice("ranked", {10003});
    addNotice("match", {10004, 10000});
    ASSERT_NE(atTable(c.playMode), nullptr) << c.playMode;
    EXPECT_EQ(marquee->getSceneFlag(), c.flag);
    EXPECT_EQ(running(), c.notice) << c.playMode;
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    EXPECT_FALSE(strip()->isVisible()) << "leaving the table stops the marquee";
  }
}

TEST_F(InnerMarqueeTest, LobbyNoticesNeverShowAndLeaveTheStripIdle) {
  addNotice("lobby only", {10000});
  ASSERT_NE(atTable(), nullptr);
  EXPECT_EQ(running(), "");
  EXPECT_FALSE(strip()->isVisible());
  steps(30.f);
  EXPECT_EQ(running(), "");
}

TEST_F(InnerMarqueeTest, OneNoticeRepeatsEveryPassAndUpdatesWaitTheirTurn) {
  marquees()->m_nSpeed = 80;
  marquees()->m_fStayTime = 2.f;
  addNotice("first", {10002});
  ASSERT_NE(atTable(), nullptr);
  ASSERT_EQ(running(), "first");
  // Drops the event of the first showing, so that the counts below see repeats alone.
  locals.take();
  const float period = pass(2.f);
  EXPECT_EQ(marquee->getPanelWidth(), 480.f);
  EXPECT_GT(marquee->getRichTextNotice()->getContentSize().width, 20.f);
  // Stops 0.2 s short of the pass's end; the next 0.4 s end 0.2 s beyond it.
  steps(period - 0.2f);
  EXPECT_EQ(shownEvents(true), 0);
  steps(0.4f);
  EXPECT_EQ(shownEvents(true), 1) << "the same notice again after (W + T) / speed + stay";
  EXPECT_EQ(running(), "first");
}

TEST_F(InnerMarqueeTest, UpdateWhileScrollingWaitsItsTurn) {
  addNotice("first", {10002});
  addNotice("second", {10002});
  ASSERT_NE(atTable(), nullptr);
  ASSERT_EQ(running(), "first");
  const float period = pass(marquees()->m_fStayTime);
  addNotice("third", {10002});
  updateArrived();
  step();
  EXPECT_EQ(running(), "first") << "an update does not cut the running notice short";
  steps(period);
  EXPECT_EQ(running(), "second");
  // Measured afresh because "second" has its own width and so its own pass length.
  steps(pass(marquees()->m_fStayTime));
  EXPECT_EQ(running(), "third");
}

TEST_F(InnerMarqueeTest, UpdateWhileHiddenStartsAtOnceAndShowingAgainContinues) {
  ASSERT_NE(atTable(), nullptr);
  EXPECT_FALSE(strip()->isVisible());
  addNotice("a", {10002});
  addNotice("b", {10002});
  addNotice("c", {10002});
  updateArrived();
  step();
  EXPECT_EQ(running(), "a");
  CEventManager::GetInstancePtr()->SendEvent(NDisplay::CRecipientInnerMarqueeBase::kEventHide, nullptr);
  step();
  EXPECT_EQ(running(), "");
  EXPECT_FALSE(strip()->isVisible());
  CEventManager::GetInstancePtr()->SendEvent(NDisplay::CRecipientInnerMarqueeBase::kEventShow, nullptr);
  step();
  EXPECT_EQ(running(), "b") << "the notice after the last one shown";
  CEventManager::GetInstancePtr()->SendEvent(NDisplay::CRecipientInnerMarqueeBase::kEventHide, nullptr);
  // No show event is sent here, so reading "c" also means that the update alone brought the strip
  // back.
  updateArrived();
  step();
  EXPECT_EQ(running(), "c") << "an update after a hide starts the cycle again";
}

TEST_F(InnerMarqueeTest, HoveringFreezesTheTextAndDelaysTheNext) {
  marquees()->m_nSpeed = 0;  // not configured: the default pace
  marquees()->m_fStayTime = 1.f;
  addNotice("one", {10002});
  addNotice("two", {10002});
  ASSERT_NE(atTable(), nullptr);
  const float period = pass(1.f);
  EXPECT_GT(period, 1.f) << "speed 0 paces as 50";
  EXPECT_NEAR(period, (480.f + marquee->getRichTextNotice()->getContentSize().width) / 50.f + 1.f, 0.01f);
  steps(1.f);
  // The text shows inside the strip, top to bottom, and the pointer on it freezes it.
  cocos2d::ui::RichText* text = marquee->getRichTextNotice();
  const cocos2d::CCPoint low = text->convertToWorldSpace(cocos2d::CCPointZero);
  const cocos2d::CCPoint high =
      text->convertToWorldSpace(cocos2d::CCPoint(text->getContentSize().width, text->getContentSize().height));
  EXPECT_GE(low.y, strip()->convertToWorldSpace(cocos2d::CCPointZero).y);
  EXPECT_LE(high.y, strip()->convertToWorldSpace(cocos2d::CCPoint(0, strip()->getSize().height)).y);
  moveOnto(text);
  // Scrolling time adds up to 1 + 0.5 + (period - 1.8) = period - 0.3. Had the 3 s hover counted,
  // the clock would stand at period + 2.7 and "two" would already be running.
  const float frozenAt = marquee->getRichTextNotice()->getPositionX();
  steps(3.f);
  EXPECT_EQ(marquee->getRichTextNotice()->getPositionX(), frozenAt);
  moveAway();
  steps(0.5f);
  EXPECT_LT(marquee->getRichTextNotice()->getPositionX(), frozenAt);
  steps(period - 1.8f);  // 0.3 s before the pass ends, counted without the hover
  EXPECT_EQ(running(), "one") << "the pass is delayed by the hover";
  steps(0.6f);
  EXPECT_EQ(running(), "two");
}

TEST_F(InnerMarqueeTest, WelfareLinkGoesToTheUrlCommandsWithItsStatistics) {
  // At 1000 a second the 480 wide strip is crossed in about half a second, and the long stay keeps
  // the link still for the click.
  marquees()->m_nSpeed = 1000;
  marquees()->m_fStayTime = 30.f;
  addNotice("<a href='llcustom@welfare_ui'>welfare centre</a>", {10002});
  ASSERT_NE(atTable(), nullptr);
  steps(1.f);  // resting at the strip's left edge
  moveOnto(strip());
  cocos2d::ui::RichText* rich = marquee->getRichTextNotice();
  ASSERT_NE(rich, nullptr);
  clickAt(windowPoint(rich, 10, rich->getContentSize().height / 2));
  EXPECT_EQ(urls.urls, (std::vector<std::string>{"llcustom@welfare_ui"}));
  EXPECT_EQ(stats, (std::vector<std::string>{"13000 13100", "26000 26015"}));

  // Another link: handed over, no statistic; without the URL commands nothing happens.
  stats.clear();
  marquee->onRichTextClick("llcustom@mail_ui");
  NDisplay::DisplayServices::fakeUrlHandler = nullptr;
  lmtest::LogCapture logs;
  marquee->onRichTextClick("llcustom@welfare_ui");
  // The welfare click and the mail link make two; the call without a handler adds none.
  EXPECT_EQ(urls.urls.size(), 2u);
  EXPECT_EQ(stats, (std::vector<std::string>{"13000 13100"}));
  EXPECT_TRUE(logs.contains("ILMFakeUrlHandler == NULL!"));
}

TEST_F(InnerMarqueeTest, LayoutWithoutTheStripShowsNothingAndSaysSo) {
  addNotice("normal", {10002});
  // The layout is loaded ahead of the table so that the strip can be taken out before the marquee
  // first looks for it.
  LMGameScene::preloadGameLayout(false);
  cocos2d::ui::Widget* panel = strip();
  ASSERT_NE(panel, nullptr);
  cocos2d::CCNode* parent = panel->getParent();
  // Detaching drops the parent's reference; this one keeps the panel alive until it is attached
  // again. The checks in between are EXPECTs, which do not return early, so the release is reached
  // even when one fails.
  panel->retain();
  panel->removeFromParentAndCleanup(false);
  lmtest::LogCapture logs;
  EXPECT_NE(atTable(), nullptr);
  EXPECT_GE(logs.count("CRecipientInnerMarqueeBase::pPanelNotice not found!!!"), 2u);
  EXPECT_EQ(marquee->getRichTextNotice(), nullptr);
  const size_t asked = logs.count("pPanelNotice not found");
  updateArrived();
  EXPECT_GT(logs.count("pPanelNotice not found"), asked) << "logged each time the strip is asked for";
  parent->addChild(panel);
  panel->release();
}

}  // namespace
