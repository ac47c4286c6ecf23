// The cells of the special columns: experience items and cards, head frames and scenes.
#include "BagFixture.h"

#include "Data/Sub/AvatarExchangeConfig.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "Source/GUI/DialogBase.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/Scene/Bag/BagCell.h"

namespace bagtest {
namespace {

// Opens the bag on one of its special columns, clicks the cells' buttons and reads back what
// changed. A test first fills the game's shared data (head frames, scenes, items, roles), then
// calls openWithItems with a tab number, and compares cell texts and marks with that data. The
// results of a click are read from several places: take() for what went to the server, locals for
// the local events, LogCapture for the card's decisions, and shownTips and dialogButton for what
// stands over the bag. take() and locals.take() empty their logs, so a test calls them once after
// opening to leave just the click's own entries.
class BagCellsTest : public BagFixture {
protected:
  void SetUp() override {
    // The base is set up first and torn down last, so the columns, texts and recorded events below
    // are added to a fixture that already stands.
    BagFixture::SetUp();
    // Opened by kind (6) or by index (3, 4, 5).
    setColumns({{"Frames", 6}, {"All", 0}, {"Props", 1}, {"Experience", 5}, {"Cards", 7}, {"Scenes", 4}}, 0);
    // 305 is the text of a cell without an end time; 121, 98 and 99 are the formats for days,
    // hours and minutes, which the expected "2天" or "1小时" are made from.
    setText(305, "永久");
    setText(121, "%d天");
    setText(98, "%d小时");
    setText(99, "%d分钟");
    locals.record({NLogic::kEvSavePlayerConfigModule});
  }
  // The exchange list, the roles and the in-game flag sit in singletons that outlive a test. A
  // flag left true, for example, would make a later card click end in the "Not in a game" tips
  // instead of an exchange.
  void TearDown() override {
    LMAvatarExchangeConfig::getInstance()->getList().clear();
    ShopDataManager::getInstancePtr()->m_mapRoleSvrData.clear();
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
    BagFixture::TearDown();
  }
  // Writes straight into the game's string table, replacing an entry of the same id.
  void setText(uint32_t id, const std::string& value) {
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[id] = value;
  }
  // Which cells show the in-use mark (with the highlight) and which the use button.
  std::vector<std::string> marks() {
    std::vector<std::string> out;
    for (Widget* cell : cells()) {
      // The mark, the highlight and the button must agree in a cell, so one word can stand for all
      // three. A mismatch is reported here while the list is still built.
      const bool used = visible("Img_Used", cell);
      EXPECT_EQ(visible("Img_xuanzhong_bag", cell), used);
      EXPECT_EQ(visible("Btn_shiyong_bag", cell), !used);
      out.push_back(used ? "used" : "use");
    }
    return out;
  }
  // The timer tips on show anywhere in the scene: its text, its seconds and how high its box
  // stands (the in-use tips stand higher than the common ones); "" when none is up.
  static std::string shownTips(cocos2d::CCNode* node) {
    // An invisible node hides its whole subtree from the search. The null check also catches
    // children that are not nodes, for which the cast in the loop below gives null.
    if (node == nullptr || !node->isVisible()) return "";
    auto* tips = dynamic_cast<cocos2d::ui::LMTimerTipsDialog*>(node);
    // A tips dialog that is hidden or has no root yet does not end the search; its children and
    // then its siblings are still looked through.
    if (tips != nullptr && !tips->isHidden() && tips->getRootWidget() != nullptr) {
      Widget* root = tips->getRootWidget();
      auto* label = dynamic_cast<cocos2d::ui::Label*>(root->getOffspringByName("Label_wenzi_tips"));
      Widget* box = root->getOffspringByName("Img_qingdutips");
      // The box's height is its vertical share of the parent in thousandths, rounded: 0.625 gives
      // 625 and 0.5 gives 500. A missing box gives -1, and a missing label "<no text>", so both
      // stand out in a failed comparison.
      return (label ? label->getStringValue() : "<no text>") + " " + std::to_string(tips->getShowSeconds()) + "s at " +
             std::to_string(box ? static_cast<int>(box->getPositionPercent().y * 1000 + 0.5f) : -1);
    }
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
      // Depth first, in child order: the first tips found is the one reported.
      const std::string found = shownTips(dynamic_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
      if (!found.empty()) return found;
    }
    return "";
  }
  // A button of the dialog on show.
  static Widget* dialogButton(const char* name) {
    // Null at any step (no manager, no dialog, no root, no such widget) comes back as null, which
    // the tests read as "no such dialog is up".
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    cocos2d::ui::LMDialogBase* shown = dialogs ? dialogs->getCurrentDialog() : nullptr;
    Widget* root = shown ? shown->getRootWidget() : nullptr;
    return root ? root->getOffspringByName(name) : nullptr;
  }
};

TEST_F(BagCellsTest, UsingAHeadFrameMarksItsCellAloneAndAskesTheServer) {
  // The third frame is neither owned nor valid and gets no cell. The second ends in 100000
  // seconds, a little over one day (86400), which shows as "2天".
  LMHeadFrameData::getInstance()->m_vecHeadFrames = {
      {32010001, "Plain", 0, "image/UI/Bag_pc/head_frame.png", true, true, ""},
      {32010002, "Timed", static_cast<int32_t>(now + 100000), "image/UI/Bag_pc/head_frame.png", true, true, ""},
      {32010003, "Not owned", 0, "image/UI/Bag_pc/head_frame.png", false, false, ""},
  };
  // Just the first frame has an item configuration. Its cell shows that name, not the "Plain" of
  // the frame's own data, and the second cell's name stays empty.
  configure(32010001, "Gold frame", 0);
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->SetHeadFrameItemID(32010001);
  // 6 is looked up as a kind, which here is the first column, "Frames".
  openWithItems(6);
  EXPECT_EQ(cellNames(), (std::vector<std::string>{"Gold frame", ""}));
  EXPECT_EQ(text("Label_lastday", cells()[0]), "永久");
  EXPECT_EQ(text("Label_lastday", cells()[1]), "2天");
  EXPECT_EQ(marks(), (std::vector<std::string>{"used", "use"}));
  // Head frames never show the empty panel.
  EXPECT_FALSE(visible("Panel_kong_bag"));
  take();

  setText(430, "Frame on");
  setText(431, "Frame gone");
  clickOn(named("Btn_shiyong_bag", cells()[1]));
  EXPECT_EQ(take(), Log{"frame 32010002"});
  // The worn frame and the marks change with the click itself; the test delivers no server answer
  // in between.
  EXPECT_EQ(LMDataManager::GetInstancePtr()->GetSelfPlayer()->GetHeadFrameItemID(), 32010002);
  EXPECT_EQ(marks(), (std::vector<std::string>{"use", "used"}));
  EXPECT_EQ(shownTips(m_scene), "Frame on 2s at 625");
  // Longer than the 2 seconds of the tips, so they must be gone and cannot be mistaken for the
  // next ones.
  run(2.5f);
  EXPECT_EQ(shownTips(m_scene), "");

  // Run out while the bag was open: the default frame is worn instead.
  LMHeadFrameData::getInstance()->m_vecHeadFrames[0].nFrameValidTime = static_cast<int32_t>(now - 5);
  // The cell was drawn while the frame was still valid, so its button is still there; the end time
  // is checked again on the click.
  clickOn(named("Btn_shiyong_bag", cells()[0]));
  EXPECT_EQ(take(), Log{"frame 32010000"});
  EXPECT_EQ(LMDataManager::GetInstancePtr()->GetSelfPlayer()->GetHeadFrameItemID(), 32010000);
  EXPECT_FALSE(LMHeadFrameData::getInstance()->m_vecHeadFrames[0].bFrameOwned);
  // The default frame 32010000 is not in the list, so neither cell carries the mark.
  EXPECT_EQ(marks(), (std::vector<std::string>{"use", "use"}));
  EXPECT_EQ(shownTips(m_scene), "Frame gone 2s at 500");
}

TEST_F(BagCellsTest, UsingASceneStoresItInThePlayersConfigurationAndMovesTheMark) {
  SceneUIData plain;
  plain.nID = 32000000;
  plain.sName = "Plain";
  plain.bOwned = plain.bValid = true;
  SceneUIData beach = plain;
  beach.nID = 32000001;
  beach.sName = "Beach";
  beach.nValidTime = static_cast<int32_t>(now + 3614);
  // Copied from the plain scene and then made neither owned nor valid, so it gets no cell: two
  // names come back for three scenes.
  SceneUIData hidden = plain;
  hidden.nID = 32000002;
  hidden.bOwned = hidden.bValid = false;
  SceneUIDataManager::getInstancePtr()->setSceneUIData({plain, beach, hidden});
  // 5 is a column index here, the last column, "Scenes", although its kind is 4.
  openWithItems(5);
  EXPECT_EQ(cellNames(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(text("Label_lastday", cells()[0]), "永久");
  EXPECT_EQ(text("Label_lastday", cells()[1]), "1小时");
  EXPECT_EQ(marks(), (std::vector<std::string>{"used", "use"}));
  take();
  locals.take();

  clickOn(named("Btn_shiyong_bag", cells()[1]));
  EXPECT_EQ(LMPlayerConfigManager::getInstance()->getValue(4, 40001, 0), 32000001);
  // The order counts: the event with the configuration's group 4 comes before the second one.
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"local 100176 4,0", "local 100029"}));
  // The server log holds nothing but the statistics line with the scene's id; the choice itself is
  // kept in the player's configuration.
  EXPECT_EQ(take(), Log{"stat 10000 10020 32000001"});
  EXPECT_EQ(marks(), (std::vector<std::string>{"use", "used"}));
}

TEST_F(BagCellsTest, TheTimeStillOwnedIsRoundedUpToDaysHoursOrMinutes) {
  // The pairs sit on both sides of a limit: up to 14 seconds over a full hour or minute are
  // dropped and 15 round up. So 3614 (3600 + 14) is one hour and 3615 two; 74 (60 + 14) is one
  // minute and 75 two. 90000 is a day and an hour, hence two days.
  const struct {
    int64_t seconds;
    const char* text;
  } kCases[] = {{90000, "2天"}, {86400, "1天"}, {3614, "1小时"}, {3615, "2小时"}, {74, "1分钟"}, {75, "2分钟"}};
  for (const auto& c : kCases) EXPECT_EQ(LMBagCell::formatLeftTimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(BagCellsTest, AnExperienceItemShowsItsTierAndLeadsToTheLevelUpView) {
  // The short name is what stands before the tier's digit: "经验卡5号" with tier 5 becomes "经验卡".
  // "无阶经验" does not contain its tier 1 and stays whole. Tier 5 uses the widgets ending in _4,
  // tiers 3 and 1 those ending in _3.
  const struct {
    uint32_t id;
    const char* name;
    int tier;
    const char* shortName;
    bool high;
  } kItems[] = {{2005, "经验卡5号", 5, "经验卡", true},
                {2003, "经验3阶", 3, "经验", false},
                {2001, "无阶经验", 1, "无阶经验", false}};
  for (const auto& i : kItems) {
    // The tier comes from the item's order field, not from its name.
    configure(i.id, i.name, 5).m_nItemOrder = i.tier;
    hold(i.id, 2);
  }
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  shop->setCurrentRole(0, 0);
  openWithItems(3);
  // Stops the test on a wrong count, because the loop indexes the cells directly. The cells must
  // also come in the order of kItems.
  ASSERT_EQ(cells().size(), 3u);
  for (size_t n = 0; n < 3; ++n) {
    Widget* cell = cells()[n];
    EXPECT_EQ(text("Label_mingcheng_bag", cell), kItems[n].shortName) << n;
    EXPECT_EQ(visible("Img_jieshu_bg_4", cell), kItems[n].high) << n;
    EXPECT_EQ(visible("Img_jieshu_bg_3", cell), !kItems[n].high) << n;
    EXPECT_EQ(text(kItems[n].high ? "Label_jieshu_num_4" : "Label_jieshu_num_3", cell),
              std::to_string(kItems[n].tier) + "阶")
        << n;
    EXPECT_EQ(text("Label_shengyu1_bag", cell), "共有2个") << n;
  }
  take();
  locals.take();
  clickOn(named("Btn_shiyong_bag", cells()[1]));
  EXPECT_EQ(bagWidget(), nullptr);
  // The event carries a role id and a 0 or 1 that tells whether the current role's type is other
  // than 0.
  EXPECT_EQ(locals.take(),
            std::vector<std::string>{"local 100212 10000000," + std::to_string(shop->getCurrentRoleType() != 0)});
  EXPECT_EQ(take(), Log{"stat 10000 10019"});
}

TEST_F(BagCellsTest, AnExperienceCardIsExchangedAtOnceOrAfterTheConfirmation) {
  ItemInfo& card = configure(kCard, "Card", 7);
  card.m_sDescribe = "Exchange me";
  hold(kCard, 1);
  // The entry ties the card to role 10000002 at level 3; the role levels 3 and 4 in the cases
  // below are measured against that 3.
  LMAvatarExchangeConfig::getInstance()->getList() = {{kCard, 10000002, 3, 1, 0, 0, 0}};
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  auto role = [](int type, int level) {
    RoleSvrData data;
    data.m_nAvatarID = 10000002;
    data.m_nAvatarType = type;
    data.m_nCurrentLevel = level;
    return data;
  };
  struct Case {
    const char* what;
    int level;
    bool inGame;
    std::vector<RoleSvrData> roles;
    const char* decision;  // logged decision, or null
    bool asked;            // the use got past the gate and the game check
    bool dialog;
    std::string tips;  // the timer tips shown
  };
  setText(434, "Not in a game");
  setText(435, "From level %d");
  const std::string gate =
      "From level " + std::to_string(LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel) + " 3s at 500";
  // The first case is below the level and in a game at once, yet shows the level's tips: the level
  // is checked before the game.
  const Case kCases[] = {
      {"below the gate", 1, true, {}, nullptr, false, false, gate},
      {"in a game", 5, true, {}, nullptr, false, false, "Not in a game 3s at 500"},
      {"no role data", 5, false, {}, "not found roleData", true, false, ""},
      {"owned above the card", 5, false, {role(0, 4), role(2, 3)}, "AvatarLevel smaller", true, false, ""},
      {"by time at its level", 5, false, {role(1, 3)}, "pRoleDataTime equel", true, false, ""},
      {"by count only", 5, false, {role(2, 3)}, nullptr, true, true, ""},
  };
  for (const Case& c : kCases) {
    self->m_nLevel = c.level;
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = c.inGame;
    shop->m_mapRoleSvrData.clear();
    // Without roles the map gets no entry at all, which is what leads to "not found roleData".
    if (!c.roles.empty()) shop->m_mapRoleSvrData[10000002] = c.roles;
    openWithItems(4);
    Widget* cell = cells().at(0);
    EXPECT_TRUE(visible("Btn_shiyong_exp_bag", cell)) << c.what;
    EXPECT_FALSE(visible("Btn_shiyong_bag", cell)) << c.what;
    lmtest::LogCapture log;
    // Cards have their own use button; the common one stays hidden in their cells.
    clickOn(named("Btn_shiyong_exp_bag", cell));
    EXPECT_EQ(log.contains("LMExpCardItemInBag::onTouchBtnUse, 1001"), c.asked) << c.what;
    EXPECT_EQ(shownTips(m_scene), c.tips) << c.what;
    // A null decision must not reach contains(), which needs a text.
    if (c.decision) {
      EXPECT_TRUE(log.contains(c.decision)) << c.what;
    }
    // Exchanged at once exactly when a decision was logged.
    EXPECT_EQ(log.contains("NLogic::CBehaviorAvartarExpCard::reqExchangeExpCard :iItemID:1001"), c.decision != nullptr)
        << c.what;
    step(30);
    EXPECT_EQ(dialogButton("Btn_quxiao_tips") != nullptr && dialogButton("Btn_quxiao_tips")->isVisible(), c.dialog)
        << c.what;
    if (c.dialog) {
      clickOn(dialogButton("Btn_quxiao_tips"));
      step(30);
      EXPECT_FALSE(log.contains("OnReqExchangeDialogOK")) << c.what;
    }
    bag()->hideBag(0);
    // The gate's and the game's tips close after 3 seconds; a dialog shows after them.
    run(3.5f);
  }
}

TEST_F(BagCellsTest, TheConfirmationExchangesTheCardItWasOpenedFor) {
  configure(kCard, "Card", 7);
  hold(kCard, 1);
  LMAvatarExchangeConfig::getInstance()->getList() = {{kCard, 10000002, 3, 1, 0, 0, 0}};
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_nLevel = 9;
  // A single role of type 2, held by count, is the case that asks for confirmation instead of
  // exchanging at once.
  ShopDataManager::getInstancePtr()->m_mapRoleSvrData[10000002] = {RoleSvrData()};
  ShopDataManager::getInstancePtr()->m_mapRoleSvrData[10000002][0].m_nAvatarType = 2;
  openWithItems(4);
  clickOn(named("Btn_shiyong_exp_bag", cells().at(0)));
  step(30);
  ASSERT_NE(dialogButton("Btn_queding_tips"), nullptr);
  lmtest::LogCapture log;
  clickOn(dialogButton("Btn_queding_tips"));
  EXPECT_TRUE(log.contains("OnReqExchangeDialogOK"));

  // The cell is released under an open confirmation, by a new drawing of the grid or by the
  // bag's close: the player's OK still exchanges the card the dialog was opened for.
  const struct {
    const char* what;
    bool close;
  } kReleases[] = {{"grid drawn again", false}, {"bag closed", true}};
  for (const auto& r : kReleases) {
    bag()->hideBag(0);
    openWithItems(4);
    clickOn(named("Btn_shiyong_exp_bag", cells().at(0)));
    step(30);
    // Taken before the release and clicked after it, so the dialog has to outlive the cell that
    // opened it.
    Widget* ok = dialogButton("Btn_queding_tips");
    ASSERT_NE(ok, nullptr) << r.what;
    if (r.close)
      bag()->hideBag(0);
    else
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_BAG_UI, nullptr);
    lmtest::LogCapture after;
    clickOn(ok);
    EXPECT_TRUE(after.contains("OnReqExchangeDialogOK")) << r.what;
    // The id must still be the card's, though the cell it came from is gone.
    EXPECT_TRUE(after.contains("NLogic::CBehaviorAvartarExpCard::reqExchangeExpCard :iItemID:1001")) << r.what;
    step(30);
  }
}

}  // namespace
}  // namespace bagtest
