// The page indicator under the lobby's paged lists: numbered page markers in a horizontal list
// of which at most five show at a time, the current one highlighted, and buttons that jump
// five pages. The owner hears of every page the player chooses.
#pragma once

#include <string>

#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class ListView;
}
}  // namespace cocos2d

// A member function of the owner taking the new page index.
typedef void (cocos2d::CCObject::*SEL_PageChanged)(int);
#define pagechanged_selector(_SELECTOR) static_cast<SEL_PageChanged>(&_SELECTOR)

class CPageCtrl : public cocos2d::CCObject {
public:
  static constexpr int kVisibleMarkers = 5;
  static constexpr int kPageJump = 5;
  static constexpr const char* kSelectedImage = "image/UI/Welfare/anniu_fanye1_3.png";
  static constexpr const char* kNormalImage = "image/UI/Welfare/anniu_fanye1_1.png";

  // Works on the root's "ListView_Page" (emptied), its marker template "Img_Page_Item" and the
  // buttons "CBtn_Page_Up" and "CBtn_Page_Down". The root is not retained.
  CPageCtrl(cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pTarget, SEL_PageChanged pfnSelector);
  ~CPageCtrl() override;

  // The marker pictures; an empty path means the default.
  void setItemImages(const std::string& selected, const std::string& normal);
  // Rebuilds the markers, one per page. A single page (or none) hides the root.
  void setPageInfo(int nItemCount, int nItemsPerPage);
  // Makes the page current: scrolls its marker into view and highlights it.
  void refreshPage(int nPage);

  int getCurPage() const { return m_nCurPage; }
  // ceil(items / items per page); 0 when a page holds no items.
  int getPageCount() const;

  void onPageItemTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType eType);
  void onPageUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType eType);
  void onPageDown(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType eType);

private:
  void notify();
  void hideRoot();
  void showRoot();
  void setMarkerLook(int nPage, bool bSelected);
  int markerCount() const;

  cocos2d::ui::Widget* m_pPageRoot;
  cocos2d::ui::ListView* m_pList = nullptr;
  cocos2d::ui::Widget* m_pWdgPageItem = nullptr;
  cocos2d::ui::Widget* m_pBtnUp = nullptr;
  cocos2d::ui::Widget* m_pBtnDown = nullptr;
  cocos2d::CCObject* m_pTarget;
  SEL_PageChanged m_pfnSelector;
  int m_nItemCount = 0;
  int m_nItemsPerPage = 0;
  int m_nCurPage = -1;
  std::string m_strSelectedImage;
  std::string m_strNormalImage;
};
