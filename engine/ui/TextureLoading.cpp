// Widget pictures.
#include "engine/ui/TextureLoading.h"

#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"

namespace cocos2d {
namespace ui {

namespace {
TextureRequestHandler& handlerSlot() {
  static TextureRequestHandler handler;
  return handler;
}

CCSpriteFrame* frameFor(const std::string& name, TextureResType type) {
  CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
  if (type == UI_TEX_TYPE_PLIST) return frames->spriteFrameByName(name.c_str());
  const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
  return frames->getSpriteFrameByPath(full.c_str());
}
}  // namespace

void setTextureRequestHandler(TextureRequestHandler handler) { handlerSlot() = std::move(handler); }

bool requestTexture(Widget* requester, const std::string& name) {
  if (!handlerSlot() || name.empty()) return false;
  const std::string root = CCFileUtils::sharedFileUtils()->getDefaultResRootPath();
  handlerSlot()(requester, name, CCFileUtils::normalizePath(root + name));
  return true;
}

bool isTextureAvailable(const std::string& name, TextureResType type) {
  if (name.empty()) return false;
  if (type == UI_TEX_TYPE_LOCAL) {
    const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    if (CCTextureCache::sharedTextureCache()->addImage(full.c_str(), false)) return true;
  }
  return frameFor(name, type) != nullptr;
}

CCNode* createTextureRenderer(const std::string& name, TextureResType type, bool scale9, const CCRect& capInsets) {
  if (name.empty()) return nullptr;
  CCTexture2D* texture = nullptr;
  if (type == UI_TEX_TYPE_LOCAL) {
    const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    texture = CCTextureCache::sharedTextureCache()->addImage(full.c_str(), false);
  }
  if (texture) {
    if (!scale9) return CCSprite::createWithTexture(texture);
    const CCSize size = texture->getContentSize();
    return CCScale9Sprite::createWithSpriteFrame(
        CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)), capInsets);
  }
  CCSpriteFrame* frame = frameFor(name, type);
  if (!frame) return nullptr;
  if (scale9) return CCScale9Sprite::createWithSpriteFrame(frame, capInsets);
  return CCSprite::createWithSpriteFrame(frame);
}

CCSize textureRendererSize(CCNode* renderer) {
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(renderer)) return s9->getOriginalSize();
  return renderer ? renderer->getContentSize() : CCSizeZero;
}

void fitTextureRenderer(CCNode* renderer, const CCSize& size) {
  if (!renderer) return;
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(renderer)) {
    s9->setPreferredSize(size);
    renderer->setScale(1.f);
    return;
  }
  const CCSize own = renderer->getContentSize();
  renderer->setScaleX(own.width > 0 ? size.width / own.width : 1.f);
  renderer->setScaleY(own.height > 0 ? size.height / own.height : 1.f);
}

}  // namespace ui
}  // namespace cocos2d
