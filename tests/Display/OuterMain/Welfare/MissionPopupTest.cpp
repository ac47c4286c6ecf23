// The welfare missions popup as a player meets it in the lobby: the welfare zone's "+" opens it
// below the zone with the downloaded missions (mission 1 on top), a second click closes it, a
// click outside closes it and one on its frame does not; a go button closes it and runs the
// mission's command (checked first, then run; from the welfare centre's card button the centre
// is asked to close between the two); the button into the welfare centre; the notice of this
// year's cards that run out within the lead time; and the popup drawn in a window of the client's
// size, from the zone and from the welfare centre's card count (LM_WINDOW_SHOTS=<folder> keeps
// the frames as welfare_missions_zone.png and welfare_missions_cards.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Display/OuterMain/Welfare/RecipientWelfareMissionPoupup.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "engine/ui/Label.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace welfarescreen {
namespace {

using Lines = std::vector<std::string>;
using NDisplay::CRecipientWelfareMissionPoupup;

// 2026-10-05 12:00 and 2026-09-01 12:00 in UTC+8.
constexpr int64_t kOctober5 = 1791172800000LL;
constexpr int64_t kSeptember1 = 1788235200000LL;

std::string Missions(int count) {
  std::string ini = "[Welfare_Mission_Main]\ntitle=赚福卡\nnums=" + std::to_string(count) + "\n";
  for (int i = 1; i <= count; ++i)
    ini += "[Welfare_Mission_" + std::to_string(i) + "]\ntitle=任务" + std::to_string(i) + "\nicon=m" +
           std::to_string(i) + ".png\ndesc=去做第%s件事 " + std::to_string(i) + "\nfakeUrl=llcustom@mission_" +
           std::to_string(i) + "\n";
  return ini;
}

class MissionPopupTest : public WelfareScreenFixture {
protected:
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    clock.setWallMs(kSeptember1);
    locals.record({LM_EV_UI_REQUEST_HIDE_WELARE_MAIN, LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA});
    LMCommonInfoManager::getInstance()->m_nFukaExpiredTips = 7776000;
  }
  void TearDown() override {
    LMCommonInfoManager::getInstance()->m_nFukaExpiredTips = 0;
    WelfareScreenFixture::TearDown();
  }
  CRecipientWelfareMissionPoupup* popup() { return panel<CRecipientWelfareMissionPoupup>(); }
  cocos2d::ui::Widget* popupRoot() { return lobby()->getBody(2)->getOffspringByName("Pnl_Welfare_Mission_Main"); }
  cocos2d::ui::Widget* inPopup(const char* name) {
    cocos2d::ui::Widget* root = popupRoot();
    return root ? root->getOffspringByName(name) : nullptr;
  }
  std::string textOf(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  // The rows of the mission list, bottom to top: "title@y".
  Lines rows() {
    Lines out;
    cocos2d::ui::Widget* list = inPopup("Panel_ItemContainer");
    if (!list) return out;
    for (unsigned int i = 0; i < list->getChildrenCount(); ++i) {
      auto* row = dynamic_cast<cocos2d::ui::Widget*>(list->getChildren()->objectAtIndex(i));
      out.push_back(textOf(row, "Label_Item_title") + "@" + std::to_string(static_cast<int>(row->getPositionY())));
    }
    return out;
  }
  cocos2d::ui::Widget* goButton(const char* title) {
    cocos2d::ui::Widget* list = inPopup("Panel_ItemContainer");
    for (unsigned int i = 0; list && i < list->getChildrenCount(); ++i) {
      auto* row = dynamic_cast<cocos2d::ui::Widget*>(list->getChildren()->objectAtIndex(i));
      if (textOf(row, "Label_Item_title") == title) return row->getOffspringByName("Btn_Go");
    }
    return nullptr;
  }
  // The player clicks the welfare zone's "+" of the lobby's top strip.
  void clickZone() {
    tap(control("Button_addFK_main"));
    settle();
  }

  lmtest::ScopedTimeZone zone{"CST-8"};
  lmtest::ScopedClock clock;
};

TEST_F(MissionPopupTest, TheZoneOpensTheMissionsBelowItAndASecondClickClosesThem) {
  m_program.write("Config/Welfare.ini", Missions(3));
  clickZone();
  ASSERT_NE(popupRoot(), nullptr);
  EXPECT_TRUE(popup()->isShown());
  EXPECT_FALSE(popup()->isOpenedForCards());
  EXPECT_EQ(popup()->getExemptCount(), 2u) << "the zone's two controls";
  EXPECT_EQ(rows(), (Lines{"任务3@0", "任务2@100", "任务1@200"}));
  cocos2d::ui::Widget* list = inPopup("Panel_ItemContainer");
  EXPECT_FLOAT_EQ(list->getSize().height, 300.0f);
  EXPECT_FLOAT_EQ(list->getPositionY(), -360.0f);
  EXPECT_FLOAT_EQ(inPopup("Img_bg")->getSize().height, 380.0f);
  EXPECT_FLOAT_EQ(inPopup("Img_bg")->getAnchorPoint().x, 0.5f);
  EXPECT_EQ(textOf(popupRoot(), "Label_Title"), "赚福卡");
  EXPECT_TRUE(visible(inPopup("Label_Title")));
  EXPECT_FALSE(visible(inPopup("Label_TitleEx")));
  EXPECT_TRUE(visible(inPopup("CBtn_Welfare")));
  EXPECT_EQ(textOf(goButton("任务2")->getWidgetParent(), "Label_Item_desc"), "去做第%s件事 2")
      << "a downloaded text is shown as it is";
  // The frame hangs at the zone's anchor.
  const cocos2d::CCPoint anchor = control("Pnl_WelfarePopMission")->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  EXPECT_NEAR(inPopup("Img_bg")->convertToWorldSpace(cocos2d::CCPoint(190, 0)).x, anchor.x, 0.5f);
  EXPECT_EQ(only({"query"}), Lines{"query 256"});
  EXPECT_EQ(locals.take(), (Lines{"100508 n0,0,0 u0 b0", "100478 n26,0,0 u0 b0"}));
  clickZone();
  EXPECT_EQ(popupRoot(), nullptr) << "the trigger toggles";
  EXPECT_FALSE(popup()->isShown());
  clickZone();
  EXPECT_NE(popupRoot(), nullptr);
}

TEST_F(MissionPopupTest, AClickOutsideClosesItAndOneOnTheFrameDoesNot) {
  m_program.write("Config/Welfare.ini", Missions(2));
  clickZone();
  ASSERT_NE(popupRoot(), nullptr);
  clickAt(inPopup("Img_bg"), 0.5f, 0.1f);
  EXPECT_NE(popupRoot(), nullptr);
  EXPECT_TRUE(popup()->isShown());
  clickAt(lobby()->getBody(2), 0.05f, 0.05f);
  EXPECT_EQ(popupRoot(), nullptr);
  EXPECT_FALSE(popup()->isShown());
}

TEST_F(MissionPopupTest, AGoButtonClosesThePopupAndRunsItsCommandAfterTheCheck) {
  m_program.write("Config/Welfare.ini", Missions(3));
  clickZone();
  log.clear();
  locals.take();
  tap(goButton("任务2"));
  EXPECT_EQ(popupRoot(), nullptr);
  EXPECT_EQ(only({"statistic", "go"}),
            (Lines{"statistic 26000 26004", "go llcustom@mission_2 0", "go llcustom@mission_2 1"}));
  EXPECT_TRUE(locals.take().empty()) << "from the zone the centre is not asked to close";
  // From the welfare centre's card button: the centre is asked to close before the command runs.
  openCentre();
  locals.take();
  tap(centre()->getRecipientRoot()->getOffspringByName("Pnl_FukaNum"));
  settle();
  ASSERT_NE(popupRoot(), nullptr);
  EXPECT_TRUE(popup()->isOpenedForCards());
  EXPECT_FALSE(visible(inPopup("CBtn_Welfare")));
  EXPECT_TRUE(visible(inPopup("Label_TitleEx")));
  EXPECT_FALSE(visible(inPopup("Label_Title")));
  EXPECT_FLOAT_EQ(inPopup("Img_bg")->getAnchorPoint().x, 0.7f);
  log.clear();
  locals.take();
  tap(goButton("任务1"));
  EXPECT_EQ(only({"go"}), (Lines{"go llcustom@mission_1 0", "go llcustom@mission_1 1"}));
  Lines heard = locals.take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "100599");
}

TEST_F(MissionPopupTest, TheWelfareButtonLeadsIntoTheCentre) {
  m_program.write("Config/Welfare.ini", Missions(1));
  clickZone();
  log.clear();
  locals.take();
  tap(inPopup("CBtn_Welfare"));
  EXPECT_EQ(popupRoot(), nullptr);
  EXPECT_EQ(only({"statistic 26000 26024"}), Lines{"statistic 26000 26024"});
  const Lines heard = locals.take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "100577");
  EXPECT_TRUE(centre()->isShowing());
}

TEST_F(MissionPopupTest, WithoutMissionsThePopupStaysBareWithoutExplanation) {
  m_program.write("Config/Welfare.ini", Missions(0));
  clickZone();
  ASSERT_NE(popupRoot(), nullptr);
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(locals.take(), Lines{"100508 n0,0,0 u0 b0"}) << "no first-time explanation";
}

TEST_F(MissionPopupTest, TheYearEndNoticeShowsOnlyWhenTheLeadReachesNextYearAndCardsExist) {
  m_program.write("Config/Welfare.ini", Missions(1));
  outer()->m_mapStringInfo[458] = "即将到期：";
  outer()->m_mapStringInfo[459] = "福卡";
  struct Case {
    int64_t now;
    int count;
    bool shown;
  };
  const Case cases[] = {{kOctober5, 12, true}, {kOctober5, 0, false}, {kSeptember1, 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.now) + " " + std::to_string(c.count));
    clock.setWallMs(c.now);
    ItemInfo cards;
    cards.m_nID = NLogic::CBehaviorFuka::kFukaItemID;
    cards.m_nCount = c.count;
    cards.m_nValidTime = static_cast<uint32_t>(c.now / 1000 + 86400);
    fuka->updateFukaItems(c.count ? std::vector<ItemInfo>{cards} : std::vector<ItemInfo>{});
    clickZone();
    ASSERT_NE(popupRoot(), nullptr);
    EXPECT_EQ(visible(inPopup("Panel_Fuka_Year")), c.shown);
    if (c.shown) {
      EXPECT_EQ(textOf(popupRoot(), "Label_Fuka_Tips2"), "即将到期：");
      EXPECT_EQ(textOf(popupRoot(), "Label_Fuka_Num"), "12");
      EXPECT_EQ(textOf(popupRoot(), "Label_Fuka_Tips1"), "福卡");
      locals.take();
      tap(inPopup("Btn_Fuka_Help"));
      EXPECT_EQ(locals.take(), Lines{"100478 n26,0,0 u0 b0"});
    }
    clickZone();
    ASSERT_EQ(popupRoot(), nullptr);
  }
}

// The contrast of two colours (0xRRGGBB) as the accessibility guidelines measure it: 1 for the
// same luminance, 21 for black on white.
double ContrastRatio(int a, int b) {
  auto luminance = [](int rgb) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
      const double c = ((rgb >> (16 - 8 * i)) & 0xff) / 255.0;
      sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class MissionPopupWindowTest : public MissionPopupTest {
protected:
  MissionPopupWindowTest() { m_bWindowed = true; }
};

// Both variants in the client's window: the frame lies in the window, every row, title, go
// button and the notice inside the frame, and each row's text inside its row.
TEST_F(MissionPopupWindowTest, ThePopupAndItsRowsLieInsideTheFrameFromBothTriggers) {
  m_program.write("Config/Welfare.ini", Missions(3));
  outer()->m_mapStringInfo[458] = "今年到期：";
  outer()->m_mapStringInfo[459] = "福卡";
  clock.setWallMs(kOctober5);
  ItemInfo cards;
  cards.m_nID = NLogic::CBehaviorFuka::kFukaItemID;
  cards.m_nCount = 1288;
  cards.m_nValidTime = static_cast<uint32_t>(kOctober5 / 1000 + 86400);
  fuka->updateFukaItems({cards});
  clientWindow();
  using viewinput::WorldBox;
  const cocos2d::CCRect window = WorldBox(lobby()->getBody(2));
  struct Variant {
    const char* shot;
    bool fromCentre;
  };
  for (const Variant& v : {Variant{"welfare_missions_zone.png", false}, Variant{"welfare_missions_cards.png", true}}) {
    SCOPED_TRACE(v.shot);
    if (v.fromCentre) {
      ASSERT_NO_FATAL_FAILURE(openCentreByClicks());
      m_program.write("Config/Welfare.ini", Missions(3));
      tap(centre()->getRecipientRoot()->getOffspringByName("Pnl_FukaNum"));
      settle();
    } else {
      clickZone();
    }
    ASSERT_NE(popupRoot(), nullptr);
    windowtest::Frame frame(m_window.get(), v.shot);
    const cocos2d::CCRect box = WorldBox(inPopup("Img_bg"));
    EXPECT_TRUE(Within(box, window));
    EXPECT_GE(frame.colourAt(inPopup("Img_bg"), 0.5f, 0.5f), 0);
    const char* title = v.fromCentre ? "Label_TitleEx" : "Label_Title";
    EXPECT_TRUE(Within(WorldBox(inPopup(title)), box));
    if (!v.fromCentre) {
      const cocos2d::CCRect button = WorldBox(inPopup("CBtn_Welfare"));
      EXPECT_TRUE(Within(button, box));
      // Clear of the frame's rounded corner (a twentieth of the frame's width at least).
      EXPECT_GE(box.getMaxX() - button.getMaxX(), box.size.width / 20.f);
      EXPECT_GE(box.getMaxY() - button.getMaxY(), box.size.width / 60.f);
    }
    ASSERT_TRUE(visible(inPopup("Panel_Fuka_Year")));
    for (const char* part : {"Label_Fuka_Tips2", "Label_Fuka_Num", "Label_Fuka_Tips1", "Btn_Fuka_Help"}) {
      SCOPED_TRACE(part);
      EXPECT_TRUE(Within(WorldBox(inPopup(part)), box));
    }
    cocos2d::ui::Widget* list = inPopup("Panel_ItemContainer");
    ASSERT_EQ(list->getChildrenCount(), 3u);
    // The notice reads on the frame: its texts' colours against the frame as drawn under a row.
    const int ground =
        frame.colourAt(dynamic_cast<cocos2d::ui::Widget*>(list->getChildren()->objectAtIndex(0)), 0.5f, 0.05f);
    for (const char* part : {"Label_Fuka_Tips2", "Label_Fuka_Num", "Label_Fuka_Tips1"}) {
      SCOPED_TRACE(part);
      const cocos2d::ccColor3B c = inPopup(part)->getColor();
      EXPECT_GE(ContrastRatio(c.r * 65536 + c.g * 256 + c.b, ground), 3.0);
    }
    for (unsigned int i = 0; i < list->getChildrenCount(); ++i) {
      auto* row = dynamic_cast<cocos2d::ui::Widget*>(list->getChildren()->objectAtIndex(i));
      SCOPED_TRACE(textOf(row, "Label_Item_title"));
      const cocos2d::CCRect rowBox = WorldBox(row);
      EXPECT_TRUE(Within(rowBox, box));
      for (const char* part : {"Img_Icon", "Label_Item_title", "Label_Item_desc", "Btn_Go"})
        EXPECT_TRUE(Within(WorldBox(row->getOffspringByName(part)), rowBox)) << part;
    }
    // The frame stays open for a click on it and closes for one beside it.
    clickAt(inPopup("Img_bg"), 0.5f, 0.5f);
    ASSERT_NE(popupRoot(), nullptr);
    if (v.fromCentre) {
      tap(inPopup("Btn_Go"));
    } else {
      clickZone();
    }
    ASSERT_EQ(popupRoot(), nullptr);
  }
}

}  // namespace
}  // namespace welfarescreen
