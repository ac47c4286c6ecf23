// The program's button.
#include "Source/GUI/LMButton.h"

#include "Source/GUI/CustomWidgetRegistry.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/reader/GUIReader.h"

namespace cocos2d {
namespace ui {

namespace {
const float kZoomSeconds = 0.05f;
const float kZoomBy = 0.1f;
const int kTitleZ = -1;
}  // namespace

LMButton* LMButton::create() {
  return ccCreateAutoreleased<LMButton>([](LMButton* b) { return b->init(); });
}

CCObject* LMButton::createInstance() { return create(); }

bool LMButton::init() {
  if (!Button::init()) return false;
  setPressedActionEnabled(false);
  return true;
}

void LMButton::initRenderer() {
  Button::initRenderer();
  for (CCSprite** sprite : {&m_pTitleNormal, &m_pTitlePressed, &m_pTitleDisabled}) {
    *sprite = CCSprite::create();
    addRenderer(*sprite, kTitleZ);
  }
  placeTitles();
}

CCSprite* LMButton::spriteOf(TitleState state) const {
  return state == kNormal ? m_pTitleNormal : state == kPressed ? m_pTitlePressed : m_pTitleDisabled;
}

void LMButton::placeTitles() {
  for (CCSprite* sprite : {m_pTitleNormal, m_pTitlePressed, m_pTitleDisabled}) centreRenderer(sprite);
}

void LMButton::onSizeChanged() {
  Button::onSizeChanged();
  placeTitles();
}

CCPoint LMButton::fittedScale(CCNode* pRenderer) const {
  if (!pRenderer || isScale9Enabled() || isIgnoreContentAdaptWithSize()) return CCPoint(1.f, 1.f);
  const CCSize own = pRenderer->getContentSize();
  return CCPoint(own.width > 0 ? m_size.width / own.width : 1.f, own.height > 0 ? m_size.height / own.height : 1.f);
}

void LMButton::loadTitleNormal(const char* fileName, TextureResType texType) {
  (void)texType;
  loadTitle(kNormal, fileName);
}

void LMButton::loadTitlePressed(const char* fileName, TextureResType texType) {
  (void)texType;
  loadTitle(kPressed, fileName);
}

void LMButton::loadTitleDisabled(const char* fileName, TextureResType texType) {
  (void)texType;
  loadTitle(kDisabled, fileName);
}

void LMButton::loadTitle(TitleState state, const char* fileName) {
  if (!fileName || !*fileName) return;
  Title& title = m_titles[state];
  CCSprite* sprite = spriteOf(state);
  title.file = fileName;
  title.texType = getNormalTextureType();
  if (title.texType == UI_TEX_TYPE_LOCAL) {
    const std::string path = extension::GUIReader::shareReader()->getFilePath() + fileName;
    sprite->initWithFile(path.c_str());
  } else if (title.texType == UI_TEX_TYPE_PLIST) {
    sprite->initWithSpriteFrameName(fileName);
  }
  title.size = sprite->getContentSize();
  if (state == kNormal) {
    // A caption is always shown at its own pixel size, never stretched to the button.
    sprite->setScale(1.f);
    title.scaleX = 1.f;
    title.scaleY = 1.f;
  }
  placeTitles();
  sprite->setFlipX(m_bFlipX);
  sprite->setFlipY(m_bFlipY);
  sprite->setColor(getColor());
  sprite->setOpacity(getOpacity());
  title.loaded = true;
  // Show what the current state shows.
  if (!m_bBright)
    onPressStateChangedToDisabled();
  else if (m_eBrightStyle == BRIGHT_HIGHLIGHT)
    onPressStateChangedToPressed();
  else
    onPressStateChangedToNormal();
}

void LMButton::showTitle(TitleState state) {
  for (int s = kNormal; s <= kDisabled; ++s)
    if (CCSprite* sprite = spriteOf(static_cast<TitleState>(s))) sprite->setVisible(s == state);
  if (m_titles[kNormal].loaded && getTitleRenderer()) getTitleRenderer()->setVisible(false);
}

void LMButton::onPressStateChangedToNormal() {
  Button::onPressStateChangedToNormal();
  if (!m_pTitleNormal) return;
  showTitle(kNormal);
  const Title& normal = m_titles[kNormal];
  if (normal.loaded) {
    if (!isPressedActionEnabled()) return;
    m_pTitleNormal->stopAllActions();
    m_pTitlePressed->stopAllActions();
    const CCPoint normalScale = fittedScale(getNormalRenderer());
    m_pTitleNormal->runAction(CCScaleTo::create(kZoomSeconds, normalScale.x, normalScale.y));
    m_pTitlePressed->setScaleX(m_titles[kPressed].scaleX);
    m_pTitlePressed->setScaleY(m_titles[kPressed].scaleY);
    return;
  }
  m_pTitleNormal->stopAllActions();
  m_pTitleNormal->setScaleX(normal.scaleX);
  m_pTitleNormal->setScaleY(normal.scaleY);
}

void LMButton::onPressStateChangedToPressed() {
  Button::onPressStateChangedToPressed();
  if (!m_pTitleNormal) return;
  showTitle(kPressed);
  if (m_titles[kPressed].loaded) {
    if (!isPressedActionEnabled()) return;
    const CCPoint pressedScale = fittedScale(getPressedRenderer() ? getPressedRenderer() : getNormalRenderer());
    const float sx = pressedScale.x + kZoomBy;
    const float sy = pressedScale.y + kZoomBy;
    m_pTitleNormal->stopAllActions();
    m_pTitlePressed->stopAllActions();
    m_pTitlePressed->runAction(CCScaleTo::create(kZoomSeconds, sx, sy));
    m_pTitleNormal->setScaleX(sx);
    m_pTitleNormal->setScaleY(sy);
    return;
  }
  m_pTitleNormal->stopAllActions();
  m_pTitleNormal->setScaleX(m_titles[kNormal].scaleX + kZoomBy);
  m_pTitleNormal->setScaleY(m_titles[kNormal].scaleY + kZoomBy);
}

void LMButton::onPressStateChangedToDisabled() {
  Button::onPressStateChangedToDisabled();
  if (!m_pTitleNormal) return;
  showTitle(kDisabled);
  m_pTitleNormal->setScaleX(m_titles[kNormal].scaleX);
  m_pTitleNormal->setScaleY(m_titles[kNormal].scaleY);
  m_pTitlePressed->setScaleX(m_titles[kPressed].scaleX);
  m_pTitlePressed->setScaleY(m_titles[kPressed].scaleY);
}

void LMButton::updateTextureColor() {
  Button::updateTextureColor();
  for (CCSprite* sprite : {m_pTitleNormal, m_pTitlePressed, m_pTitleDisabled})
    if (sprite) sprite->setColor(getColor());
}

void LMButton::updateTextureOpacity() {
  Button::updateTextureOpacity();
  for (CCSprite* sprite : {m_pTitleNormal, m_pTitlePressed, m_pTitleDisabled})
    if (sprite) sprite->setOpacity(getOpacity());
  if (CCArray* children = getChildren())
    for (unsigned int i = 0; i < children->count(); ++i)
      if (Widget* child = dynamic_cast<Widget*>(children->objectAtIndex(i))) child->setOpacity(getOpacity());
}

void LMButton::updateFlippedX() {
  Button::updateFlippedX();
  for (CCSprite* sprite : {m_pTitleNormal, m_pTitlePressed, m_pTitleDisabled})
    if (sprite) sprite->setFlipX(m_bFlipX);
}

void LMButton::updateFlippedY() {
  Button::updateFlippedY();
  for (CCSprite* sprite : {m_pTitleNormal, m_pTitlePressed, m_pTitleDisabled})
    if (sprite) sprite->setFlipY(m_bFlipY);
}

void LMButton::addClickEventListener(CCObject* pTarget, SEL_TouchEvent selector) {
  m_pClickTarget = pTarget;
  m_pfnClickSelector = selector;
  if (pTarget && selector) addTouchEventListener(nullptr, nullptr);
}

void LMButton::releaseUpEvent() {
  // A handler may remove the button or delete its owner: it stays alive until this returns.
  retain();
  Button::releaseUpEvent();
  if (m_pClickTarget && m_pfnClickSelector && isClickArmed()) {
    // Cleared before the call: the handler may open something that takes the next press.
    setClickArmed(false);
    (m_pClickTarget->*m_pfnClickSelector)(this, TOUCH_EVENT_ENDED);
  }
  setClickArmed(false);
  release();
}

Widget* LMButton::createCloneInstance() { return LMButton::create(); }

void LMButton::copySpecialProperties(Widget* model) {
  Button::copySpecialProperties(model);
  LMButton* button = dynamic_cast<LMButton*>(model);
  if (!button) return;
  loadTitleNormal(button->m_titles[kNormal].file.c_str(), TextureResType(button->m_titles[kNormal].texType));
  loadTitlePressed(button->m_titles[kPressed].file.c_str(), TextureResType(button->m_titles[kPressed].texType));
  loadTitleDisabled(button->m_titles[kDisabled].file.c_str(), TextureResType(button->m_titles[kDisabled].texType));
}

}  // namespace ui
}  // namespace cocos2d

LMButtonRender* LMButtonRender::getInstance() {
  // Kept for the process: the layout reader holds it.
  static LMButtonRender* instance = new LMButtonRender();
  return instance;
}

void LMButtonRender::setCustomProperties(const std::string& className, cocos2d::CCObject* pWidget,
                                         const rapidjson::Value& custom) {
  (void)className;
  auto* button = dynamic_cast<cocos2d::ui::LMButton*>(pWidget);
  if (!button) return;
  if (const char* normal = lmgui::customString(custom, "TitleNormal"))
    button->loadTitleNormal(normal, cocos2d::ui::UI_TEX_TYPE_PLIST);
  if (const char* pressed = lmgui::customString(custom, "TitlePressed"))
    button->loadTitlePressed(pressed, cocos2d::ui::UI_TEX_TYPE_PLIST);
  if (const char* disabled = lmgui::customString(custom, "TitleDisabled"))
    button->loadTitleDisabled(disabled, cocos2d::ui::UI_TEX_TYPE_PLIST);
}

namespace {

const LMWidgetReaderRegistration g_lmButtonRegistration("LMButton", &cocos2d::ui::LMButton::createInstance,
                                                        LMButtonRender::getInstance(),
                                                        parseselector(LMButtonRender::setCustomProperties));

}  // namespace
