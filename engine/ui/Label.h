// Text widgets: the text label (rendered by a FreeType label), the bitmap-font label and
// the atlas label. Each one's size is its text's unless told to keep its own.
#pragma once

#include <string>

#include "engine/core/base/ccTypes.h"
#include "engine/ui/Widget.h"

namespace cocos2d {

class CCLabelAtlas;
class CCLabelBMFont;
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

class LabelBMFont : public Widget {
public:
  static LabelBMFont* create();

  void setFntFile(const char* fileName);
  const std::string& getFntFile() const { return m_fntFile; }
  void setText(const char* text);
  const std::string& getStringValue() const { return m_text; }
  CCLabelBMFont* getVirtualRenderer() const { return m_pRenderer; }
  std::string getDescription() const override { return "LabelBMFont"; }

protected:
  void onSizeChanged() override;
  const CCSize& getContentSizeForAdapt() const override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  CCLabelBMFont* m_pRenderer = nullptr;  // child, z -1; null until the font loads
  std::string m_fntFile;
  std::string m_text;
};

class LabelAtlas : public Widget {
public:
  static LabelAtlas* create();

  void setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth, int itemHeight,
                   const std::string& startCharMap);
  void setStringValue(const std::string& value);
  const std::string& getStringValue() const { return m_text; }
  CCLabelAtlas* getVirtualRenderer() const { return m_pRenderer; }
  std::string getDescription() const override { return "LabelAtlas"; }

protected:
  void onSizeChanged() override;
  const CCSize& getContentSizeForAdapt() const override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  CCLabelAtlas* m_pRenderer = nullptr;  // child, z -1; null until the picture loads
  std::string m_text, m_charMapFile, m_startChar;
  int m_itemWidth = 0, m_itemHeight = 0;
};

}  // namespace ui
}  // namespace cocos2d
