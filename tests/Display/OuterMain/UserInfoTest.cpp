// The lobby's strip as a player reads it: the dashes before the first values, the currencies and
// their gain effect, the stamina count-down, the nickname's cut, the rank tier, the diamond
// button's two roads by the account's last digit, the other buttons, and the leave.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Display/Logic/MembershipPages.h"
#include "Display/OuterMain/RecipientUserInfo.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/LobbyScreen.h"
#include "support/TempDir.h"

namespace lobbyscreen {
namespace {

using NDisplay::CRecipientUserInfo;

// The flag the player-information unit raises the change with when the power answer arrives.
constexpr int kPowerChanged = static_cast<int>(NLogic::CBehaviorPlayerInfo::kBitPower);

// The strip reads the player and the competitive data from singletons, so a test sets values
// there, sends the matching event and reads the labels back.
class UserInfoTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    locals.record({LM_EV_UIE_UPDATE_MODE_COMPETITIVE_LOCK, LM_EV_UTE_SHOW_SHOP_BEAN, LM_EV_UTE_SHOW_SHOP_DIAMOND_SHOP,
                   LM_EV_UI_SHOW_BUY_POWER, LM_EV_UTE_CLICK_MAIN_WELFARE_ZONE});
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    ranked->m_nPower = 5;
    // Stamina starts at its maximum with the timer at -1, the value a finished count-down leaves,
    // so no clock runs unless a test asks for one.
    ranked->m_nMaxPower = 5;
    ranked->m_nPowerTimer = -1;
    ranked->m_nSecondPerPower = 300;
    selfPlayer()->SetNickname("Player");
  }
  // What the tests change lives in singletons and would reach the next test; it is put back before
  // the base fixture takes the lobby down.
  void TearDown() override {
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    ranked->m_nPower = ranked->m_nMaxPower = ranked->m_nPowerTimer = ranked->m_nSecondPerPower = 0;
    selfPlayer()->SetNickname("");
    selfPlayer()->m_n64Diamond = 0;
    selfPlayer()->m_iFightDuanID = selfPlayer()->m_iFightDuanExtra = -1;
    selfPlayer()->m_uUin = 0;
    selfPlayer()->SetHeadFrameItemID(0);
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
    LobbyScreenFixture::TearDown();
  }
  static LMCompetitiveData* ranked() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Panel_top_main", name));
    return label ? label->getStringValue() : "<none>";
  }
  std::vector<std::string> currencies() {
    return {text("Label_douziNum_main"), text("Label_zuanshiNum_main"), text("Label_tiliNum_main"),
            text("Label_fukaNum_main")};
  }
  // Gain effects hung on the currency panel.
  int gains(const char* panelName) {
    // The effects are told from the panel's other children by their class. The child array may be
    // null, hence the check in the loop.
    int count = 0;
    cocos2d::CCArray* children = control("Panel_top_main", panelName)->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
      if (dynamic_cast<CCSpriteCCB*>(children->objectAtIndex(i))) ++count;
    return count;
  }
  // Sent, not posted: the parameter lives on this function's stack, so the event has to be handled
  // before it returns.
  static void send(int id, int n = 0, bool flag = false) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = n;
    param.bParam1 = flag;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
  }
  // Sixty frames make a second; adding 0.5 rounds to the nearest frame, so 0.5 s is 30 steps.
  void seconds(float s) { step(static_cast<int>(s * 60.f + 0.5f)); }
  std::string clock() {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Img_daojishidi", "Label_Time"));
    return label ? label->getStringValue() : "<none>";
  }
  bool clockShown() { return control("Img_daojishidi")->isVisible(); }
  // The shop a button opened covers the lobby: the player closes it with its close button.
  void closeShop() {
    // The close button serves as the sign of an open shop, since it is found only while the shop's
    // layout exists. A fatal failure leaves just this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    cocos2d::ui::Widget* close = control("Btn_guanbi_shop");
    ASSERT_NE(close, nullptr) << "the shop is open";
    ASSERT_TRUE(close->isVisible());
    clickOn(close);
    EXPECT_EQ(control("Btn_guanbi_shop"), nullptr) << "the shop is closed";
  }
};

TEST_F(UserInfoTest, CurrenciesShowDashesUntilTheFirstValuesAndAnimateLaterGains) {
  // The values are set before the lobby opens, yet the strip must show dashes: it waits for the
  // player answer and does not read them early.
  selfPlayer()->m_n64Bean = 500;
  selfPlayer()->m_n64Diamond = 12;
  ranked()->m_nPower = 3;
  openLobby();
  EXPECT_EQ(currencies(), (std::vector<std::string>{"-", "-", "-", "-"}));
  log.clear();
  send(LM_EV_UI_PLAYER_INFO_RSP);
  EXPECT_EQ(currencies(), (std::vector<std::string>{"500", "12", "3", "0"}));
  // The first answer also raises exactly one of the recorded events; during a game, at the end of
  // the test, it raises none.
  EXPECT_EQ(locals.take(), Log{"100461"});
  for (const char* panelName : {"Panel_douziTop_main", "Panel_zuanshiTop_main", "Panel_tiliTop_main"})
    EXPECT_EQ(gains(panelName), 0) << panelName << ": the first fill has no effect";
  selfPlayer()->m_n64Bean = 800;
  send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, 1);
  EXPECT_EQ(text("Label_douziNum_main"), "800");
  // The gain is found by comparing with the amount shown before: beans went from 500 to 800, while
  // the diamonds stayed at 12.
  EXPECT_EQ(gains("Panel_douziTop_main"), 1);
  EXPECT_EQ(gains("Panel_zuanshiTop_main"), 0) << "unchanged";
  selfPlayer()->m_n64Bean = 900;
  send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, 1);
  // A second gain reuses the effect already hung on the panel; were a new one added each time, the
  // count would be 2.
  EXPECT_EQ(gains("Panel_douziTop_main"), 1) << "one effect per currency, played again";
  // Negative amounts show as 0; the stamina shows its number as it is.
  selfPlayer()->m_n64Bean = -5;
  selfPlayer()->m_n64Diamond = -1;
  ranked()->m_nPower = -2;
  // The one event refreshes all the amounts, whichever changed: beans, diamonds and stamina are
  // each redrawn.
  send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, 1);
  EXPECT_EQ(currencies(), (std::vector<std::string>{"0", "0", "-2", "0"}));
  // During a game the player answer changes nothing.
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = true;
  selfPlayer()->m_n64Bean = 70;
  send(LM_EV_UI_PLAYER_INFO_RSP);
  // The label keeps the 0 from before although the player now has 70 beans.
  EXPECT_EQ(text("Label_douziNum_main"), "0");
  EXPECT_TRUE(locals.take().empty());
}

TEST_F(UserInfoTest, TheStaminaCountDownRunsToTheNextPointAndStopsAtTheMaximum) {
  openLobby();
  EXPECT_FALSE(clockShown()) << "at the maximum";
  ranked()->m_nPower = 3;
  // 125 seconds are 2 * 60 + 5, shown as 02:05.
  ranked()->m_nPowerTimer = 125;
  // A change of the beans or of the player's information leaves the count-down alone; the
  // power answer starts it.
  for (int64_t other : {NLogic::CBehaviorPlayerInfo::kBitBean, NLogic::CBehaviorPlayerInfo::kBitPlayInfo}) {
    send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, static_cast<int>(other));
    EXPECT_FALSE(clockShown()) << other;
  }
  send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, kPowerChanged);
  EXPECT_TRUE(clockShown());
  EXPECT_EQ(clock(), "02:05");
  seconds(1.f);
  EXPECT_EQ(clock(), "02:04");
  // The server's change: two seconds left.
  ranked()->m_nPowerTimer = 1;
  // The new timer value replaces the running one. Zero is shown for a whole second before the
  // point falls, so a timer of 1 takes two seconds: 00:01, 00:00, then the point.
  send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, kPowerChanged);
  EXPECT_EQ(clock(), "00:01");
  seconds(1.f);
  EXPECT_EQ(clock(), "00:00");
  seconds(1.f);
  EXPECT_EQ(ranked()->m_nPower, 4) << "a point gained";
  EXPECT_EQ(text("Label_tiliNum_main"), "4");
  // Stamina is 4 of 5, so the clock starts over from m_nSecondPerPower: 300 seconds are 05:00.
  EXPECT_EQ(clock(), "05:00") << "restarted from the seconds per point";
  EXPECT_TRUE(clockShown());
  // The last point: the count-down ends at the maximum.
  ranked()->m_nPowerTimer = 0;
  // A timer of 0 hides the clock even though a point is still missing; the count-down needs a
  // positive start.
  send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, kPowerChanged);
  EXPECT_FALSE(clockShown()) << "0 left at the start: nothing scheduled";
  ranked()->m_nPowerTimer = 1;
  send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, kPowerChanged);
  // The first second takes the timer from 1 to 0, the second gives the point that reaches the
  // maximum of 5.
  seconds(2.f);
  EXPECT_EQ(ranked()->m_nPower, 5);
  EXPECT_EQ(ranked()->m_nPowerTimer, -1);
  EXPECT_FALSE(clockShown());
  // Two more seconds would show a tick left running: it would push the stamina past its maximum.
  seconds(2.f);
  EXPECT_EQ(ranked()->m_nPower, 5);
}

TEST_F(UserInfoTest, LeavingTheLobbyStopsTheCountDown) {
  // Stamina is well below the maximum, so the count-down has reason to go on for longer than the
  // test lasts.
  ranked()->m_nPower = 1;
  ranked()->m_nPowerTimer = 50;
  openLobby();
  seconds(1.f);
  runEmptyScene();
  // Read only after the scene has changed, so a tick during the change is not mistaken for one
  // after it.
  const int left = ranked()->m_nPowerTimer;
  seconds(3.f);
  EXPECT_EQ(ranked()->m_nPowerTimer, left);
}

TEST_F(UserInfoTest, TheNicknameIsCutAtACharacterBoundary) {
  struct Case {
    const char* nick;
    const char* shown;
  };
  // The cut is at 14 bytes: of 19 letters 14 remain. The last name has six characters of three
  // bytes; four take 12 bytes and a fifth would need 15, so it is dropped whole. Empty and blank
  // names give two dashes.
  const Case cases[] = {
      {"Player", "Player"},
      {"", "--"},
      {"   ", "--"},
      {"abcdefghijklmnopqrs", "abcdefghijklmn"},
      {"\xe5\x90\x8d\xe5\xad\x97\xe5\xbe\x88\xe9\x95\xbf\xe7\x9a\x84\xe7\x8e\xa9",
       "\xe5\x90\x8d\xe5\xad\x97\xe5\xbe\x88\xe9\x95\xbf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nick);
    selfPlayer()->SetNickname(c.nick);
    openLobby();
    EXPECT_EQ(text("Label_Selfname_main"), c.shown);
    // The lobby is left after each case so that the next one opens a new strip with the next
    // nickname.
    runEmptyScene();
  }
}

TEST_F(UserInfoTest, TheRankTierOrTheDefaultText) {
  outer()->m_mapStringInfo[CRecipientUserInfo::kDefaultTierString] = "Unranked";
  // A tier id of 0 means no tier: the default text is shown, and icon and tier name are hidden.
  selfPlayer()->m_iFightDuanID = 0;
  openLobby();
  EXPECT_TRUE(control("Pnl_Segment", "Lab_Default")->isVisible());
  EXPECT_EQ(text("Lab_Default"), "Unranked");
  EXPECT_FALSE(control("Pnl_Segment", "Img_SegmentIcon")->isVisible());
  EXPECT_FALSE(control("Pnl_Segment", "Lab_Segment")->isVisible());
  // A tier group's display record (its name and icon) and a tier of it, then the player there.
  const auto group = [](int32_t key, const char* name, const char* icon) {
    FightDisplayEntry entry;
    entry.strText[0] = name;
    entry.strText[1] = icon;
    ranked()->setFightDisplay(key, entry);
  };
  const auto tier = [](int32_t id, int32_t star, const char* name) {
    FightDuanEntry entry;
    entry.iFightDuanID = id;
    entry.iFightStar = star;
    entry.strName = name;
    ranked()->m_vecFightDuan.push_back(entry);
  };
  // A tier is named by id and star together; the player answer makes the strip look both up again.
  const auto reach = [](int32_t id, int32_t star) {
    selfPlayer()->m_iFightDuanID = id;
    selfPlayer()->m_iFightDuanExtra = star;
    send(LM_EV_UI_PLAYER_INFO_RSP);
  };
  // Tier 21 belongs to group 2: the badge is the group's icon picture, not its name.
  group(2, "Silver", "image/Icon/Competitive/Tier_2.png");
  tier(21, 2, "Silver II");
  // Group 3 has no icon configured.
  group(3, "Gold", "");
  tier(31, 1, "Gold I");
  // The badge takes its picture from group 2 and its text from the tier's own row, "Silver II",
  // not from the group's name.
  reach(21, 2);
  EXPECT_FALSE(control("Pnl_Segment", "Lab_Default")->isVisible());
  EXPECT_TRUE(control("Pnl_Segment", "Img_SegmentIcon")->isVisible());
  EXPECT_TRUE(control("Pnl_Segment", "Lab_Segment")->isVisible());
  auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(control("Pnl_Segment", "Img_SegmentIcon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureFile(), "image/Icon/Competitive/Tier_2.png");
  EXPECT_EQ(text("Lab_Segment"), "Silver II");
  // Up to tier 31: no icon rather than silver's, the name still shown; back in a group with an
  // icon, it shows again.
  reach(31, 1);
  EXPECT_FALSE(icon->isVisible());
  EXPECT_TRUE(control("Pnl_Segment", "Lab_Segment")->isVisible());
  EXPECT_EQ(text("Lab_Segment"), "Gold I");
  EXPECT_FALSE(control("Pnl_Segment", "Lab_Default")->isVisible());
  reach(21, 2);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->getTextureFile(), "image/Icon/Competitive/Tier_2.png");
  EXPECT_EQ(text("Lab_Segment"), "Silver II");
  // Only the two tiers added here are taken off the end, so rows that were there before stay. The
  // display records are emptied because TearDown does not touch them.
  ranked()->m_vecFightDuan.resize(ranked()->m_vecFightDuan.size() - 2);
  ranked()->setFightDisplay(2, FightDisplayEntry());
  ranked()->setFightDisplay(3, FightDisplayEntry());
}

TEST_F(UserInfoTest, TheDiamondButtonFollowsTheAccountsLastDigit) {
  // The entry lists the last digits it applies to. Account 1234567 ends in 7 and goes to the page;
  // 1234568 ends in 8, is not listed, and gets the shop event instead.
  m_program.write("Config/TopCurrency.ini",
                  "[DiamondCount]\ngroupCount=1\n[Diamond1]\nuinLastNumber=1,7\nShowType=2\n");
  struct Case {
    uint32_t uin;
    Log logged;
    Log events;
  };
  const Case cases[] = {
      {1234567, {"go llcustom@open_tillbox 1", "statistic 29300 29302 [0] [0] [0] [0] [0]"}, {}},
      {1234568, {"statistic 6000 6002", "statistic 29300 29302 [0] [0] [0] [0] [0]"}, {"100462"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uin);
    selfPlayer()->m_uUin = c.uin;
    openLobby();
    // Opening the lobby raises events and log lines of its own; both are dropped so that only the
    // click is compared.
    locals.take();
    log.clear();
    clickOn(control("Button_addZS_main"));
    EXPECT_EQ(only({"go", "statistic"}), c.logged);
    EXPECT_EQ(locals.take(), c.events);
    // The next account needs a lobby opened anew.
    runEmptyScene();
  }
}

TEST_F(UserInfoTest, TheAddButtonsAskForTheirShops) {
  // Set before the opening, because the card button is shown only while the welfare system is on.
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  openLobby();
  locals.take();
  log.clear();
  clickOn(control("Button_addDZ_main"));
  EXPECT_EQ(locals.take(), Log{"100188"});
  EXPECT_EQ(only({"statistic"}), (Log{"statistic 6000 6003", "statistic 29300 29301 [0] [0] [0] [0] [0]"}));
  // The open shop lies over the strip and would take the next click, so it has to be closed first.
  ASSERT_NO_FATAL_FAILURE(closeShop());
  clickOn(control("Button_addTL_main"));
  EXPECT_EQ(locals.take(), Log{"100466"});
  // The heart purchase comes up over the lobby; the player cancels it.
  cocos2d::ui::Widget* hearts = control("Panel_AixinGoumai");
  ASSERT_TRUE(hearts && hearts->isVisible()) << "the heart purchase is open";
  clickOn(hearts->getOffspringByName("Btn_QuXiao_Playing"));
  settle();
  // Looked up again instead of reusing the pointer: closing may have removed the widget. Gone and
  // hidden both count as closed.
  hearts = control("Panel_AixinGoumai");
  EXPECT_TRUE(!hearts || !hearts->isVisible()) << "the heart purchase is closed";
  log.clear();
  ASSERT_TRUE(control("Button_addFK_main")->isVisible());
  clickOn(control("Button_addFK_main"));
  EXPECT_EQ(locals.take(), Log{"100576 n0,0,0 u0 b0"});
  EXPECT_EQ(only({"statistic"}), Log{"statistic 26000 26003"});
  // The switch alone changes nothing on the screen; the strip looks at it again when the event
  // below arrives. It also leaves the flag off for the tests that follow.
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
  send(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, 633);
  EXPECT_FALSE(control("Button_addFK_main")->isVisible()) << "the welfare system switched off";
}

}  // namespace
}  // namespace lobbyscreen

namespace lobbyscreen {
namespace {

TEST_F(UserInfoTest, TheHeadTheNameAndTheMembershipIconOpenTheirPages) {
  facade.setChannelNumbers(10001, 10002);  // launched from the game-platform lobby
  // The membership is a set of bits, and this single one is enough for the icon to show.
  selfPlayer()->m_nPingoVip = 1 << 14;
  openLobby();
  log.clear();
  clickOn(control("Panel_headTop_main"));
  seconds(0.5f);
  clickOn(control("Label_Selfname_main"));
  // Head and name report different statistics, 10022 and 10023, so the two lines tell that each
  // click reached its own widget.
  EXPECT_EQ(only({"statistic"}), (Log{"statistic 10000 10022", "statistic 10000 10023"}));
  cocos2d::ui::Widget* icon = control("Img_cobalt_main");
  ASSERT_TRUE(icon->isVisible()) << "a member";
  clickOn(icon);
  EXPECT_EQ(only({"go"}),
            Log{"go llcustom@urlin~" + std::string(NDisplay::MembershipPages::kDefaultLobbyPage) + "~576*512 1"})
      << "no page in the common information: the built-in one";
  // TearDown does not reset the membership or the channel numbers, so the test does it itself.
  selfPlayer()->m_nPingoVip = 0;
  facade.setChannelNumbers(0, 0);
}

TEST_F(UserInfoTest, AHeadFrameChangeRedrawsTheStripsFramePicture) {
  // A frame of the player's own beside the default one, among the program's pictures.
  const std::string folder = "image/Icon/HeadFrame/";
  std::ifstream picture(std::string(LM_RESOURCE_DIR) + "/" + folder + "32010000.png", std::ios::binary);
  ASSERT_TRUE(picture.good());
  lmtest::TempDir pictures;
  // The default frame's bytes are copied under another item number: the picture loads like the
  // real one and only the file name tells the two apart.
  pictures.write(folder + "32010099.png", std::string(std::istreambuf_iterator<char>(picture), {}));
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  const std::vector<std::string> searchPaths = files->getSearchPaths();
  files->addSearchPath(pictures.path().c_str());
  // The destructor also runs when an assertion leaves the test early. Declared after the folder,
  // it is destroyed first, so the search paths are restored and the cached lookups dropped before
  // the folder goes.
  struct RestoreSearchPaths {
    cocos2d::CCFileUtils* files;
    std::vector<std::string> paths;
    ~RestoreSearchPaths() {
      files->setSearchPaths(paths);
      files->purgeCachedEntries();
    }
  } restore{files, searchPaths};
  selfPlayer()->SetHeadFrameItemID(32010099);
  openLobby();
  auto* frame = dynamic_cast<cocos2d::ui::ImageView*>(control("Panel_top_main", "Img_kuang_main"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getTextureFile(), folder + "32010099.png");
  // The frame expires: the player's item falls back to the default and the change is posted, as
  // the bag and the player-information unit post it.
  selfPlayer()->SetHeadFrameItemID(32010000);
  // A posted event waits for a later frame, hence the two steps before the check.
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_UPDATE_HAED_FRAME_REQ, nullptr);
  step(2);
  // Read through the pointer taken earlier: the same widget gets the new picture, the strip is not
  // built again.
  EXPECT_EQ(frame->getTextureFile(), folder + "32010000.png");
}

}  // namespace
}  // namespace lobbyscreen
