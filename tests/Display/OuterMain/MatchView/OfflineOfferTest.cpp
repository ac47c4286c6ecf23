// The tournament's offline offer as the player meets it in the lobby: opened by the ticket
// activation reply of the match-series unit or by the offer event, the invitation and the
// ticket's details filled, the QR code built from the downloaded format, the details button,
// saving the code to the desktop, closing and opening again, and the activation failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Display/Functional/QRCodeImage.h"
#include "Display/OuterMain/MatchView/MatchScreen.h"
#include "engine/core/textures/CCImage.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "support/EventRecorder.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/ViewInput.h"

namespace matchscreen {
namespace {

using cocos2d::ui::Widget;
using NDisplay::CRecipientOuterMatchView;

// The dialog requests with their two texts.
std::string DialogLine(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The bar stays even when the second text is empty, so a dialog with a first text alone reads
  // "激活失败：7|".
  return param ? param->strParam1 + "|" + param->strParam2 : "<none>";
}

// Plays the ticket's way into the offer: holdTicket puts a ticket into the data manager, then
// answerActivation or showOfferEvent triggers the lobby, and offer() and qrSprite() look the
// widgets up afresh at each call. They are not cached because closing the offer drops it and a new
// show replaces the code.
class OfflineOfferTest : public MatchScreenFixture {
protected:
  void SetUp() override {
    MatchScreenFixture::SetUp();
    auto& strings = outer()->m_mapStringInfo;
    strings[284] = "ID:%s NAME:%s PIN:%s TEL:%s";
    strings[287] = "激活失败：";
    strings[289] = "保存成功";
    strings[290] = "二维码图片已保存";
    strings[292] = "门票已经使用过了";
    strings[449] = "凭二维码到现场领取门票";
    strings[450] = "请保存二维码";
    strings[451] = "参赛邀请";
    // Recording starts before the lobby opens, so a dialog raised while it opens is heard too.
    dialogs.record({LM_EV_LOCAL_UI_SHOW_DIALOG});
    openLobby();
    settle();
  }
  void TearDown() override {
    // The ticket lives in a singleton that outlasts the test; an empty one is put back so that the
    // next test starts without an offer to show.
    LMMatchDataManager::getInstance()->setOfflineTicketInfo(TOfflineTicketInfo());
    MatchScreenFixture::TearDown();
  }
  // Number and name are the two values that decide whether the offer event shows anything, so they
  // vary while the index, the card number and the phone stay fixed for the text comparisons.
  static void holdTicket(int num, const std::string& name) {
    TOfflineTicketInfo ticket;
    ticket.iTicketNum = num;
    ticket.iTicketIndex = 3021;
    ticket.strName = name;
    ticket.strIDCard = "110101199001011234";
    ticket.strPhone = "13800000000";
    LMMatchDataManager::getInstance()->setOfflineTicketInfo(ticket);
  }
  // The activation reply as the match-series unit hands it on (a null answer: the result alone).
  void answerActivation(int result, int index = 3021) {
    // A success carries the ticket index and leaves iResult as constructed; a failure carries the
    // result and leaves the index alone. The answer is lent for the call and destroyed when the
    // branch ends, so the handler must be finished with it on return.
    if (result == 0) {
      auto answer = std::make_unique<LogicServiceCommonRegister::CRspRegisterTicket>();
      answer->iTicketIndex = index;
      series->onRspActivateTicket(0, answer.get());
    } else {
      auto answer = std::make_unique<LogicServiceCommonRegister::CRspRegisterTicket>();
      answer->iResult = result;
      series->onRspActivateTicket(0, answer.get());
    }
    step(2);
  }
  void showOfferEvent() {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SHOW_RVQ_OFFER, nullptr);
    step(2);
  }
  // Null when there is no recipient and also after the offer was closed, so tests assert it before
  // reading its parts.
  Widget* offer() { return recipient() ? recipient()->getInvitation() : nullptr; }
  // The code is taken as the last child of its frame, and null means that the frame is missing or
  // empty.
  cocos2d::CCNode* qrSprite() {
    Widget* frame = in(offer(), "Img_QRCode");
    return frame && !frame->getNodes().empty() ? frame->getNodes().back() : nullptr;
  }

  screentest::EventRecorder dialogs{&DialogLine};
};

TEST_F(OfflineOfferTest, TheActivationOpensTheOfferFilledWithTheTicket) {
  ASSERT_NE(offer(), nullptr) << "the offer is made with the panel, hidden";
  EXPECT_FALSE(offer()->isVisible());
  // With the offer event a ticket number of 0 keeps the offer hidden; the activation reply has to
  // open it all the same.
  holdTicket(0, "李雷");
  answerActivation(0);
  ASSERT_NE(offer(), nullptr);
  EXPECT_TRUE(offer()->isVisible());
  EXPECT_FALSE(shown(offer(), "Pnl_Message")) << "the details wait for their button";
  Widget* invitation = in(offer(), "Pnl_Invitation");
  EXPECT_EQ(text(invitation, "Lbl_PlayerName"), "李雷");
  EXPECT_EQ(text(invitation, "Lbl_Desc"), "凭二维码到现场领取门票");
  EXPECT_EQ(text(invitation, "Label_Title"), "参赛邀请");
  EXPECT_EQ(text(offer(), "Lbl_ID"), "3021");
  EXPECT_EQ(text(in(offer(), "Pnl_MsgID"), "Lbl_Content"), "3021");
  EXPECT_EQ(text(in(offer(), "Pnl_MsgName"), "Lbl_Content"), "李雷");
  EXPECT_EQ(text(in(offer(), "Pnl_MsgPIN"), "Lbl_Content"), "110101199001011234");
  EXPECT_EQ(text(in(offer(), "Pnl_MsgPhone"), "Lbl_Content"), "13800000000");
  EXPECT_EQ(text(in(offer(), "Pnl_Message"), "Lbl_Desc_QRCode"), "请保存二维码");
  // A successful activation speaks through the offer alone and raises no dialog.
  EXPECT_EQ(dialogs.take(), std::vector<std::string>{});
}

TEST_F(OfflineOfferTest, TheQRCodeHoldsTheTicketInTheDownloadedFormatsOrder) {
  struct Case {
    const char* format;
    const char* text;
  };
  // Each %s takes the next value in the order index, name, card number, phone. With "%s/%s" the
  // first two are used, giving "3021/李雷"; in the last case the single %s becomes 3021 and the
  // other conversions are copied as they stand.
  const Case cases[] = {
      {"ID:%s NAME:%s PIN:%s TEL:%s", "ID:3021 NAME:李雷 PIN:110101199001011234 TEL:13800000000"},
      {"%s/%s", "3021/李雷"},        // fewer conversions: the rest is left out
      {"%n%p%s %d", "%n%p3021 %d"},  // never a format: the rest stays text
  };
  holdTicket(1, "李雷");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The format changes between two shows of the same ticket, so the code has to be built again
    // at each event and not kept from the first.
    outer()->m_mapStringInfo[284] = c.format;
    showOfferEvent();
    cocos2d::CCImage* image = recipient()->getQRImage();
    ASSERT_NE(image, nullptr);
    // The expected picture comes from the same generator with six pixels to a module and a margin
    // of one module. It belongs to the test, which releases it below, while the recipient's image
    // is only looked at.
    cocos2d::CCImage* expected = createQRCodeImage(c.text, 6, 1);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(image->getWidth(), expected->getWidth());
    EXPECT_EQ(image->getWidth() % 6, 0) << "whole modules of six pixels";
    EXPECT_EQ(image->getDataLen(), expected->getDataLen());
    // Equal bytes mean equal content: any other ticket text would set other modules, even at the
    // same picture size.
    EXPECT_EQ(std::memcmp(image->getData(), expected->getData(), expected->getDataLen()), 0);
    expected->release();
    ASSERT_NE(qrSprite(), nullptr);
    EXPECT_FLOAT_EQ(qrSprite()->getScale(), 0.9f);
    EXPECT_EQ(in(offer(), "Img_QRCode")->getNodes().size(), 1u) << "a code shown again replaces the one before";
  }
}

// Where the code is drawn on the shipped layout: on its frame's middle, inside the frame and
// the details panel, clear of the save button below it.
TEST_F(OfflineOfferTest, TheQRCodeLiesInsideItsFrameClearOfTheSaveButton) {
  // Shared edges count as inside, so a code that fills its frame exactly still passes.
  auto inside = [](const cocos2d::CCRect& inner, const cocos2d::CCRect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
  };
  holdTicket(1, "李雷");
  showOfferEvent();
  ASSERT_NE(qrSprite(), nullptr);
  Widget* frame = in(offer(), "Img_QRCode");
  const cocos2d::CCRect code = viewinput::NodeWorldBox(qrSprite());
  const cocos2d::CCRect box = viewinput::NodeWorldBox(frame);
  EXPECT_NEAR(code.getMidX(), box.getMidX(), 0.01f);
  EXPECT_NEAR(code.getMidY(), box.getMidY(), 0.01f);
  EXPECT_TRUE(inside(code, box)) << "code " << code.getMinX() << "," << code.getMinY() << " " << code.size.width
                                 << " in frame " << box.getMinX() << "," << box.getMinY() << " " << box.size.width;
  EXPECT_TRUE(inside(code, viewinput::NodeWorldBox(in(offer(), "Pnl_Message"))));
  // The button sits below the code, and an overlap would let the picture cover the place where the
  // player clicks to save it.
  EXPECT_FALSE(code.intersectsRect(viewinput::NodeWorldBox(in(offer(), "Btn_Download"))));
}

TEST_F(OfflineOfferTest, WithoutATicketOrANameNothingShows) {
  // One case has no ticket, one no name and one a negative number. No case before them builds a
  // code, so the image must still be null after each of the three.
  for (const auto& [num, name] : std::vector<std::pair<int, std::string>>{{0, "李雷"}, {1, ""}, {-1, "李"}}) {
    SCOPED_TRACE(num);
    holdTicket(num, name);
    showOfferEvent();
    ASSERT_NE(offer(), nullptr);
    EXPECT_FALSE(offer()->isVisible());
    EXPECT_EQ(recipient()->getQRImage(), nullptr) << "no code is built";
  }
}

TEST_F(OfflineOfferTest, TheDetailsButtonShowsAndHidesTheTicketsDetails) {
  holdTicket(1, "李雷");
  showOfferEvent();
  clickOn(in(offer(), "Btn_CheckInvitation"));
  step(2);
  EXPECT_TRUE(shown(offer(), "Pnl_Message"));
  // Time passes between the clicks so that the second counts as a click of its own and not as part
  // of a double click.
  settle(60);
  clickOn(in(offer(), "Btn_CheckInvitation"));
  step(2);
  EXPECT_FALSE(shown(offer(), "Pnl_Message"));
}

TEST_F(OfflineOfferTest, TheCodeIsSavedToTheDesktopWithoutAlphaAndTheTipsFollow) {
  lmtest::TempDir dir;
  // Writing a file into it makes the Desktop folder exist; the next line puts a file that is no
  // picture under the name the save will use.
  dir.write("Desktop/.keep", "");
  dir.write("Desktop/我是参赛的二维码.png", "an older file");
  // With no XDG_DESKTOP_DIR set, the desktop is expected under HOME, which the next line points
  // into the temporary folder.
  lmtest::ScopedEnv desktop("XDG_DESKTOP_DIR", nullptr);
  lmtest::ScopedEnv home("HOME", dir.path().c_str());
  holdTicket(1, "李雷");
  showOfferEvent();
  clickOn(in(offer(), "Btn_CheckInvitation"));
  step(2);
  // Drops what was heard while the offer opened, so the comparison below sees the save's dialog
  // alone.
  dialogs.take();
  clickOn(in(offer(), "Btn_Download"));
  step(2);
  EXPECT_EQ(dialogs.take(), std::vector<std::string>{"保存成功|二维码图片已保存"});
  const std::string path = dir.file("Desktop/我是参赛的二维码.png");
  cocos2d::CCImage saved;
  ASSERT_TRUE(saved.initWithImageFile(path.c_str())) << "the older file was replaced by a picture";
  EXPECT_EQ(saved.getWidth(), recipient()->getQRImage()->getWidth());
  EXPECT_EQ(saved.getHeight(), recipient()->getQRImage()->getHeight());
  EXPECT_FALSE(saved.hasAlpha());
  // Its first pixel is the white margin, the first module inside it the finder's black corner.
  const unsigned char* px = saved.getData();
  EXPECT_EQ(px[0], 255);
  // Without alpha a pixel takes three bytes, so a row is width * 3 bytes long. The index below
  // skips six whole rows and then 6 * 3 = 18 bytes, landing on pixel (6, 6), the first one past
  // the margin of one six-pixel module.
  const int row = saved.getWidth() * 3;
  EXPECT_EQ(px[6 * row + 6 * 3], 0);
}

TEST_F(OfflineOfferTest, WithoutADesktopNothingIsWrittenButTheTipsCome) {
  lmtest::TempDir dir;
  // Both places where a desktop is looked for name folders that were not created, so the save has
  // nowhere to write.
  lmtest::ScopedEnv desktop("XDG_DESKTOP_DIR", dir.file("missing").c_str());
  lmtest::ScopedEnv home("HOME", dir.file("nohome").c_str());
  holdTicket(1, "李雷");
  showOfferEvent();
  clickOn(in(offer(), "Btn_CheckInvitation"));
  step(2);
  dialogs.take();
  clickOn(in(offer(), "Btn_Download"));
  step(2);
  EXPECT_EQ(dialogs.take(), std::vector<std::string>{"保存成功|二维码图片已保存"});
  struct stat st;
  // A failing stat shows that the save did not create the missing folders on its way either.
  EXPECT_NE(stat(dir.file("nohome/Desktop").c_str(), &st), 0);
}

TEST_F(OfflineOfferTest, ClosingDropsTheOfferAndTheNextShowMakesAFreshOne) {
  holdTicket(1, "李雷");
  showOfferEvent();
  Widget* first = offer();
  ASSERT_NE(first, nullptr);
  clickOn(in(first, "Btn_Close"));
  step(2);
  EXPECT_EQ(offer(), nullptr);
  // The old pointer serves as a key for the lookup and is not followed, because the widget may be
  // destroyed by now.
  EXPECT_EQ(recipient()->getFullScreenWidgets().count(first), 0u);
  // The ticket is still held, so the event alone is enough to build the offer, its texts and its
  // code again.
  showOfferEvent();
  ASSERT_NE(offer(), nullptr);
  EXPECT_TRUE(offer()->isVisible());
  EXPECT_NE(offer()->getParent(), nullptr);
  EXPECT_EQ(text(offer(), "Lbl_ID"), "3021");
  EXPECT_NE(qrSprite(), nullptr);
}

TEST_F(OfflineOfferTest, ActivationFailuresShowTheirTexts) {
  struct Case {
    int result;
    const char* dialog;
  };
  // Result 16008 has a text of its own, string 292; the others put the number behind string 287.
  // As an unsigned 32-bit value -5 is 4294967296 - 5 = 4294967291.
  const Case cases[] = {
      {16008, "门票已经使用过了|"},
      {7, "激活失败：7|"},
      {-5, "激活失败：4294967291|"},  // the code read as the server's unsigned number
  };
  // A complete ticket is held on purpose: the offer could be shown, so its staying hidden is due
  // to the failed activation.
  holdTicket(1, "李雷");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    answerActivation(c.result);
    // Taking empties the recorder, so each case compares its own first dialog and not one left by
    // the case before.
    const std::vector<std::string> heard = dialogs.take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), c.dialog);
    EXPECT_FALSE(offer()->isVisible());
  }
}

}  // namespace
}  // namespace matchscreen
