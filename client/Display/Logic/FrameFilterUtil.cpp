// The backdrop mix-in's list of filter nodes.
#include "Display/Logic/FrameFilterUtil.h"

#include <climits>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/SystemData.h"
#include "Display/Logic/FrameFilterNode.h"
#include "Display/Logic/ResizeManager.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCNode.h"
#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

namespace {

// Keeps at most one filter node per target. A new node is retained by the list, given the client
// rectangle and the resize scale for its capture, then hung under the target at the lowest or
// highest drawing order. Removal takes the entry off the list first, then detaches the node from
// its owner and gives up the list's reference. A resize hands the current rectangle and scale to
// the listed nodes that can capture.
cocos2d::CCRect ClientRect() {
  NDisplay::CResizeManager* manager = NDisplay::CResizeManager::peekInstance();
  const cocos2d::CCSize client = manager ? manager->getClientSize() : cocos2d::CCSize();
  return cocos2d::CCRect(0, 0, client.width, client.height);
}

float ResizeScale() {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  return view ? view->getResizeScale() : 1.f;
}

bool OnOldSystem() {
  // Without a data manager or system data the system counts as a newer one, so filters stay on.
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMSystemData* system = store ? store->getSystemData() : nullptr;
  return system && system->m_strOSVersion == LMSystemData::kOldSystemName;
}

void RemoveFromOwner(cocos2d::CCNode* node) {
  // A filter node detaches itself. For other nodes the owner decides: what a widget took through
  // addNode must leave through removeNode, while a plain child, or a node without a parent (the
  // cast of null gives null), takes the last branch.
  if (auto* filter = dynamic_cast<LMFrameFilterNode*>(node)) {
    filter->removeFromOwner();
  } else if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node->getParent())) {
    widget->removeNode(node);
  } else {
    node->removeFromParent();
  }
}

}  // namespace

const LMFrameFilterUtil::Entry* LMFrameFilterUtil::addFilterNode(cocos2d::CCNode* target, cocos2d::CCArray* filters,
                                                                 int mode, int behind, cocos2d::CCAction* showAction,
                                                                 cocos2d::CCAction* hideAction) {
  if (OnOldSystem()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "LMFrameFilterUtil System is winXP,do not LMFrameFilterUtil::addFilterNode!");
    return nullptr;
  }
  if (!target) return nullptr;
  // Looked up before create, so a repeated call builds no second node; its filters, mode and
  // actions are then ignored.
  for (const Entry& entry : m_vecEntries)
    if (entry.target == target) return &entry;
  return addFilterEntry(target, LMFrameFilterNode::create(filters, mode, showAction, hideAction), behind == 1);
}

const LMFrameFilterUtil::Entry* LMFrameFilterUtil::addFilterEntry(cocos2d::CCNode* target, cocos2d::CCNode* node,
                                                                  bool behind) {
  if (!target || !node) return nullptr;
  for (const Entry& entry : m_vecEntries) {
    if (entry.target == target) return &entry;
  }
  // The list's own reference, paired with the release in both removal methods; it keeps entry.node
  // usable even if the owner drops the node first.
  node->retain();
  node->setAnchorPoint(cocos2d::CCPoint(0, 0));
  node->setPosition(cocos2d::CCPoint(0, 0));
  // Set before the node is attached, so that it has its area and scale by its first draw.
  if (auto* filter = dynamic_cast<IFrameFilterTarget*>(node)) filter->refreshCapture(ClientRect(), ResizeScale());
  if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(target))
    widget->addNode(node, behind ? INT_MIN : INT_MAX);
  else
    target->addChild(node, behind ? INT_MIN : INT_MAX);
  m_vecEntries.push_back(Entry{target, node});
  // Points into the vector, so the result holds only until the next entry is added or removed.
  return &m_vecEntries.back();
}

void LMFrameFilterUtil::removeFilterNode(cocos2d::CCNode* target, bool animated) {
  if (OnOldSystem()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "LMFrameFilterUtil System is winXP,do not LMFrameFilterUtil::removeFilterNode!");
    return;
  }
  for (auto it = m_vecEntries.begin(); it != m_vecEntries.end(); ++it) {
    if (it->target != target) continue;
    cocos2d::CCNode* node = it->node;
    // The node was copied out first, because erasing ends the iterator and the entry. The loop
    // must not go on after this.
    m_vecEntries.erase(it);
    auto* filter = dynamic_cast<LMFrameFilterNode*>(node);
    if (animated && filter)
      filter->removeAnimated();
    else
      RemoveFromOwner(node);
    // Drops only the list's reference; during a hide action the node lives on through its owner.
    node->release();
    return;
  }
}

void LMFrameFilterUtil::removeAllFilterNodes() {
  std::vector<Entry> entries;
  // The member list is empty before the first node leaves, so the loop is untouched by whatever a
  // removal does to it.
  entries.swap(m_vecEntries);
  for (const Entry& entry : entries) {
    RemoveFromOwner(entry.node);
    entry.node->release();
  }
}

void LMFrameFilterUtil::onResize() {
  const cocos2d::CCRect rect = ClientRect();
  const float scale = ResizeScale();
  for (const Entry& entry : m_vecEntries) {
    entry.node->setPosition(cocos2d::CCPoint(0, 0));
    if (auto* filter = dynamic_cast<IFrameFilterTarget*>(entry.node)) filter->refreshCapture(rect, scale);
  }
}
