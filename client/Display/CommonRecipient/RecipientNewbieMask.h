// The spotlight of the newbie guides: on request it darkens the window except one rectangle
// (the control the guide points at), frames that rectangle, shows a tips panel with a text and
// an arrow beside it and waits for a touch. A skippable step closes on a touch of the dark area
// or the frame; a forced one does not. Closing, or a window resize, tells the guide which step
// was shown.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCClippingNode;
class CCDrawNode;
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

namespace NDisplay {

class CRecipientNewbieMask : public cocos2d::CCObject, public CRecipient, public LMPopupPanelBase {
public:
  static constexpr const char* kLayout = "image/UI/CompetitiveGuide/CompetitiveGuide_mask.json";
  static constexpr const char* kLayoutFile = "CompetitiveGuide_mask.json";
  static constexpr int kBody = 3;
  static constexpr int kPriority = -1;
  static constexpr float kFrameMargin = 45.f;
  // Arrow directions.
  static constexpr int kArrowNone = -1;
  static constexpr int kArrowRight = 0;
  static constexpr int kArrowLeft = 1;
  static constexpr int kArrowDown = 2;
  static constexpr int kArrowUp = 3;
  static constexpr int kArrowSpecial = 4;

  CRecipientNewbieMask() : LMPopupPanelBase(kPriority) {}
  ~CRecipientNewbieMask() override;

  const char* getName() const override { return "class NDisplay::CRecipientNewbieMask"; }
  const char* getDialogName() const override { return "class NDisplay::CRecipientNewbieMask"; }
  void registerEvents() override;
  void onExit() override;

  virtual void showMaskPanel();
  virtual void hideMaskPanel();

  // The popup panel's operations: showing lays the mask out, hiding hides and releases it.
  void onInit() override {}
  void onShow() override { layoutMask(); }
  void onHide() override;

  cocos2d::ui::Widget* getMaskWidget() const { return m_pWidget; }
  cocos2d::CCClippingNode* getClippingNode() const { return m_pClipping; }
  cocos2d::CCDrawNode* getStencil() const { return m_pStencil; }
  int getStepId() const { return m_nStepId; }

private:
  int onShowMask(int nEventID, LMFramework::LMEventParam* pParam);
  int onResizeFinish(int nEventID, LMFramework::LMEventParam* pParam);
  void createMask();
  void layoutMask();
  void releaseMask();
  void hideNow();
  void onMaskTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onFrameTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  static bool inGameScene();
  void announce(int nEventID, int nStepId);

  cocos2d::ui::Widget* m_pWidget = nullptr;        // in the provider's widget tree
  cocos2d::CCClippingNode* m_pClipping = nullptr;  // a render node of m_pWidget
  cocos2d::CCDrawNode* m_pStencil = nullptr;       // the clipping node's stencil
  std::string m_strTips;
  cocos2d::CCRect m_rcHighlight;
  int m_nArrow = kArrowNone;
  bool m_bForce = false;
  int m_nStepId = 0;
};

}  // namespace NDisplay
