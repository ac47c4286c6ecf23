// The experience items of the level-up window: the chooser (cells, counters, grade boxes, its
// confirm and close), the strip's counts and price, the level-upgrade request with its bean
// check and its cut to 32 items, and the answer's effects, notifications and animation.
#include <gtest/gtest.h>

#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewExpItemSelect.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewTop.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "LevelUpScreen.h"

namespace levelupscreen {
namespace {

class LevelUpItemsTest : public LevelUpScreenFixture {
protected:
  AvatarLevelUpViewExpItemSelect* chooser() {
    return dynamic_cast<AvatarLevelUpViewExpItemSelect*>(window()->getViews()[5]);
  }
  // The chooser's cell of the item; null when none.
  cocos2d::ui::Widget* cell(uint32_t id) {
    cocos2d::ui::CustomGridView* grid = chooser()->getGrid();
    cocos2d::CCArray* cells = grid ? grid->getItems() : nullptr;
    for (unsigned i = 0; cells && i < cells->count(); ++i) {
      auto* c = dynamic_cast<cocos2d::ui::Widget*>(cells->objectAtIndex(i));
      if (c && reinterpret_cast<intptr_t>(c->getUserData()) == static_cast<intptr_t>(id)) return c;
    }
    return nullptr;
  }
  std::vector<uint32_t> cellOrder() {
    std::vector<uint32_t> ids;
    cocos2d::ui::CustomGridView* grid = chooser()->getGrid();
    cocos2d::CCArray* cells = grid ? grid->getItems() : nullptr;
    for (unsigned i = 0; cells && i < cells->count(); ++i) {
      auto* c = dynamic_cast<cocos2d::ui::Widget*>(cells->objectAtIndex(i));
      ids.push_back(static_cast<uint32_t>(reinterpret_cast<intptr_t>(c->getUserData())));
    }
    return ids;
  }
  cocos2d::ui::Widget* part(uint32_t id, const char* name) { return NDisplay::FindNamedWidget(cell(id), name); }
  cocos2d::ui::Widget* gradeBox(int grade) {
    const std::string name = "Panel_item_xuanze_" + std::to_string(grade);
    return NDisplay::FindNamedWidget(NDisplay::FindNamedWidget(chooser()->getPanel(), name.c_str()), "Button_kuang");
  }
  bool ticked(int grade) { return shown(NDisplay::FindNamedWidget(gradeBox(grade), "Img_dagou")); }
  void openChooser() {
    click(w("Button_addItem"));
    settle(12);
    ASSERT_NE(chooser()->getPanel(), nullptr);
    ASSERT_TRUE(chooser()->getPanel()->isVisible());
  }
  cocos2d::ui::Widget* chooserButton(const char* name) {
    return NDisplay::FindNamedWidget(chooser()->getPanel(), name);
  }
  // The level-upgrade answer of the web service, through the real level-up unit.
  void answer(int result, int exp, int level, const std::string& text = "") {
    const std::string body = "{\"result\":" + std::to_string(result) + ",\"resultstr\":\"" + text +
                             "\",\"avatarid\":" + std::to_string(kFox) + ",\"avatarexp\":" + std::to_string(exp) +
                             ",\"avatarlvl\":" + std::to_string(level) + ",\"costtype\":1,\"curmoney\":435}";
    levelUpUnit->onRspUpgradeAvatar(0, body);
    step();
  }
};

// The chooser lists the held items by grade, highest first, with their short names; a touch on a
// cell chooses the whole count, the counter moves between 1 and the count, a grade box chooses or
// clears its grade, and the confirm button hands the choice to the strip and the top preview.
TEST_F(LevelUpItemsTest, ChooserChoosesItemsCountsAndGrades) {
  own(kFox, 200);
  openWindow(kFox);
  EXPECT_TRUE(shown(w("Panel_levelup_area")));
  EXPECT_EQ(text(w("Label_have_add")), "尚未添加经验物品");
  EXPECT_EQ(text(w("Label_own")), "拥有6个");
  EXPECT_TRUE(shown(w("Button_levelup_Empty")));
  EXPECT_FALSE(shown(w("Button_levelup")));
  openChooser();
  EXPECT_EQ(cellOrder(), (std::vector<uint32_t>{kLarge, kMiddle, kSmall}));
  EXPECT_EQ(text(part(kLarge, "Label_item_name")), "大号") << "cut at the 1 before the 2";
  EXPECT_EQ(text(part(kMiddle, "Label_item_name")), "中经验卡");
  EXPECT_EQ(text(part(kSmall, "Label_item_jingyan")), "经验：50");
  EXPECT_EQ(text(part(kSmall, "Label_itemNum")), "3个");
  EXPECT_TRUE(shown(part(kMiddle, "Img_jieshu_2")));
  EXPECT_FALSE(shown(part(kMiddle, "Img_jieshu_1")));
  EXPECT_FALSE(gradeBox(4)->isEnabled()) << "no item of grade 4";
  EXPECT_FALSE(shown(chooserButton("Img_Items_Empty")));

  click(cell(kSmall));
  EXPECT_TRUE(shown(part(kSmall, "Img_xuanzhong")));
  EXPECT_TRUE(shown(part(kSmall, "Panel_jishuqi")));
  EXPECT_EQ(text(part(kSmall, "TextField_jishuqi")), "3/3");
  EXPECT_FALSE(part(kSmall, "Button_jia")->isEnabled());
  EXPECT_TRUE(ticked(1));
  click(part(kSmall, "Button_jian"));
  click(part(kSmall, "Button_jian"));
  EXPECT_EQ(text(part(kSmall, "TextField_jishuqi")), "1/3");
  EXPECT_FALSE(part(kSmall, "Button_jian")->isEnabled());
  click(part(kSmall, "Button_jia"));
  EXPECT_EQ(text(part(kSmall, "TextField_jishuqi")), "2/3");

  click(gradeBox(3));
  EXPECT_TRUE(ticked(3));
  EXPECT_TRUE(shown(part(kLarge, "Img_xuanzhong")));
  click(gradeBox(2));
  click(gradeBox(2));
  EXPECT_FALSE(ticked(2)) << "a second press clears the grade";
  EXPECT_FALSE(context().isItemSelected(kMiddle));

  click(chooserButton("Button_OK"));
  EXPECT_FALSE(chooser()->getPanel()->isVisible());
  EXPECT_EQ(context().m_vecSelectedItems, (std::vector<std::pair<int, int>>{{kSmall, 2}, {kLarge, 1}}));
  EXPECT_EQ(text(w("Label_have_add")), "添加3个经验物品");
  EXPECT_TRUE(shown(w("Button_levelup")));
  EXPECT_TRUE(shown(w("Img_item_not_empty")));
  EXPECT_EQ(text(w("Button_levelup", "Label_price")), "40") << "400 experience at 10 a bean";
  EXPECT_EQ(text(w("Label_jiacheng_level")), "+400");
  EXPECT_EQ(text(w("Label_curr_level_num")), "4") << "600 experience is level 4";
  EXPECT_TRUE(shown(w("LoadingBar_level_chengdi")));
  EXPECT_FALSE(shown(w("LoadingBar_level_lvdi"))) << "the level would change";

  // Closing the chooser clears every chosen grade.
  openChooser();
  click(chooserButton("Button_close"));
  EXPECT_TRUE(context().m_vecSelectedItems.empty());
  EXPECT_EQ(text(w("Label_have_add")), "尚未添加经验物品");
}

// Without experience items the chooser shows its empty notice and no grade box can be pressed;
// the get button closes the chooser and the window and opens the treasure shop.
TEST_F(LevelUpItemsTest, EmptyChooserAndTheGetButton) {
  for (uint32_t id : {kSmall, kMiddle, kLarge}) ItemInfoManager::getInstance()->deltItemInfoByID(id, -1);
  own(kFox, 200);
  openWindow(kFox);
  EXPECT_FALSE(shown(w("Button_add_all")));
  openChooser();
  EXPECT_TRUE(shown(chooserButton("Img_Items_Empty")));
  EXPECT_FALSE(shown(chooser()->getGrid()));
  for (int grade = 1; grade <= 5; ++grade) EXPECT_FALSE(gradeBox(grade)->isEnabled()) << grade;
  requests.take();
  click(chooserButton("Img_get"));
  EXPECT_EQ(requests.take(), (std::vector<std::string>{"100213", "100191"}));
  EXPECT_EQ(root(), nullptr);
}

// Add-all chooses every held item; the upgrade button sends the request with the items highest
// grade first, the experience, levels and price; the answer plays the effects, blocks the window,
// refreshes items and avatars, tells every view and runs the bar to the new level.
TEST_F(LevelUpItemsTest, UpgradeRequestAndItsAnswer) {
  own(kFox, 200, 31);
  good(kFox).m_nExperience = 200;
  openWindow(kFox);
  click(w("Button_add_all"));
  EXPECT_EQ(text(w("Label_have_add")), "添加6个经验物品");
  EXPECT_EQ(text(w("Button_levelup", "Label_price")), "65");
  EXPECT_TRUE(shown(w("Button_levelup", "Img_icon_buy_bean")));
  requests.take();
  click(w("Button_levelup"));
  EXPECT_EQ(requests.take(), std::vector<std::string>{"100130 n10012,31,1 u650,2 l4,200 f65 s1,7003;2,7002;3,7001"});
  ASSERT_NE(LoadingSprite::peekInstance(), nullptr);
  EXPECT_TRUE(LoadingSprite::peekInstance()->isShowing());

  log.clear();
  answer(0, 850, 4);
  EXPECT_FALSE(LoadingSprite::peekInstance()->isShowing());
  EXPECT_EQ(context().m_nUpgradeValue1, 200);
  EXPECT_EQ(context().m_nUpgradeValue2, 850);
  EXPECT_EQ(only({"items", "query"}), (Log{"items", "query 8"}));
  EXPECT_TRUE(shown(w("Panel_untouch_area")));
  EXPECT_NE(w("Button_addItem")->getChildByTag(10001), nullptr);
  log.clear();
  settle(60);
  EXPECT_EQ(w("Button_addItem")->getChildByTag(10001), nullptr) << "the item effect ended";
  EXPECT_NE(w("Img_avatar_guadian")->getChildByTag(10002), nullptr) << "a level gained";
  settle(120);
  EXPECT_EQ(only({"query"}), Log{"query 3"});
  EXPECT_TRUE(context().m_vecSelectedItems.empty());
  auto* top = dynamic_cast<AvatarLevelUpViewTop*>(window()->getViews()[0]);
  for (int i = 0; i < 40 && top->getExpBar(); ++i) step(30);
  EXPECT_EQ(text(w("Label_curr_level_num")), "4");
  EXPECT_EQ(percent(w("LoadingBar_level_lvdi")), 62) << "850 of 600..1000";
  EXPECT_FALSE(shown(w("Panel_untouch_area")));
  EXPECT_EQ(shop()->getRoleSvrData(kFox, 0)->m_nExperience, 850);
}

// Too few beans: the tips dialog with string 124, no request; its confirm opens the bean shop.
// A refused answer shows the server's text, an answer without parameter the time-out string;
// either keeps the choice.
TEST_F(LevelUpItemsTest, BeansCheckAndFailedAnswers) {
  own(kFox, 200, 31);
  selfPlayer()->m_n64Bean = 64;
  openWindow(kFox);
  click(w("Button_add_all"));
  requests.take();
  click(w("Button_levelup"));
  EXPECT_EQ(dialogText(), "欢乐豆不足");
  EXPECT_EQ(requests.take(), std::vector<std::string>{});
  LMDialogManager* dialogs = LMDialogManager::peekInstance();
  ASSERT_NE(dialogs->getCurrentDialog(), nullptr);
  click(dialogs->getCurrentDialog()->getRootWidget()->getOffspringByName("Btn_queding_tips"));
  EXPECT_EQ(requests.take(), (std::vector<std::string>{"100213", "100188"}));
  settle(12);

  selfPlayer()->m_n64Bean = 65;  // exactly the price is enough
  openWindow(kFox);
  click(w("Button_add_all"));
  requests.take();
  click(w("Button_levelup"));
  EXPECT_EQ(requests.take().size(), 1u);
  answer(7, 0, 0, "\xc9\xfd\xbc\xb6\xca\xa7\xb0\xdc");  // 升级失败 in GBK
  EXPECT_EQ(dialogText(), "升级失败");
  EXPECT_EQ(context().m_vecSelectedItems.size(), 3u) << "a failure keeps the choice";
  settle(12);
  if (dialogs->getCurrentDialog())
    click(dialogs->getCurrentDialog()->getRootWidget()->getOffspringByName("Btn_queding_tips"));
  settle(12);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_AVATAR_LEVELUP_RSP, nullptr);
  step();
  EXPECT_EQ(dialogText(), "请求超时");
}

// More than 32 kinds chosen: the request carries the 32 of highest grade and is priced on them;
// at the highest level the upgrade button stays disabled; without a price divisor the price is 1.
TEST_F(LevelUpItemsTest, RequestCutsTo32ItemsAndEdgePrices) {
  for (uint32_t id : {kSmall, kMiddle, kLarge}) ItemInfoManager::getInstance()->deltItemInfoByID(id, -1);
  for (uint32_t i = 0; i < 33; ++i) addItem(7200 + i, i == 0 ? 1 : 2, 10, 1, "批量");
  own(kFox, 200, 31);
  openWindow(kFox);
  click(w("Button_add_all"));
  EXPECT_EQ(text(w("Button_levelup", "Label_price")), "33");
  requests.take();
  click(w("Button_levelup"));
  const std::vector<std::string> sent = requests.take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].find("7200,"), std::string::npos) << "the grade-1 item is cut";
  EXPECT_NE(sent[0].find(" u320,2 "), std::string::npos) << sent[0];
  EXPECT_NE(sent[0].find(" f32 "), std::string::npos) << sent[0];
  EXPECT_EQ(std::count(sent[0].begin(), sent[0].end(), ';'), 31);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_AVATAR_LEVELUP_RSP, nullptr);
  settle(12);
  if (LMDialogManager::peekInstance()->getCurrentDialog())
    click(LMDialogManager::peekInstance()->getCurrentDialog()->getRootWidget()->getOffspringByName("Btn_queding_tips"));

  LMCommonInfoManager::getInstance()->m_nUpgradeAvatarPriceDiffer = 0;
  openWindow(kFox);
  click(w("Button_add_all"));
  EXPECT_EQ(text(w("Button_levelup", "Label_price")), "1");

  shop()->m_mapRoleSvrData.clear();
  own(kFox, 1500);
  openWindow(kFox);
  click(w("Button_add_all"));
  EXPECT_TRUE(shown(w("Button_levelup_Empty")));
  EXPECT_FALSE(w("Button_levelup_Empty")->isEnabled());
  EXPECT_FALSE(shown(w("Button_levelup")));
}

}  // namespace
}  // namespace levelupscreen
