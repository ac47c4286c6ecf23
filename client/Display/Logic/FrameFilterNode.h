// A panel's backdrop: while the frame is drawn, the node copies the frame buffer behind it (the
// client area, at the window's resize scale), runs the copy through its filters (a blur, as a
// rule) and shows the result, once (mode 1), once with the plain copy under it (mode 2) or on
// every frame (mode 3). A resize asks for a fresh copy.
#pragma once

#include "Display/Logic/FrameFilterUtil.h"
#include "engine/core/tree/CCNodeRGBA.h"

namespace cocos2d {
class CCAction;
class CCArray;
}  // namespace cocos2d

class LMFrameFilterNode : public cocos2d::CCNodeRGBA, public IFrameFilterTarget {
public:
  static constexpr int kCopyOnce = 1;
  static constexpr int kCopyOnceWithPlain = 2;
  static constexpr int kCopyEveryFrame = 3;

  // Autoreleased; the filters and actions are retained (each may be null).
  static LMFrameFilterNode* create(cocos2d::CCArray* pFilters, int nMode, cocos2d::CCAction* pShowAction,
                                   cocos2d::CCAction* pHideAction);
  ~LMFrameFilterNode() override;

  // Copies first when a copy is due, then draws as any node.
  void visit() override;
  void refreshCapture(const cocos2d::CCRect& rect, float scale) override;
  // Off its owner: a widget's extra node or a plain child.
  void removeFromOwner();
  // Stops its actions, runs the hide action, then leaves its owner; at once without one.
  void removeAnimated();

  int getMode() const { return m_nMode; }
  bool isCapturePending() const { return m_bCapturePending; }
  const cocos2d::CCRect& getCaptureRect() const { return m_captureRect; }
  float getCaptureScale() const { return m_fScale; }
  // How often this node read the frame buffer.
  int getCaptureCount() const { return m_nCaptureCount; }

private:
  LMFrameFilterNode() = default;
  void captureAndRebuild();
  void onHideDone(cocos2d::CCNode* pNode);

  bool m_bCapturePending = false;
  int m_nMode = 0;
  cocos2d::CCArray* m_pFilters = nullptr;  // retained
  cocos2d::CCRect m_captureRect;
  float m_fScale = 1.f;
  cocos2d::CCAction* m_pShowAction = nullptr;  // retained
  cocos2d::CCAction* m_pHideAction = nullptr;  // retained
  int m_nCaptureCount = 0;
};
