// The scene-graph node.
#include "engine/core/tree/CCNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/actions/CCActionManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/tree/CCCamera.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/shaders/CCGLProgram.h"

namespace cocos2d {

namespace {
// Breaks ties between siblings with equal z order. It grows with each attach and reorder, so a
// higher number means placed later.
unsigned int g_globalOrderOfArrival = 1;

// The children held by the visits under way on this thread, each visit's after its caller's:
// a frame's walk allocates nothing once this has grown to the tree's depth and breadth.
std::vector<CCNode*>& visitStack() {
  thread_local std::vector<CCNode*> stack;
  return stack;
}

// Calls `fn` on each child; the array is held and re-measured, as handlers may change it.
void forEachChild(CCArray* children, void (CCNode::*fn)()) {
  if (!children) return;
  children->retain();
  for (unsigned int i = 0; i < children->count(); ++i) (static_cast<CCNode*>(children->objectAtIndex(i))->*fn)();
  children->release();
}
}  // namespace

CCNode* CCNode::create() {
  CCNode* node = new CCNode();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

CCNode::CCNode() {
  // The director must already have a scheduler and an action manager, as both are used without a
  // null test. The node retains them, so they are still there for its destructor.
  CCDirector* director = CCDirector::sharedDirector();
  m_pScheduler = director->getScheduler();
  m_pScheduler->retain();
  m_pActionManager = director->getActionManager();
  m_pActionManager->retain();
}

CCNode::~CCNode() {
  if (m_pScheduler) {
    // The scheduler and the action manager know this node by its pointer, so its entries go before
    // the memory does.
    m_pScheduler->unscheduleAllForTarget(this);
    m_pScheduler->release();
  }
  if (m_pActionManager) {
    m_pActionManager->removeAllActionsFromTarget(this);
    m_pActionManager->release();
  }
  CC_SAFE_RELEASE(m_pCamera);
  CC_SAFE_RELEASE(m_pShaderProgram);
  CC_SAFE_RELEASE(m_pUserObject);
  if (m_pChildren) {
    // Children outlive this node only through their own references: cut the links first.
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object) { static_cast<CCNode*>(object)->setParent(nullptr); }
    m_pChildren->release();
  }
}

// The short forms keep the z order and tag the child already has. They test for null themselves
// because the arguments are read before the full form can reject the child.
void CCNode::addChild(CCNode* child) { addChild(child, child ? child->m_nZOrder : 0, child ? child->m_nTag : 0); }

void CCNode::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child ? child->m_nTag : 0); }

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
  if (!child) return;
  if (child->m_pParent) {
    // The child stays with its present parent; to move it, remove it there first.
    CCLog("CCNode::addChild: the child already has a parent");
    return;
  }
  if (child == this) return;
  attachChild(child, zOrder, tag);
  // Entered only after it is fully attached, so its handlers see their parent, tag and order.
  // Under a parent that is not running, the child waits for the parent's own onEnter.
  if (m_bRunning) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void CCNode::attachChild(CCNode* child, int zOrder, int tag) {
  // The array is created with the first child, so a null m_pChildren is the normal state of a leaf
  // and is tested for throughout.
  if (!m_pChildren) {
    m_pChildren = new CCArray();
    m_pChildren->initWithCapacity(4);
  }
  insertChild(child, zOrder);
  child->m_nTag = tag;
  child->setParent(this);
  // Asked once per attachment and stored; nodeToParentTransform and getPositionInWorld read the
  // stored answer.
  child->m_bPlacedFromParentAnchor = placesChildFromAnchor(child);
  child->m_uOrderOfArrival = g_globalOrderOfArrival++;
}

void CCNode::removeChildForReattach(CCNode* child) {
  // Neither exit handlers nor cleanup run, so the child remains running with its actions and
  // schedules while it changes parents. The caller needs its own reference, as the array gives up
  // its one here.
  if (!child || !m_pChildren || !m_pChildren->containsObject(child)) return;
  child->setParent(nullptr);
  m_pChildren->removeObject(child);
}

void CCNode::addChildForReattach(CCNode* child, int zOrder, int tag) {
  if (!child || child == this) return;
  if (child->m_pParent) {
    CCLog("CCNode::addChildForReattach: the child already has a parent");
    return;
  }
  // Counterpart of removeChildForReattach: it does not call the enter handlers, even when this
  // node is running.
  attachChild(child, zOrder, tag);
}

void CCNode::setGlobalZOrderRecursively(float globalZOrder) {
  setGlobalZOrder(globalZOrder);
  if (!m_pChildren) return;
  for (CCObject* object : m_pChildren->data()) static_cast<CCNode*>(object)->setGlobalZOrderRecursively(globalZOrder);
}

void CCNode::insertChild(CCNode* child, int zOrder) {
  // The child is appended at the end, and sorting waits until the next visit, so adding many
  // children costs one sort.
  m_bReorderChildDirty = true;
  m_pChildren->addObject(child);
  child->m_nZOrder = zOrder;
}

// Looks at direct children only and returns the first match in array order when several share the
// tag.
CCNode* CCNode::getChildByTag(int tag) const {
  if (!m_pChildren) return nullptr;
  for (CCObject* object : m_pChildren->data()) {
    CCNode* node = static_cast<CCNode*>(object);
    if (node->m_nTag == tag) return node;
  }
  return nullptr;
}

CCNode* CCNode::getChildByName(const std::string& name) const {
  if (!m_pChildren) return nullptr;
  for (CCObject* object : m_pChildren->data()) {
    CCNode* node = static_cast<CCNode*>(object);
    if (node->m_strName == name) return node;
  }
  return nullptr;
}

unsigned int CCNode::getChildrenCount() const { return m_pChildren ? m_pChildren->count() : 0; }

bool CCNode::containsChild(const CCNode* node) const {
  return node && m_pChildren && m_pChildren->containsObject(node);
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
  if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
  if (!child || !m_pChildren) return;
  if (m_pChildren->containsObject(child)) detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
  CCNode* child = getChildByTag(tag);
  if (child) removeChild(child, cleanup);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
  if (!m_pChildren || m_pChildren->count() == 0) return;
  // Detach from a copy: exit handlers may touch this node's children.
  CCArray* children = m_pChildren;
  // With the field cleared, a handler that removes a child finds nothing to remove, and one that
  // adds a child starts a new array, which outlasts this call.
  m_pChildren = nullptr;
  for (CCObject* object : children->data()) {
    CCNode* child = static_cast<CCNode*>(object);
    // The old array still holds each child here, and its parent link stays until exit and cleanup
    // are done.
    if (m_bRunning) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
  }
  // A walk in progress holds the array: empty it so the walk stops at the removed children.
  children->removeAllObjects();
  // Gives up the reference that m_pChildren held before it was cleared.
  children->release();
}

void CCNode::detachChild(CCNode* child, bool cleanup) {
  // Keep the child alive through its exit handlers.
  child->retain();
  // One removed again from inside its own removal (an action's destructor in its clean-up
  // taking it off) has exited already.
  if (m_bRunning && child->m_bRunning) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup, the actions and schedules that onExit paused are kept and resume when the
  // child enters again.
  if (cleanup) child->cleanup();
  child->setParent(nullptr);
  // The array may be gone by now, since a handler that removes all children sets it to null.
  if (m_pChildren) m_pChildren->removeObject(child);
  child->release();
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
  if (!child || !containsChild(child)) return;
  m_bReorderChildDirty = true;
  // A new arrival number is given even when the z order stays the same, so the child moves in
  // front of its siblings at that z order.
  child->m_uOrderOfArrival = g_globalOrderOfArrival++;
  child->m_nZOrder = zOrder;
}

void CCNode::setZOrder(int zOrder) {
  // With a parent, the change has to go through it to mark its children for sorting. Without one,
  // the value is stored and the short addChild uses it later.
  if (m_pParent)
    m_pParent->reorderChild(this, zOrder);
  else
    m_nZOrder = zOrder;
}

void CCNode::sortAllChildren() {
  if (!m_bReorderChildDirty || !m_pChildren) return;
  auto& data = m_pChildren->data();
  // Orders by z, then by arrival: (z 0, arrival 5), (z -1, arrival 9), (z 0, arrival 3) become
  // arrivals 9, 3, 5.
  std::stable_sort(data.begin(), data.end(), [](CCObject* a, CCObject* b) {
    const CCNode* na = static_cast<const CCNode*>(a);
    const CCNode* nb = static_cast<const CCNode*>(b);
    if (na->m_nZOrder != nb->m_nZOrder) return na->m_nZOrder < nb->m_nZOrder;
    return na->m_uOrderOfArrival < nb->m_uOrderOfArrival;
  });
  m_bReorderChildDirty = false;
}

void CCNode::setUserObject(CCObject* object) {
  // Retained before the old one is released, so setting the same object again cannot free it.
  CC_SAFE_RETAIN(object);
  CC_SAFE_RELEASE(m_pUserObject);
  m_pUserObject = object;
}

// Only this node's local matrix is cached. World matrices are built from the parent chain on
// demand, so no descendant has to be told.
void CCNode::markTransformDirty() { m_bTransformDirty = true; }

void CCNode::setPosition(const CCPoint& position) {
  m_obPosition = position;
  markTransformDirty();
}

void CCNode::getPosition(float* x, float* y) const {
  if (x) *x = m_obPosition.x;
  if (y) *y = m_obPosition.y;
}

void CCNode::setAnchorPoint(const CCPoint& anchor) {
  m_obAnchorPoint = anchor;
  // Size 200 x 100 with anchor (0.5, 0.5) gives (100, 50). setContentSize repeats this product, so
  // the two stay in step whichever changes.
  m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * anchor.x, m_obContentSize.height * anchor.y);
  markTransformDirty();
}

void CCNode::setContentSize(const CCSize& size) {
  m_obContentSize = size;
  m_obAnchorPointInPoints = CCPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
  markTransformDirty();
}

void CCNode::setScale(float scale) {
  m_fScaleX = m_fScaleY = scale;
  markTransformDirty();
}

void CCNode::setScaleX(float scaleX) {
  m_fScaleX = scaleX;
  markTransformDirty();
}

void CCNode::setScaleY(float scaleY) {
  m_fScaleY = scaleY;
  markTransformDirty();
}

void CCNode::setRotation(float degrees) {
  m_fRotation = degrees;
  markTransformDirty();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore) {
  m_bIgnoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

// The result is in the parent's coordinates and covers this node's own content size, not its
// children.
CCRect CCNode::boundingBox() const {
  CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
  return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

CCAffineTransform CCNode::nodeToParentTransform() const {
  CCAffineTransform t = localTransform();
  // Read live: the parent's anchor point or size may change after the child was placed.
  if (m_bPlacedFromParentAnchor && m_pParent) {
    // Added to the returned copy and not to the cached matrix, because a change in the parent does
    // not mark this node dirty.
    const CCPoint& origin = m_pParent->getAnchorPointInPoints();
    t.tx += origin.x;
    t.ty += origin.y;
  }
  return t;
}

CCPoint CCNode::getPositionInWorld() const {
  if (!m_pParent) return m_obPosition;
  CCPoint at = m_obPosition;
  // The same shift that nodeToParentTransform applies, here for the position point alone.
  if (m_bPlacedFromParentAnchor) at = at + m_pParent->getAnchorPointInPoints();
  return m_pParent->convertToWorldSpace(at);
}

CCAffineTransform CCNode::localTransform() const {
  if (!m_bTransformDirty) return m_sTransform;
  // position + R * S * (p - anchor); rotation is clockwise in degrees.
  float x = m_obPosition.x;
  float y = m_obPosition.y;
  if (m_bIgnoreAnchorPointForPosition) {
    // The position then means the unscaled, unrotated lower-left corner. With position (0, 0) and
    // anchor (100, 50), scale 1 gives tx = 100 - 100 = 0, and scale 2 gives tx = 100 - 200 = -100,
    // so the node grows about its anchor.
    x += m_obAnchorPointInPoints.x;
    y += m_obAnchorPointInPoints.y;
  }
  float c = 1.f, s = 0.f;
  if (m_fRotation != 0.f) {
    // Negated because a positive mathematical angle turns counter-clockwise with y up. For 90
    // degrees c is 0 and s is -1, so the point (1, 0) lands on (0, -1).
    float radians = -CC_DEGREES_TO_RADIANS(m_fRotation);
    c = std::cos(radians);
    s = std::sin(radians);
  }
  CCAffineTransform t;
  t.a = c * m_fScaleX;
  t.b = s * m_fScaleX;
  t.c = -s * m_fScaleY;
  t.d = c * m_fScaleY;
  const CCPoint& ap = m_obAnchorPointInPoints;
  // Chosen so that the anchor, once scaled and rotated, lands exactly on (x, y).
  t.tx = x - (t.a * ap.x + t.c * ap.y);
  t.ty = y - (t.b * ap.x + t.d * ap.y);
  m_sTransform = t;
  m_bTransformDirty = false;
  return t;
}

CCAffineTransform CCNode::parentToNodeTransform() const { return CCAffineTransformInvert(nodeToParentTransform()); }

CCAffineTransform CCNode::nodeToWorldTransform() const {
  CCAffineTransform t = nodeToParentTransform();
  // Applied from the inside out: this node's matrix first, then each ancestor's up to the root.
  // Nothing is cached, so the cost grows with depth.
  for (const CCNode* p = m_pParent; p; p = p->m_pParent) t = CCAffineTransformConcat(t, p->nodeToParentTransform());
  return t;
}

CCAffineTransform CCNode::worldToNodeTransform() const { return CCAffineTransformInvert(nodeToWorldTransform()); }

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) const {
  return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) const {
  return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) const {
  // The AR forms measure from the anchor point instead of the node's lower-left corner.
  return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) const {
  return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

void CCNode::onEnter() {
  // Set before the children are walked, so that a child added by one of their handlers is entered
  // by addChild.
  m_bRunning = true;
  resumeSchedulerAndActions();
  if (!m_pChildren) return;
  // Children added by an enter handler are entered by addChild itself.
  CCArray* children = m_pChildren;
  children->retain();
  for (unsigned int i = 0; i < children->count(); ++i) {
    CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
    // Skips a child that addChild has already entered during this walk, which would otherwise
    // enter twice.
    if (!child->m_bRunning) child->onEnter();
  }
  children->release();
}

void CCNode::onEnterTransitionDidFinish() { forEachChild(m_pChildren, &CCNode::onEnterTransitionDidFinish); }

void CCNode::onExitTransitionDidStart() { forEachChild(m_pChildren, &CCNode::onExitTransitionDidStart); }

void CCNode::onExit() {
  // Paused, not removed: entering again resumes them, while cleanup is what drops them for good.
  pauseSchedulerAndActions();
  m_bRunning = false;
  if (!m_pChildren) return;
  CCArray* children = m_pChildren;
  children->retain();
  for (unsigned int i = 0; i < children->count(); ++i) {
    CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
    if (child->m_bRunning) child->onExit();
  }
  children->release();
}

void CCNode::cleanup() {
  // A stopped action's destructor may drop every other hold on this node (its parent emptied,
  // the action manager letting go): it stays alive until its subtree is cleaned up.
  retain();
  stopAllActions();
  unscheduleAllSelectors();
  forEachChild(m_pChildren, &CCNode::cleanup);
  release();
}

void CCNode::visit() {
  if (!m_bVisible) return;
  // Runs before this node or its children draw, so that queued drawing ends up beneath them. An
  // invisible node returns earlier and hides its whole subtree.
  drawQueuedBelow();
  if (!m_pChildren || m_pChildren->count() == 0) {
    draw();
    return;
  }
  // Must come before the children are copied to the stack, as the copy is walked in order and the
  // split below expects negative z orders first.
  sortAllChildren();
  // Handlers may add or remove children (this node's or their own) during the walk: the
  // children present when it began are held and visited, each while it is still attached.
  // They are held on the walk's stack (nested walks above them, by index, as it may grow).
  std::vector<CCNode*>& held = visitStack();
  const size_t first = held.size();
  for (unsigned int k = 0; k < m_pChildren->count(); ++k) {
    CCNode* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(k));
    child->retain();
    held.push_back(child);
  }
  const size_t end = held.size();
  size_t i = first;
  // Children with negative z order draw behind this node, the rest in front: with z orders -1, 0
  // and 2, the first is visited, then draw() runs, then the other two.
  for (; i < end && held[i]->m_nZOrder < 0; ++i)
    if (held[i]->m_pParent == this) held[i]->visit();
  draw();
  for (; i < end; ++i)
    if (held[i]->m_pParent == this) held[i]->visit();
  // References are dropped only after the whole walk, so a child removed by a handler is still
  // valid when its parent link is tested.
  for (size_t k = first; k < end; ++k) held[k]->release();
  // Cuts the stack back to where this visit began, leaving the caller's entries untouched; the
  // capacity stays for the next frame.
  held.resize(first);
}

void CCNode::setScheduler(CCScheduler* scheduler) {
  if (scheduler == m_pScheduler) return;
  if (m_pScheduler) {
    // Schedules are dropped with the old scheduler, not carried over; whoever needs them must
    // schedule again.
    m_pScheduler->unscheduleAllForTarget(this);
    m_pScheduler->release();
  }
  m_pScheduler = scheduler;
  CC_SAFE_RETAIN(m_pScheduler);
}

bool CCNode::isScheduled(SEL_SCHEDULE selector) const {
  return m_pScheduler && m_pScheduler->isScheduled(selector, const_cast<CCNode*>(this));
}

void CCNode::scheduleUpdateWithPriority(int priority) {
  // The last argument starts the update paused while the node is not running, and onEnter resumes
  // it. schedule and runAction do the same.
  if (m_pScheduler) m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() {
  if (m_pScheduler) m_pScheduler->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
  if (m_pScheduler) m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void CCNode::unschedule(SEL_SCHEDULE selector) {
  if (m_pScheduler) m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() {
  if (m_pScheduler) m_pScheduler->unscheduleAllForTarget(this);
}

void CCNode::resumeSchedulerAndActions() {
  if (m_pScheduler) m_pScheduler->resumeTarget(this);
  if (m_pActionManager) m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
  if (m_pScheduler) m_pScheduler->pauseTarget(this);
  if (m_pActionManager) m_pActionManager->pauseTarget(this);
}

void CCNode::setShaderProgram(CCGLProgram* program) {
  if (program == m_pShaderProgram) return;
  CC_SAFE_RETAIN(program);
  CC_SAFE_RELEASE(m_pShaderProgram);
  m_pShaderProgram = program;
}

void CCNode::FlushDraw() { CCBatchNodeMgr::GetInstance()->FlushDraw(); }

void CCNode::drawQueuedBelow() {
  // Only nodes flagged as covering the scene flush here; for others the queue is left as it is.
  if (m_bCoversScene) CCBatchNodeMgr::GetInstance()->FlushCovered();
}

CCCamera* CCNode::getCamera() {
  // Created on first use. The reference from new belongs to this node and is released in its
  // destructor, so callers must not release it.
  if (!m_pCamera) m_pCamera = new CCCamera();
  return m_pCamera;
}

void CCNode::setActionManager(CCActionManager* actionManager) {
  if (actionManager == m_pActionManager) return;
  // Stops the actions while the old manager is still set, as they are not moved to the new one.
  stopAllActions();
  CC_SAFE_RETAIN(actionManager);
  CC_SAFE_RELEASE(m_pActionManager);
  m_pActionManager = actionManager;
}

CCAction* CCNode::runAction(CCAction* action) {
  // The action is returned either way, so a non-null result does not mean that it was started.
  if (!action || !m_pActionManager) return action;
  m_pActionManager->addAction(action, this, !m_bRunning);
  return action;
}

void CCNode::stopAllActions() {
  if (m_pActionManager) m_pActionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action) {
  if (m_pActionManager) m_pActionManager->removeAction(action);
}

void CCNode::stopActionByTag(int tag) {
  if (m_pActionManager) m_pActionManager->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag) {
  return m_pActionManager ? m_pActionManager->getActionByTag(tag, this) : nullptr;
}

unsigned int CCNode::numberOfRunningActions() {
  return m_pActionManager ? m_pActionManager->numberOfRunningActionsInTarget(this) : 0;
}

}  // namespace cocos2d
