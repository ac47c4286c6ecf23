// The loading animations over fixture layouts read by the real reader: the shared flip-book
// with the modal-dialog tracker, the region spinner over a widget that clicks reach through the
// window, and the loading-more spinner of the lists; frames stepped.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Source/GUI/ModalDialogListener.h"
#include "Source/GUI/ScreenMetrics.h"
#include "Source/GUI/ToolkitServices.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "Source/Scene/SmallLoadingWithTextSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/reader/ActionManager.h"
#include "SceneFixture.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"
#include "support/ViewInput.h"

namespace scenetest {
namespace {

std::string Numbered(const char* prefix, int i, const char* suffix = "") {
  char name[48];
  snprintf(name, sizeof name, "%s%02d%s", prefix, i, suffix);
  return name;
}

class LoadingTest : public SceneFixture {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    writeLayouts();
    registerTestScene("LMOuterMainScene");
    manager()->replaceScene("LMOuterMainScene");
    step();
    scene = running();
    root = scene->getRootWidget();
    body4 = cocos2d::ui::Layout::create();
    body4->setName("Panel_body_4");
    body4->setSize(cocos2d::CCSize(800, 600));
    root->addChild(body4);
    m_log = new enginetest::EventLog();
  }
  void TearDown() override {
    if (region) region->release();
    if (small) small->release();
    LoadingSprite::purgeInstance();
    m_log->release();
    SceneFixture::TearDown();
  }
  void writeLayouts() {
    {
      lmtest::LayoutBuilder layout(kWidth, kHeight);
      auto& r = layout.root("Layout", "Panel_loading").size(400, 300);
      for (int i = 1; i <= 13; ++i) r.child("ImageView", Numbered("Img_zhuanpai", i)).size(40, 40);
      r.child("ImageView", "Img_txt_0").size(100, 20);
      r.child("ImageView", "Img_txt_1").size(100, 20);
      m_dir.write(LoadingSprite::kLayout, layout.json());
    }
    {
      lmtest::LayoutBuilder layout(kWidth, kHeight);
      auto& r = layout.root("Layout", "Panel_anim").size(200, 200);
      auto& panel = r.child("Layout", "Panel_ZhuanJuHua").size(80, 80).actionTag(5);
      for (int i = 1; i <= 8; ++i) panel.child("ImageView", Numbered("Img_Juhua", i)).size(10, 10);
      layout.action("Anim_spin", 0.1, true).node(5).fade(0, 255).fade(4, 128);
      m_dir.write("image/UI/LoadingAnim/LoadingAnim.json", layout.json());
    }
    {
      lmtest::LayoutBuilder layout(kWidth, kHeight);
      auto& r = layout.root("Layout", "Panel_jiazai").size(300, 60).anchor(0.5, 0.25);
      r.child("ImageView", "Img_jiazai").size(100, 20);
      r.child("ImageView", "Img_more_up").size(20, 20);
      r.child("ImageView", "Img_more_down").size(20, 20);
      auto& panel = r.child("Layout", "Panel_ZhuanJuHua_jiazai").size(40, 40);
      for (int i = 1; i <= 8; ++i) panel.child("ImageView", Numbered("Img_juhua", i, "_jiazai")).size(5, 5);
      m_dir.write(LMSmallLoadingWithTextSprite::kLayout, layout.json());
    }
  }
  // The tracker's entries of the running scene as "name/level".
  std::vector<std::string> tracked() {
    std::vector<std::string> out;
    const auto& scenes = ModalDialogListener::getInstance()->getScenes();
    for (const auto& entry : scenes)
      for (const auto& e : entry.second) out.push_back(e.strName + "/" + std::to_string(e.nLevel));
    return out;
  }
  // Which of the 13 frames show.
  std::vector<int> shownFrames(LoadingSprite* loading) {
    std::vector<int> shown;
    for (int i = 1; i <= 13; ++i)
      if (loading->getLayout()->getOffspringByName(Numbered("Img_zhuanpai", i).c_str())->isVisible())
        shown.push_back(i);
    return shown;
  }
  // A button panel of the scene that logs its touches.
  cocos2d::ui::Layout* buttonPanel() {
    auto* panel = cocos2d::ui::Layout::create();
    panel->setName("Panel_btns");
    panel->setSize(cocos2d::CCSize(200, 100));
    panel->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
    panel->setPosition(cocos2d::CCPoint(400, 300));
    auto* button = cocos2d::ui::Button::create();
    button->setName("Btn_buy");
    button->ignoreContentAdaptWithSize(false);
    button->setSize(cocos2d::CCSize(100, 100));
    button->setAnchorPoint(cocos2d::CCPoint(0, 0));
    button->setTouchEnabled(true);
    panel->addChild(button);
    m_log->listen(panel);
    m_log->listen(button);
    root->addChild(panel);
    return panel;
  }
  void click(float x, float y) { ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(cocos2d::CCPoint(x, kHeight - y))); }

  TestScene* scene = nullptr;
  cocos2d::ui::Widget* root = nullptr;
  cocos2d::ui::Layout* body4 = nullptr;
  RegionLoadingSprite* region = nullptr;
  LMSmallLoadingWithTextSprite* small = nullptr;
  enginetest::EventLog* m_log = nullptr;
};

TEST_F(LoadingTest, TheSharedAnimationShowsOverTheBodyAsOneLevelFourWindow) {
  LoadingSprite* loading = LoadingSprite::getInstance();
  EXPECT_FALSE(ToolkitServices::loadingShowing());
  // Through the display framework's seam, as the panels below the scenes start it.
  ASSERT_NE(NDisplay::DisplayServices::loadingAnimation, nullptr);
  NDisplay::DisplayServices::loadingAnimation->show(root, 7, true);
  EXPECT_TRUE(loading->isShowing());
  EXPECT_TRUE(ToolkitServices::loadingShowing());
  EXPECT_EQ(loading->getHost(), body4);
  EXPECT_EQ(loading->getLayout()->getParent(), body4);
  EXPECT_EQ(tracked(), (std::vector<std::string>{"class LoadingSprite/4"}));
  // Caption kind 1 shows the second caption only.
  EXPECT_FALSE(loading->getLayout()->getOffspringByName("Img_txt_0")->isVisible());
  EXPECT_TRUE(loading->getLayout()->getOffspringByName("Img_txt_1")->isVisible());
  NDisplay::DisplayServices::loadingAnimation->hide();
  EXPECT_FALSE(loading->isShowing());
  EXPECT_EQ(loading->getLayout()->getParent(), nullptr);
  EXPECT_TRUE(tracked().empty());
  loading->startOnScene(root, 0, 2);  // kind 2 hides both
  EXPECT_FALSE(loading->getLayout()->getOffspringByName("Img_txt_0")->isVisible());
  EXPECT_FALSE(loading->getLayout()->getOffspringByName("Img_txt_1")->isVisible());
  loading->stopOnWidget();
}

TEST_F(LoadingTest, StartingOnASecondWidgetMovesItAndRunsTheFirstStopCallbackOnce) {
  auto* first = cocos2d::ui::Layout::create();
  first->setSize(cocos2d::CCSize(300, 200));
  auto* second = cocos2d::ui::Layout::create();
  second->setSize(cocos2d::CCSize(120, 90));
  root->addChild(first);
  root->addChild(second);
  LoadingSprite* loading = LoadingSprite::getInstance();
  int stops = 0;
  loading->startOnWidget(first, 0);
  loading->setStopCallback([&stops] { ++stops; });
  step(5);
  EXPECT_GT(loading->getFrameIndex(), 0);
  loading->startOnWidget(second, 0);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(loading->getFrameIndex(), 0);
  EXPECT_EQ(loading->getHost(), second);
  EXPECT_FLOAT_EQ(loading->getLayout()->getSize().width, 120.f);
  EXPECT_EQ(tracked(), (std::vector<std::string>{"class LoadingSprite/4"}));
  loading->stopOnWidget();
  loading->stopOnWidget();
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(tracked().empty());
}

TEST_F(LoadingTest, AHostTakenDownWhileItShowsEndsTheShowingOnce) {
  LoadingSprite* loading = LoadingSprite::getInstance();
  for (bool startAgain : {false, true}) {
    SCOPED_TRACE(startAgain ? "started again elsewhere" : "stopped");
    auto* host = cocos2d::ui::Layout::create();
    host->setSize(cocos2d::CCSize(300, 200));
    root->addChild(host);
    int stops = 0;
    loading->startOnWidget(host, 0);
    loading->setStopCallback([&stops] { ++stops; });
    ASSERT_EQ(tracked(), (std::vector<std::string>{"class LoadingSprite/4"}));
    // The window that held it closes: the host and the layout's place in it go.
    root->removeChild(host);
    step();
    ASSERT_EQ(loading->getLayout()->getParent(), nullptr);
    auto* other = cocos2d::ui::Layout::create();
    other->setSize(cocos2d::CCSize(120, 90));
    root->addChild(other);
    if (startAgain) {
      loading->startOnWidget(other, 0);
      EXPECT_EQ(tracked(), (std::vector<std::string>{"class LoadingSprite/4"})) << "one window, not two";
      EXPECT_EQ(loading->getHost(), other);
    }
    loading->stopOnWidget();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(loading->isShowing());
    EXPECT_TRUE(tracked().empty()) << "the scene no longer counts it";
    root->removeChild(other);
  }
}

TEST_F(LoadingTest, EachTickShowsOneOfTheThirteenFramesInTurn) {
  LoadingSprite* loading = LoadingSprite::getInstance();
  loading->startOnScene(root, 0, 0);
  std::vector<int> order;
  // A tick every 1/26 s; frames of 1/60 s: step until each of 14 ticks was seen.
  int ticks = 0;
  for (int frame = 0; frame < 200 && ticks < 14; ++frame) {
    const int before = loading->getFrameIndex();
    step();
    if (loading->getFrameIndex() != before) {
      ++ticks;
      const std::vector<int> shown = shownFrames(loading);
      ASSERT_EQ(shown.size(), 1u);
      order.push_back(shown[0]);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}));
  loading->stopOnWidget();
}

TEST_F(LoadingTest, TheRegionSpinnerCoversAWidgetCatchesItsTouchesAndGivesBackItsFlag) {
  cocos2d::ui::Layout* panel = buttonPanel();
  panel->setTouchEnabled(false);
  region = RegionLoadingSprite::create();
  ASSERT_NE(region, nullptr);
  step();
  EXPECT_EQ(region->retainCount(), 1u);  // the caller's, once the frame's pool drained
  ASSERT_TRUE(LMScreenMetrics::getInstance()->compute(cocos2d::CCSize(1000, 750)));
  const float fit = LMScreenMetrics::getInstance()->getFitScale();
  ASSERT_GT(fit, 0.f);
  ASSERT_NE(fit, 1.f);
  region->startOnWidget(panel, true, 0.f);
  cocos2d::ui::Widget* spinner = region->getPanel();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->getParent(), panel);
  EXPECT_EQ(spinner->getZOrder(), 100);
  EXPECT_FLOAT_EQ(spinner->getScale(), fit);
  // In the middle of the panel (centred on its anchor point).
  const cocos2d::CCPoint middle = spinner->getPositionInWorld();
  const cocos2d::CCRect box = viewinput::WorldBox(panel);
  EXPECT_FLOAT_EQ(middle.x, box.getMidX());
  EXPECT_FLOAT_EQ(middle.y, box.getMidY());
  EXPECT_TRUE(panel->isTouchEnabled());
  // The panel beside its button now takes the clicks.
  click(480, 330);
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"Panel_btns:0", "Panel_btns:2"}));

  // The first petal lit: with the turn held, it fades to 50 and halves within 0.6 s.
  while (region->getPetalIndex() == 0) step();
  region->getScheduler()->pauseTarget(region);
  cocos2d::ui::Widget* petal = region->getPetal(0);
  step(37);
  EXPECT_EQ(petal->getOpacity(), 50);
  EXPECT_FLOAT_EQ(petal->getScaleX(), 0.5f);
  region->getScheduler()->resumeTarget(region);

  ASSERT_NE(cocos2d::extension::ActionManager::shareManager()->getActionByName("LoadingAnim.json", "Anim_spin"),
            nullptr);
  region->stopOnWidget();
  EXPECT_FALSE(panel->isTouchEnabled());
  EXPECT_EQ(region->getPanel(), nullptr);
  EXPECT_EQ(cocos2d::extension::ActionManager::shareManager()->getActionByName("LoadingAnim.json", "Anim_spin"),
            nullptr);
  m_log->events.clear();
  click(480, 330);
  EXPECT_TRUE(m_log->events.empty());
  // Started again, it reads its layout again, at the given scale.
  region->startOnWidget(panel, false, 2.f);
  ASSERT_NE(region->getPanel(), nullptr);
  EXPECT_FLOAT_EQ(region->getPanel()->getScale(), 2.f);
}

TEST_F(LoadingTest, TheLoadingMoreSpinnerTakesItsPlaceAndSizeFromItsLayout) {
  small = LMSmallLoadingWithTextSprite::create();
  ASSERT_NE(small, nullptr);
  EXPECT_FLOAT_EQ(small->getLayoutSize().width, 300.f);
  EXPECT_FLOAT_EQ(small->getLayoutSize().height, 60.f);
  EXPECT_FLOAT_EQ(small->getAnchorPoint().y, 0.25f);
  cocos2d::ui::Layout* panel = buttonPanel();
  small->startOnWidget({panel, 100.f, 20.f, false, 1.5f});
  EXPECT_EQ(small->getLayout()->getParent(), panel);
  EXPECT_FLOAT_EQ(small->getLayout()->getScale(), 1.5f);
  EXPECT_FLOAT_EQ(small->getLayout()->getPosition().x, 100.f);
  EXPECT_FALSE(small->getLayout()->getOffspringByName("Img_more_up")->isVisible());
  step(5);
  EXPECT_GT(small->getPetalIndex(), 0);
  small->stopOnWidget();
  EXPECT_EQ(small->getLayout()->getParent(), nullptr);
  EXPECT_TRUE(small->getTextImage() != nullptr);
  LMSmallLoadingWithTextSprite* bare = nullptr;
  std::remove(m_dir.file(LMSmallLoadingWithTextSprite::kLayout).c_str());
  bare = LMSmallLoadingWithTextSprite::create();
  EXPECT_FLOAT_EQ(bare->getLayoutSize().width, 0.f);
  bare->startOnWidget({panel, 0.f, 0.f, true, 0.f});  // no layout: nothing happens
  EXPECT_FALSE(panel->isTouchEnabled());
  bare->release();
}

}  // namespace
}  // namespace scenetest
