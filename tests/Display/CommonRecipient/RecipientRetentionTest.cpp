// Closing the window as a person does: the title bar's close button in the lobby or at the table,
// the retention behaviour's facts, the shipped retention script and its answer, the retention
// dialog it picks on the shipped layout with its contents, and clicks on the dialog's buttons:
// what each reports, opens or sends, and that only the quit buttons end the program. Scripts
// that answer late, wrongly or never fall back to the plain quit question.
#include "Display/CommonRecipient/RecipientRetention.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/RetentionData.h"
#include "RetentionWorld.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "support/WindowFrame.h"

namespace retentiontest {
namespace {

using NDisplay::CRecipientRetention;

constexpr const char* kRetentionLayout = "image/UI/Tips_1/Panel_wanliuTips.json";
constexpr const char* kQuitLayout = "image/UI/Tips_1/Tips_1.json";
// expectOnly() walks this list and the buttons below to prove that the rest is hidden, so a panel
// or button added to the dialog goes unchecked until it is named here.
constexpr const char* kPanels[] = {"Panel_Renwu", "Panel_Mingrilibao", "Panel_dangejiangli", "Panel_lianggejiangli"};
constexpr const char* kButtons[] = {"Btn_Qulingqu_Playing", "Btn_Quwancheng_Playing", "Btn_Jixuwan_Playing",
                                    "Btn_Quduiju_Playing"};
constexpr int kBeans = 40000001;
// This kind appears in the mission reports before the mission's id, as in "15701:1,7,501". It is
// unrelated to the dialog type 7 of the sign-in gift, although the number is the same.
constexpr int kMissionKind = 7;

// A test prepares the data singletons, enters a scene and then either closes the window, which
// runs the script, or calls answer() to pick a dialog type directly. What follows is read from the
// current dialog, the statistics lines and the quit request.
class RetentionTest : public RetentionFixture {
protected:
  void SetUp() override {
    RetentionFixture::SetUp();
    *LMRetentionData::GetInstancePtr() = LMRetentionData();
    DataMission::GetInstancePtr()->reset();
    // Registers the one mission type that mission() gives its items, so the mission tests work
    // with a type the mission data knows.
    MissionTypeInfo tab;
    tab.nType = kMissionKind;
    DataMission::GetInstancePtr()->m_stMissionSysInfo.vecMissionType.push_back(tab);
    // Both settings belong to a shared singleton and some tests overwrite them, so they are saved
    // here and put back in TearDown.
    m_savedMinBean = LMCommonInfoManager::getInstance()->m_nMinStartGameBean;
    m_savedAlmost = LMCommonInfoManager::getInstance()->m_fMissionAlmostDonePercent;
    addItem(kBeans, "image/Icon/Item/40000001.png");
    addItem(31000004, "image/Icon/Item/31000004.png");
    LMOuterGameData* texts = LMDataManager::GetInstancePtr()->getOuterGameData();
    // These two texts come back in the expectations: 214 is the caption of a reward pack, and 339
    // is the caption in the next-day gift's panel.
    texts->m_mapStringInfo[214] = "礼包";
    texts->m_mapStringInfo[339] = "明日登录可以领取礼包";
    m_recipients.push_back([] { return new CRecipientRetention(); });
  }
  void TearDown() override {
    LMCommonInfoManager::getInstance()->m_nMinStartGameBean = m_savedMinBean;
    LMCommonInfoManager::getInstance()->m_fMissionAlmostDonePercent = m_savedAlmost;
    // Set by the test that goes on to the table; left on, it would make later lobby tests look as
    // if a game were running.
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
    CDailyRewardData* daily = CDailyRewardData::getInstance();
    daily->m_vecDailyRewards.clear();
    daily->m_vecCumulative.clear();
    daily->m_bNextDayReward = false;
    // The day counts also decide where tomorrow() puts its rewards, so a leftover value would move
    // them in the next test.
    daily->m_ucDayCount1 = daily->m_ucDayCount2 = daily->m_ucSignedDays = 0;
    NewbieGiftBagData::getInstance()->vecDayItem.clear();
    DataMission::GetInstancePtr()->reset();
    RetentionFixture::TearDown();
  }

  // Ownership of the item passes to the configuration. The dialogs find a reward's picture through
  // this entry, by the item id.
  static void addItem(uint32_t id, const char* icon) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_sIconName = icon;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  // Tomorrow's sign-in rewards: (item id, amount) pairs.
  static void tomorrow(const std::vector<std::pair<int, int>>& rewards) {
    CDailyRewardData* daily = CDailyRewardData::getInstance();
    daily->m_vecDailyRewards.clear();
    auto group = std::make_unique<CDailyRewardGroup>();
    for (const auto& reward : rewards) {
      auto entry = std::make_unique<CDailyRewardItem>();
      entry->nValue1 = reward.first;
      entry->nValue2 = reward.second;
      group->push_back(std::move(entry));
    }
    // Tomorrow's group sits at the sum of the two day counts, so set those before calling this.
    // With 2 and 5 the index is 7, the list grows to 8 entries and entries 0 to 6 stay null.
    const size_t index = size_t{daily->m_ucDayCount1} + daily->m_ucDayCount2;
    daily->m_vecDailyRewards.resize(index + 1);
    daily->m_vecDailyRewards[index] = std::move(group);
  }
  // The states used in these tests are 2 for a mission under way, 3 for one completed and 4 for
  // one already claimed. The returned reference points into a vector, so another call to mission()
  // may leave it dangling; finish changing one mission before adding the next.
  static MissionSysItem& mission(int id, int state, int progress, int count) {
    MissionSysItem m;
    m.nMissionID = id;
    m.nMissionType = kMissionKind;
    m.nMissionSysState = 1;
    m.nMissionState = state;
    m.bPCShow = true;
    m.nMissionCurrProgress = progress;
    m.nCount = count;
    m.nItemID = kBeans;
    std::vector<MissionSysItem>& list = DataMission::GetInstancePtr()->m_rspMissionAllInfo.m_stMissionUIInfo;
    list.push_back(m);
    return list.back();
  }
  // A script of the test's own in place of the shipped one.
  void ownScript(const std::string& code) { writeScript(code); }
  // The script's answer, sent as the script sends it.
  static void answer(int type) {
    // The parameter lives on the stack and is gone when this function returns. Tests run at least
    // one frame after this call before they look at the dialog.
    LMFramework::LMEventParamBase param;
    param.nParam1 = type;
    CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_SHOW_RETENTION_TIPS_DIALOG, &param);
  }

  // Gives an empty string when no dialog is up or it is of another class, so a comparison fails
  // with a readable message and no null pointer is followed.
  std::string layout() {
    auto* tips = dynamic_cast<cocos2d::ui::LMTipsDialog*>(current());
    return tips ? tips->getLayoutFile() : std::string();
  }
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control(name));
    return label ? label->getStringValue() : std::string("<none>");
  }
  // Names such as Lab_jiangpin_1 occur in more than one panel of the layout, so the search has to
  // begin inside the panel meant.
  std::string text(const char* panel, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(FindIn(control(panel), name));
    return label ? label->getStringValue() : std::string("<none>");
  }
  std::string picture(const char* panel, const char* name) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindIn(control(panel), name));
    return image ? image->getTextureFile() : std::string("<none>");
  }
  // The content panel and action button on show, the others hidden.
  void expectOnly(const char* panel, const char* button) {
    // Names are compared as strings, since comparing the char pointers would test addresses.
    for (const char* name : kPanels) EXPECT_EQ(shown(name), std::string(name) == panel) << name;
    for (const char* name : kButtons) {
      EXPECT_EQ(shown(name), std::string(name) == button) << name;
      if (control(name)) {
        // A hidden button must also refuse touches, so visibility and touch state have to change
        // together.
        EXPECT_EQ(control(name)->isTouchEnabled(), std::string(name) == button) << name;
      }
    }
  }
  // The message as "text|colour" per segment.
  Lines message() {
    Lines lines;
    auto* rich = dynamic_cast<cocos2d::ui::RichText*>(control("RichText_Content"));
    if (!rich) return {"<none>"};
    for (cocos2d::ui::RichElement* element : rich->getElements()) {
      auto* text = dynamic_cast<cocos2d::ui::RichElementText*>(element);
      if (!text) continue;
      const cocos2d::ccColor4B c = text->getTextColor();
      // Six hex digits and the closing zero need 7 bytes. Alpha is left out, so a segment with the
      // wrong opacity would not be noticed here.
      char colour[8];
      std::snprintf(colour, sizeof colour, "%02x%02x%02x", c.r, c.g, c.b);
      lines.push_back(text->getText() + "|" + colour);
    }
    return lines;
  }
  // Returns the shared log itself and not a copy, so reports().clear() starts a new count for all
  // helpers.
  static Lines& reports() { return RetentionStatistics::reports; }
  static Lines retentionReports() {
    Lines lines;
    // Keeps the lines that start with "15700,". In those, 15701 carries the dialog type shown, and
    // 15702 carries the button's code followed by the type.
    for (const std::string& line : reports())
      if (line.rfind("15700,", 0) == 0) lines.push_back(line);
    return lines;
  }

  int m_savedMinBean = 0;
  float m_savedAlmost = 0;
};

TEST_F(RetentionTest, TheScriptsDailyGiftDialogShowsAloneAndItsQuitButtonEndsTheProgram) {
  // With no games left to play for it, the next-day gift drops out and the script goes on to the
  // sign-in reward.
  LMRetentionData::GetInstancePtr()->m_nNeedGamesForNextDayGift = 0;
  tomorrow({{kBeans, 500}});
  enter();
  closeWindow();

  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(layout(), kRetentionLayout);
  // The class matters beside the layout: the retention dialog has to be the variant with a show
  // callback, as its content is filled in when it comes up.
  EXPECT_NE(dynamic_cast<cocos2d::ui::LMTipsDialogShowCallback*>(current()), nullptr);
  expectOnly("Panel_dangejiangli", "Btn_Jixuwan_Playing");
  EXPECT_EQ(text("Panel_dangejiangli", "Lab_jiangpin_1"), "x500");
  EXPECT_EQ(picture("Panel_dangejiangli", "Img_jiangpin_1"), "image/Icon/Item/40000001.png");
  EXPECT_FALSE(shown("Label_shuoming")) << "the message takes its place";
  cocos2d::ui::Widget* rich = control("RichText_Content");
  cocos2d::ui::Widget* label = control("Label_shuoming");
  ASSERT_NE(rich, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(rich->getParent(), label->getParent());
  // Drawn centred on the label's place (its anchor point), in the window.
  const cocos2d::CCSize richSize = rich->getContentSize();
  // The two controls may have different anchor points and sizes, so the middle of one is compared
  // with the anchor of the other in world coordinates. One unit of tolerance allows for rounding.
  const cocos2d::CCPoint richMiddle =
      rich->convertToWorldSpace(cocos2d::CCPoint(richSize.width / 2, richSize.height / 2));
  const cocos2d::CCPoint labelPlace = label->convertToWorldSpace(label->getAnchorPointInPoints());
  EXPECT_NEAR(richMiddle.x, labelPlace.x, 1.f) << "centred on the label";
  EXPECT_NEAR(richMiddle.y, labelPlace.y, 1.f);
  EXPECT_EQ(message(), (Lines{"明天签到有|fffeec", "签到礼包|ffd235", "，记得一定要回来哦~|fffeec"}));
  EXPECT_EQ(retentionReports(), (Lines{"15700,15701:7,0"}));
  EXPECT_EQ(LMRetentionData::GetInstancePtr()->m_enumLastShowType, 7);

  // The answer came at once: nothing more follows when the time-out would have run.
  cocos2d::ui::LMDialogBase* shownDialog = current();
  // Thirty frames go well past the time-out; the late-script tests need just 15 to see it fire.
  frame(30);
  EXPECT_EQ(current(), shownDialog);
  EXPECT_EQ(queued(), 1u) << "no quit question waits behind it";
  EXPECT_FALSE(quitRequested());

  clickOn(control("Btn_Tuichu_Playing"));
  EXPECT_TRUE(quitRequested());
  // The quit button has code 1, and the 7 after it is the type of the dialog it was clicked on.
  EXPECT_EQ(retentionReports(), (Lines{"15700,15701:7,0", "15700,15702:1,7"}));
}

TEST_F(RetentionTest, CloseContinueAndTheQuitQuestionsOtherButtonsKeepTheProgramRunning) {
  LMRetentionData::GetInstancePtr()->m_nNeedGamesForNextDayGift = 0;
  // More than one reward is shown as a pack with a common picture and caption, whereas a single
  // reward shows its own icon and amount.
  tomorrow({{kBeans, 500}, {kBeans, 20}, {31000004, 1}});
  enter();

  // The script offers the sign-in gift once; the next close asks the plain question.
  struct Step {
    const char* layout;
    const char* button;
    const char* report;  // the retention reports this close adds, ";"-joined
  };
  // The order of the rows matters, because each close depends on what the one before showed: gift,
  // plain question, gift, plain question. The close button reports code 2 and the continue button
  // 4, while cancelling or closing the plain question adds no line.
  const Step steps[] = {
      {kRetentionLayout, "Btn_Close_Playing", "15700,15701:7,0;15700,15702:2,7"},
      {kQuitLayout, "Btn_quxiao_tips", "15700,15701:0,0"},
      {kRetentionLayout, "Btn_Jixuwan_Playing", "15700,15701:7,0;15700,15702:4,7"},
      {kQuitLayout, "Btn_guanbi_tips", "15700,15701:0,0"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    // Cleared per step, so the joined string below holds this step's lines alone.
    reports().clear();
    closeWindow();
    ASSERT_NE(current(), nullptr) << ::testing::PrintToString(reports());
    EXPECT_EQ(layout(), s.layout);
    if (std::string(s.layout) == kRetentionLayout) {
      expectOnly("Panel_dangejiangli", "Btn_Jixuwan_Playing");
      EXPECT_EQ(text("Panel_dangejiangli", "Lab_jiangpin_1"), "礼包") << "three rewards make a pack";
      EXPECT_EQ(picture("Panel_dangejiangli", "Img_jiangpin_1"), "image/UI/main/libao_mrjl.png");
    } else {
      EXPECT_EQ(text("Label_neir_tips"), "确定退出游戏吗？");
    }
    clickOn(control(s.button));
    // The dialog is not expected to be gone within the click itself; two frames are given for it
    // to close.
    frame(2);
    EXPECT_EQ(current(), nullptr) << "the dialog closed";
    EXPECT_FALSE(quitRequested());
    std::string joined;
    for (const std::string& line : retentionReports()) joined += (joined.empty() ? "" : ";") + line;
    EXPECT_EQ(joined, s.report);
  }

  // The last row ended on the plain question, so this close gives the gift again and the one after
  // it the question, whose confirm button is the last one to try.
  reports().clear();
  closeWindow();
  ASSERT_EQ(layout(), kRetentionLayout);
  clickOn(control("Btn_Close_Playing"));
  frame(2);
  closeWindow();
  ASSERT_EQ(layout(), kQuitLayout);
  clickOn(control("Btn_queding_tips"));
  EXPECT_TRUE(quitRequested());
  // Quitting from the plain question uses the same code 1, now with type 0.
  EXPECT_EQ(retentionReports().back(), "15700,15702:1,0");
}

TEST_F(RetentionTest, TheNextDayGiftStillNeedingGamesSendsToAGameInTheLobbyAndKeepsPlayingAtTheTable) {
  LMCommonInfoManager::getInstance()->m_nMinStartGameBean = 0;
  LMRetentionData::GetInstancePtr()->m_nNeedGamesForNextDayGift = 2;
  // Listens for the request for a quick game, which is how the lobby's button is seen to work
  // without a game being started.
  RetentionLocalProbe quick;
  quick.listen(LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME);
  enter();
  closeWindow();
  ASSERT_EQ(layout(), kRetentionLayout);
  expectOnly("Panel_Mingrilibao", "Btn_Quduiju_Playing");
  // No gift id is set in this test, and the panel then shows picture 31000003; a set id brings its
  // own picture, as the later test with 31000004 shows.
  EXPECT_EQ(picture("Panel_Mingrilibao", "Img_jiangpin_1"), "image/Icon/Item/31000003.png");
  EXPECT_EQ(text("Panel_Mingrilibao", "Lab_jiangpin_1"), "明日登录可以领取礼包");
  EXPECT_EQ(message(), (Lines{"再对局2局，就能获得|fffeec", "明日礼包|ffd235", "，赢取丰厚奖励哦~|fffeec"}));
  clickOn(control("Btn_Quduiju_Playing"));
  EXPECT_EQ(quick.heard, (Lines{std::to_string(LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME)}));
  // Button code 5 on dialog type 2. At the table the same dialog offers the continue button
  // instead, which reports 4.
  EXPECT_EQ(retentionReports(), (Lines{"15700,15701:2,0", "15700,15702:5,2"}));
  EXPECT_FALSE(quitRequested());

  // Set before entering the table, so the dialog finds both the scene and the running game when it
  // chooses its button.
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = true;
  enter(LMSceneManager::kGameScene);
  reports().clear();
  closeWindow();
  ASSERT_EQ(layout(), kRetentionLayout);
  expectOnly("Panel_Mingrilibao", "Btn_Jixuwan_Playing");
  clickOn(control("Btn_Jixuwan_Playing"));
  EXPECT_EQ(quick.heard.size(), 1u) << "at the table the player just goes on";
  // Type 2 comes up again on the very next close, unlike the sign-in gift, which gives way to the
  // plain question once.
  EXPECT_EQ(retentionReports(), (Lines{"15700,15701:2,0", "15700,15702:4,2"}));
  EXPECT_FALSE(quitRequested());
}

TEST_F(RetentionTest, ACompletedMissionIsShownAndItsButtonOpensTheMissionPanel) {
  // Completed by its state although the counter says 1 of 3. The panel has to go by the state and
  // show 3/3 with a full bar.
  MissionSysItem& m = mission(501, 3, 1, 3);  // its progress counter lags behind
  // The number filled in here is the mission's count, 3; the reward text takes nRewardValue, 200.
  m.strDesc = "赢%d局";
  m.strRewardDesc = "%d欢乐豆";
  m.nRewardValue = 200;
  enter();
  closeWindow();
  ASSERT_EQ(layout(), kRetentionLayout);
  expectOnly("Panel_Renwu", "Btn_Qulingqu_Playing");
  EXPECT_EQ(text("Panel_Renwu", "Lab_renwushuoming"), "赢3局");
  EXPECT_EQ(text("Panel_Renwu", "Lab_jiangping"), "200欢乐豆");
  EXPECT_EQ(text("Panel_Renwu", "Lab_jindushu_renwu"), "3/3");
  EXPECT_EQ(picture("Panel_Renwu", "Img_jiangping_zuan"), "image/Icon/Item/40000001.png");
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(control("LoadingBar_jindu_renwu"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->getPercent(), 100);
  EXPECT_EQ(message(), (Lines{"你有任务奖励还未领取，快去领取奖励吧~|fffeec"}));
  EXPECT_EQ(retentionReports(), (Lines{"15700,15701:1,7,501"})) << "reported by the content, with the mission";

  // Dropped so that the comparison below sees just the address opened by this click.
  m_urls.calls.clear();
  clickOn(control("Btn_Qulingqu_Playing"));
  EXPECT_EQ(m_urls.calls, (Lines{"llcustom@mission_ui 1"}));
  // Read as button code 3, dialog type 1, mission kind 7, mission 501.
  EXPECT_EQ(retentionReports().back(), "15700,15702:3,1,7,501");
  EXPECT_FALSE(quitRequested());
}

// A mission close to completion: its progress and the main UI's mission panel for it.
struct AlmostCase {
  int progress;
  // The share of the mission that must be done before it counts as nearly complete: 2 of 4 is 0.5
  // and just reaches a threshold of 0.5, and a threshold of 0 lets in a mission with no progress.
  float threshold;
  const char* desc;
  const char* descShown;
  // Without any progress the bar is hidden, and the percent of that case is then not looked at.
  bool barShown;
  int percent;
};

class RetentionAlmostDone : public RetentionTest, public ::testing::WithParamInterface<AlmostCase> {};

TEST_P(RetentionAlmostDone, ShowsTheProgressAndSendsTheMainUiToTheMission) {
  const AlmostCase& c = GetParam();
  LMCommonInfoManager::getInstance()->m_fMissionAlmostDonePercent = c.threshold;
  // State 2 keeps the mission under way, so the script can offer it as nearly done but not as a
  // reward to collect.
  MissionSysItem& m = mission(601, 2, c.progress, 4);
  m.strDesc = c.desc;
  enter();
  closeWindow();
  ASSERT_EQ(layout(), kRetentionLayout);
  expectOnly("Panel_Renwu", "Btn_Quwancheng_Playing");
  EXPECT_EQ(text("Panel_Renwu", "Lab_renwushuoming"), c.descShown);
  EXPECT_EQ(text("Panel_Renwu", "Lab_jindushu_renwu"), std::to_string(c.progress) + "/4");
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(control("LoadingBar_jindu_renwu"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->isVisible(), c.barShown);
  if (c.barShown) {
    EXPECT_EQ(bar->getPercent(), c.percent);
  }
  EXPECT_EQ(message(), (Lines{"你有任务即将完成，完成即可获得丰厚奖励哦~|fffeec"}));

  clickOn(control("Btn_Quwancheng_Playing"));
  // The click is passed to the main UI with the mission's id as the last value, so that the panel
  // can open at this mission.
  EXPECT_EQ(m_neighbours.modules, (Lines{"8," + std::to_string(LOCAL_EVENT_RECIPIENT_SHOW_MISSION) + ",601"}));
  EXPECT_EQ(retentionReports(), (Lines{"15700,15701:3,7,601", "15700,15702:6,3,7,601"}));
  EXPECT_FALSE(quitRequested());
}

// The first text takes the full count 4 and not the 2 games still missing. The second has two
// conversions and the third a percent sign that starts no number, so both are shown unchanged.
INSTANTIATE_TEST_SUITE_P(Progress, RetentionAlmostDone,
                         ::testing::Values(AlmostCase{2, 0.5f, "再玩%d局", "再玩4局", true, 55},
                                           AlmostCase{0, 0.f, "再玩%d局%s", "再玩%d局%s", false, 0},
                                           AlmostCase{3, 0.5f, "100%即将完成", "100%即将完成", true, 77}));

TEST_F(RetentionTest, TomorrowsSignInAndCumulativeGiftsFillBothSlots) {
  CDailyRewardData* daily = CDailyRewardData::getInstance();
  daily->m_bNextDayReward = true;
  // The counts come before tomorrow() because it derives the reward's index from them, here 2 + 5
  // = 7.
  daily->m_ucDayCount1 = 2;
  daily->m_ucDayCount2 = 5;
  daily->m_ucSignedDays = 4;
  tomorrow({{kBeans, 100}, {31000004, 1}});
  CDailyRewardCumulative cumulative;
  // Four days are signed so far, so tomorrow is the fifth and reaches this cumulative reward; the
  // second slot shows it.
  cumulative.nDays = 5;
  CDailyRewardItem item;
  item.nValue1 = kBeans;
  item.nValue2 = 800;
  cumulative.vecItems.push_back(item);
  daily->m_vecCumulative.push_back(cumulative);
  enter();
  closeWindow();
  ASSERT_EQ(layout(), kRetentionLayout);
  expectOnly("Panel_lianggejiangli", "Btn_Jixuwan_Playing");
  // Two rewards already make a pack in the first slot, while the single cumulative reward in the
  // second keeps its own icon and "x800".
  EXPECT_EQ(picture("Panel_lianggejiangli", "Img_jiangpin_1"), "image/UI/main/libao_mrjl.png");
  EXPECT_EQ(text("Panel_lianggejiangli", "Lab_jiangpin_1"), "礼包");
  EXPECT_EQ(picture("Panel_lianggejiangli", "Img_jiangpin_2"), "image/Icon/Item/40000001.png");
  EXPECT_EQ(text("Panel_lianggejiangli", "Lab_jiangpin_2"), "x800");
  EXPECT_EQ(message(), (Lines{"明天签到有额外|fffeec", "签到礼包|ffd235", "，记得一定要回来哦~|fffeec"}));
  EXPECT_EQ(retentionReports(), (Lines{"15700,15701:5,0"}));
}

TEST_F(RetentionTest, TheNewbieAndNextDayGiftDialogsShowTheirGifts) {
  auto day = std::make_unique<NewbieGiftDayItem>();
  day->nDay = 2;
  // A bare name, which the dialog turns into a path under image/Icon/Item with the ending .png.
  day->strIconURL = "31000001";
  day->strRewardDesc = "欢乐豆x100";
  NewbieGiftBagData::getInstance()->vecDayItem.push_back(std::move(day));
  LMRetentionData* data = LMRetentionData::GetInstancePtr();
  // The flag and the day entry are both needed; the flag without an entry falls back to the plain
  // question, as the missing-facts cases show.
  data->m_bHasNewbieGiftNextDay = true;
  enter();
  // Sent directly, so the choice of type does not depend on the shipped script's order of
  // preference.
  answer(4);
  frame();
  ASSERT_EQ(layout(), kRetentionLayout);
  expectOnly("Panel_dangejiangli", "Btn_Jixuwan_Playing");
  EXPECT_EQ(picture("Panel_dangejiangli", "Img_jiangpin_1"), "image/Icon/Item/31000001.png");
  EXPECT_EQ(text("Panel_dangejiangli", "Lab_jiangpin_1"), "欢乐豆x100");
  EXPECT_EQ(message(), (Lines{"明天可以领取专属|fffeec", "新手礼包|ffd235", "，记得一定要回来哦~|fffeec"}));
  // The first dialog has to be closed before the next answer, or the second would wait in the
  // queue and current() would still be the first.
  clickOn(control("Btn_Jixuwan_Playing"));
  frame(2);

  data->m_bHasGotNextDayGiftToday = true;
  data->m_nNextDayGiftID = 31000004;
  answer(6);
  frame();
  ASSERT_EQ(layout(), kRetentionLayout);
  expectOnly("Panel_Mingrilibao", "Btn_Jixuwan_Playing");
  EXPECT_EQ(picture("Panel_Mingrilibao", "Img_jiangpin_1"), "image/Icon/Item/31000004.png");
  EXPECT_EQ(text("Panel_Mingrilibao", "Lab_jiangpin_1"), "明日登录可以领取礼包");
  EXPECT_EQ(message(), (Lines{"您已获得了|fffeec", "明日礼包|ffd235", "，明天记得来开启哦~|fffeec"}));
}

TEST_F(RetentionTest, ANewbieGiftIconNameWithAFolderIsNotLoaded) {
  auto day = std::make_unique<NewbieGiftDayItem>();
  // A name that leads out of the icon folder must not become part of the picture's path. The
  // reward text is independent of the picture and still has to appear.
  day->strIconURL = "../../secret";
  day->strRewardDesc = "欢乐豆x100";
  NewbieGiftBagData::getInstance()->vecDayItem.push_back(std::move(day));
  LMRetentionData::GetInstancePtr()->m_bHasNewbieGiftNextDay = true;
  enter();
  answer(4);
  frame();
  ASSERT_EQ(layout(), kRetentionLayout);
  const std::string shownPicture = picture("Panel_dangejiangli", "Img_jiangpin_1");
  EXPECT_EQ(shownPicture.find("secret"), std::string::npos) << shownPicture;
  EXPECT_EQ(text("Panel_dangejiangli", "Lab_jiangpin_1"), "欢乐豆x100");
}

// Content whose facts are missing when the dialog comes up: the dialog closes and the plain
// question takes its place.
struct MissingCase {
  // Becomes the last part of the test's name, so it may hold letters, digits and underscores only
  // and has to be unique within the list.
  const char* name;
  int type;
  // Runs after SetUp has reset the data and before the scene is entered; null means that the reset
  // data already lacks the facts.
  std::function<void()> prepare;
};

class RetentionMissingFacts : public RetentionTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(RetentionMissingFacts, FallBackToTheQuitQuestion) {
  const MissingCase& c = GetParam();
  if (c.prepare) c.prepare();
  enter();
  answer(c.type);
  // The retention dialog first has to come up, find its facts missing and close before the
  // question replaces it, hence more than one frame.
  frame(3);
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(layout(), kQuitLayout);
  EXPECT_EQ(text("Label_neir_tips"), "确定退出游戏吗？");
  // The queue counts the dialog on show as well, so 1 means the question alone.
  EXPECT_EQ(queued(), 1u) << "the retention dialog is gone";
  clickOn(control("Btn_queding_tips"));
  EXPECT_TRUE(quitRequested());
}

// Some cases set a flag but leave out the data behind it: the content must check the entry itself
// and not trust the flag. Type 2 falls back for either of two reasons, no games needed or the gift
// already received.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RetentionMissingFacts,
    ::testing::Values(
        MissingCase{"NoCompletedMission", 1, nullptr}, MissingCase{"NoAlmostDoneMission", 3, nullptr},
        MissingCase{"NoGamesNeeded", 2, [] { LMRetentionData::GetInstancePtr()->m_nNeedGamesForNextDayGift = 0; }},
        MissingCase{"GiftAlreadyGot", 2, [] { LMRetentionData::GetInstancePtr()->m_bHasGotNextDayGiftToday = true; }},
        MissingCase{"NoNewbieGift", 4, nullptr},
        MissingCase{"NewbieFlagWithoutADay", 4,
                    [] { LMRetentionData::GetInstancePtr()->m_bHasNewbieGiftNextDay = true; }},
        MissingCase{"NoCumulativeGift", 5, [] { LMRetentionData::GetInstancePtr()->m_bHasTotalDailyNextDay = true; }},
        MissingCase{"NoNextDayGift", 6, nullptr}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(RetentionTest, AMissionClaimedBeforeItsDialogComesUpGivesTheQuitQuestion) {
  LMRetentionData::GetInstancePtr()->m_nNeedGamesForNextDayGift = 0;
  enter();
  closeWindow();
  ASSERT_EQ(layout(), kRetentionLayout);
  cocos2d::ui::LMDialogBase* daily = current();
  // A completed mission comes in and the script's answer for it waits behind the dialog.
  MissionSysItem& m = mission(701, 3, 2, 2);
  // Goes into the queue behind the sign-in dialog, so the queue holds 2 after the next frame.
  answer(1);
  frame();
  EXPECT_EQ(queued(), 2u);
  // Written through the reference from mission(), which is still good because no other mission was
  // added. The state is read when the waiting dialog comes up, not when it was queued, so the
  // change is seen.
  m.nMissionState = 4;  // claimed meanwhile
  clickOn(control("Btn_Jixuwan_Playing"));
  frame(3);
  ASSERT_NE(current(), nullptr);
  // A different dialog object from the first one, so the question was really put up and the old
  // dialog is not just still there.
  EXPECT_NE(current(), daily);
  EXPECT_EQ(layout(), kQuitLayout);
  EXPECT_EQ(text("Label_neir_tips"), "确定退出游戏吗？");
  EXPECT_EQ(queued(), 1u);
  EXPECT_FALSE(quitRequested());
}

// Scripts that answer wrongly, late or never: the plain question, at once or after 0.2 s.
struct ScriptCase {
  const char* name;
  const char* code;
  // True when the script does send an answer, even a useless one; the question then stands as soon
  // as closeWindow() returns.
  bool atOnce;
  const char* report;  // the type report, "" for none
};

class RetentionScripts : public RetentionTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(RetentionScripts, FallBackToTheQuitQuestion) {
  const ScriptCase& c = GetParam();
  ownScript(c.code);
  // A starting value that differs from 0, so that a type written as 0 can be told from one never
  // written.
  LMRetentionData::GetInstancePtr()->m_enumLastShowType = 5;
  enter();
  closeWindow();
  if (!c.atOnce) {
    EXPECT_EQ(current(), nullptr) << "nothing before the time-out";
    // Fifteen frames are enough to pass the 0.2 s.
    frame(15);
  }
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(layout(), kQuitLayout);
  EXPECT_EQ(queued(), 1u) << "one question only";
  frame(30);
  EXPECT_EQ(queued(), 1u) << "the time-out fired once";
  Lines expected;
  // An empty string means that no line is expected, and the last shown type then has to keep its
  // 5.
  if (*c.report) expected.push_back(c.report);
  EXPECT_EQ(retentionReports(), expected);
  EXPECT_EQ(LMRetentionData::GetInstancePtr()->m_enumLastShowType, *c.report ? 0 : 5);
  clickOn(control("Btn_quxiao_tips"));
  EXPECT_FALSE(quitRequested());
}

// The first four scripts send nothing, whether they return quietly, lack filter(), do not parse or
// raise an error, so all of them end in the time-out. The types 9 and -1 lie outside the known
// range on either side and are reported as 0. The event's number is written out in the script
// text, so it has to be changed here too if it ever changes.
INSTANTIATE_TEST_SUITE_P(
    Answers, RetentionScripts,
    ::testing::Values(ScriptCase{"NeverAnswers", "function filter() end\n", false, ""},
                      ScriptCase{"NoFilter", "local x = 1\n", false, ""},
                      ScriptCase{"Broken", "function filter( end\n", false, ""},
                      ScriptCase{"RaisesAnError", "function filter() error('no data') end\n", false, ""},
                      ScriptCase{"TypeOutOfRange",
                                 "function filter()\n local p = LMEventParamBase:new_local()\n p.nParam1 = 9\n"
                                 " CEventManager:GetInstancePtr():SendEvent(100556, p)\nend\n",
                                 true, "15700,15701:0,0"},
                      ScriptCase{"NegativeType",
                                 "function filter()\n local p = LMEventParamBase:new_local()\n p.nParam1 = -1\n"
                                 " CEventManager:GetInstancePtr():SendEvent(100556, p)\nend\n",
                                 true, "15700,15701:0,0"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

TEST_F(RetentionTest, AnAnswerWithoutParameterAsksThePlainQuestionAtOnce) {
  // With no parameter there is no type to read, so nothing is reported, unlike an out-of-range
  // type, which is reported as 0.
  ownScript("function filter() CEventManager:GetInstancePtr():SendEvent(100556, nil) end\n");
  enter();
  closeWindow();
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(layout(), kQuitLayout);
  frame(30);
  EXPECT_EQ(queued(), 1u);
  EXPECT_TRUE(retentionReports().empty());
}

TEST_F(RetentionTest, WithoutAScriptEngineTheTimeOutAsksThePlainQuestion) {
  // Removed before the scene is entered, so the behaviour has to cope with a missing engine
  // throughout and must not create one.
  cocos2d::CCScriptEngineManager::sharedManager()->removeScriptEngine();
  enter();
  closeWindow();
  EXPECT_EQ(current(), nullptr);
  frame(15);
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(layout(), kQuitLayout);
  EXPECT_EQ(cocos2d::CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr) << "none made on the way";
}

TEST_F(RetentionTest, LeavingTheSceneWhileTheScriptIsLateDropsTheTimeOut) {
  ownScript("function filter() end\n");
  enter();
  closeWindow();
  // Entered before the time-out has run, so a timer that outlived the lobby would show its
  // question over the table within the 30 frames.
  enter(LMSceneManager::kGameScene);
  frame(30);
  EXPECT_EQ(current(), nullptr);
  EXPECT_EQ(queued(), 0u);
}

TEST_F(RetentionTest, TheLoginSceneKeepsItsOwnQuestionAndTheScriptIsNotRun) {
  ownScript(
      "function filter()\n local p = LMEventParamBase:new_local()\n p.nParam1 = 7\n"
      " CEventManager:GetInstancePtr():SendEvent(100556, p)\nend\n");
  enter();
  // The name is changed on an ordinary scene, so it alone makes the close count as one on the
  // login scene.
  LMDataManager::GetInstancePtr()->m_strCurrentSceneName = LMTitleBarController::kLoginScene;
  closeWindow();
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(layout(), kQuitLayout);
  // The layout alone proves little, because the retention flow can also end in the same question;
  // the empty report list is what tells the two apart.
  EXPECT_TRUE(retentionReports().empty()) << "the retention flow did not run";
}

// These are static functions that need no scene, so the test runs without the fixture.
TEST(RetentionFormat, OnlyOneNumberIsFormattedFromConfiguredText) {
  struct Case {
    const char* format;
    int value;
    const char* out;
  };
  // A format is used when it holds exactly one %d, with %% allowed beside it; anything else comes
  // back as it is, so a configured text can never read an argument that was not passed. The last
  // case shows the limit on a formatted result: "7 " and 47 digits make 49 characters, and the
  // rest is cut off.
  const Case cases[] = {
      {"Win %d games", 3, "Win 3 games"},
      {"%d%% more", 5, "5% more"},
      {"plain", 1, "plain"},
      {"%s and %d", 1, "%s and %d"},
      {"%d and %d", 1, "%d and %d"},
      {"%n", 1, "%n"},
      {"trailing %", 1, "trailing %"},
      {"%d 0123456789012345678901234567890123456789012345678901234567890", 7,
       "7 01234567890123456789012345678901234567890123456"},
  };
  for (const Case& c : cases) EXPECT_EQ(CRecipientRetention::formatOneNumber(c.format, c.value), c.out) << c.format;
  // The values tested here fit 11 + 89 * progress / count, cut to a whole number: 2 of 4 is 55.5
  // and gives 55, 1 of 100 is 11.89 and gives 11, and 4 of 4 gives 100. Small progress thus still
  // shows a visible piece of the bar.
  EXPECT_EQ(CRecipientRetention::missionPercent(2, 4), 55);
  EXPECT_EQ(CRecipientRetention::missionPercent(4, 4), 100);
  EXPECT_EQ(CRecipientRetention::missionPercent(1, 100), 11);
}

// The shipped retention dialog drawn in a real window on the display the run has (skipped
// without one); LM_WINDOW_SHOTS=<folder> keeps the frame as retention_dialog.png.
class RetentionWindowTest : public windowtest::OnDisplay<RetentionTest> {};

TEST_F(RetentionWindowTest, TheDialogIsDrawnOverTheScene) {
  LMRetentionData::GetInstancePtr()->m_nNeedGamesForNextDayGift = 0;
  tomorrow({{kBeans, 500}});
  enter();
  closeWindow();
  ASSERT_EQ(layout(), kRetentionLayout);
  // Gives the dialog time to be drawn before the frame is read back.
  step(20);
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = m_window->readFrame(&width, &height);
  // The pixel lookup below takes scene coordinates as pixels, which holds only when the frame is
  // as wide as the scene.
  ASSERT_EQ(width, static_cast<int>(kWidth));
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  // An empty value counts as unset, so no picture is written to the root folder by accident.
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/retention_dialog.png"));
  }
  cocos2d::ui::Widget* button = control("Btn_Jixuwan_Playing");
  ASSERT_NE(button, nullptr);
  const cocos2d::CCPoint middle =
      button->convertToWorldSpace(cocos2d::CCPoint(button->getSize().width / 2, button->getSize().height / 2));
  // Scene coordinates grow upwards while the frame's rows run from the top, so the row is height -
  // 1 - y: in a frame 720 high, y = 100 is row 619. Each pixel takes 4 bytes, hence the factor at
  // the end.
  const size_t at =
      (static_cast<size_t>(height - 1 - static_cast<int>(middle.y)) * width + static_cast<size_t>(middle.x)) * 4;
  // The third colour byte is the last one read, so checking at + 2 covers all three reads.
  ASSERT_LT(at + 2, pixels.size());
  // The three colours add up to at most 765; a sum above 30 just rules out a black or nearly black
  // spot and does not check the button's look.
  EXPECT_GT(pixels[at] + pixels[at + 1] + pixels[at + 2], 30) << "the button is drawn";
}

}  // namespace
}  // namespace retentiontest
