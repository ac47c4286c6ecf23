// Layouts.
#include "engine/ui/Layout.h"

#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/render/CCRenderer.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {
// The background picture sits below every child, and the background colour below the picture.
const int kBackGroundImageZ = -2;
const int kBackGroundColorZ = -3;

// The background colour, plain or a gradient, over the whole of the layout it belongs to. It
// keeps no colours of its own: each draw reads them from that layout. Its opacity is the
// layout's background opacity, taken along when the layout passes its own opacity down.
class BackGroundColorNode final : public CCNodeRGBA {
public:
  static BackGroundColorNode* create() {
    return ccCreateAutoreleased<BackGroundColorNode>([](BackGroundColorNode* n) { return n->init(); });
  }
  bool init() override {
    if (!CCNodeRGBA::init()) return false;
    setCascadeOpacityEnabled(true);
    return true;
  }
  void draw() override;
};

// How far towards the end colour a point lies, 0..1: the gradient runs along `along` across the
// layout, the start colour at the corner it leaves, the end colour at the corner it reaches.
float gradientShare(const CCPoint& along, float x, float y, const CCSize& size) {
  const float spread = std::fabs(along.x) + std::fabs(along.y);
  if (spread <= 0.f) return 0.f;
  const float qx = 2.f * x / size.width - 1.f, qy = 2.f * y / size.height - 1.f;
  return (1.f + (qx * along.x + qy * along.y) / spread) / 2.f;
}

GLubyte mix(GLubyte from, GLubyte to, float share) {
  return static_cast<GLubyte>(std::lround(from + (to - from) * share));
}

void BackGroundColorNode::draw() {
  Layout* layout = dynamic_cast<Layout*>(m_pParent);
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer || !layout || layout->getBackGroundColorType() == LAYOUT_COLOR_NONE) return;
  const CCSize size = layout->getSize();
  if (size.width <= 0.f || size.height <= 0.f) return;
  const bool gradient = layout->getBackGroundColorType() == LAYOUT_COLOR_GRADIENT;
  const ccColor3B& start = gradient ? layout->getBackGroundStartColor() : layout->getBackGroundColor();
  const ccColor3B& end = gradient ? layout->getBackGroundEndColor() : start;
  const CCAffineTransform toWorld = nodeToWorldTransform();
  auto corner = [&](float x, float y) {
    const float share = gradient ? gradientShare(layout->getBackGroundColorVector(), x, y, size) : 0.f;
    const CCPoint world = CCPointApplyAffineTransform(CCPoint(x, y), toWorld);
    const ccColor4B color = {mix(start.r, end.r, share), mix(start.g, end.g, share), mix(start.b, end.b, share),
                             m_cDisplayedOpacity};
    return ccVertex{world.x, world.y, color, 0.f, 0.f};
  };
  const ccVertex bl = corner(0, 0), br = corner(size.width, 0), tl = corner(0, size.height),
                 tr = corner(size.width, size.height);
  const ccVertex quad[6] = {bl, br, tl, br, tr, tl};
  renderer->drawTriangles(nullptr, kCCBlendFuncDefault, quad, 6);
}

// Every layout asks this of its children in every frame's walk. The node's class is final and
// local to this file, so comparing its type first settles each child at once, where a failed
// cast would compare class names (slow under the sanitizers).
BackGroundColorNode* backGroundColorNode(CCNode* layout) {
  if (CCArray* children = layout->getChildren())
    for (CCObject* object : children->data())
      if (object && typeid(BackGroundColorNode) == typeid(*object)) return static_cast<BackGroundColorNode*>(object);
  return nullptr;
}

std::vector<Widget*> childWidgets(CCNode* node) {
  std::vector<Widget*> widgets;
  if (CCArray* children = node->getChildren())
    for (CCObject* object : children->data())
      if (Widget* w = dynamic_cast<Widget*>(object)) widgets.push_back(w);
  return widgets;
}

// The scaled size of a child.
CCSize placedSize(Widget* child) {
  return CCSize(child->getSize().width * child->getScaleX(), child->getSize().height * child->getScaleY());
}

// What a linear layout needs of a child.
struct LinearPlacement {
  LinearGravity gravity;
  Margin margin;
  CCPoint anchor;
  CCSize size;
};

LinearPlacement linearPlacement(Widget* child) {
  LinearLayoutParameter* p = dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
  return LinearPlacement{p ? p->getGravity() : LINEAR_GRAVITY_NONE, p ? p->getMargin() : Margin(),
                         child->getAnchorPoint(), placedSize(child)};
}
}  // namespace

Layout* Layout::create() {
  return ccCreateAutoreleased<Layout>([](Layout* l) { return l->init(); });
}

Layout::Layout() = default;

Layout::~Layout() = default;

bool Layout::init() {
  if (!Widget::init()) return false;
  ignoreContentAdaptWithSize(false);
  setSize(CCSizeZero);
  setBright(true);
  setAnchorPoint(CCPointZero);
  return true;
}

void Layout::setLayoutType(LayoutType type) {
  m_eLayoutType = type;
  requestDoLayout();
}

void Layout::addChild(CCNode* child, int zOrder, int tag) {
  Widget::addChild(child, zOrder, tag);
  requestDoLayout();
}

void Layout::removeChild(CCNode* child, bool cleanup) {
  if (child == m_pBackGroundImage) m_pBackGroundImage = nullptr;
  Widget::removeChild(child, cleanup);
  requestDoLayout();
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
  Widget::removeAllChildrenWithCleanup(cleanup);
  requestDoLayout();
}

void Layout::visit() {
  if (!m_bVisible) return;
  if (m_bDoLayoutDirty) doLayout();
  // The colour node is there while a colour is set, with the opacity last set.
  BackGroundColorNode* color = backGroundColorNode(this);
  if (m_eColorType == LAYOUT_COLOR_NONE) {
    if (color) Widget::removeChild(color, true);
  } else {
    if (!color) {
      color = BackGroundColorNode::create();
      addRenderer(color, kBackGroundColorZ);
      color->setOpacity(m_cColorOpacity);
    } else if (color->getOpacity() != m_cColorOpacity) {
      color->setOpacity(m_cColorOpacity);
    }
  }
  // A clipping layout shows itself and its children only inside its own rectangle: the
  // rectangle marks the stencil, and what the walk hands in for later drawing is drawn before
  // the clipping ends, as under a clipping node. Headless there is nothing to clip.
  CCRenderer* renderer = m_bClippingEnabled ? ccCurrentRenderer() : nullptr;
  if (!renderer) {
    Widget::visit();
    return;
  }
  // Covering the scene, it covers what was queued outside its clipping.
  drawQueuedBelow();
  renderer->beginStencil(1.f, false);
  std::vector<ccVertex> area;
  render::appendQuad(&area, nodeToWorldTransform(), CCRect(0, 0, m_size.width, m_size.height), CCRect(0, 0, 1, 1),
                     ccc4(255, 255, 255, 255));
  renderer->drawTriangles(nullptr, kCCBlendFuncDefault, area.data(), area.size());
  renderer->useStencil();
  // A read-back of the frame among the children steps out of the clipping to draw what was
  // queued outside it, then marks the rectangle again.
  CCBatchNodeMgr* deferred = CCBatchNodeMgr::GetInstance();
  deferred->BeginPhase([renderer] { renderer->endStencil(); },
                       [renderer, area] {
                         renderer->beginStencil(1.f, false);
                         renderer->drawTriangles(nullptr, kCCBlendFuncDefault, area.data(), area.size());
                         renderer->useStencil();
                       });
  Widget::visit();
  deferred->EndPhase();
  renderer->endStencil();
}

void Layout::onSizeChanged() {
  Widget::onSizeChanged();
  fitBackGroundImage();
  requestDoLayout();
}

void Layout::doLayout() {
  m_bDoLayoutDirty = false;
  switch (m_eLayoutType) {
    case LAYOUT_LINEAR_VERTICAL: doLinearVertical(); break;
    case LAYOUT_LINEAR_HORIZONTAL: doLinearHorizontal(); break;
    case LAYOUT_RELATIVE: doRelative(); break;
    case LAYOUT_ABSOLUTE: break;
  }
}

void Layout::doLinearVertical() {
  // From the top down: each child below the previous one's bottom margin.
  float top = m_size.height;
  for (Widget* child : childWidgets(this)) {
    const LinearPlacement lp = linearPlacement(child);
    const LinearGravity gravity = lp.gravity;
    const Margin& m = lp.margin;
    const CCPoint& ap = lp.anchor;
    const CCSize& cs = lp.size;
    float x = ap.x * cs.width;
    float y = top - (1.f - ap.y) * cs.height;
    if (gravity == LINEAR_GRAVITY_RIGHT) x = m_size.width - (1.f - ap.x) * cs.width;
    if (gravity == LINEAR_GRAVITY_CENTER_HORIZONTAL) x = m_size.width / 2 - cs.width * (0.5f - ap.x);
    x += gravity == LINEAR_GRAVITY_RIGHT ? -m.right : m.left;
    y -= m.top;
    child->setPosition(CCPoint(x, y));
    top = y - ap.y * cs.height - m.bottom;
  }
}

void Layout::doLinearHorizontal() {
  // From the left: each child after the previous one's right margin.
  float left = 0.f;
  for (Widget* child : childWidgets(this)) {
    const LinearPlacement lp = linearPlacement(child);
    const LinearGravity gravity = lp.gravity;
    const Margin& m = lp.margin;
    const CCPoint& ap = lp.anchor;
    const CCSize& cs = lp.size;
    float x = left + ap.x * cs.width;
    float y = m_size.height - (1.f - ap.y) * cs.height;
    if (gravity == LINEAR_GRAVITY_BOTTOM) y = ap.y * cs.height;
    if (gravity == LINEAR_GRAVITY_CENTER_VERTICAL) y = m_size.height / 2 - cs.height * (0.5f - ap.y);
    x += m.left;
    y += gravity == LINEAR_GRAVITY_BOTTOM ? m.bottom : -m.top;
    child->setPosition(CCPoint(x, y));
    left = x + (1.f - ap.x) * cs.width + m.right;
  }
}

void Layout::doRelative() {
  const std::vector<Widget*> children = childWidgets(this);
  // A child placed against a sibling waits until the sibling is placed: passes repeat
  // until nothing changes (at most one per child).
  std::vector<bool> placed(children.size(), false);
  auto findSibling = [&children, &placed](const std::string& name, bool* isPlaced) -> Widget* {
    for (size_t i = 0; i < children.size(); ++i) {
      RelativeLayoutParameter* p =
          dynamic_cast<RelativeLayoutParameter*>(children[i]->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
      if (p && !name.empty() && p->getRelativeName() == name) {
        *isPlaced = placed[i];
        return children[i];
      }
    }
    return nullptr;
  };
  for (size_t pass = 0; pass <= children.size(); ++pass) {
    bool progress = false;
    for (size_t i = 0; i < children.size(); ++i) {
      if (placed[i]) continue;
      Widget* child = children[i];
      RelativeLayoutParameter* p =
          dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
      const RelativeAlign align = p ? p->getAlign() : RELATIVE_ALIGN_NONE;
      const Margin m = p ? p->getMargin() : Margin();
      const CCPoint ap = child->getAnchorPoint();
      const CCSize cs = placedSize(child);
      const float W = m_size.width, H = m_size.height;
      float x = child->getPositionX(), y = child->getPositionY();
      // Positions of the child's anchor for each edge it may be put against.
      const float atLeft = ap.x * cs.width, atRight = W - (1.f - ap.x) * cs.width;
      const float atBottom = ap.y * cs.height, atTop = H - (1.f - ap.y) * cs.height;
      const float centreX = W / 2 - cs.width * (0.5f - ap.x), centreY = H / 2 - cs.height * (0.5f - ap.y);
      if (align >= RELATIVE_LOCATION_ABOVE_LEFTALIGN) {
        bool siblingPlaced = false;
        Widget* sibling = p ? findSibling(p->getRelativeToWidgetName(), &siblingPlaced) : nullptr;
        if (sibling && !siblingPlaced) continue;  // after the sibling
        if (sibling) {
          const float sl = sibling->getLeftInParent(), sr = sibling->getRightInParent();
          const float sb = sibling->getBottomInParent(), st = sibling->getTopInParent();
          const float scx = (sl + sr) / 2, scy = (sb + st) / 2;
          // Beside the sibling: x against its left or right edge or centred on it,
          // y against its bottom or top edge or centred on it.
          const float leftOf = sl - (1.f - ap.x) * cs.width - m.right, rightOf = sr + ap.x * cs.width + m.left;
          const float alignLeft = sl + ap.x * cs.width + m.left, alignRight = sr - (1.f - ap.x) * cs.width - m.right;
          const float centredX = scx - cs.width * (0.5f - ap.x), centredY = scy - cs.height * (0.5f - ap.y);
          const float above = st + ap.y * cs.height + m.bottom, below = sb - (1.f - ap.y) * cs.height - m.top;
          const float alignTop = st - (1.f - ap.y) * cs.height - m.top, alignBottom = sb + ap.y * cs.height + m.bottom;
          struct Spot {
            RelativeAlign align;
            float x, y;
          };
          const Spot kSpots[] = {
              {RELATIVE_LOCATION_ABOVE_LEFTALIGN, alignLeft, above},
              {RELATIVE_LOCATION_ABOVE_CENTER, centredX, above},
              {RELATIVE_LOCATION_ABOVE_RIGHTALIGN, alignRight, above},
              {RELATIVE_LOCATION_LEFT_OF_TOPALIGN, leftOf, alignTop},
              {RELATIVE_LOCATION_LEFT_OF_CENTER, leftOf, centredY},
              {RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN, leftOf, alignBottom},
              {RELATIVE_LOCATION_RIGHT_OF_TOPALIGN, rightOf, alignTop},
              {RELATIVE_LOCATION_RIGHT_OF_CENTER, rightOf, centredY},
              {RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN, rightOf, alignBottom},
              {RELATIVE_LOCATION_BELOW_LEFTALIGN, alignLeft, below},
              {RELATIVE_LOCATION_BELOW_CENTER, centredX, below},
              {RELATIVE_LOCATION_BELOW_RIGHTALIGN, alignRight, below},
          };
          for (const Spot& spot : kSpots) {
            if (spot.align != align) continue;
            x = spot.x;
            y = spot.y;
          }
        }
      } else {
        switch (align) {
          case RELATIVE_ALIGN_PARENT_TOP_LEFT:
            x = atLeft + m.left;
            y = atTop - m.top;
            break;
          case RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL:
            x = centreX;
            y = atTop - m.top;
            break;
          case RELATIVE_ALIGN_PARENT_TOP_RIGHT:
            x = atRight - m.right;
            y = atTop - m.top;
            break;
          case RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL:
            x = atLeft + m.left;
            y = centreY;
            break;
          case RELATIVE_CENTER_IN_PARENT:
            x = centreX;
            y = centreY;
            break;
          case RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL:
            x = atRight - m.right;
            y = centreY;
            break;
          case RELATIVE_ALIGN_PARENT_LEFT_BOTTOM:
            x = atLeft + m.left;
            y = atBottom + m.bottom;
            break;
          case RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL:
            x = centreX;
            y = atBottom + m.bottom;
            break;
          case RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM:
            x = atRight - m.right;
            y = atBottom + m.bottom;
            break;
          default: break;
        }
      }
      child->setPosition(CCPoint(x, y));
      placed[i] = true;
      progress = true;
    }
    if (!progress) break;
  }
}

void Layout::setBackGroundColor(const ccColor3B& start, const ccColor3B& end) {
  m_gStartColor = start;
  m_gEndColor = end;
}

void Layout::setBackGroundImage(const char* fileName, TextureResType type) {
  if (!fileName || !*fileName) return;
  removeBackGroundImage();
  m_strBackGroundImageFile = fileName;
  m_eBackGroundImageTexType = type;
  CCNode* renderer = nullptr;
  if (m_bBackGroundScale9Enabled) {
    renderer = type == UI_TEX_TYPE_PLIST
                   ? CCScale9Sprite::createWithSpriteFrameName(fileName, m_backGroundImageCapInsets)
                   : CCScale9Sprite::create(fileName, CCRectZero, m_backGroundImageCapInsets);
  } else {
    renderer = type == UI_TEX_TYPE_PLIST ? CCSprite::createWithSpriteFrameName(fileName) : CCSprite::create(fileName);
  }
  if (!renderer)
    renderer = createTextureRendererOrPlaceholder(fileName, type, m_bBackGroundScale9Enabled,
                                                  m_backGroundImageCapInsets, getSize());
  if (!renderer) return;
  m_pBackGroundImage = renderer;
  addRenderer(renderer, kBackGroundImageZ);
  fitBackGroundImage();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
  if (enabled == m_bBackGroundScale9Enabled) return;
  m_bBackGroundScale9Enabled = enabled;
  if (!m_strBackGroundImageFile.empty())
    setBackGroundImage(m_strBackGroundImageFile.c_str(), m_eBackGroundImageTexType);
}

void Layout::setBackGroundImageCapInsets(const CCRect& capInsets) {
  m_backGroundImageCapInsets = capInsets;
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(m_pBackGroundImage)) s9->setCapInsets(capInsets);
}

void Layout::removeBackGroundImage() {
  if (m_pBackGroundImage) Widget::removeChild(m_pBackGroundImage, true);
  m_pBackGroundImage = nullptr;
  m_strBackGroundImageFile.clear();
}

void Layout::fitBackGroundImage() {
  if (!m_pBackGroundImage) return;
  m_pBackGroundImage->setPosition(CCPoint(m_size.width / 2, m_size.height / 2));
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(m_pBackGroundImage)) s9->setPreferredSize(m_size);
}

Widget* Layout::createCloneInstance() { return Layout::create(); }

void Layout::copySpecialProperties(Widget* model) {
  Layout* layout = dynamic_cast<Layout*>(model);
  if (!layout) return;
  setBackGroundImageScale9Enabled(layout->m_bBackGroundScale9Enabled);
  m_backGroundImageCapInsets = layout->m_backGroundImageCapInsets;
  if (!layout->m_strBackGroundImageFile.empty())
    setBackGroundImage(layout->m_strBackGroundImageFile.c_str(), layout->m_eBackGroundImageTexType);
  m_eColorType = layout->m_eColorType;
  m_cColor = layout->m_cColor;
  m_gStartColor = layout->m_gStartColor;
  m_gEndColor = layout->m_gEndColor;
  m_cColorOpacity = layout->m_cColorOpacity;
  m_alongVector = layout->m_alongVector;
  m_bClippingEnabled = layout->m_bClippingEnabled;
  setLayoutType(layout->getLayoutType());
}

}  // namespace ui
}  // namespace cocos2d
