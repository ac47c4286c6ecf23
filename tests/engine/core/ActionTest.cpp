// Actions against engine time: values at chosen times under even and uneven frame steps,
// sequence hand-over and call order, repeats, easing curves, subclassed interval actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/actions/CCActionCamera.h"
#include "engine/core/actions/CCActionEase.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/actions/CCAnimation.h"
#include "engine/core/actions/CCTweenFunction.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/tree/CCCamera.h"
#include "engine/core/tree/CCNodeRGBA.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/textures/CCSpriteFrame.h"

using namespace cocos2d;

namespace {

// Single precision is enough: the mid-curve values built from it are compared with tolerances, and
// the sine case still ends on exactly 100, because the float sine of kPi / 2 rounds to 1.
const float kPi = 3.14159265f;

// What a node looks like at one moment.
struct Look {
  float x, y, scaleX, scaleY, rotation;
  // An int rather than a GLubyte, so that a rounded expected value can be compared within 1
  // without wrapping at 0 or 255. node() narrows it, so a starting look must stay within 0 to 255.
  int opacity;
  bool visible;
};

// The look of an untouched node. Most expectations copy it and change just the fields their action
// drives, so an action that disturbs another property fails the comparison too.
Look start() { return Look{0, 0, 1, 1, 0, 255, true}; }

// Progress held at 0 before an action begins and at 1 after it ends. The second move of the
// sequence case relies on the lower bound: at T = 0.1, (0.1 - 0.2) / 0.3 is negative and must read
// as 0.
float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Actions on a node advance while the node is running, so the fixture puts an empty scene on stage
// before each test and node() hangs its nodes there.
class ActionTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_scene = runEmptyScene();
  }
  // A running node with the given look.
  CCNodeRGBA* node(const Look& look) {
    // The scene's reference is what keeps the node alive over the following frames. The caller
    // gets a borrowed pointer and must not use it after removing the node from the scene.
    CCNodeRGBA* n = CCNodeRGBA::create();
    n->setPosition(look.x, look.y);
    n->setScaleX(look.scaleX);
    n->setScaleY(look.scaleY);
    n->setRotation(look.rotation);
    n->setOpacity(static_cast<GLubyte>(look.opacity));
    n->setVisible(look.visible);
    m_scene->addChild(n);
    return n;
  }
  CCScene* m_scene = nullptr;
};

// Frame patterns: even 1/60 s, and a repeating uneven pattern.
const std::vector<float> kEven = {1.f / 60};
// The tests start with entry 0 and then cycle by index. As the first step leaves action time at 0,
// the times reached are 0, 0.05, 0.25, 0.26, 0.31, 0.51 and so on, which makes steps both fall
// inside short actions and jump well past their ends.
const std::vector<float> kUneven = {0.01f, 0.05f, 0.2f};

// One action with its closed-form result. The look is computed from time alone, not from the
// previous frame, so the same row serves both frame patterns.
struct TimedCase {
  const char* name;
  Look from;
  // A factory rather than a ready action, since each run needs a fresh one: the row is played once
  // per frame pattern.
  std::function<CCAction*()> make;
  // Use the same literal here as in the divisor inside `expected`. The end check calls
  // expected(duration) and compares with ==, which works because T / 0.5f is exactly 1 when T is
  // 0.5f.
  float duration;  // after which the end values hold exactly
  // The expected look at action time T (seconds since the first step).
  std::function<Look(float T)> expected;
};

std::vector<TimedCase> timedCases() {
  std::vector<TimedCase> cases;
  cases.push_back({"move to", start(), [] { return CCMoveTo::create(0.5f, ccp(100, 50)); }, 0.5f,
                   [](float T) {
                     // Halfway, at T = 0.25, p is 0.5 and the node is expected at (50, 25).
                     Look l = start();
                     float p = clamp01(T / 0.5f);
                     l.x = 100 * p;
                     l.y = 50 * p;
                     return l;
                   }});
  Look at10 = start();
  // A start away from the origin tells a relative move from an absolute one: this one must end at
  // (-30, 90), not at (-40, 80).
  at10.x = at10.y = 10;
  cases.push_back({"move by", at10, [] { return CCMoveBy::create(0.4f, ccp(-40, 80)); }, 0.4f,
                   [at10](float T) {
                     Look l = at10;
                     float p = clamp01(T / 0.4f);
                     l.x = 10 - 40 * p;
                     l.y = 10 + 80 * p;
                     return l;
                   }});
  Look at30 = start();
  at30.x = 30;
  cases.push_back({"reversed move by", at30, [] { return CCMoveBy::create(0.4f, ccp(30, 0))->reverse(); }, 0.4f,
                   [at30](float T) {
                     Look l = at30;
                     // The reversed move subtracts what the forward one would add, so from x = 30
                     // it ends at 0.
                     l.x = 30 - 30 * clamp01(T / 0.4f);
                     return l;
                   }});
  cases.push_back({"scale to", start(), [] { return CCScaleTo::create(0.3f, 2.f); }, 0.3f,
                   [](float T) {
                     Look l = start();
                     l.scaleX = l.scaleY = 1 + clamp01(T / 0.3f);
                     return l;
                   }});
  Look scaled = start();
  // Starting at 2 shows that the factors multiply the current scale: 0.5 and 3 must lead to 1 and
  // 6, not to 0.5 and 3.
  scaled.scaleX = scaled.scaleY = 2;
  cases.push_back({"scale by", scaled, [] { return CCScaleBy::create(0.3f, 0.5f, 3.f); }, 0.3f,
                   [scaled](float T) {
                     Look l = scaled;
                     float p = clamp01(T / 0.3f);
                     l.scaleX = 2 * (1 - 0.5f * p);
                     l.scaleY = 2 * (1 + 2 * p);
                     return l;
                   }});
  cases.push_back({"rotate by", start(), [] { return CCRotateBy::create(0.5f, 360.f); }, 0.5f,
                   [](float T) {
                     Look l = start();
                     l.rotation = 360 * clamp01(T / 0.5f);
                     return l;
                   }});
  Look turned = start();
  turned.rotation = 350;
  // 350 to 10 the short way: +20 degrees.
  cases.push_back({"rotate to", turned, [] { return CCRotateTo::create(0.2f, 10.f); }, 0.2f,
                   [turned](float T) {
                     Look l = turned;
                     // The angle is not wrapped into 0 to 360: the turn ends at 370, which points
                     // the same way as the requested 10.
                     l.rotation = 350 + 20 * clamp01(T / 0.2f);
                     return l;
                   }});
  Look at10deg = start();
  at10deg.rotation = 10;
  // 10 to 350 the short way: -20 degrees.
  cases.push_back({"rotate to, backwards", at10deg, [] { return CCRotateTo::create(0.2f, 350.f); }, 0.2f,
                   [at10deg](float T) {
                     Look l = at10deg;
                     // Unwrapped here as well: the turn ends at -10, not at 350, and the exact
                     // check at the end depends on that.
                     l.rotation = 10 - 20 * clamp01(T / 0.2f);
                     return l;
                   }});
  cases.push_back({"reversed rotate by", start(), [] { return CCRotateBy::create(0.25f, 90.f)->reverse(); }, 0.25f,
                   [](float T) {
                     Look l = start();
                     l.rotation = -90 * clamp01(T / 0.25f);
                     return l;
                   }});
  cases.push_back({"fade to", start(), [] { return CCFadeTo::create(0.2f, 55); }, 0.2f,
                   [](float T) {
                     Look l = start();
                     // Opacity is a whole number on the node, so the expected value is rounded: at
                     // T = 0.1 it is 255 - 100 = 155.
                     l.opacity = static_cast<int>(std::lround(255 - 200 * clamp01(T / 0.2f)));
                     return l;
                   }});
  Look hidden = start();
  // The node starts at 100, yet the expected values start from 0: a fade in runs from transparent
  // to opaque whatever the opacity was before it.
  hidden.opacity = 100;
  cases.push_back({"fade in", hidden, [] { return CCFadeIn::create(0.15f); }, 0.15f,
                   [](float T) {
                     Look l = start();
                     l.opacity = static_cast<int>(std::lround(255 * clamp01(T / 0.15f)));
                     return l;
                   }});
  cases.push_back({"fade out", start(), [] { return CCFadeOut::create(0.15f); }, 0.15f,
                   [](float T) {
                     Look l = start();
                     l.opacity = static_cast<int>(std::lround(255 * (1 - clamp01(T / 0.15f))));
                     return l;
                   }});
  cases.push_back({"sequence of moves", start(),
                   [] {
                     return CCSequence::create(CCMoveBy::create(0.2f, ccp(10, 0)), CCMoveBy::create(0.3f, ccp(0, 10)),
                                               nullptr);
                   },
                   0.5f,
                   [](float T) {
                     Look l = start();
                     l.x = 10 * clamp01(T / 0.2f);
                     // The second move counts its own time from the end of the first. At T = 0.35
                     // it is half done, so y is 5 while x stays at 10.
                     l.y = 10 * clamp01((T - 0.2f) / 0.3f);
                     return l;
                   }});
  cases.push_back(
      {"spawn", start(),
       [] { return CCSpawn::create(CCMoveTo::create(0.2f, ccp(20, 0)), CCFadeTo::create(0.4f, 0), nullptr); }, 0.4f,
       [](float T) {
         Look l = start();
         // The shorter member stops at 0.2 s and x holds at 20 while the fade goes on. The spawn
         // lasts as long as its longest member, 0.4 s.
         l.x = 20 * clamp01(T / 0.2f);
         l.opacity = static_cast<int>(std::lround(255 * (1 - clamp01(T / 0.4f))));
         return l;
       }});
  cases.push_back({"repeat", start(), [] { return CCRepeat::create(CCMoveBy::create(0.1f, ccp(10, 0)), 3); }, 0.3f,
                   [](float T) {
                     Look l = start();
                     // Three relative moves of 10 join into one straight line to 30. At T = 0.15
                     // the second pass is half done and x is 15.
                     l.x = 30 * clamp01(T / 0.3f);
                     return l;
                   }});
  cases.push_back(
      {"delay then show", start(),
       [] { return CCSequence::create(CCHide::create(), CCDelayTime::create(0.105f), CCShow::create(), nullptr); },
       0.105f,
       [](float T) {
         Look l = start();
         // The switch time lies between the steps of both patterns (0.1 and 0.1167 for the even
         // one, 0.05 and 0.25 for the uneven one), so rounding in the summed time cannot flip the
         // expected visibility.
         l.visible = T >= 0.105f;
         return l;
       }});
  cases.push_back({"sine ease-out move", start(),
                   [] { return CCEaseSineOut::create(CCMoveTo::create(0.3f, ccp(100, 0))); }, 0.3f,
                   [](float T) {
                     Look l = start();
                     // The curve is fastest at the start: at half time x is already about 70.7.
                     l.x = 100 * std::sin(clamp01(T / 0.3f) * kPi / 2);
                     return l;
                   }});
  cases.push_back({"bezier by", start(),
                   [] {
                     ccBezierConfig c;
                     c.controlPoint_1 = ccp(0, 100);
                     c.controlPoint_2 = ccp(100, 100);
                     c.endPosition = ccp(100, 0);
                     return CCBezierBy::create(0.4f, c);
                   },
                   0.4f,
                   [](float T) {
                     Look l = start();
                     float t = clamp01(T / 0.4f), u = 1 - t;
                     // The cubic Bezier sum with the zero terms left out: the start is the origin
                     // and the first control point has x = 0. At t = 0.5 this gives x = 37.5 +
                     // 12.5 = 50 and y = 37.5 + 37.5 = 75.
                     l.x = 3 * t * t * u * 100 + t * t * t * 100;
                     l.y = 3 * t * u * u * 100 + 3 * t * t * u * 100;
                     return l;
                   }});
  Look atEnd = start();
  atEnd.x = 100;
  // Walked back along the same (lopsided) curve: from (100, 0) through (50, 200) and (0, 100) to the origin.
  cases.push_back({"reversed bezier by", atEnd,
                   [] {
                     ccBezierConfig c;
                     c.controlPoint_1 = ccp(0, 100);
                     c.controlPoint_2 = ccp(50, 200);
                     c.endPosition = ccp(100, 0);
                     return CCBezierBy::create(0.4f, c)->reverse();
                   },
                   0.4f,
                   [atEnd](float T) {
                     Look l = atEnd;
                     float t = clamp01(T / 0.4f), u = 1 - t;
                     // Here the second control point and the end have x = 0, so their terms drop
                     // out. At t = 0.5 the node is at x = 12.5 + 18.75 = 31.25 and y = 75 + 37.5 =
                     // 112.5.
                     l.x = u * u * u * 100 + 3 * t * u * u * 50;
                     l.y = 3 * t * u * u * 200 + 3 * t * t * u * 100;
                     return l;
                   }});
  return cases;
}

// For moments on the way, where float interpolation and rounding may differ slightly from the
// formula. Opacity may be off by one, and scale gets a tighter bound because its values are small.
void expectLook(CCNodeRGBA* n, const Look& want, const std::string& where) {
  EXPECT_NEAR(n->getPositionX(), want.x, 0.05f) << where;
  EXPECT_NEAR(n->getPositionY(), want.y, 0.05f) << where;
  EXPECT_NEAR(n->getScaleX(), want.scaleX, 1e-3f) << where;
  EXPECT_NEAR(n->getScaleY(), want.scaleY, 1e-3f) << where;
  EXPECT_NEAR(n->getRotation(), want.rotation, 0.05f) << where;
  EXPECT_NEAR(n->getOpacity(), want.opacity, 1) << where;
  EXPECT_EQ(n->isVisible(), want.visible) << where;
}

// For the finished action: no tolerance, so an action that stops at 0.999 of its way, or gathers
// drift over many steps, fails here even though expectLook would accept it.
void expectExactLook(CCNodeRGBA* n, const Look& want, const std::string& where) {
  EXPECT_EQ(n->getPositionX(), want.x) << where;
  EXPECT_EQ(n->getPositionY(), want.y) << where;
  EXPECT_EQ(n->getScaleX(), want.scaleX) << where;
  EXPECT_EQ(n->getScaleY(), want.scaleY) << where;
  EXPECT_EQ(n->getRotation(), want.rotation) << where;
  EXPECT_EQ(n->getOpacity(), want.opacity) << where;
  EXPECT_EQ(n->isVisible(), want.visible) << where;
}

// Each row runs on a new node under both patterns. The look is compared after the starting step,
// after later steps, and once more without tolerance when the node has no action left.
TEST_F(ActionTest, ValuesFollowEngineTimeAndEndExactlyAtTheDuration) {
  for (const auto* pattern : {&kEven, &kUneven}) {
    for (const auto& c : timedCases()) {
      const std::string name = std::string(c.name) + (pattern == &kEven ? " / even steps" : " / uneven steps");
      CCNodeRGBA* n = node(c.from);
      CCAction* action = n->runAction(c.make());
      ASSERT_NE(action, nullptr) << name;
      // The first step is at action time 0, whatever its length.
      double T = 0;
      // This step starts the action and its length is deliberately not added to T: with the uneven
      // pattern 0.01 s pass here, yet the look must be that of time 0.
      director()->mainLoop((*pattern)[0]);
      expectLook(n, c.expected(0), name + " at 0");
      // Starts at 1 because entry 0 of the pattern was used for the starting step. The node's
      // action count ends the loop, so the engine, not the test, decides when the action is over.
      for (size_t i = 1; n->numberOfRunningActions() > 0; ++i) {
        // Stops the test instead of looping forever if an action does not finish. The longest row
        // needs about 30 even steps.
        ASSERT_LT(i, 1000u) << name;
        float dt = (*pattern)[i % pattern->size()];
        director()->mainLoop(dt);
        T += dt;
        // Around a step function the float sum may fall either side: skip exact boundaries.
        if (std::fabs(T - c.duration) > 1e-4)
          expectLook(n, c.expected(static_cast<float>(T)), name + " at " + std::to_string(T));
      }
      // Catches an action that ends too early. The small allowance covers the error of adding up
      // float steps.
      EXPECT_GE(T, c.duration - 1e-4) << name;
      expectExactLook(n, c.expected(c.duration), name + " at the end");
      n->removeFromParent();
    }
  }
}

// A long run makes small losses visible. 600 even steps are 10 s, or 3600 degrees; 600 uneven ones
// are 200 rounds of 0.26 s, so 52 s, or 18720 degrees. Dropping the time left over at the end of a
// 0.25 s pass would soon exceed the half degree allowed.
TEST_F(ActionTest, ARepeatForeverKeepsGoingAfterManySteps) {
  for (const auto* pattern : {&kEven, &kUneven}) {
    CCNodeRGBA* n = node(start());
    n->runAction(CCRepeatForever::create(CCRotateBy::create(0.25f, 90.f)));
    director()->mainLoop((*pattern)[0]);
    double T = 0;
    for (size_t i = 1; i <= 600; ++i) {
      float dt = (*pattern)[i % pattern->size()];
      director()->mainLoop(dt);
      T += dt;
    }
    // 360 degrees a second, with the time past each pass carried into the next.
    EXPECT_NEAR(n->getRotation(), 360 * T, 0.5) << T;
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    n->removeFromParent();
  }
}

// Records the engine frame and action time of each call.
class CallLog : public CCObject {
public:
  void a() { log("a"); }
  void b() { log("b"); }
  void c() { log("c"); }
  void withNode(CCNode* node) { log(node ? "node:" + node->getName() : "node:null"); }
  void withNodeAndInt(CCNode* node, int value) { log((node ? node->getName() : "null") + ":" + std::to_string(value)); }
  // The pointer is read as a zero-terminated string, so a test must pass text here and keep it
  // alive until the call has run.
  void withData(CCNode* node, void* data) {
    log((node ? node->getName() : "null") + ":" + static_cast<const char*>(data));
  }
  // Compares addresses without touching the object, so m_expected can stay a plain pointer that
  // holds no reference.
  void withObject(CCObject* object) { log(object == m_expected ? "object" : "other"); }
  void log(const std::string& what) {
    calls.push_back(what);
    // Kept in step with `calls`: frames[i] is the engine frame in which calls[i] was made.
    frames.push_back(CCDirector::sharedDirector()->getTotalFrames());
  }
  std::vector<std::string> calls;
  std::vector<unsigned int> frames;
  CCObject* m_expected = nullptr;
};

TEST_F(ActionTest, SequenceCallsFireInOrderInTheFrameTheyAreReached) {
  struct Case {
    const char* name;
    // The first length does not count towards action time. In the uneven case the later steps
    // reach 0.01, 0.06 and 0.26, so the fourth step (frame 3) passes both 0.1 and 0.2 and must
    // make both calls. In sixteenths, 0.125 and 0.25 are the first times past them, giving frames
    // 2 and 4.
    std::vector<float> steps;
    std::vector<int> frames;  // frame (counted from the first step, 0) of a, b, c
  };
  // a at once; b after a 0.1 s move; c after a further 0.1 s delay.
  const Case kCases[] = {
      {"uneven", {0.01f, 0.01f, 0.05f, 0.2f, 0.01f}, {0, 3, 3}},
      {"sixteenths", {0.0625f, 0.0625f, 0.0625f, 0.0625f, 0.0625f, 0.0625f}, {0, 2, 4}},
      {"long frame", {0.5f, 0.5f}, {0, 1, 1}},
  };
  for (const auto& c : kCases) {
    CallLog* log = new CallLog();
    CCNodeRGBA* n = node(start());
    n->runAction(CCSequence::create(CCCallFunc::create(log, callfunc_selector(CallLog::a)),
                                    CCMoveBy::create(0.1f, ccp(10, 0)),
                                    CCCallFunc::create(log, callfunc_selector(CallLog::b)), CCDelayTime::create(0.1f),
                                    CCCallFunc::create(log, callfunc_selector(CallLog::c)), nullptr));
    // Taken before stepping, this is the frame number the first step should report, so subtracting
    // it turns the logged frames into 0, 1, 2 and so on.
    const unsigned int first = director()->getTotalFrames() + 1;
    for (float dt : c.steps) director()->mainLoop(dt);
    // Must be an ASSERT: the loop below indexes three logged frames, which exist only if three
    // calls were made.
    ASSERT_EQ(log->calls, (std::vector<std::string>{"a", "b", "c"})) << c.name;
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(static_cast<int>(log->frames[i] - first), c.frames[i]) << c.name << " " << i;
    EXPECT_EQ(n->getPositionX(), 10.f) << c.name;
    n->removeFromParent();
    log->release();
  }
}

TEST_F(ActionTest, CallActionsPassNodeDataObjectAndInteger) {
  CallLog* log = new CallLog();
  CCObject* object = new CCObject();
  log->m_expected = object;
  // Static because the action carries a bare pointer to it: the text has to outlive the action.
  static char data[] = "payload";
  CCNodeRGBA* n = node(start());
  n->setName("card");
  // Call actions take no time, so the spawn makes all four calls in its first step, and the log is
  // expected in the order of the arguments.
  n->runAction(CCSpawn::create(CCCallFuncN::create(log, callfuncN_selector(CallLog::withNode)),
                               CCCallFuncND::create(log, callfuncND_selector(CallLog::withData), data),
                               CCCallFuncO::create(log, callfuncO_selector(CallLog::withObject), object),
                               CCCallFuncNI::create(log, callfuncNI_selector(CallLog::withNodeAndInt), 42), nullptr));
  object->release();  // the call action keeps its own reference
  step();
  EXPECT_EQ(log->calls, (std::vector<std::string>{"node:card", "card:payload", "object", "card:42"}));
  step(3);
  EXPECT_EQ(log->calls.size(), 4u) << "each call fires once";
  log->release();
}

// Records what the engine hands an interval action.
class IntervalRecorder : public CCActionInterval {
public:
  // Returns an autoreleased action. A test that reads the counters after the action has ended must
  // retain it first.
  static IntervalRecorder* create(float duration) {
    IntervalRecorder* r = new IntervalRecorder();
    r->initWithDuration(duration);
    r->autorelease();
    return r;
  }
  void startWithTarget(CCNode* target) override {
    CCActionInterval::startWithTarget(target);
    ++starts;
  }
  // Moves nothing: the progress values are the result, in the order the engine delivered them.
  void update(float t) override { ts.push_back(t); }
  void stop() override {
    ++stops;
    CCActionInterval::stop();
  }
  int starts = 0;
  int stops = 0;
  std::vector<float> ts;
};

TEST_F(ActionTest, ASubclassedIntervalActionSeesOneStartAndProgressFromZeroToOne) {
  for (float duration : {0.3f, 0.f}) {
    CCNodeRGBA* n = node(start());
    IntervalRecorder* r = IntervalRecorder::create(duration);
    // The manager lets go of the action when it finishes; this reference keeps the counters
    // readable afterwards.
    r->retain();
    n->runAction(r);
    // Forty steps of 1/60 s bring action time to 0.65 s, well past 0.3, so a second stop or an
    // update after the end would show up.
    step(40);
    EXPECT_EQ(r->starts, 1);
    EXPECT_EQ(r->stops, 1);
    ASSERT_FALSE(r->ts.empty());
    // A zero duration finishes at its first step with progress 1.
    EXPECT_EQ(r->ts.front(), duration > 0 ? 0.f : 1.f);
    EXPECT_EQ(r->ts.back(), 1.f);
    // Strictly rising, so a progress value delivered twice, such as a second 1 at the end, fails
    // too.
    for (size_t i = 1; i < r->ts.size(); ++i) EXPECT_GT(r->ts[i], r->ts[i - 1]);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    r->release();
  }
}

// The inner action records its own starts and stops. With a count of 0 it must not be started at
// all; with 3 it needs 0.15 s, and the 30 steps cover about 0.48 s.
TEST_F(ActionTest, RepeatCountsExactPasses) {
  for (unsigned int times : {0u, 1u, 3u}) {
    CCNodeRGBA* n = node(start());
    IntervalRecorder* r = IntervalRecorder::create(0.05f);
    r->retain();
    n->runAction(CCRepeat::create(r, times));
    step(30);
    EXPECT_EQ(r->starts, static_cast<int>(times)) << times;
    EXPECT_EQ(r->stops, static_cast<int>(times)) << times;
    // An exact comparison: each pass has to deliver precisely 1 once, even when a frame step runs
    // over the boundary between two passes.
    EXPECT_EQ(std::count(r->ts.begin(), r->ts.end(), 1.f), static_cast<long>(times)) << times;
    r->release();
  }
}

TEST_F(ActionTest, EasingCurvesAtStartMiddleAndEnd) {
  struct Case {
    const char* name;
    std::function<CCActionInterval*(CCActionInterval*)> wrap;
    // Progress the inner action should receive when the eased action is at 0.5.
    float mid;
  };
  const Case kCases[] = {
      {"sine in", [](CCActionInterval* a) { return CCEaseSineIn::create(a); }, 1 - std::cos(kPi / 4)},
      {"sine out", [](CCActionInterval* a) { return CCEaseSineOut::create(a); }, std::sin(kPi / 4)},
      {"sine in-out", [](CCActionInterval* a) { return CCEaseSineInOut::create(a); }, 0.5f},
      {"quadratic in", [](CCActionInterval* a) { return CCEaseIn::create(a, 2.f); }, 0.25f},
      {"quadratic out (rate 2)", [](CCActionInterval* a) { return CCEaseOut::create(a, 2.f); }, std::sqrt(0.5f)},
  };
  for (const auto& c : kCases) {
    IntervalRecorder* inner = IntervalRecorder::create(1.f);
    CCActionInterval* ease = c.wrap(inner);
    CCNodeRGBA* n = node(start());
    // Driven by hand instead of by the action manager, so that exactly three known progress values
    // go in and the recorder shows what the curve made of them.
    ease->startWithTarget(n);
    ease->update(0.f);
    ease->update(0.5f);
    ease->update(1.f);
    ASSERT_EQ(inner->ts.size(), 3u) << c.name;
    EXPECT_EQ(inner->ts[0], 0.f) << c.name;
    EXPECT_NEAR(inner->ts[1], c.mid, 1e-5) << c.name;
    EXPECT_EQ(inner->ts[2], 1.f) << c.name;
  }
  // The same check for the plain curve functions, without an action. The two kinds of quadratic
  // ease-out differ: the action with rate 2 gives the square root of 0.5, about 0.707, while the
  // function gives 1 - 0.25 = 0.75.
  struct Tween {
    const char* name;
    float (*fn)(float);
    float mid;
  };
  const Tween kTweens[] = {{"linear", tweenfunc::linear, 0.5f},
                           {"sine in", tweenfunc::sineEaseIn, 1 - std::cos(kPi / 4)},
                           {"sine out", tweenfunc::sineEaseOut, std::sin(kPi / 4)},
                           {"sine in-out", tweenfunc::sineEaseInOut, 0.5f},
                           {"quad in", tweenfunc::quadEaseIn, 0.25f},
                           {"quad out", tweenfunc::quadEaseOut, 0.75f},
                           {"quad in-out", tweenfunc::quadEaseInOut, 0.5f}};
  for (const auto& t : kTweens) {
    // Both ends are exact, unlike the middle, so that whatever is driven by a curve starts and
    // stops on its true values.
    EXPECT_EQ(t.fn(0.f), 0.f) << t.name;
    EXPECT_NEAR(t.fn(0.5f), t.mid, 1e-5) << t.name;
    EXPECT_EQ(t.fn(1.f), 1.f) << t.name;
  }
}

TEST_F(ActionTest, OrbitCameraTurnsTheEyeAroundTheZAngle) {
  CCNodeRGBA* n = node(start());
  // The card flip: from -180 by 90 degrees around the z angle, radius 1.
  CCOrbitCamera* orbit = CCOrbitCamera::create(0.1f, 1, 0, -180, 90, 0, 0);
  n->runAction(orbit);
  // The action ends with the third step below, and its angle is read after that.
  orbit->retain();
  director()->mainLoop(1.f / 60);
  EXPECT_FLOAT_EQ(orbit->getAngleZ(), -180);
  // Half of the 0.1 s duration, so half of the 90 degree turn: -180 + 45 = -135.
  director()->mainLoop(0.05f);
  EXPECT_NEAR(orbit->getAngleZ(), -135, 1e-3);
  director()->mainLoop(0.05f);
  EXPECT_FLOAT_EQ(orbit->getAngleZ(), -90);
  float x, y, z;
  n->getCamera()->getEyeXYZ(&x, &y, &z);
  // Z angle -90: the eye lies in the x-y plane on the negative x side.
  EXPECT_NEAR(x, -CCCamera::getZEye(), 1e-5);
  EXPECT_NEAR(y, 0, 1e-5);
  EXPECT_NEAR(z, 0, 1e-5);
  EXPECT_TRUE(n->getCamera()->isDirty());
  orbit->release();
}

// Shows sprite frames, as a sprite does.
class FrameNode : public CCNode, public CCSpriteFrameDisplay {
public:
  // Logs each frame it is handed, repeats included, so the test can count how often the animation
  // switched and not just see the last result.
  void setDisplayFrame(CCSpriteFrame* frame) override {
    shown.push_back(frame);
    m_current = frame;
  }
  CCSpriteFrame* displayFrame() override { return m_current; }
  std::vector<CCSpriteFrame*> shown;
  CCSpriteFrame* m_current = nullptr;
};

TEST_F(ActionTest, AnimateShowsEachFrameAtItsStartAndRestoresTheOriginal) {
  CCArray* frames = CCArray::create();
  for (int i = 0; i < 3; ++i) frames->addObject(CCSpriteFrame::createWithTexture(nullptr, CCRect(i * 10, 0, 10, 10)));
  CCSpriteFrame* original = CCSpriteFrame::createWithTexture(nullptr, CCRect(0, 0, 1, 1));
  // The test compares these pointers after several frames, so it holds its own references to the
  // frames and the original until the end.
  frames->retain();
  original->retain();
  CCAnimation* animation = CCAnimation::createWithSpriteFrames(frames, 0.1f);
  // Two loops make the action last 0.6 s, while getDuration() below still reports the 0.3 s of a
  // single pass.
  animation->setLoops(2);
  animation->setRestoreOriginalFrame(true);
  EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
  FrameNode* n = new FrameNode();
  // Set before the action starts, because this is the frame displayFrame() reports then and the
  // one to be restored at the end.
  n->m_current = original;
  m_scene->addChild(n);
  n->runAction(CCAnimate::create(animation));
  // (step, shown so far): frames start at 0, 0.1 and 0.2 of each 0.3 s pass.
  const std::pair<float, size_t> kSteps[] = {{0.01f, 1},  // 0: the first frame
                                             {0.12f, 2},  // 0.12: the second
                                             {0.13f, 3},  // 0.25: the third
                                             {0.2f, 5},   // 0.45: the second pass, first and second
                                             {0.3f, 7}};  // the end: the third, then the original again
  // The first length again leaves action time at 0. A long step must not swallow frames: going
  // from 0.25 to 0.45 crosses the starts at 0.3 and 0.4, so two frames are added, and the last
  // step adds the one due at 0.5 plus the original.
  for (const auto& s : kSteps) {
    director()->mainLoop(s.first);
    EXPECT_EQ(n->shown.size(), s.second) << s.first;
  }
  // The first six entries are two passes over the three frames; the seventh is the restored
  // original, checked on its own below.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(n->shown[i], frames->objectAtIndex(i % 3)) << i;
  EXPECT_EQ(n->shown.back(), original);
  n->release();
  frames->release();
  original->release();
}

// Counts the calls a call action makes, with the frame step each came on.
class StepCounter : public CCObject {
public:
  void hit() { calledAt = step; }
  // The test raises `step` before it runs a frame, so steps count from 1 and a calledAt of 0 means
  // the call has not come.
  int step = 0, calledAt = 0;
};

TEST_F(ActionTest, LongIntervalsEndOnTheFrameTheirDurationNames) {
  // At 1/60 s steps the first step (step 1) is at time 0, so d seconds end on step d * 60 + 1,
  // and a call after the move runs in that same step.
  struct Case {
    float duration;
    int endStep;
  };
  // Adding 1/60 hundreds of times in floating point can land just short of the duration, which
  // would delay the end by one step. The longer rows, up to 600 additions, are there to show such
  // a slip.
  const Case kCases[] = {{0.5f, 31}, {0.8f, 49}, {1.f, 61}, {2.5f, 151}, {10.f, 601}};
  for (const Case& c : kCases) {
    CCNodeRGBA* n = node(start());
    StepCounter* counter = new StepCounter();
    n->runAction(CCSequence::create(CCMoveBy::create(c.duration, ccp(100, 0)),
                                    CCCallFunc::create(counter, callfunc_selector(StepCounter::hit)), nullptr));
    int movedAt = 0;
    // The limit is far above the largest expected step, 601, and turns an action that does not end
    // into a failed comparison instead of a hang.
    while (n->numberOfRunningActions() > 0 && counter->step < 2000) {
      ++counter->step;
      director()->mainLoop(1.f / 60);
      // Keeps the first step at which the node stands on exactly 100; a move that merely came
      // close would leave movedAt at 0.
      if (movedAt == 0 && n->getPositionX() == 100.f) movedAt = counter->step;
    }
    EXPECT_EQ(movedAt, c.endStep) << c.duration << " s: the move reached its end";
    EXPECT_EQ(counter->calledAt, c.endStep) << c.duration << " s: the call after it";
    EXPECT_EQ(counter->step, c.endStep) << c.duration << " s: the sequence ended";
    n->removeFromParent();
    counter->release();
  }
}

}  // namespace
