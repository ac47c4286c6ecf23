// The experience-item chooser: its panel, grid of cells, counters and grade boxes.
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewExpItemSelect.h"

#include <cstdint>
#include <cstdio>

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "Source/GUI/CustomGridView.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

// Opens the experience-item chooser when the show event arrives and turns touches into edits of
// the selected-item list in the shared context. The panel is created on the first show, then only
// hidden and reused until onHide removes it. updateUI rebuilds the grid by cloning a hidden model
// cell, and each cell and button carries its item id or grade in its user data, which is how the
// touch handlers know what was touched. After an edit the handlers redraw from the context, so
// widgets hold no choice of their own. OK keeps the choice and close clears it, and both then
// notify the recipient.
constexpr const char* kExpSelectTrack = "image/Icon/Utility/dialog_scrollbar_1.png";
constexpr const char* kExpSelectThumb = "image/Icon/Utility/dialog_scrollbar_2.png";

// Gets back the number that expSelectSetData stored. The pointer is the number itself, not an
// address, so it must never be dereferenced or freed. A sender that is not a widget gives 0.
int expSelectDataOf(cocos2d::CCObject* pSender) {
  auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  return widget ? static_cast<int>(reinterpret_cast<intptr_t>(widget->getUserData())) : 0;
}

void expSelectSetData(cocos2d::ui::Widget* pWidget, int nValue) {
  if (pWidget) pWidget->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(nValue)));
}

void expSelectLabel(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

// The three flags move together so that a button that is off both looks dim and ignores touches.
void expSelectEnable(cocos2d::ui::Widget* pWidget, bool bOn) {
  if (!pWidget) return;
  pWidget->setEnabled(bOn);
  pWidget->setBright(bOn);
  pWidget->setTouchEnabled(bOn);
}

void expSelectSend(int nEventID) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(nEventID, nullptr);
}

// The format must hold exactly one %d: "Panel_item_xuanze_%d" with grade 3 gives
// "Panel_item_xuanze_3". A result longer than 63 characters is cut.
std::string expSelectGradeName(const char* szFormat, int nGrade) {
  char name[64];
  std::snprintf(name, sizeof name, szFormat, nGrade);
  return name;
}

// The name up to the first grade digit, trying 1 first, then 2, up to 5.
std::string expSelectShortName(const std::string& name) {
  // The search goes by digit value, not by position: "X2Y1" is cut at the 1 and gives "X2Y". A
  // name with none of these digits comes back whole.
  for (char digit = '1'; digit <= '5'; ++digit) {
    const size_t at = name.find(digit);
    if (at != std::string::npos) return name.substr(0, at);
  }
  return name;
}

}  // namespace

// The subscription holds a pointer to this object, so it has to end here even if onHide never ran.
AvatarLevelUpViewExpItemSelect::~AvatarLevelUpViewExpItemSelect() { unRegisterAllEvents(); }

void AvatarLevelUpViewExpItemSelect::onShow() {
  // Nothing is built yet; the panel waits for the event.
  subscribeEvent(LM_EV_UTE_SHOW_EXP_ITEM_SELECT_VIEW, this, &AvatarLevelUpViewExpItemSelect::onShowExpItemSelect);
}

void AvatarLevelUpViewExpItemSelect::onHide() {
  // Unsubscribed first, so that a late show event cannot build the panel again.
  unRegisterAllEvents();
  if (cocos2d::ui::Widget* panel = getPanel()) {
    // Taken off the full-screen list while the pointer is still valid, because leaving the parent
    // may release the last reference to the panel.
    removeFullScreenWidget(panel);
    panel->removeFromParent();
  }
}

void AvatarLevelUpViewExpItemSelect::onResourceReady(std::string name) {
  // The chooser loads its layout when it opens; a ready resource changes nothing here.
  (void)name;
}

// Looks the panel up by name on each call instead of keeping a pointer that could go stale. A
// panel hidden by OK or close is still found. The root of the layout must carry kRootName, or each
// show would add another panel.
cocos2d::ui::Widget* AvatarLevelUpViewExpItemSelect::getPanel() const {
  NDisplay::IProvider* provider = m_pRecipient ? m_pRecipient->getProvider() : nullptr;
  cocos2d::ui::Layout* body = provider ? provider->getBody(CRecipientAvatarLevelUp::kBody) : nullptr;
  return body ? body->getOffspringByName(kRootName) : nullptr;
}

cocos2d::ui::CustomGridView* AvatarLevelUpViewExpItemSelect::getGrid() const {
  return dynamic_cast<cocos2d::ui::CustomGridView*>(NDisplay::FindNamedWidget(getPanel(), kGridName));
}

int AvatarLevelUpViewExpItemSelect::onShowExpItemSelect(int, LMFramework::LMEventParam*) {
  NDisplay::IProvider* provider = m_pRecipient ? m_pRecipient->getProvider() : nullptr;
  cocos2d::ui::Layout* body = provider ? provider->getBody(CRecipientAvatarLevelUp::kBody) : nullptr;
  if (!body) return 0;
  cocos2d::ui::Widget* panel = getPanel();
  // Only the first show loads the layout; later shows reuse the hidden panel with its listeners.
  if (!panel) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    panel = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (!panel) return 0;
    body->addChild(panel);
  }
  m_pRecipient->showOnTop(panel);
  panel->setVisible(false);
  updateUI();
  addFullScreenWidget(panel);
  panel->setVisible(true);
  onResize();
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutFile, "Img_Items_Container_Animation");
  return 0;
}

// Builds the grid once, using the layout's ScrollView_Items as a template for look, size and
// place. Later calls return the grid found by name. Returns null when the template or its parent
// is missing, and updateUI then skips the cells.
cocos2d::ui::CustomGridView* AvatarLevelUpViewExpItemSelect::makeGrid(cocos2d::ui::Widget* pPanel) {
  if (auto* grid = dynamic_cast<cocos2d::ui::CustomGridView*>(NDisplay::FindNamedWidget(pPanel, kGridName)))
    return grid;
  auto* scroll = dynamic_cast<cocos2d::ui::ScrollView*>(NDisplay::FindWidgetOrLog(pPanel, "ScrollView_Items"));
  if (!scroll || !scroll->getParent()) return nullptr;
  cocos2d::ui::CustomGridView* grid = cocos2d::ui::CustomGridView::create();
  if (!grid) return nullptr;
  grid->copySpecialPropertiesFromScrollView(scroll);
  grid->copyPropertiesFrom(scroll, 127);
  grid->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  grid->setNumOfItemsInARow(kItemsInARow);
  grid->setLayoutType(cocos2d::ui::LAYOUT_RELATIVE);
  grid->setItemsMargin(0.0f, 0.0f);
  grid->setFirstItemPosition(0.0f, 0.0f);
  // The grid shares the template's parent, so the position copied next has the same origin.
  scroll->getParent()->addChild(grid);
  grid->setPosition(scroll->getPosition());
  cocos2d::CCScale9Sprite* thumb = cocos2d::CCScale9Sprite::create(kExpSelectThumb);
  cocos2d::CCScale9Sprite* track = cocos2d::CCScale9Sprite::create(kExpSelectTrack);
  // Both sprites are needed for a scroll bar. The grid then grows by the thumb's width: a grid 600
  // wide with a thumb of 12 becomes 612. Without them it keeps the template's size and has no bar.
  if (thumb && track) {
    grid->setThumbAndChannelSprite(thumb, track, 0, 0, 1.0f);
    grid->setSize(cocos2d::CCSize(grid->getSize().width + thumb->getContentSize().width, grid->getSize().height));
  }
  grid->setVisible(true);
  // This name is what getGrid and the next makeGrid call search for; without it every refresh
  // would add one more grid.
  grid->setName(kGridName);
  return grid;
}

// Rebuilds the whole grid from the items now held, so it also serves to refresh an open panel. It
// does nothing before the panel exists.
void AvatarLevelUpViewExpItemSelect::updateUI() {
  NDisplay::IProvider* provider = m_pRecipient ? m_pRecipient->getProvider() : nullptr;
  cocos2d::ui::Widget* panel = getPanel();
  if (!provider || !panel) return;
  panel->setVisible(true);
  const std::vector<ItemInfo> items = getExpItemList(2);
  cocos2d::ui::CustomGridView* grid = makeGrid(panel);
  cocos2d::ui::Widget* model = NDisplay::FindWidgetOrLog(panel, "Panel_Goods_Model");
  // Emptied before it is filled, or a second call would list each item twice.
  if (grid) grid->removeAllItems();
  NDisplay::ShowWidget(model, false, "Panel_Goods_Model");
  if (grid && model) {
    for (const ItemInfo& item : items) {
      cocos2d::ui::Widget* cell = model->clone();
      if (!cell) continue;
      fillCell(cell, item);
      grid->pushBackCustomItem(cell);
      // The model was hidden before it was cloned, so each copy has to be shown on its own.
      cell->setVisible(true);
    }
  }
  if (grid) grid->setVisible(!items.empty());
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(panel, "ScrollView_Items"), false, "ScrollView_Items");
  // The empty picture and the grid are opposites: exactly one of them is wanted for any item list.
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(panel, "Img_Items_Empty"), items.empty(), "Img_Items_Empty");
  NDisplay::BindChild(this, panel, "Button_OK", toucheventselector(AvatarLevelUpViewExpItemSelect::onTouchOK));
  NDisplay::BindChild(this, panel, "Button_close", toucheventselector(AvatarLevelUpViewExpItemSelect::onTouchClose));
  NDisplay::BindChild(this, panel, "Img_get", toucheventselector(AvatarLevelUpViewExpItemSelect::onTouchGet));
  refreshGradeBoxes(true);
}

// Compares list sizes: with 3 items of the grade held, 2 chosen gives false and 3 gives true. A
// grade with nothing held is false, as otherwise 0 == 0 would tick its box.
bool AvatarLevelUpViewExpItemSelect::gradeAllChosen(int nGrade) {
  const size_t held = getExpItemListOfGrade(nGrade, 0).size();
  return held != 0 && getContext().getSelectedItemsOfGrade(nGrade).size() == held;
}

// With bBind true it also stores the grades, attaches the listeners and enables the boxes, as a
// rebuild needs. With false it only redraws the ticks after a single item changed.
void AvatarLevelUpViewExpItemSelect::refreshGradeBoxes(bool bBind) {
  cocos2d::ui::Widget* bottom = NDisplay::FindNamedWidget(getPanel(), "Panel_bottom");
  for (int grade = 1; grade <= kGrades; ++grade) {
    const std::string name = expSelectGradeName("Panel_item_xuanze_%d", grade);
    cocos2d::ui::Widget* box =
        NDisplay::FindNamedWidget(NDisplay::FindNamedWidget(bottom, name.c_str()), "Button_kuang");
    if (!box) continue;
    if (bBind) {
      expSelectSetData(box, grade);
      box->addTouchEventListener(this, toucheventselector(AvatarLevelUpViewExpItemSelect::onTouchGrade));
      // A grade with no items held cannot be ticked.
      expSelectEnable(box, !getExpItemListOfGrade(grade, 0).empty());
    }
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(box, "Img_dagou"), gradeAllChosen(grade), "Img_dagou");
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(box, "Img_lvdi"), false, "Img_lvdi");
  }
}

// Fills one cloned cell. The id goes on the cell first, because refreshCell at the end reads it
// back from there.
void AvatarLevelUpViewExpItemSelect::fillCell(cocos2d::ui::Widget* pCell, const ItemInfo& item) {
  const int id = static_cast<int>(item.m_nID);
  expSelectSetData(pCell, id);
  pCell->setTouchEnabled(true);
  pCell->addTouchEventListener(this, toucheventselector(AvatarLevelUpViewExpItemSelect::onTouchItem));
  // Shows the one badge that matches the item's grade and hides the others, since the clone may
  // show them all. A grade outside 1 to 5 shows none.
  for (int k = 1; k <= kGrades; ++k) {
    const std::string badge = expSelectGradeName("Img_jieshu_%d", k);
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(pCell, badge.c_str()), k == item.m_nItemOrder, badge.c_str());
  }
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(pCell, "Img_icon")))
    icon->loadTexture(item.m_sIconName.c_str());
  if (auto* frame = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(pCell, "Img_jieshu_dikuang")))
    frame->loadTexture(expSelectGradeName("image/UI/AvatarLevelUp/frame_jsxq_%djd.png", item.m_nItemOrder).c_str());
  expSelectLabel(NDisplay::FindNamedWidget(pCell, "Label_item_name"), expSelectShortName(item.m_sName));
  expSelectLabel(NDisplay::FindNamedWidget(pCell, "Label_item_jingyan"), "经验：" + std::to_string(item.m_nValue));
  // A handler receives only the touched widget, so each button needs the id itself and not just
  // the cell around it.
  for (const char* name : {"Button_jian", "Button_jia", "TextField_jishuqi"})
    expSelectSetData(NDisplay::FindNamedWidget(pCell, name), id);
  NDisplay::BindChild(this, pCell, "Button_jian", toucheventselector(AvatarLevelUpViewExpItemSelect::onTouchMinus));
  NDisplay::BindChild(this, pCell, "Button_jia", toucheventselector(AvatarLevelUpViewExpItemSelect::onTouchPlus));
  refreshCell(pCell);
}

// Switches the cell between its two looks: a chosen item shows the mark and the counter, any other
// item shows the held number. The state comes from the context, so call this after changing the
// choice.
void AvatarLevelUpViewExpItemSelect::refreshCell(cocos2d::ui::Widget* pCell) {
  const int id = expSelectDataOf(pCell);
  const bool chosen = getContext().isItemSelected(id);
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pCell, "Img_xuanzhong"), chosen, "Img_xuanzhong");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pCell, "Panel_jishuqi"), chosen, "Panel_jishuqi");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pCell, "Panel_item_num"), !chosen, "Panel_item_num");
  refreshCounter(pCell, id);
}

// Writes to whichever of the two panels refreshCell has made visible. With 3 chosen of 5 owned the
// field reads "3/5" and both buttons work; at "5/5" plus is off, and at "1/5" minus is off.
void AvatarLevelUpViewExpItemSelect::refreshCounter(cocos2d::ui::Widget* pCell, int nItemID) {
  AvatarLevelUpContext& context = getContext();
  if (context.isItemSelected(nItemID)) {
    const int count = context.getSelectedCount(nItemID);
    const int owned = getOwnedItemCount(nItemID);
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", count, owned);
    if (auto* field = dynamic_cast<cocos2d::ui::TextField*>(NDisplay::FindNamedWidget(pCell, "TextField_jishuqi")))
      field->setText(text);
    expSelectEnable(NDisplay::FindNamedWidget(pCell, "Button_jia"), count < owned);
    expSelectEnable(NDisplay::FindNamedWidget(pCell, "Button_jian"), count >= 2);
  } else {
    expSelectLabel(NDisplay::FindNamedWidget(pCell, "Label_itemNum"),
                   std::to_string(getExpItemInfo(nItemID).m_nCount) + "个");
  }
}

// Walks the grid's cells and compares stored ids. Null means that there is no grid yet or that the
// item has no cell in it.
cocos2d::ui::Widget* AvatarLevelUpViewExpItemSelect::findCell(int nItemID) const {
  cocos2d::ui::CustomGridView* grid = getGrid();
  if (!grid) return nullptr;
  cocos2d::CCArray* cells = grid->getItems();
  for (unsigned i = 0; cells && i < cells->count(); ++i) {
    auto* cell = dynamic_cast<cocos2d::ui::Widget*>(cells->objectAtIndex(i));
    if (cell && expSelectDataOf(cell) == nItemID) return cell;
  }
  return nullptr;
}

// Hides without removing, so the cells stay as they are until the next show rebuilds them.
void AvatarLevelUpViewExpItemSelect::hidePanel() {
  if (cocos2d::ui::Widget* panel = getPanel()) panel->setVisible(false);
}

void AvatarLevelUpViewExpItemSelect::onTouchOK(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Touch listeners are also called for the start and the moves of a touch. Acting on the end
  // alone makes one tap count once, and the other handlers test the same.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  hidePanel();
  m_pRecipient->notifyExpItemsChanged();
}

void AvatarLevelUpViewExpItemSelect::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  hidePanel();
  // The choice is cleared before the notification, so that the views told of it redraw with the
  // cleared list.
  for (int grade = 1; grade <= kGrades; ++grade) getContext().selectGroup(grade, false);
  m_pRecipient->notifyExpItemsChanged();
}

// Leaves for the shop: the chooser is hidden, then the level-up window is told to hide before the
// shop is told to show. The choice is neither cleared nor announced here.
void AvatarLevelUpViewExpItemSelect::onTouchGet(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  hidePanel();
  expSelectSend(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW);
  expSelectSend(LM_EV_UTE_SHOW_SHOP_TREASURE);
}

void AvatarLevelUpViewExpItemSelect::onTouchGrade(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const int grade = expSelectDataOf(pSender);
  // Read before selectGroup, which changes the answer. A partly chosen grade counts as not all
  // chosen, so with 2 of 3 chosen the touch selects the grade and the next touch clears it.
  const bool allChosen = gradeAllChosen(grade);
  auto* box = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(box, "Img_dagou"), !allChosen, "Img_dagou");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(box, "Img_lvdi"), false, "Img_lvdi");
  getContext().selectGroup(grade, !allChosen);
  cocos2d::ui::CustomGridView* grid = getGrid();
  cocos2d::CCArray* cells = grid ? grid->getItems() : nullptr;
  // Cells store an id but no grade, so every cell is redrawn from the context.
  for (unsigned i = 0; cells && i < cells->count(); ++i) {
    if (auto* cell = dynamic_cast<cocos2d::ui::Widget*>(cells->objectAtIndex(i))) refreshCell(cell);
  }
}

void AvatarLevelUpViewExpItemSelect::onTouchItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* cell = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  const int id = expSelectDataOf(pSender);
  AvatarLevelUpContext& context = getContext();
  // Flips the item's state; this is also the only way in this view to take out a single item.
  context.selectItem(id, !context.isItemSelected(id));
  if (cell) refreshCell(cell);
  // One item can complete or break a grade, so the ticks are worked out again. The listeners are
  // already in place, hence false.
  refreshGradeBoxes(false);
}

void AvatarLevelUpViewExpItemSelect::onTouchPlus(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const int id = expSelectDataOf(pSender);
  // The sender is the button, so the cell that holds the counter is found through the id. Without
  // a cell the count is left unchanged.
  cocos2d::ui::Widget* cell = findCell(id);
  if (!cell) return;
  // The reference edits the context's own pair, so the new count is what the other views read. An
  // id that is not chosen matches nothing.
  for (auto& item : getContext().m_vecSelectedItems) {
    // Never above the owned count, as the disabled button shows.
    if (item.first == id) {
      if (item.second < getOwnedItemCount(id)) item.second += 1;
      break;
    }
  }
  refreshCounter(cell, id);
}

void AvatarLevelUpViewExpItemSelect::onTouchMinus(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const int id = expSelectDataOf(pSender);
  cocos2d::ui::Widget* cell = findCell(id);
  if (!cell) return;
  for (auto& item : getContext().m_vecSelectedItems) {
    // Never below 1: an item leaves the choice by a touch on its cell.
    if (item.first == id) {
      if (item.second >= 2) item.second -= 1;
      break;
    }
  }
  // Sets both buttons again as well as the text: going from 2 to 1 turns minus off, and leaving
  // the owned count turns plus back on.
  refreshCounter(cell, id);
}
