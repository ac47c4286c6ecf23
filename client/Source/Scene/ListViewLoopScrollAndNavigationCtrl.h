// A horizontal list of pages turned into a carousel: one page further every 3 seconds, looping
// from the last page (a copy of the first) back to the first without a visible jump, with a row
// of navigation dots kept in step; a click on a dot scrolls to its page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"
#include "sdk/RunLoopObserver.h"

namespace cocos2d::ui {
class ListView;
}

class ListViewLoopScrollAndNavigationCtrl : public cocos2d::CCObject, public NOVA::IRunLoopObserver {
public:
  static constexpr uint32_t kAdvanceMs = 3000;
  static constexpr uint32_t kWrapMs = 600;
  static constexpr float kScrollSeconds = 0.5f;

  ListViewLoopScrollAndNavigationCtrl() = default;
  // Stops both timers and clears the dots' listeners (the panel keeps the widgets).
  ~ListViewLoopScrollAndNavigationCtrl() override;

  // The pages (not retained) and their count, the trailing copy included. The list itself
  // takes no touch and passes touches to its pages only.
  void setListView(cocos2d::ui::ListView* pListView, int nItemNums);
  // One clone of the template per real page in a row in the container, `nSpacing` apart; the
  // dot of the current page shows its child `currentMark`, the others `normalMark`.
  void initNavigation(cocos2d::ui::Widget* pContainer, cocos2d::ui::Widget* pTemplate, int nSpacing,
                      const std::string& normalMark, const std::string& currentMark);
  // Marks the dots, scrolls to the page in 0.5 s and makes it current.
  void selectPage(int nIndex);
  void startLoopScrollAction();
  void stopLoopScrollAction();

  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  int getCurrentIndex() const { return m_nCurrentIndex; }
  int getDotCount() const { return m_nDotNums; }
  const std::vector<cocos2d::ui::Widget*>& getDots() const { return m_vecDots; }
  uint32_t getAdvanceTimer() const { return m_nAdvanceTimer; }
  uint32_t getWrapTimer() const { return m_nWrapTimer; }

private:
  void markDots(int nIndex);
  void scrollToPage(int nIndex);
  void onDotTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::ListView* m_pListView = nullptr;  // not retained
  cocos2d::ui::Widget* m_pContainer = nullptr;   // not retained
  std::vector<cocos2d::ui::Widget*> m_vecDots;
  int m_nItemNums = 0;
  int m_nDotNums = 0;
  std::string m_strNormalMark;
  std::string m_strCurrentMark;
  uint32_t m_nAdvanceTimer = 0;
  uint32_t m_nWrapTimer = 0;
  int m_nCurrentIndex = 0;
};
