// The atlas label widget: characters cut from one picture. Its size is its text's unless told
// to keep its own.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace cocos2d {

class CCLabelAtlas;

namespace ui {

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
