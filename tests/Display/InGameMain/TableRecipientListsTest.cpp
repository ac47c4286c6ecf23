// The table of each mode lists its recipients in the fixed order: the class of each play mode,
// the class names first to last with and without the developer test panel, the match table's
// bidding alternative, the order in which a shared local event and a window event reach them,
// how clearing gives each up, and the panels still standing in by name.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <cstdio>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/Recipient.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "Source/Scene/Main/TableRecipientLists.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LogCapture.h"
#include "support/TableScreen.h"

namespace {

using tablescreen::Log;

// The lists as the table's design gives them, each conditional entry included.
const std::vector<std::string> kNormalList = {
    "CRecipientBeneathBar",
    "CRecipientResultNormal",
    "CRecipientStartGameBtnGroup",
    "CRecipientBottomBar",
    "CRecipientChat",
    "CRecipientPlayerInfo",
    "CRecipientTextFlash",
    "CRecipientRemindWare",
    "CRecipientPlayerCards",
    "CRecipientAvatarAtDesk",
    "CRecipientOperating",
    "CRecipientShop",
    "CRecipientShopBean",
    "CRecipientDiamondShop",
    "CRecipientShopProp",
    "CRecipientShopRound",
    "CRecipientRoundQuickBuy",
    "CRecipientShopDiamondWebView",
    "CRecipientShopTips",
    "CRecipientRoleShop",
    "CRecipientExchangePersonInfor",
    "CRecipientMission",
    "CRecipientRetention",
    "CRecipientSpendTicket",
    "CRecipientTreasurePackage",
    "CRecipientGetReward",
    "CRecipientMissionReward",
    "CRecipientSetting",
    "CRecipientCamplain",
    "CRecipientCommonTips",
    "CRecipientOuterFeedBack",
    "CRecipientChooseWild",
    "CRecipientInRoom",
    "CRecipientBubble",
    "CRecipientDeal",
    "CRecipientOrder",
    "CRecipientBeneath",
    "CRecipientMultiUp",
    "CRecipientShowWild",
    "CRecipientGive",
    "CRecipientReplay",
    "CRecipientXunBao",
    "RecipientBackGroundShop",
    "CRecipientActivityCenter",
    "CRecipientCommondNotify",
    "CRecipientPersonalInfoInner",
    "CRecipientMail",
    "CRecipientMailDetail",
    "CRecipientAvatarLevelUp",
    "CRecipientPlayerLevelUp",
    "CRecipientInteractiveEmoji",
    "CRecipientPingoShare",
    "CRecipientCommonShare",
    "RecipientMatchRealNameView",
    "RecipientMatchRealNameConfirmationDialog",
    "CRecipientInGameNewbieTipsNormal",
    "CRecipientInnerNormalMarquee",
    "CRecipientWelfareReward",
    "RecipientShopBuyChecker",
    "CRecipientBankruptCare",
    "CRecipientRewardDropAni",
    "CRecipientTopTotalTimer",
    "CRecipientTest",
};
// Differs from the normal list in six places: the result, bottom bar and player information are
// the Bankrupt classes, CRecipientWidgetBankrupt is added after the bar, and
// CRecipientRewardDropAni is absent. One added and one dropped leaves the same length, 63 names
// with CRecipientTest.
const std::vector<std::string> kBankruptList = {
    "CRecipientBeneathBar",
    "CRecipientResultBankrupt",
    "CRecipientStartGameBtnGroup",
    "CRecipientBottomBarBankrupt",
    "CRecipientWidgetBankrupt",
    "CRecipientChat",
    "CRecipientPlayerInfoBankrupt",
    "CRecipientTextFlash",
    "CRecipientRemindWare",
    "CRecipientPlayerCards",
    "CRecipientAvatarAtDesk",
    "CRecipientOperating",
    "CRecipientShop",
    "CRecipientShopBean",
    "CRecipientDiamondShop",
    "CRecipientShopProp",
    "CRecipientShopRound",
    "CRecipientRoundQuickBuy",
    "CRecipientShopDiamondWebView",
    "CRecipientShopTips",
    "CRecipientRoleShop",
    "CRecipientExchangePersonInfor",
    "CRecipientMission",
    "CRecipientRetention",
    "CRecipientSpendTicket",
    "CRecipientTreasurePackage",
    "CRecipientGetReward",
    "CRecipientMissionReward",
    "CRecipientSetting",
    "CRecipientCamplain",
    "CRecipientCommonTips",
    "CRecipientOuterFeedBack",
    "CRecipientChooseWild",
    "CRecipientInRoom",
    "CRecipientBubble",
    "CRecipientDeal",
    "CRecipientOrder",
    "CRecipientBeneath",
    "CRecipientMultiUp",
    "CRecipientShowWild",
    "CRecipientGive",
    "CRecipientReplay",
    "CRecipientXunBao",
    "RecipientBackGroundShop",
    "CRecipientActivityCenter",
    "CRecipientCommondNotify",
    "CRecipientPersonalInfoInner",
    "CRecipientMail",
    "CRecipientMailDetail",
    "CRecipientAvatarLevelUp",
    "CRecipientPlayerLevelUp",
    "CRecipientInteractiveEmoji",
    "CRecipientPingoShare",
    "CRecipientCommonShare",
    "RecipientMatchRealNameView",
    "RecipientMatchRealNameConfirmationDialog",
    "CRecipientInGameNewbieTipsNormal",
    "CRecipientInnerNormalMarquee",
    "CRecipientWelfareReward",
    "RecipientShopBuyChecker",
    "CRecipientBankruptCare",
    "CRecipientTopTotalTimer",
    "CRecipientTest",
};
// Holds both CRecipientOrder and CRecipientOrderEx, though a table has just one of them, so a test
// must strike one out before comparing. The 67 names less one bidding panel and CRecipientTest
// give the 65 recipients of a table without the test panel.
const std::vector<std::string> kChallengeList = {
    "CRecipientBeneathBar",
    "CRecipientMatchEnroll",
    "CRecipientWidgetChallenge",
    "CRecipientResultChallenge",
    "CRecipientBottomBarChallenge",
    "CRecipientChat",
    "CRecipientChallengeFinal",
    "CRecipientChallengeTips",
    "CRecipientPlayerInfoChallenge",
    "CRecipientTextFlash",
    "CRecipientInRoomChallenge",
    "CRecipientRemindWare",
    "CRecipientPlayerCards",
    "CRecipientAvatarAtDesk",
    "CRecipientOperating",
    "CRecipientShop",
    "CRecipientShopBean",
    "CRecipientDiamondShop",
    "CRecipientShopProp",
    "CRecipientShopRound",
    "CRecipientRoundQuickBuy",
    "CRecipientShopDiamondWebView",
    "CRecipientShopTips",
    "CRecipientRoleShop",
    "CRecipientExchangePersonInfor",
    "CRecipientCommonTips",
    "CRecipientMission",
    "CRecipientRetention",
    "CRecipientTreasurePackage",
    "CRecipientGetReward",
    "CRecipientMissionReward",
    "CRecipientSetting",
    "CRecipientCamplain",
    "CRecipientOuterFeedBack",
    "CRecipientChooseWild",
    "CRecipientInRoom",
    "CRecipientBubble",
    "CRecipientDeal",
    "CRecipientOrder",
    "CRecipientOrderEx",
    "CRecipientBeneath",
    "CRecipientMultiUp",
    "CRecipientShowWild",
    "CRecipientGive",
    "CRecipientReplay",
    "CRecipientXunBao",
    "RecipientBackGroundShop",
    "CRecipientActivityCenter",
    "CRecipientCommondNotify",
    "CRecipientPersonalInfoInner",
    "CRecipientMail",
    "CRecipientMailDetail",
    "CRecipientAvatarLevelUp",
    "CRecipientPlayerLevelUp",
    "CRecipientInteractiveEmoji",
    "CRecipientPingoShare",
    "CRecipientCommonShare",
    "RecipientMatchRealNameView",
    "RecipientMatchRealNameConfirmationDialog",
    "CRecipientInGameNewbieTipsNormal",
    "CRecipientInnerChallengeMarquee",
    "CRecipientWelfareReward",
    "RecipientShopBuyChecker",
    "CRecipientBankruptCare",
    "CRecipientRewardDropAni",
    "CRecipientTopTotalTimer",
    "CRecipientTest",
};
// Several Competitive classes stand beside the general class and do not replace it, as with
// CRecipientBeneathBar and CRecipientBeneathBarCompetitive. CRecipientPlayerInfo comes second and
// CRecipientChat far behind it, the reverse of the normal list; the handler key test depends on
// that.
const std::vector<std::string> kRankedList = {
    "CRecipientBeneathBar",
    "CRecipientPlayerInfo",
    "CRecipientTextFlash",
    "CRecipientRemindWare",
    "CRecipientPlayerCards",
    "CRecipientAvatarAtDesk",
    "CRecipientShop",
    "CRecipientShopBean",
    "CRecipientDiamondShop",
    "CRecipientShopProp",
    "CRecipientShopRound",
    "CRecipientRoundQuickBuy",
    "CRecipientShopDiamondWebView",
    "CRecipientShopTips",
    "CRecipientRoleShop",
    "CRecipientExchangePersonInfor",
    "CRecipientMission",
    "CRecipientRetention",
    "CRecipientSpendTicket",
    "CRecipientTreasurePackage",
    "CRecipientGetReward",
    "CRecipientMissionReward",
    "CRecipientSetting",
    "CRecipientCamplain",
    "CRecipientCommonTips",
    "CRecipientOuterFeedBack",
    "CRecipientBottomBarCompetitive",
    "CRecipientChat",
    "CRecipientOperating",
    "CRecipientResultCompetitive",
    "CRecipientChooseWild",
    "CRecipientInRoom",
    "CRecipientBubble",
    "CRecipientOrder",
    "CRecipientBeneath",
    "CRecipientMultiUp",
    "CRecipientShowWild",
    "CRecipientStartGameBtnCompetitive",
    "CRecipientDealCompetitive",
    "CRecipientGiveCompetitive",
    "CRecipientBeneathBarCompetitive",
    "CRecipientReplay",
    "CRecipientXunBao",
    "CRecipientSkillCompetitive",
    "CRecipientSkillDog",
    "CRecipientSkillPigXRayEye",
    "CRecipientSkillPigAlchemy",
    "CRecipientWidgetCompetitive",
    "RecipientBackGroundShop",
    "CRecipientActivityCenter",
    "CRecipientCommondNotify",
    "CRecipientCompetitiveFinal",
    "CRecipientPersonalInfoInner",
    "CRecipientInRoomCompetitive",
    "CRecipientMail",
    "CRecipientMailDetail",
    "CRecipientAvatarLevelUp",
    "CRecipientPlayerLevelUp",
    "CRecipientInteractiveEmoji",
    "CRecipientPingoShare",
    "CRecipientCommonShare",
    "RecipientMatchRealNameView",
    "RecipientMatchRealNameConfirmationDialog",
    "CRecipientInGameNewbieTipsNormal",
    "CRecipientInnerCompetitiveMarquee",
    "CRecipientWelfareReward",
    "RecipientShopBuyChecker",
    "CRecipientBankruptCare",
    "CRecipientRewardDropAni",
    "CRecipientCompetitiveNewbie",
    "CRecipientNewbieMask",
    "CRecipientFightUpStarStrategy",
    "CRecipientFightShare",
    "CRecipientHeartPurchase",
    "CRecipientTopTotalTimer",
    "CRecipientTest",
};

// "class NDisplay::CRecipientChat" -> "CRecipientChat".
std::string ShortName(const char* name) {
  // A null name becomes an empty string, because building a std::string from a null pointer is
  // undefined.
  std::string text = name ? name : "";
  // The order of the prefixes matters: "NDisplay::" reaches the front only after "class " is cut.
  // A prefix that is missing is skipped, so "NDisplay::CRecipientChat" and "class
  // NDisplay::CRecipientChat" give the same result.
  for (const char* prefix : {"class ", "NDisplay::"})
    if (text.rfind(prefix, 0) == 0) text.erase(0, std::string(prefix).size());
  return text;
}

// Takes the list by value, so the shared constant lists stay whole for the next comparison.
std::vector<std::string> Without(std::vector<std::string> list, std::initializer_list<const char*> names) {
  // Removes every entry equal to the name and keeps the order of the rest. A name that is not in
  // the list changes nothing, which lets callers strike CRecipientOrderEx from lists that never
  // had it.
  for (const char* name : names) list.erase(std::remove(list.begin(), list.end(), name), list.end());
  return list;
}

// A recipient the test puts after a table's list: notes the window events offered to it.
class TailRecipient : public NDisplay::CRecipient {
public:
  // The log is borrowed: the fixture owns it, and it must outlive this recipient.
  explicit TailRecipient(Log* offered) : m_offered(offered) {}
  // Written with both prefixes like the names of the real recipients, so ShortName cuts it to
  // "TailRecipient".
  const char* getName() const override { return "class NDisplay::TailRecipient"; }
  using NDisplay::CRecipient::onEvent;
  // Overriding one overload would hide the others of the base class, hence the using declaration
  // above. Returning true leaves the event unconsumed, so dispatchEvent can still report true with
  // this recipient at the end of the list.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam*) override {
    // An entry is the type and the id joined by a comma, for example "3,17" for type 3 and id 17.
    // Expected logs must be put together in the same form.
    m_offered->push_back(std::to_string(nType) + "," + std::to_string(nEventID));
    return true;
  }

private:
  Log* m_offered;
};

// Seats the player at tables built from the real recipient lists. A test first sets what shapes
// the table (switch file, order type, m_bTail), then calls sitDown, then reads the running scene
// through table() and names(); changing a setting afterwards does not alter a table already built.
class TableRecipientListsTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    // The lambda captures the fixture and reads m_bTail when a table is built, not here, so a test
    // can still set the flag in its body as long as it does so before sitDown.
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      GameSceneServices::addTablePanels(provider, mode);
      // Added after the mode's own panels, so it is offered just the window events that all of
      // them let through.
      if (m_bTail) provider->addRecipient(new TailRecipient(&offered));
    };
  }
  void TearDown() override {
    // The order type lives in a singleton and outlasts the test. Left at 1 or 2, it would put
    // CRecipientOrderEx into the match tables of later tests, which count on 0 without setting it.
    LMDataManager::GetInstancePtr()->getInGameUserData()->setOrderType(0);
    TableScreenFixture::TearDown();
  }
  // The developer switch file lists "TestUI" (or another word).
  void writeSwitchFile(const char* words) { m_program.write("ClientTestKeys.txt", words); }
  // Gives null when the running scene is not a provider, and callers do not check, so a successful
  // sitDown must come first.
  NDisplay::CProvider* table() { return dynamic_cast<NDisplay::CProvider*>(director()->getRunningScene()); }
  // Copies the short names in list order. The result stays usable after the recipients are gone,
  // which the clearing test needs.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (NDisplay::IRecipient* recipient : table()->getRecipients()) out.push_back(ShortName(recipient->getName()));
    return out;
  }

  // While this is set names() ends with "TailRecipient", so tests that compare whole lists leave
  // it false.
  bool m_bTail = false;
  // Grows across all tables of a test until it is cleared by hand.
  Log offered;
};

TEST_F(TableRecipientListsTest, EachPlayModeGetsTheTableOfItsFamily) {
  struct Case {
    int playMode;
    bool built;
    GameSceneMode mode;
  };
  // The refused numbers sit at the edges of the accepted ones: 8 follows 0 to 7, 25 lies between
  // 24 and 26, and -1 and 31 are just outside 0 and 30. Their mode column is a filler that is not
  // compared.
  const Case kCases[] = {
      {28, true, GameSceneMode::Bankrupt},    {0, true, GameSceneMode::Normal},
      {1, true, GameSceneMode::Normal},       {21, true, GameSceneMode::Normal},
      {26, true, GameSceneMode::Normal},      {2, true, GameSceneMode::Challenge},
      {3, true, GameSceneMode::Challenge},    {6, true, GameSceneMode::Challenge},
      {7, true, GameSceneMode::Challenge},    {22, true, GameSceneMode::Challenge},
      {23, true, GameSceneMode::Challenge},   {29, true, GameSceneMode::Challenge},
      {30, true, GameSceneMode::Challenge},   {4, true, GameSceneMode::Competitive},
      {5, true, GameSceneMode::Competitive},  {24, true, GameSceneMode::Competitive},
      {27, true, GameSceneMode::Competitive}, {8, false, GameSceneMode::Normal},
      {25, false, GameSceneMode::Normal},     {-1, false, GameSceneMode::Normal},
      {31, false, GameSceneMode::Normal},
  };
  for (const Case& c : kCases) {
    GameSceneMode mode = GameSceneMode::Normal;
    EXPECT_EQ(LMGameScene::modeOfPlayMode(c.playMode, &mode), c.built) << c.playMode;
    // For a refused number the return value alone counts; the mode is not looked at.
    if (c.built) {
      EXPECT_EQ(mode, c.mode) << c.playMode;
    }
  }
  // And the scene the creator makes for a room of each family is that family's class.
  const struct {
    int playMode;
    const char* className;
  } kTables[] = {{28, "class CInGameRecipientManagerBankrupt"},
                 {21, "class CInGameRecipientManagerNormal"},
                 {29, "class CInGameRecipientManagerChallenge"},
                 {24, "class CInGameRecipientManagerCompetitive"}};
  for (const auto& t : kTables) {
    LMGameScene* scene = sitDown(t.playMode);
    ASSERT_NE(scene, nullptr) << t.playMode;
    // Compares the text; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(scene->getName(), t.className);
  }
}

TEST_F(TableRecipientListsTest, EachModeListsItsRecipientsInOrderWithTheTestPanelOnlyWhenSwitchedOn) {
  // The counts are written out by hand as a second check beside the lists: an entry deleted by
  // mistake from both a list and the table would still show up here. For the ranked table, 76
  // names less CRecipientTest make 75.
  const struct {
    int playMode;
    const std::vector<std::string>* list;
    size_t without;  // recipients without the test panel
  } kModes[] = {{0, &kNormalList, 62}, {28, &kBankruptList, 62}, {29, &kChallengeList, 65}, {5, &kRankedList, 75}};
  // The run without the panel uses "TestUIX", so a key that merely begins with "TestUI" must not
  // switch it on. The file is written before the tables of that run are built.
  for (bool bTestUI : {false, true}) {
    // The switch file's first word is a comma-separated list of keys.
    writeSwitchFile(bTestUI ? "CheckNoFile,TestUI\n" : "CheckNoFile,TestUIX\n");
    for (const auto& m : kModes) {
      SCOPED_TRACE(std::to_string(m.playMode) + (bTestUI ? " with TestUI" : " without"));
      ASSERT_NE(sitDown(m.playMode), nullptr);
      // What counts is that the table can supply this unit; the pointer itself is not used
      // further.
      NLogic::IClientTestKeys* keys = nullptr;
      ASSERT_TRUE(getBehavior(&keys)) << "the table's configuration-file unit";
      // Of the four lists just the match table's holds CRecipientOrderEx; for the others this is a
      // plain copy.
      std::vector<std::string> expected = Without(*m.list, {"CRecipientOrderEx"});  // bidding kind 0
      if (!bTestUI) expected = Without(expected, {"CRecipientTest"});
      EXPECT_EQ(names(), expected);
      EXPECT_EQ(table()->getRecipients().size(), m.without + (bTestUI ? 1 : 0));
      EXPECT_EQ(names().back(), bTestUI ? "CRecipientTest" : "CRecipientTopTotalTimer");
    }
  }
  // Without a switch file there is no test panel either.
  std::remove((m_program.path() + "/ClientTestKeys.txt").c_str());
  // A new table is needed, since the one built before the file was removed still has its test
  // panel.
  ASSERT_NE(sitDown(0), nullptr);
  EXPECT_EQ(names().back(), "CRecipientTopTotalTimer");
}

TEST_F(TableRecipientListsTest, AMatchTableWithPointBiddingHoldsTheBiddingAlternative) {
  // Kinds 1 and 2 must give the same list, so any value tried other than 0 selects
  // CRecipientOrderEx.
  for (int orderType : {0, 1, 2}) {
    SCOPED_TRACE(orderType);
    // Must come before sitDown, because the bidding panel is chosen while the table is being
    // built.
    LMDataManager::GetInstancePtr()->getInGameUserData()->setOrderType(orderType);
    ASSERT_NE(sitDown(29), nullptr);
    const std::vector<std::string> list = names();
    // Gives the index of the name, or the size of the list when the name is absent; that is why
    // the checks below compare with size.
    const auto at = [&](const char* name) { return std::find(list.begin(), list.end(), name) - list.begin(); };
    const long size = static_cast<long>(list.size());
    const char* held = orderType != 0 ? "CRecipientOrderEx" : "CRecipientOrder";
    const char* left = orderType != 0 ? "CRecipientOrder" : "CRecipientOrderEx";
    // Stops here if the panel is missing, as the neighbour checks would then do arithmetic on the
    // "absent" index.
    ASSERT_LT(at(held), size);
    EXPECT_EQ(at(left), size) << "exactly one of the two";
    // The chosen panel fills the same place in either case: CRecipientDeal at index 37, the
    // bidding panel at 38, CRecipientBeneath at 39.
    EXPECT_EQ(at("CRecipientBeneath"), at(held) + 1);
    EXPECT_EQ(at(held), at("CRecipientDeal") + 1);
    // No switch file is written in this test, so CRecipientTest is struck out as well.
    EXPECT_EQ(list, Without(Without(kChallengeList, {left}), {"CRecipientTest"}));
  }
  // The other tables always bid by call and rob.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setOrderType(1);
  // Order type 1 is still set here, the value that gave the match table its alternative, so these
  // tables are shown to ignore it.
  for (int playMode : {0, 28, 5}) {
    ASSERT_NE(sitDown(playMode), nullptr);
    const std::vector<std::string> list = names();
    EXPECT_NE(std::find(list.begin(), list.end(), "CRecipientOrder"), list.end()) << playMode;
    EXPECT_EQ(std::find(list.begin(), list.end(), "CRecipientOrderEx"), list.end()) << playMode;
  }
}

// Local events reach the recipients of one table in list order: each takes its handler key
// when it is made, so the keys grow along the list; at the ranked table the seats' information,
// second in its list, hears an event it shares with the chat (which moved down the list) first.
TEST_F(TableRecipientListsTest, SharedLocalEventsReachTheRecipientsInListOrder) {
  // Mode 5 has to stay last: the checks after the loop work on the table it leaves running, and in
  // the other lists the chat stands before the seats' information.
  for (int playMode : {0, 28, 29, 5}) {
    SCOPED_TRACE(playMode);
    ASSERT_NE(sitDown(playMode), nullptr);
    // Starts again for each table, since keys are compared within one table. The first key must be
    // 0 or more.
    int last = -1;
    for (NDisplay::IRecipient* recipient : table()->getRecipients()) {
      // IRecipient gives no direct way to the handler side, so a cast across the object's bases
      // finds it; null means the recipient is no event handler.
      auto* handler = dynamic_cast<IEventHandler*>(recipient);
      ASSERT_NE(handler, nullptr) << recipient->getName();
      // Strictly greater, so two recipients sharing a key fail too.
      EXPECT_GT(handler->getHandlerID(), last) << recipient->getName();
      last = handler->getHandlerID();
    }
  }
  IEventHandler* info = nullptr;
  IEventHandler* chat = nullptr;
  for (NDisplay::IRecipient* recipient : table()->getRecipients()) {
    // The whole short name is compared, so a variant such as CRecipientPlayerInfoChallenge would
    // not match.
    if (ShortName(recipient->getName()) == "CRecipientPlayerInfo") info = dynamic_cast<IEventHandler*>(recipient);
    if (ShortName(recipient->getName()) == "CRecipientChat") chat = dynamic_cast<IEventHandler*>(recipient);
  }
  ASSERT_TRUE(info && chat);
  EXPECT_LT(info->getHandlerID(), chat->getHandlerID());
}

// The bar beneath the hand, first in every list, takes the two bottom-card game messages: no
// later recipient is offered them; other game messages go on down the list.
TEST_F(TableRecipientListsTest, TheBarBeneathTheHandConsumesTheBottomCardMessagesFirst) {
  // Set before the first sitDown, because the flag is read while a table is built.
  m_bTail = true;
  for (int playMode : {0, 28, 29, 5}) {
    SCOPED_TRACE(playMode);
    ASSERT_NE(sitDown(playMode), nullptr);
    EXPECT_EQ(names().front(), "CRecipientBeneathBar");
    // Drops whatever was offered while the table was built and what the previous mode left behind.
    offered.clear();
    for (int id : {LM_EV_UI_GAMEMSG_GIVEBOTTOMCARD, LM_EV_UI_GAMEMSG_GIVEBOTTOMREPLAY}) {
      // False means that a recipient consumed the event and the walk down the list ended there.
      EXPECT_FALSE(table()->dispatchEvent(LM_EV_TP_GAME_MSG, id, nullptr, 0, 0)) << id;
      step();
    }
    EXPECT_EQ(offered, Log{});
    // The same id under another event type must pass, so the bar has to look at the type as well
    // as the id. It also proves that the tail is listening; without that, the empty log above
    // would say nothing.
    EXPECT_TRUE(table()->dispatchEvent(LM_EV_TP_LOGIC_EVENT, LM_EV_UI_GAMEMSG_GIVEBOTTOMCARD, nullptr, 0, 0));
    EXPECT_EQ(offered,
              Log{std::to_string(LM_EV_TP_LOGIC_EVENT) + "," + std::to_string(LM_EV_UI_GAMEMSG_GIVEBOTTOMCARD)});
  }
}

// Clearing the list gives the recipients up first to last: the engine objects released, the
// eight plain ones deleted (the leak checker sees any left).
TEST_F(TableRecipientListsTest, ClearingReleasesEngineObjectsAndDeletesThePlainRecipients) {
  // The ranked table is used because CRecipientCompetitiveNewbie, one of the plain recipients
  // expected below, is in no other list.
  ASSERT_NE(sitDown(5), nullptr);
  // Taken before clearing, while the recipients still exist to be asked for their names.
  const std::vector<std::string> list = names();
  // Started after the table is built, so the records begin with the clearing.
  lmtest::LogCapture capture;
  table()->clearRecipientList();
  EXPECT_TRUE(table()->getRecipients().empty());
  // "[clearRecipientList]: del obj_<n>:<class name>" and "... release obj_<n>:<class name> ref:<n>".
  Log deleted, released;
  for (const lmtest::CapturedRecord& record : capture.records()) {
    const std::string& line = record.text;
    const size_t number = line.find("obj_");
    // Skips records of other origin and lines of the clearing that name no object.
    if (line.rfind("[clearRecipientList]: ", 0) != 0 || number == std::string::npos) continue;
    // The search for the colon starts at "obj_", since the line's own prefix has a colon too. From
    // "obj_3:class NDisplay::CRecipientChat ref:1" this leaves "class NDisplay::CRecipientChat
    // ref:1".
    std::string name = line.substr(line.find(':', number) + 1);
    // Cuts the reference count off a release line. A deletion line has none; find then gives npos
    // and substr keeps the whole name.
    name = name.substr(0, name.find(" ref:"));
    (line.find(": del obj_") != std::string::npos ? deleted : released).push_back(ShortName(name.c_str()));
  }
  // Compared unsorted, so the deletions must also follow the order of the ranked list.
  EXPECT_EQ(deleted, (Log{"CRecipientBeneathBar", "CRecipientRemindWare", "CRecipientPlayerCards", "CRecipientCamplain",
                          "CRecipientBeneath", "CRecipientReplay", "CRecipientInteractiveEmoji",
                          "CRecipientCompetitiveNewbie"}));
  // With 75 recipients at this table, 8 deleted leave 67 released.
  EXPECT_EQ(deleted.size() + released.size(), list.size());
  std::vector<std::string> all = deleted;
  all.insert(all.end(), released.begin(), released.end());
  std::vector<std::string> sortedList = list;
  // Splitting the records into two logs lost their common order, so both sides are sorted. The
  // equal totals above would not notice one recipient given up twice and another missed; this
  // comparison does.
  std::sort(all.begin(), all.end());
  std::sort(sortedList.begin(), sortedList.end());
  EXPECT_EQ(all, sortedList) << "each recipient given up once";
}

// Every entry of every list is its own panel: the name a recipient reports is that of its class.
TEST_F(TableRecipientListsTest, EveryPanelReportsTheNameOfItsOwnClass) {
  // Switched on so that CRecipientTest is checked along with the others.
  writeSwitchFile("TestUI");
  for (int playMode : {0, 28, 29, 5}) {
    SCOPED_TRACE(playMode);
    ASSERT_NE(sitDown(playMode), nullptr);
    for (NDisplay::IRecipient* recipient : table()->getRecipients()) {
      int status = 0;
      // typeid on the dereferenced pointer gives the class of the actual object, not IRecipient.
      // __cxa_demangle returns a buffer from malloc, which must go back through std::free and not
      // delete.
      std::unique_ptr<char, void (*)(void*)> type(
          abi::__cxa_demangle(typeid(*recipient).name(), nullptr, nullptr, &status), &std::free);
      // On failure the returned pointer is null, which ShortName would quietly turn into an empty
      // name.
      ASSERT_EQ(status, 0);
      // The demangled name has no "class " in front while getName() may have it; ShortName on both
      // sides evens that out.
      EXPECT_EQ(ShortName(type.get()), ShortName(recipient->getName()));
    }
  }
}

}  // namespace
