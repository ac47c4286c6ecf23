// Image views, check boxes, text widgets, loading bars and sliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ImageFiles.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureLoading.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Runs single widgets through their setters, their copies or simulated pointer input, then checks
// the resulting size, renderer and reported events. Pictures are written as small pattern files
// whose dimensions are chosen so that the expected sizes can be worked out by hand. The check box
// and the slider are added to m_group and stepped once before they are clicked or pressed; the
// other widgets are checked without being shown. StateLog collects the callbacks of those two in
// order, so that missing, extra and repeated events all show up in one comparison.
class SimpleWidgetsTest : public enginetest::UIFixture {};

TEST_F(SimpleWidgetsTest, ImageViewFromAFileAFrameOrEither) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "img/a.png", 40, 30));
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("img/a.png");
  // The frame is registered under a name that has no file, and its 12 x 10 size differs from the
  // 40 x 30 picture it is cut from. The size alone therefore tells which source a view was loaded
  // from.
  CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
      CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 12, 10)), "icon.png");
  struct Case {
    const char* name;
    TextureResType type;
    CCSize size;
  };
  // The last two cases use the same type with a name known only as a file and a name known only as
  // a frame, so both ways of resolving it are exercised.
  const Case kCases[] = {{"img/a.png", UI_TEX_TYPE_LOCAL, CCSize(40, 30)},
                         {"icon.png", UI_TEX_TYPE_PLIST, CCSize(12, 10)},
                         {"img/a.png", UI_TEX_TYPE_FRAME_OR_FILE, CCSize(40, 30)},
                         {"icon.png", UI_TEX_TYPE_FRAME_OR_FILE, CCSize(12, 10)}};
  for (const auto& c : kCases) {
    ImageView* view = ImageView::create();
    view->loadTexture(c.name, c.type);
    ASSERT_NE(view->getVirtualRenderer(), nullptr) << c.name;
    EXPECT_TRUE(view->getSize().equals(c.size)) << c.name << " " << c.type;
  }
  // Told to keep its own size, the picture is stretched over it.
  ImageView* fixed = ImageView::create();
  // Size adaptation has to be off before the load, or the view would take the picture's 40 x 30.
  // With 80 x 15 kept, the renderer's scales are 80 / 40 = 2 and 15 / 30 = 0.5.
  fixed->ignoreContentAdaptWithSize(false);
  fixed->setSize(CCSize(80, 15));
  fixed->loadTexture("img/a.png");
  EXPECT_TRUE(fixed->getSize().equals(CCSize(80, 15)));
  EXPECT_FLOAT_EQ(fixed->getVirtualRenderer()->getScaleX(), 2.f);
  EXPECT_FLOAT_EQ(fixed->getVirtualRenderer()->getScaleY(), 0.5f);
}

TEST_F(SimpleWidgetsTest, ImageViewAsksForAMissingPictureOncePerName) {
  std::vector<std::string> names;
  std::vector<std::string> saves;
  // The handler only records what was asked for, so the pictures stay missing until the test
  // writes one itself.
  setTextureRequestHandler([&](Widget*, const std::string& name, const std::string& savePath) {
    names.push_back(name);
    saves.push_back(savePath);
  });
  ImageView* view = ImageView::create();
  view->loadTexture("Shop/Goods_1.png");
  view->loadTexture("Shop/Goods_1.png");
  view->loadTexture("Shop/Goods_2.png");
  // Three loads give two requests: repeating the name already waited for adds none, while a new
  // name does.
  EXPECT_EQ(names, (std::vector<std::string>{"Shop/Goods_1.png", "Shop/Goods_2.png"}));
  EXPECT_EQ(view->getVirtualRenderer(), nullptr);
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "Shop/Goods_2.png", 16, 16));
  // The file must exist before this call, since the view loads it here. saves[1] belongs to the
  // second request, the name the view is now waiting for.
  view->onTextureDownloaded(saves[1]);
  ASSERT_NE(view->getVirtualRenderer(), nullptr);
  EXPECT_TRUE(view->getSize().equals(CCSize(16, 16)));
  EXPECT_TRUE(view->getPendingTexture().empty());
}

class StateLog : public CCObject {
public:
  void onCheck(CCObject*, CheckBoxEventType type) { checks.push_back(type); }
  // The percent is read from the sender during the callback, so the log shows the value the slider
  // already holds when it reports. The cast is unchecked: connect this to sliders only.
  void onSlide(CCObject* sender, SliderEventType) { percents.push_back(static_cast<Slider*>(sender)->getPercent()); }
  std::vector<int> checks, percents;
};

TEST_F(SimpleWidgetsTest, CheckBoxTogglesOnAClick) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "cb/back.png", 20, 20));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "cb/cross.png", 20, 20));
  CheckBox* box = CheckBox::create();
  box->loadTextures("cb/back.png", "", "cb/cross.png", "", "");
  // With the anchor at the lower left corner the 20 x 20 box covers 100 to 120 on both axes, so a
  // click at (110, 110) hits its middle.
  box->setAnchorPoint(CCPointZero);
  box->setPosition(ccp(100, 100));
  StateLog* log = new StateLog();
  box->addEventListenerCheckBox(log, checkboxselectedeventselector(StateLog::onCheck));
  m_group->addWidget(box);
  step();
  EXPECT_EQ(box->getCrossRenderer(), nullptr);
  click(110, 110);
  EXPECT_TRUE(box->getSelectedState());
  EXPECT_NE(box->getCrossRenderer(), nullptr);
  director()->mainLoop(1.f);  // not a double click
  click(110, 110);
  EXPECT_FALSE(box->getSelectedState());
  box->setSelectedState(true);  // silent
  // Two entries for three state changes: the clicks report, the setter does not.
  EXPECT_EQ(log->checks, (std::vector<int>{CHECKBOX_STATE_EVENT_SELECTED, CHECKBOX_STATE_EVENT_UNSELECTED}));
  log->release();
}

TEST_F(SimpleWidgetsTest, TextWidgetsTakeTheirTextsSize) {
  Label* label = Label::create();
  label->setFontSize(20);
  label->setText("Hi 你");  // fixed metrics: 10 + 10 + 10 + 20
  EXPECT_TRUE(label->getSize().equals(CCSize(50, 20)));
  // Characters are counted, not bytes: the text takes six bytes in UTF-8.
  EXPECT_EQ(label->getStringLength(), 4u);
  // A height of 0 leaves the height to the text. The first three characters fill the width of 30
  // and the last wraps, giving two lines of 20.
  label->setTextAreaSize(CCSize(30, 0));
  EXPECT_TRUE(label->getSize().equals(CCSize(30, 40)));
  Label* copy = dynamic_cast<Label*>(label->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getStringValue(), "Hi 你");
  EXPECT_TRUE(copy->getSize().equals(CCSize(30, 40)));

  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "num.png", 100, 16));
  LabelAtlas* atlas = LabelAtlas::create();
  // Each character takes a 10 x 16 cell, so three make 30 x 16; the longer text below must resize
  // the widget to 5 * 10 = 50.
  atlas->setProperty("123", "num.png", 10, 16, "0");
  EXPECT_TRUE(atlas->getSize().equals(CCSize(30, 16)));
  atlas->setStringValue("12345");
  EXPECT_TRUE(atlas->getSize().equals(CCSize(50, 16)));
}

TEST_F(SimpleWidgetsTest, LabelOutlineIsItsRenderersAndSurvivesACopy) {
  Label* label = Label::create();
  label->setFontSize(20);
  label->setText("Hi");
  const CCSize plain = label->getSize();
  EXPECT_FALSE(label->isOutlineEnabled());
  EXPECT_EQ(label->getOutlineSize(), 0);
  struct Case {
    ccColor4B color;
    int size;
    bool enabled;
  };
  // The cases share one label, so the third must switch off the outline left by the second. A size
  // of zero or less means no outline, and it reads back as 0, not as -3.
  const Case kCases[] = {{ccc4(41, 62, 118, 255), 1, true},
                         {ccc4(184, 49, 0, 255), 2, true},
                         {ccc4(1, 2, 3, 255), 0, false},
                         {ccc4(4, 5, 6, 255), -3, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    label->enableOutline(c.color, c.size);
    EXPECT_EQ(label->isOutlineEnabled(), c.enabled);
    EXPECT_EQ(label->getVirtualRenderer()->isOutlineEnabled(), c.enabled);
    EXPECT_EQ(label->getOutlineSize(), c.enabled ? c.size : 0);
    if (c.enabled) {
      EXPECT_EQ(label->getOutlineColor(), c.color);
      EXPECT_EQ(label->getVirtualRenderer()->getOutlineColor(), c.color);
    }
    // The outline is drawn around the text: the label keeps its text's size.
    EXPECT_TRUE(label->getSize().equals(plain));
  }
  // The last case left the outline off, so it is set again to give the copy something to carry
  // over.
  label->enableOutline(ccc4(41, 62, 118, 255), 1);
  Label* copy = dynamic_cast<Label*>(label->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isOutlineEnabled());
  EXPECT_EQ(copy->getOutlineColor(), ccc4(41, 62, 118, 255));
  EXPECT_EQ(copy->getOutlineSize(), 1);
  label->disableOutline();
  EXPECT_FALSE(label->isOutlineEnabled());
  Label* plainCopy = dynamic_cast<Label*>(label->clone());
  ASSERT_NE(plainCopy, nullptr);
  EXPECT_FALSE(plainCopy->isOutlineEnabled());
}

TEST_F(SimpleWidgetsTest, LoadingBarShowsItsPercentFromEitherSide) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "bar.png", 200, 10));
  LoadingBar* bar = LoadingBar::create();
  bar->loadTexture("bar.png");
  EXPECT_TRUE(bar->getSize().equals(CCSize(200, 10)));
  struct Case {
    LoadingBarType direction;
    int set, got;
    CCRect shown;
  };
  // A quarter of 200 is 50, starting at 0 from the left or at 200 - 50 = 150 from the right.
  // Values outside 0 to 100 are clamped, and an empty bar on the right sits at x = 200 with no
  // width.
  const Case kCases[] = {{LoadingBarTypeLeft, 25, 25, CCRect(0, 0, 50, 10)},
                         {LoadingBarTypeRight, 25, 25, CCRect(150, 0, 50, 10)},
                         {LoadingBarTypeLeft, 130, 100, CCRect(0, 0, 200, 10)},
                         {LoadingBarTypeRight, -5, 0, CCRect(200, 0, 0, 10)}};
  for (const auto& c : kCases) {
    // The second case changes the side but not the percent, so the shown part must move even when
    // the number stays at 25.
    bar->setDirection(c.direction);
    bar->setPercent(c.set);
    EXPECT_EQ(bar->getPercent(), c.got);
    EXPECT_TRUE(bar->getShownRect().equals(c.shown)) << c.set;
  }
}

TEST_F(SimpleWidgetsTest, SliderFollowsThePointerAndReportsChanges) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "slider/bar.png", 200, 20));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "slider/ball.png", 10, 10));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "slider/ball_down.png", 12, 12));
  Slider* slider = Slider::create();
  slider->loadBarTexture("slider/bar.png");
  slider->loadSlidBallTextures("slider/ball.png", "slider/ball_down.png", "");
  // The bar now spans x from 100 to 300, so the percent is (x - 100) / 2: 150 gives 25 and 200
  // gives 50.
  slider->setAnchorPoint(CCPointZero);
  slider->setPosition(ccp(100, 100));
  StateLog* log = new StateLog();
  slider->addEventListenerSlider(log, sliderpercentchangedselector(StateLog::onSlide));
  m_group->addWidget(slider);
  step();
  // Kept to show that the press swaps in another renderer and the release brings this same one
  // back.
  CCNode* ball = slider->getBallRenderer();
  press(150, 110);  // a quarter along
  EXPECT_NE(slider->getBallRenderer(), ball) << "the pressed ball shows while held";
  moveTo(200, 110);  // half
  moveTo(500, 110);  // beyond the end: 100
  moveTo(520, 110);  // still 100: no change to report
  release(520, 110);
  EXPECT_EQ(slider->getBallRenderer(), ball);
  EXPECT_EQ(log->percents, (std::vector<int>{25, 50, 100}));
  // The ball's position is relative to the slider: 200 is the bar's full width, not a window
  // coordinate.
  EXPECT_FLOAT_EQ(slider->getBallPositionX(), 200.f);
  slider->setPercent(10);
  // Setting the percent from code adds no report, so the count stays at the three from the drag.
  EXPECT_EQ(log->percents.size(), 3u);
  log->release();
}

}  // namespace
