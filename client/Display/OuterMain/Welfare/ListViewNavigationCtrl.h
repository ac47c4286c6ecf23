// Pages of a horizontally scrolling list: a fixed number of items make one page, the player
// moves by the previous and next buttons or by a row of dots, and the owner hears which page
// is shown. The list's own dragging is off, so only the navigator moves it. The owner makes it,
// configures it in the order of the setters below and deletes it when its list changes size.
#pragma once

#include <string>
#include <vector>

#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class ScrollView;
}
}  // namespace cocos2d

// The owner's page callback: (target, page).
using SEL_NavigationPageChanged = void (*)(cocos2d::CCObject* pTarget, int nPage);

class ListViewNavigationCtrl : public cocos2d::CCObject {
public:
  static constexpr float kScrollTime = 0.5f;

  ListViewNavigationCtrl() = default;
  ~ListViewNavigationCtrl() override = default;

  // Items per page must be positive (the owners pass 4); the page count is rounded up.
  void setListView(cocos2d::ui::ScrollView* pListView, int nItemsPerPage, int nItemCount);
  // Wired only when both are given.
  void setPageButtons(cocos2d::ui::Widget* pPrev, cocos2d::ui::Widget* pNext);
  // One clone of the template per page in the container, in a row; the row shows only for two
  // pages or more.
  void buildDots(cocos2d::ui::Widget* pContainer, cocos2d::ui::Widget* pTemplate, int nSpacing,
                 const std::string& strOffImage, const std::string& strOnImage);
  void setPageChangedCallback(cocos2d::CCObject* pTarget, SEL_NavigationPageChanged pFunc);
  // Dots, then buttons, then the scroll; the callback afterwards when asked.
  void selectPage(int nPage, bool bNotify);
  // The first dot whose on-image shows; -1 when none does.
  int currentPage() const;

  int getPageCount() const { return m_nPageCount; }
  int getItemCount() const { return m_nItemCount; }
  const std::vector<cocos2d::ui::Widget*>& getDots() const { return m_vecDots; }

private:
  void updateDots(int nPage);
  void updateButtons(int nPage);
  void scrollToPage(int nPage);
  void onTouchDot(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchPrev(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchNext(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::ScrollView* m_pListView = nullptr;
  cocos2d::ui::Widget* m_pBtnPrev = nullptr;
  cocos2d::ui::Widget* m_pBtnNext = nullptr;
  cocos2d::ui::Widget* m_pDotContainer = nullptr;
  std::vector<cocos2d::ui::Widget*> m_vecDots;
  int m_nItemsPerPage = 0;
  int m_nItemCount = 0;
  int m_nPageCount = 0;
  std::string m_strOffImage;
  std::string m_strOnImage;
  cocos2d::CCObject* m_pCallbackTarget = nullptr;
  SEL_NavigationPageChanged m_pCallback = nullptr;
};
