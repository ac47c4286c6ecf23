// The in-game tips at the table: the shipped tip layout over body 1, its text and width, five
// seconds of engine time, a second tip replacing the first, the table left while one shows.
#include "Display/InGameMain/RecipientInGameNewbieTipsNormal.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "support/TableScreen.h"

namespace {

// Seats the player at a table whose only panel added here is the tips recipient, then drives it
// purely through events and engine time. The tests look at the widgets under body 1 rather than at
// the recipient's own state.
class InGameNewbieTipsTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    // Set before sitDown below, so the hook is in place when the table is built; tips stays null
    // until it runs.
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      tips = new NDisplay::CRecipientInGameNewbieTipsNormal();
      tips->init(provider);
      provider->addRecipient(tips);
    };
    ASSERT_NE(sitDown(0), nullptr);
  }
  void tip(const std::string& text) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = text;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_INGAME_NEWBIE_TIPS, &param);
    step();
  }
  // Looked up afresh on each call, so it follows the current scene and may be null.
  cocos2d::ui::Widget* body() { return control("Panel_body_1"); }
  // The tips under body 1: the one shown, its first copy and whether a second is there.
  int shownTips() {
    cocos2d::ui::Widget* first =
        body() ? body()->getChildByName(NDisplay::CRecipientInGameNewbieTipsNormal::kPanelName) : nullptr;
    if (!first) return 0;
    // A lookup by name gives one child at a time, so the found tip is renamed to let the recursion
    // reach the next one. Names are put back as the calls return: two tips count 1 + (1 + 0) = 2.
    first->setName("seen");
    const int more = shownTips();
    first->setName(NDisplay::CRecipientInGameNewbieTipsNormal::kPanelName);
    return 1 + more;
  }
  std::string shownText() {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Panel_qingduTips7", "Label_wenzi_tips"));
    // The marker tells a missing label from one with an empty text.
    return label ? label->getStringValue() : "<none>";
  }

  NDisplay::CRecipientInGameNewbieTipsNormal* tips = nullptr;  // owned by the scene
};

TEST_F(InGameNewbieTipsTest, ATipShowsItsTextOverTheTableForFiveSeconds) {
  tip("Play a pair");
  ASSERT_EQ(shownTips(), 1);
  EXPECT_EQ(shownText(), "Play a pair");
  EXPECT_TRUE(control("Panel_qingduTips7")->isVisible());
  // 4.8 seconds stays short of the five; the further 0.4 makes 5.2 and passes them.
  steps(4.8f);
  EXPECT_EQ(shownTips(), 1);
  steps(0.4f);
  EXPECT_EQ(shownTips(), 0);
}

TEST_F(InGameNewbieTipsTest, TheBoxKeepsItsWidthForAShortTextAndGrowsWithALongOne) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case kCases[] = {{"short", "Hi"}, {"long", std::string(90, 'W')}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    tip(c.text);
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Panel_qingduTips7", "Label_wenzi_tips"));
    cocos2d::ui::Widget* box = control("Panel_qingduTips7", "Img_qingdutips");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(box, nullptr);
    const float text = label->getContentSize().width;
    // The box has 60 units of room around the text and a floor of 360, so texts up to 300 wide
    // leave it unchanged.
    EXPECT_FLOAT_EQ(box->getSize().width, std::max(360.f, text + 60.f)) << text;
    EXPECT_FLOAT_EQ(box->getSize().height, 48.f);
    if (c.text.size() > 10) {
      EXPECT_GT(box->getSize().width, 360.f) << "the long text widens the box";
    }
  }
}

TEST_F(InGameNewbieTipsTest, ASecondTipReplacesTheFirstAndStaysItsOwnFiveSeconds) {
  tip("first");
  steps(3.f);
  tip("second");
  EXPECT_EQ(shownTips(), 1);
  EXPECT_EQ(shownText(), "second");
  // Six seconds after the first tip but three after the second: a leftover first timer would have
  // hidden it by now.
  steps(3.f);
  EXPECT_EQ(shownTips(), 1) << "the first tip's timer was cancelled";
  steps(2.2f);
  EXPECT_EQ(shownTips(), 0);
}

TEST_F(InGameNewbieTipsTest, LeavingTheTableRemovesTheTipAndItsTimer) {
  tip("going");
  cocos2d::ui::Widget* table = body();
  // Keeps the body alive after its scene is gone, so its children can still be checked; the
  // release at the end balances it.
  table->retain();
  director()->replaceScene(cocos2d::CCScene::create());
  // replaceScene only queues the new scene; the swap happens as frames run.
  step(2);
  EXPECT_EQ(table->getChildByName(NDisplay::CRecipientInGameNewbieTipsNormal::kPanelName), nullptr);
  EXPECT_FALSE(cocos2d::CCDirector::sharedDirector()->getScheduler()->isScheduled(
      schedule_selector(NDisplay::CRecipientInGameNewbieTipsNormal::onHideTimer), tips));
  table->release();
}

}  // namespace
