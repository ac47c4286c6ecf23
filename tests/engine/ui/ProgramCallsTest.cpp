// Engine calls the program's scenes and panels make, through the API they use: the scene as
// accelerometer and keypad delegate of the director, copying, the masked sprite's program,
// frame-buffer read-back, the layout reader's current folder, a program layout telling its
// container about a hover, and moving a scroll view's content.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/input/CCAccelerometer.h"
#include "engine/core/input/CCKeypadDispatcher.h"
#include "engine/core/shaders/CCGLProgram.h"
#include "engine/core/tree/CCLayer.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/shaders/CCShaderCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;
using namespace cocos2d::extension;

namespace {

// Drives engine services through the calls a program's own classes make, with small subclasses
// that log what reaches them. The scene and layer tests send accelerometer readings, keys and
// clicks before, during and after the time the object runs, and check that it hears them only
// while signed up. The other tests cover copying into a new or given object, shader uniforms,
// pixel read-back, the layout reader's folder, and hover and scrolling in a scroll view. Objects
// read after leaving the scene are retained first and released at the end.
class ProgramCallsTest : public enginetest::UIFixture {};

// A scene as the program writes its scene base: an accelerometer and keypad delegate that
// signs up on enter and off on exit.
class DeviceScene : public CCScene, public CCAccelerometerDelegate, public CCKeypadDelegate {
public:
  static DeviceScene* create() {
    DeviceScene* s = new DeviceScene();
    s->init();
    s->autorelease();
    return s;
  }
  // The base class enters first, then the scene signs up, so no device call can arrive at a scene
  // that is only half entered.
  void onEnter() override {
    CCScene::onEnter();
    CCDirector::sharedDirector()->getAccelerometer()->setDelegate(this);
    CCDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(this);
  }
  // Signs off before the base class leaves. The accelerometer has a single delegate that is
  // cleared with null, while the keypad keeps a list and is told which one to drop.
  void onExit() override {
    CCDirector::sharedDirector()->getAccelerometer()->setDelegate(nullptr);
    CCDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(this);
    CCScene::onExit();
  }
  // Folds the three axes into one number, so a single comparison covers them: 1, 2 and 3 give 6.
  void didAccelerate(CCAcceleration* value) override { readings.push_back(value->x + value->y + value->z); }
  void keyBackClicked() override { ++backs; }
  std::vector<double> readings;
  int backs = 0;
};

TEST_F(ProgramCallsTest, ASceneHearsTheAccelerometerAndTheBackKeyWhileItRuns) {
  DeviceScene* scene = DeviceScene::create();
  // The director lets go of a scene once it is replaced, and the counters are still read after
  // that.
  scene->retain();
  director()->replaceScene(scene);
  // The new scene is entered on a frame, so its onEnter, and with it the sign-up, has not happened
  // before this step.
  step();
  CCAccelerometer* accelerometer = director()->getAccelerometer();
  ASSERT_EQ(accelerometer->getDelegate(), scene);
  accelerometer->setAccelerometerInterval(0.5f);
  EXPECT_EQ(accelerometer->getAccelerometerInterval(), 0.5f);
  accelerometer->update(1, 2, 3, 0.25);
  view()->handleKeyDown(27);  // Escape: the back key
  EXPECT_EQ(scene->readings, std::vector<double>{6});
  EXPECT_EQ(scene->backs, 1);
  EXPECT_EQ(director()->getKeypadDispatcher(), CCKeypadDispatcher::sharedDispatcher());
  director()->replaceScene(CCScene::create());
  step();
  // Cleared by the scene's onExit while the director changed scenes, as the empty scene sets no
  // delegate of its own.
  EXPECT_EQ(accelerometer->getDelegate(), nullptr);
  accelerometer->update(1, 1, 1, 0.5);
  view()->handleKeyDown(27);
  // The second reading and key were sent after the scene left, so both counts stay at one.
  EXPECT_EQ(scene->readings.size(), 1u);
  EXPECT_EQ(scene->backs, 1);
  scene->release();
}

// A layer as the program writes one: it overrides the delegate calls it wants and switches each
// kind of input on; the engine signs it up while it runs.
class ProgramLayer : public CCLayer {
public:
  static ProgramLayer* create() {
    ProgramLayer* layer = new ProgramLayer();
    layer->init();
    layer->autorelease();
    return layer;
  }
  // The answer decides what follows: true claims the touch, which brings its end here and keeps it
  // from delegates further back; false passes it on and no end comes.
  bool ccTouchBegan(CCTouch* touch, CCEvent*, int) override {
    log.push_back("began " + std::to_string(static_cast<int>(touch->getLocation().x)));
    return claims;
  }
  void ccTouchEnded(CCTouch*, CCEvent*, int) override { log.push_back("ended"); }
  // The set-based calls belong to the all-at-once mode and the single-touch ones above to
  // one-by-one. As both kinds log different words, the log shows which mode the layer was signed
  // up in.
  void ccTouchesBegan(CCSet*, CCEvent*) override { log.push_back("touches began"); }
  void ccTouchesEnded(CCSet*, CCEvent*) override { log.push_back("touches ended"); }
  void didAccelerate(CCAcceleration* value) override { log.push_back("reading " + std::to_string(int(value->x))); }
  void keyBackClicked() override { log.push_back("back"); }
  void keyMenuClicked() override { log.push_back("menu"); }
  std::vector<std::string> log;
  bool claims = true;
};

TEST_F(ProgramCallsTest, ALayerIsItsOwnTouchAccelerometerAndKeypadDelegate) {
  m_group->removeFromParent();  // only the layers below take input
  CCAccelerometer* accelerometer = director()->getAccelerometer();
  auto input = [this, accelerometer] {
    click(40, 40);
    accelerometer->update(7, 0, 0, 0);
    view()->handleKeyDown(27);  // Escape: the back key
    view()->handleKeyDown(93);  // the menu key
  };
  using Log = std::vector<std::string>;
  ProgramLayer* layer = ProgramLayer::create();
  EXPECT_FALSE(layer->isTouchEnabled() || layer->isAccelerometerEnabled() || layer->isKeypadEnabled());
  EXPECT_EQ(layer->getTouchMode(), kCCTouchesAllAtOnce);
  layer->setTouchEnabled(true);
  layer->setAccelerometerEnabled(true);
  layer->setKeypadEnabled(true);
  input();
  // The switches were set while the layer had no scene, so they are just remembered until it
  // enters one.
  EXPECT_EQ(layer->log, Log{}) << "nothing before it runs";

  // The scene is already running, so adding the layer enters it at once and signs it up for all
  // three inputs without a step.
  m_scene->addChild(layer);
  input();
  EXPECT_EQ(layer->log, (Log{"touches began", "touches ended", "reading 7", "back", "menu"}));
  EXPECT_EQ(accelerometer->getDelegate(), layer);

  // One by one: a targeted delegate that swallows what it claims, before the standard ones.
  ProgramLayer* under = ProgramLayer::create();
  under->setTouchEnabled(true);
  under->setTouchPriority(5);
  under->setTouchMode(kCCTouchesOneByOne);
  m_scene->addChild(under);
  layer->log.clear();
  // Mode and priority change while the layer runs, so they have to alter the existing sign-up and
  // not just a stored value. Lower numbers come first: -1 is asked before the 5 of the other
  // layer.
  layer->setTouchMode(kCCTouchesOneByOne);
  layer->setTouchPriority(-1);
  click(40, 40);
  EXPECT_EQ(layer->log, (Log{"began 40", "ended"}));
  EXPECT_EQ(under->log, Log{}) << "swallowed by the layer before it";
  // The layer is still asked first but now declines, so the same click goes on to the layer with
  // priority 5.
  layer->claims = false;
  layer->log.clear();
  click(41, 41);
  EXPECT_EQ(under->log, (Log{"began 41", "ended"}));
  // From -1 to 10 moves the layer behind the other's 5. It is ready to claim again, yet the other
  // one is asked first and takes the touch.
  layer->setTouchPriority(10);  // now after the one under it
  layer->claims = true;
  under->log.clear();
  click(42, 42);
  EXPECT_EQ(under->log, (Log{"began 42", "ended"}));

  // Switched off while running, and off the scene: nothing more arrives.
  layer->log.clear();
  layer->setTouchEnabled(false);
  layer->setAccelerometerEnabled(false);
  layer->setKeypadEnabled(false);
  EXPECT_EQ(accelerometer->getDelegate(), nullptr);
  input();
  EXPECT_EQ(layer->log, Log{});
  // Everything is switched on again while the layer runs, so that the silence after the removal is
  // due to leaving the scene and not to the switches.
  layer->setTouchEnabled(true);
  layer->setKeypadEnabled(true);
  layer->setAccelerometerEnabled(true);
  // The scene holds the layer, so taking it out could destroy it; this reference keeps it for the
  // checks that follow.
  layer->retain();
  layer->removeFromParent();
  EXPECT_EQ(accelerometer->getDelegate(), nullptr);
  input();
  EXPECT_EQ(layer->log, Log{});
  EXPECT_FALSE(director()->getTouchDispatcher()->hasDelegate(layer));
  layer->release();
}

// A program class that copies itself by the engine's protocol.
class Animation : public CCObject {
public:
  CCObject* copyWithZone(CCZone* zone) override {
    // An object in the zone is filled in, otherwise a new one is made. The cast is not checked, so
    // whoever fills the zone must put an Animation, or a class derived from it, there; this is how
    // a subclass can let its base copy the shared fields.
    Animation* copy = zone && zone->m_pCopyObject ? static_cast<Animation*>(zone->m_pCopyObject) : new Animation();
    copy->id = id;
    return copy;
  }
  int id = 0;
};

TEST_F(ProgramCallsTest, CopyingMakesAnObjectOwnedByTheCaller) {
  Animation* a = new Animation();
  a->id = 42;
  Animation* b = static_cast<Animation*>(a->copy());
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->id, 42);
  // One reference and no autorelease, so the caller has to release the copy, as happens at the
  // end.
  EXPECT_EQ(b->retainCount(), 1u);
  Animation* into = new Animation();
  CCZone zone(into);
  // The same pointer comes back: nothing new is created when the zone brings its object, and the
  // caller's one reference to it stays the one to release.
  EXPECT_EQ(a->copyWithZone(&zone), into);
  EXPECT_EQ(into->id, 42);
  CCObject* plain = new CCObject();
  EXPECT_EQ(plain->copy(), nullptr) << "a class without a copy says so";
  plain->release();
  a->release();
  b->release();
  into->release();
}

TEST_F(ProgramCallsTest, TheMaskedSpritesProgramIsCachedWithItsUniforms) {
  CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey("ShaderPositionColorMasked");
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(program->isLinked());
  EXPECT_TRUE(program->declaresUniform("u_mask"));
  EXPECT_TRUE(program->declaresUniform("u_alpha"));
  EXPECT_FALSE(program->declaresUniform("u_missing"));
  const int mask = program->getUniformLocationForName("u_mask");
  const int alpha = program->getUniformLocationForName("u_alpha");
  EXPECT_GE(mask, 0);
  EXPECT_GE(alpha, 0);
  // Two uniforms that shared a location would overwrite each other's values.
  EXPECT_NE(mask, alpha);
  program->setUniformLocationWith1i(mask, 1);
  program->setUniformLocationWith1f(alpha, 0.5f);
  ASSERT_NE(program->getUniformValues(alpha), nullptr);
  // The program keeps the values it was given per location, so they can be read back as a list of
  // floats, here with one entry.
  EXPECT_EQ(*program->getUniformValues(alpha), std::vector<float>{0.5f});
  EXPECT_GE(program->getAttribLocation("a_texCoord"), 0);
}

TEST_F(ProgramCallsTest, ReadBackGivesWidthTimesHeightBlankPixels) {
  struct Case {
    int w, h;
    bool ok;
  };
  // An empty area succeeds with an empty buffer, whereas a negative side is refused. There is also
  // an upper limit: 1920 x 1080 needs 8,294,400 bytes and passes, 5000 x 4000 would need
  // 80,000,000 and does not.
  const Case kCases[] = {{4, 3, true}, {0, 5, true}, {-1, 2, false}, {1920, 1080, true}, {5000, 4000, false}};
  for (const Case& c : kCases) {
    // Starts with seven bytes of 9, so a call that neither resized nor overwrote the buffer would
    // be noticed.
    std::vector<unsigned char> rgba(7, 9);
    EXPECT_EQ(view()->readPixels(10, 20, c.w, c.h, &rgba), c.ok) << c.w << "x" << c.h;
    if (!c.ok) continue;
    EXPECT_EQ(rgba.size(), static_cast<size_t>(c.w * c.h * 4));
    // Every byte has to be zero, alpha included. For the empty area both sides are 0.
    EXPECT_EQ(std::count(rgba.begin(), rgba.end(), 0), static_cast<long>(rgba.size()));
  }
}

TEST_F(ProgramCallsTest, TheLayoutReaderTellsTheFolderOfTheLayoutItReads) {
  lmtest::LayoutBuilder layout(100, 100);
  layout.root("Layout", "root").size(10, 10);
  m_dir.write("ui/panels/login.json", layout.json());
  ASSERT_NE(GUIReader::shareReader()->widgetFromJsonFile("ui/panels/login.json"), nullptr);
  // The folder keeps its trailing slash, so a file name can be joined to it directly.
  EXPECT_EQ(GUIReader::shareReader()->getFilePath(), "ui/panels/");
  ASSERT_NE(GUIReader::shareReader()->widgetFromJsonString(layout.json(), "root.json"), nullptr);
  // The name given with the string has no folder part, so the value left by the file read before
  // must be replaced and not kept.
  EXPECT_EQ(GUIReader::shareReader()->getFilePath(), "");
}

// A program container that hears its children's input, as the program's layouts do.
class WatchingLayout : public Layout {
public:
  static WatchingLayout* create() {
    WatchingLayout* l = new WatchingLayout();
    l->init();
    l->autorelease();
    return l;
  }
  // Notes the state and then calls the base class, which passes it on to the container above.
  // Without that call the scroll view would not hear of the hover, and the test would prove
  // nothing.
  void checkChildInfo(int handleState, Widget* sender, const CCPoint& point) override {
    states.push_back(handleState);
    Layout::checkChildInfo(handleState, sender, point);
  }
  std::vector<int> states;
};

TEST_F(ProgramCallsTest, AProgramLayoutPassesAHoverToItsScrollingContainerWhichIgnoresIt) {
  ScrollView* view = make<ScrollView>("view", 0, 0, 100, 100);
  view->setInnerContainerSize(CCSize(100, 300));
  WatchingLayout* row = WatchingLayout::create();
  row->ignoreContentAdaptWithSize(false);
  row->setSize(CCSize(100, 50));
  row->setPosition(ccp(0, 250));  // the top row, shown
  view->addChild(row);
  Widget* cell = make<Widget>("cell", 0, 0, 50, 50);
  row->addChild(cell);
  m_group->addWidget(view);
  step();
  const float y = view->getInnerContainer()->getPositionY();
  row->checkChildInfo(TOUCH_HANDLE_HOVER, cell, ccp(10, 10));
  // The plain 4 is the same state as TOUCH_HANDLE_HOVER. The point lies 50 above the one before,
  // so a scroll view that took these calls for a drag would shift its content.
  row->checkChildInfo(4, cell, ccp(10, 60));
  EXPECT_EQ(view->getInnerContainer()->getPositionY(), y) << "a hover moved the view";
  click(20, 70);  // the cell's own press and release go through the row
  // The click adds a press and a release but no further hover. The row at y 250 in the 300 high
  // content shows at 50 to 100 in the view, so (20, 70) lies on the cell.
  EXPECT_EQ(row->states,
            (std::vector<int>{TOUCH_HANDLE_HOVER, TOUCH_HANDLE_HOVER, TOUCH_HANDLE_PRESS, TOUCH_HANDLE_RELEASE}));
}

TEST_F(ProgramCallsTest, ScrollChildrenMovesTheContentWithinTheEdges) {
  ScrollView* view = make<ScrollView>("view", 0, 0, 100, 100);
  view->setInnerContainerSize(CCSize(100, 300));
  m_group->addWidget(view);
  step();
  // The view opens at the top of its content: 100 - 300 = -200.
  ASSERT_EQ(view->getInnerContainer()->getPositionY(), -200.f);
  EXPECT_TRUE(view->scrollChildren(0, 50));
  EXPECT_EQ(view->getInnerContainer()->getPositionY(), -150.f);
  EXPECT_TRUE(view->scrollChildren(30, 500)) << "x is not this view's direction";
  // From -150, a shift of 500 would end at 350 but stops at the edge, 0. The 30 on x is dropped,
  // and the call still reports success because the content moved.
  EXPECT_EQ(view->getInnerContainer()->getPosition(), ccp(0, 0));
  EXPECT_FALSE(view->scrollChildren(0, 10)) << "already at the bottom edge";
}

}  // namespace
