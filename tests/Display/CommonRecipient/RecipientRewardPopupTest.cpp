// The two reward popups as a person meets them: a behaviour grants items and raises the reward
// event, the popup shows the items with their icons, names and amounts, the title variant, the
// use-now button when the items agree on one in-app command, the effects and the sound; its
// buttons, clicked through the window, close it (the asker hears the finish event once) or run
// the command; the get-reward popup may close itself after some seconds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Data/Sub/CommonTipsConfig.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/CommonRecipient/RecipientGetReward.h"
#include "Display/CommonRecipient/RecipientMissionReward.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "PopupWorld.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ui/ImageView.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "support/LogCapture.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"
#include "framework/Base/LMComponentIds.h"

namespace popuptest {
namespace {

using NDisplay::CRecipientGetReward;
using NDisplay::CRecipientMissionReward;

// The popups treat the three differently: beans take the bonus percent, the card carries an in-app
// command, the ticket has none. The beans' url is "0" and the ticket's is empty; both count as no
// command when use-now is decided.
constexpr int kBeans = 40000001;
constexpr int kCard = 50000002;
constexpr int kTicket = 50000003;

// A missing widget or one of another type gives a readable mismatch instead of a null access.
std::string IconOf(cocos2d::ui::Widget* widget) {
  auto* image = dynamic_cast<cocos2d::ui::ImageView*>(widget);
  return image ? image->getTextureFile() : "<no image>";
}

struct Item {
  int id;
  int amount;
  const char* name;
};

// Both reward popups run in one scene: m_reward is the get-reward popup and m_mission the mission
// one. A test raises an event with grant() or on a bus, then looks at the dialog and at two
// records, m_bus for bus events and LogicNotes for what reaches the logic. takeBus() and
// takeLogic() empty their record as they return it, so each comparison covers what happened since
// the last take.
class RewardPopupTest : public PopupFixture {
protected:
  void SetUp() override {
    PopupFixture::SetUp();
    addItem(kBeans, "欢乐豆", "image/Icon/Item/beans.png", "0");
    addItem(kCard, "福卡", "image/Icon/Item/card.png", "llcustom@bag_ui");
    addItem(kTicket, "参赛券", "image/Icon/Item/ticket.png", "");
    // An item with id 0 borrows this one's icon, while its name comes from the string below: id 0
    // with amount 3 shows as 礼包x3, not 宝箱x3.
    addItem(CRecipientGetReward::kPackItem, "宝箱", "image/Icon/Item/pack.png", "");
    outer()->m_mapStringInfo[CRecipientGetReward::kStrPack] = "礼包";
    // Other bus events leave no line, so the tests can compare the whole list. The opening sound
    // is among these three, so a test that looks at the closing alone takes it first.
    m_bus.listen(
        {LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH, LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH, LM_EV_UI_MUSIC_CONTROL});
  }
  static void addItem(int id, const char* name, const char* icon, const char* url) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = static_cast<uint32_t>(id);
    item->m_sName = name;
    item->m_sIconName = icon;
    item->m_sFakeUrl = url;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  // The parameter keeps the address of the source string, and later reports are named by that
  // address, so the string must outlive the popup.
  static LMFramework::LMEventParamGetReward reward(std::string* source, std::initializer_list<Item> items) {
    LMFramework::LMEventParamGetReward param;
    param.nSourceID = source;
    for (const Item& item : items) {
      // The slot is taken and counted in one step; the check keeps the writes inside the arrays
      // when the list is longer than kMaxItems.
      const int i = param.nItemCount++;
      if (i >= LMFramework::LMEventParamGetReward::kMaxItems) break;
      param.nItemID[i] = item.id;
      param.nItemNum[i] = item.amount;
      param.strItemName[i] = item.name;
    }
    return param;
  }
  // The behaviours' way: a module-local event to the UI's event centre, which offers it to the
  // running scene.
  void grant(int nEventID, LMFramework::LMEventParamGetReward& param) {
    LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
    manager->SendEventToHandler(LM_EV_TP_MODULE_LOCAL, nEventID, &param, manager->GetHandlerByName(LM_ID_MAIN_UI),
                                LMFramework::LMEventHandle());
    // These frames let the popup open and also count towards a reward's self-close time.
    frames(20);
  }
  cocos2d::ui::Widget* dialog() { return m_reward->getDialogPanel(); }
  cocos2d::ui::Widget* control(const char* name) { return FindIn(dialog(), name); }
  cocos2d::ui::Widget* missionControl(const char* name) { return FindIn(m_mission->getDialogPanel(), name); }
  bool isOpen(LMPopupPanelNormal* panel) {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    if (!popups) return false;
    for (LMPopupPanelNormal* open : popups->getOpenNormalPanels())
      if (open == panel) return true;
    return false;
  }
  // Numbered rows come first and the welfare panel last, which is the order expected lists must
  // use. An exact match also proves that the other panels are hidden.
  Lines shownRewardPanels(cocos2d::ui::Widget* panel) {
    Lines shown;
    for (int n = 1; n <= 4; ++n) {
      const std::string name = "Panel_Reward_" + std::to_string(n);
      if (Shown(FindIn(panel, name.c_str()))) shown.push_back(name);
    }
    if (Shown(FindIn(panel, "Panel_Welfare_Reward"))) shown.push_back("Panel_Welfare_Reward");
    return shown;
  }
  Lines takeBus() {
    Lines heard;
    heard.swap(m_bus.heard);
    return heard;
  }
  // This record is static, not part of the fixture; lines that are not taken stay for the next
  // call.
  static Lines takeLogic() {
    Lines heard;
    heard.swap(LogicNotes::heard);
    return heard;
  }

  BusListener m_bus;
  std::string m_asker = "asker";
  std::string m_second = "second asker";
  // The two askers are heard by name while this fixture lives.
  struct Named {
    // Members are built in order and destroyed in reverse, so with m_named declared last the
    // strings exist before their addresses are listed and are still there when the list is
    // cleared.
    Named(const void* a, const void* b) { NotingPlayerInfo::NamedSources() = {a, b}; }
    ~Named() { NotingPlayerInfo::NamedSources().clear(); }
  } m_named{&m_asker, &m_second};
};

TEST_F(RewardPopupTest, GrantedItemsAreShownWithIconsNamesAmountsEffectsAndSound) {
  enter();
  ASSERT_EQ(dialog(), nullptr) << "made on first use";
  LMFramework::LMEventParamGetReward param =
      reward(&m_asker, {{kBeans, 1000, "欢乐豆"}, {kTicket, 100, "参赛券"}, {0, 3, "忽略"}});
  // 15 percent on 1000 beans gives 1150; the 100 tickets and the 3 packs stay as they are.
  param.nBonusPercent = 15;
  lmtest::LogCapture log;
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, param);

  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(Shown(dialog()));
  EXPECT_EQ(dialog()->getParent(), scene()->getBody(3));
  EXPECT_EQ(shownRewardPanels(dialog()), Lines{"Panel_Reward_3"});
  cocos2d::ui::Widget* row = control("Panel_Reward_3");
  auto item = [&](int n, const char* name) {
    return FindIn(FindIn(row, ("Panel_Item_" + std::to_string(n)).c_str()), name);
  };
  EXPECT_EQ(LabelText(item(1, "Lbl_Name")), "欢乐豆x1150") << "beans with the 15 percent bonus";
  EXPECT_EQ(LabelText(item(2, "Lbl_Name")), "参赛券x100") << "no bonus on other items";
  EXPECT_EQ(LabelText(item(3, "Lbl_Name")), "礼包x3");
  EXPECT_EQ(LabelText(item(3, "Label_Num")), "1");
  EXPECT_EQ(IconOf(item(1, "Img_Item")), "image/Icon/Item/beans.png");
  EXPECT_EQ(IconOf(item(3, "Img_Item")), "image/Icon/Item/pack.png");
  EXPECT_TRUE(Shown(control("Btn_OK")));
  EXPECT_FALSE(Shown(control("CBtn_ToUse")));
  EXPECT_FALSE(Shown(control("CBtn_Ensure")));
  EXPECT_EQ(scene()->played, Lines{"Panel_Reward_3"});
  // The count runs straight into the first index, so 31 is count 3 followed by item 1. The amounts
  // are logged before the bonus: 1000, not 1150.
  EXPECT_TRUE(log.contains("[onShowEffect]: DropItem count=31. 40000001x1000, 2. 50000003x100, 3. 0x3, "));
  EXPECT_EQ(takeBus(), Lines{std::to_string(LM_EV_UI_MUSIC_CONTROL) + " 1 Special/Special_Reward_Effect.ogg"});
  EXPECT_EQ(LM_EV_UI_MUSIC_CONTROL, 100236);
  // The two effects on their anchors.
  auto* glow = dynamic_cast<CCSpriteCCB*>(control("Panel_effect_guadian")->getNodeByTag(1001022));
  // Both effects are looked up by tag among the nodes of their anchor panels, where control()
  // searches widgets by name. The glow loops, while the congratulation runs once.
  auto* congratulation = dynamic_cast<CCSpriteCCB*>(control("Panel_mianban_guadian")->getNodeByTag(1001020));
  ASSERT_NE(glow, nullptr);
  ASSERT_NE(congratulation, nullptr);
  EXPECT_EQ(glow->getCurrentAnimation(), "gongxihuode_da_diguang");
  EXPECT_TRUE(glow->isLoop());
  EXPECT_FLOAT_EQ(glow->getPositionY(), 20);
  EXPECT_EQ(congratulation->getCurrentAnimation(), "gongxihuode_da_PC");
  EXPECT_FALSE(congratulation->isLoop());

  // Hovering an item shows its detail tips.
  const cocos2d::CCPoint at = toWindow(item(2, "Img_Item")->convertToWorldSpace(cocos2d::CCPoint(48, 48)));
  // A fatal failure inside the helper would return from the helper alone; the macro ends the test
  // too.
  ASSERT_NO_FATAL_FAILURE(viewinput::Move(at, "the item"));
  frames(2);
  EXPECT_EQ(DetailTipsSprite::getInstance()->getTitle(), "参赛券");

  // OK closes it: the player information is refreshed and the asker hears the end once, on the
  // bus and as a module-local event to the logic.
  clickOn(control("Btn_OK"));
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(scene()->getBody(3)->getChildrenCount(), 0u);
  // The player information is asked for first, then the end is reported.
  EXPECT_EQ(takeLogic(), (Lines{"query 283", "logic finish 100540 asker"}));
  EXPECT_EQ(takeBus(), Lines{std::to_string(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH) + " asker"});
}

// Every way of closing reports the end once.
TEST_F(RewardPopupTest, TheCloseButtonsAndTheBackgroundCloseItOnce) {
  enter();
  for (const char* button : {"Btn_OK", "Btn_Close", "Pnl_GetReward"}) {
    SCOPED_TRACE(button);
    LMFramework::LMEventParamGetReward param = reward(&m_asker, {{kTicket, 1, "参赛券"}});
    grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, param);
    ASSERT_NE(dialog(), nullptr);
    // Drops the opening sound, so what follows is the closing alone.
    takeBus();
    // For the background the click goes to the dialog itself, 5 percent in from its edge, rather
    // than to a named child.
    if (std::string(button) == "Pnl_GetReward")
      clickOn(dialog(), 0.05f, 0.05f);  // the dimmed area outside the box
    else
      clickOn(control(button));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(takeBus(), Lines{std::to_string(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH) + " asker"});
    EXPECT_EQ(takeLogic(), (Lines{"query 283", "logic finish 100540 asker"}));
  }
}

// The use-now button: only when every item with a command names the same one, and never while a
// round is being played.
TEST_F(RewardPopupTest, UseNowIsOfferedOnlyForOneCommonCommandOutsideAPlayedRound) {
  addItem(60000001, "其他", "image/Icon/Item/other.png", "llcustom@shop_ui");
  addItem(60000002, "同款", "image/Icon/Item/same.png", "llcustom@bag_ui");
  struct Case {
    const char* name;
    std::vector<Item> items;
    bool playing;
    const char* target;
  };
  // In the second case the beans' "0" is passed over and the two equal commands still agree; in
  // the third, bag and shop differ, so the button is withheld. The last case repeats the first but
  // for the round.
  const Case cases[] = {
      {"one command", {{kCard, 1, "福卡"}}, false, "llcustom@bag_ui"},
      {"same command twice, items without one between",
       {{kCard, 1, "福卡"}, {kBeans, 5, "欢乐豆"}, {60000002, 1, "同款"}},
       false,
       "llcustom@bag_ui"},
      {"two commands", {{kCard, 1, "福卡"}, {60000001, 1, "其他"}}, false, ""},
      {"no command", {{kBeans, 5, "欢乐豆"}, {kTicket, 1, "参赛券"}}, false, ""},
      {"unknown item", {{70000000, 1, "Unknown"}}, false, ""},
      {"in a played round", {{kCard, 1, "福卡"}}, true, ""},
  };
  enter();
  LMDataManager* store = LMDataManager::GetInstancePtr();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->m_bIsLogicInGame = c.playing;
    store->getRoundData()->setIsPlaying(c.playing);
    // The items sit in a vector, which cannot be passed as an initializer list, so the slots are
    // filled by hand; the cases stay at three items or fewer, below the four the popup shows.
    LMFramework::LMEventParamGetReward param = reward(&m_asker, {});
    for (const Item& item : c.items) {
      const int i = param.nItemCount++;
      param.nItemID[i] = item.id;
      param.nItemNum[i] = item.amount;
      param.strItemName[i] = item.name;
    }
    grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, param);
    ASSERT_NE(dialog(), nullptr);
    // An empty target means not offered; the command itself is compared in the next test.
    const bool offered = std::string(c.target) != "";
    EXPECT_EQ(Shown(control("CBtn_ToUse")), offered);
    EXPECT_EQ(Shown(control("Btn_OK")), !offered);
    EXPECT_FALSE(Shown(control("CBtn_Ensure")));
    EXPECT_EQ(isOpen(m_reward), offered) << "registered with the popups while use-now shows";
    // Btn_OK is hidden while use-now shows, so the popup is then closed by Btn_Close.
    clickOn(control(offered ? "Btn_Close" : "Btn_OK"));
    EXPECT_FALSE(isOpen(m_reward));
  }
  // The last case leaves both flags set in the shared data manager, so they are put back for the
  // tests after it.
  store->m_bIsLogicInGame = false;
  store->getRoundData()->setIsPlaying(false);
}

// Use-now closes the popup, runs the command and reports it; the welfare command is counted too.
TEST_F(RewardPopupTest, UseNowRunsTheCommandAndReportsIt) {
  addItem(60000003, "福利", "image/Icon/Item/welfare.png", "llcustom@welfare_ui");
  struct Case {
    int item;
    Lines urls;
    Lines logic;
  };
  // The order is part of the expectation: the close comes first with its query and finish, then
  // the command is reported. The welfare command adds one more statistic line after its own.
  const Case cases[] = {
      {kCard,
       {"llcustom@bag_ui 1"},
       {"query 283", "logic finish 100540 asker", "statistic 27020,27021 [llcustom@bag_ui]"}},
      {60000003,
       {"llcustom@welfare_ui 1"},
       {"query 283", "logic finish 100540 asker", "statistic 27020,27021 [llcustom@welfare_ui]",
        "statistic 26000,26018"}},
  };
  enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    m_urls.calls.clear();
    LMFramework::LMEventParamGetReward param = reward(&m_asker, {{c.item, 1, "Thing"}});
    grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, param);
    takeBus();
    clickOn(control("CBtn_ToUse"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(isOpen(m_reward));
    EXPECT_EQ(m_urls.calls, c.urls);
    EXPECT_EQ(takeLogic(), c.logic);
    EXPECT_EQ(takeBus(), Lines{std::to_string(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH) + " asker"});
  }
}

// The title variants.
TEST_F(RewardPopupTest, TheShowTypeChoosesTheTitle) {
  struct Case {
    int showType;
    int bonus;
    const char* desc;
    // Title panel, Desc_Reward, the lines, Img_xinshoulibao, Img_gengxinlibao, Img_cuo; what a
    // variant does not set stays as the layout has it (all shown).
    std::vector<bool> shown;
    const char* descText;  // null: not looked at
  };
  // With show type 0 the bonus line takes over when there is a bonus and no description: 20 and an
  // empty text give "Members get 20% more". With a text of its own the reward looks the same as
  // without a bonus. Type 3 matches no variant, so the layout is left alone.
  const Case cases[] = {
      {1, 0, "", {true, false, true, false, true, false}, nullptr},
      {2, 0, "", {true, false, true, true, false, false}, nullptr},
      {4, 0, "", {true, false, false, false, false, true}, nullptr},
      {5, 0, "Five in a row", {true, true, false, false, false, false}, "Five in a row"},
      {0, 0, "", {false, true, true, true, true, false}, nullptr},
      {0, 20, "", {true, true, false, false, false, false}, "Members get 20% more"},
      {0, 20, "has a text", {false, true, true, true, true, false}, nullptr},
      {3, 0, "", {true, true, true, true, true, true}, nullptr},
  };
  NovaGameService service;  // the player came through the game platform's lobby
  // The channel picks the string: this one reads kStrBonus, the social one of the next test
  // kStrBonusSocial.
  service.setPlatformId(NovaGameService::kDefaultLobbyChannel);
  outer()->m_mapStringInfo[CRecipientGetReward::kStrBonus] = "Members get %d%% more";
  enter();
  for (const Case& c : cases) {
    SCOPED_TRACE("show type " + std::to_string(c.showType) + " bonus " + std::to_string(c.bonus));
    LMFramework::LMEventParamGetReward param = reward(&m_asker, {{kTicket, 1, "参赛券"}});
    param.nShowType = c.showType;
    param.nBonusPercent = c.bonus;
    param.strDesc = c.desc;
    scene()->played.clear();
    lmtest::LogCapture log;
    grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, param);
    // Both sides are booleans, so the warning must appear for type 3 and be absent for the others.
    EXPECT_EQ(log.contains("NDisplay::CRecipientGetReward::onShowEffect, not found showType 3"), c.showType == 3);
    // isVisible() reads the widget's own flag, whatever its parent's flag is. So show type 0
    // without a bonus can have the title panel off and Desc_Reward on.
    const std::vector<bool> shown = {control("Panel_libaoshuoming")->isVisible(),
                                     control("Desc_Reward")->isVisible(),
                                     control("Img_xian_1")->isVisible() && control("Img_xian_2")->isVisible(),
                                     control("Img_xinshoulibao")->isVisible(),
                                     control("Img_gengxinlibao")->isVisible(),
                                     control("Img_cuo")->isVisible()};
    EXPECT_EQ(shown, c.shown);
    if (c.descText) {
      EXPECT_EQ(LabelText(control("Desc_Reward")), c.descText);
    }
    EXPECT_EQ(scene()->played.size(), c.showType == 4 ? 2u : 1u) << "the compensation title's own timeline";
    clickOn(control("Btn_OK"));
  }
}

// The bonus text comes from the downloaded string table: it is filled, never run as a format,
// and members of the luxury kind get the prefix.
TEST_F(RewardPopupTest, TheBonusTextIsFilledSafelyAndPrefixedForLuxuryMembers) {
  NovaGameService service;  // the social platform's own text
  service.setPlatformId(NovaGameService::kDefaultSocialChannel);
  // Only %d gives way to the number, 10; the rest stays as text. Run as a printf format with that
  // one argument, %s would read an address that was not passed and %n would write through one.
  outer()->m_mapStringInfo[CRecipientGetReward::kStrBonusSocial] = "%s%n%d bonus %p";
  // Byte 2 starts at bit 2 x 8 = 16, so its lowest bit is the one that brings the 豪华 prefix.
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_acLoginExtra[2] = 0x01;  // bit 16
  enter();
  LMFramework::LMEventParamGetReward param = reward(&m_asker, {{kBeans, 100, "欢乐豆"}});
  param.nBonusPercent = 10;
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, param);
  EXPECT_EQ(LabelText(control("Desc_Reward")), "豪华%s%n10 bonus %p");
  EXPECT_EQ(LabelText(FindIn(control("Panel_Reward_1"), "Lbl_Name")), "欢乐豆x110");
}

TEST_F(RewardPopupTest, ItClosesItselfAfterItsSecondsAndReportsOnce) {
  enter();
  LMFramework::LMEventParamGetReward param = reward(&m_asker, {{kTicket, 1, "参赛券"}});
  param.fAutoCloseSec = 3.0f;
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, param);  // 20 frames
  takeBus();
  // 20 frames from the grant and 150 here make 170, the next 20 make 190. At 60 frames a second
  // the 3 seconds end at 180, between the two checks.
  frames(150);
  EXPECT_NE(dialog(), nullptr) << "still up before three seconds";
  frames(20);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(takeBus(), Lines{std::to_string(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH) + " asker"});
  // Long enough for a timer that was not stopped to run out twice more.
  frames(400);
  EXPECT_TRUE(takeBus().empty()) << "once";
  EXPECT_EQ(takeLogic(), (Lines{"query 283", "logic finish 100540 asker"}));
}

// The pointer rests on an item when the popup goes by itself (its seconds, or a reward that
// replaces it): the item's detail tips go with it instead of following the pointer over the scene.
TEST_F(RewardPopupTest, TheDetailTipsOfAnItemGoWithThePopup) {
  enter();
  // The replacing round comes second, with the pointer back in the corner. Its new reward has no
  // seconds, so that dialog is still open at the end and is closed by hand.
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "closed by itself");
    LMFramework::LMEventParamGetReward param = reward(&m_asker, {{kTicket, 1, "参赛券"}});
    param.fAutoCloseSec = 2.0f;
    grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, param);
    cocos2d::ui::Widget* icon = FindIn(FindIn(control("Panel_Reward_1"), "Panel_Item_1"), "Img_Item");
    ASSERT_NE(icon, nullptr);
    const cocos2d::CCPoint at = toWindow(icon->convertToWorldSpace(cocos2d::CCPoint(48, 48)));
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(at, "the item"));
    frames(2);
    // The tips must be up first, or the null check after the popup goes would prove nothing.
    ASSERT_NE(DetailTipsSprite::getInstance()->getShownScene(), nullptr);
    if (replaced) {
      LMFramework::LMEventParamGetReward next = reward(&m_second, {{kCard, 1, "福卡"}, {kBeans, 9, "欢乐豆"}});
      grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, next);
      ASSERT_TRUE(Shown(dialog()));
    } else {
      // 20 + 2 + 150 frames are well past the 2 seconds, about 120 frames.
      frames(150);
      ASSERT_EQ(dialog(), nullptr);
    }
    EXPECT_EQ(DetailTipsSprite::getInstance()->getShownScene(), nullptr);
    cocos2d::ui::Widget* plain = DetailTipsSprite::getInstance()->getPlainBox();
    EXPECT_TRUE(plain == nullptr || plain->getParent() == nullptr);
    if (dialog()) clickOn(control("Btn_OK"));
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(toWindow(cocos2d::CCPoint(2, 2)), "away"));
    frames(2);
  }
}

// A new reward replaces the one on screen (whose asker hears the end); leaving the scene ends
// the one on screen and no self-close follows.
TEST_F(RewardPopupTest, ANewRewardReplacesTheOldOneAndLeavingTheSceneEndsIt) {
  enter();
  LMFramework::LMEventParamGetReward first = reward(&m_asker, {{kTicket, 1, "参赛券"}});
  first.fAutoCloseSec = 1.0f;
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, first);
  // Drops the first opening's sound, so the list below begins with the replacement.
  takeBus();
  LMFramework::LMEventParamGetReward second = reward(&m_second, {{kCard, 1, "福卡"}, {kBeans, 9, "欢乐豆"}});
  second.fAutoCloseSec = 2.0f;
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, second);
  // The old asker hears the end before the new popup's sound; the dialog is rebuilt, not stacked.
  EXPECT_EQ(takeBus(), (Lines{std::to_string(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH) + " asker",
                              std::to_string(LM_EV_UI_MUSIC_CONTROL) + " 1 Special/Special_Reward_Effect.ogg"}));
  EXPECT_EQ(shownRewardPanels(dialog()), Lines{"Panel_Reward_2"});
  EXPECT_EQ(scene()->getBody(3)->getChildrenCount(), 1u) << "one dialog";

  director()->replaceScene(cocos2d::CCScene::create());
  frames(2);
  EXPECT_EQ(takeBus(), Lines{std::to_string(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH) + " second asker"});
  // The second reward's 2 seconds, about 120 frames, would end within these 200.
  frames(200);
  EXPECT_TRUE(takeBus().empty()) << "no self-close after the scene went";
}

// The self-close belongs to the reward that asked for it: a reward that replaces it without a
// time of its own stays up until the player closes it.
TEST_F(RewardPopupTest, AReplacingRewardWithoutSecondsIsNotClosedByTheOldOnesTimer) {
  enter();
  LMFramework::LMEventParamGetReward first = reward(&m_asker, {{kTicket, 1, "参赛券"}});
  first.fAutoCloseSec = 1.0f;
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, first);
  LMFramework::LMEventParamGetReward second = reward(&m_second, {{kCard, 1, "福卡"}});
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, second);
  takeBus();
  // The first reward's second is about 60 frames; 200 outlast it by far.
  frames(200);
  EXPECT_TRUE(Shown(dialog())) << "still up after the first reward's second";
  EXPECT_TRUE(takeBus().empty());
  clickOn(control("Btn_OK"));
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(takeBus(), Lines{std::to_string(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH) + " second asker"});
}

// More items than the popup has slots: the first four show; none: no item row.
TEST_F(RewardPopupTest, ItemCountsOutsideTheSlotsAreCut) {
  enter();
  LMFramework::LMEventParamGetReward many =
      reward(&m_asker, {{kTicket, 1, "A"}, {kTicket, 2, "B"}, {kTicket, 3, "C"}, {kTicket, 4, "D"}});
  // The count claims 9 while four slots are filled; the popup has to cut it to its four rather
  // than follow it. The D with amount 4 shows that the fourth slot is the last one taken.
  many.nItemCount = 9;
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, many);
  EXPECT_EQ(shownRewardPanels(dialog()), Lines{"Panel_Reward_4"});
  EXPECT_EQ(LabelText(FindIn(FindIn(control("Panel_Reward_4"), "Panel_Item_4"), "Lbl_Name")), "Dx4");
  LMFramework::LMEventParamGetReward none = reward(&m_asker, {});
  // A negative count is treated as no items: the dialog still opens, with no row.
  none.nItemCount = -3;
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, none);
  EXPECT_TRUE(Shown(dialog()));
  EXPECT_TRUE(shownRewardPanels(dialog()).empty());
  // A parameter of another kind is ignored.
  LMFramework::LMEventParamBase other;
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  manager->SendEventToHandler(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, &other,
                              manager->GetHandlerByName(LM_ID_MAIN_UI), LMFramework::LMEventHandle());
  frames();
  EXPECT_TRUE(Shown(dialog())) << "the shown one stays";
}

// ---- the mission reward popup

TEST_F(RewardPopupTest, MissionRewardsShowTheirItemsAndEndWithTheirOwnEvent) {
  enter();
  LMFramework::LMEventParamGetReward param = reward(&m_asker, {{kBeans, 1000, "欢乐豆"}, {0, 2, "忽略"}});
  // Set to show that this popup leaves it out: 1000 beans stay 1000, where the get-reward popup
  // would show 1500.
  param.nBonusPercent = 50;
  // The mission logic raises it on the local bus.
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, &param);
  frames(20);
  cocos2d::ui::Widget* panel = m_mission->getDialogPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel));
  EXPECT_EQ(panel->getParent(), scene()->getBody(3));
  EXPECT_EQ(dialog(), nullptr) << "the other popup stays closed";
  EXPECT_EQ(shownRewardPanels(panel), Lines{"Panel_Reward_2"});
  cocos2d::ui::Widget* row = missionControl("Panel_Reward_2");
  // Here name and amount share Label_Num, unlike the get-reward popup, which puts them in
  // Lbl_Name.
  EXPECT_EQ(LabelText(FindIn(FindIn(row, "Panel_Item_1"), "Label_Num")), "欢乐豆x1000") << "no bonus here";
  EXPECT_EQ(LabelText(FindIn(FindIn(row, "Panel_Item_2"), "Label_Num")), "礼包x2");
  EXPECT_EQ(IconOf(FindIn(FindIn(row, "Panel_Item_2"), "Img_Item")), "image/Icon/Item/pack.png");
  EXPECT_TRUE(Shown(missionControl("Btn_OK")));
  EXPECT_EQ(scene()->played, Lines{"Panel_Tips"});
  auto* back = dynamic_cast<CCSpriteCCB*>(missionControl("Panel_zhuan_BG")->getNodeByTag(1001022));
  auto* light = dynamic_cast<CCSpriteCCB*>(missionControl("Panel_donghuajiedian")->getNodeByTag(1001024));
  ASSERT_NE(back, nullptr);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(back->getCurrentAnimation(), "gongxihuode_xiao_PC");
  EXPECT_TRUE(back->isLoop());
  EXPECT_EQ(light->getCurrentAnimation(), "guang04_common");
  EXPECT_FALSE(light->isLoop());
  EXPECT_EQ(takeBus(), Lines{std::to_string(LM_EV_UI_MUSIC_CONTROL) + " 1 Special/Special_Reward_Effect.ogg"});

  clickOn(missionControl("Btn_Close"));
  EXPECT_EQ(m_mission->getDialogPanel(), nullptr);
  EXPECT_EQ(takeBus(), Lines{std::to_string(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH) + " asker"});
  // The order is the reverse of the other popup's: the end is reported first, then the requests go
  // out.
  EXPECT_EQ(takeLogic(), (Lines{"logic finish 100546 asker", "query 287", "items"}));
}

// The mail dialog shows a claimed mail's rewards through this popup, sending them to the UI's
// event centre: the title says what was got, true of a mail's rewards as of a mission's, and
// stands over the box unclipped.
TEST_F(RewardPopupTest, AClaimedMailsRewardsAreTitledAsAnyReward) {
  enter();
  // A source outside the two named ones; it lives to the end of the test, past the popup that
  // points at it.
  std::string mail = "mail dialog";
  LMFramework::LMEventParamGetReward param = reward(&mail, {{kBeans, 100, "欢乐豆"}});
  grant(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, param);
  ASSERT_NE(m_mission->getDialogPanel(), nullptr);
  EXPECT_TRUE(Shown(m_mission->getDialogPanel()));
  cocos2d::ui::Widget* title = missionControl("Lab_Tips");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(Shown(title));
  EXPECT_EQ(LabelText(title), "恭喜获得") << "not a finished mission's title";
  auto* label = dynamic_cast<cocos2d::ui::Label*>(title);
  ASSERT_NE(label, nullptr);
  // The drawn text is measured against the widget's box; wider text would be cut at the edges.
  EXPECT_LE(label->getVirtualRenderer()->getContentSize().width, title->getSize().width) << "the title is clipped";
  EXPECT_EQ(LabelText(FindIn(FindIn(missionControl("Panel_Reward_1"), "Panel_Item_1"), "Label_Num")), "欢乐豆x100");
  clickOn(missionControl("Btn_OK"));
  EXPECT_EQ(m_mission->getDialogPanel(), nullptr);
}

TEST_F(RewardPopupTest, AWelfareMissionRewardShowsOnlyItsOwnPanel) {
  enter();
  LMFramework::LMEventParamGetReward param = reward(&m_asker, {{kCard, 1, "福卡"}});
  // This flag wins over the items: the card is in the list, but no numbered row shows and its
  // command offers no use-now.
  param.bWelfareReward = 1;
  param.strWelfareIcon = "image/Icon/Item/card.png";
  param.strWelfareName = "一周福卡";
  param.strWelfareTips = "已放入背包";
  // A panel raises it to its scene as a module-local event.
  scene()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, &param);
  frames(20);
  cocos2d::ui::Widget* panel = m_mission->getDialogPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(shownRewardPanels(panel), Lines{"Panel_Welfare_Reward"});
  EXPECT_EQ(IconOf(missionControl("Img_icon")), "image/Icon/Item/card.png");
  EXPECT_EQ(LabelText(missionControl("Label_name")), "一周福卡");
  EXPECT_EQ(LabelText(missionControl("Label_tips")), "已放入背包");
  EXPECT_TRUE(Shown(missionControl("Btn_OK")));
  EXPECT_FALSE(Shown(missionControl("CBtn_ToUse"))) << "no use-now for a welfare reward";
  clickOn(missionControl("Btn_OK"));
  EXPECT_EQ(m_mission->getDialogPanel(), nullptr);
}

TEST_F(RewardPopupTest, MissionUseNowRunsTheCommonCommandOnly) {
  addItem(60000001, "其他", "image/Icon/Item/other.png", "llcustom@shop_ui");
  addItem(60000003, "福利", "image/Icon/Item/welfare.png", "llcustom@welfare_ui");
  enter();
  // The bag and shop commands differ, so use-now stays hidden. This popup is left open, so the
  // next reward replaces it.
  LMFramework::LMEventParamGetReward differ = reward(&m_asker, {{kCard, 1, "福卡"}, {60000001, 1, "其他"}});
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, &differ);
  frames(20);
  EXPECT_FALSE(Shown(missionControl("CBtn_ToUse")));
  EXPECT_TRUE(Shown(missionControl("Btn_OK")));

  LMFramework::LMEventParamGetReward welfare = reward(&m_second, {{60000003, 1, "福利"}, {kBeans, 3, "欢乐豆"}});
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, &welfare);
  frames(20);
  // Being replaced reports the end but sends no requests; "query 287" and "items" come with the
  // close by a button further down.
  EXPECT_EQ(takeLogic(), (Lines{"logic finish 100546 asker"})) << "the replaced popup's asker";
  ASSERT_TRUE(Shown(missionControl("CBtn_ToUse")));
  takeBus();
  clickOn(missionControl("CBtn_ToUse"));
  EXPECT_EQ(m_mission->getDialogPanel(), nullptr);
  EXPECT_EQ(m_urls.calls, Lines{"llcustom@welfare_ui 1"});
  // Same shape as for the get-reward popup, but the second statistic numbers are this popup's own:
  // 27022 and 26019 instead of 27021 and 26018.
  EXPECT_EQ(takeLogic(), (Lines{"logic finish 100546 second asker", "query 287", "items",
                                "statistic 27020,27022 [llcustom@welfare_ui]", "statistic 26000,26019"}));
  EXPECT_EQ(takeBus(), Lines{std::to_string(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH) + " second asker"});
}

// The shipped reward popups and explanation panel drawn in a real window on the display the run
// has (skipped without one); LM_WINDOW_SHOTS=<folder> keeps the frames for a person to look at.
class PopupWindowTest : public windowtest::OnDisplay<RewardPopupTest> {
protected:
  // The client's own design size, so that the full-screen panels fill the window.
  void beforeWindow() override { cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1440, 810); }
  // The frame kept under the name, and whether the widget's middle is drawn (not black).
  bool drawn(const char* shot, cocos2d::ui::Widget* widget) {
    frames(30);
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = m_window->readFrame(&width, &height);
    const char* dir = std::getenv("LM_WINDOW_SHOTS");
    // Unset and empty both mean that no picture is kept.
    if (dir && *dir) {
      EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/" + shot));
    }
    // Checked after the saving, so the picture is kept even when the widget was not found.
    if (!widget) return false;
    const cocos2d::CCPoint middle =
        widget->convertToWorldSpace(cocos2d::CCPoint(widget->getSize().width / 2, widget->getSize().height / 2));
    // World y grows upwards while the frame's rows run from the top, hence the flip; a pixel takes
    // 4 bytes. In a 1440 x 810 frame the point (720, 405) is in row 404, so the index is (404 x
    // 1440 + 720) x 4 = 2329920.
    const size_t at =
        (static_cast<size_t>(height - 1 - static_cast<int>(middle.y)) * width + static_cast<size_t>(middle.x)) * 4;
    // An index past the frame's end counts as not drawn. The three colours are added as ints, so
    // the sum cannot wrap at 255, and up to 30 still counts as black: 10 + 10 + 10 fails, 11 + 10
    // + 10 passes.
    return at + 2 < pixels.size() && pixels[at] + pixels[at + 1] + pixels[at + 2] > 30;
  }
};

TEST_F(PopupWindowTest, ThePopupsAreDrawnOverTheScene) {
  enter();
  LMFramework::LMEventParamGetReward param =
      reward(&m_asker, {{kBeans, 1000, "欢乐豆"}, {kCard, 1, "记牌卡"}, {0, 3, "不显示"}});
  param.nShowType = 2;
  grant(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, param);
  EXPECT_TRUE(drawn("reward_popup.png", control("Img_RewardBox")));
  // Closed before the next one opens, so each picture holds one panel.
  clickOn(control("Btn_Close"));

  LMFramework::LMEventParamGetReward welfare = reward(&m_asker, {});
  welfare.bWelfareReward = 1;
  welfare.strWelfareName = "一周的福卡";
  welfare.strWelfareTips = "已放入背包";
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, &welfare);
  EXPECT_TRUE(drawn("mission_reward_popup.png", missionControl("Img_RewardBox")));
  clickOn(missionControl("Btn_OK"));

  // The event carries nothing but a number, 5, by which the panel finds this block in the shared
  // config.
  ExplanationBlock& block = LMCommonTipsConfig::getInstance()[5];
  block.m_nBlockID = 5;
  block.m_strTitle = "规则";
  block.m_vecParagraph = {{"入场", "只有一行"}, {"第二段", "分成两行\n的文字"}};
  LMFramework::LMEventParamBase explanation;
  explanation.nParam1 = 5;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, &explanation);
  cocos2d::ui::Widget* panel = FindIn(scene()->getBody(2), NDisplay::CRecipientCommonTips::kBlockPanel);
  EXPECT_TRUE(drawn("explanation_panel.png", FindIn(panel, "Pnl_Bg")));
  // The config is shared, so the block is taken out before later tests can meet it; the panel has
  // already been drawn from it.
  LMCommonTipsConfig::getInstance().clear();
  clickOn(FindIn(panel, "Btn_Close"));

  LMFramework::LMEventParamBase error;
  error.strParam1 = "进入房间失败";
  error.strParam2 = "errCode :10512";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_SHOW_ERROR, &error);
  frames(40);
  // This one belongs to the dialog manager, so it is fetched there and not from a scene body.
  auto* dialog = dynamic_cast<cocos2d::ui::LMTipsDialog*>(LMDialogManager::getInstance()->getCurrentDialog());
  ASSERT_NE(dialog, nullptr);
  cocos2d::ui::Widget* text = FindIn(dialog->getRootWidget(), "Label_neir_tips");
  // With no text found, drawn() gets null and reports false, so the check fails instead of
  // crashing.
  EXPECT_TRUE(drawn("tips_dialog.png", text ? dynamic_cast<cocos2d::ui::Widget*>(text->getParent()) : nullptr));
}

}  // namespace
}  // namespace popuptest
