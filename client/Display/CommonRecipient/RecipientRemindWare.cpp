// The red-dot reminders in the running scene.
#include "Display/CommonRecipient/RecipientRemindWare.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Data/Sub/RemindWareData.h"
#include "Display/Logic/IProvider.h"
#include "Source/GUI/DelayVisitPanel.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// The item at a position of the table, without adding an entry for a missing one.
TRemindWareItem* RemindItemAt(CRemindWareData* data, int16_t index) {
  // Looked up with find because the bracket operator would insert an empty entry and so raise the
  // size that bounds the walks in onEnter and checkAllItems.
  auto it = data->m_mapIndexToItem.find(index);
  return it == data->m_mapIndexToItem.end() ? nullptr : it->second;
}

}  // namespace

LMDelayVisitPanel* CRecipientRemindWare::s_pTopLayer = nullptr;
CRecipientRemindWare* CRecipientRemindWare::s_pTopBuilder = nullptr;

CRecipientRemindWare::~CRecipientRemindWare() {
  // A newer recipient may have replaced the shared layer before this one is destroyed. The builder
  // pointer then names the newer one, and its layer must stay.
  if (s_pTopBuilder != this) return;
  // The scene that holds the layer goes with this recipient: only the shared reference is
  // given back here, the scene's tree lets go of its own.
  if (s_pTopLayer) s_pTopLayer->release();
  s_pTopLayer = nullptr;
  s_pTopBuilder = nullptr;
}

void CRecipientRemindWare::registerEvents() {
  subscribeEvent(LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT, this, &CRecipientRemindWare::checkAllItems);
  subscribeEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, this, &CRecipientRemindWare::checkPendingItems);
}

void CRecipientRemindWare::onEnter() {
  CRecipient::onEnter();
  CRemindWareData* data = CRemindWareData::getInstance();
  const auto count = static_cast<int16_t>(std::min<size_t>(data->m_mapIndexToItem.size(), INT16_MAX));
  // Positions count from 1. A gap in the numbering comes back as null and is passed over.
  for (int16_t i = 1; i <= count; ++i) {
    TRemindWareItem* item = RemindItemAt(data, i);
    if (item && !item->strAnim.empty()) data->indexOf(item);
  }
}

void CRecipientRemindWare::onEnterFinish() {
  checkPendingItems(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
  buildTopLayer();
  CRecipient::onEnterFinish();
}

// Reached from showItem for an item that is on and has text, so an item with an empty text plays
// no animation here. The widget's type decides the treatment: a layout gets text and perhaps a new
// size, an image gets text and the animation.
void CRecipientRemindWare::fillBubble(TRemindWareItem* pItem, bool bAutoSize) {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* widget = root ? root->getOffspringByName(pItem->strName.c_str()) : nullptr;
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(widget)) {
    // Resizing needs the caller's consent and the item's own flag. checkPendingItems passes true,
    // checkAllItems false, so a full check changes the text and leaves the size alone.
    if (bAutoSize && pItem->bAutoSize) {
      auto* label = dynamic_cast<cocos2d::ui::Label*>(layout->getOffspringByName(kBubbleLabel));
      cocos2d::CCSize text(0, 0);
      if (label) {
        // Lets the label take the size of its text, so that getSize below measures the text and
        // not the area set in the layout.
        label->ignoreContentAdaptWithSize(true);
        label->setText(pItem->strText);
        text = label->getSize();
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "sizeLabel w:%f, h:%f", text.width, text.height);
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "getContentSize w:%f, h:%f", label->getContentSize().width,
               label->getContentSize().height);
      }
      if (auto* body = dynamic_cast<cocos2d::ui::ImageView*>(layout->getOffspringByName(kBubbleBody))) {
        cocos2d::CCSize size = body->getSize();
        // The two cases meet at the limit: a width of 112 gives the minimum 138, which is also 112
        // + 26, and a width of 150 gives 176. Change the three constants together or the body
        // jumps in size there. Without a label the width is 0 and the minimum applies.
        if (text.width > kBodyTextLimit) {
          size.width = text.width + kBodyMargin;
        } else {
          size.width = kBodyMinWidth;
          if (label) label->ignoreContentAdaptWithSize(false);
        }
        body->setSize(size);
      }
    } else if (auto* label = dynamic_cast<cocos2d::ui::Label*>(layout->getChildByName(kBubbleLabel))) {
      label->setText(pItem->strText);
    }
    return;
  }
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(widget)) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(image->getChildByName(kBubbleLabel)))
      label->setText(pItem->strText);
    // The provider needs no check here: a widget was found, and that takes a provider with a root.
    if (!pItem->strAnim.empty()) m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(pItem->strAnim));
    return;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "[doCheckShow]: not match ctrl! widget=%s, name=%s",
         root ? root->getName().c_str() : "", pItem->strName.c_str());
}

bool CRecipientRemindWare::showItem(TRemindWareItem* pItem, bool bAutoSize) {
  if (!pItem) return false;
  const bool on = pItem->hasRemind();
  // Filled before the widget is made visible, so it does not appear with its former text.
  if (on && !pItem->strText.empty()) fillBubble(pItem, bAutoSize);
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* widget = root ? root->getOffspringByName(pItem->strName.c_str()) : nullptr;
  // False keeps the item in the pending list. An item that is off but has its widget counts as
  // done: it is hidden, announced and then dropped from the list.
  if (!widget) return false;
  widget->setVisible(on);
  LMFramework::LMEventParamBase param;
  param.strParam1 = pItem->strName;
  param.bParam1 = on;
  param.nParam1 = pItem->nCount;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_NOTIFY_RED_DOT, &param);
  return true;
}

int CRecipientRemindWare::checkPendingItems(int, LMFramework::LMEventParam*) {
  CRemindWareData* data = CRemindWareData::getInstance();
  std::vector<TRemindWareItem*>& pending = data->m_vecChangedItems;
  // Index walk: a listener of 100185 may note further items while the list is walked.
  size_t i = 0;
  while (i < pending.size()) {
    TRemindWareItem* item = pending[i];
    if (!showItem(item, true)) {
      ++i;
      continue;
    }
    // The event sent by showItem may have changed the list, so the item is searched for again from
    // i onwards. The min keeps the start within a list that has shrunk.
    auto it =
        std::find(pending.begin() + static_cast<std::ptrdiff_t>(std::min(i, pending.size())), pending.end(), item);
    if (it == pending.end()) it = std::find(pending.begin(), pending.end(), item);
    // Already taken out by a listener: i stays, as another item may now stand at that position.
    if (it == pending.end()) continue;
    const auto at = static_cast<size_t>(it - pending.begin());
    pending.erase(it);
    // Removing an entry before i moves the rest down by one. With i = 3 and the item found at 1,
    // the next one to look at is now at 2.
    if (at < i) --i;
  }
  return 0;
}

int CRecipientRemindWare::checkAllItems(int, LMFramework::LMEventParam*) {
  CRemindWareData* data = CRemindWareData::getInstance();
  const auto count = static_cast<int16_t>(std::min<size_t>(data->m_mapIndexToItem.size(), INT16_MAX));
  for (int16_t i = 1; i <= count; ++i) showItem(RemindItemAt(data, i), false);
  return 0;
}

void CRecipientRemindWare::buildTopLayer() {
  if (s_pTopLayer) {
    // Detached first, while the shared reference still keeps the layer alive, and then released.
    s_pTopLayer->removeFromParent();
    s_pTopLayer->release();
    s_pTopLayer = nullptr;
    s_pTopBuilder = nullptr;
  }
  LMDelayVisitPanel* layer = LMDelayVisitPanel::create();
  if (!layer) return;
  // The static pointer holds a reference of its own, given back on the next build or in the
  // destructor. It does not depend on the body's reference, so the layer also lives on when there
  // is no body to add it to.
  layer->retain();
  s_pTopLayer = layer;
  s_pTopBuilder = this;
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  for (TRemindWareItem* item : CRemindWareData::getInstance()->m_vecTopItems)
    if (item && root) layer->addDelayVisitWidgetByName(root, item->strName.c_str());
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kTopLayerBody) : nullptr;
  if (body) body->addChild(layer);
}

}  // namespace NDisplay
