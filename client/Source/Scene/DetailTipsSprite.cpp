// The item-details hover box.
#include "Source/Scene/DetailTipsSprite.h"

#include <algorithm>
#include <cstdint>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/Logic/UIScale.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "sdk/Log/LMLog.h"

namespace {

DetailTipsSprite* s_pDetailTips = nullptr;

// The widget from the cache may be shared, so the tips work on a clone that they can resize and
// fill freely. A missing cache or layout gives null, and the callers then go without that box.
cocos2d::ui::Widget* CloneOf(const char* layout) {
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* read = cache ? cache->createWidgetFromJsonFile(layout) : nullptr;
  return read ? read->clone() : nullptr;
}

// One null result covers a missing parent, an unknown name and a widget that is no label, so
// callers need a single check.
cocos2d::ui::Label* LabelIn(cocos2d::ui::Widget* parent, const char* name) {
  return parent ? dynamic_cast<cocos2d::ui::Label*>(parent->getOffspringByName(name)) : nullptr;
}

void Detach(cocos2d::ui::Widget* box) {
  if (box && box->getParent()) box->removeFromParentAndCleanup(true);
}

}  // namespace

DetailTipsSprite* DetailTipsSprite::getInstance() {
  if (!s_pDetailTips) {
    s_pDetailTips = new DetailTipsSprite();
    s_pDetailTips->initUI();
  }
  return s_pDetailTips;
}

void DetailTipsSprite::purgeInstance() {
  DetailTipsSprite* tips = s_pDetailTips;
  // The global pointer is cleared before the release, so it never points at a dying object, and a
  // later getInstance builds a new one.
  s_pDetailTips = nullptr;
  if (tips) tips->release();
}

DetailTipsSprite::~DetailTipsSprite() {
  stopFollowing();
  for (cocos2d::ui::Widget* box : {m_pPlainBox, m_pListBox}) {
    if (!box) continue;
    Detach(box);
    box->release();
  }
}

void DetailTipsSprite::initUI() {
  if (cocos2d::ui::Widget* plain = CloneOf(kLayout)) {
    m_pPlainBox = plain;
    m_pBackground = plain->getOffspringByName("Img_xiangxi_Dtip");
    m_pSeparator = plain->getOffspringByName("Img_fenggexian_Dtip");
    m_pTitleLabel = LabelIn(m_pBackground, "Label_Title_Dtip");
    m_pDetailLabel = LabelIn(m_pBackground, "Label_Detail_Dtip");
    // placeAt measures the outer box, so it must have the background's size for the flipping at
    // the frame's edge to be right.
    if (m_pBackground) plain->setSize(m_pBackground->getSize());
    // The reference keeps the box alive while it hangs in no scene. The background, separator and
    // labels are its children and are only borrowed, so they stay valid as long as the box does.
    plain->retain();
  }
  if (cocos2d::ui::Widget* list = CloneOf(kListLayout)) {
    m_pListBox = list;
    list->setSize(cocos2d::CCSize(280, 203));
    list->retain();
  }
}

// Fits the plain box to its text: the width is given, and the height grows with the wrapped lines.
// With width 200 the text wraps at 154; five lines of height 20 need 100, which is 49 more than
// kTextRoom, so the box becomes 132 + 49 = 181 high.
void DetailTipsSprite::setTipsContent(DetailTipsInfo info) {
  m_strTitle = info.strTitle;
  m_strDetail = info.strDetail;
  m_fWidth = info.fWidth;
  const float w = info.fWidth;
  if (m_pTitleLabel) m_pTitleLabel->setText(info.strTitle);
  float extra = 0.f;
  if (m_pDetailLabel) {
    m_pDetailLabel->setText("");
    m_pDetailLabel->setSize(cocos2d::CCSize(w - 46, 748));
    cocos2d::CCLabelFreeType* renderer = m_pDetailLabel->getVirtualRenderer();
    // Height 0 leaves the text unlimited downwards, so only the width makes it wrap and no line is
    // lost from the count below.
    if (renderer) renderer->setDimensions(cocos2d::CCSize(w - 46, 0));
    m_pDetailLabel->setText(info.strDetail);
    if (renderer) {
      // The texture is rebuilt before measuring, so that the line count belongs to the new text
      // and width.
      renderer->updateTexture();
      const float height = renderer->getLineHeight() * static_cast<float>(renderer->getStringNumLines());
      // Text that fits the room adds nothing, so the box never gets lower than kBaseHeight.
      extra = std::max(0.f, height - kTextRoom);
    }
  }
  const cocos2d::CCSize size(w, kBaseHeight + extra);
  if (m_pBackground) m_pBackground->setSize(size);
  if (m_pPlainBox) m_pPlainBox->setSize(size);
  if (m_pSeparator) m_pSeparator->setSize(cocos2d::CCSize(w - 22, 2));
}

void DetailTipsSprite::setListTipsContent(const DetailTipsListInfo& info) {
  if (!m_pListBox) return;
  if (LMItemInfoConfig* items = LMItemInfoConfig::getInstance())
    if (ItemInfo* item = items->find(static_cast<uint32_t>(info.nItemId)))
      if (cocos2d::ui::Label* title = LabelIn(m_pListBox, "Label_Title_Dtip")) title->setText(item->m_sName);
  if (cocos2d::ui::Label* detail = LabelIn(m_pListBox, "Label_Detail_Dtip")) detail->setText(info.strDetail);
  const int lines = static_cast<int>(info.lines.size());
  // The panels are named from 1 while the lines count from 0, hence the i - 1 below. Lines beyond
  // the fourth have no panel and are left out.
  for (int i = 1; i <= std::min(lines, kListPanels); ++i) {
    const std::string panelName = "Panel_wupin0" + std::to_string(i);
    cocos2d::ui::Widget* panel = m_pListBox->getOffspringByName(panelName.c_str());
    if (!panel) continue;
    const DetailTipsListLine& line = info.lines[static_cast<size_t>(i - 1)];
    if (cocos2d::ui::Label* name = LabelIn(panel, "Label_item_name")) name->setText(line.strName);
    if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(panel->getOffspringByName("Img_item")))
      icon->loadTexture(line.strIcon.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
    if (cocos2d::ui::Label* count = LabelIn(panel, "Label_item_num")) count->setText("x" + std::to_string(line.nCount));
  }
  // The first panel stays as the layout has it; the others show as far as there are lines.
  const int shown = lines >= 1 && lines <= 3 ? lines : kListPanels;
  // Hides panels that may still hold lines of an earlier item: with two lines, panel 2 is shown
  // and panels 3 and 4 are hidden.
  for (int i = 2; i <= kListPanels; ++i) {
    const std::string panelName = "Panel_wupin0" + std::to_string(i);
    if (cocos2d::ui::Widget* panel = m_pListBox->getOffspringByName(panelName.c_str())) panel->setVisible(i <= shown);
  }
}

// Expects the content to be set already, because the box's size decides where it goes.
void DetailTipsSprite::showTips(int nKind) {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  cocos2d::CCScene* scene = director->getRunningScene();
  if (!scene) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[showTips]: currentScene is null");
    return;
  }
  // Both boxes are taken off first: the wanted one may still hang in an earlier scene, and a node
  // can have only one parent. It also removes the other kind when the tips switch.
  Detach(m_pPlainBox);
  Detach(m_pListBox);
  m_pShownScene = scene;
  for (cocos2d::ui::Widget* box : {m_pPlainBox, m_pListBox}) {
    if (!box) continue;
    box->setScaleX(LMUIScale::scaleX);
    box->setScaleY(LMUIScale::scaleY);
  }
  // Placed once before it is added, so the box does not show for a frame at its old position.
  followPointer(0.f);
  cocos2d::ui::Widget* box = nKind == 0 ? m_pPlainBox : nKind == 1 ? m_pListBox : nullptr;
  if (box) scene->addChild(box, kZOrder, kTag);
  // Ends an earlier schedule first, so showing twice in a row leaves one frame callback and one
  // scheduler reference.
  stopFollowing();
  m_pScheduler = director->getScheduler();
  // The scheduler is kept so that stopFollowing later takes the callback off the very object it
  // was given to.
  m_pScheduler->retain();
  m_pScheduler->scheduleSelector(schedule_selector(DetailTipsSprite::followPointer), this, 0.f, false);
}

void DetailTipsSprite::hideTips() {
  if (!cocos2d::CCDirector::sharedDirector()->getRunningScene()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[hideTips]: currentScene is null");
    return;
  }
  stopFollowing();
  Detach(m_pPlainBox);
  Detach(m_pListBox);
  m_pShownScene = nullptr;
}

void DetailTipsSprite::stopFollowing() {
  // A null scheduler means nothing is being followed, which makes repeated calls harmless.
  if (!m_pScheduler) return;
  m_pScheduler->unscheduleSelector(schedule_selector(DetailTipsSprite::followPointer), this);
  m_pScheduler->release();
  m_pScheduler = nullptr;
}

// Clears the present touch listener before setting its own, and stores the item id by value in the
// widget's user data. That slot is then taken: other code that writes to it would change which
// item is shown.
bool DetailTipsSprite::attachToWidget(cocos2d::ui::Widget* pWidget, int nItemId) {
  if (!pWidget) return false;
  pWidget->addTouchEventListener(nullptr, nullptr);
  pWidget->addTouchEventListener(this, toucheventselector(DetailTipsSprite::onWidgetTouched));
  pWidget->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(nItemId)));
  return true;
}

void DetailTipsSprite::onWidgetTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pSender);
    if (!widget) return;
    const auto id = static_cast<uint32_t>(reinterpret_cast<intptr_t>(widget->getUserData()));
    LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
    ItemInfo* item = items ? items->find(id) : nullptr;
    // An unknown item opens no box. The id is looked up at each hover, so the text comes from the
    // configuration as it is at that moment.
    if (!item) return;
    setTipsContent({item->m_sName, item->m_sDescribe, 200.f});
    showTips(0);
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    hideTips();
  }
}

void DetailTipsSprite::followPointer(float dt) {
  (void)dt;
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  const cocos2d::CCPoint pointer = view->getLastTouch();
  // Both boxes are moved whether or not they are in the scene, so this need not know which kind is
  // showing.
  placeAt(m_pPlainBox, pointer);
  placeAt(m_pListBox, pointer);
}

// Example with all scales 1, a frame 1000 wide, a box of 200 by 150 and the pointer at (900, 100):
// x 915 is past 785 and y 90 is below 160, so both sides flip. The anchor becomes (1, 0) at (885,
// 110), and the box covers x 685 to 885 and y 110 to 260.
void DetailTipsSprite::placeAt(cocos2d::ui::Widget* pBox, const cocos2d::CCPoint& pointer) {
  if (!pBox) return;
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  // The pointer comes in design units; the frame's width and the drawn box are brought to them.
  const float viewScale = view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
  const float frameWidth = view->getFrameSize().width / viewScale;
  // getSize does not include the widget's scale, so the drawn size is worked out here.
  const float boxWidth = pBox->getSize().width * LMUIScale::scaleX;
  const float boxHeight = pBox->getSize().height * LMUIScale::scaleY;
  float x = pointer.x + 15;
  float y = pointer.y - 10;
  // With y growing upwards, anchor (0, 1) is the box's top left corner, which hangs it below and
  // to the right of the pointer.
  cocos2d::CCPoint anchor(0, 1);
  const float right = frameWidth - boxWidth - 15;
  const float bottom = boxHeight + 10;
  // Both tests use the unflipped position, so flipping one side cannot change the decision for the
  // other.
  const bool pastRight = x > right;
  const bool pastBottom = y < bottom;
  if (pastRight && !pastBottom) {
    anchor = cocos2d::CCPoint(1, 1);
    x = pointer.x - 15;
  } else if (pastBottom && !pastRight) {
    anchor = cocos2d::CCPoint(0, 0);
    y = pointer.y + 10;
  } else if (pastRight && pastBottom) {
    anchor = cocos2d::CCPoint(1, 0);
    x = pointer.x - 15;
    y = pointer.y + 10;
  }
  pBox->setAnchorPoint(anchor);
  pBox->setPosition(cocos2d::CCPoint(x, y));
  pBox->setScaleX(LMUIScale::scaleX);
  pBox->setScaleY(LMUIScale::scaleY);
}
