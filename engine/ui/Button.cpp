// Buttons.
#include "engine/ui/Button.h"

#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {
// Turns up to three state pictures and a title into child renderers and shows one picture at a
// time. Each load goes through loadState, which records the name and type, swaps the renderer,
// then reapplies colour, opacity, layout and the current press state. When the pressed or disabled
// picture is absent, the normal one stands in. With downloads on, a load may stop after asking for
// the file, and onTextureDownloaded completes it with the saved path.
const int kButtonRendererZ = -2;
// One above the pictures, so the title is drawn over them.
const int kTitleZ = -1;
const float kZoomSeconds = 0.05f;
const float kZoomBy = 0.1f;
}  // namespace

Button* Button::create() {
  return ccCreateAutoreleased<Button>([](Button* b) { return b->init(); });
}

Button::Button() = default;

bool Button::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void Button::initRenderer() {
  // The title label exists from here on, with empty text. The title setters and getters use it
  // without a null check, so this has to run before them.
  m_pTitleRenderer = CCLabelFreeType::createWithTTF("", "", 14);
  addRenderer(m_pTitleRenderer, kTitleZ);
}

// A null or empty name skips its state and leaves the picture it had, so one call may replace just
// some of the three.
void Button::loadTextures(const char* normal, const char* selected, const char* disabled, TextureResType texType) {
  loadTextureNormal(normal, texType);
  loadTexturePressed(selected, texType);
  loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const char* normal, TextureResType texType) {
  if (normal && *normal) loadState(kNormal, normal, texType);
}

void Button::loadTexturePressed(const char* selected, TextureResType texType) {
  if (selected && *selected) loadState(kPressed, selected, texType);
}

void Button::loadTextureDisabled(const char* disabled, TextureResType texType) {
  if (disabled && *disabled) loadState(kDisabled, disabled, texType);
}

bool Button::loadState(State state, const std::string& name, TextureResType type) {
  // The three references pick the members of the given state, so the code below is the same for
  // all states and assigning to renderer updates the member itself.
  std::string& fileName = state == kNormal    ? m_normalFileName
                          : state == kPressed ? m_pressedFileName
                                              : m_disabledFileName;
  TextureResType& texType = state == kNormal    ? m_eNormalTexType
                            : state == kPressed ? m_ePressedTexType
                                                : m_eDisabledTexType;
  CCNode*& renderer = state == kNormal    ? m_pNormalRenderer
                      : state == kPressed ? m_pPressedRenderer
                                          : m_pDisabledRenderer;
  // Recorded before the request below, because onTextureDownloaded finds the waiting states by
  // these names.
  fileName = name;
  texType = type;
  if (m_bDownloadEnabled && type == UI_TEX_TYPE_LOCAL && !isTextureAvailable(name, type) &&
      requestTexture(this, name)) {
    // The widget keeps what it shows until the picture arrives; without a fetcher a
    // placeholder stands in below.
    return false;
  }
  CCNode* fresh = createTextureRendererOrPlaceholder(name, type, m_bScale9Enabled, m_capInsets, getSize());
  if (!fresh) return false;
  renderer = replaceRenderer(renderer, fresh, kButtonRendererZ);
  // Only the normal picture defines the natural size, which getContentSizeForAdapt returns.
  // Pressed and disabled pictures of other sizes leave the button's size alone.
  if (state == kNormal) {
    m_normalTextureSize = textureRendererSize(fresh);
    if (m_bIgnoreSize) setSize(m_normalTextureSize);
  }
  // The fresh renderer has none of the widget's colour, opacity or placement yet, so all of it is
  // applied again.
  updateTextureColor();
  updateTextureOpacity();
  fitRenderers();
  // Show what the current state shows.
  if (!m_bBright)
    onPressStateChangedToDisabled();
  else if (m_eBrightStyle == BRIGHT_HIGHLIGHT)
    onPressStateChangedToPressed();
  else
    onPressStateChangedToNormal();
  return true;
}

void Button::onTextureDownloaded(const std::string& savePath) {
  if (savePath.empty()) return;
  // A state matches when the save path contains its normalized name: "ui/ok.png" is found in
  // "/cache/ui/ok.png". Empty names are ruled out first, because find reports an empty string at
  // position 0 of any path.
  auto holds = [&savePath](const std::string& name) {
    return !name.empty() && savePath.find(CCFileUtils::normalizePath(name)) != std::string::npos;
  };
  const bool wasEnabled = m_bDownloadEnabled;
  m_bDownloadEnabled = false;  // the file is there now; no second request
  if (holds(m_normalFileName)) {
    // loadState also stores the save path as the state's name, so a later remake of the renderers
    // loads the saved file directly.
    loadState(kNormal, savePath, UI_TEX_TYPE_LOCAL);
  } else {
    if (holds(m_pressedFileName)) loadState(kPressed, savePath, UI_TEX_TYPE_LOCAL);
    if (holds(m_disabledFileName)) loadState(kDisabled, savePath, UI_TEX_TYPE_LOCAL);
  }
  // The caller's setting comes back, so names loaded later can be requested again.
  m_bDownloadEnabled = wasEnabled;
}

void Button::setScale9Enabled(bool enabled) {
  if (enabled == m_bScale9Enabled) return;
  // Has to change before the loads, since loadState reads it to choose the kind of renderer.
  m_bScale9Enabled = enabled;
  // Renderers are remade in the new kind.
  const std::string normal = m_normalFileName, pressed = m_pressedFileName, disabled = m_disabledFileName;
  if (!normal.empty()) loadState(kNormal, normal, m_eNormalTexType);
  if (!pressed.empty()) loadState(kPressed, pressed, m_ePressedTexType);
  if (!disabled.empty()) loadState(kDisabled, disabled, m_eDisabledTexType);
  // Follows the loads, so a button that was still taking its picture's size gets that size before
  // nine-slice stops it from following the picture.
  ignoreContentAdaptWithSize(!enabled);
}

void Button::setCapInsets(const CCRect& capInsets) {
  m_capInsets = capInsets;
  // States without a picture and plain renderers fail the cast and are skipped. The stored insets
  // still apply to nine-slice renderers made later.
  for (CCNode* r : {m_pNormalRenderer, m_pPressedRenderer, m_pDisabledRenderer})
    if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(r)) s9->setCapInsets(capInsets);
}

void Button::onSizeChanged() {
  Widget::onSizeChanged();
  fitRenderers();
}

void Button::fitRenderers() {
  // A button of 100 by 40 puts its pictures and title at (50, 20).
  const CCPoint centre(m_size.width / 2, m_size.height / 2);
  for (CCNode* r : {m_pNormalRenderer, m_pPressedRenderer, m_pDisabledRenderer}) {
    if (!r) continue;
    r->setPosition(centre);
    // A plain picture that sets the button's size already matches it; the others are fitted to the
    // widget's size.
    if (!m_bIgnoreSize || m_bScale9Enabled) fitTextureRenderer(r, m_size);
  }
  if (m_pTitleRenderer) m_pTitleRenderer->setPosition(centre);
}

// Compares pointers, so a null argument hides all loaded pictures. That happens in the normal
// state when only a pressed picture has been loaded.
void Button::showOnly(CCNode* renderer) {
  for (CCNode* r : {m_pNormalRenderer, m_pPressedRenderer, m_pDisabledRenderer})
    if (r) r->setVisible(r == renderer);
}

// Follows the same fallbacks as the press state handlers, and returns null when neither the wanted
// nor the normal picture is loaded.
CCNode* Button::getVirtualRenderer() const {
  if (!m_bBright) return m_pDisabledRenderer ? m_pDisabledRenderer : m_pNormalRenderer;
  if (m_eBrightStyle == BRIGHT_HIGHLIGHT && m_pPressedRenderer) return m_pPressedRenderer;
  return m_pNormalRenderer;
}

void Button::onPressStateChangedToNormal() {
  showOnly(m_pNormalRenderer);
  if (m_bPressedActionEnabled && m_pNormalRenderer) {
    // Ends a press zoom that may still be running, so two scale actions do not work against each
    // other.
    m_pNormalRenderer->stopAllActions();
    m_pNormalRenderer->runAction(CCScaleTo::create(kZoomSeconds, 1.f));
  }
}

void Button::onPressStateChangedToPressed() {
  CCNode* shown = m_pPressedRenderer ? m_pPressedRenderer : m_pNormalRenderer;
  showOnly(shown);
  if (m_bPressedActionEnabled && shown) {
    shown->stopAllActions();
    // The target scale is absolute, 1 + 0.1 = 1.1, reached in 0.05 seconds, so repeated presses do
    // not add up.
    shown->runAction(CCScaleTo::create(kZoomSeconds, 1.f + kZoomBy));
  }
}

void Button::onPressStateChangedToDisabled() {
  showOnly(m_pDisabledRenderer ? m_pDisabledRenderer : m_pNormalRenderer);
}

void Button::updateTextureColor() {
  for (CCNode* r : {m_pNormalRenderer, m_pPressedRenderer, m_pDisabledRenderer})
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(r)) rgba->setColor(getColor());
}

void Button::updateTextureOpacity() {
  for (CCNode* r : {m_pNormalRenderer, m_pPressedRenderer, m_pDisabledRenderer})
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(r)) rgba->setOpacity(getOpacity());
}

void Button::releaseUpEvent() {
  // While a double click is pending, the release goes to the base class alone: the flag is not
  // armed and no notification is posted.
  if (m_bDoubleClickPending) {
    Widget::releaseUpEvent();
    return;
  }
  // Armed before the base call, so a listener run from there already finds isClickArmed true.
  m_bClickArmed = true;
  retain();  // the listener or an observer may remove the button
  Widget::releaseUpEvent();
  CCNotificationCenter::sharedNotificationCenter()->postNotification("buttonReleaseUpEvent", this);
  release();
}

void Button::cancelUpEvent() {
  // Cleared before the base call, so code run from there no longer sees an armed click.
  m_bClickArmed = false;
  Widget::cancelUpEvent();
}

void Button::onTouchCancelled(CCTouch* touch, CCEvent* event) {
  m_bClickArmed = false;
  Widget::onTouchCancelled(touch, event);
}

void Button::setTitleText(const std::string& text) {
  m_titleText = text;
  m_pTitleRenderer->setString(text.c_str());
}

void Button::setTitleColor(const ccColor3B& color) { m_pTitleRenderer->setColor(color); }

const ccColor3B& Button::getTitleColor() const { return m_pTitleRenderer->getColor(); }

void Button::setTitleFontSize(float size) { m_pTitleRenderer->setFontSize(size); }

float Button::getTitleFontSize() const { return m_pTitleRenderer->getFontSize(); }

void Button::setTitleFontName(const char* fontName) {
  checkFontFile(fontName ? fontName : "");
  m_pTitleRenderer->setFontName(fontName);
}

Widget* Button::createCloneInstance() { return Button::create(); }

void Button::copySpecialProperties(Widget* model) {
  Button* button = dynamic_cast<Button*>(model);
  if (!button) return;
  m_bPressedActionEnabled = button->m_bPressedActionEnabled;
  // The download flag and the insets are set ahead of the loads below, because loadState reads
  // both.
  m_bDownloadEnabled = button->m_bDownloadEnabled;
  m_capInsets = button->m_capInsets;
  // On a fresh clone no names are stored yet, so this sets only the kind and the size mode; the
  // loads that follow then build the right renderers at once.
  setScale9Enabled(button->m_bScale9Enabled);
  loadTextureNormal(button->m_normalFileName.c_str(), button->m_eNormalTexType);
  loadTexturePressed(button->m_pressedFileName.c_str(), button->m_ePressedTexType);
  loadTextureDisabled(button->m_disabledFileName.c_str(), button->m_eDisabledTexType);
  setTitleText(button->m_titleText);
  setTitleFontSize(button->getTitleFontSize());
  setTitleColor(button->getTitleColor());
}

}  // namespace ui
}  // namespace cocos2d
