// The worn role's avatar in the lobby over the shipped skeletons: shown at once, reloaded when
// the worn role changes but not for the same role (only the trial's tips follow), a greeting
// at most once per pause, the buttons kept while the pointer moves onto their area, what the two
// buttons send, and a skeleton arriving after a failed load; and the lobby with its avatar and
// the roles tab drawn in a window (LM_WINDOW_SHOTS=<folder> keeps lobby_avatar.png and
// role_shop.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/Shop/RecipientRoleShop.h"
#include "Display/OuterMain/RecipientAvatarDisplay.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "engine/ui/Label.h"
#include "RoleScreen.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using Display = NDisplay::CRecipientAvatarDisplay;
constexpr int kWorn = 601;
constexpr int kOther = 602;
constexpr int kLate = 603;

class LobbyAvatarTest : public RoleScreenFixture {
protected:
  void SetUp() override {
    RoleScreenFixture::SetUp();
    for (int id : {kWorn, kOther}) configure(id, "Juese01", "zhanshi", "dazhaohu", "shengli");
    configure(kLate, "LateRole", "zhanshi", "dazhaohu", "shengli");
    shop()->m_nCurrentRoleID = kWorn;
    locals.record({LM_EV_UTE_SHOW_SHOP_ROLE, LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW});
  }
  LMAvatarAtRoom* avatar() { return panel<Display>() ? panel<Display>()->getAvatar() : nullptr; }
  std::string tips() {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Label_remain_Exp_tips_2"));
    return label ? label->getStringValue() : "<none>";
  }
  void refresh() {
    CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_REFRESH_AVATAR, nullptr);
    step();
  }
};

TEST_F(LobbyAvatarTest, TheWornRoleShowsAndFollowsChangesButNotTheSameRole) {
  openLobby();
  ASSERT_NE(avatar(), nullptr);
  EXPECT_EQ(avatar()->getAvatarId(), kWorn);
  EXPECT_EQ(avatar()->getAvatarAttachNode(), control("Img_avatar_node"));
  EXPECT_TRUE(control("Panel_Role_Ranking")->isVisible());
  EXPECT_FALSE(control("Img_avatar_btns")->isVisible());
  EXPECT_FALSE(control("Img_remain_Exp_Tips")->isVisible());

  // The same role worn again as a trial: only the tips follow.
  CAvatarAnimBase* anim = avatar()->getAvatarAnim();
  hold(kWorn, E_AVATAR_TYPE_BY_COUNT, 9, 4);
  shop()->m_nCurrentRoleType = E_AVATAR_TYPE_BY_COUNT;
  refresh();
  EXPECT_EQ(avatar()->getAvatarAnim(), anim) << "not reloaded";
  EXPECT_TRUE(control("Img_remain_Exp_Tips")->isVisible());
  const std::string shown = tips();
  EXPECT_EQ(shown, shop()->formatRoleLeftTime(kWorn, E_AVATAR_TYPE_BY_COUNT, 0));
  // Its trial gone: the tips stay shown with their last text.
  shop()->m_mapRoleSvrData.clear();
  refresh();
  EXPECT_TRUE(control("Img_remain_Exp_Tips")->isVisible());
  EXPECT_EQ(tips(), shown);

  // A change reply (whatever its result) reloads another role.
  shop()->m_nCurrentRoleID = kOther;
  shop()->m_nCurrentRoleType = E_AVATAR_TYPE_PERMANENT;
  LMFramework::LMEventParamBase reply;
  reply.nResult = 3;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, &reply);
  EXPECT_EQ(avatar()->getAvatarId(), kOther);
  EXPECT_FALSE(control("Img_remain_Exp_Tips")->isVisible());
}

TEST_F(LobbyAvatarTest, TheGreetingComesOncePerPauseAndTheButtonsFollowThePointer) {
  openLobby();
  cocos2d::ui::Widget* node = control("Img_avatar_node");
  moveOnto(node);
  EXPECT_TRUE(control("Img_avatar_btns")->isVisible());
  EXPECT_EQ(avatar()->getAvatarActionName(), "dazhaohu");
  avatar()->avatarPlayEvent(enumConfigActionOutGameRank);
  ASSERT_EQ(avatar()->getAvatarActionName(), "shengli");
  // Onto the buttons' area and back off it.
  moveOnto(control("Img_avatar_touch_area"));
  EXPECT_TRUE(control("Img_avatar_btns")->isVisible());
  moveAway();
  EXPECT_FALSE(control("Img_avatar_btns")->isVisible());
  moveOnto(node);
  EXPECT_EQ(avatar()->getAvatarActionName(), "shengli") << "within 2.2 s: no second greeting";
  EXPECT_TRUE(control("Img_avatar_btns")->isVisible());
  moveAway();
  step(90);
  moveOnto(node);
  EXPECT_EQ(avatar()->getAvatarActionName(), "shengli") << "still within 2.2 s";
  moveAway();
  step(60);
  moveOnto(node);
  EXPECT_EQ(avatar()->getAvatarActionName(), "dazhaohu") << "after the pause";
  moveAway();
}

TEST_F(LobbyAvatarTest, TheButtonsOpenTheRolesTabAndTheLevelUpView) {
  hold(kWorn, E_AVATAR_TYPE_BY_COUNT, 9, 2);
  shop()->m_nCurrentRoleType = E_AVATAR_TYPE_BY_COUNT;
  openLobby();
  moveOnto(control("Img_avatar_node"));
  clickOn(control("Button_Avatar_change"));
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100190"}));
  // The roles tab covers the lobby: the player closes the shop and points at the avatar again.
  cocos2d::ui::Widget* close = control("Btn_guanbi_shop");
  ASSERT_NE(close, nullptr) << "the shop is open";
  clickOn(close);
  ASSERT_EQ(control("Btn_guanbi_shop"), nullptr) << "the shop is closed";
  moveAway();
  moveOnto(control("Img_avatar_node"));
  clickOn(control("Button_Avatar_levelup"));
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100212 n601,0,0 u0 b1"}));
  EXPECT_EQ(only({"statistic 29000"}), (Log{"statistic 29000 29011", "statistic 29000 29012"}));
}

TEST_F(LobbyAvatarTest, ASkeletonArrivingAfterAFailedLoadShowsTheRole) {
  shop()->m_nCurrentRoleID = kLate;
  openLobby();
  ASSERT_EQ(avatar()->getAvatarId(), 0) << "the default picture";
  offerResourceReady("image/Animation/SkeletonData/Other/");
  EXPECT_EQ(avatar()->getAvatarId(), 0);
  // Its files arrived: the skeleton the configuration now names is the shipped one.
  LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[kLate].strFileName = "Juese01";
  offerResourceReady("image/Animation/SkeletonData/Juese01/");
  EXPECT_EQ(avatar()->getAvatarId(), kLate);
}

TEST_F(LobbyAvatarTest, TheLobbysModulesHideAndShowThePanelAfterAPauseAndANewbiesAvatarShows) {
  openLobby();
  cocos2d::ui::Widget* panel = control("Panel_Role_Ranking");
  LMFramework::LMEventParamBase display;
  display.bParam1 = false;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, &display);
  step(6);
  EXPECT_TRUE(panel->isVisible()) << "0.1 s: not yet";
  step(12);
  EXPECT_FALSE(panel->isVisible());
  display.bParam1 = true;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, &display);
  step(18);
  EXPECT_TRUE(panel->isVisible());

  // The newbie's first avatar answered: the lobby shows the role now worn.
  shop()->m_nCurrentRoleID = kOther;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_NEWBIE_INIT_AVATAR, nullptr);
  EXPECT_EQ(avatar()->getAvatarId(), kOther);
}

class LobbyAvatarWindowTest : public LobbyAvatarTest {
protected:
  LobbyAvatarWindowTest() { m_bWindowed = true; }
};

TEST_F(LobbyAvatarWindowTest, TheLobbyAvatarAndTheRolesTabAreDrawn) {
  std::vector<GoodData>& goods = shop()->m_mapGoodData[E_ROLE_SHOP];
  for (int i = 0; i < 7; ++i) {
    GoodData g;
    g.m_nGoodID = static_cast<uint32_t>(i % 2 ? kOther : kWorn);
    g.m_nGoodSeq = 10 + i;
    g.m_strFoodName = "角色" + std::to_string(i + 1);
    g.m_fPrice = 5000.0f * (i + 1);
    g.m_nMoneytype = 1;
    goods.push_back(g);
  }
  openFitted();
  settle();
  {
    windowtest::Frame frame(m_window.get(), "lobby_avatar.png");
    EXPECT_TRUE(control("Panel_Role_Ranking")->isVisible());
  }
  openRolesTabInTheShop();
  auto* roles = panel<NDisplay::CRecipientRoleShop>();
  ASSERT_NE(roles, nullptr);
  ASSERT_NE(roles->getLayout(), nullptr);
  {
    windowtest::Frame frame(m_window.get(), "role_shop.png");
    EXPECT_EQ(roles->getList()->getItems()->count(), 6u);
    // The cards are drawn in full over the shop's frame, not faintly through it: a card's own
    // backdrop shows in its own colour and its buy button is bright.
    const struct {
      cocos2d::ui::Widget* card;
      const char* name;
    } kCards[] = {{roles->getItemByIndex(0), "the left card"}, {roles->getItemByIndex(1), "the first listed card"}};
    for (const auto& c : kCards) {
      ASSERT_NE(c.card, nullptr) << c.name;
      EXPECT_EQ(frame.colourAt(c.card, 0.02f, 0.5f), 0x282246) << c.name << "'s backdrop";
      cocos2d::ui::Widget* buy = c.card->getOffspringByName("CBtn_Avatar_Buy");
      ASSERT_NE(buy, nullptr) << c.name;
      const int colour = frame.colourAt(buy, 0.05f, 0.5f);
      EXPECT_GT((colour >> 16) + ((colour >> 8) & 0xff) + (colour & 0xff), 300) << c.name << "'s buy button";
    }
  }
  LMFramework::LMEventParamBase param;
  param.nParam1 = NDisplay::CRecipientRoleShop::kRoleTab;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOP_HIDE_TAB, &param);
}

}  // namespace
}  // namespace lobbyscreen
