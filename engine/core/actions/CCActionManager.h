// Runs actions per target, once per frame, ahead of every other update slot. A target is
// retained while it has actions, so a node removed from its parent without clean-up still
// finishes its actions; removing an action or a target from inside a step, or from inside
// the destructor of an action being removed, is safe.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCAction;

class CCActionManager : public CCObject {
public:
  CCActionManager();
  ~CCActionManager() override;

  // Starts `action` on `target`. `paused` applies when the target has no actions yet;
  // otherwise the target keeps its paused state. An action runs on one target at a time.
  void addAction(CCAction* action, CCNode* target, bool paused);

  void removeAllActions();
  void removeAllActionsFromTarget(CCObject* target);
  void removeAction(CCAction* action);
  // The first action with the tag.
  void removeActionByTag(int tag, CCObject* target);
  CCAction* getActionByTag(int tag, CCObject* target) const;
  unsigned int numberOfRunningActionsInTarget(CCObject* target) const;

  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);
  bool isTargetPaused(CCObject* target) const;

  // One frame: every action of every unpaused target, targets in the order they got their
  // first action. Actions added during the step first run in the next one.
  void update(float dt) override;

private:
  struct Element {
    CCObject* target;                // retained
    std::vector<CCAction*> actions;  // retained; null slots were removed during a step
    bool paused;
  };

  Element* find(const CCObject* target) const;
  void removeSlot(Element* element, size_t index);
  // Releases a removed action; nothing is swept meanwhile, whatever its destructor removes.
  void dropAction(CCAction* action);
  // Empties the element's slots (swept later).
  void clearElement(Element* element);
  // Drops emptied slots and elements once no step or release is under way.
  void sweepIfIdle();
  void sweep();

  std::vector<std::unique_ptr<Element>> m_elements;
  std::unordered_map<const CCObject*, Element*> m_index;
  // Steps and action releases under way: while any is, elements and slots stay in place.
  int m_nLocks = 0;
  bool m_bDirty = false;
};

}  // namespace cocos2d
