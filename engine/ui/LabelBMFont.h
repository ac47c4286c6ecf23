// The bitmap-font label widget. Its size is its text's unless told to keep its own.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace cocos2d {

class CCLabelBMFont;

namespace ui {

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

}  // namespace ui
}  // namespace cocos2d
