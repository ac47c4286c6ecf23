// A sprite whose picture is cut by a second picture, the mask: a square head picture shown in
// the shape of a circle or a frame. It draws through the batch drawer at its global z-order
// with the masked program of the shader cache ("ShaderPositionColorMasked"), and draws
// nothing at all without a mask.
#pragma once

#include "engine/core/base/CCAffineTransform.h"
#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {

class CCGLProgram;
class CCTexture2D;

class CCMaskedSprite : public CCSprite {
public:
  // Plain, without the masked program until initialised with a file or texture.
  static CCMaskedSprite* create();
  static CCMaskedSprite* createWithFile(const char* fileName);
  ~CCMaskedSprite() override;

  virtual CCMaskedSprite* createEmpty();
  // The engine sprite's initialiser, then the masked program; true either way.
  bool initWithTexture(CCTexture2D* texture) override;
  bool initWithFile(const char* fileName) override;
  void initShader();
  // The mask through the texture cache, retained; a missing file leaves no mask.
  void setMaskFile(const char* fileName);
  CCTexture2D* getMaskTexture() const { return m_pMaskTexture; }

  CCGLProgram* getMaskedProgram() const { return m_pMaskedProgram; }
  void onExit() override;
  void draw() override;

private:
  void drawMasked();

  CCGLProgram* m_pMaskedProgram = nullptr;
  int m_nMaskLocation = -1;
  int m_nAlphaLocation = -1;
  CCTexture2D* m_pMaskTexture = nullptr;                          // retained
  CCAffineTransform m_drawTransform = CCAffineTransformIdentity;  // captured at the draw step
};

}  // namespace cocos2d
