// The lobby's operating icons as a player meets them: the table "YunyingNew" written where the
// configuration manager finds a downloaded table, the real lobby scene on the shipped layout,
// clicks through the GL view, engine time stepped, the settable clock for the schedules and the
// count-down, the real red-dot reminder display, and the in-app commands, statistics and
// requests in the bench's log.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "Source/GUI/CustomButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/reader/ActionManager.h"
#include "support/LobbyScreen.h"
#include "support/OperatingRowFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace lobbyscreen {
namespace {

using NDisplay::CRecipientOperating;

constexpr char kMission[] = "llcustom@mission_ui";
constexpr char kMail[] = "llcustom@mail_ui";
constexpr char kBag[] = "llcustom@bag_ui";
constexpr char kShop[] = "llcustom@shop_ui~0";
constexpr char kActivity[] = "llcustom@activity_ui";
constexpr char kBank[] = "llcustom@cmd_string_2_cassia~showDialog,Storagetank";
constexpr char kBankQuery[] = "go llcustom@cmd_string_2_cassia~queryInfo,name,Storagetank,useSvrData,1 1";

class OperatingIconsTest : public OperatingRowFixture {
protected:
  void SetUp() override { OperatingRowFixture::SetUp(); }
  void TearDown() override {
    LobbyScreenFixture::TearDown();
    CRemindWareData::getInstance()->clear();
    CBankruptCareInfoManager* care = LMDataManager::GetInstancePtr()->getBankruptCareInfoManager();
    care->setEndTimeStamp(0);
    care->setSceneId(0);
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_nSceneID = 0;
  }
  void writeTable(const std::string& text) { m_program.write("Config/YunyingNew_OL.ini", text); }
  // The table downloaded anew, as the configuration behaviour announces it.
  void tableDownloaded() {
    LMFramework::LMEventParamBase param;
    param.nParam1 = CRecipientOperating::kConfigId;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_CUSTOMCFG_NOTIFY_DOWNLOAD_COMPLETE, &param);
    step();
  }
  CRecipientOperating* operating() { return panel<CRecipientOperating>(); }
  cocos2d::ui::Widget* row() { return control(CRecipientOperating::kRowMain); }
  cocos2d::ui::Widget* column() { return control(CRecipientOperating::kColumn); }
  std::vector<std::string> leftNames() {
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(control(CRecipientOperating::kLeftList));
    std::vector<std::string> out;
    cocos2d::CCArray* items = list ? list->getItems() : nullptr;
    for (unsigned i = 0; items && i < items->count(); ++i)
      out.push_back(static_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i))->getName());
    return out;
  }
  cocos2d::ui::CustomButton* icon(const char* url) {
    return dynamic_cast<cocos2d::ui::CustomButton*>(control(CRecipientOperating::kRowMain, url));
  }
  bool shown(const char* name) {
    cocos2d::ui::Widget* widget = control(name);
    return widget && widget->isVisible();
  }
  // The red-dot notice the reminder display sends for a dot.
  static void redDot(const std::string& name, bool show, int number) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = name;
    param.bParam1 = show;
    param.nParam1 = number;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_NOTIFY_RED_DOT, &param);
  }
  // A reminder item of the red-dot table under that name.
  static TRemindWareItem* remind(const std::string& name, int16_t index) {
    CRemindWareData* data = CRemindWareData::getInstance();
    TRemindWareItem* item = data->createItem();
    item->strName = name;
    data->m_mapIndexToItem[index] = item;
    data->m_mapNameToIndex[name] = index;
    return item;
  }
  static std::string labelText(cocos2d::ui::Widget* widget) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
    return label ? label->getStringValue() : "<no label>";
  }
  // The operations SDK's answer about the bean bank: open, state 2.
  static void answerBank() {
    LMFramework::LMEventParamBase info;
    info.strParam1 = "Storagetank";
    info.nParam2 = 2;
    info.strParam2 = "image/UI/main/yunying/cunqianguan";
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CASSIA_INFO_DATA, &info);
  }
  std::vector<std::string> goes() const { return only({"go ", "statistic 11500", "statistic 29"}); }

  lmtest::ScopedClock clock;
  lmtest::ScopedTimeZone zone{"UTC0"};
};

// Five shown icons with a row of three: the row holds the first three of the sorted list, right
// to left, the column the other two; hidden and unlisted sections take no place. The "more"
// button opens the column, clicks run the icons' commands with their statistics, a touch inside
// the open column keeps it open and any other touch closes it and still reaches its widget.
TEST_F(OperatingIconsTest, TheRowHoldsThreeIconsTheMoreButtonDropsTheRestAndClicksRunTheirCommands) {
  OperatingIcon unlisted = MakeOperatingIcon("llcustom@unlisted", "huodong", 0);
  OperatingIcon over = MakeOperatingIcon("llcustom@over", "huodong", 0);
  over.end = "2017.1.1";
  writeTable(
      OperatingTableText(3, 3,
                         {MakeOperatingIcon(kBag, "beibao", 30), MakeOperatingIcon(kMission, "renwu", 10), unlisted,
                          MakeOperatingIcon(kMail, "youjian", 20), MakeOperatingIcon(kShop, "shangcheng", 40), over,
                          MakeOperatingIcon(kActivity, "huodong", 30)},
                         "1,2,4,5,6,7"));
  locals.record({LM_EV_UIE_BUTTON_CLICKED});
  openLobby();
  CRecipientOperating* panel = operating();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isPlaying());
  EXPECT_EQ(panel->getCfgVersion(), 3);
  // Sorted by key, equal keys in section order; the unlisted section keeps its place.
  std::vector<std::string> sorted;
  for (const NDisplay::OperatingIconItem& item : panel->getPositionInfo()) sorted.push_back(item.IconUrl);
  EXPECT_EQ(sorted, (std::vector<std::string>{"llcustom@unlisted", kMission, kMail, kBag, kActivity, kShop}));

  EXPECT_EQ(ChildWidgetNames(row()), (std::vector<std::string>{kMission, kMail, kBag}));
  EXPECT_EQ(panel->getIconPosX(), (std::vector<int>{400, 328, 256, 184}));
  const float rowX[] = {470, 398, 326};
  for (int i = 0; i < 3; ++i) {
    cocos2d::ui::Widget* button = icon(ChildWidgetNames(row())[static_cast<size_t>(i)].c_str());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition().x, rowX[i]);
    EXPECT_EQ(button->getPosition().y, 0);
    EXPECT_EQ(button->getAnchorPoint().x, 1.f);
    EXPECT_EQ(button->getAnchorPoint().y, 0.f);
  }
  EXPECT_EQ(ChildWidgetNames(column()), (std::vector<std::string>{kActivity, kShop}));
  auto* inColumn = dynamic_cast<cocos2d::ui::Widget*>(column()->getChildByName(kActivity));
  ASSERT_NE(inColumn, nullptr);
  EXPECT_EQ(inColumn->getPosition().x, 5);
  EXPECT_EQ(inColumn->getPosition().y, 70);
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Widget*>(column()->getChildByName(kShop))->getPosition().y, 0);
  EXPECT_EQ(column()->getPosition().y, -140);
  EXPECT_EQ(column()->getSize().width, 80);
  EXPECT_EQ(column()->getSize().height, 210);
  cocos2d::ui::Widget* background = control(CRecipientOperating::kColumnBg);
  EXPECT_EQ(background->getPosition().y, -167);
  EXPECT_EQ(background->getSize().height, 250);
  EXPECT_EQ(background->getSize().width, 71);
  EXPECT_TRUE(shown(CRecipientOperating::kMoreDown));
  EXPECT_FALSE(shown(CRecipientOperating::kColumn));
  EXPECT_FALSE(shown(CRecipientOperating::kMoreUp));

  log.clear();
  clickOn(icon(kMail));
  EXPECT_EQ(goes(), (std::vector<std::string>{"statistic 11500 11501 [3] [0] [0] [0]", "go llcustom@mail_ui 1"}));
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100244 n0,0,0 u0 b0"}));

  clickOn(control(CRecipientOperating::kMoreDown));
  settle(30);
  EXPECT_TRUE(panel->isVertExpanded());
  EXPECT_TRUE(shown(CRecipientOperating::kColumn));
  EXPECT_TRUE(shown(CRecipientOperating::kColumnBg));
  EXPECT_TRUE(shown(CRecipientOperating::kMoreUp));
  EXPECT_FALSE(shown(CRecipientOperating::kMoreDown));
  EXPECT_EQ(column()->getPosition().y, -140) << "the drop ends at the resting place";

  // Inside the column's background, below its icons: the column stays open.
  log.clear();
  clickAt(background, 0.5f, 0.04f);
  EXPECT_TRUE(panel->isVertExpanded());
  EXPECT_TRUE(goes().empty());
  clickOn(dynamic_cast<cocos2d::ui::Widget*>(column()->getChildByName(kShop)));
  EXPECT_EQ(goes(), (std::vector<std::string>{"statistic 11500 11501 [6] [0] [0] [0]",
                                              "statistic 29300 29303 [0] [0] [0] [0] [0]", "go llcustom@shop_ui~0 1"}));
  // A touch elsewhere closes the column and still clicks what it touched.
  log.clear();
  clickOn(icon(kMission));
  EXPECT_FALSE(panel->isVertExpanded());
  EXPECT_FALSE(shown(CRecipientOperating::kColumn));
  EXPECT_TRUE(shown(CRecipientOperating::kMoreDown));
  EXPECT_EQ(goes(), (std::vector<std::string>{"statistic 11500 11501 [2] [0] [0] [0]", "go llcustom@mission_ui 1"}));
}

// Three icons or fewer stand further right, without the "more" button and the column; a table
// without a row capacity sends every icon to the column; the position list is read loosely.
TEST_F(OperatingIconsTest, TheRowsPlacesFollowTheCountAndTheCapacity) {
  writeTable(OperatingTableText(1, 3,
                                {MakeOperatingIcon(kMission, "renwu", 1), MakeOperatingIcon(kMail, "youjian", 2),
                                 MakeOperatingIcon(kBag, "beibao", 3)},
                                "1,,2, 3"));
  openLobby();
  EXPECT_EQ(ChildWidgetNames(row()), (std::vector<std::string>{kMission, kMail, kBag}));
  const float rowX[] = {540, 468, 396};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(icon(ChildWidgetNames(row())[static_cast<size_t>(i)].c_str())->getPosition().x, rowX[i]);
  for (const char* name : {CRecipientOperating::kMoreDown, CRecipientOperating::kMoreUp, CRecipientOperating::kColumn,
                           CRecipientOperating::kColumnBg, CRecipientOperating::kColumnBg1})
    EXPECT_FALSE(shown(name)) << name;

  // The same version changes nothing; a new one without "HorizonCount" fills the column only.
  writeTable(OperatingTableText(1, -1, {MakeOperatingIcon(kMission, "renwu", 1)}, "1"));
  tableDownloaded();
  EXPECT_EQ(ChildWidgetNames(row()).size(), 3u);
  writeTable(OperatingTableText(
      2, -1, {MakeOperatingIcon(kMission, "renwu", 1), MakeOperatingIcon(kMail, "youjian", 2)}, "1,2"));
  tableDownloaded();
  EXPECT_EQ(operating()->getHorizonCount(), 0);
  EXPECT_TRUE(ChildWidgetNames(row()).empty());
  EXPECT_EQ(ChildWidgetNames(column()), (std::vector<std::string>{kMission, kMail}));
  EXPECT_TRUE(shown(CRecipientOperating::kMoreDown));
}

// The yellow-membership icon shows only for a launch from the social platform: the row is laid
// out for the icons that stand in it, whether the rule hides the icon or shows one that the
// table hides by default.
TEST_F(OperatingIconsTest, TheMembershipRuleDecidesBeforeTheRowIsLaidOut) {
  constexpr char kSaffron[] = "llcustom@urlin~/cp/a20161125vip/~576*512";
  struct Case {
    const char* what;
    int platform;
    int saffronDefault;
    std::vector<std::string> row;
    std::vector<float> x;
    bool more;
  };
  const Case cases[] = {
      {"from the platform, the icon comes",
       NovaGameService::kDefaultSocialChannel,
       0,
       {kMission, kSaffron},
       {540, 468},
       false},
      {"elsewhere, the icon goes",
       NovaGameService::kDefaultLobbyChannel,
       1,
       {kMission, kMail, kBag},
       {540, 468, 396},
       false},
  };
  int version = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facade.setPlatformId(c.platform);
    OperatingIcon saffron = MakeOperatingIcon(kSaffron, "huiyuan", 2);
    saffron.defaultShow = c.saffronDefault;
    std::vector<OperatingIcon> icons = {MakeOperatingIcon(kMission, "renwu", 1), saffron};
    if (c.row.size() == 3) {
      icons.push_back(MakeOperatingIcon(kMail, "youjian", 3));
      icons.push_back(MakeOperatingIcon(kBag, "beibao", 4));
    }
    writeTable(OperatingTableText(version++, 3, icons, "1,2,3,4"));
    if (version == 2)
      openLobby();
    else
      tableDownloaded();
    EXPECT_EQ(ChildWidgetNames(row()), c.row);
    for (size_t i = 0; i < c.row.size() && i < c.x.size(); ++i)
      EXPECT_EQ(icon(c.row[i].c_str())->getPosition().x, c.x[i]) << c.row[i];
    EXPECT_TRUE(ChildWidgetNames(column()).empty());
    EXPECT_EQ(shown(CRecipientOperating::kMoreDown), c.more);
  }
}

// The schedule of a section at a set moment (the clock in UTC; 2026-01-04 is a Sunday).
TEST_F(OperatingIconsTest, ASectionShowsOnlyInsideItsDaysDatesAndHours) {
  struct Case {
    const char* what;
    int day0;  // the day of January 2026
    int h, m, sec;
    const char* days;
    const char* time;
    const char* start;
    const char* end;
    bool shown;
  };
  const Case cases[] = {
      {"every day of the years", 1, 0, 0, 0, "1234567", "(0:0:0-23:59:59)", "2016.1.1", "2030.12.31", true},
      {"the last second of a day", 1, 23, 59, 59, "1234567", "(0:0:0-23:59:59)", "2016.1.1", "2030.12.31", true},
      {"7 is Sunday", 4, 9, 0, 0, "7", "(0:0:0-23:59:59)", "2016.1.1", "2030.12.31", true},
      {"0 is Sunday too", 4, 9, 0, 0, "0", "(0:0:0-23:59:59)", "2016.1.1", "2030.12.31", true},
      {"Monday is not Sunday", 5, 9, 0, 0, "7", "(0:0:0-23:59:59)", "2016.1.1", "2030.12.31", false},
      {"the window's end included", 1, 12, 0, 0, "1234567", "(10:0:0-12:0:0)", "2016.1.1", "2030.12.31", true},
      {"a second after the window", 1, 12, 0, 1, "1234567", "(10:0:0-12:0:0)", "2016.1.1", "2030.12.31", false},
      {"the second window", 1, 20, 30, 0, "1234567", "(10:0:0-12:0:0),(20:0:0-21:0:0)", "2016.1.1", "2030.12.31", true},
      {"the first day", 1, 8, 0, 0, "1234567", "(0:0:0-23:59:59)", "2026.1.1", "2026.1.1", true},
      {"the day after the last", 2, 8, 0, 0, "1234567", "(0:0:0-23:59:59)", "2016.1.1", "2026.1.1", false},
      {"no days", 1, 8, 0, 0, "", "(0:0:0-23:59:59)", "2016.1.1", "2030.12.31", false},
      {"no windows", 1, 8, 0, 0, "1234567", "", "2016.1.1", "2030.12.31", false},
  };
  writeTable(OperatingTableText(1, 3, {}, ""));
  openLobby();
  int ver = 10;
  for (const Case& c : cases) {
    clock.setWallMs(lmtest::EpochSecondsInZone(0, 2026, 1, c.day0, c.h, c.m, c.sec) * 1000);
    LMServersTime::getInstance()->setServersTime(static_cast<int>(lm::WallMs() / 1000));
    OperatingIcon mission = MakeOperatingIcon(kMission, "renwu", 1);
    mission.day = c.days;
    mission.time = c.time;
    mission.start = c.start;
    mission.end = c.end;
    writeTable(OperatingTableText(++ver, 3, {mission, MakeOperatingIcon(kMail, "youjian", 2)}, "1,2"));
    tableDownloaded();
    EXPECT_EQ(icon(kMission) != nullptr, c.shown) << c.what;
    EXPECT_NE(icon(kMail), nullptr) << c.what;
  }
}

// Red dots: the reminder display lights the icons' dots after every build (with their numbers),
// a dot of a column icon lights the "more" button, a dot of the table's name changes nothing in
// the lobby, and a click reports the dot and its number.
TEST_F(OperatingIconsTest, TheReminderLightsTheIconsDotsAndTheMoreButtonStandsForTheColumn) {
  TRemindWareItem* mail = remind(std::string(kMail) + "_RedDot_ForYunying", 1);
  mail->bOperateShow = true;
  mail->nCount = 5;
  writeTable(OperatingTableText(1, 2,
                                {MakeOperatingIcon(kMail, "youjian", 1), MakeOperatingIcon(kMission, "renwu", 2),
                                 MakeOperatingIcon(kBag, "beibao", 3)},
                                "1,2,3"));
  openLobby();
  cocos2d::ui::CustomButton* button = icon(kMail);
  ASSERT_NE(button, nullptr);
  cocos2d::CCNode* dot = button->getRedDotNode();
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->isVisible()) << "the reminder answered the build's full check";
  auto* badge = dynamic_cast<cocos2d::ui::Widget*>(dot->getChildByTag(CRecipientOperating::kBadgeTag));
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(labelText(dynamic_cast<cocos2d::ui::Widget*>(badge->getChildByTag(CRecipientOperating::kBadgeTag))), "5");
  EXPECT_FALSE(icon(kMission)->getRedDotNode()->isVisible());
  log.clear();
  clickOn(button);
  EXPECT_EQ(goes().front(), "statistic 11500 11501 [1] [1] [1] [0]");

  // A number below 1: the dot without its number.
  redDot(std::string(kMail) + "_RedDot_ForYunying", true, 0);
  EXPECT_TRUE(dot->isVisible());
  EXPECT_FALSE(badge->isVisible());
  redDot(std::string(kMail) + "_RedDot_ForYunying", false, 7);
  EXPECT_FALSE(dot->isVisible());
  // The table's suffix names no dot of the lobby.
  redDot(std::string(kMail) + "_RedDot_ForYunyingPlaying", true, 1);
  EXPECT_FALSE(icon(kMail)->getRedDotNode()->isVisible());

  // The bag sits in the closed column: its dot lights the "more" button until it goes out.
  auto* bag = dynamic_cast<cocos2d::ui::CustomButton*>(column()->getChildByName(kBag));
  ASSERT_NE(bag, nullptr);
  EXPECT_FALSE(shown(CRecipientOperating::kMoreRedDot));
  redDot(std::string(kBag) + "_RedDot_ForYunying", true, 2);
  EXPECT_TRUE(bag->getRedDotNode()->isVisible());
  EXPECT_TRUE(shown(CRecipientOperating::kMoreRedDot));
  redDot(std::string(kMission) + "_RedDot_ForYunying", false, 0);
  EXPECT_TRUE(shown(CRecipientOperating::kMoreRedDot)) << "a row icon never changes the more button";
  redDot(std::string(kBag) + "_RedDot_ForYunying", false, 0);
  EXPECT_FALSE(shown(CRecipientOperating::kMoreRedDot));
  // Every icon carries its hidden bubble under the lobby's name.
  cocos2d::ui::Widget* bubble = button->getChildByName((std::string(kMail) + "_Bubble_ForYunying").c_str());
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(bubble->isVisible());
}

// The "more" button's dot stands for the column as it is now: when a rebuild takes the dotted
// icon out of the column (hidden, or moved up into the row) the dot goes, and the dots the
// column still holds light it again.
TEST_F(OperatingIconsTest, TheMoreButtonsDotFollowsTheColumnThroughRebuilds) {
  TRemindWareItem* bag = remind(std::string(kBag) + "_RedDot_ForYunying", 1);
  bag->bOperateShow = true;
  writeTable(OperatingTableText(1, 1,
                                {MakeOperatingIcon(kMail, "youjian", 1), MakeOperatingIcon(kMission, "renwu", 2),
                                 MakeOperatingIcon(kBag, "beibao", 3)},
                                "1,2,3"));
  openLobby();
  ASSERT_EQ(ChildWidgetNames(column()), (std::vector<std::string>{kMission, kBag}));
  EXPECT_TRUE(shown(CRecipientOperating::kMoreRedDot));

  struct Step {
    const char* command;
    int show;
    std::vector<std::string> row;
    std::vector<std::string> column;
    bool moreDot;
  };
  const Step steps[] = {
      // The dotted bag leaves: the mission icon left in the column has no dot.
      {kBag, 0, {kMail}, {kMission}, false},
      // It comes back into the column with its dot.
      {kBag, 1, {kMail}, {kMission, kBag}, true},
      // The mail icon goes, the mission icon moves up, the bag stays below with its dot.
      {kMail, 0, {kMission}, {kBag}, true},
      // The mission icon goes too: the bag moves up into the row, the column is empty.
      {kMission, 0, {kBag}, {}, false},
      // The mail icon returns: the bag is pushed down again and its dot lights the button.
      {kMail, 1, {kMail}, {kBag}, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.command) + (step.show ? " shown" : " hidden"));
    LMFramework::LMEventParamBase request;
    request.nParam1 = step.show;
    request.strParam1 = step.command;
    lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &request);
    EXPECT_EQ(ChildWidgetNames(row()), step.row);
    EXPECT_EQ(ChildWidgetNames(column()), step.column);
    EXPECT_EQ(shown(CRecipientOperating::kMoreRedDot), step.moreDot);
  }
}

// An icon with an idle animation draws its dot in the animation, and the button holds its own
// dot node hidden while it runs: the dot is on all the same, for the "more" button it lights and
// for the click's statistic.
TEST_F(OperatingIconsTest, AnIconWhoseAnimationDrawsItsDotStillCountsAsDotted) {
  TRemindWareItem* bag = remind(std::string(kBag) + "_RedDot_ForYunying", 1);
  bag->bOperateShow = true;
  OperatingIcon animated = MakeOperatingIcon(kBag, "beibao", 2);
  animated.ccb = "jingdian";
  writeTable(OperatingTableText(1, 1, {MakeOperatingIcon(kMail, "youjian", 1), animated}, "1,2"));
  openLobby();
  auto* button = dynamic_cast<cocos2d::ui::CustomButton*>(column()->getChildByName(kBag));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->getNormalCCBNode(), nullptr) << "the idle animation loads";
  EXPECT_TRUE(button->getNormalCCBEnable()) << "the reminder started it";
  EXPECT_TRUE(button->isRedDotVisible());
  EXPECT_FALSE(button->getRedDotNode()->isVisible()) << "the animation shows the dot";
  EXPECT_TRUE(shown(CRecipientOperating::kMoreRedDot));

  clickOn(control(CRecipientOperating::kMoreDown));
  settle(30);
  log.clear();
  clickOn(button);
  EXPECT_EQ(goes().front(), "statistic 11500 11501 [2] [1] [0] [0]");

  redDot(std::string(kBag) + "_RedDot_ForYunying", false, 0);
  EXPECT_FALSE(button->getNormalCCBEnable());
  EXPECT_FALSE(shown(CRecipientOperating::kMoreRedDot));
}

// A rebuild that leaves no icon for the column closes it: the next touch, or the main page
// leaving, brings back no "more" button, and when the column fills again it waits closed.
TEST_F(OperatingIconsTest, AColumnLeftWithoutIconsClosesAndTheMoreButtonStaysAway) {
  writeTable(OperatingTableText(1, 1, {MakeOperatingIcon(kMail, "youjian", 1), MakeOperatingIcon(kMission, "renwu", 2)},
                                "1,2"));
  openLobby();
  clickOn(control(CRecipientOperating::kMoreDown));
  settle(30);
  ASSERT_TRUE(operating()->isVertExpanded());

  LMFramework::LMEventParamBase request;
  request.nParam1 = 0;
  request.strParam1 = kMission;
  lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &request);
  ASSERT_EQ(ChildWidgetNames(column()), std::vector<std::string>{});
  EXPECT_FALSE(operating()->isVertExpanded());
  EXPECT_FALSE(shown(CRecipientOperating::kMoreDown));
  EXPECT_FALSE(shown(CRecipientOperating::kMoreUp));

  log.clear();
  clickOn(icon(kMail));
  EXPECT_EQ(goes().back(), "go llcustom@mail_ui 1");
  EXPECT_FALSE(shown(CRecipientOperating::kMoreDown)) << "no \"more\" button without a column";
  LMFramework::LMEventParamBase away;
  away.bParam1 = false;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, &away);
  EXPECT_FALSE(shown(CRecipientOperating::kMoreDown));

  request.nParam1 = 1;
  lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &request);
  EXPECT_EQ(ChildWidgetNames(column()), std::vector<std::string>{kMission});
  EXPECT_TRUE(shown(CRecipientOperating::kMoreDown));
  EXPECT_FALSE(shown(CRecipientOperating::kColumn)) << "the column comes back closed";
}

// Other panels and the operations SDK switch icons: a request applies to the first icon with
// its command and is used up; one for a command no icon carries waits for the next table.
TEST_F(OperatingIconsTest, ShowAndHideRequestsSwitchTheFirstIconWithTheirCommand) {
  writeTable(OperatingTableText(1, 4,
                                {MakeOperatingIcon(kMission, "renwu", 1), MakeOperatingIcon(kMail, "youjian", 2),
                                 MakeOperatingIcon(kMail, "youjian", 3)},
                                "1,2,3"));
  openLobby();
  ASSERT_EQ(ChildWidgetNames(row()), (std::vector<std::string>{kMission, kMail, kMail}));
  LMFramework::LMEventParamBase hide;
  hide.nParam1 = 0;
  hide.strParam1 = kMail;
  lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &hide);
  EXPECT_EQ(ChildWidgetNames(row()), (std::vector<std::string>{kMission, kMail}));
  EXPECT_TRUE(operating()->getShowRequests().empty());

  // The operations SDK closes the mission icon through the same request.
  LMFramework::LMEventParamBase cassia;
  cassia.bParam1 = false;
  cassia.strParam1 = kMission;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, &cassia);
  EXPECT_EQ(ChildWidgetNames(row()), (std::vector<std::string>{kMail}));

  // Two requests for a command not shown yet leave one, applied when the table brings it.
  hide.strParam1 = kBag;
  lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &hide);
  lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &hide);
  ASSERT_EQ(operating()->getShowRequests().size(), 1u);
  writeTable(OperatingTableText(2, 4, {MakeOperatingIcon(kBag, "beibao", 1), MakeOperatingIcon(kShop, "shangcheng", 2)},
                                "1,2"));
  tableDownloaded();
  EXPECT_EQ(ChildWidgetNames(row()), (std::vector<std::string>{kShop}));
  EXPECT_TRUE(operating()->getShowRequests().empty());
}

// The bean bank's icon takes its picture and its visibility from the operations SDK's answer,
// which also hands its red point to the reminder; without an answer within a second it goes.
TEST_F(OperatingIconsTest, TheBeanBankFollowsTheOperationsAnswerOrGoesWithoutOne) {
  TRemindWareItem* point = remind(std::string(kBank) + "_RedDot_ForYunying", 1);
  OperatingIcon bank = MakeOperatingIcon(kBank, "cunqianguan1", 1);
  bank.aux = "Storagetank";
  writeTable(OperatingTableText(1, 4, {bank, MakeOperatingIcon(kMission, "renwu", 2)}, "1,2"));
  enterLobby();
  EXPECT_EQ(std::count(log.begin(), log.end(), kBankQuery), 1);
  ASSERT_NE(icon(kBank), nullptr);
  EXPECT_EQ(icon(kBank)->getUserDataInt(), 1u) << "the state is the picture's last digit";

  struct Answer {
    int result;
    int status;
    bool shown;
  };
  for (const Answer& a : {Answer{0, 2, true}, Answer{0, 0, false}, Answer{1, 2, false}, Answer{0, 1, true}}) {
    LMFramework::LMEventParamBase info;
    info.strParam1 = "Storagetank";
    info.nParam1 = a.result;
    info.nParam2 = a.status;
    info.strParam2 = "image/UI/main/yunying/cunqianguan";
    info.bParam1 = true;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CASSIA_INFO_DATA, &info);
    ASSERT_EQ(icon(kBank) != nullptr, a.shown) << a.result << "/" << a.status;
    EXPECT_EQ(operating()->getPositionInfo()[0].IconRes,
              "image/UI/main/yunying/cunqianguan" + std::to_string(a.status));
    if (a.shown) {
      EXPECT_EQ(icon(kBank)->getUserDataInt(), static_cast<unsigned>(a.status));
      EXPECT_TRUE(icon(kBank)->getRedDotNode()->isVisible()) << "the red point reached the icon";
    }
  }
  EXPECT_TRUE(point->bOperateShow);
  // Answers about other functions change nothing.
  LMFramework::LMEventParamBase other;
  other.strParam1 = "Elsewhere";
  other.nParam1 = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CASSIA_INFO_DATA, &other);
  ASSERT_NE(icon(kBank), nullptr);
  EXPECT_EQ(operating()->getPositionInfo()[0].IconRes, "image/UI/main/yunying/cunqianguan1");
  // A new table asks again; after a second without an answer the icon goes, its state 0.
  log.clear();
  writeTable(OperatingTableText(2, 4, {bank, MakeOperatingIcon(kMission, "renwu", 2)}, "1,2"));
  tableDownloaded();
  EXPECT_EQ(std::count(log.begin(), log.end(), kBankQuery), 1);
  ASSERT_NE(icon(kBank), nullptr);
  step(30);
  EXPECT_NE(icon(kBank), nullptr) << "half a second";
  step(40);
  EXPECT_EQ(icon(kBank), nullptr);
  EXPECT_EQ(operating()->getPositionInfo()[0].IconRes, "0");
}

// Beans added to the bank: a copy of the bank's button floats over it in the third body with
// the count; the result panel plays the animation, after which the bank is asked again and the
// copy stays or goes as the result panel says.
TEST_F(OperatingIconsTest, BeansAddedFloatTheBanksCopyAndItsAnimationRunsWithTheResultPanel) {
  outer()->m_mapStringInfo[CRecipientOperating::kStrAddedBeans] = "+%s";
  OperatingIcon bank = MakeOperatingIcon(kBank, "cunqianguan2", 1);
  bank.aux = "Storagetank";
  writeTable(OperatingTableText(1, 4, {bank, MakeOperatingIcon(kMission, "renwu", 2)}, "1,2"));
  enterLobby();
  answerBank();
  LMFramework::LMEventParamBase added;
  added.nParam1 = 500;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_STORAGE_TANK_ADD, &added);
  cocos2d::ui::Widget* body = control("Panel_body_3");
  ASSERT_NE(body, nullptr);
  auto* floating = dynamic_cast<cocos2d::ui::Button*>(body->getChildByName(kBank));
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating, operating()->getResultStorageTank());
  EXPECT_TRUE(floating->isVisible());
  const cocos2d::CCPoint over = floating->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  const cocos2d::CCPoint bankAt = icon(kBank)->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  EXPECT_NEAR(over.x, bankAt.x, 0.5f);
  EXPECT_NEAR(over.y, bankAt.y, 0.5f);
  cocos2d::ui::Widget* count = floating->getChildByName(CRecipientOperating::kStorageTankLabel);
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(labelText(count), "+500");
  EXPECT_FALSE(count->isVisible()) << "shown by the result panel";
  ASSERT_NE(operating()->getStorageTankAni(), nullptr);
  EXPECT_FALSE(operating()->getStorageTankAni()->isPlaying());

  log.clear();
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_PANEL, nullptr);
  EXPECT_TRUE(count->isVisible());
  ASSERT_NE(operating()->getStorageTankAni(), nullptr);
  EXPECT_TRUE(operating()->getStorageTankAni()->isPlaying());
  settle(60 * 2);
  EXPECT_NE(operating()->getStorageTankAni(), nullptr) << "the button shakes until 3.1 s";
  settle(90);
  EXPECT_EQ(operating()->getStorageTankAni(), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), kBankQuery), 1) << "the bank is asked again";
  EXPECT_TRUE(floating->isVisible()) << "the result panel is still up";
  answerBank();

  // The result panel done while the next animation plays: the copy goes at its end.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_STORAGE_TANK_ADD, &added);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_PANEL, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
  EXPECT_TRUE(floating->isVisible());
  ASSERT_NE(operating()->getStorageTankAni(), nullptr);
  EXPECT_TRUE(operating()->getStorageTankAni()->isPlaying());
  settle(60 * 3);
  answerBank();
  settle(60);
  EXPECT_EQ(operating()->getStorageTankAni(), nullptr);
  EXPECT_FALSE(floating->isVisible());
  EXPECT_EQ(body->getChildByName(kBank), floating) << "one copy for the scene";
}

// The floating copy is made only when beans reach the bank: a result panel done without that has
// nothing to hide and nothing to report; a copy that was due and could not be made (no third
// body to float it in) is reported when the result panel is done.
TEST_F(OperatingIconsTest, TheResultPanelsEndReportsTheBanksCopyOnlyWhenOneWasDue) {
  OperatingIcon bank = MakeOperatingIcon(kBank, "cunqianguan2", 1);
  bank.aux = "Storagetank";
  writeTable(OperatingTableText(1, 4, {bank, MakeOperatingIcon(kMission, "renwu", 2)}, "1,2"));
  enterLobby();
  answerBank();
  lmtest::LogCapture capture;
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_PANEL, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
  EXPECT_EQ(operating()->getResultStorageTank(), nullptr);
  EXPECT_EQ(capture.count("null ptr!"), 0u);

  ASSERT_NE(control("Panel_body_3"), nullptr);
  control("Panel_body_3")->removeFromParent();
  LMFramework::LMEventParamBase added;
  added.nParam1 = 500;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_STORAGE_TANK_ADD, &added);
  EXPECT_EQ(capture.count("null ptr! name=Panel_body_3"), 1u);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_PANEL, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
  EXPECT_EQ(capture.count("null ptr! name=m_pBtnResultStorageTank"), 1u);
}

// The bean field's entry heads the left list while its offer is open, counting down; at zero the
// offer is asked for once, a closed offer asks for its reward, and a click enters the field.
TEST_F(OperatingIconsTest, TheBeanFieldEntryCountsDownAsksAgainAtZeroAndEntersTheField) {
  writeTable(OperatingTableText(1, 4, {MakeOperatingIcon(kMission, "renwu", 1)}, "1",
                                {MakeOperatingIcon(kMail, "youjian", 1), MakeOperatingIcon(kBag, "beibao", 2)}));
  locals.record({LM_EV_UI_CHECK_REQUEST_TAODOU_REWARD, LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING});
  openLobby();
  EXPECT_EQ(leftNames(), (std::vector<std::string>{"Pnl13", "Pnl14"}));
  EXPECT_NE(control("Pnl13", kMail), nullptr) << "the entry's button is named its command";

  CBankruptCareInfoManager* care = LMDataManager::GetInstancePtr()->getBankruptCareInfoManager();
  const int now = LMServersTime::getInstance()->calcCurServersTime();
  care->setTaoDouStatus(1);
  care->setEndTimeStamp(now + 90);
  care->setSceneId(2777);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_TAODOU_ENTRANCE, nullptr);
  EXPECT_EQ(leftNames(), (std::vector<std::string>{"pnl_Taodou", "Pnl13", "Pnl14"}));
  cocos2d::ui::Widget* countDown = control("pnl_Taodou", CRecipientOperating::kLeftCountDown);
  ASSERT_NE(countDown, nullptr);
  EXPECT_TRUE(countDown->isVisible());
  EXPECT_EQ(labelText(countDown), "00:01:30");
  clock.advance(1000);
  step(61);
  EXPECT_EQ(labelText(countDown), "00:01:29");
  log.clear();
  clock.advance(89000);
  step(61);
  EXPECT_EQ(labelText(countDown), "00:00:00");
  clock.advance(5000);
  step(61 * 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "query 512"), 1) << "asked once, then the count-down stopped";

  // A click sends the loading request and enters the field's scene.
  clickOn(control("pnl_Taodou", CRecipientOperating::kLeftButton));
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100337"}));
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID(), 2777);

  // The offer over: its reward is asked for and the entry goes.
  care->setTaoDouStatus(2);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_TAODOU_ENTRANCE, nullptr);
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100610"}));
  EXPECT_EQ(leftNames(), (std::vector<std::string>{"Pnl13", "Pnl14"}));

  // An offer already over when it is shown counts nothing.
  lmtest::LogCapture logs;
  care->setTaoDouStatus(1);
  care->setEndTimeStamp(now - 10);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_TAODOU_ENTRANCE, nullptr);
  EXPECT_EQ(labelText(control("pnl_Taodou", CRecipientOperating::kLeftCountDown)), "00:00:00");
  EXPECT_TRUE(logs.contains("CRecipientOperating::startCountDownTimer, leftTime == 0"));
  log.clear();
  step(61 * 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "query 512"), 0);
}

// The offer's news while the player is away from the lobby (in the bean field's own table, for
// one) do not reach the lobby's panel: coming back, its entry follows the offer the store holds.
TEST_F(OperatingIconsTest, BackInTheLobbyTheBeanFieldEntryFollowsTheOfferAsItIsNow) {
  writeTable(OperatingTableText(1, 4, {MakeOperatingIcon(kMission, "renwu", 1)}, "1",
                                {MakeOperatingIcon(kMail, "youjian", 1)}));
  locals.record({LM_EV_UI_CHECK_REQUEST_TAODOU_REWARD});
  LMOuterMainScene* first = openLobby();
  CBankruptCareInfoManager* care = LMDataManager::GetInstancePtr()->getBankruptCareInfoManager();
  care->setTaoDouStatus(1);
  care->setEndTimeStamp(LMServersTime::getInstance()->calcCurServersTime() + 90);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_TAODOU_ENTRANCE, nullptr);
  ASSERT_EQ(leftNames(), (std::vector<std::string>{"pnl_Taodou", "Pnl13"}));

  struct Away {
    const char* what;
    int status;
    int endIn;
    std::vector<std::string> left;
    const char* label;
    const char* labelASecondLater;
  };
  const Away cases[] = {
      {"the offer ended", 2, 0, {"Pnl13"}, nullptr, nullptr},
      {"a new offer came", 1, 300, {"pnl_Taodou", "Pnl13"}, "00:05:00", "00:04:59"},
      {"the offer was prolonged", 1, 600, {"pnl_Taodou", "Pnl13"}, "00:10:00", "00:09:59"},
      {"no offer at all", 0, 0, {"Pnl13"}, nullptr, nullptr},
  };
  for (const Away& away : cases) {
    SCOPED_TRACE(away.what);
    director()->replaceScene(cocos2d::CCScene::create());
    step();
    ASSERT_EQ(lobby(), nullptr);
    care->setTaoDouStatus(away.status);
    care->setEndTimeStamp(LMServersTime::getInstance()->calcCurServersTime() + away.endIn);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_TAODOU_ENTRANCE, nullptr);
    ASSERT_EQ(enterLobby(), first) << "the cached lobby comes back";
    EXPECT_EQ(leftNames(), away.left);
    if (!away.label) continue;
    EXPECT_EQ(labelText(control("pnl_Taodou", CRecipientOperating::kLeftCountDown)), away.label);
    clock.advance(1000);
    step(61);
    EXPECT_EQ(labelText(control("pnl_Taodou", CRecipientOperating::kLeftCountDown)), away.labelASecondLater);
  }
  EXPECT_TRUE(locals.take().empty()) << "the panel that heard of the ended offer asks for its reward, not this one";
}

// The lobby's main page leaving takes the row out and closes the open column.
TEST_F(OperatingIconsTest, TheMainPageLeavingClosesTheColumn) {
  writeTable(OperatingTableText(1, 1, {MakeOperatingIcon(kMission, "renwu", 1), MakeOperatingIcon(kMail, "youjian", 2)},
                                "1,2"));
  openLobby();
  clickOn(control(CRecipientOperating::kMoreDown));
  ASSERT_TRUE(operating()->isVertExpanded());
  LMFramework::LMEventParamBase leave;
  leave.bParam1 = false;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, &leave);
  EXPECT_FALSE(operating()->isVertExpanded());
  EXPECT_FALSE(shown(CRecipientOperating::kColumn));
  EXPECT_TRUE(shown(CRecipientOperating::kMoreDown));
}

}  // namespace
}  // namespace lobbyscreen
