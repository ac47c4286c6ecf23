// A progress bar: the bar picture shown from one side up to the percentage (0 to 100).
#pragma once

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {

enum LoadingBarType {
  LoadingBarTypeLeft = 0,   // grows from the left
  LoadingBarTypeRight = 1,  // grows from the right
};

class LoadingBar : public Widget {
public:
  static LoadingBar* create();

  void loadTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
  void setDirection(LoadingBarType direction);
  LoadingBarType getDirection() const { return m_eDirection; }
  // Kept between 0 and 100.
  void setPercent(int percent);
  int getPercent() const { return m_nPercent; }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_bScale9Enabled; }
  void setCapInsets(const CCRect& capInsets);
  CCNode* getVirtualRenderer() const { return m_pBarRenderer; }
  // The part of the widget the bar covers now, in the widget's space.
  CCRect getShownRect() const;
  std::string getDescription() const override { return "LoadingBar"; }

protected:
  void onSizeChanged() override;
  const CCSize& getContentSizeForAdapt() const override { return m_barTextureSize; }
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  void updateBar();

  CCNode* m_pBarRenderer = nullptr;  // child, z -1
  std::string m_textureFile;
  TextureResType m_eTexType = UI_TEX_TYPE_LOCAL;
  CCSize m_barTextureSize;
  LoadingBarType m_eDirection = LoadingBarTypeLeft;
  int m_nPercent = 100;
  bool m_bScale9Enabled = false;
  CCRect m_capInsets;
};

}  // namespace ui
}  // namespace cocos2d
