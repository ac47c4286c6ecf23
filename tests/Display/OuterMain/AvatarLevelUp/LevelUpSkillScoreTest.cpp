// The skills and the score bonuses of the level-up window: the one-skill and several-skill
// layouts, the upgrade block's reasons, prices and sale, the skill-upgrade request with its
// diamond check and its answers; the seven bonus bars, their preview and their upgrade run.
#include <gtest/gtest.h>

#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewScore.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewSkill.h"
#include "Source/GUI/ModalDialogListener.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/ui/Button.h"
#include "LevelUpScreen.h"

namespace levelupscreen {
namespace {

constexpr int kSkillA1 = 10001;
constexpr int kSkillA2 = 10002;
constexpr int kSkillB1 = 20001;
constexpr int kNow = 1800000000;

class LevelUpSkillScoreTest : public LevelUpScreenFixture {
protected:
  void SetUp() override {
    LevelUpScreenFixture::SetUp();
    LMServersTime::getInstance()->setServersTime(kNow);
    std::vector<lmtest::AvatarSkillRow> rows;
    auto row = [&rows](int id, int cost, int costType, const std::string& name, const std::string& description) {
      lmtest::AvatarSkillRow r;
      r.id = id;
      r.cost = cost;
      r.costType = costType;
      r.name = name;
      r.icon = "skill_" + std::to_string(id);
      r.description = description;
      rows.push_back(r);
    };
    row(kSkillA1, 400, 2, "炸弹加成L1", "炸弹翻两倍");
    row(kSkillA2, 800, 2, "炸弹加成L2", "炸弹翻三倍");
    row(kSkillB1, 300, 1, "透视L1", "看一张牌");
    row(kSkillB1 + 1, 600, 1, "透视L2", "看两张牌");
    rows[0].discountRate = 7500;
    rows[0].discountStart = kNow - 100;
    rows[0].discountEnd = kNow + 100;
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName,
                    lmtest::AvatarSkillTable(rows));
    LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR_SKILL);
    // The owl's one skill grows at level 5; the fox unlocks a second skill at level 4.
    for (int level = 1; level <= 5; ++level) {
      getConfigMap()[avatarLevelKey(kOwl, level)].nSkillID1 = level < 5 ? kSkillA1 : kSkillA2;
      getConfigMap()[avatarLevelKey(kFox, level)].nSkillID1 = kSkillA1;
      getConfigMap()[avatarLevelKey(kFox, level)].nSkillID2 = level >= 4 ? kSkillB1 : 0;
    }
  }
  static void holdSkills(int id, std::vector<int> skills) {
    RoleSvrData& role = shop()->m_mapRoleSvrData[id].front();
    role.m_nSkillIDCount = static_cast<int>(skills.size());
    for (size_t i = 0; i < skills.size(); ++i) role.m_arrSkillID[i] = skills[i];
  }
  // A press on the upgrade button that falls short of the price: the tips dialog with the
  // text and no request; its confirm closes the window and opens the shop of that money.
  void upgradeFallsShort(const char* szText, const char* szShopEvent) {
    requests.take();
    click(w("Button_qianghua"));
    EXPECT_EQ(dialogText(), szText);
    EXPECT_TRUE(requests.take().empty());
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    ASSERT_NE(dialogs->getCurrentDialog(), nullptr);
    click(dialogs->getCurrentDialog()->getRootWidget()->getOffspringByName("Btn_queding_tips"));
    EXPECT_EQ(requests.take(), (std::vector<std::string>{"100213", szShopEvent}));
    settle(12);
  }
  // The modal layers the loading animation holds in the scenes' records.
  static int loadingLayers() {
    int count = 0;
    for (const auto& scene : ModalDialogListener::getInstance()->getScenes())
      for (const ModalDialogListener::Entry& entry : scene.second)
        if (dynamic_cast<LoadingSprite*>(entry.pDialog)) ++count;
    return count;
  }
  void answerSkill(int result, int reached, const std::string& text = "") {
    levelUpUnit->onRspUpgradeSkill(0, "{\"result\":" + std::to_string(result) + ",\"resultstr\":\"" + text +
                                          "\",\"avatarid\":" + std::to_string(kOwl) +
                                          ",\"dstskillid\":" + std::to_string(reached) + ",\"costtype\":2}");
    step();
  }
};

// One skill: its panel, name before the "L", level badge; a next level that needs a higher
// avatar level names that level; at the level the block shows the discounted price and the
// sale; too few diamonds open the diamond dialog; enough send the request, whose answer plays
// the effect and tells every view; a refusal shows the server's text.
TEST_F(LevelUpSkillScoreTest, OneSkillUpgrade) {
  own(kOwl, 150, 61);
  holdSkills(kOwl, {kSkillA1});
  openWindow(kOwl);
  EXPECT_TRUE(shown(w("Panel_Skill_not_Empty")));
  EXPECT_TRUE(shown(w("Panel_jineng_item_skill1")));
  EXPECT_FALSE(shown(w("Panel_jineng_item_skill2")));
  EXPECT_EQ(text(w("Label_jineng_name")), "炸弹加成");
  EXPECT_EQ(text(w("Label_jineng_dengji")), "Lv.1");
  EXPECT_EQ(text(w("Label_curr_jineng")), "炸弹翻两倍");
  EXPECT_EQ(text(w("Label_max_jineng")), "最高级：炸弹翻三倍");
  EXPECT_TRUE(shown(w("Panel_jineng_cannot_qianghua")));
  EXPECT_EQ(text(w("Label_qianghua_shuoming")), "角色5级可强化技能");

  shop()->m_mapRoleSvrData.clear();
  own(kOwl, 1500, 61);
  holdSkills(kOwl, {kSkillA1});
  openWindow(kOwl);
  ASSERT_TRUE(shown(w("Panel_jineng_can_qianghua")));
  EXPECT_TRUE(shown(w("Img_icon_qianghua_zuan")));
  EXPECT_EQ(text(w("Label_qianghua_price")), "300") << "400 at 7500 per 10000";
  EXPECT_TRUE(shown(w("Img_zhekou_shop_Skill")));
  EXPECT_EQ(text(w("Img_zhekou_shop_Skill", "Label_zhekou")), "7");
  EXPECT_EQ(text(w("Panel_originPrice_Skill", "Label_OriginPrice")), "400");

  selfPlayer()->m_n64Diamond = 299;
  upgradeFallsShort("钻石不足", "100199");

  selfPlayer()->m_n64Diamond = 300;
  openWindow(kOwl);
  click(w("Button_qianghua"));
  EXPECT_EQ(requests.take(), std::vector<std::string>{"100128 n10013,61,2 u300,0 l10001,10002 f0 s"});
  EXPECT_FALSE(w("Button_qianghua")->isTouchEnabled());
  log.clear();
  answerSkill(0, kSkillA2);
  EXPECT_NE(w("Img_jineng_icon")->getChildByTag(AvatarLevelUpViewSkill::kEffectTag), nullptr);
  settle(120);
  EXPECT_EQ(only({"query"}), Log{"query 3"});
  EXPECT_TRUE(w("Button_qianghua")->isTouchEnabled() || !shown(w("Panel_jineng_can_qianghua")));
  EXPECT_EQ(text(w("Label_jineng_dengji")), "Lv.2");
  EXPECT_EQ(text(w("Label_qianghua_shuoming")), "技能已升到最高级");

  answerSkill(9, 0, "\xc9\xfd\xbc\xb6\xca\xa7\xb0\xdc");  // 升级失败 in GBK
  EXPECT_EQ(dialogText(), "升级失败");
}

// Several skills: the buttons of the list (the third hidden), the first chosen, a click chooses
// another; a slot not yet unlocked names the level that unlocks it; the card version shows the
// skills without an upgrade block.
TEST_F(LevelUpSkillScoreTest, SeveralSkillsAndTheirButtons) {
  own(kFox, 200, 71);
  holdSkills(kFox, {kSkillA1});
  openWindow(kFox);
  ASSERT_TRUE(shown(w("Panel_jineng_item_skill2")));
  cocos2d::ui::Widget* first = w("Btn_jineng_item_skill1");
  cocos2d::ui::Widget* second = w("Btn_jineng_item_skill2");
  EXPECT_TRUE(shown(first));
  EXPECT_TRUE(shown(second));
  EXPECT_FALSE(shown(w("Btn_jineng_item_skill3")));
  EXPECT_FALSE(first->isBright()) << "the first is chosen";
  EXPECT_TRUE(shown(NDisplay::FindNamedWidget(second, "Img_skill_lock_icon")));
  EXPECT_EQ(text(w("Label_curr_jineng")), "炸弹翻两倍");
  click(second);
  EXPECT_FALSE(second->isBright());
  EXPECT_TRUE(first->isBright());
  EXPECT_EQ(text(w("Label_curr_jineng")), "看一张牌");
  EXPECT_EQ(text(w("Label_qianghua_shuoming")), "角色4级可解锁技能");

  hold(kFox, E_AVATAR_TYPE_BY_TIME, 72);
  openWindow(kFox, true);
  EXPECT_TRUE(shown(w("Panel_Skill_not_Empty")));
  EXPECT_FALSE(shown(w("Panel_jineng_can_qianghua")));
  EXPECT_FALSE(shown(w("Panel_jineng_cannot_qianghua")));
}

// A skill priced in beans is held against the player's beans, whatever the diamonds: too few
// open the bean dialog, whose confirm leads to the bean shop; enough send the request.
TEST_F(LevelUpSkillScoreTest, BeanPricedSkillIsHeldAgainstTheBeans) {
  own(kFox, 1500, 71);
  holdSkills(kFox, {kSkillA1, kSkillB1});
  selfPlayer()->m_n64Diamond = 0;
  selfPlayer()->m_n64Bean = 299;
  openWindow(kFox);
  click(w("Btn_jineng_item_skill2"));
  ASSERT_TRUE(shown(w("Panel_jineng_can_qianghua")));
  EXPECT_TRUE(shown(w("Img_icon_qianghua_bean")));
  EXPECT_EQ(text(w("Label_qianghua_price")), "300");
  upgradeFallsShort("欢乐豆不足", "100188");

  selfPlayer()->m_n64Bean = 300;
  openWindow(kFox);
  click(w("Btn_jineng_item_skill2"));
  requests.take();
  click(w("Button_qianghua"));
  EXPECT_EQ(requests.take(), std::vector<std::string>{"100128 n10012,71,1 u300,0 l20001,20002 f0 s"});
}

// The window hidden (by another panel's hide event) while a request waits behind the loading
// animation takes the animation along: no modal layer of it stays with the scene, also after
// the wait's time-out, whichever view waited.
TEST_F(LevelUpSkillScoreTest, HidingWhileARequestWaitsTakesTheLoadingAnimationAlong) {
  own(kFox, 200, 31);
  own(kOwl, 1500, 61);
  holdSkills(kOwl, {kSkillA1});
  selfPlayer()->m_n64Bean = 1000;
  selfPlayer()->m_n64Diamond = 1000;
  struct Wait {
    const char* what;
    int avatar;
    const char* button;
    bool chooseAll;
  };
  for (const Wait& wait :
       {Wait{"level upgrade", kFox, "Button_levelup", true}, Wait{"skill upgrade", kOwl, "Button_qianghua", false}}) {
    SCOPED_TRACE(wait.what);
    openWindow(wait.avatar);
    if (wait.chooseAll) click(w("Button_add_all"));
    requests.take();
    click(w(wait.button));
    ASSERT_EQ(requests.take().size(), 1u);
    ASSERT_TRUE(LoadingSprite::peekInstance()->isShowing());
    ASSERT_EQ(loadingLayers(), 1);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, nullptr);
    step();
    EXPECT_EQ(root(), nullptr);
    EXPECT_FALSE(LoadingSprite::peekInstance()->isShowing());
    settle(21 * 60);
    EXPECT_EQ(loadingLayers(), 0);
  }
}

// The bonus bars: a bar's blue part is the highest level's share of the global maximum, its green
// part runs to the current share of the highest (at most 99); a category without values shows
// its empty panel; the chosen items preview the gain; an upgrade runs the bars to the new level.
TEST_F(LevelUpSkillScoreTest, ScoreBarsPreviewAndUpgrade) {
  own(kFox, 200, 31);
  good(kFox).m_nExperience = 200;
  openWindow(kFox);
  step(60);
  cocos2d::ui::Widget* bar1 = w("Panel_chupaijindu_1");
  cocos2d::ui::Widget* bar2 = w("Panel_chupaijindu_2");
  cocos2d::ui::Widget* bar3 = w("Panel_chupaijindu_3");
  EXPECT_TRUE(shown(NDisplay::FindNamedWidget(bar1, "Panel_youjindu")));
  EXPECT_FLOAT_EQ(NDisplay::FindNamedWidget(bar1, "LoadingBar_defen_jindu_lan")->getSize().width, 59.5f)
      << "50 of a global 100";
  EXPECT_EQ(percent(NDisplay::FindNamedWidget(bar1, "LoadingBar_defen_jindu_lv")), 40) << "20 of 50";
  EXPECT_EQ(text(NDisplay::FindNamedWidget(bar1, "Label_curr_jiacheng")), "20");
  EXPECT_FLOAT_EQ(NDisplay::FindNamedWidget(bar2, "LoadingBar_defen_jindu_lan")->getSize().width, 119.0f)
      << "no global maximum: the full width";
  EXPECT_EQ(percent(NDisplay::FindNamedWidget(bar2, "LoadingBar_defen_jindu_lv")), 99) << "full stops at 99";
  EXPECT_TRUE(shown(NDisplay::FindNamedWidget(bar3, "Panel_wujindu")));
  EXPECT_FALSE(shown(NDisplay::FindNamedWidget(bar3, "Panel_youjindu")));

  click(w("Button_add_all"));  // 650 more: level 2 to 4
  EXPECT_EQ(text(NDisplay::FindNamedWidget(bar1, "Label_jiacheng")), "+20");
  EXPECT_TRUE(shown(NDisplay::FindNamedWidget(bar1, "LoadingBar_defen_jindu_cheng")));
  EXPECT_EQ(percent(NDisplay::FindNamedWidget(bar1, "LoadingBar_defen_jindu_cheng")), 80);
  EXPECT_FALSE(shown(NDisplay::FindNamedWidget(bar2, "Label_jiacheng"))) << "no gain";

  click(w("Button_levelup"));
  levelUpUnit->onRspUpgradeAvatar(
      0, "{\"result\":0,\"avatarid\":10012,\"avatarexp\":850,\"avatarlvl\":4,\"costtype\":1,\"curmoney\":1}");
  for (int i = 0; i < 10; ++i) settle(60);
  step(60);
  EXPECT_EQ(text(NDisplay::FindNamedWidget(bar1, "Label_curr_jiacheng")), "40");
  EXPECT_EQ(percent(NDisplay::FindNamedWidget(bar1, "LoadingBar_defen_jindu_lv")), 80);
  EXPECT_FALSE(shown(NDisplay::FindNamedWidget(bar1, "Label_jiacheng")));
}

}  // namespace
}  // namespace levelupscreen
