// The program's button and its layout reader.
#include "Source/GUI/CustomButton.h"

#include "Display/Logic/DisplayServices.h"
#include "Source/GUI/CustomWidgetRegistry.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {
// The hover picture and both animations share this depth; the red dot lies one step above, so it
// is drawn over them.
const int kRendererZ = -2;
const int kRedDotZ = -1;

// May be null when no effect service is set; callers test it, and the button then works with its
// pictures alone.
NDisplay::IEffectSprites* effects() { return NDisplay::DisplayServices::effectSprites; }

// The initialiser is run for its effect: it makes the class name, factory and reader known during
// static initialisation, with no explicit call.
const bool g_CustomButtonRegistered =
    lmgui::registerCustomWidget("CustomButton", &CustomButton::createInstance, CustomButtonReader::getInstance(),
                                parseselector(CustomButtonReader::setProperties));
}  // namespace

CustomButton* CustomButton::create() {
  return ccCreateAutoreleased<CustomButton>([](CustomButton* b) { return b->init(); });
}

CCObject* CustomButton::createInstance() { return create(); }

CustomButton::~CustomButton() {
  // The idle animation must not call back into a button that is gone.
  if (m_pNormalCCB && effects()) effects()->setCompletedListener(m_pNormalCCB, nullptr);
}

void CustomButton::initRenderer() {
  Button::initRenderer();
  // An empty sprite fills the slot until a hover picture is loaded, so the state changes have a
  // node to show and hide.
  m_pHoverRenderer = CCSprite::create();
  m_pHoverRenderer->setVisible(false);
  addRenderer(m_pHoverRenderer, kRendererZ);
}

void CustomButton::loadTextures(const char* normal, const char* selected, const char* disabled, const char* hover,
                                TextureResType texType) {
  Button::loadTextures(normal, selected, disabled, texType);
  loadTextureHover(hover, texType);
}

void CustomButton::loadTextureHover(const char* hover, TextureResType texType) {
  // A null or empty name keeps the present hover picture; it does not clear it.
  if (!hover || !*hover) return;
  if (isDownloadEnabled()) {
    // Stored before the request goes out, because onTextureDownloaded recognises the arriving
    // picture by this name.
    m_hoverFileName = hover;
    if (texType == UI_TEX_TYPE_LOCAL && !isTextureAvailable(hover, texType) && requestTexture(this, hover)) {
      // Loaded by onTextureDownloaded when the picture arrives.
      m_bHoverDownloadPending = true;
      return;
    }
  }
  loadHoverRenderer(hover, texType);
}

// Replaces the hover node as a whole. The new node is made first, and the old one is removed only
// once that has worked.
void CustomButton::loadHoverRenderer(const std::string& name, TextureResType type) {
  if (name.empty()) return;
  m_hoverFileName = name;
  m_eHoverTexType = type;
  if (type != UI_TEX_TYPE_LOCAL && type != UI_TEX_TYPE_PLIST) return;
  // A picture that cannot be loaded leaves the renderer as it is.
  CCNode* fresh = createTextureRenderer(name, type, isScale9Enabled(), m_hoverCapInsets);
  if (!fresh) return;
  // Carried over to the new node, so a picture that arrives while the pointer is over the button
  // appears at once.
  const bool shown = m_pHoverRenderer && m_pHoverRenderer->isVisible();
  if (m_pHoverRenderer) removeChild(m_pHoverRenderer, true);
  m_pHoverRenderer = fresh;
  m_pHoverRenderer->setVisible(shown);
  addRenderer(m_pHoverRenderer, kRendererZ);
  // The natural size must be known before the next call, which divides the button's size by it.
  m_hoverTextureSize = textureRendererSize(fresh);
  hoverTextureScaleChangedWithSize();
  // The new node has none of the button's flip, colour or opacity yet, so all four are applied
  // again.
  updateFlippedX();
  updateFlippedY();
  updateTextureColor();
  updateTextureOpacity();
  m_bHoverTextureLoaded = true;
}

void CustomButton::onTextureDownloaded(const std::string& savePath) {
  Button::onTextureDownloaded(savePath);
  if (savePath.empty()) return;
  const std::string wanted = CCFileUtils::normalizePath(m_hoverFileName);
  // The saved path has to contain the wanted name: "ui/hover.png" is found in
  // "cache/ui/hover.png". The test for an empty name is needed because an empty string is found in
  // any path. After the load the stored name is the save path, no longer the requested one.
  if (!wanted.empty() && savePath.find(wanted) != std::string::npos) {
    m_bHoverDownloadPending = false;
    loadHoverRenderer(savePath, UI_TEX_TYPE_LOCAL);
  }
}

void CustomButton::hoverTextureScaleChangedWithSize() {
  if (!m_pHoverRenderer) return;
  // Placed like the other state pictures: at the button's centre.
  centreRenderer(m_pHoverRenderer);
  CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(m_pHoverRenderer);
  // A button that keeps its pictures' own size does not stretch them, so a plain sprite goes back
  // to scale 1.
  if (isIgnoreContentAdaptWithSize()) {
    if (!s9) m_pHoverRenderer->setScale(1.f);
    return;
  }
  if (s9) {
    // A nine-slice sprite is resized, not scaled, so that its corners keep their shape.
    s9->setPreferredSize(getSize());
  } else if (m_hoverTextureSize.width <= 0 || m_hoverTextureSize.height <= 0) {
    // A picture without a size would make the divisions below divide by zero.
    m_pHoverRenderer->setScale(1.f);
  } else {
    // A button of 200 by 50 with a picture of 100 by 50 gives scales of 2 and 1.
    m_pHoverRenderer->setScaleX(getSize().width / m_hoverTextureSize.width);
    m_pHoverRenderer->setScaleY(getSize().height / m_hoverTextureSize.height);
  }
}

void CustomButton::onSizeChanged() {
  Button::onSizeChanged();
  hoverTextureScaleChangedWithSize();
}

void CustomButton::setCapInsets(const CCRect& capInsets) {
  Button::setCapInsets(capInsets);
  setCapInsetsHoverRenderer(capInsets);
}

void CustomButton::setCapInsetsHoverRenderer(const CCRect& capInsets) {
  // Remembered even while the hover picture is a plain sprite, so that setScale9Enabled can hand
  // the insets to the nine-slice sprite it makes later.
  m_hoverCapInsets = capInsets;
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(m_pHoverRenderer)) s9->setCapInsets(capInsets);
}

void CustomButton::setAnchorPoint(const CCPoint& anchor) {
  Button::setAnchorPoint(anchor);
  // The state pictures of this engine sit centred in the button whatever its anchor; the hover
  // picture follows them.
  hoverTextureScaleChangedWithSize();
}

void CustomButton::setScale9Enabled(bool enabled) {
  // Without this a repeated call would rebuild the renderers and overwrite m_bPrevIgnoreSize with
  // the false set by the first call.
  if (enabled == isScale9Enabled()) return;
  // The style is cleared here and applied again by setBright at the end, when the new renderers
  // exist.
  m_eBrightStyle = BRIGHT_NONE;
  // Read before the base call, so that it is the setting from before the switch; turning
  // scale-nine off gives it back.
  const bool ignoreBefore = isIgnoreContentAdaptWithSize();
  Button::setScale9Enabled(enabled);  // remakes the three state pictures in the new kind
  if (m_pHoverRenderer) removeChild(m_pHoverRenderer, true);
  // The kind of node has to match the mode, since the inset and size code finds a nine-slice
  // sprite by its type. The cast gives both branches a common pointer type.
  m_pHoverRenderer = enabled ? static_cast<CCNode*>(CCScale9Sprite::create()) : CCSprite::create();
  m_pHoverRenderer->setVisible(false);
  addRenderer(m_pHoverRenderer, kRendererZ);
  // The new node is empty, so the picture is loaded again by its stored name; if it must be
  // downloaded first, the node stays empty until then.
  if (!m_hoverFileName.empty()) loadTextureHover(m_hoverFileName.c_str(), m_eHoverTexType);
  if (enabled) {
    m_bPrevIgnoreSize = ignoreBefore;
    ignoreContentAdaptWithSize(false);
  } else {
    ignoreContentAdaptWithSize(m_bPrevIgnoreSize);
  }
  Button::setCapInsets(getCapInsets());
  setCapInsetsHoverRenderer(m_hoverCapInsets);
  setBright(isBright());
}

void CustomButton::setScale(float scale) {
  // The animation is a child and takes on the button's scale, so it gets the inverse: a button at
  // 2 gives it 0.5, together 1. A scale of 0 has no inverse and leaves the animation's scale
  // alone.
  Button::setScale(scale);
  // The hover animation keeps its size on screen.
  if (m_pHoverCCB && scale != 0.f) m_pHoverCCB->setScale(1.f / scale);
}

// --- visual states

void CustomButton::runCCB(CCNode* node, const CustomButtonCCBInfo& info) {
  // Does nothing without a node or an effect service, so callers need not test for the service.
  if (node && effects()) effects()->runAnimation(node, info.strCCBAniName, info.bHoldLastFrame, info.bLoop);
}

void CustomButton::stopCCB(CCNode* node) {
  if (node && effects()) effects()->stopAnimation(node);
}

void CustomButton::onPressStateChangedToNormal() {
  // The base settles the pictures first; the code below then has the last word on the normal one,
  // which an animation with bShowOriginPic off replaces.
  Button::onPressStateChangedToNormal();
  if (m_pHoverRenderer) m_pHoverRenderer->setVisible(false);
  if (m_bNormalCCBRunning && m_pNormalCCB) {
    runCCB(m_pNormalCCB, m_normalInfo);
    if (getNormalRenderer()) getNormalRenderer()->setVisible(m_normalInfo.bShowOriginPic);
  }
  // The state is written before applyRedDot, which decides by it; the other state changes keep the
  // same order.
  m_nState = CUSTOM_BUTTON_STATE_NORMAL;
  applyRedDot();
}

void CustomButton::onPressStateChangedToPressed() {
  Button::onPressStateChangedToPressed();
  if (m_pHoverRenderer) m_pHoverRenderer->setVisible(false);
  if (m_bHoverCCBLoaded && m_pHoverCCB) stopCCB(m_pHoverCCB);
  // The idle animation goes on during a press, here in place of the pressed picture or together
  // with it.
  if (m_bNormalCCBRunning && m_pNormalCCB) {
    runCCB(m_pNormalCCB, m_normalInfo);
    if (getPressedRenderer()) getPressedRenderer()->setVisible(m_normalInfo.bShowOriginPic);
  }
  m_nState = CUSTOM_BUTTON_STATE_PRESSED;
  applyRedDot();
}

void CustomButton::onPressStateChangedToDisabled() {
  Button::onPressStateChangedToDisabled();
  if (m_pHoverRenderer) m_pHoverRenderer->setVisible(false);
  m_nState = CUSTOM_BUTTON_STATE_DISABLE;
  applyRedDot();
}

namespace {
// Accepts null, so the hover code can treat renderers that may be absent alike.
void show(CCNode* node, bool visible) {
  if (node) node->setVisible(visible);
}
}  // namespace

void CustomButton::onStateChangedToHoverIn() {
  // A button that is not bright keeps its disabled picture under the pointer, and m_nState stays
  // as it was.
  if (!isBright()) {
    show(getNormalRenderer(), false);
    show(getPressedRenderer(), false);
    show(getDisabledRenderer(), true);
    show(m_pHoverRenderer, false);
    applyRedDot();
    return;
  }
  show(getNormalRenderer(), false);
  show(getPressedRenderer(), false);
  show(getDisabledRenderer(), false);
  // Shown first for the case without a hover animation; with one, bShowOriginPic decides just
  // below.
  show(m_pHoverRenderer, true);
  if (m_bHoverCCBLoaded && m_pHoverCCB) {
    runCCB(m_pHoverCCB, m_hoverInfo);
    show(m_pHoverRenderer, m_hoverInfo.bShowOriginPic);
  }
  // Stops the animation but leaves m_bNormalCCBRunning set, which is how onStateChangedToHoverOut
  // knows to run it again.
  if (m_bNormalCCBRunning && m_pNormalCCB) stopCCB(m_pNormalCCB);
  m_nState = CUSTOM_BUTTON_STATE_HOVER;
  applyRedDot();
}

void CustomButton::onStateChangedToHoverOut() {
  if (!isBright()) {
    onStateChangedToHoverIn();  // the same look either way
    return;
  }
  show(getNormalRenderer(), true);
  show(getPressedRenderer(), false);
  show(getDisabledRenderer(), false);
  show(m_pHoverRenderer, false);
  if (m_bHoverCCBLoaded && m_pHoverCCB) stopCCB(m_pHoverCCB);
  if (m_bNormalCCBRunning && m_pNormalCCB) {
    runCCB(m_pNormalCCB, m_normalInfo);
    show(getNormalRenderer(), m_normalInfo.bShowOriginPic);
  }
  m_nState = CUSTOM_BUTTON_STATE_NORMAL;
  applyRedDot();
}

void CustomButton::updateTextureColor() {
  Button::updateTextureColor();
  // The cast gives null for a missing node or one without colour support, and the step is then
  // skipped.
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pHoverRenderer)) rgba->setColor(getColor());
}

void CustomButton::updateTextureOpacity() {
  Button::updateTextureOpacity();
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pHoverRenderer)) rgba->setOpacity(getOpacity());
}

void CustomButton::updateFlippedX() {
  Button::updateFlippedX();
  // A sprite flips its own picture and keeps its scale. Another kind of node is mirrored by a
  // scale of -1; a nine-slice sprite loses nothing by this, as its size lies in its preferred
  // size.
  if (CCSprite* sprite = dynamic_cast<CCSprite*>(m_pHoverRenderer))
    sprite->setFlipX(isFlipX());
  else if (m_pHoverRenderer)
    m_pHoverRenderer->setScaleX(isFlipX() ? -1.f : 1.f);
}

void CustomButton::updateFlippedY() {
  Button::updateFlippedY();
  if (CCSprite* sprite = dynamic_cast<CCSprite*>(m_pHoverRenderer))
    sprite->setFlipY(isFlipY());
  else if (m_pHoverRenderer)
    m_pHoverRenderer->setScaleY(isFlipY() ? -1.f : 1.f);
}

// --- animations

CCNode* CustomButton::attachCCB(CCNode*& slot, const CustomButtonCCBInfo& info) {
  // The old animation goes first, even if the new one turns out unusable, so an info with an empty
  // file name serves to clear the slot.
  if (slot) {
    slot->removeFromParentAndCleanup(true);
    slot = nullptr;
  }
  if (!effects() || info.strCCBFileName.empty()) return nullptr;
  CCNode* node = effects()->createByCcbi(info.strCCBFileName);
  // A node without the named timeline is not attached: the slot stays null and the caller sees
  // failure.
  if (!node || !effects()->hasAnimation(node, info.strCCBAniName)) return nullptr;
  addChild(node, kRendererZ, -1);
  slot = node;
  return node;
}

void CustomButton::setHoverCCB(const CustomButtonCCBInfo& info) {
  // Reset before the attempt, so that after a failure the flag and the info agree with the empty
  // slot; m_bHoverCCBLoaded is set only with a node in place.
  m_hoverInfo = CustomButtonCCBInfo();
  m_bHoverCCBLoaded = false;
  if (!attachCCB(m_pHoverCCB, info)) return;
  m_hoverInfo = info;
  m_bHoverCCBLoaded = true;
  // The same inverse scale as in setScale, for a button scaled before the animation was set.
  if (getScale() != 0.f) m_pHoverCCB->setScale(1.f / getScale());
}

void CustomButton::setNormalCCB(const CustomButtonCCBInfo& info, bool start) {
  m_normalInfo = CustomButtonCCBInfo();
  m_bNormalCCBRunning = false;
  if (!attachCCB(m_pNormalCCB, info)) return;
  m_normalInfo = info;
  // With start off the animation is attached but not run; startNormalCCB can start it later.
  m_bNormalCCBRunning = start;
  if (start) {
    runCCB(m_pNormalCCB, m_normalInfo);
    show(getNormalRenderer(), m_normalInfo.bShowOriginPic);
  }
  applyRedDot();
}

void CustomButton::startNormalCCB() {
  if (m_pNormalCCB) {
    m_bNormalCCBRunning = true;
    // A hidden normal picture means that another state is showing or that the animation already
    // stands in for it. Then the flag alone is set, and the next return to the normal state runs
    // the animation.
    if (getNormalRenderer() && getNormalRenderer()->isVisible()) {
      runCCB(m_pNormalCCB, m_normalInfo);
      // The callback captures this button, which is why the destructor clears the listener.
      if (effects()) effects()->setCompletedListener(m_pNormalCCB, [this] { onNormalCCBCompletedCallback(); });
      show(getNormalRenderer(), m_normalInfo.bShowOriginPic);
    }
  }
  applyRedDot();
}

void CustomButton::pauseNormalCCB() {
  if (m_pNormalCCB) {
    m_bNormalCCBRunning = false;
    // Under hover the animation has already been stopped and the normal picture must stay hidden,
    // so nothing is touched there.
    if (m_nState == CUSTOM_BUTTON_STATE_NORMAL) {
      stopCCB(m_pNormalCCB);
      show(getNormalRenderer(), true);
    }
  }
  applyRedDot();
}

void CustomButton::onHoverCCBCompletedCallback() {
  // A one-shot animation that hid the picture and does not hold its last frame would leave the
  // button blank, so the picture comes back. With any of the three flags set there is still
  // something to see.
  if (!m_hoverInfo.bLoop && !m_hoverInfo.bShowOriginPic && !m_hoverInfo.bHoldLastFrame) show(m_pHoverRenderer, true);
}

void CustomButton::onNormalCCBCompletedCallback() {
  if (!m_normalInfo.bLoop && !m_normalInfo.bShowOriginPic && !m_normalInfo.bHoldLastFrame)
    show(getNormalRenderer(), true);
}

void CustomButton::setHoverCCBPosition(const CCPoint& position) {
  if (m_pHoverCCB) m_pHoverCCB->setPosition(position);
}

void CustomButton::setNormalCCBPosition(const CCPoint& position) {
  if (m_pNormalCCB) m_pNormalCCB->setPosition(position);
}

// --- red dot

void CustomButton::setRedDotNode(CCNode* node) {
  // A node can have one parent only, so one that already sits elsewhere is refused and the present
  // dot stays.
  if (!node || node->getParent()) return;
  if (m_pRedDot) removeChild(m_pRedDot, true);
  m_pRedDot = node;
  addChild(node, kRedDotZ, 0);
  applyRedDot();
}

void CustomButton::setRedDotVisible(bool visible) {
  // Records the wish; whether the dot can be seen now is for applyRedDot to decide.
  m_bRedDotShown = visible;
  applyRedDot();
}

// Combines the switch with the state. With the switch on and a hover animation that has
// bHideRedDot, the dot vanishes on hover and returns on leaving, while isRedDotVisible stays true
// throughout. Call it after changing the state, the switch or an animation.
void CustomButton::applyRedDot() {
  if (!m_pRedDot) return;
  if (!m_bRedDotShown) {
    m_pRedDot->setVisible(false);
    return;
  }
  bool hide = m_nState == CUSTOM_BUTTON_STATE_DISABLE;
  // Pressed counts with normal because the idle animation keeps running during a press.
  if ((m_nState == CUSTOM_BUTTON_STATE_NORMAL || m_nState == CUSTOM_BUTTON_STATE_PRESSED) && m_bNormalCCBRunning &&
      m_pNormalCCB && m_normalInfo.bHideRedDot)
    hide = true;
  if (m_nState == CUSTOM_BUTTON_STATE_HOVER && m_bHoverCCBLoaded && m_pHoverCCB && m_hoverInfo.bHideRedDot) hide = true;
  m_pRedDot->setVisible(!hide);
}

// --- cloning

Widget* CustomButton::createCloneInstance() { return CustomButton::create(); }

void CustomButton::copySpecialProperties(Widget* model) {
  // The base copies what it knows of; here the hover picture is added. The model's animations and
  // red dot are not carried over.
  Button::copySpecialProperties(model);
  if (CustomButton* button = dynamic_cast<CustomButton*>(model))
    loadTextureHover(button->m_hoverFileName.c_str(), button->m_eHoverTexType);
}

// --- layout reader

CustomButtonReader* CustomButtonReader::getInstance() {
  // Made on first use, so the registration during static initialisation can already ask for it,
  // and not deleted, so the registered pointer stays valid.
  static CustomButtonReader* reader = new CustomButtonReader();
  return reader;
}

void CustomButtonReader::setProperties(const std::string& className, CCObject* widget, const rapidjson::Value& custom) {
  (void)className;
  CustomButton* button = dynamic_cast<CustomButton*>(widget);
  if (!button) return;
  const std::string folder = extension::GUIReader::shareReader()->getFilePath();
  const char* hover = lmgui::customString(custom, "HoverData");
  switch (lmgui::customInt(custom, "HoverData_type", 0)) {
    case 0:
      // The name is relative to the layout's folder: "ui/" and "hover.png" give "ui/hover.png".
      if (hover && *hover)
        button->loadTextureHover((folder + hover).c_str(), UI_TEX_TYPE_LOCAL);
      else
        button->loadTextureHover(nullptr, UI_TEX_TYPE_LOCAL);
      break;
    case 1:
      (void)lmgui::customString(custom, "HoverData_plist");  // named by layouts, not needed
      button->loadTextureHover((folder + (hover ? hover : "")).c_str(), UI_TEX_TYPE_PLIST);
      break;
    default: break;
  }
}

}  // namespace ui
}  // namespace cocos2d
