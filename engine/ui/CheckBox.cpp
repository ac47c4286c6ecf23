// Check boxes.
#include "engine/ui/CheckBox.h"

#include "engine/core/base/CCCreate.h"
#include "engine/ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {
// Keeps five optional pictures in an array indexed by part and shows one background with, while
// selected, one cross. Loading fills the slots; the press state handlers choose a pair, falling
// back to the normal pictures, and show applies it. A click runs the base handling first, then
// flips the selection, and only then calls the listener, which therefore sees the new state.
const int kBackZ = -2;
const int kCrossZ = -1;
}  // namespace

CheckBox* CheckBox::create() {
  return ccCreateAutoreleased<CheckBox>([](CheckBox* c) { return c->init(); });
}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void CheckBox::loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                            const char* backGroundDisabled, const char* frontCrossDisabled, TextureResType texType) {
  // One type is kept for all five pictures, and copySpecialProperties hands it to the clone.
  m_eTexType = texType;
  load(kBack, backGround, texType);
  load(kBackSelected, backGroundSelected, texType);
  load(kCross, cross, texType);
  load(kBackDisabled, backGroundDisabled, texType);
  load(kCrossDisabled, frontCrossDisabled, texType);
  // load does not set visibility, so the choice of pictures is made once here, after all the slots
  // are filled.
  if (m_bBright)
    onPressStateChangedToNormal();
  else
    onPressStateChangedToDisabled();
}

void CheckBox::load(Part part, const char* name, TextureResType type) {
  if (!name || !*name) return;
  CCNode* renderer = createTextureRendererOrPlaceholder(name, type, false, CCRectZero, getSize());
  if (!renderer) return;
  // Crosses get z -1 and backgrounds z -2, which draws a cross over its background.
  m_renderers[part] =
      replaceRenderer(m_renderers[part], renderer, part == kCross || part == kCrossDisabled ? kCrossZ : kBackZ);
  // Stored only after the renderer is in place, so a load that yields none keeps the earlier name
  // and picture together.
  m_files[part] = name;
  if (part == kBack) {
    m_backGroundSize = textureRendererSize(renderer);
    if (m_bIgnoreSize) setSize(m_backGroundSize);
  }
  // setSize runs only for the normal background, so this call centres and fits the new renderer in
  // the other cases too.
  onSizeChanged();
}

// Loaded parts differ from a null argument, so null hides all pictures of that kind. The cross
// needs m_bSelected as well as a match.
void CheckBox::show(CCNode* back, CCNode* cross) {
  for (int i = 0; i < kParts; ++i)
    if (m_renderers[i]) m_renderers[i]->setVisible(m_renderers[i] == back || (m_bSelected && m_renderers[i] == cross));
}

CCNode* CheckBox::getBackGroundRenderer() const {
  for (int i : {kBack, kBackSelected, kBackDisabled})
    if (m_renderers[i] && m_renderers[i]->isVisible()) return m_renderers[i];
  return nullptr;
}

CCNode* CheckBox::getCrossRenderer() const {
  for (int i : {kCross, kCrossDisabled})
    if (m_renderers[i] && m_renderers[i]->isVisible()) return m_renderers[i];
  return nullptr;
}

void CheckBox::setSelectedState(bool selected) {
  // Set before the handler runs, because show reads it. Going through the current state's handler
  // keeps a pressed or disabled box looking that way.
  m_bSelected = selected;
  if (!m_bBright)
    onPressStateChangedToDisabled();
  else if (m_eBrightStyle == BRIGHT_HIGHLIGHT)
    onPressStateChangedToPressed();
  else
    onPressStateChangedToNormal();
}

void CheckBox::addEventListenerCheckBox(CCObject* target, SEL_SelectedStateEvent selector) {
  // The target is held as a plain pointer without a retain, so it must outlive the box or be
  // replaced by null.
  m_pListener = target;
  m_pfnSelector = selector;
}

void CheckBox::onPressStateChangedToNormal() { show(m_renderers[kBack], m_renderers[kCross]); }

void CheckBox::onPressStateChangedToPressed() {
  show(m_renderers[kBackSelected] ? m_renderers[kBackSelected] : m_renderers[kBack], m_renderers[kCross]);
}

void CheckBox::onPressStateChangedToDisabled() {
  show(m_renderers[kBackDisabled] ? m_renderers[kBackDisabled] : m_renderers[kBack],
       m_renderers[kCrossDisabled] ? m_renderers[kCrossDisabled] : m_renderers[kCross]);
}

void CheckBox::releaseUpEvent() {
  Widget::releaseUpEvent();
  setSelectedState(!m_bSelected);
  if (m_pListener && m_pfnSelector) {
    // The listener may drop the last reference to the box; this one keeps it alive until the call
    // returns.
    retain();
    (m_pListener->*m_pfnSelector)(this, m_bSelected ? CHECKBOX_STATE_EVENT_SELECTED : CHECKBOX_STATE_EVENT_UNSELECTED);
    release();
  }
}

void CheckBox::onSizeChanged() {
  Widget::onSizeChanged();
  for (CCNode* r : m_renderers) {
    if (!r) continue;
    r->setPosition(CCPoint(m_size.width / 2, m_size.height / 2));
    if (!m_bIgnoreSize) fitTextureRenderer(r, m_size);
  }
}

Widget* CheckBox::createCloneInstance() { return CheckBox::create(); }

void CheckBox::copySpecialProperties(Widget* model) {
  CheckBox* box = dynamic_cast<CheckBox*>(model);
  if (!box) return;
  // Parts the model never loaded have empty names, which load skips.
  loadTextures(box->m_files[kBack].c_str(), box->m_files[kBackSelected].c_str(), box->m_files[kCross].c_str(),
               box->m_files[kBackDisabled].c_str(), box->m_files[kCrossDisabled].c_str(), box->m_eTexType);
  setSelectedState(box->m_bSelected);
}

}  // namespace ui
}  // namespace cocos2d
