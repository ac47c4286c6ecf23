// The mail detail as a person uses it: opened from a system mail's row over the mail panel, its
// two content panels, the attachment cells with their hover tips, the text area that grows
// with the text, the receive and remove buttons that both ask the mail panel to receive the mail,
// and the ways it closes (each telling the lobby to count the mails again).
#include <gtest/gtest.h>

#include "MailWorld.h"
#include "Source/GUI/CustomScrollView.h"

namespace mailtest {
namespace {

using NDisplay::CRecipientMailDetail;

class MailDetailTest : public MailFixture {
protected:
  // The mail panel open on the system tab with the mails.
  void openWith(const std::vector<MailResponseMessage>& mails) {
    enter();
    open();
    answerFetch(mails);
    clickOn(tab(1));
  }
  // A system mail's row opened, by its index.
  void openDetail(int index) { clickOn(FindIn(row(index), LMMailItem::kCheckButton)); }
  cocos2d::ui::Widget* part(const char* name) { return FindIn(m_detail->getDetailWidget(), name); }
  bool partSeen(const char* name) { return Seen(part(name)); }
  cocos2d::ui::CustomScrollView* textView(const char* content) {
    return dynamic_cast<cocos2d::ui::CustomScrollView*>(FindIn(part(content), CRecipientMailDetail::kScrollName));
  }
};

TEST_F(MailDetailTest, AMailWithAttachmentsShowsItsItemsAndReceives) {
  MailResponseMessage mail = MakeMail(1001, 1000, "Gifts", "1,40000001,0,100;1,999,0,4;1,40000010,0,5");
  mail.szMsgContent = "short";
  openWith({mail, MakeMail(1000, 1000, "plain")});
  ASSERT_EQ(rowCount(), 2);
  // Receiving from the row's own button would also do; the detail needs the view of a mail
  // with attachments, which the row offers through a click on the row.
  clickAt(row(0), 0.45f, 0.2f);
  ASSERT_NE(m_detail->getDetailWidget(), nullptr);
  EXPECT_EQ(m_detail->getDetailWidget()->getWidgetParent(), scene()->getBody(2));
  EXPECT_EQ(m_detail->getMsgId(), 1001);
  EXPECT_TRUE(partSeen(CRecipientMailDetail::kContentWithItems));
  EXPECT_FALSE(partSeen(CRecipientMailDetail::kContentPlain));
  EXPECT_EQ(TextOf(FindIn(part(CRecipientMailDetail::kContentWithItems), CRecipientMailDetail::kTitle)), "Gifts");
  cocos2d::ui::CustomScrollView* view = textView(CRecipientMailDetail::kContentWithItems);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Seen(view));
  EXPECT_FALSE(Seen(FindIn(part(CRecipientMailDetail::kContentWithItems), CRecipientMailDetail::kScrollArea)));
  EXPECT_EQ(TextOf(FindIn(view, CRecipientMailDetail::kContent)), "short");

  EXPECT_TRUE(partSeen(CRecipientMailDetail::kItemArea));
  cocos2d::ui::Widget* cells = part(CRecipientMailDetail::kItemContainer);
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->getChildrenCount(), 3u);
  auto cell = [&](int i) { return dynamic_cast<cocos2d::ui::Widget*>(cells->getChildren()->objectAtIndex(i)); };
  auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindIn(cell(0), CRecipientMailDetail::kItemIcon));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureFile(), "bean.png");
  EXPECT_EQ(TextOf(FindIn(cell(0), CRecipientMailDetail::kItemCount)), "x100");
  EXPECT_EQ(cell(0)->getUserDataInt(), 40000001u);
  EXPECT_TRUE(cell(0)->isTouchEnabled());
  EXPECT_EQ(TextOf(FindIn(cell(1), CRecipientMailDetail::kItemCount)), "x1") << "an unknown item keeps the template";
  EXPECT_FALSE(cell(1)->isTouchEnabled());
  EXPECT_EQ(TextOf(FindIn(cell(2), CRecipientMailDetail::kItemCount)), "x5");
  EXPECT_TRUE(partSeen(CRecipientMailDetail::kGetButton));
  EXPECT_FALSE(partSeen(CRecipientMailDetail::kDeleteButton));
  // One row, 30 apart, and it stays so when the layout is laid out again.
  step(2);
  EXPECT_FLOAT_EQ(cell(1)->getPositionX() - cell(0)->getPositionX(), cell(0)->getSize().width + 30.f);
  EXPECT_FLOAT_EQ(cell(2)->getPositionX() - cell(1)->getPositionX(), cell(0)->getSize().width + 30.f);

  // The pointer on a cell shows the item's tips; leaving hides them.
  hover(cell(2));
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  EXPECT_EQ(tips->getTitle(), "钻石");
  EXPECT_EQ(tips->getDetail(), "钻石的说明");
  ASSERT_NE(tips->getPlainBox(), nullptr);
  EXPECT_TRUE(tips->getPlainBox()->isVisible());
  hoverAway();
  EXPECT_FALSE(tips->getPlainBox()->isVisible() && tips->getPlainBox()->getParent());

  const int refreshes = m_tap->count(LM_EV_UTE_REFRESH_MAIL_NUM);
  clickOn(part(CRecipientMailDetail::kGetButton));
  EXPECT_EQ(m_detail->getDetailWidget(), nullptr);
  EXPECT_EQ(m_tap->count(LM_EV_UTE_REFRESH_MAIL_NUM), refreshes + 1);
  EXPECT_EQ(m_tap->requests, (Lines{"3 1000 1001"}));
  EXPECT_TRUE(seen(LMMailDialog::kLoadingPanel));
}

TEST_F(MailDetailTest, AMailWithoutAttachmentsIsRemovedByTheSameRequest) {
  openWith({MakeMail(1000, 1000, "plain")});
  openDetail(0);
  ASSERT_NE(m_detail->getDetailWidget(), nullptr);
  EXPECT_FALSE(partSeen(CRecipientMailDetail::kContentWithItems));
  EXPECT_TRUE(partSeen(CRecipientMailDetail::kContentPlain));
  EXPECT_FALSE(partSeen(CRecipientMailDetail::kItemArea));
  EXPECT_FALSE(partSeen(CRecipientMailDetail::kGetButton));
  EXPECT_TRUE(partSeen(CRecipientMailDetail::kDeleteButton));
  clickOn(part(CRecipientMailDetail::kDeleteButton));
  EXPECT_EQ(m_detail->getDetailWidget(), nullptr);
  EXPECT_EQ(m_tap->requests, (Lines{"3 1000 1000"}));
  answerReceive(3, 0, 0, {1000}, {});
  EXPECT_TRUE(seen(LMMailDialog::kEmptyPanel));
}

TEST_F(MailDetailTest, TheTextAreaGrowsWithALongText) {
  MailResponseMessage longMail = MakeMail(1001, 1000, "long");
  for (int i = 0; i < 60; ++i) longMail.szMsgContent += "A line of the mail's text that wraps. ";
  MailResponseMessage shortMail = MakeMail(1000, 1000, "short");
  shortMail.szMsgContent = "One line.";
  openWith({longMail, shortMail});

  openDetail(0);
  cocos2d::ui::CustomScrollView* view = textView(CRecipientMailDetail::kContentPlain);
  ASSERT_NE(view, nullptr);
  auto* text = dynamic_cast<cocos2d::ui::Label*>(FindIn(view, CRecipientMailDetail::kContent));
  ASSERT_NE(text, nullptr);
  EXPECT_GT(text->getSize().height + 10.f, view->getSize().height) << "taller than the area";
  EXPECT_TRUE(view->isClippingEnabled()) << "the text beyond the area runs over the buttons";
  EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, text->getSize().height + 10.f);
  EXPECT_FLOAT_EQ(text->getPositionY(), view->getInnerContainerSize().height - 10.f);

  // A second detail replaces the first.
  const int refreshes = m_tap->count(LM_EV_UTE_REFRESH_MAIL_NUM);
  // (The open detail lies over the list: the row's request stands for its click.)
  LMFramework::LMEventParamBase second;
  second.nParam1 = 1000;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_MAIL_DETAIL, &second);
  step(30);
  EXPECT_EQ(m_tap->count(LM_EV_UTE_REFRESH_MAIL_NUM), refreshes + 1) << "the first closed";
  EXPECT_EQ(scene()->getBody(2)->getChildrenCount(), 2u) << "the mail panel and one detail";
  view = textView(CRecipientMailDetail::kContentPlain);
  ASSERT_NE(view, nullptr);
  text = dynamic_cast<cocos2d::ui::Label*>(FindIn(view, CRecipientMailDetail::kContent));
  ASSERT_NE(text, nullptr);
  EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, view->getSize().height) << "left as the layout made it";
  EXPECT_FLOAT_EQ(text->getPositionY(), view->getInnerContainerSize().height - 10.f);
}

TEST_F(MailDetailTest, AMailTheStoreDoesNotHoldOpensEmptyAndOnlyCloses) {
  openWith({MakeMail(1000, 1000, "plain")});
  LMFramework::LMEventParamBase param;
  param.nParam1 = 4242;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_MAIL_DETAIL, &param);
  step(30);
  ASSERT_NE(m_detail->getDetailWidget(), nullptr);
  EXPECT_EQ(TextOf(FindIn(part(CRecipientMailDetail::kContentWithItems), CRecipientMailDetail::kTitle)), "");
  ASSERT_TRUE(partSeen(CRecipientMailDetail::kGetButton)) << "the layout's own state";
  clickOn(part(CRecipientMailDetail::kGetButton));
  EXPECT_TRUE(m_tap->requests.empty()) << "not bound";
  EXPECT_NE(m_detail->getDetailWidget(), nullptr);
  clickOn(part(CRecipientMailDetail::kCloseButton));
  EXPECT_EQ(m_detail->getDetailWidget(), nullptr);
}

TEST_F(MailDetailTest, LeavingTheSceneClosesTheDetail) {
  openWith({MakeMail(1000, 1000, "plain")});
  openDetail(0);
  ASSERT_NE(m_detail->getDetailWidget(), nullptr);
  const int refreshes = m_tap->count(LM_EV_UTE_REFRESH_MAIL_NUM);
  leave();
  EXPECT_EQ(m_tap->count(LM_EV_UTE_REFRESH_MAIL_NUM), refreshes + 1);
}

}  // namespace
}  // namespace mailtest
