// The scrolling notice line every screen shares: it takes the next operator notice of its
// screen from the marquee store, scrolls it as rich text across the screen's notice panel
// (enter from the right, rest at the left edge, leave), moves on when the pass is over, freezes
// while the pointer is on the panel and hands clicked links to the URL commands. A screen's
// marquee names its panel, label and rich text, sets its scene flag and its show/hide events.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "Source/GUI/RichText.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Label;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientMarqueeBase : public cocos2d::CCObject, public CRecipient, public cocos2d::ui::iRichTextCallBack {
public:
  static constexpr int kEventMarqueeInfo = 100584;    // LM_EV_UI_MARQUEE_INFO_RSP
  static constexpr int kEventShownOrHidden = 100606;  // LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE
  static constexpr const char* kRichTextName = "RichTextNotice";
  // The store's pacing default, also used when the configured speed is 0 or less.
  static constexpr int kDefaultSpeed = 50;
  static constexpr float kFontSize = 14.f;

  CRecipientMarqueeBase() = default;
  ~CRecipientMarqueeBase() override;

  const char* getName() const override { return "class NDisplay::CRecipientMarqueeBase"; }
  void onEnter() override;
  void onExit() override;
  // The store's update (100584), then the screen's own events.
  void registerEvents() override;

  // A screen subscribes its show and hide events here.
  virtual void registerMarqueeEvents() {}
  // Ends the scheduled step and shows the next notice.
  virtual void onNoticeTimer(float dt);
  virtual cocos2d::ui::Layout* getPanelNotice() = 0;
  virtual cocos2d::ui::Label* getNoticeLabel() = 0;
  virtual cocos2d::ui::RichText* getRichTextNotice() = 0;

  // The next notice of the scene flag scrolls (or the panel hides when there is none).
  void runNoticeTxtAction();
  // Hides the panel, drops the running notice and its scheduled step; the index stays.
  void stopNoticeTxtAction();
  // New notices arrived: started at once when idle, else reached by the running cycle.
  int onMarqueeInfoRsp(int nEventID, LMFramework::LMEventParam* pParam);
  // Pointer on the panel (6) freezes scroll and timer, off it (7) resumes them.
  void onNoticePanelTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

  void onRichTextClick(const std::string& url);
  void onLinkHoverIn();
  void onLinkHoverOut();

  int getSceneFlag() const { return m_nSceneFlag; }
  int getMarqueeIndex() const { return m_nMarqueeIndex; }
  float getPanelWidth() const { return m_fPanelWidth; }

  // The rich text's listener side.
  void onRichElementLinkClick(std::string url) override { onRichTextClick(url); }
  void onStateChangedToHoverIn() override { onLinkHoverIn(); }
  void onStateChangedToHoverOut() override { onLinkHoverOut(); }

protected:
  explicit CRecipientMarqueeBase(int nSceneFlag) : m_nSceneFlag(nSceneFlag) {}
  int onShowEvent(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideEvent(int nEventID, LMFramework::LMEventParam* pParam);

  float m_fPanelWidth = 0.f;
  int m_nSceneFlag = -1;
  int m_nMarqueeIndex = 0;
};

}  // namespace NDisplay
