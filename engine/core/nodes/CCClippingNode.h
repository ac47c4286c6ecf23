// Draws its children only where the stencil node draws (or, inverted, only where it does
// not); with an alpha threshold below 1 the stencil's transparent pixels do not count. The
// stencil is placed in the clipping node's own space, as its children are.
#pragma once

#include "engine/core/tree/CCNode.h"

namespace cocos2d {

class CCClippingNode : public CCNode {
public:
  static CCClippingNode* create();
  static CCClippingNode* create(CCNode* stencil);
  ~CCClippingNode() override;

  bool init() override;
  virtual bool init(CCNode* stencil);
  // Retained; it enters and exits with the clipping node.
  void setStencil(CCNode* stencil);
  CCNode* getStencil() const { return m_pStencil; }
  // 1 by default (every stencil pixel counts).
  void setAlphaThreshold(float threshold) { m_fAlphaThreshold = threshold; }
  float getAlphaThreshold() const { return m_fAlphaThreshold; }
  void setInverted(bool inverted) { m_bInverted = inverted; }
  bool isInverted() const { return m_bInverted; }

  void onEnter() override;
  void onExit() override;
  void visit() override;

private:
  // Walks the stencil node, in the clipping node's space, with its deferred drawing.
  void markStencil();

  CCNode* m_pStencil = nullptr;
  float m_fAlphaThreshold = 1.f;
  bool m_bInverted = false;
};

}  // namespace cocos2d
