// The shop's roles tab in the lobby, built into the lobby's shop container when the shop shows
// tab 3, over the real shop data and the shipped avatar skeletons: the list and its paging for a
// table of goods counts, the worn role's page and the fill order of the avatars, touching an
// avatar by the role's state, the price panels and discounts, the replies, the refreshes, the
// skill bubbles, and the tab released leaving no card behind; and the tab drawn in a window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/Shop/RecipientRoleShop.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "RoleScreen.h"
#include "support/AvatarSkillTableWriter.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using Shop = NDisplay::CRecipientRoleShop;
constexpr int kFirstRole = 501;
constexpr int kMissingRole = 999;  // configured, no skeleton files

class RoleShopTest : public RoleScreenFixture {
protected:
  void SetUp() override {
    RoleScreenFixture::SetUp();
    for (int id = kFirstRole; id < kFirstRole + 30; ++id) configure(id, "Juese01", "daiji", "deyi", "shengli");
    configure(kMissingRole, "LateRole", "daiji", "deyi", "shengli");
    m_savedTime = *LMServersTime::getInstance();  // a sale's case sets the server clock
    shop()->m_bIsShopShown = true;
    shop()->m_nCurrShowTab = Shop::kRoleTab;
    shop()->m_nCurrentRoleID = -1;
    locals.record({LM_EV_UI_BUY_GOODS_REQ, LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR, LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW,
                   LM_EV_UTE_HIDE_SHOP, LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, LM_EV_UI_ROLE_SHARE,
                   LOCAL_EVENT_REFRESH_AVATAR});
  }
  void TearDown() override {
    tab(LM_EV_UTE_SHOP_HIDE_TAB);
    RoleScreenFixture::TearDown();
    *LMServersTime::getInstance() = m_savedTime;
  }
  // n roles bought with beans at 1000 + 100 i, goods sequence 10 + i.
  static void goods(int n) {
    std::vector<GoodData>& list = shop()->m_mapGoodData[E_ROLE_SHOP];
    list.clear();
    for (int i = 0; i < n; ++i) {
      GoodData g;
      g.m_nGoodID = static_cast<uint32_t>(kFirstRole + i);
      g.m_nGoodSeq = 10 + i;
      g.m_nSeqNo = 70 + i;
      g.m_strFoodName = "Role" + std::to_string(i);
      g.m_fPrice = 1000.0f + 100.0f * i;
      g.m_nMoneytype = 1;
      list.push_back(g);
    }
  }
  static GoodData& good(int i) { return shop()->m_mapGoodData[E_ROLE_SHOP][static_cast<size_t>(i)]; }
  void tab(int event) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = Shop::kRoleTab;
    CEventManager::GetInstancePtr()->SendEvent(event, &param);
    step();
  }
  Shop* openTab() {
    if (!lobby()) openLobby();
    openRolesTabInTheShop();
    Shop* roles = panel<Shop>();
    EXPECT_NE(roles, nullptr);
    locals.take();
    return roles;
  }
  static bool shown(cocos2d::ui::Widget* parent, const char* name) {
    cocos2d::ui::Widget* w = parent ? parent->getOffspringByName(name) : nullptr;
    return w && w->isVisible();
  }
  static std::string text(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  // The level-up window on the lobby, or null.
  cocos2d::ui::Widget* levelUpWindow() {
    CRecipientAvatarLevelUp* window = panel<CRecipientAvatarLevelUp>();
    return window ? window->getRecipientRoot() : nullptr;
  }
  static cocos2d::ui::Widget* attach(Shop* roles, int i) {
    return roles->getItemByIndex(i)->getOffspringByName(i == 0 ? "Img_Avatar_left" : "Img_Avatar_right");
  }
  static std::vector<int> litDots(Shop* roles) {
    std::vector<int> lit;
    for (int k = 1; k <= 6; ++k) {
      cocos2d::ui::Widget* dot = roles->getLayout()->getOffspringByName(("Button_dot_" + std::to_string(k)).c_str());
      if (dot && dot->isVisible()) lit.push_back(dot->isBright() ? -k : k);
    }
    return lit;
  }

  LMServersTime m_savedTime;
};

TEST_F(RoleShopTest, PagingFollowsTheNumberOfGoods) {
  const struct {
    int goods;
    unsigned cards;
    int pages;
    bool next;
    size_t dots;
  } kCases[] = {{0, 0, 1, false, 0}, {1, 0, 0, false, 0}, {4, 3, 1, false, 0},
                {5, 4, 2, true, 2},  {7, 6, 2, true, 2},  {22, 21, 7, true, 6}};
  for (const auto& c : kCases) {
    goods(c.goods);
    Shop* roles = openTab();
    ASSERT_NE(roles->getList(), nullptr) << c.goods;
    EXPECT_EQ(roles->getList()->getItems()->count(), c.cards) << c.goods;
    EXPECT_EQ(roles->getPageCount(), c.pages) << c.goods;
    EXPECT_FALSE(shown(roles->getLayout(), "CBtn_PageUp")) << c.goods;
    EXPECT_EQ(shown(roles->getLayout(), "CBtn_PageNext"), c.next) << c.goods;
    EXPECT_EQ(litDots(roles).size(), c.dots) << c.goods;
    if (c.dots) {
      EXPECT_EQ(litDots(roles).front(), -1) << c.goods << ": the first page's dot lit";
    }
    tab(LM_EV_UTE_SHOP_HIDE_TAB);
    EXPECT_EQ(roles->getLayout(), nullptr) << c.goods;
    EXPECT_EQ(control(Shop::kContainer)->getChildrenCount(), 0u) << c.goods << ": the tab leaves nothing behind";
  }
  goods(5);
  EXPECT_FLOAT_EQ(openTab()->getPageStep(), 3.0f);
  EXPECT_FLOAT_EQ(panel<Shop>()->getPagePercent(1), 1.0f);
  goods(7);
  EXPECT_FLOAT_EQ(openTab()->getPageStep(), 1.0f);

  // Twenty-two goods: the next button clicked through to the seventh page, which lights no dot.
  goods(22);
  Shop* roles = openTab();
  for (int page = 1; page <= 6; ++page) {
    step(30);  // clicks apart, not a double click
    clickOn(roles->getLayout()->getOffspringByName("CBtn_PageNext"));
    EXPECT_EQ(roles->getCurrentPage(), page);
  }
  EXPECT_FALSE(shown(roles->getLayout(), "CBtn_PageNext"));
  EXPECT_TRUE(shown(roles->getLayout(), "CBtn_PageUp"));
  for (int dot : litDots(roles)) EXPECT_GT(dot, 0) << "no dot lit on page 7";
  step(30);
  clickOn(roles->getLayout()->getOffspringByName("CBtn_PageUp"));
  EXPECT_EQ(roles->getCurrentPage(), 5);
  EXPECT_EQ(litDots(roles)[5], -6);
}

TEST_F(RoleShopTest, TheWornRoleOpensItsPageAndItsAvatarsLoadOutwards) {
  goods(7);
  shop()->m_nCurrentRoleID = kFirstRole + 4;
  EXPECT_EQ(openTab()->getCurrentPage(), 1);

  goods(10);
  shop()->m_nCurrentRoleID = kFirstRole + 5;
  Shop* roles = openTab();
  EXPECT_EQ(roles->getFillOrder(), (std::vector<int>{0, 5, 4, 6, 3, 7, 2, 8, 1, 9}));
  for (int i = 0; i < 10; ++i) {
    ASSERT_NE(roles->getAvatarByIndex(i), nullptr) << i;
    EXPECT_EQ(roles->getAvatarByIndex(i)->getAvatarId(), kFirstRole + i) << i;
    EXPECT_EQ(roles->getAvatarByIndex(i)->getAvatarAttachNode(), attach(roles, i)) << i;
    EXPECT_EQ(roles->getAvatarByIndex(i)->getAvatarActionName(), "shengli") << i << ": event 32 once loaded";
  }
  // The light hangs behind the left card, once, also after the tab is shown again.
  cocos2d::ui::Widget* light = roles->getItemByIndex(0)->getOffspringByName("dengguang_ccb_guadian");
  auto lights = [&] {
    int n = 0;
    for (cocos2d::CCNode* node : light->getNodes()) n += node->getTag() == Shop::kLightTag;
    return n;
  };
  EXPECT_EQ(lights(), 1);
  tab(LM_EV_UTE_SHOP_SHOW_TAB);
  EXPECT_EQ(lights(), 1);
  EXPECT_TRUE(shown(roles->getItemByIndex(5), "Img_Already_Fight"));
  EXPECT_FALSE(shown(roles->getItemByIndex(4), "Img_Already_Fight"));

  // Card 7 (on page 2, brought into view first) touched: its own avatar plays event 32.
  clickOn(roles->getLayout()->getOffspringByName("CBtn_PageNext"));
  step(40);
  roles->getAvatarByIndex(7)->avatarPlayEvent(enumConfigActionOutGameLeft);
  ASSERT_EQ(roles->getAvatarByIndex(7)->getAvatarActionName(), "deyi");
  clickOn(attach(roles, 7));
  EXPECT_EQ(roles->getAvatarByIndex(7)->getAvatarActionName(), "shengli");
}

TEST_F(RoleShopTest, TouchingAnAvatarWearsOrBuysByTheRolesState) {
  goods(4);
  shop()->m_nCurrentRoleID = kFirstRole + 1;
  hold(kFirstRole + 1, E_AVATAR_TYPE_PERMANENT, 71);  // worn
  hold(kFirstRole + 2, E_AVATAR_TYPE_PERMANENT, 72);  // owned
  hold(kFirstRole + 3, E_AVATAR_TYPE_BY_TIME, 83);    // a trial
  Shop* roles = openTab();
  EXPECT_TRUE(shown(roles->getItemByIndex(2), "CBtn_Avatar_shengji")) << "owned: level up";
  EXPECT_TRUE(shown(roles->getItemByIndex(0), "CBtn_Avatar_Buy"));
  EXPECT_TRUE(shown(roles->getItemByIndex(3), "Img_Exp_Card"));
  const struct {
    int card;
    std::vector<std::string> sent;
  } kCases[] = {
      {1, {}},
      {2, {"100390 n503,72,0 u0 b0"}},  // owned for good: the goods' own sequence number
      {3, {"100390 n504,83,0 u0 b0"}},  // a trial: the trial's
      {0, {"100207 n10,1,1 u0 b0"}},    // buyable: as its buy button
  };
  for (const auto& c : kCases) {
    clickOn(attach(roles, c.card));
    EXPECT_EQ(locals.take(), c.sent) << c.card;
  }
  // The change's wait: shown over the tab until 8 s pass.
  clickOn(attach(roles, 2));
  locals.take();
  ASSERT_TRUE(LoadingSprite::getInstance()->isShowing());
  EXPECT_EQ(LoadingSprite::getInstance()->getHost(), roles->getLayout());
  step(7 * 60);
  EXPECT_TRUE(LoadingSprite::getInstance()->isShowing());
  step(62);
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());

  // A failed change reply only ends the wait; a successful one refreshes and tells the lobby.
  clickOn(attach(roles, 2));
  locals.take();
  LMFramework::LMEventParamBase reply;
  reply.nResult = 5;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, &reply);
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  EXPECT_TRUE(locals.take().empty());
  shop()->m_nCurrentRoleID = kFirstRole + 2;
  reply.nResult = 0;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, &reply);
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100535"});
  EXPECT_TRUE(shown(roles->getItemByIndex(2), "Img_Already_Fight"));
  EXPECT_FALSE(shown(roles->getItemByIndex(1), "Img_Already_Fight"));

  // The buttons: level up (its window opens over the shop and the player closes it), buy, the
  // go-to command ("0" does nothing).
  clickOn(roles->getItemByIndex(2)->getOffspringByName("CBtn_Avatar_shengji"));
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100212 n503,0,0 u0 b0"});
  settle();
  cocos2d::ui::Widget* levelUp = levelUpWindow();
  ASSERT_TRUE(levelUp && levelUp->isVisible()) << "the level-up window is on top";
  clickOn(levelUp->getOffspringByName("Button_close"));
  EXPECT_EQ(levelUpWindow(), nullptr) << "closed";
  clickOn(roles->getItemByIndex(0)->getOffspringByName("CBtn_Avatar_Buy"));
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100207 n10,1,1 u0 b0"});
  good(0).m_nMoneytype = Shop::kMoneyOwnCommand;
  good(0).m_strFakeUrl = "0";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED, nullptr);
  cocos2d::ui::Widget* go = roles->getItemByIndex(0)->getOffspringByName("CBtn_Avatar_GoTo");
  ASSERT_TRUE(go && go->isVisible());
  log.clear();
  clickOn(go);
  EXPECT_TRUE(locals.take().empty());
  good(0).m_strFakeUrl = "llcustom@welfare_ui";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED, nullptr);
  step(30);
  clickOn(go);
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100194"});
  EXPECT_EQ(only({"go "}), std::vector<std::string>{"go llcustom@welfare_ui 1"});
}

TEST_F(RoleShopTest, PricePanelsAndDiscounts) {
  goods(9);
  good(8).m_fPrice = 0;  // on sale at no price: no ratio to show
  good(8).m_fLimitPrice = 80;
  good(8).m_nTag = ShopTagEnum_DisCount;
  const float kPrices[] = {9999, 10000, 99999, 100000};
  for (int i = 0; i < 4; ++i) good(i + 1).m_fPrice = kPrices[i];
  const struct {
    float limit;
    const char* shown;
  } kSales[] = {{80, "8"}, {75, "8"}, {74, "7"}};
  for (int i = 0; i < 3; ++i) {
    good(5 + i).m_fPrice = 100;
    good(5 + i).m_fLimitPrice = kSales[i].limit;
    good(5 + i).m_nTag = ShopTagEnum_DisCount;
  }
  good(0).m_nMoneytype = 2;
  Shop* roles = openTab();
  const char* const kPanels[] = {"Panel_Cur_Buy_douzi_9999", "Panel_Cur_Buy_douzi_99999", "Panel_Cur_Buy_douzi_99999",
                                 "Panel_Cur_Buy_douzi_999999"};
  for (int i = 0; i < 4; ++i) {
    cocos2d::ui::Widget* card = roles->getItemByIndex(i + 1);
    for (const char* name : {"Panel_Cur_Buy_douzi_9999", "Panel_Cur_Buy_douzi_99999", "Panel_Cur_Buy_douzi_999999"})
      EXPECT_EQ(shown(card, name), std::string(name) == kPanels[i]) << kPrices[i] << " " << name;
    EXPECT_EQ(text(card->getOffspringByName(kPanels[i]), "Lab_Fee_douzi"),
              std::to_string(static_cast<int>(kPrices[i])));
    EXPECT_FALSE(shown(card, "Img_discount"));
  }
  for (int i = 0; i < 3; ++i) {
    cocos2d::ui::Widget* card = roles->getItemByIndex(5 + i);
    EXPECT_TRUE(shown(card, "Img_discount")) << i;
    EXPECT_EQ(text(card, "Lab_Dis"), kSales[i].shown) << kSales[i].limit;
    EXPECT_EQ(text(card, "Label_OriginPrice"), "100");
  }
  EXPECT_TRUE(shown(roles->getItemByIndex(8), "Img_discount"));
  EXPECT_EQ(text(roles->getItemByIndex(8), "Lab_Dis"), "");
  EXPECT_TRUE(shown(roles->getItemByIndex(0), "Panel_Cur_Buy_zuan")) << "diamonds";
  EXPECT_EQ(text(roles->getItemByIndex(0), "Lab_Fee_zuan"), "1000");
}

// Prices come from the goods table as floats: beyond the int range, or not a number at all, they
// are shown as whole numbers without wrapping, and their panel and ratio follow.
TEST_F(RoleShopTest, PricesBeyondTheIntRangeAreShownWhole) {
  goods(5);
  good(1).m_fPrice = 5e9f;
  good(2).m_fPrice = std::nanf("");
  good(3).m_fPrice = 3e9f;  // on sale at half price
  good(3).m_fLimitPrice = 1.5e9f;
  good(3).m_nTag = ShopTagEnum_DisCount;
  good(4).m_fPrice = 1e9f;  // diamonds
  good(4).m_nMoneytype = 2;
  good(4).m_fLimitPrice = 4e9f;
  good(4).m_nTag = ShopTagEnum_DisCount;
  Shop* roles = openTab();
  const struct {
    int card;
    const char* panel;
    const char* label;
    const char* fee;
  } kCases[] = {{1, "Panel_Cur_Buy_douzi_999999", "Lab_Fee_douzi", "5000000000"},
                {2, "Panel_Cur_Buy_douzi_9999", "Lab_Fee_douzi", "0"},
                {3, "Panel_Cur_Buy_douzi_999999", "Lab_Fee_douzi", "1500000000"},
                {4, "Panel_Cur_Buy_zuan", "Lab_Fee_zuan", "4000000000"}};
  for (const auto& c : kCases) {
    cocos2d::ui::Widget* card = roles->getItemByIndex(c.card);
    ASSERT_NE(card, nullptr) << c.card;
    EXPECT_TRUE(shown(card, c.panel)) << c.card;
    EXPECT_EQ(text(card->getOffspringByName(c.panel), c.label), c.fee) << c.card;
  }
  EXPECT_EQ(text(roles->getItemByIndex(3), "Label_OriginPrice"), "3000000000");
  EXPECT_EQ(text(roles->getItemByIndex(3), "Lab_Dis"), "5");
  EXPECT_EQ(text(roles->getItemByIndex(4), "Label_OriginPrice"), "1000000000");
  EXPECT_EQ(text(roles->getItemByIndex(4), "Lab_Dis"), "40");
}

TEST_F(RoleShopTest, ATimeLimitedSaleIsRefreshedTwoSecondsAfterItEndsUnlessRefilled) {
  constexpr int32_t kNow = 1800000000;
  LMServersTime::getInstance()->setServersTime(kNow);
  goods(3);
  for (int i : {1, 2}) {
    good(i).m_nTag = ShopTagEnum_TimeLimit;
    good(i).m_fLimitPrice = 500;
    good(i).m_dtStartTime = DateTime::fromSeconds(kNow - 10);
    good(i).m_dtEndTime = DateTime::fromSeconds(kNow + 30);
  }
  Shop* roles = openTab();
  auto fee = [&](int i) {
    return text(roles->getItemByIndex(i)->getOffspringByName("Panel_Cur_Buy_douzi_9999"), "Lab_Fee_douzi");
  };
  ASSERT_EQ(fee(1), "500");
  // The sale ends in the shop data; card 2 alone is filled again at 20 s (its role's level-up
  // reply), which cancels its pending refresh.
  step(20 * 60);
  good(2).m_nTag = ShopTagEnum_NoTag;
  LMFramework::LMEventParamBase levelUp;
  levelUp.n64Param1 = kFirstRole + 2;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_AVATAR_LEVELUP_RSP, &levelUp);
  ASSERT_EQ(fee(2), "1200");
  for (int i : {1, 2}) {
    good(i).m_fPrice = 900;
    good(i).m_nTag = ShopTagEnum_NoTag;
  }
  // The seconds left are whole seconds of the server clock, which runs on while the tab opens:
  // 29 or 30, the refresh at 31 or 32 s.
  step(9 * 60 + 30);
  EXPECT_EQ(fee(1), "500") << "29.5 s: not yet";
  step(3 * 60);
  EXPECT_EQ(fee(1), "900") << "32.5 s: the card follows the shop data";
  EXPECT_EQ(fee(2), "1200") << "refilled: no pending refresh";
}

TEST_F(RoleShopTest, RepliesAndRefreshesRebuildOnlyWhatChanged) {
  goods(5);
  Shop* roles = openTab();
  LMAvatarAtRoom* before = roles->getAvatarByIndex(2);

  // A price change refreshes the cards only; a level change rebuilds every avatar.
  good(2).m_fPrice = 4321;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED, nullptr);
  EXPECT_EQ(roles->getAvatarByIndex(2), before);
  EXPECT_EQ(text(roles->getItemByIndex(2)->getOffspringByName("Panel_Cur_Buy_douzi_9999"), "Lab_Fee_douzi"), "4321");
  good(3).m_nCurrentLevel = 4;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED, nullptr);
  EXPECT_NE(roles->getAvatarByIndex(2), before);
  before = roles->getAvatarByIndex(2);

  // A role bought: the economy refreshes, the new role's dialog hears its id, its card shows it
  // owned; a reply of another shop changes nothing.
  hold(kFirstRole + 2, E_AVATAR_TYPE_PERMANENT, 72);
  ShopBuyRspParam record;
  record.m_nIndex = 12;
  record.m_nShopType = 2;
  LMFramework::LMEventParamBase reply;
  reply.pParam = &record;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR, &reply);
  EXPECT_TRUE(locals.take().empty());
  EXPECT_FALSE(shown(roles->getItemByIndex(2), "CBtn_Avatar_shengji"));
  record.m_nShopType = E_ROLE_SHOP;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR, &reply);
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100505", "100487 n503,0,0 u0 b0"}));
  EXPECT_TRUE(shown(roles->getItemByIndex(2), "CBtn_Avatar_shengji"));
  EXPECT_EQ(text(roles->getItemByIndex(2), "Lab_Level_right"), "等级1/5");
  EXPECT_EQ(roles->getAvatarByIndex(2), before) << "the card only";

  // A level-up reply of a role the shop does not know reloads everything.
  LMFramework::LMEventParamBase levelUp;
  levelUp.n64Param1 = 777;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_AVATAR_LEVELUP_RSP, &levelUp);
  EXPECT_NE(roles->getAvatarByIndex(2), before);
}

TEST_F(RoleShopTest, ASkeletonArrivingRestartsOnlyTheCardsWaitingForIt) {
  goods(4);
  good(3).m_nGoodID = kMissingRole;
  Shop* roles = openTab();
  LMAvatarAtRoom* waiting = roles->getAvatarByIndex(3);
  LMAvatarAtRoom* other = roles->getAvatarByIndex(2);
  ASSERT_EQ(waiting->getAvatarId(), 0) << "no skeleton: the default picture";
  ASSERT_NE(attach(roles, 3)->getChildByTag(LMAvatarAtRoom::kDefaultPictureTag), nullptr);
  const std::string action = other->getAvatarActionName();
  other->avatarPlayEvent(enumConfigActionOutGameLeft);
  offerResourceReady("image/Animation/SkeletonData/Unrelated/");
  EXPECT_EQ(roles->getAvatarByIndex(3), waiting);
  EXPECT_EQ(other->getAvatarActionName(), "deyi") << "an unrelated skeleton rebuilds nothing";
  // The late role's files arrive under the program's own folder.
  auto& avatars = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
  avatars[kMissingRole].strFileName = "Juese01";
  offerResourceReady("image/Animation/SkeletonData/Juese01/");
  EXPECT_EQ(waiting->getAvatarId(), kMissingRole) << "restarted";
  EXPECT_EQ(other->getAvatarActionName(), "deyi") << "loaded avatars stay";
}

TEST_F(RoleShopTest, SkillBubblesByDescriptionsAndSkills) {
  goods(4);
  good(1).m_skillDec = {"one"};
  good(2).m_skillDec = {"one", "two"};
  good(3).m_nSkillIDCount = 9;  // more than the goods holds: eight are read
  for (int k = 0; k < 8; ++k) good(3).m_arrSkillID[k] = 20001 + k;
  Shop* roles = openTab();
  auto bubble = [&](const char* name) { return roles->getLayout()->getOffspringByName(name); };
  moveOnto(attach(roles, 1));
  ASSERT_TRUE(bubble("Img_Bubble_Background_skill0_right")->isVisible());
  EXPECT_EQ(text(bubble("Img_Bubble_Background_skill0_right"), "Lab_Content_Skill"), "one");
  moveAway();
  EXPECT_FALSE(bubble("Img_Bubble_Background_skill0_right")->isVisible());
  moveOnto(attach(roles, 2));
  for (const char* name : {"Img_Bubble_Background_skill0_right", "Img_Bubble_Background_skill1_right",
                           "Img_Bubble_Background_skill2_right"})
    EXPECT_FALSE(bubble(name)->isVisible()) << "two descriptions, no skills: no bubble";
  moveAway();
  // No descriptions: the bubble of the listed skill count.
  good(3).m_nSkillIDCount = 3;
  moveOnto(attach(roles, 3));
  ASSERT_TRUE(bubble("Img_Bubble_Background_skill3_right")->isVisible());
  for (int k = 1; k <= 3; ++k)
    EXPECT_FALSE(shown(bubble("Img_Bubble_Background_skill3_right")
                           ->getOffspringByName(("Panel_bubble_skill_" + std::to_string(k)).c_str()),
                       "Img_bubble_lock"));
  moveAway();

  // The experience card's tips: text 441 with the trial's level, the name and the time left.
  outer()->m_mapStringInfo[Shop::kTrialTipsString] = "Lv%d trial of ";
  hold(kFirstRole + 1, E_AVATAR_TYPE_BY_COUNT, 81);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED, nullptr);
  cocos2d::ui::Widget* card = roles->getItemByIndex(1)->getOffspringByName("Img_Exp_Card");
  ASSERT_TRUE(card->isVisible());
  moveOnto(card);
  ASSERT_TRUE(bubble("Img_Bubble_Bubble_Tips")->isVisible());
  EXPECT_EQ(text(bubble("Img_Bubble_Bubble_Tips"), "Lab_shuoming").rfind("Lv2 trial of Role1,", 0), 0u);
  moveAway();
  EXPECT_FALSE(bubble("Img_Bubble_Bubble_Tips")->isVisible());
}

// A role's listed skills without texts of the goods: each row of the bubble shows the skill
// table's description and icon of the skill the role has at its highest level.
TEST_F(RoleShopTest, SkillBubbleRowsReadTheSkillTable) {
  const std::vector<lmtest::AvatarSkillRow> skills = lmtest::TwoAvatarSkills();
  m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName,
                  lmtest::AvatarSkillTable(skills));
  LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR_SKILL);
  goods(4);
  const int role = kFirstRole + 3;
  stAvatarLevelConfig top;
  top.nAvatarID = role;
  top.nLevel = 5;  // the configured highest level
  top.nSkillID1 = skills[0].id;
  top.nSkillID2 = skills[1].id;
  getConfigMap()[avatarLevelKey(role, 5)] = top;
  good(3).m_nSkillIDCount = 2;
  good(3).m_arrSkillID[0] = skills[0].id;
  good(3).m_arrSkillID[1] = skills[1].id;
  Shop* roles = openTab();
  moveOnto(attach(roles, 3));
  cocos2d::ui::Widget* bubble = roles->getLayout()->getOffspringByName("Img_Bubble_Background_skill2_right");
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->isVisible());
  const struct {
    const char* row;
    const char* description;
    const char* icon;
  } kRows[] = {{"Panel_bubble_skill_1", "doubles the bombs", "image/Icon/Skill/skill_bombs.png"},
               {"Panel_bubble_skill_2", "sees the bottom", "image/Icon/Skill/skill_bottom.png"}};
  for (const auto& r : kRows) {
    cocos2d::ui::Widget* row = bubble->getOffspringByName(r.row);
    ASSERT_NE(row, nullptr) << r.row;
    EXPECT_EQ(text(row, "Lab_Content_Skill"), r.description);
    auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(row->getOffspringByName("Img_bubble_skill"));
    ASSERT_NE(icon, nullptr) << r.row;
    EXPECT_EQ(icon->getTextureFile(), r.icon);
  }
  moveAway();
  getConfigMap().erase(avatarLevelKey(role, 5));
  LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR_SKILL);
}

}  // namespace
}  // namespace lobbyscreen
