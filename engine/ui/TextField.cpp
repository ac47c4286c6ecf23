// Text fields.
#include "engine/ui/TextField.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/label/TextLayout.h"

namespace cocos2d {
namespace ui {

namespace {
const int kEnterKey = 13;

// Byte length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
  return lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
}

// Whole characters of `text`, at most `count` of them, never cutting a sequence.
std::string firstCharacters(const std::string& text, size_t count) {
  size_t bytes = 0;
  for (size_t n = 0; n < count && bytes < text.size(); ++n)
    bytes += std::min(sequenceLength(static_cast<unsigned char>(text[bytes])), text.size() - bytes);
  return text.substr(0, bytes);
}

size_t characterCount(const std::string& text) { return textlayout::decodeUtf8(text).size(); }
}  // namespace

TextField* TextField::create() {
  return ccCreateAutoreleased<TextField>([](TextField* f) { return f->init(); });
}

bool TextField::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void TextField::initRenderer() {
  m_pRenderer = CCLabelFreeType::createWithTTF("", "", m_fontSize);
  addChild(m_pRenderer, -1, -1);
}

void TextField::setText(const std::string& text) {
  m_text = m_bMaxLengthEnabled ? firstCharacters(text, static_cast<size_t>(m_nMaxLength)) : text;
  refreshLabel();
}

void TextField::setPlaceHolder(const std::string& text) {
  m_placeHolder = text;
  refreshLabel();
}

void TextField::setFontSize(float size) {
  m_fontSize = size;
  m_pRenderer->setFontSize(size);
  refreshLabel();
}

void TextField::setFontName(const std::string& name) {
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
  return std::string(characterCount(m_text), '*');
}

void TextField::refreshLabel() {
  m_pRenderer->setString(getShownText().c_str());
  if (m_bIgnoreSize) setSize(m_pRenderer->getContentSize());
  onSizeChanged();
}

const CCSize& TextField::getContentSizeForAdapt() const { return m_pRenderer->getContentSize(); }

void TextField::onSizeChanged() {
  Widget::onSizeChanged();
  if (m_pRenderer) m_pRenderer->setPosition(CCPoint(m_size.width / 2, m_size.height / 2));
}

void TextField::releaseUpEvent() {
  Widget::releaseUpEvent();
  attachWithIME();
}

void TextField::didAttachWithIME() {
  m_bAttached = true;
  reportTextEvent(TEXTFIELD_EVENT_ATTACH_WITH_IME);
}

void TextField::didDetachWithIME() {
  m_bAttached = false;
  reportTextEvent(TEXTFIELD_EVENT_DETACH_WITH_IME);
}

void TextField::insertText(const char* text, int len) {
  if (!text || len <= 0) return;
  std::string typed(text, static_cast<size_t>(len));
  if (typed == "\n" || typed == "\r") {
    keydownEvent(kEnterKey);
    return;
  }
  if (m_bInputRestricted) {
    std::string digits;
    for (char c : typed)
      if (c >= '0' && c <= '9') digits.push_back(c);
    typed.swap(digits);
  }
  if (m_bMaxLengthEnabled) {
    const size_t have = characterCount(m_text);
    const size_t room = have >= static_cast<size_t>(m_nMaxLength) ? 0 : static_cast<size_t>(m_nMaxLength) - have;
    typed = firstCharacters(typed, room);
  }
  if (typed.empty()) return;
  m_text += typed;
  refreshLabel();
  reportTextEvent(TEXTFIELD_EVENT_INSERT_TEXT);
}

void TextField::deleteBackward() {
  if (m_text.empty()) return;
  // Back to the start of the last character.
  size_t end = m_text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80) --end;
  m_text.erase(end);
  refreshLabel();
  reportTextEvent(TEXTFIELD_EVENT_DELETE_BACKWARD);
}

void TextField::keydownEvent(int virtualKey) {
  if (virtualKey != kEnterKey || !m_bAttached) return;
  reportTextEvent(TEXTFIELD_EVENT_INPUT_ENDED);
  detachWithIME();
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

void TextField::updateTextureColor() { m_pRenderer->setColor(getColor()); }

void TextField::updateTextureOpacity() { m_pRenderer->setOpacity(getOpacity()); }

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* model) {
  TextField* field = dynamic_cast<TextField*>(model);
  if (!field) return;
  m_bMaxLengthEnabled = field->m_bMaxLengthEnabled;
  m_nMaxLength = field->m_nMaxLength;
  m_bPasswordEnabled = field->m_bPasswordEnabled;
  m_bInputRestricted = field->m_bInputRestricted;
  setFontName(field->m_fontName);
  setFontSize(field->m_fontSize);
  setPlaceHolder(field->m_placeHolder);
  setText(field->m_text);
}

}  // namespace ui
}  // namespace cocos2d
