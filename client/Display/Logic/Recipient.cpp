// The recipient base: life cycle, children, layouts and the widget helpers of panels.
#include "Display/Logic/Recipient.h"

#include "Display/Logic/IRecipientChild.h"
#include "Display/Logic/OwnedList.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// The named descendant of a widget, depth first in child order.
cocos2d::ui::Widget* FindDescendant(cocos2d::ui::Widget* parent, const char* name) {
  // A direct child wins over a deeper widget of the same name, even one in an earlier branch.
  if (cocos2d::ui::Widget* child = parent->getChildByName(name)) return child;
  return parent->getOffspringByName(name);
}

}  // namespace

// Children go while the recipient's own members still exist.
CRecipient::~CRecipient() { clearRecipientChild(); }

void CRecipient::onEnter() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onEnter]: [[UICtrl]] %s", getName());
  // Events are registered last, so that none arrives before the recipient is marked as entered and
  // takes resizes. Children are not entered here but by onRecipientEnter.
  markEntered();
  enableResize();
  onFilterEnter();
  registerEvents();
}

void CRecipient::onExit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onExit]: [[UICtrl]] %s", getName());
  markExited();
  // The filter nodes leave before the cleanup hooks, in which a panel may drop the widgets they
  // hang under; the filter list does not retain those targets.
  onFilterExit();
  onExitCleanup();
  disableResize();
  onClear();
}

void CRecipient::onResize() {
  // Both bases have an onResize, so each is called by name; the backdrops follow once the
  // resizable part is done.
  CResizable::onResize();
  LMFrameFilterUtil::onResize();
}

void CRecipient::addRecipientChild(IRecipientChild* pChild) {
  if (!pChild) return;
  // The child sends its events through the provider, so init must have set it by now; otherwise
  // the child is still listed but gets no sender.
  auto* provider = dynamic_cast<CProvider*>(m_pProvider);
  auto* handler = dynamic_cast<LMFramework::CLocalEventHandler*>(pChild);
  if (provider && handler) handler->setLocalEventSender(provider);
  m_vecChildren.push_back(pChild);
}

void CRecipient::clearRecipientChild() {
  // The forget step is empty here; the provider's strikes a recipient off its resource lists.
  ReleaseOwnedList(m_vecChildren, "clearRecipientChild", [](IRecipientChild*) {});
}

int CRecipient::onRecipientInit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onRecipientInit]: [[UICtrl]] %s", getName());
  // Only reports the count: children have no init call of their own.
  return static_cast<int>(m_vecChildren.size());
}

int CRecipient::onRecipientEnter() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onRecipientEnter]: [[UICtrl]] %s", getName());
  // In the order of adding; the index keeps the loop valid if a child adds another one.
  for (size_t i = 0; i < m_vecChildren.size(); ++i) m_vecChildren[i]->onEnter();
  return static_cast<int>(m_vecChildren.size());
}

int CRecipient::onRecipientExit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onRecipientExit]: [[UICtrl]] %s", getName());
  for (size_t i = 0; i < m_vecChildren.size(); ++i) m_vecChildren[i]->onExit();
  return static_cast<int>(m_vecChildren.size());
}

int CRecipient::LoadWidget() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[LoadWidget]: [[UICtrl]] %s", getName());
  for (size_t i = 0; i < m_vecChildren.size(); ++i) m_vecChildren[i]->LoadWidget();
  return static_cast<int>(m_vecChildren.size());
}

int CRecipient::UnloadWidget() {
  // The same text as onRecipientExit: the log readers know unloading by it.
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onRecipientExit]: [[UICtrl]] %s", getName());
  for (size_t i = 0; i < m_vecChildren.size(); ++i) m_vecChildren[i]->UnloadWidget();
  return static_cast<int>(m_vecChildren.size());
}

cocos2d::ui::Layout* CRecipient::getOrCreateLayout(const char* childName, cocos2d::ui::Widget* pParent,
                                                   const char* fileName) {
  if (!m_pProvider || !pParent || !childName) return nullptr;
  // A widget already bearing the name ends the search even if it is no layout: the result is then
  // null and nothing is created beside it.
  if (cocos2d::ui::Widget* found = FindDescendant(pParent, childName)) return dynamic_cast<cocos2d::ui::Layout*>(found);
  CWidgetCache* cache = CWidgetCache::getInstance();
  // The new widget is not given childName here, so a later call finds it only if the file itself
  // uses that name; otherwise another one is made.
  cocos2d::ui::Widget* made = cache ? cache->createWidgetFromJsonFile(fileName) : nullptr;
  auto* layout = dynamic_cast<cocos2d::ui::Layout*>(made);
  if (!layout) return nullptr;
  pParent->addChild(layout);
  return layout;
}

void CRecipient::bringToFront(cocos2d::ui::Widget* pWidget) {
  if (!pWidget) return;
  cocos2d::CCNode* parent = pWidget->getParent();
  if (!parent) return;
  // Held across the move, since the parent's reference may be the last one and would go with the
  // removal.
  pWidget->retain();
  parent->removeChildForReattach(pWidget);
  parent->addChildForReattach(pWidget);
  pWidget->release();
}

void CRecipient::showOnTop(cocos2d::ui::Widget* pWidget) {
  // Moved first and shown second. A widget without a parent cannot be moved but is still made
  // visible.
  bringToFront(pWidget);
  if (pWidget) pWidget->setVisible(true);
}

void CRecipient::reshowNode(cocos2d::CCNode*& pNode) {
  if (!pNode) return;
  pNode->retain();
  // The parent is kept in a local because the node no longer knows it after the removal. A node
  // without one is only made visible.
  if (cocos2d::CCNode* parent = pNode->getParent()) {
    pNode->removeFromParent();
    parent->addChild(pNode);
  }
  pNode->setVisible(true);
  pNode->release();
}

}  // namespace NDisplay
