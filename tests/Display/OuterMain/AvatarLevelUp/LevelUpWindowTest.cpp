// The level-up window: opening on the show event (with and without an avatar), closing, the
// avatar selection (arrows, deploy, buy and get strip) and the top region (tabs, level and
// experience), driven through clicks on the shipped layout.
#include <gtest/gtest.h>

#include "Display/Logic/IProvider.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpContext.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewAvatarSelect.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "engine/ui/Layout.h"
#include "LevelUpScreen.h"

namespace levelupscreen {
namespace {

class LevelUpWindowTest : public LevelUpScreenFixture {
protected:
  int rootsInBody() {
    NDisplay::IProvider* provider = window() ? window()->getProvider() : nullptr;
    cocos2d::ui::Layout* body = provider ? provider->getBody(2) : nullptr;
    if (!body) return -1;
    int count = 0;
    cocos2d::CCArray* children = body->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* child = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i));
      if (child && child->getName() == CRecipientAvatarLevelUp::kRootName) ++count;
    }
    return count;
  }
};

// The show event with an avatar opens the window on it (kind 1 without the card flag), asks for
// the player's items, and a second event reuses the one root; the close button and the hide
// event take the window away.
TEST_F(LevelUpWindowTest, ShowsOnTheEventAndClosesByItsButton) {
  own(kFox, 200);
  openWindow(kFox);
  ASSERT_NE(window(), nullptr);
  ASSERT_NE(root(), nullptr);
  EXPECT_TRUE(root()->isVisible());
  EXPECT_EQ(context().m_nAvatarID, kFox);
  EXPECT_EQ(context().m_nAvatarType, 1);
  EXPECT_EQ(takeNotes("items"), Log{"items"});
  openWindow(kFox);
  EXPECT_EQ(rootsInBody(), 1);
  click(w("Button_close"));
  EXPECT_EQ(root(), nullptr);
  EXPECT_EQ(rootsInBody(), 0);
  // Hidden already: the hide event changes nothing and breaks nothing.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, nullptr);
  step();
  EXPECT_EQ(root(), nullptr);
  openWindow(kOwl);
  ASSERT_NE(root(), nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, nullptr);
  step();
  EXPECT_EQ(root(), nullptr);
}

// Without a parameter the window shows the role shop's first avatar; its kind stays 0 when an
// experience card of it exists and becomes 1 otherwise. With the card flag the kind is 2.
TEST_F(LevelUpWindowTest, WithoutAParameterShowsTheFirstRole) {
  openFitted();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW, nullptr);
  step();
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(context().m_nAvatarID, kFox);
  EXPECT_EQ(context().m_nAvatarType, 1) << "no card: drawn as the owned version";
  hold(kFox, E_AVATAR_TYPE_BY_TIME, 77);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW, nullptr);
  step();
  EXPECT_EQ(context().m_nAvatarType, 0);
  openWindow(kFox, true);
  EXPECT_EQ(context().m_nAvatarType, 2);
  EXPECT_TRUE(shown(w("Panel_exp_card")));
  EXPECT_TRUE(shown(w("Panel_avatar_exp_card")));
  EXPECT_EQ(text(w("Label_exp_level_val")), "2");
}

// The arrows walk the role shop's list in a circle and redraw every view on the new avatar.
TEST_F(LevelUpWindowTest, ArrowsWalkTheRoleShopInACircle) {
  openWindow(kBear);
  click(w("Button_jiantou_right"));
  EXPECT_EQ(context().m_nAvatarID, kFox) << "right on the last shows the first";
  EXPECT_EQ(text(w("Panel_title_tab_0", "Label_title_name")), "角色10012");
  click(w("Button_jiantou_left"));
  EXPECT_EQ(context().m_nAvatarID, kBear) << "left on the first shows the last";
  click(w("Button_jiantou_left"));
  EXPECT_EQ(context().m_nAvatarID, kOwl);
  auto* select = dynamic_cast<AvatarLevelUpViewAvatarSelect*>(window()->getViews()[1]);
  ASSERT_NE(select, nullptr);
  ASSERT_NE(select->getAvatar(), nullptr);
  EXPECT_EQ(select->getAvatar()->getAvatarId(), kOwl);
  goods({kOwl});
  click(w("Button_jiantou_right"));
  EXPECT_EQ(context().m_nAvatarID, kOwl) << "one avatar: the arrows keep it";
}

// An owned avatar in use shows the deployed mark and the guide effect, no deploy button; one not
// in use shows the deploy button, whose click asks for the change; a successful answer redraws.
TEST_F(LevelUpWindowTest, DeployButtonAndMarks) {
  own(kFox, 200, 41);
  own(kOwl, 150, 42);
  shop()->m_nCurrentRoleID = kFox;
  shop()->m_nCurrentRoleType = 0;
  openWindow(kFox);
  EXPECT_TRUE(shown(w("Img_yichuzhan")));
  EXPECT_FALSE(shown(w("Button_chuzhan")));
  EXPECT_NE(w("Img_avatar_guadian")->getChildByTag(AvatarLevelUpViewAvatarSelect::kGuideTag), nullptr);
  click(w("Button_jiantou_right"));
  EXPECT_FALSE(shown(w("Img_yichuzhan")));
  EXPECT_EQ(w("Img_avatar_guadian")->getChildByTag(AvatarLevelUpViewAvatarSelect::kGuideTag), nullptr);
  ASSERT_TRUE(shown(w("Button_chuzhan")));
  requests.take();
  click(w("Button_chuzhan"));
  EXPECT_EQ(requests.take(), std::vector<std::string>{"100390 n10013,42,0 u0,0 l0,0 f0 s"});
  // The answer: a refusal changes nothing, success shows the avatar answered.
  LMFramework::LMEventParamBase answer;
  answer.nResult = 5;
  answer.nParam1 = kBear;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, &answer);
  EXPECT_EQ(context().m_nAvatarID, kOwl);
  answer.nResult = 0;
  answer.nParam1 = kFox;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, &answer);
  EXPECT_EQ(context().m_nAvatarID, kFox);
  EXPECT_TRUE(shown(w("Img_yichuzhan")));
}

// An avatar not owned shows the strip of its way to get it: the buy button with its price and
// discount for beans or diamonds, the treasure-hunt, go-to or none buttons for the other kinds.
TEST_F(LevelUpWindowTest, UnownedAvatarShowsItsBuyOrGetStrip) {
  LMServersTime::getInstance()->setServersTime(1800000000);
  good(kFox).m_nMoneytype = 1;
  good(kFox).m_fPrice = 100.0f;
  good(kFox).m_fLimitPrice = 75.0f;
  good(kFox).m_nTag = 3;
  good(kFox).m_dtStartTime = DateTime(2020, 1, 1, 0, 0, 0, 0);
  good(kFox).m_dtEndTime = DateTime(2030, 1, 1, 0, 0, 0, 0);
  openWindow(kFox);
  EXPECT_TRUE(shown(w("Panel_buy_levelup")));
  EXPECT_FALSE(shown(w("Panel_levelup_area")));
  cocos2d::ui::Widget* buy = w("button_buy_levelup");
  ASSERT_TRUE(shown(buy));
  EXPECT_TRUE(shown(w("Img_buy_ico_bean")));
  EXPECT_FALSE(shown(w("Img_buy_ico_zuan")));
  EXPECT_EQ(text(w("Label_price_buy")), "75");
  EXPECT_TRUE(shown(NDisplay::FindNamedWidget(buy, "Img_zhekou_shop")));
  EXPECT_EQ(text(NDisplay::FindNamedWidget(buy, "Label_zhekou")), "8") << "75 of 100 shows 8";
  EXPECT_EQ(text(NDisplay::FindNamedWidget(buy, "Label_OriginPrice")), "100");
  requests.take();
  click(buy);
  EXPECT_EQ(requests.take(), std::vector<std::string>{"100207 n501,1,1 u0,0 l0,0 f0 s"});

  const struct {
    int kind;
    const char* button;
    std::vector<std::string> sent;
    std::string command;
  } kWays[] = {{6, "Button_xunbao", {"100213", "100191"}, ""},
               {4, "Button_get", {"100213", "100194"}, "go llcustom@bag_ui 1"},
               {5, "Button_canGet", {}, ""}};
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.button);
    good(kOwl).m_nMoneytype = way.kind;
    good(kOwl).m_strFakeUrl = "llcustom@bag_ui";
    openWindow(kOwl);
    for (const char* name : {"button_buy_levelup", "Button_xunbao", "Button_get", "Button_canGet"})
      EXPECT_EQ(shown(w(name)), std::string(name) == way.button) << name;
    requests.take();
    log.clear();
    click(w(way.button));
    EXPECT_EQ(requests.take(), way.sent);
    EXPECT_EQ(takeNotes("go "), way.command.empty() ? Log{} : Log{way.command});
  }
}

// The play button of the card version closes the window and the shop and opens the sessions.
TEST_F(LevelUpWindowTest, PlayButtonOfTheCardLeadsToTheSessions) {
  hold(kFox, E_AVATAR_TYPE_BY_COUNT, 90);
  openWindow(kFox, true);
  requests.take();
  log.clear();
  click(w("Button_duiju"));
  EXPECT_EQ(requests.take(), (std::vector<std::string>{"100213", "100194"}));
  EXPECT_EQ(takeNotes("go "), Log{"go llcustom@selectsession_ui~1 1"});
  EXPECT_EQ(root(), nullptr);
}

// The top region of an owned avatar: level, highest level, experience still needed, the bar;
// at the highest level the bar is full and nothing more is needed. Without a card only the
// first tab shows, not selected; with one, a click on the card tab switches the version.
TEST_F(LevelUpWindowTest, TopShowsLevelExperienceAndTabs) {
  own(kFox, 200);
  own(kOwl, 1500);
  openWindow(kFox);
  EXPECT_TRUE(shown(w("Panel_Level_container")));
  EXPECT_FALSE(shown(w("Panel_avatar_introduce")));
  EXPECT_EQ(text(w("Label_curr_level_num")), "2");
  EXPECT_EQ(text(w("Label_max_level_num")), "/5");
  EXPECT_EQ(text(w("Label_next_level_jingyan_num")), "101");
  EXPECT_EQ(text(w("Label_max_level_jingyan_num")), "801");
  EXPECT_EQ(percent(w("LoadingBar_level_lvdi")), 50);
  EXPECT_FALSE(shown(w("LoadingBar_level_chengdi")));
  cocos2d::ui::Widget* tab0 = w("Panel_title_tab_0");
  EXPECT_TRUE(shown(tab0));
  EXPECT_FALSE(shown(w("Panel_title_tab_1")));
  EXPECT_FALSE(shown(NDisplay::FindNamedWidget(tab0, "Img_title_tab_sel")));
  const cocos2d::ccColor3B normal = NDisplay::FindNamedWidget(tab0, "Label_title_name")->getColor();
  EXPECT_EQ(std::vector<int>({normal.r, normal.g, normal.b}), std::vector<int>({72, 88, 201}));

  click(w("Button_jiantou_right"));
  EXPECT_EQ(text(w("Label_curr_level_num")), "5");
  EXPECT_EQ(text(w("Label_next_level_jingyan_num")), "0");
  EXPECT_EQ(percent(w("LoadingBar_level_lvdi")), 100);

  click(w("Button_jiantou_right"));
  EXPECT_TRUE(shown(w("Panel_avatar_introduce")));
  EXPECT_EQ(text(w("Label_avatar_introduce")), "About 10014");

  hold(kFox, E_AVATAR_TYPE_BY_TIME, 88);
  openWindow(kFox);
  cocos2d::ui::Widget* tab1 = w("Panel_title_tab_1");
  ASSERT_TRUE(shown(tab1));
  EXPECT_TRUE(shown(NDisplay::FindNamedWidget(w("Panel_title_tab_0"), "Img_title_tab_sel")));
  EXPECT_TRUE(shown(NDisplay::FindNamedWidget(tab1, "Img_title_tab_1")));
  log.clear();
  click(tab1);
  EXPECT_EQ(context().m_nAvatarType, 2);
  EXPECT_TRUE(shown(w("Panel_avatar_exp_card")));
  EXPECT_FALSE(shown(w("Panel_Level_container")));
  EXPECT_TRUE(shown(NDisplay::FindNamedWidget(tab1, "Img_title_tab_sel")));
  const cocos2d::ccColor3B chosen = NDisplay::FindNamedWidget(tab1, "Label_title_name")->getColor();
  EXPECT_EQ(std::vector<int>({chosen.r, chosen.g, chosen.b}), std::vector<int>({187, 58, 1}));
  click(w("Panel_title_tab_0"));
  EXPECT_EQ(context().m_nAvatarType, 1);
  EXPECT_TRUE(shown(w("Panel_Level_container")));
}

// The shared state's helpers: progress inside a level, cyclic moves, item choice by id and grade.
TEST_F(LevelUpWindowTest, ContextHelpers) {
  const struct {
    int exp;
    int percent;
  } kProgress[] = {{0, 0}, {50, 50}, {100, 0}, {200, 50}, {299, 99}, {450, 50}, {1000, 100}, {5000, 100}};
  for (const auto& c : kProgress) EXPECT_EQ(getLevelProgressPercent(kFox, c.exp), c.percent) << c.exp;
  // A level without a span of experience has no progress instead of a division by zero.
  getConfigMap()[avatarLevelKey(kFox, 3)].nExp = 300;
  EXPECT_EQ(getLevelProgressPercent(kFox, 300), 0);

  AvatarLevelUpContext context;
  context.m_nAvatarID = 999;
  context.selectNextAvatar();
  EXPECT_EQ(context.m_nAvatarID, 999) << "not in the list";
  context.selectItem(kSmall, true);
  context.selectItem(kSmall, true);
  context.selectItem(kLarge, true);
  EXPECT_EQ(context.m_vecSelectedItems, (std::vector<std::pair<int, int>>{{kSmall, 3}, {kLarge, 1}}));
  EXPECT_EQ(getItemsExp(context.m_vecSelectedItems), 3 * 50 + 300);
  EXPECT_EQ(context.getSelectedItemsOfGrade(3), (std::vector<std::pair<int, int>>{{kLarge, 1}}));
  context.selectGroup(3, false);
  context.selectGroup(2, true);
  EXPECT_EQ(context.m_vecSelectedItems, (std::vector<std::pair<int, int>>{{kSmall, 3}, {kMiddle, 2}}));
  EXPECT_EQ(getExpItemList(2).front().m_nID, kLarge);
  EXPECT_EQ(getExpItemList(1).front().m_nID, kSmall);
}

}  // namespace
}  // namespace levelupscreen
