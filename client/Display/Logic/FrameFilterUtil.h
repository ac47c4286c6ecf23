// The backdrop mix-in of recipients and child recipients: the filter nodes a panel hangs under
// its widgets (a filtered copy of what is drawn behind it, LMFrameFilterNode) and the four hooks
// the life cycle calls: enter (nothing), exit and destruction (every node removed), resize
// (every node fitted to the client area again). Off on Windows XP.
#pragma once

#include <vector>

#include "engine/core/base/CCGeometry.h"

namespace cocos2d {
class CCAction;
class CCArray;
class CCNode;
}  // namespace cocos2d

// What a filter node does when the window changed: take the new capture area and scale and
// copy the frame again on its next draw.
class IFrameFilterTarget {
public:
  virtual void refreshCapture(const cocos2d::CCRect& rect, float scale) = 0;

protected:
  ~IFrameFilterTarget() = default;
};

class LMFrameFilterUtil {
public:
  struct Entry {
    cocos2d::CCNode* target;  // not retained: the node the filter hangs under
    cocos2d::CCNode* node;    // retained while listed
  };

  LMFrameFilterUtil() = default;
  ~LMFrameFilterUtil() { removeAllFilterNodes(); }
  LMFrameFilterUtil(const LMFrameFilterUtil&) = delete;
  LMFrameFilterUtil& operator=(const LMFrameFilterUtil&) = delete;

  // A filter node of the filters and mode (LMFrameFilterNode) under the target, behind (1) or
  // above its content; null on Windows XP (logged) and for a null target, the target's entry
  // when it has one.
  const Entry* addFilterNode(cocos2d::CCNode* target, cocos2d::CCArray* filters, int mode, int behind,
                             cocos2d::CCAction* showAction, cocos2d::CCAction* hideAction);
  // Hangs a filter node under the target, lowest or highest in drawing order, at the target's
  // origin (a widget's extra node, else a child); a null target or node gives null, a target
  // that has one already keeps its entry.
  const Entry* addFilterEntry(cocos2d::CCNode* target, cocos2d::CCNode* node, bool behind);
  // Removes the first entry of the target and its node, through its hide action when animated
  // (nothing on Windows XP, logged).
  void removeFilterNode(cocos2d::CCNode* target, bool animated = false);
  // Removes every node at once and empties the list.
  void removeAllFilterNodes();
  // Refits every node to the client area and the window's resize scale.
  void onResize();

  const std::vector<Entry>& getFilterEntries() const { return m_vecEntries; }

protected:
  void onFilterEnter() {}
  void onFilterExit() { removeAllFilterNodes(); }

private:
  std::vector<Entry> m_vecEntries;
};
