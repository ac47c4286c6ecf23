// The action manager.
#include "engine/core/actions/CCActionManager.h"

#include <algorithm>

#include "engine/core/actions/CCAction.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {

CCActionManager::CCActionManager() = default;

CCActionManager::~CCActionManager() { removeAllActions(); }

CCActionManager::Element* CCActionManager::find(const CCObject* target) const {
  auto it = m_index.find(target);
  return it == m_index.end() ? nullptr : it->second;
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
  if (!action || !target) return;
  Element* element = find(target);
  if (!element) {
    m_elements.push_back(std::unique_ptr<Element>(new Element{target, {}, paused}));
    element = m_elements.back().get();
    m_index[target] = element;
    target->retain();
  }
  if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
    CCLog("CCActionManager::addAction: the action already runs on this target");
    return;
  }
  action->retain();
  element->actions.push_back(action);
  action->startWithTarget(target);
}

void CCActionManager::dropAction(CCAction* action) {
  // A removed action no longer acts, even in the rest of a step that removed it (a sequence
  // whose call stops it runs none of its later parts).
  action->setTarget(nullptr);
  // Its destructor may free what removes more actions (a call's target stopping its node):
  // those removals only empty slots, so the walk that dropped this one keeps its element.
  ++m_nLocks;
  action->release();
  --m_nLocks;
}

void CCActionManager::sweepIfIdle() {
  if (m_nLocks == 0 && m_bDirty) sweep();
}

void CCActionManager::removeSlot(Element* element, size_t index) {
  CCAction* action = element->actions[index];
  element->actions[index] = nullptr;
  m_bDirty = true;
  dropAction(action);
  sweepIfIdle();
}

void CCActionManager::clearElement(Element* element) {
  // By index: releasing an action may run code that adds to this element.
  for (size_t j = 0; j < element->actions.size(); ++j) {
    CCAction* action = element->actions[j];
    element->actions[j] = nullptr;
    if (action) dropAction(action);
  }
  m_bDirty = true;
}

void CCActionManager::removeAllActions() {
  // By index: a dropped action's destructor may add elements.
  for (size_t i = 0; i < m_elements.size(); ++i) clearElement(m_elements[i].get());
  sweepIfIdle();
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
  Element* element = find(target);
  if (!element) return;
  clearElement(element);
  sweepIfIdle();
}

void CCActionManager::removeAction(CCAction* action) {
  if (!action) return;
  Element* element = find(action->getOriginalTarget());
  if (!element) return;
  auto it = std::find(element->actions.begin(), element->actions.end(), action);
  if (it != element->actions.end()) removeSlot(element, static_cast<size_t>(it - element->actions.begin()));
}

void CCActionManager::removeActionByTag(int tag, CCObject* target) {
  Element* element = find(target);
  if (!element) return;
  for (size_t j = 0; j < element->actions.size(); ++j) {
    if (element->actions[j] && element->actions[j]->getTag() == tag) {
      removeSlot(element, j);
      return;
    }
  }
}

CCAction* CCActionManager::getActionByTag(int tag, CCObject* target) const {
  Element* element = find(target);
  if (!element) return nullptr;
  for (CCAction* action : element->actions)
    if (action && action->getTag() == tag) return action;
  return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target) const {
  Element* element = find(target);
  if (!element) return 0;
  return static_cast<unsigned int>(
      std::count_if(element->actions.begin(), element->actions.end(), [](CCAction* a) { return a != nullptr; }));
}

void CCActionManager::pauseTarget(CCObject* target) {
  if (Element* element = find(target)) element->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
  if (Element* element = find(target)) element->paused = false;
}

bool CCActionManager::isTargetPaused(CCObject* target) const {
  Element* element = find(target);
  return element && element->paused;
}

void CCActionManager::update(float dt) {
  ++m_nLocks;
  // Elements and slots are only appended during the step: indexes stay valid.
  const size_t elements = m_elements.size();
  for (size_t i = 0; i < elements; ++i) {
    Element* element = m_elements[i].get();
    const size_t actions = element->actions.size();
    for (size_t j = 0; j < actions && !element->paused; ++j) {
      CCAction* action = element->actions[j];
      if (!action) continue;
      // Held through the step: the action may remove itself or its target.
      action->retain();
      action->step(dt);
      if (element->actions[j] == action && action->isDone()) {
        action->stop();
        if (element->actions[j] == action) removeSlot(element, j);
      }
      action->release();
    }
  }
  --m_nLocks;
  sweepIfIdle();
}

void CCActionManager::sweep() {
  m_bDirty = false;
  std::vector<CCObject*> released;
  for (auto& element : m_elements) {
    auto& actions = element->actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (actions.empty()) {
      released.push_back(element->target);
      m_index.erase(element->target);
    }
  }
  if (released.empty()) return;
  m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                  [](const std::unique_ptr<Element>& e) { return e->actions.empty(); }),
                   m_elements.end());
  // Last: a target's destructor may come back here for its children.
  for (CCObject* target : released) target->release();
}

}  // namespace cocos2d
