// Sliders.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/CCCreate.h"
#include "engine/core/input/CCTouch.h"
#include "engine/ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {
// A renderer for a part's picture; a missing picture gets a placeholder of `expected` size.
CCNode* sliderPartRenderer(const std::string& name, TextureResType type, const CCSize& expected) {
  // The false asks for a plain sprite, so the cap insets play no part and fitTextureRenderer later
  // stretches the whole picture.
  return createTextureRendererOrPlaceholder(name, type, false, CCRectZero, expected);
}
}  // namespace

Slider* Slider::create() {
  return ccCreateAutoreleased<Slider>([](Slider* s) { return s->init(); });
}

bool Slider::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void Slider::loadBarTexture(const char* fileName, TextureResType texType) {
  if (!fileName || !*fileName) return;
  m_barFile = fileName;
  m_eTexType = texType;
  m_pBarRenderer = replacePart(m_pBarRenderer, sliderPartRenderer(fileName, texType, getSize()), -3);
  // Taken ahead of place(): textureRendererSize counts a placeholder's scale, which place()
  // rewrites.
  m_barTextureSize = textureRendererSize(m_pBarRenderer);
  if (m_bIgnoreSize) setSize(m_barTextureSize);
  place();
}

void Slider::loadProgressBarTexture(const char* fileName, TextureResType texType) {
  if (!fileName || !*fileName) return;
  m_progressFile = fileName;
  m_pProgressRenderer = replacePart(m_pProgressRenderer, sliderPartRenderer(fileName, texType, getSize()), -2);
  place();
}

void Slider::loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                                  TextureResType texType) {
  const char* names[3] = {normal, pressed, disabled};
  for (int i = 0; i < 3; ++i) {
    m_ballFiles[i] = names[i] ? names[i] : "";
    // A missing ball picture gets a square placeholder as tall as the widget: 30 x 30 on a 200 x
    // 30 slider.
    if (!m_ballFiles[i].empty())
      m_ballRenderers[i] =
          replacePart(m_ballRenderers[i],
                      sliderPartRenderer(m_ballFiles[i], texType, CCSize(getSize().height, getSize().height)), -1);
  }
  place();
  // A fresh renderer starts visible whatever the state, so the choice is made again here. Disabled
  // wins over highlighted.
  showBall(!m_bBright ? 2 : m_eBrightStyle == BRIGHT_HIGHLIGHT ? 1 : 0);
}

void Slider::showBall(int state) {
  // A state without its own picture shows the normal ball.
  CCNode* shown = m_ballRenderers[state] ? m_ballRenderers[state] : m_ballRenderers[0];
  // At most one ball stays visible; when neither the state nor normal has a picture, all are
  // hidden.
  for (CCNode* r : m_ballRenderers)
    if (r) r->setVisible(r == shown);
}

// Callers pass -3 for the bar, -2 for the progress bar and -1 for the balls, so the ball draws
// over both bars.
CCNode* Slider::replacePart(CCNode* old, CCNode* fresh, int zOrder) {
  return fresh ? replaceRenderer(old, fresh, zOrder) : old;
}

// Falls back to the normal ball when none is visible, which is null if that picture was never
// loaded.
CCNode* Slider::getBallRenderer() const {
  for (CCNode* r : m_ballRenderers)
    if (r && r->isVisible()) return r;
  return m_ballRenderers[0];
}

void Slider::setPercent(int percent) {
  m_nPercent = std::max(0, std::min(100, percent));
  place();
}

// The target is kept as a plain pointer and not retained, so it has to stay alive while it is
// registered.
void Slider::addEventListenerSlider(CCObject* target, SEL_SlidPercentChangedEvent selector) {
  m_pListener = target;
  m_pfnSelector = selector;
}

// At 25 percent on a 200 wide slider this is 50, which is also the width of the progress bar.
float Slider::getBallPositionX() const { return m_size.width * static_cast<float>(m_nPercent) / 100.f; }

void Slider::place() {
  const float y = m_size.height / 2;
  if (m_pBarRenderer) {
    m_pBarRenderer->setPosition(CCPoint(m_size.width / 2, y));
    fitTextureRenderer(m_pBarRenderer, m_size);
  }
  if (m_pProgressRenderer) {
    // Anchored at its left edge, so a change of width moves only the right end, which stays under
    // the ball.
    m_pProgressRenderer->setAnchorPoint(CCPoint(0.f, 0.5f));
    m_pProgressRenderer->setPosition(CCPoint(0.f, y));
    fitTextureRenderer(m_pProgressRenderer, CCSize(getBallPositionX(), m_size.height));
  }
  // Hidden balls move too, so a change of state shows the next one in the right place.
  for (CCNode* r : m_ballRenderers)
    if (r) r->setPosition(CCPoint(getBallPositionX(), y));
}

void Slider::onSizeChanged() {
  Widget::onSizeChanged();
  place();
}

bool Slider::onTouchBegan(CCTouch* touch, CCEvent* event) {
  // The base decides whether the press is taken; if it refuses, the ball does not move.
  if (!Widget::onTouchBegan(touch, event)) return false;
  slideTo(m_touchStartPos);
  return true;
}

void Slider::onTouchMoved(CCTouch* touch, CCEvent* event) {
  Widget::onTouchMoved(touch, event);
  slideTo(m_touchMovePos);
}

void Slider::slideTo(const CCPoint& worldPoint) {
  if (m_size.width <= 0) return;
  const CCPoint p = convertToNodeSpace(worldPoint);
  // Positions past either end count as that end. With a width of 200, x = 75 gives 37.5, which
  // rounds to 38.
  const int percent = static_cast<int>(std::lround(std::max(0.f, std::min(1.f, p.x / m_size.width)) * 100.f));
  // Small drags within the same percentage end here, so the listener hears only real changes.
  if (percent == m_nPercent) return;
  setPercent(percent);
  if (m_pListener && m_pfnSelector) {
    // The listener may drop the last other reference to the slider; this one keeps it alive until
    // the call returns.
    retain();
    (m_pListener->*m_pfnSelector)(this, SLIDER_PERCENTCHANGED);
    release();
  }
}

Widget* Slider::createCloneInstance() { return Slider::create(); }

void Slider::copySpecialProperties(Widget* model) {
  Slider* slider = dynamic_cast<Slider*>(model);
  if (!slider) return;
  // The clone builds renderers of its own through the loaders, which skip the empty names of parts
  // the model never had. The listener is not copied.
  loadBarTexture(slider->m_barFile.c_str(), slider->m_eTexType);
  loadProgressBarTexture(slider->m_progressFile.c_str(), slider->m_eTexType);
  loadSlidBallTextures(slider->m_ballFiles[0].c_str(), slider->m_ballFiles[1].c_str(), slider->m_ballFiles[2].c_str(),
                       slider->m_eTexType);
  setPercent(slider->m_nPercent);
}

}  // namespace ui
}  // namespace cocos2d
