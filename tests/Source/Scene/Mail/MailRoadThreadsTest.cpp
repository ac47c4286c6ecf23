// The mail panel on the road to the servers: the logged-in client in a lobby scene with the mail
// panel, the mail behaviour fetching from the loopback directory peer and receiving through the
// mail web service at the loopback HTTPS peer. The player opens the panel, sees the fetched mails,
// receives one with its button, and the panel shows the reward and drops the mail.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MailWorld.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "support/LobbyWorld.h"
#include "support/ViewInput.h"

namespace {

using mailtest::Lines;
using NLogic::CBehaviorMailSystem;

// The high byte goes first, so 5 becomes the bytes 00 05. Building the string from a list of
// characters keeps the zero bytes, at which a C string would end. Bits above the low 16 are lost.
std::string MailBe16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
// High half before low half: 777 is 0x0309 and gives 00 00 03 09.
std::string MailBe32(uint32_t v) {
  return MailBe16(static_cast<int>(v >> 16)) + MailBe16(static_cast<int>(v & 0xffff));
}
// The prefix counts bytes, not characters, and leaves itself out: "text" is 00 04 and its four
// letters, an empty string just 00 00.
std::string MailText16(const std::string& s) { return MailBe16(static_cast<int>(s.size())) + s; }

// One mail of the post server's fetch reply, in its wire form.
void PutWireMail(PostSvr::CRspFetchMsg& rsp, int32_t id, int type, const std::string& title, const std::string& items) {
  // One increment picks the next slot and raises the count, so repeated calls append.
  PostSvr::TMsg& wire = rsp.astM_astMsg[rsp.wM_ushMsgNum++];
  wire.iM_iMsgID = id;
  wire.iM_iMsgServiceTag = 2600;
  wire.iM_iMsgSubServiceType = 1;
  // The fields carry no names, so order and width alone tell them apart; one added, dropped or
  // resized shifts all that follow.
  const std::string para = MailBe16(type) + MailBe16(1) + MailBe32(777) + MailBe16(0) + MailBe16(2) +
                           MailText16(title) + MailText16("text") + MailText16("") + MailText16("2024-03-05 06:07:08") +
                           MailBe16(1) + MailBe16(2) + MailText16("") + MailText16("") + MailText16(items);
  // The length has to be given because the block holds zero bytes, starting with the first one for
  // a type below 256.
  wire.iM_iMsgParaLen = static_cast<int32_t>(para.size());
  std::memcpy(wire.szM_acMsgPara, para.data(), para.size());
}

// The engine test bench's tear-down, for a world that runs the engine beside the program.
struct MailEngineTeardown : enginetest::EngineFixture {
  void TestBody() override {}
  void tearDown() { EngineFixture::TearDown(); }
};

class MailRoadTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    // The data store is a singleton: mails or a success status left by an earlier test could end
    // the first wait at once.
    store->getMailData()->resetMailMessage();
    store->getMailData()->SetMsgStatus(E_MESSAGE_WATTING);
    ASSERT_TRUE(LogIn());
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(mailtest::MailScene::kSceneWidth,
                                                         mailtest::MailScene::kSceneHeight);
    ASSERT_TRUE(m_display.Start());
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    // The web reply carries only an item id and counts, so the name in the expected reward text
    // comes from this entry.
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = 40000001;
    item->m_sName = "Beans";
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    m_mainUi = std::make_unique<mailtest::MainUiProbe>();
    m_tap = std::make_unique<mailtest::MailTap>();

    auto reply = std::make_unique<PostSvr::CRspFetchMsg>();
    reply->dwM_unUin = lobbytest::kUin;
    PutWireMail(*reply, 20001, 5, "from a friend", "1,40000001,0,50");
    PutWireMail(*reply, 20002, 6, "another", "");
    // Has to be in place before the scene runs, since entering the scene already sends the fetch.
    Answer(CBehaviorMailSystem::kFetchMsgId, *reply);

    mailtest::MailScene* scene = mailtest::MailScene::create();
    m_mail = new CRecipientMail();
    m_mail->init(scene);
    scene->addRecipient(m_mail);
    m_detail = new NDisplay::CRecipientMailDetail();
    m_detail->init(scene);
    scene->addRecipient(m_detail);
    cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
    step();
    NDisplay::CResizeManager::getInstance()->computeClientSize();
  }
  void TearDown() override {
    // The mail scene goes first, with two frames to leave, while the probes, toolkit and display
    // it works with still exist. The recipients go with it, so m_mail and m_detail must not be
    // used after this.
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    step(2);
    m_tap.reset();
    m_mainUi.reset();
    MailEngineTeardown().tearDown();
    m_toolkit.reset();
    m_display.Stop();
    LMItemInfoConfig::getInstance()->clear();
    cocos2d::extension::ActionManager::purge();
    LobbyWorld::TearDown();
  }
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) cocos2d::CCDirector::sharedDirector()->mainLoop(1.f / 60);
  }
  // The program's frame and the engine's.
  bool RunShown(const std::function<bool()>& done) {
    // Each round runs one engine frame and delivers the queued events before it asks, so the
    // condition sees their effects. It is asked many times and should change nothing itself.
    return RunUntil([&] {
      step();
      LMFramework::LMEventManager::GetInstancePtr()->DispatchQueuedEvents();
      return done();
    });
  }
  cocos2d::ui::ListView* mailList() {
    cocos2d::ui::Widget* panel = m_mail->getMailWidget();
    return panel ? dynamic_cast<cocos2d::ui::ListView*>(panel->getOffspringByName(LMMailDialog::kMailList)) : nullptr;
  }
  // -1 means there is no list yet, which keeps a missing panel apart from an empty list (0).
  int rowCount() {
    cocos2d::ui::ListView* list = mailList();
    return list && list->getItems() ? static_cast<int>(list->getItems()->count()) : -1;
  }
  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCSize size = widget->getSize();
    const cocos2d::CCPoint design = widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    const cocos2d::CCRect& port = view->getViewPortRect();
    const float x = design.x * view->getScaleX() + port.origin.x;
    // Design points count y from the bottom, window points from the top. With scale 1, no viewport
    // offset and a height of 1000, a design y of 300 becomes 1000 - 0 - 300 = 700.
    const float y = view->getFrameSize().height - port.origin.y - design.y * view->getScaleY();
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(cocos2d::CCPoint(x, y), viewinput::NameOf(widget)));
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(cocos2d::CCPoint(x, y), viewinput::NameOf(widget)));
    step(30);
  }

  CDisplayContext m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<mailtest::MainUiProbe> m_mainUi;
  std::unique_ptr<mailtest::MailTap> m_tap;
  CRecipientMail* m_mail = nullptr;
  NDisplay::CRecipientMailDetail* m_detail = nullptr;
};

TEST_F(MailRoadTest, TheFetchedMailsAreShownAndOneIsReceivedThroughTheWebService) {
  // Entering fetched from mail id 0 at the directory.
  LMMailData* mailbox = LMDataManager::GetInstancePtr()->getMailData();
  ASSERT_TRUE(RunShown([&] { return mailbox->getMsgStatus() == E_MESSAGE_SUCCESS; }));
  EXPECT_EQ(Sent(CBehaviorMailSystem::kFetchMsgId).size(), 1u);
  EXPECT_EQ(mailbox->getMailDataByType(E_MAIL_TYPE_FRI).size(), 2u);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_MAIL_DIALOG, nullptr);
  step(30);
  ASSERT_NE(m_mail->getMailWidget(), nullptr);
  // All three are needed: the count rises as soon as the second fetch is sent, the status may
  // still be the first fetch's success, and the rows show that the panel took the mails in.
  ASSERT_TRUE(RunShown([&] {
    return Sent(CBehaviorMailSystem::kFetchMsgId).size() == 2 && mailbox->getMsgStatus() == E_MESSAGE_SUCCESS &&
           rowCount() == 2;
  })) << "the opening fetched again";
  EXPECT_EQ(m_mail->getMailDialog()->getCurTab(), 0);

  web.SetAnswer(WebPath(CBehaviorMailSystem::kMailCgiPath, false), 200,
                R"({"cmd":3,"result":0,"CgiRet":0,"RecvMsgNum":1,"RecvMsgIDs":["20001"],)"
                R"("ItemInfo":[{"ItemID":40000001,"ItemCount":1050,"ItemDeltaCount":50}]})");
  // Earlier traffic is counted here, so that a larger number later proves a request made after
  // this point.
  const size_t before = web.Requests().size();
  // Friend mails newest first: the second row carries the beans.
  cocos2d::ui::Widget* withBeans = mailList()->getItem(1);
  clickOn(withBeans->getOffspringByName(LMMailItem::kGetButton));
  EXPECT_EQ(m_tap->requests, (Lines{"3 5 20001"}));
  ASSERT_TRUE(RunShown([&] { return !m_mainUi->rewards.empty(); }));
  ASSERT_GT(web.Requests().size(), before);
  const std::string body = web.Requests().back().body;
  EXPECT_NE(body.find("cmd=3&"), std::string::npos) << body.substr(0, 80);
  // The separators on both sides keep a longer id such as 120001 or 200010 from matching.
  EXPECT_NE(body.find("&msgid=20001&"), std::string::npos);
  EXPECT_NE(body.find("&msgtype=5&"), std::string::npos);
  // The effect shows the gain, ItemDeltaCount 50, and not the new total of 1050.
  EXPECT_EQ(m_mainUi->rewards, (Lines{"40000001x50:Beans"}));
  EXPECT_EQ(rowCount(), 1) << "the received mail left the list";
  EXPECT_FALSE(m_mail->getMailWidget()->getOffspringByName(LMMailDialog::kLoadingPanel)->isVisible());
}

}  // namespace
