// The welfare missions popup as a player meets it in the lobby: the welfare zone's "+" opens it
// below the zone with the downloaded missions (mission 1 on top), a second click closes it, a
// click outside closes it and one on its frame does not; a go button closes it and runs the
// mission's command (checked first, then run; from the welfare centre's card button the centre
// is asked to close between the two); the button into the welfare centre; the notice of this
// year's cards that run out within the lead time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/OuterMain/Welfare/RecipientWelfareMissionPoupup.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "engine/ui/Label.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace welfarescreen {
namespace {

using Lines = std::vector<std::string>;
using NDisplay::CRecipientWelfareMissionPoupup;

// 2026-10-05 12:00 and 2026-09-01 12:00 in UTC+8.
constexpr int64_t kOctober5 = 1791172800000LL;
constexpr int64_t kSeptember1 = 1788235200000LL;

std::string Missions(int count) {
  std::string ini = "[Welfare_Mission_Main]\ntitle=Earn cards\nnums=" + std::to_string(count) + "\n";
  for (int i = 1; i <= count; ++i)
    ini += "[Welfare_Mission_" + std::to_string(i) + "]\ntitle=Mission " + std::to_string(i) + "\nicon=m" +
           std::to_string(i) + ".png\ndesc=Do thing %s " + std::to_string(i) + "\nfakeUrl=llcustom@mission_" +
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
  EXPECT_EQ(rows(), (Lines{"Mission 3@0", "Mission 2@100", "Mission 1@200"}));
  cocos2d::ui::Widget* list = inPopup("Panel_ItemContainer");
  EXPECT_FLOAT_EQ(list->getSize().height, 300.0f);
  EXPECT_FLOAT_EQ(list->getPositionY(), -360.0f);
  EXPECT_FLOAT_EQ(inPopup("Img_bg")->getSize().height, 380.0f);
  EXPECT_FLOAT_EQ(inPopup("Img_bg")->getAnchorPoint().x, 0.5f);
  EXPECT_EQ(textOf(popupRoot(), "Label_Title"), "Earn cards");
  EXPECT_TRUE(visible(inPopup("Label_Title")));
  EXPECT_FALSE(visible(inPopup("Label_TitleEx")));
  EXPECT_TRUE(visible(inPopup("CBtn_Welfare")));
  EXPECT_EQ(textOf(goButton("Mission 2")->getWidgetParent(), "Label_Item_desc"), "Do thing %s 2")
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
  tap(goButton("Mission 2"));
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
  tap(goButton("Mission 1"));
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
  outer()->m_mapStringInfo[458] = "expiring:";
  outer()->m_mapStringInfo[459] = "cards";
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
      EXPECT_EQ(textOf(popupRoot(), "Label_Fuka_Tips2"), "expiring:");
      EXPECT_EQ(textOf(popupRoot(), "Label_Fuka_Num"), "12");
      EXPECT_EQ(textOf(popupRoot(), "Label_Fuka_Tips1"), "cards");
      locals.take();
      tap(inPopup("Btn_Fuka_Help"));
      EXPECT_EQ(locals.take(), Lines{"100478 n26,0,0 u0 b0"});
    }
    clickZone();
    ASSERT_EQ(popupRoot(), nullptr);
  }
}

}  // namespace
}  // namespace welfarescreen
