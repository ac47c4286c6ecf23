// Filtered backdrops under a panel's widget in the running scene (headless, the frame-buffer
// read gives blank pixels and is counted) and the layout that draws chosen widgets last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/SystemData.h"
#include "Display/Logic/FrameFilterNode.h"
#include "Display/Logic/FrameFilterUtil.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/GUI/DelayVisitPanel.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/render/CCWindowBackend.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"
#include "SceneFixture.h"
#include "support/LogCapture.h"

namespace scenetest {
namespace {

// A panel's backdrop holder, as every recipient mixes it in.
class Backdrops : public LMFrameFilterUtil {};

// Records its name when drawn.
class DrawProbe : public cocos2d::CCNode {
public:
  // The log is borrowed, not owned, and must outlive every draw of the probe. The probe is
  // autoreleased, so the widget it is added to keeps it alive.
  static DrawProbe* create(Log* log, const std::string& name) {
    auto* probe = new DrawProbe();
    probe->m_log = log;
    probe->m_name = name;
    probe->autorelease();
    return probe;
  }
  void draw() override { m_log->push_back(m_name); }

private:
  Log* m_log = nullptr;
  std::string m_name;
};

// Puts a named scene on screen and uses its root widget as the target on which backdrops are hung.
// Tests go through add() and then step(), since copies are made as frames run.
class BackdropTest : public SceneFixture {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The scene is registered before it is asked for by name, and a frame runs before running() is
    // read for its root widget.
    registerTestScene("LMOuterMainScene");
    manager()->replaceScene("LMOuterMainScene");
    step();
    target = running()->getRootWidget();
  }
  void TearDown() override {
    // Backdrops are taken off while their target and scene still exist, before the base tears the
    // scene down.
    backdrops.removeAllFilterNodes();
    // The system data is shared by all tests, so a "WinXP" left here would switch backdrops off in
    // the next one.
    LMDataManager::GetInstancePtr()->getSystemData()->m_strOSVersion.clear();
    SceneFixture::TearDown();
  }
  static cocos2d::CCArray* blur() {
    cocos2d::CCArray* filters = cocos2d::CCArray::create();
    filters->addObject(cocos2d::extension::CCGaussianHBlurFilter::create(2.f));
    filters->addObject(cocos2d::extension::CCGaussianVBlurFilter::create(2.f));
    return filters;
  }
  // The mode decides when the frame is copied and what is shown. In the tests below 1 copies once
  // and again after a resize, 3 copies on every frame, and 2 adds an unfiltered sprite beside the
  // filtered one. The result is null when no entry was made.
  LMFrameFilterNode* add(int mode, cocos2d::CCAction* hide = nullptr) {
    const LMFrameFilterUtil::Entry* entry = backdrops.addFilterNode(target, blur(), mode, 1, nullptr, hide);
    return entry ? dynamic_cast<LMFrameFilterNode*>(entry->node) : nullptr;
  }
  Backdrops backdrops;
  cocos2d::ui::Widget* target = nullptr;
};

TEST_F(BackdropTest, OnWindowsXPNothingIsAddedAndEachCallIsLogged) {
  LMDataManager::GetInstancePtr()->getSystemData()->m_strOSVersion = "WinXP";
  lmtest::LogCapture logs;
  EXPECT_EQ(add(2), nullptr);
  EXPECT_EQ(add(2), nullptr);
  backdrops.removeFilterNode(target, true);
  EXPECT_TRUE(backdrops.getFilterEntries().empty());
  EXPECT_TRUE(target->getNodes().empty());
  // Two refused calls give two lines, so the message is not held back after its first appearance.
  // Removal is refused in the same way, with its own text.
  EXPECT_EQ(logs.count("LMFrameFilterUtil System is winXP,do not LMFrameFilterUtil::addFilterNode!"), 2u);
  EXPECT_EQ(logs.count("LMFrameFilterUtil System is winXP,do not LMFrameFilterUtil::removeFilterNode!"), 1u);
}

TEST_F(BackdropTest, TheNodeHangsBehindItsTargetAndCopiesAsItsModeSays) {
  // The client size has to be worked out first because the capture rectangle is compared with it;
  // at zero width that comparison would prove nothing.
  ASSERT_TRUE(NDisplay::CResizeManager::getInstance()->computeClientSize());
  ASSERT_GT(NDisplay::CResizeManager::getInstance()->getClientSize().width, 0.f);
  LMFrameFilterNode* once = add(1);
  ASSERT_NE(once, nullptr);
  // The second call asks for mode 3 but gets the existing node, which keeps mode 1: after three
  // frames it has still copied only once.
  EXPECT_EQ(add(3), once);  // a target has one backdrop
  EXPECT_EQ(once->getParent(), target);
  // The lowest possible int sorts the backdrop behind the target's other content.
  EXPECT_EQ(once->getZOrder(), INT_MIN);
  EXPECT_FLOAT_EQ(once->getCaptureRect().size.width, NDisplay::CResizeManager::getInstance()->getClientSize().width);
  step(3);
  EXPECT_EQ(once->getCaptureCount(), 1);
  // One filtered sprite of the client area's pixels, blurred both ways, at 1 / scale.
  ASSERT_EQ(once->getChildrenCount(), 1u);
  auto* sprite = dynamic_cast<cocos2d::extension::CCFilteredSpriteWithMulti*>(once->getChildren()->objectAtIndex(0));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getFilters()->count(), 2u);
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, once->getCaptureRect().size.width);
  // A resize makes the old copy stale, so even a copy-once node takes another: one more over the
  // next three frames, 2 in all.
  backdrops.onResize();
  step(3);
  EXPECT_EQ(once->getCaptureCount(), 2);

  // The old backdrop must go before another mode can be tried, because add() on an occupied target
  // returns the node already there.
  backdrops.removeFilterNode(target);
  EXPECT_TRUE(target->getNodes().empty());
  LMFrameFilterNode* every = add(3);
  step(4);
  EXPECT_EQ(every->getCaptureCount(), 4);
  backdrops.removeFilterNode(target);

  LMFrameFilterNode* withPlain = add(2);
  step();
  ASSERT_EQ(withPlain->getChildrenCount(), 2u);
  // Starts at a value the check rejects, so the test also fails if no unfiltered child is found.
  int plainZ = 1;
  for (unsigned int i = 0; i < 2; ++i) {
    auto* child = static_cast<cocos2d::CCNode*>(withPlain->getChildren()->objectAtIndex(i));
    if (!dynamic_cast<cocos2d::extension::CCFilteredSpriteWithMulti*>(child)) plainZ = child->getZOrder();
  }
  EXPECT_EQ(plainZ, -1);
}

// A window whose frame holds, in every pixel of a row, that row's number from the bottom (mod
// 251) in red and full alpha.
class RowNumberWindow : public cocos2d::CCWindowBackend {
public:
  void pollEvents() override {}
  void beginFrame() override {}
  void endFrame() override {}
  void setTitle(const std::string&) override {}
  void show() override {}
  void setFrame(const cocos2d::CCPoint&, const cocos2d::CCSize&) override {}
  void minimize() override {}
  void setCursor(Cursor) override {}
  // Rows are filled from the bottom up, four bytes a pixel, into a buffer the caller has already
  // sized. With y = 10, row 245 gets (10 + 245) % 251 = 4. The remainder keeps the number within
  // one byte, and green and blue are left as they were.
  bool readDrawnPixels(int, int y, int width, int height, std::vector<unsigned char>* rgba) override {
    for (int row = 0; row < height; ++row)
      for (int x = 0; x < width; ++x) {
        unsigned char* p = &(*rgba)[(static_cast<size_t>(row) * width + x) * 4];
        p[0] = static_cast<unsigned char>((y + row) % 251);
        p[3] = 255;
      }
    return true;
  }
};

TEST_F(BackdropTest, TheCopyIsThePictureOfTheFrameTopRowFirst) {
  ASSERT_TRUE(NDisplay::CResizeManager::getInstance()->computeClientSize());
  RowNumberWindow window;
  cocos2d::CCEGLView::sharedOpenGLView()->setBackend(&window);
  // Mode 2 is used because its unfiltered sprite exposes the copied pixels before any blur.
  LMFrameFilterNode* withPlain = add(2);
  ASSERT_NE(withPlain, nullptr);
  step();
  // The window is a local of this test, so the view lets go of it as soon as the one frame that
  // reads from it is done.
  cocos2d::CCEGLView::sharedOpenGLView()->setBackend(nullptr);
  ASSERT_EQ(withPlain->getCaptureCount(), 1);
  cocos2d::CCTexture2D* texture = nullptr;
  for (unsigned int i = 0; i < withPlain->getChildrenCount(); ++i) {
    auto* child = static_cast<cocos2d::CCNode*>(withPlain->getChildren()->objectAtIndex(i));
    if (!dynamic_cast<cocos2d::extension::CCFilteredSpriteWithMulti*>(child))
      texture = static_cast<cocos2d::CCSprite*>(child)->getTexture();
  }
  ASSERT_NE(texture, nullptr);
  const cocos2d::CCRect rect = withPlain->getCaptureRect();
  const unsigned int wide = texture->getPixelsWide(), high = texture->getPixelsHigh();
  ASSERT_EQ(wide, static_cast<unsigned int>(rect.size.width));
  ASSERT_EQ(high, static_cast<unsigned int>(rect.size.height));
  // Four bytes a pixel with no padding between rows, which the row offsets below depend on.
  ASSERT_EQ(texture->getPixelDataLen(), static_cast<size_t>(wide) * high * 4);
  // Every row of the texture, top first, is the frame's row from the top, whole.
  const int bottom = static_cast<int>(rect.origin.y);
  for (unsigned int k = 0; k < high; ++k) {
    // The frame counts rows from the bottom and the texture from the top, so the index is turned
    // round. With bottom = 0 and high = 600, row 0 expects 599 % 251 = 97 and row 599 expects 0.
    const int expected = (bottom + static_cast<int>(high - 1 - k)) % 251;
    const unsigned char* row = texture->getPixels() + static_cast<size_t>(k) * wide * 4;
    ASSERT_EQ(row[0], expected) << "row " << k;
    // Checking the last pixel as well as the first catches a row that is cut short or shifted
    // sideways.
    ASSERT_EQ(row[(wide - 1) * 4], expected) << "row " << k;
    ASSERT_EQ(row[(wide - 1) * 4 + 3], 255) << "row " << k;
  }
}

TEST_F(BackdropTest, AnimatedRemovalRunsTheHideActionFirstAndGoesAtOnceWithoutOne) {
  LMFrameFilterNode* plain = add(1);
  ASSERT_NE(plain, nullptr);
  // Animated removal is asked for, but this node was added without a hide action, so there is
  // nothing to wait for and it goes at once.
  backdrops.removeFilterNode(target, true);
  EXPECT_TRUE(target->getNodes().empty());

  LMFrameFilterNode* faded = add(1, cocos2d::CCFadeTo::create(0.2f, 0));
  step();
  backdrops.removeFilterNode(target, true);
  // The entry disappears at the call while the node stays on its target until the fade is over.
  // The list of entries therefore does not tell whether a backdrop is still on screen.
  EXPECT_TRUE(backdrops.getFilterEntries().empty());
  ASSERT_EQ(target->getNodes().size(), 1u);
  EXPECT_EQ(target->getNodes()[0], faded);
  // The fade takes 0.2 s, about 12 frames, so 20 are enough for it to end and the node to be
  // removed.
  step(20);
  EXPECT_TRUE(target->getNodes().empty());
}

TEST_F(BackdropTest, DelayedWidgetsAreDrawnAfterTheirLaterSiblingsAtTheirPlace) {
  Log drawn;
  LMDelayVisitPanel* panel = LMDelayVisitPanel::create();
  target->addChild(panel);
  // Each widget carries a probe that logs the widget's own name, so the log reads as the drawing
  // order.
  auto widget = [&](cocos2d::ui::Widget* parent, const char* name, float x) {
    auto* w = cocos2d::ui::Layout::create();
    w->setName(name);
    w->setPosition(cocos2d::CCPoint(x, 0));
    w->addNode(DrawProbe::create(&drawn, name));
    parent->addChild(w);
    return w;
  };
  cocos2d::ui::Widget* a = widget(panel, "A", 10);
  cocos2d::ui::Widget* b = widget(panel, "B", 20);
  // C is a child of B, not of the panel, so it shows that a whole subtree keeps its order and that
  // a name is found below the first level.
  widget(b, "C", 30);
  step();
  EXPECT_EQ(drawn, (Log{"A", "B", "C"}));
  const unsigned int retained = a->retainCount();
  panel->addDelayVisitWidget(a);
  // Adding A again and asking for a name that does not exist must both change nothing: the list
  // holds one widget and A has gained one reference, not two.
  panel->addDelayVisitWidget(a);
  panel->addDelayVisitWidgetByName(panel, "Missing");
  EXPECT_EQ(panel->getDelayVisitWidgets().size(), 1u);
  EXPECT_EQ(a->retainCount(), retained + 1);
  drawn.clear();
  step();
  // A moves behind B and B's child C in the order, yet its position is untouched.
  EXPECT_EQ(drawn, (Log{"B", "C", "A"}));
  EXPECT_FLOAT_EQ(a->getPosition().x, 10.f);
  // A is drawn outside its normal turn, so it has to remember the parent's transform to land in
  // the same place.
  EXPECT_EQ(a->getDelayedParentTransform().tx, panel->nodeToWorldTransform().tx);
  // Clearing gives back the reference taken on adding and resets the widget's flag, so A is drawn
  // in its normal turn again.
  panel->clearDelayVisitWidgets();
  EXPECT_EQ(a->retainCount(), retained);
  EXPECT_FALSE(a->isDelayDraw());
  panel->addDelayVisitWidgetByName(panel, "C");
  drawn.clear();
  step();
  // C was last already, so the order does not change; what counts is that it appears exactly once,
  // neither lost nor drawn a second time within B.
  EXPECT_EQ(drawn, (Log{"A", "B", "C"}));
}

}  // namespace
}  // namespace scenetest
