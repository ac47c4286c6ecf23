/*
 * Draws one texture cut by another in two steps: draw records the world transform and queues a
 * closure with the batch drawer, and drawMasked builds the quad at the flush and submits both
 * textures. Initialising with a file or a texture fetches the shader program and its uniform
 * locations, without which nothing is drawn. The mask is set separately, and the sprite holds one
 * reference to it until it is replaced or the sprite is destroyed.
 */
#include "Source/GUI/MaskedSprite.h"

#include <memory>
#include <vector>

#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/render/CCRenderer.h"
#include "engine/core/shaders/CCGLProgram.h"
#include "engine/core/shaders/CCShaderCache.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/ImageView.h"

namespace cocos2d {

CCMaskedSprite* CCMaskedSprite::create() {
  CCMaskedSprite* sprite = new CCMaskedSprite();
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

CCMaskedSprite* CCMaskedSprite::createWithFile(const char* fileName) {
  CCMaskedSprite* sprite = new CCMaskedSprite();
  // initWithFile returns true whatever the engine's loader reports, so a sprite returned here does
  // not prove that the picture was loaded. draw skips a sprite without a texture.
  if (!sprite->initWithFile(fileName)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

CCMaskedSprite* CCMaskedSprite::createEmpty() { return CCMaskedSprite::create(); }

CCMaskedSprite::~CCMaskedSprite() {
  if (m_pMaskTexture) m_pMaskTexture->release();
}

bool CCMaskedSprite::initWithTexture(CCTexture2D* texture) {
  CCSprite::initWithTexture(texture);
  initShader();
  return true;
}

bool CCMaskedSprite::initWithFile(const char* fileName) {
  CCSprite::initWithFile(fileName);
  initShader();
  return true;
}

void CCMaskedSprite::initShader() {
  m_pMaskedProgram = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColorMasked);
  if (!m_pMaskedProgram) return;
  m_nAlphaLocation = m_pMaskedProgram->getUniformLocationForName(kCCUniformAlphaName);
  m_nMaskLocation = m_pMaskedProgram->getUniformLocationForName(kCCUniformMaskName);
  setShaderProgram(m_pMaskedProgram);
}

void CCMaskedSprite::setMaskFile(const char* fileName) {
  CCTexture2D* mask = fileName ? CCTextureCache::sharedTextureCache()->addImage(fileName, true) : nullptr;
  // Retained before the old mask is released: when the same texture is set again, releasing first
  // could drop its last reference.
  if (mask) mask->retain();
  if (m_pMaskTexture) m_pMaskTexture->release();
  m_pMaskTexture = mask;
}

void CCMaskedSprite::onExit() { CCNode::onExit(); }

void CCMaskedSprite::draw() {
  if (!m_pMaskTexture || !m_pobTexture || !m_pMaskedProgram) return;
  // Stored now because the node may be moved or detached before the flush.
  m_drawTransform = nodeToWorldTransform();
  // The drawing runs later, at the flush: the closure holds the sprite until then.
  retain();
  // Copies of the closure share this one pointer, so the reference taken above is released once,
  // when the last copy goes.
  std::shared_ptr<CCMaskedSprite> held(this, [](CCMaskedSprite* sprite) { sprite->release(); });
  CCBatchNodeMgr::GetInstance()->CacheLambda(getGlobalZOrder(), [held] { held->drawMasked(); });
}

void CCMaskedSprite::drawMasked() {
  // Tested again because the mask can be changed between queueing and the flush.
  if (!m_pMaskTexture || !m_pobTexture) return;
  // Under an image view the picture follows the view's opacity, elsewhere its own.
  auto* imageView = dynamic_cast<ui::ImageView*>(getParent());
  // Maps 0 to 255 onto 0 to 1: an opacity of 128 gives about 0.5.
  const float alpha = (imageView ? imageView->getOpacity() : getDisplayedOpacity()) / 255.0f;
  m_pMaskedProgram->use();
  m_pMaskedProgram->setUniformLocationWith1i(m_nMaskLocation, 1);
  m_pMaskedProgram->setUniformLocationWith1f(m_nAlphaLocation, alpha);
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer) return;
  std::vector<ccVertex> vertices;
  CCRect where, uv;
  render::spriteQuad(this, &where, &uv);
  // The quad's colour is made with a full 255 because the opacity travels separately in alpha.
  render::appendQuad(&vertices, m_drawTransform, where, uv, render::displayedColor(getDisplayedColor(), 255),
                     m_bRectRotated);
  renderer->drawMaskedTriangles(m_pobTexture, m_pMaskTexture, alpha, vertices.data(), vertices.size());
}

}  // namespace cocos2d
