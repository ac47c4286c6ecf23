// The mail detail: content, attachments and the receive button.
#include "Source/Scene/Mail/RecipientMailDetail.h"

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/MailData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/CustomScrollView.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/Mail/MailUi.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Shows one mail over the mail panel when the show-detail event arrives, and takes it down again
// on close, on receive or delete, on leaving the scene and on destruction. Every show builds a
// fresh widget from the layout file. The mail itself is not kept, only its id, and the helpers
// look it up in the mail data again when they need it. Receiving and deleting are not done here:
// the button closes the detail and sends an event that carries the id. The widget pointer is not
// retained, so it has to be cleared whenever the widget leaves its parent.
constexpr const char* kMailDetailTag = "RecipientMailDetail";

const MailResponseMessage& DetailMail(int32_t nMsgId) {
  return LMDataManager::GetInstancePtr()->getMailData()->getMailDataByMsgID(nMsgId);
}

}  // namespace

// Covers a detail that is still open at destruction. Unlike closeDetail it sends no event and
// releases no actions.
CRecipientMailDetail::~CRecipientMailDetail() {
  if (m_pDetailWidget) {
    removeFullScreenWidget(m_pDetailWidget);
    m_pDetailWidget->removeFromParent();
    m_pDetailWidget = nullptr;
  }
}

void CRecipientMailDetail::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_MAIL_DETAIL, this, &CRecipientMailDetail::onShowMailDetail);
}

void CRecipientMailDetail::onExit() {
  closeDetail();
  CRecipient::onExit();
}

cocos2d::ui::Widget* CRecipientMailDetail::find(const char* szName) const {
  return mailui::FindPart(m_pDetailWidget, szName);
}

// Opening replaces a detail that is already up. closeDetail has to run first: it releases the
// actions registered under the layout's file name, and making the new widget from that file
// registers the ones played below. nParam1 is the mail's id.
int CRecipientMailDetail::onShowMailDetail(int, LMFramework::LMEventParam* pParam) {
  if (auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) {
    closeDetail();
    createDetailWidget((std::string(kLayoutFolder) + kLayoutFile).c_str());
    showDetail(param->nParam1);
  }
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutFile, kOpenAction, this, nullptr);
  onResize();
  return 0;
}

void CRecipientMailDetail::createDetailWidget(const char* szPath) {
  // closeDetail has cleared the pointer on the way here, so this guard only keeps a second widget
  // from being added should one still be up.
  if (m_pDetailWidget) return;
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  // Nothing is created without a body panel to put it on; a missing provider, cache or body ends
  // in the same logged error as a layout that does not load.
  cocos2d::ui::Widget* made = cache && body ? cache->createWidgetFromJsonFile(szPath) : nullptr;
  if (!made) {
    LM_LOG(NOVA::LOG_ERROR, kMailDetailTag, "CRecipientMailDetail::createDetailWidget: cannot show %s", szPath);
    return;
  }
  m_pDetailWidget = made;
  BindChild(this, m_pDetailWidget, kCloseButton, toucheventselector(CRecipientMailDetail::onCloseClicked));
  body->addChild(m_pDetailWidget);
  addFullScreenWidget(m_pDetailWidget);
}

void CRecipientMailDetail::showDetail(int32_t nMsgId) {
  m_nMsgId = nMsgId;
  // A record whose id is -1 stands for a mail that was not found. The widget then keeps the
  // contents the layout gave it.
  if (DetailMail(nMsgId).unMsgID == -1 || !m_pDetailWidget) return;
  updateContent();
  updateItems();
  updateButtons();
}

void CRecipientMailDetail::updateContent() {
  const MailResponseMessage& mail = DetailMail(m_nMsgId);
  const bool attachments = !mail.GetItemInfos().empty();
  // Both panels are hidden before one is shown, so the result does not depend on which of them the
  // layout leaves visible.
  mailui::ShowPart(find(kContentWithItems), false, kContentWithItems);
  mailui::ShowPart(find(kContentPlain), false, kContentPlain);
  const char* chosen = attachments ? kContentWithItems : kContentPlain;
  cocos2d::ui::Widget* panel = find(chosen);
  mailui::ShowPart(panel, true, chosen);
  if (!panel) return;

  if (auto* title = dynamic_cast<cocos2d::ui::Label*>(mailui::FindPart(panel, kTitle))) title->setText(mail.szMsgTitle);

  // The scroll view is added under a fixed name so that one from an earlier fill can be found and
  // removed here instead of piling up.
  if (cocos2d::ui::Widget* earlier = panel->getChildByName(kScrollName)) earlier->removeFromParent();
  auto* model = dynamic_cast<cocos2d::ui::ScrollView*>(mailui::FindPart(panel, kScrollArea));
  if (!model) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", kScrollArea);
    return;
  }
  // The layout's plain scroll view serves only as a model: its properties go to a custom view with
  // its own scroll bar, and the model is hidden.
  cocos2d::ui::CustomScrollView* view = cocos2d::ui::CustomScrollView::create();
  view->copyPropertiesFromScrollView(model);
  view->setTouchEnabled(true);
  view->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(kScrollThumb),
                                 cocos2d::CCScale9Sprite::create(kScrollChannel), -5, 0, 0.98f);
  view->setTranslucentBorderEnable(true);
  view->setButtomTranslucentBorderPercent(0.1f);
  view->setUpperTranslucentBorderPercent(1.0f);
  view->setName(kScrollName);
  panel->addChild(view);
  mailui::ShowPart(model, false, kScrollArea);
  mailui::ShowPart(view, true, kScrollName);

  // Searched in the new view, not in the panel, because the hidden model holds a label of the same
  // name.
  auto* text = dynamic_cast<cocos2d::ui::Label*>(mailui::FindPart(view, kContent));
  if (!text) return;
  LMUIUtility::setLabelWrapWidth(text, mail.szMsgContent, false, true);
  // The inner area only ever grows. With an inner height of 200, a text 300 high needs 310, so the
  // area becomes 310 and the text is placed at y = 300; a text 100 high needs 110, the area stays
  // 200 and the text goes to y = 190.
  const float height = text->getSize().height + kTextMargin;
  cocos2d::CCSize inner = view->getInnerContainerSize();
  if (height > inner.height) {
    inner.height = height;
    view->setInnerContainerSize(inner);
  }
  // Set after the resize, since the position is measured from the final inner height.
  text->setPositionY(view->getInnerContainerSize().height - kTextMargin);
}

void CRecipientMailDetail::updateItems() {
  const std::vector<std::vector<int>> items = DetailMail(m_nMsgId).GetItemInfos();
  cocos2d::ui::Widget* area = find(kItemArea);
  if (items.empty()) {
    mailui::ShowPart(area, false, kItemArea);
    return;
  }
  mailui::ShowPart(area, true, kItemArea);
  const std::vector<cocos2d::ui::Widget*> cells = LMUIUtility::cloneItemsInRow(
      find(kItemContainer), find(kItemTemplate), static_cast<int>(items.size()), kItemSpacing);
  for (size_t i = 0; i < cells.size() && i < items.size(); ++i) {
    cocos2d::ui::Widget* cell = cells[i];
    // In an attachment entry, index 1 is the item id and index 3 the amount, so an entry needs at
    // least four values. An entry {0, 57, 0, 3} gives item 57 with the text "x3".
    const int itemId = items[i][1];
    const ItemInfo* info = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(itemId));
    if (!cell || !info) continue;
    if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(mailui::FindPart(cell, kItemIcon))) {
      icon->loadTexture(info->m_sIconName.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
    }
    if (auto* count = dynamic_cast<cocos2d::ui::Label*>(mailui::FindPart(cell, kItemCount))) {
      count->setText("x" + std::to_string(items[i][3]));
    }
    // The id travels with the cell; onItemTouch reads it back to find the item for the tip.
    cell->setUserDataInt(static_cast<unsigned>(itemId));
    cell->addTouchEventListener(this, toucheventselector(CRecipientMailDetail::onItemTouch));
    cell->setTouchEnabled(true);
  }
}

void CRecipientMailDetail::updateButtons() {
  // Exactly one of the two buttons is shown, but both lead to onButtonClicked: a mail without
  // attachments is removed by the same request that receives them.
  const bool attachments = !DetailMail(m_nMsgId).GetItemInfos().empty();
  mailui::ShowPart(find(kGetButton), attachments, kGetButton);
  mailui::ShowPart(find(kDeleteButton), !attachments, kDeleteButton);
  BindChild(this, m_pDetailWidget, kGetButton, toucheventselector(CRecipientMailDetail::onButtonClicked));
  BindChild(this, m_pDetailWidget, kDeleteButton, toucheventselector(CRecipientMailDetail::onButtonClicked));
}

void CRecipientMailDetail::onButtonClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Read before closing, which sends an event whose handlers may change the mail data.
  const int32_t msgId = DetailMail(m_nMsgId).unMsgID;
  closeDetail();
  LMFramework::LMEventParamBase param;
  // The parameter lives on the stack, so a handler must not keep the pointer after SendEvent
  // returns.
  param.nParam1 = msgId;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_MAIL_ITEM_GET, &param);
}

void CRecipientMailDetail::onItemTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* cell = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  if (!cell) return;
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    const ItemInfo* info = LMItemInfoConfig::getInstance()->find(cell->getUserDataInt());
    if (!info) return;
    DetailTipsInfo content;
    content.strTitle = info->m_sName;
    content.strDetail = info->m_sDescribe;
    content.fWidth = kTipsWidth;
    tips->setTipsContent(content);
    tips->showTips(0);
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    tips->hideTips();
  }
}

void CRecipientMailDetail::onCloseClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) closeDetail();
}

// Can be called with nothing open: the widget part is then skipped, while the actions are still
// released and the refresh event is still sent. Opening a detail therefore sends that event too.
void CRecipientMailDetail::closeDetail() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  if (m_pDetailWidget) {
    // Has to precede removeFromParent, which may drop the last reference to the widget.
    removeFullScreenWidget(m_pDetailWidget);
    m_pDetailWidget->removeFromParent();
    m_pDetailWidget = nullptr;
  }
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REFRESH_MAIL_NUM, nullptr);
}

}  // namespace NDisplay
