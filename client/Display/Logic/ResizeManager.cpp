// Window-size adaptation.
#include "Display/Logic/ResizeManager.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Resizable.h"
#include "Display/Logic/UIScale.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

// The first three receive the same number in doClientResize, because the client area keeps the
// frame's proportions and needs one factor for both directions. The aspect is not written here.
float LMUIScale::scaleX = 1.f;
float LMUIScale::scaleY = 1.f;
float LMUIScale::scale = 1.f;
float LMUIScale::aspect = 1.f;

namespace NDisplay {

namespace {

// The design frame the layouts are made for: 1680 x 810 at most, 1440 wide at least.
constexpr float kDesignWidth = 1680.f;
constexpr float kDesignHeight = 810.f;
constexpr float kNarrowWidth = 1440.f;
constexpr float kWidest = kDesignWidth / kDesignHeight;
constexpr float kTallest = 1.3f;
constexpr float kWide = 16.f / 9.f;

// A name the root does not have, or one that is not a layout, is skipped, so a scene need not
// carry every panel the caller asks for.
void SizeLayout(cocos2d::ui::Widget* root, const char* name, const cocos2d::CCSize& size, bool relayout) {
  auto* layout = dynamic_cast<cocos2d::ui::Layout*>(root->getChildByName(name));
  if (!layout) return;
  layout->setSize(size);
  if (relayout) layout->sortAllChildren();
}

}  // namespace

CResizeManager* CResizeManager::getInstance() { return DisplaySlot<CResizeManager>::Get(); }

CResizeManager* CResizeManager::peekInstance() { return DisplaySlot<CResizeManager>::Peek(); }

CResizeManager::CResizeManager() {
  setName(LM_ID_RESIZABLE_MANAGER);
  reRegister();
  // Sizes are ready before the first resize notice. If the view has no usable frame yet, the scale
  // stays 1 until a later computation succeeds.
  computeClientSize();
}

CResizeManager::~CResizeManager() = default;

bool CResizeManager::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                               LMFramework::LMEventHandle sender) {
  (void)sender;
  if (nType == LM_EV_TP_CLIENT_INNER && nEventID == LM_EV_LOCAL_UI_RESIZE) return doClientResize(pParam);
  return false;
}

bool CResizeManager::computeClientSize() {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  if (!view) return false;
  const cocos2d::CCSize frame = view->getFrameSize();
  // Written as a negated "greater than" so that NaN is refused along with zero and negative sizes.
  // No member has been touched at this point.
  if (!(frame.width > 0.f) || !(frame.height > 0.f)) return false;
  const float title = static_cast<float>(view->getTitleHeight());
  cocos2d::CCSize client = frame;
  const float ratio = frame.width / frame.height;
  // The order of the tests matters: the extreme ratios are settled first, so a 2560 x 1080 frame
  // (ratio 2.37) is fitted by height, giving 1920 x 810, although it is also wider than 1680. The
  // later branches see only ratios from 1.3 to about 2.07. There 1920 x 1080 becomes 1680 x 945,
  // 1280 x 800 becomes 1440 x 900, and a frame that matches no branch, such as 1500 x 900 or 1280
  // x 720 (exactly 16:9), keeps its own size with scale 1.
  if (ratio > kWidest) {
    client.height = kDesignHeight;
    client.width = kDesignHeight * frame.width / frame.height;
  } else if (ratio < kTallest) {
    client.width = kDesignWidth;
    client.height = kDesignWidth * frame.height / frame.width;
  } else if (frame.width > kDesignWidth) {
    client.width = kDesignWidth;
    client.height = kDesignWidth * frame.height / frame.width;
  } else if (frame.height < kDesignHeight && ratio > kWide) {
    client.height = kDesignHeight;
    client.width = kDesignHeight * frame.width / frame.height;
  } else if (frame.width < kNarrowWidth && ratio < kWide) {
    client.width = kNarrowWidth;
    client.height = kNarrowWidth * frame.height / frame.width;
  }
  m_clientSize = client;
  // Each branch keeps the frame's proportions, so the width quotient holds for the height too:
  // 1920 / 1680 is about 1.143, and 945 times that is 1080.
  m_fScale = frame.width / client.width;
  float bodyHeight = std::ceil(client.height - title);
  if (bodyHeight < 0.f) bodyHeight = 0.f;
  m_bodySize = cocos2d::CCSize(client.width, bodyHeight);
  // The body reaches the frame's bottom edge when the rounding left a strip below it.
  if (frame.height > m_bodySize.height * m_fScale + title) m_bodySize.height = (frame.height - title) / m_fScale;
  m_titleSize = cocos2d::CCSize(client.width, title);
  return true;
}

bool CResizeManager::doClientResize(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[doClientResize]: do!");
  if (!computeClientSize()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[doClientResize]: frame without area, nothing changed");
    // The notice still counts as taken, but the resizables are not called and no finish notice
    // goes out.
    return true;
  }
  // Without a root only this layout step is skipped; the scales, the resizables and the notices
  // still follow.
  if (m_pRootWidget) {
    m_pRootWidget->setSize(m_clientSize);
    m_pRootWidget->setContentSize(m_clientSize);
    SizeLayout(m_pRootWidget, "Panel_title", m_titleSize, false);
    for (int i = 1; i <= 5; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Panel_body_%d", i);
      SizeLayout(m_pRootWidget, name, m_bodySize, true);
    }
    // The panels were sized in design units; this one scale on the root brings the whole tree to
    // frame pixels.
    m_pRootWidget->setScale(m_fScale);
  }
  if (cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView()) view->setResizeScale(m_fScale);
  // Written before the walk below, so a resizable that reads the scale while laying itself out
  // gets the new value.
  LMUIScale::scaleX = m_fScale;
  LMUIScale::scaleY = m_fScale;
  LMUIScale::scale = m_fScale;
  // A copy: a resizable's own layout must not change the walk.
  const std::vector<CResizable*> resizables(m_setResizables.begin(), m_setResizables.end());
  for (CResizable* resizable : resizables) {
    // A resizable that an earlier one destroyed or unregistered during the walk is no longer in
    // the set, and its pointer in the copy must not be used. One added during the walk is not
    // visited.
    if (m_setResizables.count(resizable)) resizable->onWindowResize(pParam);
  }
  if (LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr())
    sendEvent(LM_EV_TP_UI_EVENT, LM_EV_LOCAL_UI_RESIZE_FINISH, nullptr, manager->GetHandlerByName(LM_ID_MAIN_UI));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, nullptr);
  return true;
}

}  // namespace NDisplay
