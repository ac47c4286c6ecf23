// The welfare centre's notice line as a player sees it: the page opens and its strip runs the
// welfare centre's notices (never the lobby's), scrolling frame by frame and moving on to the
// next notice after each pass; the marquee behaviour is pointed at the welfare centre; the page
// closing hides the strip and drops the running text at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Display/OuterMain/Welfare/RecipientWelfareMarquee.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "Source/GUI/RichElement.h"
#include "support/LogCapture.h"

namespace welfarescreen {
namespace {

using Lines = std::vector<std::string>;

class WelfareMarqueeTest : public WelfareScreenFixture {
protected:
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    marquees()->reset();
    locals.record({NDisplay::CRecipientMarqueeBase::kEventShownOrHidden});
  }
  void TearDown() override {
    marquees()->reset();
    WelfareScreenFixture::TearDown();
  }
  static LMMarqueeDataManager* marquees() { return LMMarqueeDataManager::getInstance(); }
  static void addNotice(const std::string& text, std::vector<int32_t> flags) {
    auto notice = std::make_unique<MarqueeData>();
    notice->strContent = "<font color='#ffffff' size='14'>" + text + "</font>";
    notice->vecSceneFlag = std::move(flags);
    marquees()->m_vecMarqueeItem.push_back(std::move(notice));
  }
  NDisplay::CRecipientWelfareMarquee* marquee() { return panel<NDisplay::CRecipientWelfareMarquee>(); }
  cocos2d::ui::Widget* strip() { return pageWidget("Pnl_Marquee"); }
  std::string running() {
    cocos2d::ui::RichText* rich = marquee() ? marquee()->getRichTextNotice() : nullptr;
    if (!rich || !strip() || !strip()->isVisible()) return "";
    std::string text;
    for (cocos2d::ui::RichElement* element : rich->getElements()) text += element->getText();
    return text;
  }
  int shownEvents(bool shown) {
    const Lines heard = locals.take();
    return static_cast<int>(
        std::count(heard.begin(), heard.end(), std::string("100606 n0,0,0 u0 b") + (shown ? "1" : "0")));
  }
};

TEST_F(WelfareMarqueeTest, TheOpenPageRunsTheWelfareNoticesAndPointsTheBehaviourAtThem) {
  marquees()->m_nSpeed = 100;
  marquees()->m_fStayTime = 1.f;
  addNotice("lobby only", {10000});
  addNotice("welfare one", {10001});
  addNotice("welfare two", {10000, 10001});
  ASSERT_NE(marquee(), nullptr);
  EXPECT_EQ(marquee()->getSceneFlag(), 10001);
  log.clear();
  openCentre();
  EXPECT_EQ(only({"marquee"}), Lines{"marquee 10001"});
  ASSERT_NE(strip(), nullptr);
  EXPECT_TRUE(visible(strip()));
  EXPECT_EQ(running(), "welfare one");
  EXPECT_GE(shownEvents(true), 1);
  // The text scrolls to the left frame by frame.
  cocos2d::ui::RichText* rich = marquee()->getRichTextNotice();
  ASSERT_NE(rich, nullptr);
  float x = rich->getPositionX();
  for (int frame = 0; frame < 5; ++frame) {
    step();
    EXPECT_LT(rich->getPositionX(), x) << "frame " << frame;
    x = rich->getPositionX();
  }
  // One pass later the next welfare notice, never the lobby's.
  const float pass = (marquee()->getPanelWidth() + rich->getContentSize().width) / 100.f + 1.f;
  runFor(pass);
  EXPECT_EQ(running(), "welfare two");
  runFor((marquee()->getPanelWidth() + marquee()->getRichTextNotice()->getContentSize().width) / 100.f + 1.f);
  EXPECT_EQ(running(), "welfare one");
}

TEST_F(WelfareMarqueeTest, ClosingThePageHidesTheStripAndDropsTheTextAtOnce) {
  addNotice("welfare", {10001});
  openCentre();
  ASSERT_EQ(running(), "welfare");
  clickOn(pageWidget("CBtn_Close"));
  runFor(0.2f);
  EXPECT_EQ(marquee()->getRichTextNotice(), nullptr);
  EXPECT_EQ(running(), "");
}

TEST_F(WelfareMarqueeTest, WithoutWelfareNoticesTheStripStaysHidden) {
  addNotice("lobby", {10000});
  openCentre();
  ASSERT_NE(strip(), nullptr);
  EXPECT_FALSE(strip()->isVisible());
  EXPECT_EQ(shownEvents(false), 1);
  EXPECT_EQ(shownEvents(true), 0);
}

TEST_F(WelfareMarqueeTest, WithoutThePageNothingScrollsAndTheReasonIsLogged) {
  addNotice("welfare", {10001});
  lmtest::LogCapture logs;
  CEventManager::GetInstancePtr()->SendEvent(NDisplay::CRecipientWelfareMarquee::kEventShow, nullptr);
  step();
  EXPECT_EQ(marquee()->getPanelNotice(), nullptr);
  EXPECT_EQ(marquee()->getRichTextNotice(), nullptr);
  CEventManager::GetInstancePtr()->SendEvent(NDisplay::CRecipientWelfareMarquee::kEventHide, nullptr);
  EXPECT_TRUE(logs.contains("null ptr! name=getPanelNotice()"));
}

}  // namespace
}  // namespace welfarescreen
