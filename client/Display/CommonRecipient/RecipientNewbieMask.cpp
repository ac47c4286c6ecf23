// The newbie guides' spotlight.
#include "Display/CommonRecipient/RecipientNewbieMask.h"

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/nodes/CCClippingNode.h"
#include "engine/core/nodes/CCDrawNode.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// layoutMask compares the position in this list with the side, so the order must match the values
// of the kArrow constants.
const char* const kMaskArrows[] = {"Img_arrow_right", "Img_arrow_left", "Img_arrow_down", "Img_arrow_up"};

}  // namespace

CRecipientNewbieMask::~CRecipientNewbieMask() { releaseMask(); }

void CRecipientNewbieMask::onExit() {
  // The mask goes with the scene's widgets, and with it the step it showed: a later resize must
  // not ask the guide for it again.
  releaseMask();
  m_nStepId = 0;
  CRecipient::onExit();
}

void CRecipientNewbieMask::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_MASK_RECIPIENT, this, &CRecipientNewbieMask::onShowMask);
  subscribeEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, this, &CRecipientNewbieMask::onResizeFinish);
}

int CRecipientNewbieMask::onShowMask(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // The position comes from the signed parameters and the size from the unsigned ones, so a
  // highlight may start left of or below the origin but cannot have a negative size.
  m_rcHighlight = cocos2d::CCRect(static_cast<float>(param->nParam1), static_cast<float>(param->nParam2),
                                  static_cast<float>(param->unParam1), static_cast<float>(param->unParam2));
  m_nArrow = param->nParam3;
  m_strTips = param->strParam1;
  m_bForce = param->bParam1;
  // The step id is the low 32 bits of the 64-bit parameter: 0x100000005 becomes 5.
  m_nStepId = static_cast<int>(static_cast<uint32_t>(param->n64Param1 & 0xFFFFFFFF));
  createMask();
  showMaskPanel();
  return 0;
}

// One mask serves successive steps: while m_pWidget is set nothing is built, and only releaseMask
// makes room for a new one. If the layout or the body is unavailable, the members stay null and
// layoutMask logs that.
void CRecipientNewbieMask::createMask() {
  if (m_pWidget || !m_pProvider) return;
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* widget = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
  cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
  if (!widget || !body) return;
  m_pWidget = widget;
  body->addChild(m_pWidget);
  bringToFront(m_pWidget);
  addFullScreenWidget(m_pWidget);

  m_pStencil = cocos2d::CCDrawNode::create();
  m_pStencil->setAnchorPoint(cocos2d::CCPointZero);
  // Inverted clipping draws the dark layer everywhere except inside the stencil, which is what
  // makes the highlighted hole. The stencil is still empty here; layoutMask draws the shape once
  // the step's geometry is known.
  m_pClipping = cocos2d::CCClippingNode::create(m_pStencil);
  const cocos2d::CCSize size = m_pWidget->getSize();
  m_pClipping->addChild(cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 130), size.width, size.height));
  m_pClipping->setInverted(true);
  // The negative z order keeps the dark layer behind the frame and the tips.
  m_pWidget->addNode(m_pClipping, -1);

  BindTouch(this, m_pWidget, toucheventselector(CRecipientNewbieMask::onMaskTouch));
  BindTouch(this, FindNamedWidget(m_pWidget, "Img_Frame"), toucheventselector(CRecipientNewbieMask::onFrameTouch));
  // Hidden until layoutMask has placed everything; showMaskPanel also takes a visible mask to mean
  // that one is already on screen.
  m_pWidget->setVisible(false);
}

bool CRecipientNewbieMask::inGameScene() {
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  return scenes && scenes->isCurrentScene(LMSceneManager::kGameScene);
}

void CRecipientNewbieMask::showMaskPanel() {
  // A mask already on screen takes the new step's geometry at once: the popup queue would not
  // show it a second time.
  if (inGameScene() || (m_pWidget && m_pWidget->isVisible())) {
    layoutMask();
  } else {
    requestShow();
  }
}

// Everything is set from the stored step, including what an earlier step may have hidden or moved,
// because the same widget can be laid out several times.
void CRecipientNewbieMask::layoutMask() {
  if (!m_pWidget) {
    LogNullMember("m_pWidget");
    return;
  }
  m_pWidget->setVisible(true);
  onResize();

  CResizeManager* resize = CResizeManager::getInstance();
  const cocos2d::CCSize client = resize ? resize->getClientSize() : m_pWidget->getSize();
  if (m_pClipping) {
    m_pClipping->setAnchorPoint(cocos2d::CCPointZero);
    m_pClipping->setPosition(cocos2d::CCPointZero);
    m_pClipping->setContentSize(client);
    if (cocos2d::CCArray* children = m_pClipping->getChildren()) {
      for (unsigned int i = 0; i < children->count(); ++i) {
        if (auto* layer = dynamic_cast<cocos2d::CCLayerColor*>(children->objectAtIndex(i))) {
          layer->setAnchorPoint(cocos2d::CCPointZero);
          layer->setPosition(cocos2d::CCPointZero);
          layer->setContentSize(client);
        }
      }
    }
  }
  // The highlight arrives in world coordinates and is converted to the clipping node's space. This
  // has to come after the node's anchor and position are set above, as the conversion depends on
  // them.
  const cocos2d::CCPoint origin =
      m_pClipping ? m_pClipping->convertToNodeSpace(m_rcHighlight.origin) : m_rcHighlight.origin;
  const cocos2d::CCSize size = m_rcHighlight.size;
  cocos2d::ui::Widget* frame = FindNamedWidget(m_pWidget, "Panel_Frame");
  if (frame) {
    frame->setSize(size);
    frame->setPosition(origin);
  }
  if (cocos2d::ui::Widget* image = FindNamedWidget(m_pWidget, "Img_Frame"))
    image->setSize(cocos2d::CCSize(size.width + kFrameMargin, size.height + kFrameMargin));

  if (m_pStencil) {
    // A draw node keeps adding shapes, so without the clear the previous step's hole would stay
    // open. The rectangle is drawn from 0, 0 and then moved to the origin; its color is never
    // seen, since it only serves as a stencil.
    m_pStencil->clear();
    const cocos2d::CCPoint corners[] = {cocos2d::CCPoint(0, 0), cocos2d::CCPoint(size.width, 0),
                                        cocos2d::CCPoint(size.width, size.height), cocos2d::CCPoint(0, size.height)};
    const cocos2d::ccColor4F green = {0, 1, 0, 1};
    m_pStencil->drawPolygon(corners, 4, green, 0, green);
    m_pStencil->setPosition(origin);
  }

  if (auto* text = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pWidget, "Label_txt"))) text->setText(m_strTips);
  cocos2d::ui::Widget* tips = FindNamedWidget(m_pWidget, "Panel_Tips");
  // Tips beside a frame at the window's left or right edge would leave the window on that side:
  // they go to the frame's other side, their arrow turned with them.
  int side = m_nArrow;
  const cocos2d::ui::Widget* area = frame ? dynamic_cast<cocos2d::ui::Widget*>(frame->getParent()) : nullptr;
  if (tips && area) {
    const float width = tips->getSize().width;
    // An arrow pointing right means that the tips stand left of the frame. With the frame at x 100
    // and tips 200 wide, 100 - 200 is below 0, so they move to the right side. On the other side,
    // 700 + 100 + 200 exceeds an area of 960, so they move left. The else allows one switch at
    // most, so tips that fit on neither side do not flip back.
    if (side == kArrowRight && origin.x - width < 0.f)
      side = kArrowLeft;
    else if (side == kArrowLeft && origin.x + size.width + width > area->getSize().width)
      side = kArrowRight;
  }
  // A side that matches none of the four indices leaves every arrow hidden.
  for (int i = 0; i < 4; ++i) {
    cocos2d::ui::Widget* arrow = FindNamedWidget(m_pWidget, kMaskArrows[i]);
    if (arrow) {
      arrow->setVisible(i == side);
    } else {
      LogNullMember("pImgArrow[i]");
    }
  }
  auto* place = tips ? dynamic_cast<cocos2d::ui::RelativeLayoutParameter*>(
                           tips->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE))
                     : nullptr;
  // An earlier step without an arrow may have hidden the tips on this same widget, so they are
  // shown first and hidden again below if need be.
  if (tips) tips->setVisible(true);
  if (place) {
    // Clears the offset that a previous kArrowSpecial step left behind.
    place->setMargin(cocos2d::ui::Margin(0, 0, 0, 0));
    // The arrow points at the frame, so the tips go on the opposite side: an arrow pointing down
    // places them above.
    switch (side) {
      case kArrowRight: place->setAlign(cocos2d::ui::RELATIVE_LOCATION_LEFT_OF_CENTER); break;
      case kArrowLeft: place->setAlign(cocos2d::ui::RELATIVE_LOCATION_RIGHT_OF_CENTER); break;
      case kArrowDown: place->setAlign(cocos2d::ui::RELATIVE_LOCATION_ABOVE_CENTER); break;
      case kArrowUp: place->setAlign(cocos2d::ui::RELATIVE_LOCATION_BELOW_CENTER); break;
      case kArrowSpecial:
        place->setAlign(cocos2d::ui::RELATIVE_LOCATION_RIGHT_OF_TOPALIGN);
        // Starting from the frame's right side, level with its top, this moves the tips 300 to the
        // left and 350 down.
        place->setMargin(cocos2d::ui::Margin(-300, 350, 0, 0));
        break;
      case kArrowNone: tips->setVisible(false); break;
      default: break;
    }
  } else if (tips && m_nArrow == kArrowNone) {
    tips->setVisible(false);
  }
  // The hint to go on appears only when a touch on the mask may end the step, the same condition
  // that onMaskTouch checks.
  ShowWidget(FindNamedWidget(m_pWidget, "Panel_Next"), !m_bForce, "Panel_Next");
  // The new alignment and margin take effect when the parent lays out its children.
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(frame ? frame->getParent() : nullptr))
    layout->requestDoLayout();
}

void CRecipientNewbieMask::onMaskTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (m_bForce) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "force touch, can not skip");
    return;
  }
  hideMaskPanel();
}

// A touch on the highlighted frame ends the step even when it is forced; m_bForce only blocks
// touches elsewhere on the mask.
void CRecipientNewbieMask::onFrameTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) hideMaskPanel();
}

void CRecipientNewbieMask::hideNow() {
  if (inGameScene()) {
    onHide();
  } else {
    LMPopupPanelBase::hidePanel();
  }
}

void CRecipientNewbieMask::hideMaskPanel() {
  // Hiding comes before the announcement because the next step may already be shown while the
  // event is being sent, and hiding afterwards would take down that new mask.
  hideNow();
  // The guide answers the end of a step with its next one at once (the event is delivered while
  // it is sent): the id is cleared before, so the next step's id stays.
  const int nStepId = m_nStepId;
  m_nStepId = 0;
  announce(LM_EV_UI_MASK_RECIPIENT_HIDE, nStepId);
}

void CRecipientNewbieMask::onHide() {
  if (m_pWidget) {
    m_pWidget->setVisible(false);
  } else {
    LogNullMember("m_pWidget");
  }
  releaseMask();
}

// May be called repeatedly, as from onExit and then the destructor: a null m_pWidget ends it at
// once. The actions are stopped while their widgets still exist. The clipping node and the stencil
// belong to the widget's tree, so their pointers are cleared along with it.
void CRecipientNewbieMask::releaseMask() {
  if (!m_pWidget) return;
  cocos2d::extension::ActionManager::shareManager()->stopActionsByFile(kLayoutFile);
  removeFullScreenWidget(m_pWidget);
  m_pWidget->removeFromParent();
  m_pWidget = nullptr;
  m_pClipping = nullptr;
  m_pStencil = nullptr;
}

int CRecipientNewbieMask::onResizeFinish(int, LMFramework::LMEventParam*) {
  // An id below 1 means that no step is showing, so there is nothing to place again.
  if (m_nStepId < 1) return 0;
  hideNow();
  // The stored rectangle belongs to the old window size, so the mask is taken down and the guide
  // is told which step needs new geometry. Unlike in hideMaskPanel the id is kept, because the
  // step has not ended.
  announce(LM_EV_UI_MASK_RECIPIENT_RESIZE, m_nStepId);
  return 0;
}

void CRecipientNewbieMask::announce(int nEventID, int nStepId) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = nStepId;
  CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
}

}  // namespace NDisplay
