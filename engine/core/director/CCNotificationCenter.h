// Named notifications: observers register a target and selector under a name and receive
// the object that a poster hands along.
#pragma once

#include <string>
#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCNotificationCenter : public CCObject {
public:
  static CCNotificationCenter* sharedNotificationCenter();
  static void purgeNotificationCenter();

  CCNotificationCenter();
  ~CCNotificationCenter() override;

  // `target->*selector(object)` runs for each post of `name` (with the posted object; when
  // `sender` is set, only posts from that sender or without one). The same target and
  // name are registered once.
  void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* sender);
  void removeObserver(CCObject* target, const char* name);
  // Removes every observation of the target; returns how many there were.
  int removeAllObservers(CCObject* target);
  // Observers run in order of registration; one removed by an earlier observer of the same
  // post is skipped, one added during the post first runs for the next post.
  void postNotification(const char* name);
  void postNotification(const char* name, CCObject* object);
  bool hasObserver(CCObject* target, const char* name) const;

private:
  struct Observer {
    CCObject* target;
    SEL_CallFuncO selector;
    std::string name;
    CCObject* sender;
    bool removed;
    unsigned int serial;
  };

  std::vector<Observer> m_observers;
  unsigned int m_uNextSerial = 1;
  int m_nPosting = 0;
};

}  // namespace cocos2d
