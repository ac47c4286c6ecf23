// The diamond top-up page as a player meets it: asked for by a panel (or by the purchase checker
// when diamonds are short), the pay limit checked for the recommended goods, the framed panel in
// the scene's body with the pay page in the headless web view, the page's address with the
// session, the page's commands played as page script, the close button and the browser link
// clicked through the window, and the closing that lets the purchase checker buy again.
#include "Display/CommonRecipient/Shop/RecipientShopDiamondWebView.h"

#include <gtest/gtest.h>

#include "GameLogic/NOVA/NovaGameService.h"
#include "PurchaseWorld.h"
#include "Source/GUI/LMWebView.h"
#include "Source/GUI/OperatorPages.h"
#include "engine/ui/ImageView.h"
#include "platform/Web/RecordingWebHost.h"
#include "sdk/FreshSdk.h"
#include "support/LogCapture.h"

namespace shoptest {
namespace {

const char kPayPage[] = "https://pay.landlord-game.net/topic/pctillbox/index3.html";

class DiamondWebViewTest : public PurchaseFixture {
protected:
  std::vector<NDisplay::CRecipient*> moreRecipients() override {
    m_web = new CRecipientShopDiamondWebView();
    return {m_web};
  }
  void SetUp() override {
    PurchaseFixture::SetUp();
    urls.install();
    bus.listen({LM_EV_UIE_CLOSE_DIAMOND_SHOP});
    LMOperatorPages::resetHosts();
    outer()->m_mapStringInfo[455] = "%d yuan left today";
    outer()->m_mapStringInfo[457] = "nothing left today";
    outer()->m_mapStringInfo[374] = "no diamonds for %s";
    GoodData small = goods(62, "30 yuan");
    small.m_curCfgShopType = E_DIAMOND_SHOP;
    small.m_fPrice = 30.f;
    small.m_nSaleNum = 300;
    stock(E_DIAMOND_SHOP, {small});
    GoodData marker = goods(31, "card marker");
    marker.m_curCfgShopType = E_PROPERTY_SHOP;
    marker.m_nMoneytype = 2;
    marker.m_fPrice = 50.f;
    stock(E_PROPERTY_SHOP, {marker});
    enter();
    NotingPlayerInfo::calls.clear();
  }
  void TearDown() override {
    outer()->m_mapStringInfo.clear();
    PurchaseFixture::TearDown();
    urls.uninstall();
  }
  void setSession() {
    m_service = std::make_unique<NovaGameService>();
    m_service->setOpenId("OPEN1");
    m_service->setOpenKey("k=1&2");
    m_service->setPayToken("pay tok");
  }
  void ask(int nDiamonds) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = nDiamonds;
    send(LM_EV_UTE_SHOW_SHOP_DIAMOND, &param);
    frames();
  }
  lm::RecordingWebHost* host() {
    ModalWebView* view = m_web->getWebView();
    return view ? dynamic_cast<lm::RecordingWebHost*>(view->getWebHost()) : nullptr;
  }
  bool open() { return m_web->getRoot() && Shown(m_web->getRoot()); }
  // Another scene in the lobby's place; the lobby (and its panels) are kept for the way back.
  void leave() {
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
  }

  CRecipientShopDiamondWebView* m_web = nullptr;
  sdktest::FreshSdk m_sdk;
  std::unique_ptr<NovaGameService> m_service;
  NotingUrlCommands urls;
  BusListener bus;
};

TEST_F(DiamondWebViewTest, AskingForDiamondsShowsThePayPageInTheFrame) {
  ask(80);
  ASSERT_TRUE(open());
  EXPECT_EQ(m_web->getRoot()->getParent(), scene()->getBody(3));
  cocos2d::ui::Widget* frame = FindIn(m_web->getRoot(), "Img_tongyong");
  cocos2d::ui::Widget* page = FindIn(m_web->getRoot(), "Img_tongyongyemian");
  EXPECT_EQ(frame->getSize().width, 730);
  EXPECT_EQ(frame->getSize().height, 615);
  EXPECT_EQ(page->getSize().width, 700);
  EXPECT_EQ(page->getSize().height, 550);
  EXPECT_TRUE(Shown(FindIn(frame, "Label_click_to_IE")));
  EXPECT_FALSE(FindIn(frame, "Img_click_to_IE")->isVisible());
  ASSERT_NE(host(), nullptr);
  EXPECT_EQ(m_web->getWebView()->getParent(), frame);
  EXPECT_TRUE(host()->shown());
  // The page's address: the pay page with the session (none here) and the diamonds wanted.
  const std::string url = host()->currentUrl();
  EXPECT_EQ(url.rfind(std::string(kPayPage) + "?uin=0&openid=&openkey=", 0), 0u) << url;
  EXPECT_NE(url.find("&paytoken=&diamondCount=80&debug=false"), std::string::npos) << url;
  EXPECT_EQ(url, CRecipientShopDiamondWebView::getPayUrl(80));

  // Asked again while shown: a new view in the same panel; 0 diamonds leave the count out.
  ModalWebView* first = m_web->getWebView();
  ask(0);
  EXPECT_NE(m_web->getWebView(), first);
  EXPECT_EQ(host()->currentUrl().find("diamondCount"), std::string::npos);
}

TEST_F(DiamondWebViewTest, TheAddressCarriesTheSessionButTheBrowserLinkLeavesItsKeysOut) {
  setSession();
  m_program.write("ClientTestKeys.txt", "SandboxBuy");
  lmtest::LogCapture log;
  ask(300);
  const std::string url = host()->currentUrl();
  EXPECT_NE(url.find("&openid=OPEN1&openkey=k%3D1%262&"), std::string::npos) << url;
  EXPECT_NE(url.find("&paytoken=pay%20tok&diamondCount=300&debug=true"), std::string::npos) << url;

  clickOn(FindIn(m_web->getRoot(), "Label_click_to_IE"));
  const Lines ran = urls.take();
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].rfind("llcustom@urlout~" + std::string(kPayPage) + "?uin=0&openid=OPEN1&pf=", 0), 0u) << ran[0];
  EXPECT_EQ(ran[0].substr(ran[0].size() - 13), "&debug=true|1");
  for (const char* secret : {"openkey", "accesstoken", "skey", "paytoken", "k%3D1", "pay%20tok"})
    EXPECT_EQ(ran[0].find(secret), std::string::npos) << secret;
  // Neither the key nor the token reaches the log.
  for (const char* secret : {"k%3D1", "k=1", "pay%20tok", "pay tok"}) EXPECT_FALSE(log.contains(secret)) << secret;
}

// The pointer over the link: the hover colour and the underline; leaving it: back.
TEST_F(DiamondWebViewTest, TheBrowserLinkAnswersThePointer) {
  ask(0);
  auto* label = dynamic_cast<cocos2d::ui::Label*>(FindIn(m_web->getRoot(), "Label_click_to_IE"));
  cocos2d::ui::Widget* line = FindIn(m_web->getRoot(), "Img_click_to_IE");
  ASSERT_NE(label, nullptr);
  moveOnto(label);
  EXPECT_EQ(label->getColor().r, 105);
  EXPECT_EQ(label->getColor().g, 239);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->getSize().width, label->getSize().width);
  moveOnto(FindIn(m_web->getRoot(), "Img_tongyongyemian"));
  EXPECT_EQ(label->getColor().r, 76);
  EXPECT_EQ(label->getColor().g, 219);
  EXPECT_FALSE(line->isVisible());
}

// The page's command: the panel closes first (refreshing the holdings and telling the client),
// then every non-empty command runs in the order handed over.
TEST_F(DiamondWebViewTest, APageCommandClosesThePanelAndRunsEachCommand) {
  ask(0);
  m_mainUi.take();
  EXPECT_EQ(host()->playScript(u"cppfakeurl",
                               {VARIANT::String(u"llcustom@a"), VARIANT::String(u""), VARIANT::String(u"llcustom@b")}),
            S_OK);
  EXPECT_FALSE(open());
  EXPECT_EQ(m_web->getWebView(), nullptr);
  EXPECT_EQ(urls.take(), (Lines{"llcustom@b|1", "llcustom@a|1"}));
  EXPECT_EQ(NotingPlayerInfo::calls, Lines{"query 283"});
  EXPECT_EQ(bus.take(), Lines{"100467"});
  EXPECT_EQ(m_mainUi.take(), Lines{"8/100467"});
}

TEST_F(DiamondWebViewTest, TheCloseButtonClosesThePanel) {
  ask(0);
  m_mainUi.take();
  clickOn(FindIn(m_web->getRoot(), "Btn_close"));
  EXPECT_FALSE(open());
  EXPECT_EQ(m_web->getWebView(), nullptr);
  EXPECT_EQ(bus.take(), Lines{"100467"});
  EXPECT_EQ(m_mainUi.take(), Lines{"8/100467"});
  EXPECT_EQ(NotingPlayerInfo::calls, Lines{"query 283"});
}

// Today's limit: the recommended goods' price counts, 1 when nothing is recommended.
TEST_F(DiamondWebViewTest, BeyondTodaysLimitTheLimitTipsComeInsteadOfThePage) {
  shopData()->m_bCloseLimit = false;
  shopData()->m_nDayLimit = 5000;
  shopData()->m_nDayAlreadyPay = 3000;  // 20 left
  ask(80);                              // the 30-yuan goods
  frames(40);
  EXPECT_FALSE(open());
  ASSERT_NE(dynamic_cast<cocos2d::ui::LMTipsDialogURL*>(currentDialog()), nullptr);
  EXPECT_EQ(dialogText(), "20 yuan left today");
  press("Btn_tips_URL_close");
  ask(5000);  // nothing covers it: price 1
  EXPECT_TRUE(open());
}

// The whole way: diamonds short for a purchase, the page opened for the recommended goods, the
// diamonds arriving while it shows, its closing, and the purchase sent again.
TEST_F(DiamondWebViewTest, ClosingThePageBuysWhatWaitedForDiamonds) {
  selfPlayer()->m_n64Diamond = 20;
  buy(31, E_PROPERTY_SHOP, 1);
  press("Btn_queding_tips");
  ASSERT_TRUE(open());
  EXPECT_NE(host()->currentUrl().find("&diamondCount=300&"), std::string::npos);
  EXPECT_TRUE(m_requests.take().empty());
  selfPlayer()->m_n64Diamond = 320;
  clickOn(FindIn(m_web->getRoot(), "Btn_close"));
  wait(2.1f);
  EXPECT_EQ(m_requests.take(), Lines{"seq 31 count 1 money 2 shop 8 quern 1100 source 0"});
}

// Leaving the lobby (kept for the way back) hides the page and drops its view; a lobby left
// before the page was ever asked for has no panel yet and nothing to report.
TEST_F(DiamondWebViewTest, LeavingTheSceneHidesThePageWithoutReportingAPanelNeverAskedFor) {
  lmtest::LogCapture log;
  leave();
  EXPECT_EQ(m_web->getRoot(), nullptr);
  enter();
  ask(50);
  ASSERT_TRUE(open());
  leave();
  EXPECT_FALSE(m_web->getRoot()->isVisible());
  EXPECT_EQ(m_web->getWebView(), nullptr);
  EXPECT_EQ(log.count("null ptr! name=m_pPanelDiamondRoot"), 0u);
  enter();
  ask(50);
  EXPECT_TRUE(open()) << "the same panel again";
}

// A panel that could not be built (no body to build it in) is reported when it is asked for and
// again when the scene goes.
TEST_F(DiamondWebViewTest, APanelThatCouldNotBeBuiltIsReportedAgainOnLeaving) {
  lmtest::LogCapture log;
  scene()->getBody(3)->removeFromParent();
  ask(50);
  EXPECT_FALSE(open());
  EXPECT_EQ(log.count("null ptr! name=m_pPanelDiamondRoot"), 1u);
  leave();
  EXPECT_EQ(log.count("null ptr! name=m_pPanelDiamondRoot"), 2u);
}

}  // namespace
}  // namespace shoptest
