// Resize management: client sizes from frame sizes, the layout of the running screen, the
// notices that follow, and the full-screen widgets of resizables.
#include <gtest/gtest.h>

#include "Display/Logic/Resizable.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/UIScale.h"
#include "DisplayFixture.h"
#include "engine/ui/Layout.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LogCapture.h"

namespace displaytest {
namespace {

class ResizeTest : public DisplayFixture {
protected:
  NDisplay::CResizeManager* manager() { return NDisplay::CResizeManager::getInstance(); }
  void frame(float w, float h, int title = 0) {
    view()->setFrameSize(w, h);
    view()->setTitleHeight(title);
  }
};

TEST_F(ResizeTest, ClientSizeScaleBodyAndTitleFollowTheFrame) {
  struct Case {
    float w, h;
    int title;
    float clientW, clientH, bodyH;
  };
  const Case kCases[] = {
      {1920, 1080, 0, 1680, 945, 945},        // wider than the design: 1680 wide
      {2560, 1080, 0, 1920, 810, 810},        // very wide: 810 high
      {1024, 768, 0, 1440, 1080, 1080},       // narrow and not wide: 1440 wide
      {1280, 1024, 0, 1680, 1344, 1344},      // tall: 1680 wide
      {1600, 900, 0, 1600, 900, 900},         // exactly 16:9 inside the design: kept
      {1280, 720, 0, 1280, 720, 720},         // exactly 16:9 and lower than the design: kept
      {1024, 576, 0, 1024, 576, 576},         // the same, smaller
      {1281, 720, 0, 1441.125f, 810, 810},    // just wider than 16:9 and low: 810 high
      {1279, 720, 0, 1440, 810.63330f, 811},  // just narrower and under 1440: 1440 wide
      {1440, 810, 0, 1440, 810, 810},         // the design's own 16:9 frame: kept
      {1500, 800, 0, 1518.75f, 810, 810},     // low and wider than 16:9: 810 high
      {1600, 900, 30, 1600, 900, 870},        // the title strip comes off the body
      {1600, 900, 1000, 1600, 900, 0},        // a title above the client height leaves no body
  };
  for (const Case& c : kCases) {
    frame(c.w, c.h, c.title);
    ASSERT_TRUE(manager()->computeClientSize());
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + " title " + std::to_string(c.title);
    EXPECT_FLOAT_EQ(manager()->getClientSize().width, c.clientW) << at;
    EXPECT_FLOAT_EQ(manager()->getClientSize().height, c.clientH) << at;
    EXPECT_FLOAT_EQ(manager()->getScale(), c.w / c.clientW) << at;
    EXPECT_FLOAT_EQ(manager()->getBodySize().width, c.clientW) << at;
    EXPECT_FLOAT_EQ(manager()->getBodySize().height, c.bodyH) << at;
    EXPECT_FLOAT_EQ(manager()->getTitleSize().width, c.clientW) << at;
    EXPECT_FLOAT_EQ(manager()->getTitleSize().height, static_cast<float>(c.title)) << at;
  }
}

TEST_F(ResizeTest, BodyReachesTheFrameBottomWhenTheFrameIsTaller) {
  // 2560 x 1081: client 810 high; a title of 900 leaves ceil(-90) = 0, and the frame's 181
  // pixels below the title become the body.
  frame(2560, 1081, 900);
  ASSERT_TRUE(manager()->computeClientSize());
  EXPECT_FLOAT_EQ(manager()->getBodySize().height, (1081.f - 900.f) / manager()->getScale());
}

TEST_F(ResizeTest, AFrameWithoutAreaChangesNothing) {
  frame(1920, 1080);
  sendToMainUI(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE);
  const float scale = LMUIScale::scale;
  // A minimised window reports no area: the sizes stay those of the last real frame.
  for (const auto& size : {std::pair<float, float>{0, 0}, {800, 0}, {0, 600}}) {
    frame(size.first, size.second);
    EXPECT_TRUE(sendToMainUI(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE));
    EXPECT_FLOAT_EQ(manager()->getClientSize().width, 1680);
    EXPECT_FLOAT_EQ(manager()->getClientSize().height, 945);
    EXPECT_FLOAT_EQ(LMUIScale::scale, scale);
  }
}

TEST_F(ResizeTest, ResizeLaysTheScreenOutThenNotifiesEveryResizableOnceThenTheUI) {
  TestProvider provider;
  provider.m_pRoot = loadScreen(3);  // bodies 4 and 5 are missing
  auto* first = new TestRecipient(&log, "class NDisplay::CFirst", LM_EV_LOCAL_UI_RESIZE_FINISH);
  auto* second = new TestRecipient(&log, "class NDisplay::CSecond", LM_EV_LOCAL_UI_RESIZE_FINISH);
  for (TestRecipient* r : {first, second}) {
    r->init(&provider);
    provider.addRecipient(r);
  }
  provider.onProviderEnter();
  first->addFullScreenWidget(provider.getBody(2));
  first->addFullScreenWidget(provider.getBody(2));
  EXPECT_EQ(first->getFullScreenWidgets().size(), 1u);
  m_neighbours.provider = &provider;
  manager()->setRootWidget(provider.m_pRoot);
  frame(1920, 1080, 40);
  log.clear();
  lmtest::LogCapture capture;

  EXPECT_TRUE(sendToMainUI(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE));

  EXPECT_TRUE(capture.contains("[doClientResize]: do!"));
  const cocos2d::CCSize client(1680, 945);
  // ceil(945 - 40) = 905 leaves a strip under it: the body reaches the frame's bottom.
  const cocos2d::CCSize body = manager()->getBodySize();
  EXPECT_FLOAT_EQ(body.height, 910.f);
  EXPECT_TRUE(provider.m_pRoot->getSize().equals(client));
  EXPECT_TRUE(provider.m_pRoot->getContentSize().equals(client));
  EXPECT_FLOAT_EQ(provider.m_pRoot->getScale(), 1920.f / 1680.f);
  auto* title = dynamic_cast<cocos2d::ui::Layout*>(provider.m_pRoot->getChildByName("Panel_title"));
  EXPECT_TRUE(title->getSize().equals(cocos2d::CCSize(1680, 40)));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(provider.getBody(i)->getSize().equals(body)) << i;
  cocos2d::ui::Widget* full = provider.getBody(2);
  EXPECT_TRUE(full->getPosition().equals(cocos2d::CCPointZero));
  EXPECT_TRUE(full->getAnchorPoint().equals(cocos2d::CCPointZero));
  EXPECT_FLOAT_EQ(view()->getResizeScale(), 1920.f / 1680.f);
  EXPECT_FLOAT_EQ(LMUIScale::scaleX, 1920.f / 1680.f);
  EXPECT_FLOAT_EQ(LMUIScale::scaleY, 1920.f / 1680.f);
  EXPECT_FLOAT_EQ(LMUIScale::scale, 1920.f / 1680.f);
  // Resizables in pointer order, once each; then (9, 100089) through "lm_mainUI" to the
  // running scene; then the local notice.
  const bool firstLower = static_cast<NDisplay::CResizable*>(first) < static_cast<NDisplay::CResizable*>(second);
  const std::string a = firstLower ? "CFirst" : "CSecond";
  const std::string b = firstLower ? "CSecond" : "CFirst";
  EXPECT_EQ(log, (Log{a + " resize", b + " resize", "CFirst event 9,100089", "CSecond event 9,100089",
                      "CFirst local 100089", "CSecond local 100089"}));
  EXPECT_EQ(m_neighbours.offered, std::vector<std::string>{"9,100089"});
  provider.onProviderExit();
}

TEST_F(ResizeTest, WithoutARootOnlySizesScalesAndResizablesChange) {
  NDisplay::CResizable resizable;
  frame(1024, 768);
  EXPECT_TRUE(manager()->hasResizable(&resizable));
  EXPECT_TRUE(sendToMainUI(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE));
  EXPECT_FLOAT_EQ(LMUIScale::scale, 1024.f / 1440.f);
  EXPECT_FALSE(manager()->EventProc(LM_EV_TP_UI_EVENT, LM_EV_LOCAL_UI_RESIZE, nullptr, LMFramework::LMEventHandle()))
      << "only the client-inner resize is taken";
}

TEST_F(ResizeTest, FullScreenWidgetsAreKeptOnceAndRemovedOnlyWhenKept) {
  cocos2d::ui::Widget* root = loadScreen(2);
  NDisplay::CResizable resizable;
  cocos2d::ui::Widget* one = root->getChildByName("Panel_body_1");
  cocos2d::ui::Widget* two = root->getChildByName("Panel_body_2");
  resizable.addFullScreenWidget(nullptr);
  resizable.addFullScreenWidget(one);
  resizable.addFullScreenWidget(one);
  resizable.removeFullScreenWidget(two);
  EXPECT_EQ(resizable.getFullScreenWidgets(), std::set<cocos2d::ui::Widget*>{one});
  resizable.removeFullScreenWidget(one);
  EXPECT_TRUE(resizable.getFullScreenWidgets().empty());
  EXPECT_EQ(manager()->removeResizable(&resizable), 1u);
  EXPECT_EQ(manager()->removeResizable(&resizable), 0u);
}

}  // namespace
}  // namespace displaytest
