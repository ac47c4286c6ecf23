// Clipping nodes.
#include "engine/core/nodes/CCClippingNode.h"

#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/render/CCRenderer.h"

namespace cocos2d {

CCClippingNode* CCClippingNode::create() { return create(nullptr); }

CCClippingNode* CCClippingNode::create(CCNode* stencil) {
  CCClippingNode* node = new CCClippingNode();
  node->init(stencil);
  node->autorelease();
  return node;
}

CCClippingNode::~CCClippingNode() { CC_SAFE_RELEASE(m_pStencil); }

bool CCClippingNode::init() { return init(nullptr); }

bool CCClippingNode::init(CCNode* stencil) {
  setStencil(stencil);
  m_fAlphaThreshold = 1.f;
  m_bInverted = false;
  return true;
}

void CCClippingNode::setStencil(CCNode* stencil) {
  if (stencil == m_pStencil) return;
  CC_SAFE_RETAIN(stencil);
  if (m_pStencil && m_bRunning) {
    m_pStencil->onExitTransitionDidStart();
    m_pStencil->onExit();
  }
  CC_SAFE_RELEASE(m_pStencil);
  m_pStencil = stencil;
  if (m_pStencil && m_bRunning) {
    m_pStencil->onEnter();
    m_pStencil->onEnterTransitionDidFinish();
  }
}

void CCClippingNode::onEnter() {
  CCNode::onEnter();
  if (m_pStencil) m_pStencil->onEnter();
}

void CCClippingNode::onExit() {
  if (m_pStencil) m_pStencil->onExit();
  CCNode::onExit();
}

void CCClippingNode::markStencil() {
  // The stencil lies in the clipping node's own space: it is drawn as if it were a child, so
  // that the node's place and scale (and its parents') apply to it as to the clipped children.
  CCBatchNodeMgr* deferred = CCBatchNodeMgr::GetInstance();
  CCNode* const home = m_pStencil->getParent();
  m_pStencil->setParent(this);
  deferred->BeginPhase();
  m_pStencil->visit();
  deferred->EndPhase();
  m_pStencil->setParent(home);
}

void CCClippingNode::visit() {
  if (!m_bVisible) return;
  // The stencil is walked first, into the stencil buffer when a window draws.
  CCRenderer* renderer = m_pStencil ? ccCurrentRenderer() : nullptr;
  // Deferred drawing of the stencil and the children runs in its own phase, so it marks the
  // stencil or shows inside the clipping as drawing at once would.
  CCBatchNodeMgr* deferred = CCBatchNodeMgr::GetInstance();
  // Covering the scene, it covers what was queued outside its clipping.
  drawQueuedBelow();
  if (renderer) renderer->beginStencil(m_fAlphaThreshold, m_bInverted);
  if (m_pStencil) markStencil();
  if (renderer) renderer->useStencil();
  // A read-back of the frame among the children steps out of the clipping to draw what was
  // queued outside it, then marks the stencil again.
  deferred->BeginPhase(
      [renderer] {
        if (renderer) renderer->endStencil();
      },
      [this, renderer] {
        if (!renderer) return;
        renderer->beginStencil(m_fAlphaThreshold, m_bInverted);
        if (m_pStencil) markStencil();
        renderer->useStencil();
      });
  CCNode::visit();
  deferred->EndPhase();
  if (renderer) renderer->endStencil();
}

}  // namespace cocos2d
