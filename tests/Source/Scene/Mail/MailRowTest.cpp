// The mail rows as the list shows them: the age of a mail, the title cut to its room, the line
// made from the attachments, the head picture or the system picture, the read marks, and what a
// click on a row and on its buttons does.
#include <gtest/gtest.h>

#include "MailWorld.h"
#include "Source/GUI/PlayerHeaderView.h"

namespace mailtest {
namespace {

class MailRowTest : public MailFixture {
protected:
  // The answer comes last because its refresh event is what hands the mails to the panel already
  // open. It is made locally by the fixture, with no server involved.
  void openWith(const std::vector<MailResponseMessage>& mails) {
    enter();
    open();
    answerFetch(mails);
  }
  // Stays null when the unit is not found, so a test should check it before use.
  NLogic::CBehaviorLocalRecord* records() {
    NLogic::CBehaviorLocalRecord* found = nullptr;
    getBehavior(&found);
    return found;
  }
};

// The ages sit on both sides of each limit, and the units are rounded down: 3599 / 60 gives 59
// minutes, 86399 / 3600 gives 23 hours. A mail dated after the server's clock (-500) counts as
// just arrived.
TEST_F(MailRowTest, TheAgeOfAMailByTheServersClock) {
  const struct {
    int64_t age;
    const char* text;
  } cases[] = {
      {59, "刚刚"},        {60, "1分钟前"},  {3599, "59分钟前"}, {3600, "1小时前"},
      {86399, "23小时前"}, {86400, "1天前"}, {-500, "刚刚"},     {int64_t{200} * 86400, "200天前"},
  };
  std::vector<MailResponseMessage> mails;
  // Rows are listed by falling id, so counting down from 100 makes row i show cases[i].
  int id = 100;
  for (const auto& c : cases) mails.push_back(MakeMail(id--, 10, "m", "", kNow - c.age));
  // Far outside any clock: no overflow, still a number of days.
  mails.push_back(MakeMail(id--, 10, "m", "", INT64_MIN));
  mails.push_back(MakeMail(id--, 10, "m", "", INT64_MAX));
  openWith(mails);
  ASSERT_EQ(rowCount(), static_cast<int>(mails.size()));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].age);
    EXPECT_EQ(TextOf(FindIn(row(static_cast<int>(i)), LMMailItem::kTime)), cases[i].text);
  }
  // The two extreme dates follow the table, in rows 8 and 9. For the oldest only the unit is
  // checked, not the number of days.
  EXPECT_NE(TextOf(FindIn(row(static_cast<int>(std::size(cases))), LMMailItem::kTime)).find("天前"), std::string::npos);
  EXPECT_EQ(TextOf(FindIn(row(static_cast<int>(std::size(cases)) + 1), LMMailItem::kTime)), "刚刚");

  // With the local clock running on since the server's time was taken, that time counts too.
  LMServersTime::getInstance()->setLocalTime(LMServersTime::getInstance()->getCurLocalTime() - 600);
  // The server's time now stands at kNow + 600, so a mail dated kNow + 450 is 150 seconds old: two
  // minutes. By kNow alone it would lie in the future and read as just arrived. The test has 29
  // seconds to spare before the text would change.
  EXPECT_EQ(LMMailItem::getRelativeTimeText(kNow + 600 - 150), "2分钟前");
}

TEST_F(MailRowTest, TitlesAreCutToTenCharacters) {
  // Ten characters fit; eleven are cut to seven plus three dots, ten again. Characters count and
  // not bytes, as the last title shows: twelve characters, three bytes each in UTF-8, also keep
  // seven. A blank title becomes two dashes.
  openWith({MakeMail(4, 10, "   "), MakeMail(3, 10, "0123456789"), MakeMail(2, 10, "0123456789A"),
            MakeMail(1, 10, "邮件邮件邮件邮件邮件邮件")});
  EXPECT_EQ(TextOf(FindIn(row(0), LMMailItem::kTitle)), "--");
  EXPECT_EQ(TextOf(FindIn(row(1), LMMailItem::kTitle)), "0123456789");
  EXPECT_EQ(TextOf(FindIn(row(2), LMMailItem::kTitle)), "0123456...");
  EXPECT_EQ(TextOf(FindIn(row(3), LMMailItem::kTitle)), "邮件邮件邮件邮...");
}

TEST_F(MailRowTest, TheContentLineNamesTheConfiguredAttachments) {
  // Entries are split by semicolons and fields by commas; the second field is the item id, the
  // fourth the count. An unknown id such as 999 still takes up its place in the line, while a
  // malformed entry does not, so in mail 2 the diamonds come first and get the prefix.
  openWith({MakeMail(5, 10, "a", "1,40000001,0,100;1,40000010,0,5"), MakeMail(4, 10, "b", "1,999,0,1;1,40000001,0,3"),
            MakeMail(3, 10, "c", "1,40000001,0,3;1,999,0,1"), MakeMail(2, 10, "d", "1,40000001;x;1,40000010,0,2"),
            MakeMail(1, 10, "e")});
  EXPECT_EQ(TextOf(FindIn(row(0), LMMailItem::kContent)), "送你欢乐豆x100,钻石x5");
  EXPECT_EQ(TextOf(FindIn(row(1), LMMailItem::kContent)), "欢乐豆x3") << "a missing first item drops the prefix";
  EXPECT_EQ(TextOf(FindIn(row(2), LMMailItem::kContent)), "送你欢乐豆x3,") << "a missing last item leaves the comma";
  EXPECT_EQ(TextOf(FindIn(row(3), LMMailItem::kContent)), "送你钻石x2") << "malformed entries are skipped";
  EXPECT_EQ(TextOf(FindIn(row(4), LMMailItem::kContent)), "");
  EXPECT_TRUE(Seen(FindIn(row(0), LMMailItem::kGetButton)));
  EXPECT_FALSE(Seen(FindIn(row(0), LMMailItem::kCheckButton)));
  EXPECT_FALSE(Seen(FindIn(row(4), LMMailItem::kGetButton)));
  EXPECT_TRUE(Seen(FindIn(row(4), LMMailItem::kCheckButton)));
  // The button and the row both carry the mail's id, which ties a click to its mail.
  EXPECT_EQ(FindIn(row(0), LMMailItem::kGetButton)->getUserDataInt(), 5u);
  EXPECT_EQ(row(4)->getUserDataInt(), 1u);
}

TEST_F(MailRowTest, PicturesAndReadMarks) {
  MailResponseMessage withPicture = MakeMail(3, 10, "friend");
  withPicture.szIconUrl = "http://127.0.0.1:1/head.png";
  ASSERT_NE(records(), nullptr);
  // Recorded before the panel opens, so that the row is built with the mail already read.
  records()->setMailReadInfo(1001, 1);
  openWith(
      {withPicture, MakeMail(2, 10, "friend without"), MakeMail(1000, 1000, "unread"), MakeMail(1001, 1001, "read")});
  clickOn(tab(0));
  ASSERT_EQ(rowCount(), 2);
  cocos2d::ui::Widget* head = FindIn(row(0), LMMailItem::kHead);
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(Seen(head));
  // Only the header view is looked for, so the picture itself need not load.
  EXPECT_NE(head->getChildByTag(LMPlayerHeaderView::kViewTag), nullptr) << "the sender's picture";
  auto* plain = dynamic_cast<cocos2d::ui::ImageView*>(FindIn(row(1), LMMailItem::kHead));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getTextureFile(), LMMailItem::kSystemPicture);
  EXPECT_TRUE(Seen(FindIn(row(1), LMMailItem::kHeadFrame)));
  EXPECT_FALSE(Seen(FindIn(row(1), LMMailItem::kUnreadMark)));
  EXPECT_FALSE(Seen(FindIn(row(1), LMMailItem::kReadMark)));

  clickOn(tab(1));
  ASSERT_EQ(rowCount(), 2);
  EXPECT_FALSE(Seen(FindIn(row(0), LMMailItem::kHead)));
  EXPECT_FALSE(Seen(FindIn(row(0), LMMailItem::kHeadFrame)));
  // The unread mail 1000 stands above the read 1001, although its id is lower.
  EXPECT_TRUE(Seen(FindIn(row(0), LMMailItem::kUnreadMark)));
  EXPECT_FALSE(Seen(FindIn(row(0), LMMailItem::kReadMark)));
  EXPECT_FALSE(Seen(FindIn(row(1), LMMailItem::kUnreadMark)));
  EXPECT_TRUE(Seen(FindIn(row(1), LMMailItem::kReadMark)));
}

TEST_F(MailRowTest, ClickingAFriendRowReceivesItAndASystemRowOpensItsDetail) {
  openWith({MakeMail(2, 10, "friend, nothing attached"), MakeMail(1000, 1000, "system")});
  clickOn(tab(0));
  // On the row, away from its buttons.
  clickAt(row(0), 0.45f, 0.2f);
  EXPECT_EQ(m_tap->requests, (Lines{"3 10 2"})) << "received even without attachments";
  EXPECT_TRUE(m_tap->details.empty());

  // With both codes 0 the fixture takes mail 2 out of the store before it sends the response.
  answerReceive(3, 0, 0, {2}, {});
  clickOn(tab(1));
  // Checked first, so that the read mark found later is known to come from the click.
  ASSERT_TRUE(Seen(FindIn(row(0), LMMailItem::kUnreadMark)));
  clickAt(row(0), 0.45f, 0.2f);
  EXPECT_EQ(m_tap->details, (std::vector<int>{1000}));
  EXPECT_TRUE(records()->isMailRead(1000));
  EXPECT_TRUE(Seen(FindIn(row(0), LMMailItem::kReadMark))) << "the row turned read";
  EXPECT_NE(m_detail->getDetailWidget(), nullptr);
  // Still only the friend mail's request: opening a system mail's detail receives nothing.
  EXPECT_EQ(m_tap->requests.size(), 1u);

  // The view button does the same.
  clickOn(m_detail->getDetailWidget()->getOffspringByName("Btn_guanbi_mail"));
  // The detail lies over the panel and has to be gone before the row's button can be clicked.
  ASSERT_EQ(m_detail->getDetailWidget(), nullptr);
  clickOn(FindIn(row(0), LMMailItem::kCheckButton));
  EXPECT_EQ(m_tap->details, (std::vector<int>{1000, 1000}));
}

}  // namespace
}  // namespace mailtest
