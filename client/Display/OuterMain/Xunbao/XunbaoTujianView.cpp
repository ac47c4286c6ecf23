// The treasure hunt's catalogue: its layout over the lobby and the grid of type-1 items.
#include "Display/OuterMain/Xunbao/XunbaoTujianView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Xunbao/XunbaoWidgets.h"
#include "Source/GUI/CustomGridView.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using xunbaoui::XunbaoBind;
using xunbaoui::XunbaoFind;
using xunbaoui::XunbaoSetText;
using xunbaoui::XunbaoShowByName;

namespace {

// Numbers the widget tree for drawing, depth first, parents before children; a widget with a
// child that is not a widget takes one number for its whole subtree.
void XunbaoTujianNumber(cocos2d::CCNode* node, float& next) {
  // Shows the catalogue over the lobby and fills its grid on the first opening with one clone of a
  // model widget per item. A touch on the open button runs showTujian, which has loadLayout create
  // or reuse the layout and attach it to the provider's body, then buildGrid make the grid. Each
  // clone is filled by setTujianItem and then numbered here, starting from 1. hideTujian merely
  // hides the layout, so a later opening finds the grid still there, while close gives up both.
  node->setGlobalZOrderRecursively(next);
  next += 1.f;
  cocos2d::CCArray* children = node->getChildren();
  if (!children) return;
  // All children are checked before one is numbered, so a mixed set leaves the whole subtree on
  // the parent's number. Otherwise a parent with children A and B, where A has one child, gets 1,
  // A gets 2, A's child 3 and B 4.
  for (unsigned i = 0; i < children->count(); ++i)
    if (!dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i))) return;
  for (unsigned i = 0; i < children->count(); ++i)
    XunbaoTujianNumber(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), next);
}

}  // namespace

XunbaoTujianView::~XunbaoTujianView() { close(); }

void XunbaoTujianView::init(CRecipientXunBao* pRecipient, NDisplay::IProvider* pProvider, cocos2d::ui::Layout* pPanel) {
  m_pRecipient = pRecipient;
  m_pProvider = pProvider;
  m_pPanel = pPanel;
  // Without a panel the pointers are still stored, but there is no button to bind.
  if (!pPanel) return;
  cocos2d::ui::Widget* open = XunbaoFind(pPanel, kOpenButton);
  if (open) open->setTouchEnabled(true);
  XunbaoBind(open, this, toucheventselector(XunbaoTujianView::onTouchTujian));
}

void XunbaoTujianView::onTouchTujian(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) showTujian();
}

void XunbaoTujianView::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) hideTujian();
}

void XunbaoTujianView::loadLayout() {
  if (!m_pLayout) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pLayout = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (!m_pLayout) return;
    // This reference keeps the layout alive while it has no parent, as after removeFromParent
    // below. close gives it back.
    m_pLayout->retain();
  }
  XunbaoBind(XunbaoFind(m_pLayout, kCloseButton), this, toucheventselector(XunbaoTujianView::onTouchClose));
  // A reused layout may still hang in the body from the last opening, and a node must leave its
  // parent before it is added again.
  m_pLayout->removeFromParent();
  if (cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(2) : nullptr) body->addChild(m_pLayout);
  addFullScreenWidget(m_pLayout);
}

void XunbaoTujianView::showTujian() {
  loadLayout();
  if (!m_pLayout) return;
  m_pLayout->setVisible(true);
  // The items are read and cloned only while there is no grid; later openings go straight to
  // onResize.
  if (!m_pGridView) {
    auto* scroll = dynamic_cast<cocos2d::ui::ScrollView*>(XunbaoFind(m_pLayout, kScrollView));
    if (!scroll) return;
    buildGrid();
    if (!m_pGridView) return;
    cocos2d::ui::Widget* model = XunbaoFind(m_pLayout, kModel);
    if (!model) return;
    std::vector<ItemInfo*> items = LMItemInfoConfig::getInstance()->getItemInfosByType(kItemType);
    // Highest order first: 3, 5, 4 becomes 5, 4, 3. Items of equal order may come out in any
    // sequence, since std::sort is not stable.
    std::sort(items.begin(), items.end(),
              [](const ItemInfo* a, const ItemInfo* b) { return a->m_nItemOrder > b->m_nItemOrder; });
    for (ItemInfo* item : items) {
      cocos2d::ui::Widget* clone = model->clone();
      if (!clone) continue;
      m_pGridView->pushBackCustomItem(clone);
      setTujianItem(clone, static_cast<int>(item->m_nID));
      float next = 1.f;
      XunbaoTujianNumber(clone, next);
    }
    // Hidden only after the loop, so that the clones are taken from the model before it is made
    // invisible.
    model->setVisible(false);
  }
  onResize();
}

void XunbaoTujianView::buildGrid() {
  auto* scroll = dynamic_cast<cocos2d::ui::ScrollView*>(XunbaoFind(m_pLayout, kScrollView));
  cocos2d::ui::CustomGridView* grid = cocos2d::ui::CustomGridView::create();
  if (!scroll || !grid) return;
  grid->copySpecialPropertiesFromScrollView(scroll);
  grid->copyPropertiesFrom(scroll, kCopyAllProperties);
  // The settings from here on come after the copying, so that the scroll view's own values do not
  // overwrite them.
  grid->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  grid->setNumOfItemsInARow(kItemsInARow);
  grid->setLayoutType(cocos2d::ui::LAYOUT_RELATIVE);
  grid->setVisible(true);
  grid->setItemsMargin(24.f, 0.f);
  grid->setFirstItemPosition(17.f, 0.f);
  cocos2d::CCScale9Sprite* thumb = cocos2d::CCScale9Sprite::create(kThumb);
  cocos2d::CCScale9Sprite* track = cocos2d::CCScale9Sprite::create(kTrack);
  // The bar needs both sprites; if one fails to load, the grid keeps its copied width. Otherwise
  // it grows by the track's width: 600 with a track of 10 becomes 610.
  if (thumb && track) {
    const cocos2d::CCSize size = grid->getSize();
    grid->setSize(cocos2d::CCSize(size.width + track->getContentSize().width, size.height));
    grid->setThumbAndChannelSprite(thumb, track, 0, 0, 1.0f);
  }
  grid->setVisible(true);
  // Set last, so a missing scroll view or a failed create leaves it null, which showTujian tests
  // after the call.
  m_pGridView = grid;
}

void XunbaoTujianView::hideTujian() {
  if (m_pLayout) m_pLayout->setVisible(false);
}

// Can be called repeatedly, as hide and then the destructor do, because the layout pointer is
// cleared after its release. Clearing the grid pointer makes the next showTujian build a new grid
// for the new layout.
void XunbaoTujianView::close() {
  if (m_pLayout) {
    removeFullScreenWidget(m_pLayout);
    m_pLayout->removeFromParent();
    m_pLayout->release();
    m_pLayout = nullptr;
  }
  m_pGridView = nullptr;
  m_pPanel = nullptr;
}

void XunbaoTujianView::hide() {
  close();
  disableResize();
}

void XunbaoTujianView::setTujianItem(cocos2d::ui::Widget* pItem, int nItemID) {
  const ItemInfo* info = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(nItemID));
  // An unknown id leaves the clone as it was copied from the model.
  if (!info || !pItem) return;
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(XunbaoFind(pItem, "Img_Icon")))
    icon->loadTexture(info->m_sIconName.c_str());
  XunbaoSetText(pItem, "Label_Icon_Name", info->m_sName);
  const int tier = info->m_nItemOrder;
  // Both sets of badge widgets are switched each time, so exactly one is meant to be seen. Order 5
  // shows the pair ending in 4 with the text 5阶, and order 2 the pair ending in 3 with 2阶.
  const bool high = tier >= 4;
  XunbaoShowByName(pItem, "Img_jieshu_bg_4", high);
  XunbaoShowByName(pItem, "Label_jieshu_num_4", high);
  XunbaoShowByName(pItem, "Img_jieshu_bg_3", !high);
  XunbaoShowByName(pItem, "Label_jieshu_num_3", !high);
  XunbaoSetText(pItem, high ? "Label_jieshu_num_4" : "Label_jieshu_num_3", std::to_string(tier) + "阶");
  XunbaoSetText(pItem, "Label_jingyan_num", std::to_string(info->m_nValue) + "经验");
}
