// The mail panel as a person uses it, on its shipped layout in a lobby scene: the fetch on
// entering and the red dots, opening on the in-app command, the tab of the newest mail, the
// loading, empty and load-failure states with retry, receiving one mail or all mails of a tab,
// the rewards handed to the lobby one by one or all at once, the avatar share offer first, the
// failure tips, the tabs' unread counts and the ways the panel closes.
#include <gtest/gtest.h>

#include "MailWorld.h"

namespace mailtest {
namespace {

class MailPanelTest : public MailFixture {
protected:
  // Enters, opens the panel and answers the fetch with the mails.
  void openWith(const std::vector<MailResponseMessage>& mails) {
    enter();
    open();
    answerFetch(mails);
  }
};

TEST_F(MailPanelTest, EnteringFetchesTheMailboxAndTheRedDotsFollowIt) {
  mailbox()->SaveMailRspList(E_MAIL_TYPE_SYS, MakeMail(3, 1000, "old"));
  enter();
  EXPECT_TRUE(mailbox()->getMailDataByType(E_MAIL_TYPE_SYS).empty()) << "the store is cleared on entering";
  EXPECT_EQ(mailbox()->getMsgStatus(), E_MESSAGE_LOADING) << "the mail behaviour was asked to fetch";
  EXPECT_TRUE(m_tap->requests.empty());
  EXPECT_EQ(panel(), nullptr) << "not opened";

  answerFetch({MakeMail(4, 1001, "system")});
  EXPECT_TRUE(RedDot(CRecipientMail::kLobbyRedDot));
  EXPECT_TRUE(RedDot(CRecipientMail::kTableRedDot));
  EXPECT_EQ(m_tap->count(LM_EV_LGE_TIMEOUT_REMIND_CHECK), 1);

  // A reply of a command that is not a receive only updates the red dot.
  mailbox()->removeMailMessageByID(4);
  answerReceive(6, 0, 0, {}, {});
  EXPECT_FALSE(RedDot(CRecipientMail::kLobbyRedDot));
  EXPECT_FALSE(RedDot(CRecipientMail::kTableRedDot));
  EXPECT_EQ(m_tap->count(LM_EV_LGE_TIMEOUT_REMIND_CHECK), 2);

  // Leaving asks for the send limits of beans, then of hearts, opened or not.
  leave();
  EXPECT_EQ(m_tap->requests, (Lines{"1 3 -1", "1 1 -1"}));
}

TEST_F(MailPanelTest, OpeningShowsTheTabOfTheNewestMailAndTheTabsSwitch) {
  enter();
  open();
  ASSERT_TRUE(isOpen());
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->getWidgetParent(), scene()->getBody(2));
  EXPECT_EQ(m_notes->heard, (Lines{"MailClick"}));
  // While the fetch runs, the first tab finds the store loading: the failure panel under the
  // loading animation.
  EXPECT_TRUE(seen(LMMailDialog::kLoadingPanel));
  EXPECT_NE(dialog()->getLoading(), nullptr);
  EXPECT_TRUE(seen(LMMailDialog::kFailPanel));
  EXPECT_EQ(TextOf(FindIn(tab(0), LMMailDialog::kTabTitle)), "好友邮件");
  EXPECT_EQ(TextOf(FindIn(tab(1), LMMailDialog::kTabTitle)), "系统邮件");
  EXPECT_FALSE(Seen(control(LMMailDialog::kTabArea)->getChildByName(LMMailDialog::kTabTemplate)));
  EXPECT_FALSE(Seen(control(LMMailDialog::kListPanel)->getChildByName(LMMailDialog::kRowTemplate)));

  mailbox()->m_nCanRecvFriendBeanNumToday = 7;
  mailbox()->m_nCanRecvMsgNumToday = 3;
  answerFetch({MakeMail(5, 10, "friend five", "1,40000001,0,100"), MakeMail(2, 20, "friend two"),
               MakeMail(9, 1000, "system nine")});
  EXPECT_EQ(dialog()->getLoading(), nullptr);
  EXPECT_FALSE(seen(LMMailDialog::kLoadingPanel));
  EXPECT_FALSE(seen(LMMailDialog::kFailPanel));
  EXPECT_EQ(selectedTab(), 1) << "the newest mail (9) is a system mail";
  EXPECT_TRUE(seen(LMMailDialog::kListPanel));
  EXPECT_EQ(rowCount(), 1);
  EXPECT_EQ(TextOf(control(LMMailDialog::kTipsLabel)), "系统邮件");
  EXPECT_FALSE(Seen(control(LMMailDialog::kRecvAllButton))) << "no system mail carries anything";

  clickOn(tab(0));
  EXPECT_EQ(selectedTab(), 0);
  EXPECT_EQ(dialog()->getCurTab(), 0);
  ASSERT_EQ(rowCount(), 2);
  EXPECT_EQ(TextOf(FindIn(row(0), LMMailItem::kTitle)), "friend ...") << "friend mails newest first";
  EXPECT_EQ(TextOf(FindIn(row(1), LMMailItem::kTitle)), "friend two");
  EXPECT_EQ(TextOf(control(LMMailDialog::kTipsLabel)), "今天收了7豆，还能收3封");
  cocos2d::ui::Widget* all = control(LMMailDialog::kRecvAllButton);
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->isVisible() && all->isEnabled() && all->isBright() && all->isTouchEnabled());
  auto* selectedTitle = dynamic_cast<cocos2d::ui::Label*>(FindIn(tab(0), LMMailDialog::kTabTitle));
  ASSERT_NE(selectedTitle, nullptr);
  EXPECT_EQ(selectedTitle->getColor(), (cocos2d::ccColor3B{245, 253, 255}));
  EXPECT_EQ(selectedTitle->getOutlineColor().r, 38);

  // The pointer over a tab lights its hover picture; leaving puts it out.
  hover(tab(1));
  EXPECT_TRUE(Seen(FindIn(tab(1), LMMailDialog::kTabHover)));
  hoverAway();
  EXPECT_FALSE(Seen(FindIn(tab(1), LMMailDialog::kTabHover)));

  clickOn(control(LMMailDialog::kCloseButton));
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(scene()->getBody(2)->getChildrenCount(), 0u);
  EXPECT_EQ(m_notes->heard, (Lines{"MailClick", "MailClose"}));

  // Opened again, it is built anew and fetches again.
  const size_t checks = static_cast<size_t>(m_tap->count(LM_EV_LGE_TIMEOUT_REMIND_CHECK));
  open();
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(mailbox()->getMsgStatus(), E_MESSAGE_LOADING);
  EXPECT_TRUE(mailbox()->getMailDataByType(E_MAIL_TYPE_FRI).empty());
  EXPECT_EQ(static_cast<size_t>(m_tap->count(LM_EV_LGE_TIMEOUT_REMIND_CHECK)), checks);
}

TEST_F(MailPanelTest, AnEmptyMailboxATimeOutAndARetry) {
  openWith({});
  EXPECT_TRUE(seen(LMMailDialog::kEmptyPanel));
  EXPECT_FALSE(seen(LMMailDialog::kListPanel));
  EXPECT_FALSE(seen(LMMailDialog::kFailPanel));

  // A fetch that the behaviour gave up on: status failure, every panel hidden.
  clickOn(tab(1));
  open();  // already open: nothing changes
  mailbox()->SetMsgStatus(E_MESSAGE_FAILURE);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_REFRESH_MAIL_MSG_RSP, nullptr);
  frame();
  EXPECT_FALSE(seen(LMMailDialog::kEmptyPanel));
  EXPECT_FALSE(seen(LMMailDialog::kFailPanel));

  // No answer within 20 seconds of a fetch: the load-failure panel with its retry.
  leave();
  enter();
  open();
  advance(19.f);
  EXPECT_TRUE(seen(LMMailDialog::kLoadingPanel)) << "still waiting";
  advance(1.5f);
  EXPECT_FALSE(seen(LMMailDialog::kLoadingPanel));
  EXPECT_TRUE(seen(LMMailDialog::kFailPanel));
  EXPECT_FALSE(seen(LMMailDialog::kListPanel));

  mailbox()->SaveMailRspList(E_MAIL_TYPE_FRI, MakeMail(1, 1, "stale"));
  clickOn(control(LMMailDialog::kRetryButton));
  EXPECT_FALSE(seen(LMMailDialog::kFailPanel));
  EXPECT_TRUE(seen(LMMailDialog::kLoadingPanel));
  EXPECT_TRUE(mailbox()->getMailDataByType(E_MAIL_TYPE_FRI).empty()) << "a new fetch";
  answerFetch({MakeMail(1, 1, "friend one")});
  EXPECT_EQ(selectedTab(), 0);
  EXPECT_EQ(rowCount(), 1);
  advance(21.f);
  EXPECT_FALSE(seen(LMMailDialog::kFailPanel)) << "the answered fetch armed no time-out";
}

TEST_F(MailPanelTest, ReceivingOneMailShowsAllItsRewardsAtOnce) {
  openWith({MakeMail(6, 10, "three things", "1,40000001,0,100;1,40000010,0,5;1,30000000,0,2"),
            MakeMail(4, 11, "other", "1,40000001,0,1")});
  ASSERT_EQ(selectedTab(), 0);
  ASSERT_EQ(rowCount(), 2);
  clickOn(FindIn(row(0), LMMailItem::kGetButton));
  EXPECT_EQ(m_tap->requests, (Lines{"3 10 6"}));
  EXPECT_TRUE(seen(LMMailDialog::kLoadingPanel));
  // While the answer is awaited the loading covers the rows: clicked again, neither row asks.
  clickOn(FindIn(row(0), LMMailItem::kGetButton));
  clickOn(FindIn(row(1), LMMailItem::kGetButton));
  EXPECT_EQ(m_tap->requests, (Lines{"3 10 6"})) << "the mail is claimed once";

  answerReceive(3, 0, 0, {6}, {{40000001, 1100, 100}, {40000010, 25, 5}, {30000000, 9, 2}});
  EXPECT_FALSE(seen(LMMailDialog::kLoadingPanel));
  EXPECT_EQ(m_mainUi->rewards, (Lines{"40000001x100:欢乐豆 40000010x5:钻石 30000000x2:体力"}));
  ASSERT_EQ(rowCount(), 1) << "the received mail left the list";
  EXPECT_EQ(TextOf(FindIn(row(0), LMMailItem::kTitle)), "other");
  EXPECT_TRUE(PlayerInfoProbe::queries.empty()) << "no avatar";
  advance(21.f);
  EXPECT_EQ(TipsText(), "<none>") << "the answered request armed no time-out";
}

TEST_F(MailPanelTest, ReceivingAllMergesTheRewardsAndShowsThemOneAfterTheOther) {
  openWith({MakeMail(3, 10, "a", "1,40000001,0,10"), MakeMail(2, 10, "b", "1,40000001,0,20"),
            MakeMail(8, 1000, "sys", "1,40000010,0,1")});
  clickOn(tab(0));
  clickOn(control(LMMailDialog::kRecvAllButton));
  clickOn(tab(1));
  clickOn(control(LMMailDialog::kRecvAllButton));
  EXPECT_EQ(m_tap->requests, (Lines{"7 -1 -1", "8 -1 -1"}));

  clickOn(tab(0));
  answerReceive(7, 0, 0, {3, 2}, {{40000001, 110, 10}, {40000010, 4, 1}, {40000001, 130, 20}});
  EXPECT_EQ(m_mainUi->rewards, (Lines{"40000001x30:欢乐豆"})) << "merged by id, one at a time";
  EXPECT_EQ(dialog()->getPendingRewards().size(), 1u);
  EXPECT_TRUE(seen(LMMailDialog::kEmptyPanel)) << "the friend tab is empty now";

  // The lobby's reward effect ends: the next reward.
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH, nullptr);
  EXPECT_EQ(m_mainUi->rewards, (Lines{"40000001x30:欢乐豆", "40000010x1:钻石"}));
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH, nullptr);
  EXPECT_EQ(m_mainUi->rewards.size(), 2u) << "nothing left";

  // A successful receive without items only tells of the changed economy.
  const int changes = m_tap->count(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE);
  answerReceive(8, 0, 0, {8}, {});
  EXPECT_EQ(m_tap->count(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE), changes + 1);
  EXPECT_EQ(m_mainUi->rewards.size(), 2u);
}

TEST_F(MailPanelTest, AFullListScrollsAndOnlyTheRowsInItTakeClicks) {
  // A whole fetch reply of friend mails with beans: the list shows four rows and a bit of the
  // fifth; the others lie below it, over the hint line, until it is scrolled.
  std::vector<MailResponseMessage> mails;
  for (int id = 10001; id <= 10030; ++id) mails.push_back(MakeMail(id, 10, "欢乐豆", "1,40000001,0,1"));
  openWith(mails);
  ASSERT_EQ(rowCount(), 30);
  cocos2d::ui::ListView* rows = list(LMMailDialog::kMailList);
  ASSERT_NE(rows, nullptr);
  const auto inList = [&](cocos2d::ui::Widget* widget) {
    return viewinput::Within(viewinput::WorldBox(widget), viewinput::WorldBox(rows));
  };
  clickOn(control(LMMailDialog::kTipsLabel));
  EXPECT_TRUE(m_tap->requests.empty()) << "a row out of the list's sight took the click";

  cocos2d::ui::Widget* oldest = FindIn(row(29), LMMailItem::kGetButton);
  EXPECT_FALSE(inList(oldest));
  for (int turn = 0; turn < 60 && !inList(oldest); ++turn) {
    ASSERT_NO_FATAL_FAILURE(viewinput::Wheel(-1, pointIn(rows, 0.5f, 0.5f), "the mail list"));
    step();
  }
  ASSERT_TRUE(inList(oldest)) << "the wheel brings the oldest mail into the list";
  // Above the list now lie the rows scrolled out of it, under the dialog's top.
  clickAt(rows, 0.85f, 1.1f);
  EXPECT_TRUE(m_tap->requests.empty()) << "a row scrolled out of the list took the click";

  clickOn(oldest);
  EXPECT_EQ(m_tap->requests, (Lines{"3 10 10001"}));
  answerReceive(3, 0, 0, {10001}, {{40000001, 1100, 1}});
  ASSERT_EQ(rowCount(), 29);
  EXPECT_TRUE(inList(row(28))) << "the list stays where it was scrolled";
}

TEST_F(MailPanelTest, FiveDistinctRewardsOfOneMailGoFourAtOnceThenTheRest) {
  addItem(1, "One", "one.png");
  addItem(2, "Two", "two.png");
  openWith({MakeMail(6, 10, "many", "1,1,0,1")});
  clickOn(FindIn(row(0), LMMailItem::kGetButton));
  answerReceive(3, 0, 0, {6}, {{1, 1, 1}, {2, 2, 2}, {40000001, 3, 3}, {40000010, 4, 4}, {30000000, 5, 5}});
  EXPECT_EQ(m_mainUi->rewards, (Lines{"1x1:One 2x2:Two 40000001x3:欢乐豆 40000010x4:钻石"}));
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH, nullptr);
  EXPECT_EQ(m_mainUi->rewards.back(), "30000000x5:体力");
}

TEST_F(MailPanelTest, AnAvatarIsOfferedForSharingBeforeTheOtherRewards) {
  openWith({MakeMail(6, 10, "avatar", "1,10250000,0,1;1,40000001,0,5")});
  clickOn(FindIn(row(0), LMMailItem::kGetButton));
  answerReceive(3, 0, 0, {6}, {{40000001, 5, 5}, {kAvatar, 1, 1}, {40000010, 2, 2}});
  EXPECT_EQ(m_tap->shared, (std::vector<int>{kAvatar}));
  EXPECT_TRUE(m_mainUi->rewards.empty()) << "the share offer comes first";
  EXPECT_EQ(PlayerInfoProbe::queries, (std::vector<int64_t>{8}));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHARE_CONTINUE, nullptr);
  EXPECT_EQ(m_mainUi->rewards, (Lines{"40000001x5:欢乐豆 40000010x2:钻石"})) << "with the first request's show-all";
}

// The failure tips by the service's code.
struct FailCase {
  int cgiRet;
  int result;
  const char* text;
};

TEST_F(MailPanelTest, AFailedRequestShowsTheTipsOfItsCode) {
  mailbox()->m_nMaxDailyRecvBeanNum = 5000;
  const FailCase cases[] = {
      {-1, 0, "领取失败"},           {0, 3, "领取失败"},        {1016, 0, "邮件已过期"},
      {1024, 0, "邮件已过期"},       {1019, 0, "爱心已满"},     {1020, 0, "体力已满"},
      {1023, 0, "每天最多领5000豆"}, {1027, 0, "paytoken过期"}, {1021, 0, "未知的领取失败 cgiRet = 1021"},
  };
  openWith({MakeMail(6, 10, "x", "1,40000001,0,1")});
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.cgiRet);
    clickOn(FindIn(row(0), LMMailItem::kGetButton));
    answerReceive(3, c.cgiRet, c.result, {6}, {});
    EXPECT_EQ(TipsText(), c.text);
    EXPECT_EQ(rowCount(), 1) << "the rows stay";
    EXPECT_FALSE(seen(LMMailDialog::kLoadingPanel));
    LMDialogManager::getInstance()->closeDialogsOfScene(scene());
    frame();
  }
  // A text from the caller replaces the default of an unknown code.
  dialog()->showFailTips(1021, "said the service");
  frame();
  EXPECT_EQ(TipsText(), "said the service");
  LMDialogManager::getInstance()->closeDialogsOfScene(scene());
  frame();

  // No answer within 20 seconds of a request: the tips of code 0.
  clickOn(FindIn(row(0), LMMailItem::kGetButton));
  advance(19.f);
  EXPECT_EQ(TipsText(), "<none>");
  advance(1.5f);
  EXPECT_EQ(TipsText(), "领取失败");
  EXPECT_FALSE(seen(LMMailDialog::kLoadingPanel));
}

TEST_F(MailPanelTest, TheTabsShowTheirUnreadCounts) {
  std::vector<MailResponseMessage> mails;
  for (int id = 1; id <= 12; ++id) mails.push_back(MakeMail(id, 5, "f"));
  mails.push_back(MakeMail(20, 1000, "read"));
  NLogic::CBehaviorLocalRecord* records = nullptr;
  ASSERT_TRUE(getBehavior(&records));
  records->setMailReadInfo(20, 1);
  openWith(mails);
  cocos2d::ui::Widget* friends = tab(0);
  cocos2d::ui::Widget* system = tab(1);
  EXPECT_TRUE(FindIn(friends, LMMailDialog::kTabRedDot)->isVisible());
  EXPECT_FALSE(FindIn(friends, LMMailDialog::kTabCountOne)->isVisible());
  EXPECT_TRUE(FindIn(friends, LMMailDialog::kTabCountTwo)->isVisible());
  auto* two = dynamic_cast<cocos2d::ui::LabelAtlas*>(FindIn(friends, LMMailDialog::kTabCountTwo));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->getStringValue(), "12");
  EXPECT_FALSE(FindIn(system, LMMailDialog::kTabRedDot)->isVisible());
  EXPECT_TRUE(FindIn(system, LMMailDialog::kTabCountOne)->isVisible());
  auto* one = dynamic_cast<cocos2d::ui::LabelAtlas*>(FindIn(system, LMMailDialog::kTabCountOne));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->getStringValue(), "0");
}

TEST_F(MailPanelTest, AMailTheStoreDoesNotHoldSendsNothing) {
  openWith({MakeMail(6, 10, "x", "1,40000001,0,1")});
  LMFramework::LMEventParamBase param;
  param.nParam1 = 77;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_MAIL_ITEM_GET, &param);
  frame();
  EXPECT_TRUE(m_tap->requests.empty());
  EXPECT_FALSE(seen(LMMailDialog::kLoadingPanel));
  advance(21.f);
  EXPECT_EQ(TipsText(), "<none>") << "no time-out armed";
}

TEST_F(MailPanelTest, ForcedClosingAndLeavingTakeThePanelAway) {
  openWith({MakeMail(6, 10, "x")});
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, nullptr);
  frame();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(m_notes->heard, (Lines{"MailClick", "MailClose"}));

  open();
  ASSERT_TRUE(isOpen());
  leave();
  EXPECT_EQ(m_notes->heard, (Lines{"MailClick", "MailClose", "MailClick", "MailClose"}));
  EXPECT_EQ(m_tap->requests, (Lines{"1 3 -1", "1 1 -1"}));
}

}  // namespace
}  // namespace mailtest
