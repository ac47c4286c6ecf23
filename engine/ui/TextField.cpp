// Text fields.
#include "engine/ui/TextField.h"

#include <limits>

#include "engine/core/base/CCCreate.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/base/ccUTF8.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {
// Stands for a typed line break too: insertText passes a lone one to keydownEvent as this key.
const int kEnterKey = 13;
// Ahead of every other delegate, so the press is seen before anything takes it.
const int kWatchPriority = std::numeric_limits<int>::min();
}  // namespace

TextField* TextField::create() {
  return ccCreateAutoreleased<TextField>([](TextField* f) { return f->init(); });
}

TextField::~TextField() { watchPresses(false); }

bool TextField::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

// The setters use the label without a null check, so this has to run before any of them.
void TextField::initRenderer() {
  m_pRenderer = CCLabelFreeType::createWithTTF("", "", m_fontSize);
  addRenderer(m_pRenderer, -1);
}

void TextField::setText(const std::string& text) {
  // The limit also holds for text set by code: with a maximum of 3, "hello" becomes "hel".
  // Changing the limit later does not trim text already held.
  m_text = m_bMaxLengthEnabled ? utf8::prefix(text, static_cast<size_t>(m_nMaxLength)) : text;
  refreshLabel();
}

void TextField::setPlaceHolder(const std::string& text) {
  m_placeHolder = text;
  refreshLabel();
}

void TextField::setPlaceHolderColor(const ccColor3B& colour) {
  m_placeHolderColor = colour;
  // The flag tells a chosen colour from the default white; until it is set, the place holder takes
  // the widget's colour.
  m_bPlaceHolderColored = true;
  refreshLabelColor();
}

// Runs on text changes and on changes of the widget's colour, so neither leaves the label in the
// wrong one.
void TextField::refreshLabelColor() {
  const bool placeHolderShown = m_text.empty() && m_bPlaceHolderColored;
  m_pRenderer->setColor(placeHolderShown ? m_placeHolderColor : getColor());
}

void TextField::setFontSize(float size) {
  m_fontSize = size;
  m_pRenderer->setFontSize(size);
  refreshLabel();
}

void TextField::setFontName(const std::string& name) {
  // This only logs a missing font file; the name is stored and used either way.
  checkFontFile(name);
  m_fontName = name;
  m_pRenderer->setFontName(name.c_str());
  refreshLabel();
}

void TextField::setPasswordEnabled(bool enabled) {
  m_bPasswordEnabled = enabled;
  refreshLabel();
}

std::string TextField::getShownText() const {
  if (m_text.empty()) return m_placeHolder;
  if (!m_bPasswordEnabled) return m_text;
  // One star for each character, not each byte, so a two-byte letter shows one star. Only the
  // display is masked; m_text keeps what was typed.
  return std::string(utf8::length(m_text), '*');
}

// The string goes in first because the size read below is the label's size with the new text. The
// last call centres the label again even when the widget's size is fixed.
void TextField::refreshLabel() {
  m_pRenderer->setString(getShownText().c_str());
  refreshLabelColor();
  if (m_bIgnoreSize) setSize(m_pRenderer->getContentSize());
  onSizeChanged();
}

const CCSize& TextField::getContentSizeForAdapt() const { return m_pRenderer->getContentSize(); }

void TextField::onSizeChanged() {
  Widget::onSizeChanged();
  // The check covers a size change that arrives before initRenderer has made the label.
  if (m_pRenderer) m_pRenderer->setPosition(CCPoint(m_size.width / 2, m_size.height / 2));
}

void TextField::releaseUpEvent() {
  Widget::releaseUpEvent();
  attachWithIME();
}

// The flag and the press watch are set before the report, so a listener that queries the field or
// detaches it finds the state complete.
void TextField::didAttachWithIME() {
  m_bAttached = true;
  watchPresses(true);
  reportTextEvent(TEXTFIELD_EVENT_ATTACH_WITH_IME);
}

void TextField::didDetachWithIME() {
  m_bAttached = false;
  watchPresses(false);
  reportTextEvent(TEXTFIELD_EVENT_DETACH_WITH_IME);
}

void TextField::insertText(const char* text, int len) {
  if (!text || len <= 0) return;
  std::string typed(text, static_cast<size_t>(len));
  // Only a line break that arrives alone counts as Enter; one inside longer text goes on through
  // the filters below.
  if (typed == "\n" || typed == "\r") {
    keydownEvent(kEnterKey);
    return;
  }
  if (m_bInputRestricted) {
    std::string digits;
    // "a1b2" becomes "12". Bytes of multi-byte characters never fall in this range, so they are
    // dropped whole.
    for (char c : typed)
      if (c >= '0' && c <= '9') digits.push_back(c);
    typed.swap(digits);
  }
  if (m_bMaxLengthEnabled) {
    const size_t have = utf8::length(m_text);
    // The comparison comes first because the subtraction is unsigned: 12 characters under a limit
    // of 10 must give 0, not a huge number. With 8 characters, 2 more fit and "abc" is cut to
    // "ab".
    const size_t room = have >= static_cast<size_t>(m_nMaxLength) ? 0 : static_cast<size_t>(m_nMaxLength) - have;
    typed = utf8::prefix(typed, room);
  }
  // When the filters leave nothing, the text stays as it is and the listener hears nothing.
  if (typed.empty()) return;
  m_text += typed;
  refreshLabel();
  reportTextEvent(TEXTFIELD_EVENT_INSERT_TEXT);
}

void TextField::deleteBackward() {
  if (m_text.empty()) return;
  // Cuts from the start of the last character, so a multi-byte one is never left in part.
  m_text.erase(utf8::lastCharacterStart(m_text));
  refreshLabel();
  reportTextEvent(TEXTFIELD_EVENT_DELETE_BACKWARD);
}

void TextField::keydownEvent(int virtualKey) {
  if (virtualKey != kEnterKey || !m_bAttached) return;
  // Reported before detaching, so the listener still sees the field attached when it hears that
  // editing ended.
  reportTextEvent(TEXTFIELD_EVENT_INPUT_ENDED);
  detachWithIME();
}

void TextField::watchPresses(bool watch) {
  // The stored dispatcher doubles as the "watching" flag. Repeated calls do nothing, which keeps
  // the retain and release in pairs.
  if (watch == (m_pWatchedDispatcher != nullptr)) return;
  if (watch) {
    // Kept: the director (and its dispatcher) may be replaced before the field goes.
    m_pWatchedDispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    m_pWatchedDispatcher->retain();
    m_pWatchedDispatcher->addTargetedDelegate(this, kWatchPriority, false);
  } else {
    // Removal goes to the dispatcher the field was added to, not to whichever one the director
    // holds now.
    m_pWatchedDispatcher->removeDelegate(this);
    m_pWatchedDispatcher->release();
    m_pWatchedDispatcher = nullptr;
  }
}

bool TextField::ccTouchBegan(CCTouch* touch, CCEvent* event, int button) {
  (void)event, (void)button;
  const CCPoint point = touch->getLocation();
  // A press over a part of the field that a clipping parent hides counts as off the field, as does
  // a press while it is invisible or not running.
  const bool onField = m_bRunning && m_bVisible && hitTest(point) && clippingParentAreaContainPoint(point);
  if (m_bAttached && !onField) detachWithIME();
  return false;
}

void TextField::addEventListenerTextField(CCObject* target, SEL_TextFieldEvent selector) {
  m_pTextListener = target;
  m_pfnTextSelector = selector;
}

void TextField::reportTextEvent(TextFiledEventType type) {
  if (!m_pTextListener || !m_pfnTextSelector) return;
  retain();
  (m_pTextListener->*m_pfnTextSelector)(this, type);
  release();
}

void TextField::updateTextureColor() { refreshLabelColor(); }

void TextField::updateTextureOpacity() { m_pRenderer->setOpacity(getOpacity()); }

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* model) {
  TextField* field = dynamic_cast<TextField*>(model);
  if (!field) return;
  // The limit goes first because setText at the end trims by it.
  m_bMaxLengthEnabled = field->m_bMaxLengthEnabled;
  m_nMaxLength = field->m_nMaxLength;
  m_bPasswordEnabled = field->m_bPasswordEnabled;
  m_bInputRestricted = field->m_bInputRestricted;
  setFontName(field->m_fontName);
  setFontSize(field->m_fontSize);
  setPlaceHolder(field->m_placeHolder);
  if (field->m_bPlaceHolderColored) setPlaceHolderColor(field->m_placeHolderColor);
  setText(field->m_text);
}

}  // namespace ui
}  // namespace cocos2d
