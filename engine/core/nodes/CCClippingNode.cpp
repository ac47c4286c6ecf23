// Clipping nodes.
#include "engine/core/nodes/CCClippingNode.h"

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

void CCClippingNode::visit() {
  if (!m_bVisible) return;
  // The stencil is walked first, as a window would draw it into the stencil buffer.
  if (m_pStencil) m_pStencil->visit();
  CCNode::visit();
}

}  // namespace cocos2d
