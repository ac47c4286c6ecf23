// Rich text from any markup (names and tips from the server end up in it): parsing, layout at
// any width and alignment, and the pointer walks over what was laid out never crash and
// always end.
#include <string>

#include "FuzzTarget.h"
#include "Source/GUI/RichText.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/input/CCTouch.h"

LM_FUZZ_TARGET(rich_text_layout) {
  using namespace cocos2d;
  if (size < 3) return 0;
  // First bytes: the width (0 adapts to the content), the alignments and the vertical space.
  const float width = static_cast<float>(data[0]);
  const int hAlign = data[1] & 3;
  const int vAlign = (data[1] >> 2) & 3;
  const float space = static_cast<float>(data[2] % 8);
  const std::string markup(reinterpret_cast<const char*>(data + 3), size - 3);
  ui::RichText* text = ui::RichText::create();
  if (text) {
    text->setAlignment(hAlign, vAlign);
    text->setVerticalSpace(space);
    text->initWithString(markup, 0, width > 0 ? CCSize(width, 40) : CCSizeZero);
    text->formatText();
    CCTouch touch;
    touch.setTouchInfo(0, 5, 5);
    text->onTouchHover(&touch, nullptr);
    if (text->onTouchBegan(&touch, nullptr)) text->onTouchEnded(&touch, nullptr);
  }
  CCPoolManager::sharedPoolManager()->pop();
  return 0;
}
