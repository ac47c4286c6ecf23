// A layer node and its input registrations.
#include "engine/core/tree/CCLayer.h"

#include "engine/core/director/CCDirector.h"

namespace cocos2d {

namespace {
CCDirector* director() { return CCDirector::sharedDirector(); }
}  // namespace

CCLayer* CCLayer::create() {
  CCLayer* layer = new CCLayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// The position names the layer's lower-left corner, while scaling and rotation still turn about
// its middle. The size is not known yet; init sets it, and setContentSize then works out the
// anchor in points.
CCLayer::CCLayer() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer::~CCLayer() {
  // Only a layer deleted while still registered (never in a running tree, which retains it).
  if (m_bTouchRegistered) director()->getTouchDispatcher()->removeDelegate(this);
  if (m_bKeypadEnabled) CCKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool CCLayer::init() {
  setContentSize(director()->getWinSize());
  return true;
}

void CCLayer::registerWithTouchDispatcher() {
  CCTouchDispatcher* dispatcher = director()->getTouchDispatcher();
  if (m_eTouchMode == kCCTouchesAllAtOnce)
    dispatcher->addStandardDelegate(this, m_nTouchPriority);
  else
    dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
}

void CCLayer::addTouch() {
  // The flag keeps the layer in the dispatcher at most once. Without a dispatcher it stays false,
  // so a later enter tries again.
  if (m_bTouchRegistered || !director()->getTouchDispatcher()) return;
  registerWithTouchDispatcher();
  m_bTouchRegistered = true;
}

void CCLayer::removeTouch() {
  if (!m_bTouchRegistered) return;
  // Cleared before the dispatcher is called, so a nested call returns at once.
  m_bTouchRegistered = false;
  if (CCTouchDispatcher* dispatcher = director()->getTouchDispatcher()) dispatcher->removeDelegate(this);
}

void CCLayer::setTouchEnabled(bool enabled) {
  if (m_bTouchEnabled == enabled) return;
  m_bTouchEnabled = enabled;
  // Outside a running scene only the wish is recorded; onEnter acts on it. The accelerometer and
  // keypad setters work the same way.
  if (!isRunning()) return;
  if (enabled)
    addTouch();
  else
    removeTouch();
}

void CCLayer::setTouchMode(ccTouchesMode mode) {
  if (m_eTouchMode == mode) return;
  m_eTouchMode = mode;
  // Registered again in the new mode.
  if (m_bTouchRegistered) {
    // Removal has to come first: it clears the registered flag, and addTouch does nothing while
    // that is set.
    removeTouch();
    addTouch();
  }
}

void CCLayer::setTouchPriority(int priority) {
  if (m_nTouchPriority == priority) return;
  m_nTouchPriority = priority;
  // Before registration the number is just stored, and registerWithTouchDispatcher passes it on
  // later.
  if (m_bTouchRegistered) director()->getTouchDispatcher()->setPriority(priority, this);
}

void CCLayer::setAccelerometerEnabled(bool enabled) {
  if (m_bAccelerometerEnabled == enabled) return;
  m_bAccelerometerEnabled = enabled;
  if (!isRunning()) return;
  CCAccelerometer* accelerometer = director()->getAccelerometer();
  if (!accelerometer) return;
  // There is a single delegate, so switching on takes the readings from whoever had them.
  // Switching off clears the delegate only if it is still this layer, leaving another layer's
  // claim alone.
  if (enabled)
    accelerometer->setDelegate(this);
  else if (accelerometer->getDelegate() == this)
    accelerometer->setDelegate(nullptr);
}

void CCLayer::setAccelerometerInterval(double interval) {
  // An interval given while the accelerometer is disabled is dropped, not remembered, so enable it
  // first.
  if (!m_bAccelerometerEnabled) return;
  if (CCAccelerometer* accelerometer = director()->getAccelerometer())
    accelerometer->setAccelerometerInterval(static_cast<float>(interval));
}

void CCLayer::setKeypadEnabled(bool enabled) {
  if (m_bKeypadEnabled == enabled) return;
  m_bKeypadEnabled = enabled;
  if (!isRunning()) return;
  if (enabled)
    director()->getKeypadDispatcher()->addDelegate(this);
  else
    director()->getKeypadDispatcher()->removeDelegate(this);
}

void CCLayer::onEnter() {
  CCNode::onEnter();
  // After the children: a layer inside this one, drawn over it, is served first at the same
  // priority.
  if (m_bTouchEnabled) addTouch();
  // Of several layers with the accelerometer enabled, the last one to reach this line gets the
  // readings.
  if (m_bAccelerometerEnabled && director()->getAccelerometer()) director()->getAccelerometer()->setDelegate(this);
  if (m_bKeypadEnabled) director()->getKeypadDispatcher()->addDelegate(this);
}

void CCLayer::onExit() {
  // Only the registrations are undone. The enabled flags keep their values, so the layer registers
  // again when it next enters.
  removeTouch();
  CCAccelerometer* accelerometer = director()->getAccelerometer();
  // Another layer may have become the delegate since this one entered, and its claim must survive
  // this exit.
  if (m_bAccelerometerEnabled && accelerometer && accelerometer->getDelegate() == this)
    accelerometer->setDelegate(nullptr);
  if (m_bKeypadEnabled) director()->getKeypadDispatcher()->removeDelegate(this);
  CCNode::onExit();
}

void CCLayer::onEnterTransitionDidFinish() {
  // A transition may have given the readings to the scene it replaced.
  if (m_bAccelerometerEnabled && director()->getAccelerometer()) director()->getAccelerometer()->setDelegate(this);
  CCNode::onEnterTransitionDidFinish();
}

}  // namespace cocos2d
