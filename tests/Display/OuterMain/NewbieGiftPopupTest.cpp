// The newbie gift in the lobby as a player meets it: the gift unit's answers arrive as logic
// events at the lobby, the state and day records live in the real local record files, the window
// comes through the popup queue into body 3 of the shipped lobby, and the player clicks the
// calendar's and the reward panel's buttons through the GL view. The operating-icon requests are
// noted by a panel after every other one, and a claimed reward drops in the lobby's own reward
// popup, read off its dialog; the server day is set by a fixed clock in a fixed time zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <memory>
#include <string>

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/RetentionData.h"
#include "Display/CommonRecipient/RecipientMissionReward.h"
#include "Display/OuterMain/NewbieGiftViews.h"
#include "Display/OuterMain/RecipientOuterNewbieGift.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "Display/OuterMain/FormScreen.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace lobbyscreen {
namespace {

using Gift = CRecipientOuterNewbieGift;

// 2026-01-30 10:00 in the bench's zone (eight hours east of UTC).
constexpr int64_t kJan30Morning = 1769738400000LL;

// A panel after every other one in the lobby's list: notes the operating-icon requests and any
// reward drop that no panel before it took (the lobby's reward popups take theirs).
class LobbyLocalProbe : public NDisplay::CRecipient {
public:
  const char* getName() const override { return "class LobbyLocalProbe"; }
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    if (nType != LM_EV_TP_MODULE_LOCAL) return true;
    if (nEventID == LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON) {
      auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
      if (param) Note("icon " + std::to_string(param->nParam1) + " " + param->strParam1);
    }
    if (nEventID == LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT || nEventID == LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT)
      Note("reward " + std::to_string(nEventID) + " passed on");
    return true;
  }
};

// Ahead of every panel of the lobby: notes the operating-icon requests, which the operating
// panel takes.
class GiftIconProbe : public NDisplay::CRecipient {
public:
  const char* getName() const override { return "class GiftIconProbe"; }
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON && param)
      Note("icon " + std::to_string(param->nParam1) + " " + param->strParam1);
    return true;
  }
};

// Adds the probe to the lobby's list (which owns it) and moves it to the front.
inline void PutGiftIconProbeFirst(NDisplay::CProvider* pLobby, NDisplay::CRecipient* pProbe) {
  pLobby->addRecipient(pProbe);
  auto& list = const_cast<std::vector<NDisplay::IRecipient*>&>(pLobby->getRecipients());
  std::rotate(list.begin(), list.end() - 1, list.end());
}

class NewbieGiftPopupTest : public FormScreenFixture {
protected:
  void SetUp() override {
    clock.setWallMs(kJan30Morning);
    FormScreenFixture::SetUp();
    gift()->clear();
    gift()->clearItems();
    gift()->nActiveTime = 7;
    gift()->tGiftState.nLoginDay = 3;
    days(7, 2);
  }
  void TearDown() override {
    DetailTipsSprite::purgeInstance();
    FormScreenFixture::TearDown();
    gift()->clear();
    gift()->clearItems();
    gift()->vecValue.clear();
    gift()->nActiveTime = 0;
    selfPlayer()->m_shPunishType = 0;
    LMItemInfoConfig::getInstance()->clear();
  }
  static NewbieGiftBagData* gift() { return NewbieGiftBagData::getInstance(); }
  // An item the item configuration knows.
  static void knownItem(uint32_t id, const char* name, const char* describe) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_sName = name;
    item->m_sDescribe = describe;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  // `count` configured days, the first `claimed` of them taken.
  static void days(int count, int claimed) {
    gift()->vecDayItem.clear();
    for (int i = 0; i < count; ++i) {
      auto day = std::make_unique<NewbieGiftDayItem>();
      day->nDay = i + 1;
      day->strViewDesc = "gift " + std::to_string(i + 1);
      day->strIconURL = "item" + std::to_string(i + 1);
      day->nItemId = 100 + i;
      day->bGot = i < claimed ? 1 : 0;
      gift()->vecDayItem.push_back(std::move(day));
    }
  }
  static NLogic::CBehaviorLocalRecord* records() {
    NLogic::CBehaviorLocalRecord* unit = nullptr;
    return getBehavior(&unit) ? unit : nullptr;
  }
  // The gift unit's state record, as it writes it.
  static void state(int value) { records()->setRecordValue(Gift::kStateSection, Gift::kStateKey, value); }
  // The lobby with the probe after its own panels; the log cleared.
  void open() {
    openLobby();
    lobby()->addRecipient(new LobbyLocalProbe());  // the lobby's list owns it
    PutGiftIconProbeFirst(lobby(), new GiftIconProbe());
  }
  Gift* popup() { return panel<Gift>(); }
  // A logic event of the gift unit with its result code, offered to the lobby as the UI centre
  // hands it on.
  void logic(int nEventID, int nResult) {
    LMFramework::LMEventParamBase param;
    param.m_nResultID = nResult;
    offer(LM_EV_TP_LOGIC_EVENT, nEventID, &param);
  }
  void offer(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(nType, nEventID, pParam, events->GetHandlerByName(LMOuterMainScene::kSceneName),
                               LMFramework::LMEventHandle::None());
    step();
  }
  void refresh() { logic(LM_EV_LGE_NEWBIE_GIFT_REFRESH, 0); }
  bool showing() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    return popups && popups->getShowingPanel() == popup();
  }
  cocos2d::ui::Widget* calendar() { return popup()->getRoot() ? control(Gift::kCalendarPanel) : nullptr; }
  cocos2d::ui::Widget* day(int index) {
    const std::string name = "Panel_" + std::to_string(index);
    return control("Panel_CalendarBody", name.c_str());
  }
  static bool shown(cocos2d::ui::Widget* holder, const char* name) {
    cocos2d::ui::Widget* widget = holder ? holder->getOffspringByName(name) : nullptr;
    return widget && widget->isVisible();
  }
  static std::string text(cocos2d::ui::Widget* holder, const char* name) {
    cocos2d::ui::Widget* widget = holder ? holder->getOffspringByName(name) : nullptr;
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(widget)) return atlas->getStringValue();
    return "<none>";
  }
  static std::string tipsText() {
    cocos2d::ui::Widget* root = dialogRoot();
    auto* label = dynamic_cast<cocos2d::ui::Label*>(root ? root->getOffspringByName("Label_neir_tips") : nullptr);
    return label ? label->getStringValue() : "<no dialog>";
  }
  // The lobby's force-close of its dialogs (as a scene change asks).
  void forceClose() {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, nullptr);
    step();
  }
  // The claim button: shown, enabled, bright.
  std::string claimButton() {
    cocos2d::ui::Widget* button = control(Gift::kCalendarPanel, CNewbieGiftCalendar::kBtnClaim);
    if (!button) return "<none>";
    return std::string(button->isVisible() ? "shown" : "hidden") + (button->isEnabled() ? " enabled" : " disabled") +
           (button->isBright() ? " bright" : " dim");
  }

  // The lobby's reward popup as the player sees it: "closed", or the shown item panel's texts
  // and who asked for it ("from popup": the gift's window), e.g. "1: 'Beansx5' from popup".
  std::string rewardDrop() {
    auto* rewards = panel<NDisplay::CRecipientMissionReward>();
    cocos2d::ui::Widget* dialog = rewards ? rewards->getDialogPanel() : nullptr;
    if (!dialog || !dialog->isVisible()) return "closed";
    std::string line;
    for (int count = 1; count <= NDisplay::CRewardPopup::kMaxItems; ++count) {
      const std::string name = "Panel_Reward_" + std::to_string(count);
      cocos2d::ui::Widget* items = dialog->getOffspringByName(name.c_str());
      if (!items || !items->isVisible()) continue;
      line += (line.empty() ? "" : " ") + std::to_string(count) + ":";
      for (int i = 1; i <= count; ++i) {
        const std::string item = "Panel_Item_" + std::to_string(i);
        line += " '" + text(items->getOffspringByName(item.c_str()), "Label_Num") + "'";
      }
    }
    return line + (rewards->getSourceID() == popup() ? " from popup" : " from elsewhere");
  }

  lmtest::ScopedTimeZone zone{"CST-8"};
  lmtest::ScopedClock clock;
};

TEST_F(NewbieGiftPopupTest, TheFirstRefreshOfTheDayShowsTheIconAndPopsTheWindowUpOnce) {
  state(Gift::kStateRunning);
  open();
  EXPECT_EQ(only({"lm_GameLogic 9,100283"}).size(), 1u) << "the gift state is asked for at the entry";
  EXPECT_EQ(only({"icon"}), Log{}) << "nothing known before the unit answers";
  refresh();
  EXPECT_EQ(only({"icon", "statistic 6000"}), (Log{"icon 1 llcustom@newbiegift_ui", "statistic 6000 6012"}));
  ASSERT_TRUE(showing());
  ASSERT_NE(calendar(), nullptr);
  EXPECT_TRUE(calendar()->isVisible());
  EXPECT_EQ(popup()->getRoot()->getParent(), control("Panel_body_3")) << "the popups' body of the lobby";
  EXPECT_EQ(only({"statistic 28110"}), Log{"statistic 28110 28113"});

  // The same day again: only the calendar follows the data.
  log.clear();
  days(7, 3);
  refresh();
  EXPECT_EQ(only({"statistic"}), Log{});
  EXPECT_TRUE(showing());
  EXPECT_TRUE(shown(day(2), "Img_got_it")) << "the calendar was refreshed";
  EXPECT_EQ(LMPopupPanelManager::peekInstance()->getQueue().size(), 0u);

  // Closed by the player, the window is let go on the next frame.
  clickOn(control("Panel_OnTitle", "Btn_Close"));
  EXPECT_FALSE(showing());
  EXPECT_EQ(only({"statistic 28110"}), Log{"statistic 28110 28112"});
  step(2);
  EXPECT_EQ(popup()->getRoot(), nullptr);
  // Only the activity centre's hidden root stays in the popups' body.
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(control("Panel_body_3")->getChildren(), child) {
    EXPECT_FALSE(static_cast<cocos2d::CCNode*>(child)->isVisible());
  }

  // A later refresh the same day does not bring it back; the next day does.
  refresh();
  EXPECT_FALSE(showing());
  clock.advance(24 * 3600 * 1000LL);
  refresh();
  EXPECT_TRUE(showing());
}

TEST_F(NewbieGiftPopupTest, AllDaysClaimedHideTheIconAndCloseTheOpenWindow) {
  state(Gift::kStateRunning);
  open();
  refresh();
  ASSERT_TRUE(showing());
  state(Gift::kStateOver);
  log.clear();
  refresh();
  EXPECT_EQ(only({"icon"}), Log{"icon 0 llcustom@newbiegift_ui"});
  EXPECT_FALSE(showing());
  step();
  EXPECT_EQ(popup()->getRoot(), nullptr);
}

TEST_F(NewbieGiftPopupTest, TheEntryAsksForTheStateUntilTheFirstRefreshAndAPunishedPlayerNeverGetsTheIcon) {
  struct Case {
    int state;
    int punish;
    bool refreshedBefore;
    Log expected;  // what the entry sends
  };
  const Case kCases[] = {
      {Gift::kStateRunning, 0, false, {"lm_GameLogic 9,100283"}},
      {0, 0, false, {"lm_GameLogic 9,100283"}},
      {Gift::kStateOver, 0, false, {"icon 0 llcustom@newbiegift_ui"}},
      {Gift::kStateRunning, 0, true, {"icon 1 llcustom@newbiegift_ui"}},
      {Gift::kStateRunning, 7, true, {"icon 0 llcustom@newbiegift_ui"}},
      {Gift::kStateOver, 7, true, {"icon 0 llcustom@newbiegift_ui"}},
      {0, 0, true, {}},
  };
  open();  // the lobby is kept: the probe stays in its list for the entries below
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.state) + " punish " + std::to_string(c.punish));
    selfPlayer()->m_shPunishType = static_cast<int16_t>(c.punish);
    if (c.refreshedBefore && !popup()->isRefreshed()) {
      state(Gift::kStateRunning);
      refresh();
      forceClose();
    }
    state(c.state);
    runEmptyScene();
    log.clear();
    openLobby();
    EXPECT_EQ(only({"icon", "lm_GameLogic 9,100283"}), c.expected);
  }
  // A punished player's refresh never shows the icon.
  selfPlayer()->m_shPunishType = 7;
  state(Gift::kStateRunning);
  log.clear();
  refresh();
  EXPECT_EQ(only({"icon"}), Log{"icon 0 llcustom@newbiegift_ui"});
}

TEST_F(NewbieGiftPopupTest, TheCalendarMarksClaimedDaysTodayAndTheClaimButton) {
  state(Gift::kStateRunning);
  open();
  refresh();
  ASSERT_NE(calendar(), nullptr);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(day(i), "LabelAtlas_day_blue"), std::to_string(i + 1));
    EXPECT_EQ(text(day(i), "Label_item_name"), "gift " + std::to_string(i + 1));
    EXPECT_EQ(shown(day(i), "Img_got_it"), i < 2);
    EXPECT_EQ(shown(day(i), "Img_cover"), i < 2);
    EXPECT_EQ(shown(day(i), "Img_bg_yellow"), i == 2) << "log-in day 3 is today's";
    EXPECT_EQ(shown(day(i), "Img_bg_blue"), i != 2);
  }
  cocos2d::ui::Widget* name = day(2)->getOffspringByName("Label_item_name");
  EXPECT_TRUE(name->getColor() == cocos2d::ccc3(180, 58, 4));
  EXPECT_TRUE(day(3)->getOffspringByName("Label_item_name")->getColor() == cocos2d::ccc3(28, 113, 179));
  EXPECT_EQ(claimButton(), "shown enabled bright");

  // Claimed today (as the unit records it): no day is today's any more.
  records()->recordToday(CNewbieGiftCalendar::kGotToday);
  refresh();
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(shown(day(i), "Img_bg_yellow")) << i;
  EXPECT_EQ(claimButton(), "hidden disabled dim");
}

TEST_F(NewbieGiftPopupTest, OnlyTheConfiguredDaysUpToSevenAreFilledAndTheDatesSpanTheGift) {
  struct Case {
    int records;
    int loginDay;
    int activeDays;
    const char* dates;  // from month, day, to month, day
  };
  const Case kCases[] = {
      {5, 1, 7, "1 30 2 5"},
      {9, 3, 7, "1 28 2 3"},
      {7, 1, 1, "1 30 1 30"},
  };
  state(Gift::kStateRunning);
  open();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.records);
    days(c.records, 0);
    gift()->tGiftState.nLoginDay = c.loginDay;
    gift()->nActiveTime = c.activeDays;
    records()->recordToday(Gift::kPoppedToday);
    if (!showing()) offer(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_NEWBIE_GIFT, nullptr);
    ASSERT_TRUE(showing());
    refresh();
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(text(day(i), "Label_item_name"), i < c.records ? "gift " + std::to_string(i + 1) : "") << i;
    std::string dates;
    for (const char* label : {"Label_text_1", "Label_text_2", "Label_text_3", "Label_text_4"})
      dates += (dates.empty() ? "" : " ") + text(calendar(), label);
    EXPECT_EQ(dates, c.dates);
    forceClose();
  }
}

TEST_F(NewbieGiftPopupTest, AClaimIsSentOnceAndItsRewardDropsWithTheItemName) {
  knownItem(102, "Bean bag", "");
  state(Gift::kStateRunning);
  open();
  refresh();
  ASSERT_TRUE(showing());
  log.clear();
  cocos2d::ui::Widget* button = control(Gift::kCalendarPanel, CNewbieGiftCalendar::kBtnClaim);
  clickOn(button);
  clickOn(button);
  EXPECT_EQ(only({"lm_GameLogic 9,100284", "statistic 28110"}),
            (Log{"statistic 28110 28111", "lm_GameLogic 9,100284"}));
  EXPECT_EQ(claimButton(), "shown disabled dim");

  // The unit's answer: day 3 taken, a bag of beans.
  days(7, 3);
  records()->recordToday(CNewbieGiftCalendar::kGotToday);
  gift()->vecValue = {102, 0, 0, 2000};
  log.clear();
  logic(LM_EV_LGE_NEWBIE_GIFT_GET, 0);
  EXPECT_EQ(rewardDrop(), "1: 'Bean bagx2000' from popup");
  EXPECT_EQ(only({"reward", "icon"}), Log{}) << "the reward popup took the drop";
  EXPECT_TRUE(shown(day(2), "Img_got_it"));
  EXPECT_EQ(claimButton(), "hidden disabled dim");
  EXPECT_TRUE(showing()) << "the window stays for the player to close";

  // The last day taken: the icon goes; an item the table lacks drops without a name.
  state(Gift::kStateOver);
  gift()->vecValue = {555, 0, 0, 1};
  log.clear();
  lmtest::LogCapture logs;
  logic(LM_EV_LGE_NEWBIE_GIFT_GET, 0);
  EXPECT_EQ(rewardDrop(), "1: 'x1' from popup");
  EXPECT_EQ(only({"reward", "icon"}), Log{"icon 0 llcustom@newbiegift_ui"});
  EXPECT_TRUE(logs.contains("CNewbieGiftGetReward::refresh:error ,item not found"));
}

TEST_F(NewbieGiftPopupTest, AFailedClaimClosesTheWindowAndSaysWhy) {
  struct Case {
    int result;
    const char* text;
  };
  const Case kCases[] = {
      {206, "您今天已经领取过奖励了！"},
      {3, "领取失败 (错误码3)"},
  };
  state(Gift::kStateRunning);
  open();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.result);
    records()->recordToday(Gift::kPoppedToday);
    offer(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_NEWBIE_GIFT, nullptr);
    ASSERT_TRUE(showing());
    logic(LM_EV_LGE_NEWBIE_GIFT_GET, c.result);
    EXPECT_FALSE(showing());
    EXPECT_EQ(tipsText(), c.text);
    step();
    EXPECT_EQ(popup()->getRoot(), nullptr);
    dismissDialog();
    step(2);
  }
}

// The pointer rests on a day when the lobby force-closes the window: the day's item tips go with
// it instead of staying over the lobby, following the pointer.
TEST_F(NewbieGiftPopupTest, AForceCloseUnderThePointerTakesTheDaysTipsAlong) {
  knownItem(103, "Bean bag", "A bag of beans");
  state(Gift::kStateRunning);
  open();
  refresh();
  ASSERT_TRUE(showing());
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  moveOnto(day(3));
  ASSERT_EQ(tips->getShownScene(), lobby());
  EXPECT_EQ(tips->getTitle(), "Bean bag");
  forceClose();
  EXPECT_FALSE(showing());
  EXPECT_EQ(tips->getShownScene(), nullptr);
  cocos2d::ui::Widget* box = tips->getPlainBox();
  EXPECT_TRUE(box == nullptr || box->getParent() == nullptr) << "no box left over the lobby";
  step(2);
  EXPECT_EQ(tips->getShownScene(), nullptr);
}

TEST_F(NewbieGiftPopupTest, EveryWayOutOfTheWindowLetsItGoAfterItsClickEnds) {
  state(Gift::kStateRunning);
  open();
  records()->recordToday(Gift::kPoppedToday);
  const auto openWindow = [&] {
    offer(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_NEWBIE_GIFT, nullptr);
    ASSERT_TRUE(showing());
  };
  // The reward panel's OK and close buttons and the panel itself.
  for (const char* button : {"Btn_OK", "Btn_Close", Gift::kRewardPanel}) {
    SCOPED_TRACE(button);
    openWindow();
    cocos2d::ui::Widget* reward = control(Gift::kRewardPanel);
    ASSERT_NE(reward, nullptr);
    reward->setVisible(true);  // as the reward's title timeline leaves it
    cocos2d::ui::Widget* title = reward->getOffspringByName("Img_biaoti");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible());
    lobby()->playUIAction(Gift::kLayoutFile, Gift::kRewardPanel);
    step(25);
    EXPECT_TRUE(title->isVisible()) << "shown once its part of the timeline has played";
    cocos2d::ui::Widget* target =
        std::string(button) == Gift::kRewardPanel ? reward : reward->getOffspringByName(button);
    ASSERT_NE(target, nullptr);
    clickAt(target, 0.1f, 0.1f);
    EXPECT_FALSE(showing());
    step(2);
    EXPECT_EQ(popup()->getRoot(), nullptr);
  }
  // The lobby's force-close and leaving the lobby.
  openWindow();
  forceClose();
  EXPECT_FALSE(showing());
  openWindow();
  runEmptyScene();
  step(2);
  EXPECT_EQ(popup() ? popup()->getRoot() : nullptr, nullptr);
}

}  // namespace
}  // namespace lobbyscreen
