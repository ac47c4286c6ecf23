// The backdrop mix-in's list of filter nodes.
#include "Display/Logic/FrameFilterUtil.h"

#include <climits>

#include "Display/Logic/ResizeManager.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCNode.h"

namespace {

cocos2d::CCRect ClientRect() {
  NDisplay::CResizeManager* manager = NDisplay::CResizeManager::peekInstance();
  const cocos2d::CCSize client = manager ? manager->getClientSize() : cocos2d::CCSize();
  return cocos2d::CCRect(0, 0, client.width, client.height);
}

float ResizeScale() {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  return view ? view->getResizeScale() : 1.f;
}

}  // namespace

const LMFrameFilterUtil::Entry* LMFrameFilterUtil::addFilterEntry(cocos2d::CCNode* target, cocos2d::CCNode* node,
                                                                  bool behind) {
  if (!target || !node) return nullptr;
  for (const Entry& entry : m_vecEntries) {
    if (entry.target == target) return &entry;
  }
  node->retain();
  node->setAnchorPoint(cocos2d::CCPoint(0, 0));
  node->setPosition(cocos2d::CCPoint(0, 0));
  if (auto* filter = dynamic_cast<IFrameFilterTarget*>(node)) filter->refreshCapture(ClientRect(), ResizeScale());
  target->addChild(node, behind ? INT_MIN : INT_MAX);
  m_vecEntries.push_back(Entry{target, node});
  return &m_vecEntries.back();
}

void LMFrameFilterUtil::removeFilterNode(cocos2d::CCNode* target) {
  for (auto it = m_vecEntries.begin(); it != m_vecEntries.end(); ++it) {
    if (it->target != target) continue;
    cocos2d::CCNode* node = it->node;
    m_vecEntries.erase(it);
    node->removeFromParent();
    node->release();
    return;
  }
}

void LMFrameFilterUtil::removeAllFilterNodes() {
  std::vector<Entry> entries;
  entries.swap(m_vecEntries);
  for (const Entry& entry : entries) {
    entry.node->removeFromParent();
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
