// The scene-graph node: children ordered by z-order then arrival, tags and names, visibility,
// enter/exit notifications, scheduling helpers and the node-to-world transform.
#pragma once

#include <string>

#include "engine/core/base/CCAffineTransform.h"
#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"
#include "engine/core/director/CCScheduler.h"

namespace cocos2d {

class CCAction;
class CCActionManager;
class CCArray;
class CCCamera;
class CCGLProgram;

// Tag of a node that has none.
static const int kCCNodeTagInvalid = -1;

class CCNode : public CCObject {
public:
  static CCNode* create();

  CCNode();
  ~CCNode() override;

  virtual bool init() { return true; }

  // --- children
  virtual void addChild(CCNode* child);
  virtual void addChild(CCNode* child, int zOrder);
  // A child that already has a parent is refused (logged).
  virtual void addChild(CCNode* child, int zOrder, int tag);
  // First direct child with the tag / name; null when none.
  CCNode* getChildByTag(int tag) const;
  CCNode* getChildByName(const std::string& name) const;
  // The children array (null until the first child), sorted when `sortAllChildren` ran.
  CCArray* getChildren() const { return m_pChildren; }
  unsigned int getChildrenCount() const;
  // Whether `node` is a direct child.
  bool containsChild(const CCNode* node) const;
  CCNode* getParent() const { return m_pParent; }
  // A new parent (or none) also ends placement from the old parent's anchor point.
  virtual void setParent(CCNode* parent) {
    if (parent != m_pParent) m_bPlacedFromParentAnchor = false;
    m_pParent = parent;
  }
  // Whether this child's position counts from its parent's anchor point rather than from its
  // lower-left corner (the children and extra nodes of a widget that is not a panel). Set when
  // the node is attached (placesChildFromAnchor of the parent); kept until it changes parent.
  void setPlacedFromParentAnchor(bool placed) { m_bPlacedFromParentAnchor = placed; }
  bool isPlacedFromParentAnchor() const { return m_bPlacedFromParentAnchor; }
  // The world point of the node's position (for a node that counts its position from its
  // parent's anchor point, too); the position itself without a parent.
  CCPoint getPositionInWorld() const;

  virtual void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(CCNode* child) { removeChild(child, true); }
  virtual void removeChild(CCNode* child, bool cleanup);
  virtual void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  // Moves a child between parents without exit/enter or clean-up: its actions, schedules
  // and running state stay. The caller holds a reference across the two calls.
  virtual void removeChildForReattach(CCNode* child);
  virtual void addChildForReattach(CCNode* child) { addChildForReattach(child, child ? child->m_nZOrder : 0); }
  virtual void addChildForReattach(CCNode* child, int zOrder) {
    addChildForReattach(child, zOrder, child ? child->m_nTag : 0);
  }
  virtual void addChildForReattach(CCNode* child, int zOrder, int tag);
  // Changes a child's z-order; it then counts as the newest arrival of that z-order.
  virtual void reorderChild(CCNode* child, int zOrder);
  // Orders the children by z-order, then arrival, when an order changed since the last sort.
  virtual void sortAllChildren();

  // --- identity
  virtual void setZOrder(int zOrder);
  int getZOrder() const { return m_nZOrder; }
  // Drawing order across the whole scene for the batch drawer (an addition of this engine
  // build); 0 by default. The recursive form sets the node and all its descendants.
  virtual void setGlobalZOrder(float globalZOrder) { m_fGlobalZOrder = globalZOrder; }
  void setGlobalZOrderRecursively(float globalZOrder);
  float getGlobalZOrder() const { return m_fGlobalZOrder; }
  // A node that covers the scene drawn before it (a pop-up's backdrop): the deferred drawing
  // the walk queued before it, at its global z-order or below and under the same clipping,
  // runs before the node is drawn instead of over it at the frame's end. Off by default.
  void setCoversScene(bool covers) { m_bCoversScene = covers; }
  bool coversScene() const { return m_bCoversScene; }
  unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }
  virtual void setTag(int tag) { m_nTag = tag; }
  int getTag() const { return m_nTag; }
  virtual void setName(const std::string& name) { m_strName = name; }
  const std::string& getName() const { return m_strName; }
  void setUserData(void* data) { m_pUserData = data; }
  void* getUserData() const { return m_pUserData; }
  // Retained.
  void setUserObject(CCObject* object);
  CCObject* getUserObject() const { return m_pUserObject; }
  void setUserDataInt(unsigned int value) { m_uUserDataInt = value; }
  unsigned int getUserDataInt() const { return m_uUserDataInt; }

  // --- geometry (points; rotation in degrees, clockwise)
  virtual void setPosition(const CCPoint& position);
  void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
  const CCPoint& getPosition() const { return m_obPosition; }
  void getPosition(float* x, float* y) const;
  void setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
  void setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
  float getPositionX() const { return m_obPosition.x; }
  float getPositionY() const { return m_obPosition.y; }
  virtual void setAnchorPoint(const CCPoint& anchor);
  const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
  const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
  virtual void setContentSize(const CCSize& size);
  // Virtual: a node whose drawn extent is held elsewhere (the rich text's laid-out container)
  // answers with that.
  virtual const CCSize& getContentSize() const { return m_obContentSize; }
  virtual void setScale(float scale);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The x scale; meaningful when both scales are equal.
  float getScale() const { return m_fScaleX; }
  float getScaleX() const { return m_fScaleX; }
  float getScaleY() const { return m_fScaleY; }
  virtual void setRotation(float degrees);
  float getRotation() const { return m_fRotation; }
  // When set, the position is the node's bottom-left corner instead of its anchor.
  virtual void ignoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
  virtual void setVisible(bool visible) { m_bVisible = visible; }
  bool isVisible() const { return m_bVisible; }

  // The node's rectangle in its parent's space.
  CCRect boundingBox() const;

  virtual CCAffineTransform nodeToParentTransform() const;
  CCAffineTransform parentToNodeTransform() const;
  CCAffineTransform nodeToWorldTransform() const;
  CCAffineTransform worldToNodeTransform() const;
  CCPoint convertToNodeSpace(const CCPoint& worldPoint) const;
  CCPoint convertToWorldSpace(const CCPoint& nodePoint) const;
  // The same, with node points relative to the anchor point.
  CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint) const;
  CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint) const;

  // The node's camera, made on first use (the orbit-camera action moves it).
  CCCamera* getCamera();

  // --- actions, on the director's action manager (paused while the node is not running)
  virtual void setActionManager(CCActionManager* actionManager);
  CCActionManager* getActionManager() const { return m_pActionManager; }
  // Returns the action.
  CCAction* runAction(CCAction* action);
  void stopAllActions();
  void stopAction(CCAction* action);
  void stopActionByTag(int tag);
  CCAction* getActionByTag(int tag);
  unsigned int numberOfRunningActions();

  // --- life in a running scene
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops the actions and everything scheduled for the node, then its children in order.
  virtual void cleanup();
  bool isRunning() const { return m_bRunning; }

  // --- drawing: children below zero, the node itself, then the other children. Headless
  // drawing does nothing; the walk (ordering, visibility, hooks) is the same.
  virtual void visit();
  virtual void draw() {}
  // The program the node draws with (retained); null until set.
  void setShaderProgram(CCGLProgram* program);
  CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }

  // --- scheduling on the director's scheduler (paused while the node is not running)
  virtual void setScheduler(CCScheduler* scheduler);
  CCScheduler* getScheduler() const { return m_pScheduler; }
  bool isScheduled(SEL_SCHEDULE selector) const;
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(SEL_SCHEDULE selector) { schedule(selector, 0.f, kCCRepeatForever, 0.f); }
  void schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kCCRepeatForever, 0.f); }
  void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
  void scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.f, 0, delay); }
  void unschedule(SEL_SCHEDULE selector);
  void unscheduleAllSelectors();
  virtual void resumeSchedulerAndActions();
  virtual void pauseSchedulerAndActions();

protected:
  void insertChild(CCNode* child, int zOrder);
  void detachChild(CCNode* child, bool cleanup);
  void markTransformDirty();
  // The transform from the node's own position, rotation, scale and anchor (cached).
  CCAffineTransform localTransform() const;
  // Inserts the child, sets its tag and parent and whether it counts from this node's anchor.
  void attachChild(CCNode* child, int zOrder, int tag);
  // Whether a child being attached counts its position from this node's anchor point.
  virtual bool placesChildFromAnchor(const CCNode* child) const {
    (void)child;
    return false;
  }
  // Runs the drawing deferred so far (before reading back what was drawn).
  void FlushDraw();
  // For a node that covers the scene, runs the deferred drawing queued before it (first in its
  // walk, before a clipping opens).
  void drawQueuedBelow();

  CCArray* m_pChildren = nullptr;
  CCNode* m_pParent = nullptr;
  int m_nZOrder = 0;
  unsigned int m_uOrderOfArrival = 0;
  int m_nTag = kCCNodeTagInvalid;
  std::string m_strName;
  void* m_pUserData = nullptr;
  CCObject* m_pUserObject = nullptr;
  unsigned int m_uUserDataInt = 0;
  float m_fGlobalZOrder = 0.f;
  bool m_bCoversScene = false;

  CCPoint m_obPosition;
  CCPoint m_obAnchorPoint;
  CCPoint m_obAnchorPointInPoints;
  CCSize m_obContentSize;
  float m_fScaleX = 1.f;
  float m_fScaleY = 1.f;
  float m_fRotation = 0.f;
  bool m_bIgnoreAnchorPointForPosition = false;
  bool m_bVisible = true;
  bool m_bRunning = false;
  bool m_bReorderChildDirty = false;
  bool m_bPlacedFromParentAnchor = false;

  mutable bool m_bTransformDirty = true;
  mutable CCAffineTransform m_sTransform;

  CCScheduler* m_pScheduler = nullptr;
  CCActionManager* m_pActionManager = nullptr;
  CCCamera* m_pCamera = nullptr;
  CCGLProgram* m_pShaderProgram = nullptr;
};

}  // namespace cocos2d
