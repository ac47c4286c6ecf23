// Loading bars.
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/core/base/CCCreate.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

LoadingBar* LoadingBar::create() {
  return ccCreateAutoreleased<LoadingBar>([](LoadingBar* b) { return b->init(); });
}

void LoadingBar::loadTexture(const char* fileName, TextureResType texType) {
  if (!fileName || !*fileName) return;
  CCNode* renderer = createTextureRendererOrPlaceholder(fileName, texType, m_bScale9Enabled, m_capInsets, getSize());
  if (!renderer) return;
  m_pBarRenderer = replaceRenderer(m_pBarRenderer, renderer, -1);
  m_textureFile = fileName;
  m_eTexType = texType;
  m_barTextureSize = textureRendererSize(renderer);
  if (m_bIgnoreSize) setSize(m_barTextureSize);
  onSizeChanged();
}

void LoadingBar::setDirection(LoadingBarType direction) {
  m_eDirection = direction;
  updateBar();
}

void LoadingBar::setPercent(int percent) {
  m_nPercent = std::max(0, std::min(100, percent));
  updateBar();
}

void LoadingBar::setScale9Enabled(bool enabled) {
  if (enabled == m_bScale9Enabled) return;
  m_bScale9Enabled = enabled;
  if (!m_textureFile.empty()) loadTexture(m_textureFile.c_str(), m_eTexType);
  ignoreContentAdaptWithSize(!enabled);
}

void LoadingBar::setCapInsets(const CCRect& capInsets) {
  m_capInsets = capInsets;
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(m_pBarRenderer)) s9->setCapInsets(capInsets);
}

CCRect LoadingBar::getShownRect() const {
  const float width = m_size.width * static_cast<float>(m_nPercent) / 100.f;
  const float x = m_eDirection == LoadingBarTypeLeft ? 0.f : m_size.width - width;
  return CCRect(x, 0, width, m_size.height);
}

void LoadingBar::onSizeChanged() {
  Widget::onSizeChanged();
  updateBar();
}

void LoadingBar::updateBar() {
  if (!m_pBarRenderer) return;
  const CCRect shown = getShownRect();
  // The renderer covers the shown part; a plain picture shows that part of its texture.
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(m_pBarRenderer)) {
    s9->setPreferredSize(shown.size);
  } else if (CCSprite* sprite = dynamic_cast<CCSprite*>(m_pBarRenderer)) {
    const float fraction = static_cast<float>(m_nPercent) / 100.f;
    const float texW = m_barTextureSize.width * fraction;
    const float texX = m_eDirection == LoadingBarTypeLeft ? 0.f : m_barTextureSize.width - texW;
    sprite->setTextureRect(CCRect(texX, 0, texW, m_barTextureSize.height));
    sprite->setScaleX(m_barTextureSize.width > 0 ? m_size.width / m_barTextureSize.width : 1.f);
    sprite->setScaleY(m_barTextureSize.height > 0 ? m_size.height / m_barTextureSize.height : 1.f);
  }
  m_pBarRenderer->setAnchorPoint(CCPoint(0.f, 0.f));
  m_pBarRenderer->setPosition(shown.origin);
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(Widget* model) {
  LoadingBar* bar = dynamic_cast<LoadingBar*>(model);
  if (!bar) return;
  m_bScale9Enabled = bar->m_bScale9Enabled;
  m_capInsets = bar->m_capInsets;
  loadTexture(bar->m_textureFile.c_str(), bar->m_eTexType);
  setDirection(bar->m_eDirection);
  setPercent(bar->m_nPercent);
}

}  // namespace ui
}  // namespace cocos2d
