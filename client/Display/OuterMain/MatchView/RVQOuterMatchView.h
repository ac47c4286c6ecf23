// The tournament view of the match panel: the tournament match's series as a horizontal list of
// rows (CRVQMatchViewItem), three in view and paged by two arrows, a retry button after a failed
// or empty reply, one marquee line cycling through the match's notices, and the rules guide, the
// configured topic page and the close button.
#pragma once

#include <string>

#include "Display/OuterMain/MatchView/OuterMatchViewBase.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCNode;
namespace ui {
class Layout;
class Label;
class ListView;
}  // namespace ui
}  // namespace cocos2d

class CRVQOuterMatchView : public COuterMatchViewBase {
public:
  static constexpr const char* kName = "CRVQOuterMatchView";
  static constexpr const char* kLayoutName = "RVQMainPanel.json";
  static constexpr const char* kOpenAction = "Img_RVQ_Main";
  // Marquee: speed in points a second and the rest at the left edge.
  static constexpr float kMarqueeSpeed = 50.f;
  static constexpr float kMarqueeStay = 4.5f;

  CRVQOuterMatchView(cocos2d::ui::Widget* pRoot, IRecipientOuterMatchView* pHost);
  ~CRVQOuterMatchView() override;

  void onClose() override;
  void init() override;
  void onHide() override;
  std::string getName() const override { return kName; }
  bool onMatchSeries(LMFramework::LMEventParam* pParam) override;
  bool onGameNotice(LMFramework::LMEventParam* pParam) override;
  bool onItemInfoChanged() override;
  virtual void showMainPanel();

  void updatePaging();
  void showNextMarquee();
  void onMarqueeTimer(float dt);
  void updateTopicButton();

  cocos2d::ui::ListView* getListView() const { return m_pListView; }
  float getScrollPercent() const { return m_fScrollPercent; }
  float getPageStep() const { return m_fPageStep; }
  cocos2d::CCNode* getRichMarquee() const { return m_pRichMarquee; }
  int getMarqueeIndex() const { return m_nMarqueeIndex; }

private:
  void fillRows();
  void onClosePanel(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onPageUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onPageDown(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRule(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRetry(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onMatchTopic(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void showButton(const char* szName, bool bShow);

  cocos2d::ui::ListView* m_pListView = nullptr;
  cocos2d::ui::Widget* m_pPnlTemplate = nullptr;
  cocos2d::ui::Widget* m_pPnlContainer = nullptr;
  int m_nMarqueeIndex = 0;
  cocos2d::ui::Layout* m_pPanelNotice = nullptr;
  float m_fMarqueeWidth = 0.f;
  cocos2d::ui::Label* m_pLabMarquee = nullptr;
  cocos2d::CCNode* m_pRichMarquee = nullptr;
  float m_fPageStep = 0.f;
  float m_fScrollPercent = 0.f;
};
