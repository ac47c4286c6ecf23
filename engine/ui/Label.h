// The text label widget, rendered by a FreeType label. Its size is its text's unless told to
// keep its own.
#pragma once

#include <string>

#include "engine/core/base/ccTypes.h"
#include "engine/ui/Widget.h"

namespace cocos2d {

class CCLabelFreeType;

namespace ui {

class Label : public Widget {
public:
  static Label* create();

  void setText(const std::string& text);
  const std::string& getStringValue() const { return m_text; }
  size_t getStringLength() const;
  void setFontSize(float size);
  float getFontSize() const { return m_fontSize; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return m_fontName; }
  // Wraps the text in the area (height 0: as high as the text).
  void setTextAreaSize(const CCSize& size);
  void setTextHorizontalAlignment(CCTextAlignment alignment);
  void setTextVerticalAlignment(CCVerticalTextAlignment alignment);
  // A line of `size` points in `color` around every character, under the text; 0 or less
  // takes it away. The size stays the text's.
  void enableOutline(const ccColor4B& color, int size);
  void disableOutline();
  bool isOutlineEnabled() const;
  ccColor4B getOutlineColor() const;
  int getOutlineSize() const;
  // Grows a little while pressed.
  void setTouchScaleChangeEnabled(bool enabled) { m_bTouchScaleChangeEnabled = enabled; }
  bool isTouchScaleChangeEnabled() const { return m_bTouchScaleChangeEnabled; }
  CCLabelFreeType* getVirtualRenderer() const { return m_pLabelRenderer; }
  std::string getDescription() const override { return "Label"; }

protected:
  void initRenderer() override;
  void onSizeChanged() override;
  const CCSize& getContentSizeForAdapt() const override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void updateTextureColor() override;
  void updateTextureOpacity() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  void labelChanged();

  CCLabelFreeType* m_pLabelRenderer = nullptr;  // child, z -1
  std::string m_text;
  float m_fontSize = 10.f;
  std::string m_fontName = "Thonburi";
  bool m_bTouchScaleChangeEnabled = false;
  float m_fNormalScale = 1.f;
};

}  // namespace ui
}  // namespace cocos2d
