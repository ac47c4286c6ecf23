// The shop's diamond tab as a player uses it through the shop frame: the grid of diamond goods and
// of the restricted goods a treasure role brings, the weekly recharge mission with its bar, text,
// marks and red dots; buying by clicking a cell: the pay limit, the pay page opened through the
// URL commands with its address and size, the restriction check and its replies, the page's
// result with its report and statistics, and the pay window in the in-app web view.
#include "Display/CommonRecipient/Shop/RecipientDiamondShop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "Data/Sub/DataWeekRechargeMission.h"
#include "Data/Sub/RemindWareData.h"
#include "Display/CommonRecipient/Shop/PayPages.h"
#include "PurchaseWorld.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/LMWebView.h"
#include "Source/GUI/OperatorPages.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/LoadingBar.h"
#include "platform/Web/RecordingWebHost.h"
#include "support/LogCapture.h"
#include "support/WindowFrame.h"

namespace shoptest {
namespace {

using NDisplay::CRecipientDiamondShop;

const char kPage[] = "https://pay.landlord-game.net/topic/pctillbox/index3.html";

class DiamondShopTest : public PurchaseFixture {
protected:
  std::vector<NDisplay::CRecipient*> moreRecipients() override {
    m_diamond = new CRecipientDiamondShop();
    return {m_diamond};
  }
  void SetUp() override {
    PurchaseFixture::SetUp();
    urls.install();
    bus.listen({LM_EV_UTE_SHOW_SHOP_TREASURE});
    dots.listen({LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT});
    LMOuterGameData* strings = outer();
    strings->m_mapStringInfo[154] = "no reply";
    strings->m_mapStringInfo[455] = "%d yuan left today";
    strings->m_mapStringInfo[456] = "limit rules";
    strings->m_mapStringInfo[457] = "nothing left today";
    LMCommonInfoManager::getInstance()->m_strBuyLimitUrl = "llcustom@urlout~https://help.landlord-game.net/limit";
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_nSceneID = 7;
    stock(E_DIAMOND_SHOP, {diamonds(3, 60, 6.f), diamonds(4, 300, 30.f), diamonds(5, 980, 98.f)});
    GoodData treasure = diamonds(12, 100, 10.f);
    treasure.m_curCfgShopType = CRecipientDiamondShop::kRestrictedShop;
    GoodData hidden = treasure;
    hidden.m_nGoodSeq = 13;
    hidden.m_nTag = ShopTagEnum_AmountLimit;  // sold out: not shown
    hidden.m_nLastCountOfLimit = 0;
    stock(CRecipientDiamondShop::kRestrictedShop, {treasure, hidden});
    setTreasureRole(true);
    CRemindWareData::getInstance()->clear();
    enter();
    bus.take();
    reports();
  }
  void TearDown() override {
    if (LMWebGeneralController* web = LMWebGeneralController::getInstance()) {
      web->onExit();
      web->setRootWidget(nullptr, 0, nullptr);
    }
    outer()->m_mapStringInfo.clear();
    LMCommonInfoManager::getInstance()->m_strBuyLimitUrl.clear();
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_nSceneID = 0;
    CRemindWareData::getInstance()->clear();
    PurchaseFixture::TearDown();
    urls.uninstall();
  }
  static GoodData diamonds(int32_t seq, int32_t count, float price) {
    GoodData g = goods(seq, std::to_string(count) + "钻石");
    g.m_curCfgShopType = E_DIAMOND_SHOP;
    g.m_nSaleNum = count;
    g.m_fPrice = price;
    g.m_nMoneytype = 0;
    return g;
  }
  static void setTreasureRole(bool bTreasure) {
    GoodData role = goods(1, "treasure hunter");
    role.m_curCfgShopType = E_ROLE_SHOP;
    role.m_nSkillIDCount = 2;
    role.m_arrSkillID[0] = 40010001;
    role.m_arrSkillID[1] = bTreasure ? 50090003 : 50100003;
    role.m_arrSkillID[2] = 50090001;  // beyond the count: not read
    stock(E_ROLE_SHOP, {role});
  }
  void openDiamondTab() {
    send(LM_EV_UTE_SHOW_SHOP_DIAMOND_SHOP);
    frames(5);
  }
  std::vector<cocos2d::ui::Widget*> cells() {
    std::vector<cocos2d::ui::Widget*> out;
    cocos2d::ui::CustomGridView* grid = m_diamond->getGrid();
    if (!grid) return out;
    for (cocos2d::CCObject* item : grid->getItems()->data()) out.push_back(static_cast<cocos2d::ui::Widget*>(item));
    return out;
  }
  Lines cellNames() {
    Lines out;
    for (cocos2d::ui::Widget* cell : cells()) {
      auto* label = dynamic_cast<cocos2d::ui::Label*>(FindIn(cell, "Label_mingcheng2_shop"));
      out.push_back(label ? label->getStringValue() : "<none>");
    }
    return out;
  }
  void clickBuy(size_t cell) {
    ASSERT_LT(cell, cells().size());
    clickOn(FindIn(cells()[cell], "Btn_goumai_shop"));
  }
  cocos2d::ui::Widget* mission() { return FindIn(m_diamond->getContent(), "Panel_Mission"); }
  static void setMission(int status, int progress) {
    WeekRechargeMissionCfg cfg;
    cfg.nMissionID = 852;
    // The texts are rich-text markup.
    cfg.strProgressText = "<font>本周充%d送%d，还差%d</font>";
    cfg.strCompletedText = "<font>已完成</font>";
    cfg.strRewardedText = "<font>已领取</font>";
    cfg.strRewardText = "<font>（送礼包）</font>";
    cfg.nTargetCount = 100;
    cfg.nShowNumber = 8;
    DataWeekRechargeMission::getInstance()->setMissionCfgData(cfg);
    DataWeekRechargeMission::getInstance()->setMissionSvrData(852, status, progress);
  }
  void result(const std::string& text) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = text;
    send(LM_EV_UTE_WEBVIEW_RESULT, &param);
  }
  void checkReply(int nResult, int32_t seq, const std::string& message) {
    LMFramework::LMEventParamBase param;
    param.m_nResultID = nResult;
    param.nParam1 = seq;
    param.strParam1 = message;
    send(LM_EV_UI_RSP_CHECK_PURCHASE, &param);
    frames(40);
  }

  CRecipientDiamondShop* m_diamond = nullptr;
  NotingUrlCommands urls;
  BusListener bus;
  BusListener dots;
};

TEST_F(DiamondShopTest, TheTabFillsItsGridWithTheDiamondGoodsAndTheRestrictedGoodsOfATreasureRole) {
  openDiamondTab();
  cocos2d::ui::Widget* content = m_diamond->getContent();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->getParent(), control("Panel_Diamond_Shop_Container"));
  // The welfare system is off: the goods alone.
  EXPECT_TRUE(Shown(FindIn(content, "Panel_shangpin_shop")));
  EXPECT_FALSE(FindIn(content, "Panel_ShopWithMission")->isVisible());
  ASSERT_NE(m_diamond->getGrid(), nullptr);
  EXPECT_EQ(m_diamond->getGrid()->getParent(), FindIn(content, "ScrollView_shangpin_shop")->getParent());
  EXPECT_EQ(m_diamond->getGrid()->getNumOfItemsInARow(), 4);
  EXPECT_FALSE(FindIn(content, "ScrollView_shangpin_shop")->isVisible());
  EXPECT_EQ(cellNames(), (Lines{"60钻石", "300钻石", "980钻石", "100钻石"}));
  EXPECT_EQ(m_diamond->getItems().size(), 4u);
  EXPECT_EQ(cells()[3]->getUserDataInt(), 3u);
  // The pointer over a cell marks it and no other.
  moveOnto(FindIn(cells()[1], "Img_shangpintupian_shop"));
  std::vector<bool> marks;
  for (cocos2d::ui::Widget* cell : cells()) marks.push_back(FindIn(cell, "Img_xuanzhong_shop")->isVisible());
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false, false}));

  // Again: the same grid, its cells made anew; without the treasure skill no restricted goods.
  cocos2d::ui::CustomGridView* grid = m_diamond->getGrid();
  setTreasureRole(false);
  send(LM_EV_UTE_UPDATE_SHOP);
  EXPECT_EQ(m_diamond->getGrid(), grid);
  EXPECT_EQ(cellNames(), (Lines{"60钻石", "300钻石", "980钻石"}));

  // Another tab's events change nothing; its own hide throws the content away.
  sendTab(LM_EV_UTE_SHOP_HIDE_TAB, 5);
  EXPECT_NE(m_diamond->getContent(), nullptr);
  sendTab(LM_EV_UTE_SHOP_HIDE_TAB, 7);
  EXPECT_EQ(m_diamond->getContent(), nullptr);
  EXPECT_TRUE(m_diamond->getItems().empty());
}

// The mission in each state: its text, marks, bar and progress, and the red dots it switches.
TEST_F(DiamondShopTest, TheWeeklyRechargeMissionShowsItsStateAndSwitchesTheRedDots) {
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  CRemindWareData* reminders = CRemindWareData::getInstance();
  TRemindWareItem* dot = reminders->createItem();
  dot->strName = "Img_RedDot_NewShop_Diamond";
  reminders->m_mapNameToIndex[dot->strName] = 4;
  reminders->m_mapIndexToItem[4] = dot;
  struct Case {
    int status, progress;
    std::string text;
    int percent;
    std::string shownMark;
    bool dot;
  };
  const Case kCases[] = {
      {2, 2, "本周充100送8，还差98（送礼包）", 5, "ImageView_Doing", false},
      {1, 0, "本周充100送8，还差100（送礼包）", 0, "ImageView_Doing", false},
      {2, 60, "本周充100送8，还差40（送礼包）", 60, "ImageView_Doing", false},
      {3, 60, "已完成（送礼包）", 100, "Button_GetReward", true},
      {4, 100, "已领取（送礼包）", 100, "ImageView_HasGotReward", false},
      // The server's progress at the int range's ends.
      {2, INT32_MIN, "本周充100送8，还差2147483647（送礼包）", 0, "ImageView_Doing", false},
      {2, INT32_MAX, "本周充100送8，还差-2147483547（送礼包）", 100, "ImageView_Doing", false},
  };
  openDiamondTab();
  EXPECT_EQ(reports(), Lines{"10000,10026"});
  ASSERT_NE(mission(), nullptr);
  EXPECT_FALSE(mission()->isVisible()) << "no mission records yet";
  EXPECT_TRUE(Shown(FindIn(m_diamond->getContent(), "Panel_ShopWithMission")));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    dots.take();
    reminders->m_vecChangedItems.clear();
    setMission(c.status, c.progress);
    send(LM_EV_UI_UPDATE_MISSION);
    ASSERT_TRUE(Shown(mission()));
    auto* rich = dynamic_cast<cocos2d::ui::RichText*>(FindIn(mission(), "RichText_MissionDesc"));
    ASSERT_NE(rich, nullptr);
    std::string shown;
    for (cocos2d::ui::RichElement* element : rich->getElements()) shown += element->getText();
    EXPECT_EQ(shown, c.text);
    EXPECT_EQ(dynamic_cast<cocos2d::ui::LoadingBar*>(FindIn(mission(), "LoadingBar_Mission"))->getPercent(), c.percent);
    const int shownProgress = c.status >= 3 ? 100 : c.progress;
    EXPECT_EQ(text("Label_Progress"), std::to_string(shownProgress) + "/100");
    for (const char* mark : {"ImageView_Doing", "Button_GetReward", "ImageView_HasGotReward"})
      EXPECT_EQ(FindIn(mission(), mark)->isVisible(), c.shownMark == mark) << mark;
    EXPECT_EQ(dot->bOperateShow, c.dot);
    EXPECT_EQ(reminders->m_vecChangedItems, std::vector<TRemindWareItem*>{dot});
    EXPECT_EQ(dots.take(), Lines{"100186"});
  }
}

TEST_F(DiamondShopTest, ClickingAGoodsOpensThePayPageWithItsSize) {
  openDiamondTab();
  clickBuy(0);
  EXPECT_EQ(urls.take(),
            Lines{"llcustom@urlin~" + std::string(kPage) + "?diamondCount=60&seq=3&debug=false~700*550|1"});
  EXPECT_EQ(reports(), (Lines{"29320,29321: 60 6 0 0 7", "25000,25001: 60 3"}));
  EXPECT_EQ(m_diamond->getPayingDiamondCount(), 60);

  // The sandbox switch: the exact word among the file's first word's pieces; the configured size.
  struct Case {
    const char* file;
    bool sandbox;
  };
  const Case kCases[] = {
      {"FillLog,SandboxBuy", true}, {"FillLog,sandboxbuy", false}, {"SandboxBuyX", false}, {"Other SandboxBuy", false}};
  ShopUIDataManager::getInstancePtr()->m_fWebBuyWidth = 812.5f;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    m_program.write("ClientTestKeys.txt", c.file);
    clickBuy(1);
    EXPECT_EQ(urls.take(), Lines{"llcustom@urlin~" + std::string(kPage) +
                                 "?diamondCount=300&seq=4&debug=" + (c.sandbox ? "true" : "false") + "~812.5*550|1"});
  }
  ShopUIDataManager::getInstancePtr()->m_fWebBuyWidth = 700.f;
}

// Today's limit left too little: the link tips instead of the page.
TEST_F(DiamondShopTest, APriceBeyondTodaysLimitShowsTheLimitTips) {
  struct Case {
    int32_t dayLimit, paid;
    size_t cell;
    std::string text;
  };
  const Case kCases[] = {{5000, 4950, 0, "nothing left today"}, {100000, 30050, 2, "699 yuan left today"}};
  shopData()->m_bCloseLimit = false;
  GoodData big = diamonds(6, 10000, 1000.f);
  stock(E_DIAMOND_SHOP, {diamonds(3, 60, 6.f), diamonds(4, 300, 30.f), big});
  openDiamondTab();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    shopData()->m_nDayLimit = c.dayLimit;
    shopData()->m_nDayAlreadyPay = c.paid;
    clickBuy(c.cell);
    frames(10);
    EXPECT_TRUE(urls.take().empty());
    ASSERT_NE(dynamic_cast<cocos2d::ui::LMTipsDialogURL*>(currentDialog()), nullptr);
    EXPECT_EQ(dialogText(), c.text);
    press("Btn_tips_URL_close");
  }
  // Room enough: the page.
  shopData()->m_nDayAlreadyPay = 0;
  clickBuy(0);
  EXPECT_EQ(urls.take().size(), 1u);
}

// Restricted goods are checked first; the check's reply opens the page from the purchase check,
// shows the service's text, or offers the treasure hunt.
TEST_F(DiamondShopTest, RestrictedGoodsAreCheckedBeforeThePayPage) {
  openDiamondTab();
  reports();
  clickBuy(3);
  EXPECT_EQ(reports(), Lines{"29320,29321: 100 10 0 0 7 1"});
  EXPECT_TRUE(loading());
  EXPECT_TRUE(urls.take().empty());

  checkReply(0, 99, "");  // not the first restricted goods: dropped
  EXPECT_FALSE(loading());
  EXPECT_TRUE(urls.take().empty());
  checkReply(0, 12, "");
  EXPECT_EQ(urls.take(), Lines{"llcustom@urlin~" + std::string(kPage) +
                               "?diamondCount=100&seq=12&currency_group=moneygod&debug=false~700*550|1"});
  EXPECT_EQ(reports(), Lines{"25000,25001: 100 12"});

  checkReply(7, 12, "今日已售罄");
  EXPECT_EQ(dialogText(), "今日已售罄");
  press("Btn_queding_tips");
  EXPECT_TRUE(bus.take().empty());
  EXPECT_TRUE(reports().empty());

  send(LM_EV_UI_RSP_CHECK_PURCHASE);
  frames(40);
  EXPECT_EQ(dialogText(), "no reply");
  press("Btn_guanbi_tips");

  // The treasure hunt offered: OK leads to the treasure tab, which hides this one; replies that
  // come while another tab shows are dropped.
  checkReply(1002, 12, "buy in the treasure hunt");
  EXPECT_EQ(reports(), Lines{"15000,15001"});
  EXPECT_EQ(dialogText(), "buy in the treasure hunt");
  press("Btn_queding_tips");
  EXPECT_EQ(reports(), Lines{"15000,15002"});
  EXPECT_EQ(bus.take(), Lines{"100191"});
  checkReply(7, 12, "今日已售罄");
  EXPECT_EQ(currentDialog(), nullptr);
  openDiamondTab();

  // The loading goes by itself after 8 seconds when no reply comes.
  clickBuy(3);
  EXPECT_TRUE(loading());
  wait(7.f);
  EXPECT_TRUE(loading());
  wait(1.f);
  EXPECT_FALSE(loading());
}

// The player leaves the diamond tab (another tab, or the shop's close button) while the check is
// out: the loading goes with the tab instead of staying over the lobby, and the late reply opens
// nothing.
TEST_F(DiamondShopTest, LeavingTheTabDuringTheCheckTakesTheLoadingAway) {
  for (const char* leave : {"Btn_Bean_tab_shop", "Btn_guanbi_shop"}) {
    SCOPED_TRACE(leave);
    openDiamondTab();
    clickBuy(3);
    ASSERT_TRUE(loading());
    clickOn(control(leave));
    frames(5);
    EXPECT_FALSE(loading());
    wait(9.f);
    EXPECT_FALSE(loading());
    checkReply(0, 12, "");
    EXPECT_TRUE(urls.take().empty());
  }
}

// The page's result text: a success reported for the first restricted goods, the limit asked
// again whenever a result came, and the payment's statistics.
TEST_F(DiamondShopTest, ThePagesResultIsReportedAndCounted) {
  struct Case {
    const char* text;
    bool reported;
    bool queried;
    uint32_t failed;
  };
  const Case kCases[] = {
      {"ret=0&seq=12", true, true, 0},           {"ret=0", false, true, 0},       {"ret=3&seq=12", false, true, 1},
      {"seq=12&msg=x", false, false, 1},         {"ret=0&seq=4", false, true, 0}, {"ret=0=1&seq=12", false, false, 1},
      {"\tret=0&&seq=12&ret=5", false, true, 1}, {"ret=abc", false, true, 1},
  };
  openDiamondTab();
  clickBuy(1);
  reports();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    lmtest::LogCapture log;
    result(c.text);
    EXPECT_EQ(log.contains("CRecipientDiamondShop::reportBuyRestriction seq = 12"), c.reported);
    EXPECT_EQ(log.contains("reqQueryPayLimitInfo eType=1"), c.queried);
    EXPECT_EQ(reports(), Lines{"29320,29322: 300 30 " + std::to_string(c.failed) + " 0 7"});
  }
}

TEST_F(DiamondShopTest, TheResultTextIsReadAsKeysAndValues) {
  using Map = std::map<std::string, std::string>;
  struct Case {
    const char* text;
    Map expected;
  };
  const Case kCases[] = {
      {"ret=0&seq=12", {{"ret", "0"}, {"seq", "12"}}},
      {"a=1&b=2=3&c=4", {{"a", "1"}, {"c", "4"}}},
      {"&&a=1&&", {{"a", "1"}}},
      {"a=1&a=2", {{"a", "2"}}},
      {"a\t=x\ty", {{"a ", "x y"}}},
      {"=1&b=&c", {}},
      {"", {}},
  };
  for (const Case& c : kCases) EXPECT_EQ(CRecipientDiamondShop::parseUrlKeyValue(c.text), c.expected) << c.text;
}

// The URL command of the pay window: the operator's page in the in-app web view, with the
// player's values added by the web controller and the configured size.
TEST_F(DiamondShopTest, ThePayWindowOpensInTheWebView) {
  LMOperatorPages::resetHosts();
  LMWebGeneralController* web = LMWebGeneralController::getInstance();
  web->setRootWidget(scene()->getWidget(), 0, nullptr);
  web->onEnter();
  lmtest::LogCapture log;
  send(LM_EV_UI_DIAMOND_TILL_BOX_WEBVIEW);
  frames();
  EXPECT_TRUE(log.contains("https://pay.landlord-game.net/topic/pctillbox/krllist.html?sandbox=0~700*550"));
  ModalWebView* view = web->getWebView();
  ASSERT_NE(view, nullptr);
  auto* host = dynamic_cast<lm::RecordingWebHost*>(view->getWebHost());
  ASSERT_NE(host, nullptr);
  const std::string opened = host->currentUrl();
  EXPECT_EQ(opened.rfind("https://pay.landlord-game.net/topic/pctillbox/krllist.html?sandbox=0&uin=", 0), 0u) << opened;
  EXPECT_EQ(opened.find('~'), std::string::npos);
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Widget*>(view->getParent())->getSize().width, 700);
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// The diamond tab drawn in a real window on the display the run has (skipped without one);
// LM_WINDOW_SHOTS=<folder> keeps the frame as shop_diamonds.png for a person to look at.
class DiamondShopWindowTest : public windowtest::OnDisplay<DiamondShopTest> {};

TEST_F(DiamondShopWindowTest, TheGridAndTheMissionAreDrawnInTheFrame) {
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  setMission(2, 40);
  openDiamondTab();
  step(20);
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWidth));
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/shop_diamonds.png"));
  }
  ASSERT_FALSE(cells().empty());
  cocos2d::ui::Widget* cell = cells()[0];
  const cocos2d::CCPoint middle =
      cell->convertToWorldSpace(cocos2d::CCPoint(cell->getSize().width / 2, cell->getSize().height / 2));
  const size_t at =
      (static_cast<size_t>(height - 1 - static_cast<int>(middle.y)) * width + static_cast<size_t>(middle.x)) * 4;
  ASSERT_LT(at + 2, pixels.size());
  EXPECT_GT(pixels[at] + pixels[at + 1] + pixels[at + 2], 30) << "the cell covers the scene";
}

}  // namespace
}  // namespace shoptest
