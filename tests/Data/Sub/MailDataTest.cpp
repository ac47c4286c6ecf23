// The mailbox: look-ups, saving and ordering, attachments, gift records with their listeners,
// summonable friends and the resets.
#include "Data/Sub/MailData.h"

#include <gtest/gtest.h>

#include "Data/Sub/DataManager.h"

namespace mail_data_test {

// Sets only the id and title; the id decides order and duplicates, and the title tells apart mails
// that share an id.
MailResponseMessage Mail(int id, const std::string& title = "") {
  MailResponseMessage mail;
  mail.unMsgID = id;
  mail.szMsgTitle = title;
  return mail;
}

TEST(LMMailData, StartValues) {
  LMMailData mail;
  // This mail with id -1 stands for "not found": look-ups return a mail rather than a pointer, so
  // callers have to test the id.
  EXPECT_EQ(mail.m_MailEmpty.unMsgID, -1);
  EXPECT_EQ(mail.m_nMaxDailyMsgNum, 0);
  EXPECT_EQ(mail.m_nCanRecvMsgNumToday, -1);
  EXPECT_EQ(mail.m_nCanRecvFriendBeanNumToday, -1);
  EXPECT_EQ(mail.m_nCoolDownTime_Heart, 86400u);
  EXPECT_EQ(mail.m_nCoolDownTime_Bean, 86400u);
  EXPECT_EQ(mail.getMsgStatus(), E_MESSAGE_LOADING);
  EXPECT_FALSE(mail.m_bFinish);
  EXPECT_NE(LMDataManager::GetInstancePtr()->getMailData(), nullptr);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getMailDataPtr(), LMDataManager::GetInstancePtr()->getMailData());
}

TEST(LMMailData, ListsAndLookUps) {
  LMMailData mail;
  // Saved in the order 2, 9, 5 but read back as 9, 5, 2: the list comes out by falling id.
  for (int id : {2, 9, 5}) mail.SaveMailRspList(E_MAIL_TYPE_FRI, Mail(id, "friend"));
  mail.SaveMailRspList(E_MAIL_TYPE_FRI, Mail(9, "again"));  // saved once only
  mail.SaveMailRspList(E_MAIL_TYPE_SYS, Mail(5, "system"));
  // Type 3 has no list of its own, so the mail is not kept; look-ups with that type give an empty
  // list or the empty mail.
  mail.SaveMailRspList(3, Mail(7));
  EXPECT_EQ(mail.m_vecMailFriList.size(), 3u);

  std::vector<int> ids;
  for (const auto& m : mail.getMailDataByType(E_MAIL_TYPE_FRI)) ids.push_back(m.unMsgID);
  EXPECT_EQ(ids, (std::vector<int>{9, 5, 2}));
  EXPECT_EQ(mail.getMailDataByType(E_MAIL_TYPE_SYS).size(), 1u);
  EXPECT_TRUE(mail.getMailDataByType(3).empty());

  EXPECT_EQ(mail.getMailDataByMsgID(5).szMsgTitle, "system");  // system mails first
  EXPECT_EQ(mail.getMailDataByMsgID(9).szMsgTitle, "friend");
  EXPECT_EQ(mail.getMailDataByMsgID(4).unMsgID, -1);
  EXPECT_EQ(mail.getDataByID(5, E_MAIL_TYPE_FRI).szMsgTitle, "friend");
  EXPECT_EQ(mail.getDataByID(5, 3).unMsgID, -1);
  EXPECT_EQ(mail.findMailMessageMaxID(), 9);

  // Id 5 is in both lists and each call removes one mail: first the system mail, then the
  // friend's, after which the third call returns false.
  EXPECT_TRUE(mail.removeMailMessageByID(5));
  EXPECT_EQ(mail.getMailDataByMsgID(5).szMsgTitle, "friend");
  EXPECT_TRUE(mail.removeMailMessageByID(5));
  EXPECT_FALSE(mail.removeMailMessageByID(5));
  mail.resetMailMessage();
  EXPECT_EQ(mail.findMailMessageMaxID(), 0);
  // The maximum is counted from 0, so a negative id never becomes the result and an empty mailbox
  // also gives 0.
  mail.SaveMailRspList(E_MAIL_TYPE_SYS, Mail(-4));
  EXPECT_EQ(mail.findMailMessageMaxID(), 0);
}

TEST(MailResponseMessage, AttachedItems) {
  struct Case {
    const char* text;
    std::vector<std::vector<int>> items;
  };
  // Semicolons separate groups and commas separate numbers; empty pieces are skipped. Only groups
  // of exactly four numbers are kept, so "5,6" and "1,2,3,4,5" are dropped, while "1,,2,3,4" still
  // counts as four. Numbers are read up to the first non-digit: "a" gives 0 and "2x" gives 2.
  const Case kCases[] = {
      {"1,2,3,4;5,6;7,8,9,10", {{1, 2, 3, 4}, {7, 8, 9, 10}}},
      {"", {}},
      {";;1,2,3,4,5;", {}},
      {"1,,2,3,4", {{1, 2, 3, 4}}},
      {"a,2x,-3,\t4", {{0, 2, -3, 4}}},
  };
  for (const auto& c : kCases) {
    MailResponseMessage mail;
    mail.szItemInfo = c.text;
    EXPECT_EQ(mail.GetItemInfos(), c.items) << c.text;
  }
}

TEST(LMMailData, GiftRecordsAndListeners) {
  LMMailData mail;
  int heartCalls = 0;
  int beanCalls = 0;
  int otherCalls = 0;
  // Listeners are keyed by the gift type and the player's number together, so a save for {1, 77}
  // must reach neither {2, 77} nor {1, 78}.
  mail.addSendInfoListener([&] { ++heartCalls; }, {1, 77});
  mail.addSendInfoListener([&] { ++beanCalls; }, {2, 77});
  mail.addSendInfoListener([&] { ++otherCalls; }, {1, 78});
  mail.addSendInfoListener(nullptr, {1, 79});  // a slot without a callable

  EXPECT_EQ(mail.getSendInfobyUin(1, 77), 0u);
  mail.SaveSendInfo(1, {77, 100});
  // A later record for the same player replaces the earlier one, 100 becoming 200, and still
  // notifies the listener. The two records then held for type 1 are those of 77 and 79.
  mail.SaveSendInfo(1, {77, 200});
  mail.SaveSendInfo(1, {79, 300});
  EXPECT_EQ(mail.m_mapSendInfoConf[1].size(), 2u);
  EXPECT_EQ(mail.getSendInfobyUin(1, 77), 200u);
  EXPECT_EQ(mail.getSendInfobyUin(2, 77), 0u);
  EXPECT_EQ(heartCalls, 2);
  EXPECT_EQ(beanCalls, 0);
  EXPECT_EQ(otherCalls, 0);

  // Adding 10 instead of 1 makes the new listener recognisable: one save leaves beanCalls at
  // exactly 10, and heartCalls stays at 2 because the old listener is gone.
  mail.addSendInfoListener([&] { beanCalls += 10; }, {1, 77});  // replaces the first
  mail.SaveSendInfo(1, {77, 250});
  EXPECT_EQ(heartCalls, 2);
  EXPECT_EQ(beanCalls, 10);
  mail.removeSendInfoListener({1, 77});
  mail.SaveSendInfo(1, {77, 260});
  EXPECT_EQ(beanCalls, 10);
  mail.clearSendInfo();
  EXPECT_EQ(mail.getSendInfobyUin(1, 77), 0u);
}

TEST(LMMailData, SummonableFriendsAndResets) {
  LMMailData mail;
  mail.SaveLazyPlayerInfo({3, 4});
  mail.SetLazyPlayerCalled(4);
  // Player 5 was never saved as summonable, and marking the call must not make him so.
  mail.SetLazyPlayerCalled(5);
  EXPECT_TRUE(mail.GetIsLazyPlayerByUin(3));
  EXPECT_FALSE(mail.GetIsLazyPlayerByUin(4));
  EXPECT_FALSE(mail.GetIsLazyPlayerByUin(5));
  EXPECT_FALSE(mail.GetIsLazyPlayerByUin(6));

  mail.SaveMailRspList(E_MAIL_TYPE_SYS, Mail(1));
  mail.SaveSendInfo(1, {3, 9});
  mail.SetMsgStatus(E_MESSAGE_SUCCESS);
  mail.m_nMaxDailySendBeanNum = 40;
  mail.m_nCoolDownTime_Bean = 5;
  mail.m_nCanRecvMsgNumToday = 3;
  mail.m_bFinish = true;
  mail.resetAllInfo();
  // The reset gives 10 here although a new object starts at 0, so a reset mailbox is not equal to
  // a fresh one.
  EXPECT_EQ(mail.m_nMaxDailyMsgNum, 10);
  EXPECT_EQ(mail.m_nCoolDownTime_Bean, 86400u);
  EXPECT_EQ(mail.m_nCanRecvMsgNumToday, -1);
  EXPECT_FALSE(mail.m_bFinish);
  EXPECT_TRUE(mail.m_mapSendInfoConf.empty());
  EXPECT_TRUE(mail.m_mapLazyPlayer.empty());
  EXPECT_EQ(mail.m_vecMailSysList.size(), 1u);  // lists, status and other limits stay
  EXPECT_EQ(mail.getMsgStatus(), E_MESSAGE_SUCCESS);
  EXPECT_EQ(mail.m_nMaxDailySendBeanNum, 40);

  LMMailData sample;
  // The sample friend mails also come by falling id, from 1020 down to 1001.
  sample.TestData();
  EXPECT_EQ(sample.m_vecMailSysList.size(), 20u);
  EXPECT_EQ(sample.m_vecMailFriList.front().unMsgID, 1020);
  EXPECT_EQ(sample.m_vecMailFriList.back().unMsgID, 1001);
  EXPECT_EQ(sample.m_nCanRecvMsgNumToday, 5);
}

}  // namespace mail_data_test
