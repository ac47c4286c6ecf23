// A button: pictures for the normal, pressed and disabled states (files or frames, plain
// or nine-slice) that the press state switches, an optional zoom while pressed, and a
// title. A release reported as a click (2) posts "buttonReleaseUpEvent" and arms the
// click flag, which a release off the button or a cancel clears.
#pragma once

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace cocos2d {

class CCLabelFreeType;

namespace ui {

class Button : public Widget {
public:
  static Button* create();
  Button();

  bool init() override;

  void loadTextures(const char* normal, const char* selected, const char* disabled,
                    TextureResType texType = UI_TEX_TYPE_LOCAL);
  void loadTextureNormal(const char* normal, TextureResType texType = UI_TEX_TYPE_LOCAL);
  void loadTexturePressed(const char* selected, TextureResType texType = UI_TEX_TYPE_LOCAL);
  void loadTextureDisabled(const char* disabled, TextureResType texType = UI_TEX_TYPE_LOCAL);
  const std::string& getNormalFileName() const { return m_normalFileName; }
  const std::string& getPressedFileName() const { return m_pressedFileName; }
  const std::string& getDisabledFileName() const { return m_disabledFileName; }
  TextureResType getNormalTextureType() const { return m_eNormalTexType; }

  // Remakes the renderers in the new kind.
  virtual void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_bScale9Enabled; }
  void setCapInsets(const CCRect& capInsets);
  const CCRect& getCapInsets() const { return m_capInsets; }
  // Zoom while pressed.
  void setPressedActionEnabled(bool enabled) { m_bPressedActionEnabled = enabled; }
  bool isPressedActionEnabled() const { return m_bPressedActionEnabled; }

  void setTitleText(const std::string& text);
  const std::string& getTitleText() const { return m_titleText; }
  void setTitleColor(const ccColor3B& color);
  const ccColor3B& getTitleColor() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleFontName(const char* fontName);
  CCLabelFreeType* getTitleRenderer() const { return m_pTitleRenderer; }

  // Renderers of the three states (null until a picture is loaded).
  CCNode* getNormalRenderer() const { return m_pNormalRenderer; }
  CCNode* getPressedRenderer() const { return m_pPressedRenderer; }
  CCNode* getDisabledRenderer() const { return m_pDisabledRenderer; }
  // The renderer that shows now.
  CCNode* getVirtualRenderer() const;

  // Armed by a release reported as a click, cleared by a release off the button or a cancel.
  bool isClickArmed() const { return m_bClickArmed; }
  void setClickArmed(bool armed) { m_bClickArmed = armed; }

  // With downloads on, a local picture found neither as a file nor as a frame is asked for
  // through the texture request hook; each arrival reloads the states whose name it holds.
  void setDownloadEnabled(bool enabled) { m_bDownloadEnabled = enabled; }
  bool isDownloadEnabled() const { return m_bDownloadEnabled; }
  virtual void onTextureDownloaded(const std::string& savePath);

  void onTouchCancelled(CCTouch* touch, CCEvent* event) override;
  std::string getDescription() const override { return "Button"; }

protected:
  void initRenderer() override;
  void onSizeChanged() override;
  const CCSize& getContentSizeForAdapt() const override { return m_normalTextureSize; }
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void updateTextureColor() override;
  void updateTextureOpacity() override;
  void releaseUpEvent() override;
  void cancelUpEvent() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  enum State { kNormal, kPressed, kDisabled };
  // Loads the state's picture; false (nothing changed) when it is missing.
  bool loadState(State state, const std::string& name, TextureResType type);
  void fitRenderers();
  void showOnly(CCNode* renderer);

  CCNode* m_pNormalRenderer = nullptr;  // children, z -2
  CCNode* m_pPressedRenderer = nullptr;
  CCNode* m_pDisabledRenderer = nullptr;
  CCLabelFreeType* m_pTitleRenderer = nullptr;  // child, z -1
  std::string m_normalFileName, m_pressedFileName, m_disabledFileName;
  TextureResType m_eNormalTexType = UI_TEX_TYPE_LOCAL;
  TextureResType m_ePressedTexType = UI_TEX_TYPE_LOCAL;
  TextureResType m_eDisabledTexType = UI_TEX_TYPE_LOCAL;
  CCSize m_normalTextureSize;
  bool m_bScale9Enabled = false;
  CCRect m_capInsets;
  bool m_bPressedActionEnabled = false;
  std::string m_titleText;
  bool m_bClickArmed = false;
  bool m_bDownloadEnabled = false;
};

}  // namespace ui
}  // namespace cocos2d
