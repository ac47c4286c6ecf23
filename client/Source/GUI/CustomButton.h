// The program's button: the engine button with a fourth picture shown while the pointer is
// over it (downloaded on demand like the others), an idle and a hover effect animation, and a
// red-dot marker. Layouts create it by the class name "CustomButton"; its layout reader takes
// the hover picture from the custom properties "HoverData", "HoverData_type" and
// "HoverData_plist".
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/reader/GUIReader.h"

namespace cocos2d {
namespace ui {

// An effect animation shown by the button (copied by value).
struct CustomButtonCCBInfo {
  std::string strCCBFileName;  // the .ccbi file
  std::string strCCBAniName;   // the timeline to run
  bool bHoldLastFrame = false;
  bool bLoop = false;
  bool bShowOriginPic = true;  // the button's own picture stays visible while it shows
  bool bHideRedDot = false;    // the red dot hides while it shows
};

enum CustomButtonState {
  CUSTOM_BUTTON_STATE_NORMAL = 0,
  CUSTOM_BUTTON_STATE_PRESSED = 1,
  CUSTOM_BUTTON_STATE_DISABLE = 2,
  CUSTOM_BUTTON_STATE_HOVER = 3,
};

class CustomButton : public Button {
public:
  static CustomButton* create();
  CustomButton() = default;
  static CCObject* createInstance();
  ~CustomButton() override;

  void loadTextures(const char* normal, const char* selected, const char* disabled, const char* hover,
                    TextureResType texType = UI_TEX_TYPE_LOCAL);
  using Button::loadTextures;
  void loadTextureHover(const char* hover, TextureResType texType = UI_TEX_TYPE_LOCAL);
  std::string getTextureHover() const { return m_hoverFileName; }
  TextureResType getHoverTextureType() const { return m_eHoverTexType; }
  CCNode* getHoverRenderer() const { return m_pHoverRenderer; }
  bool isHoverTextureLoaded() const { return m_bHoverTextureLoaded; }
  bool isHoverDownloadPending() const { return m_bHoverDownloadPending; }

  void setCapInsets(const CCRect& capInsets);
  void setCapInsetsHoverRenderer(const CCRect& capInsets);
  const CCRect& getCapInsetHoverRenderer() const { return m_hoverCapInsets; }
  void setAnchorPoint(const CCPoint& anchor) override;
  void setScale9Enabled(bool enabled) override;
  void setScale(float scale) override;
  using Button::setScale;

  void setHoverCCB(const CustomButtonCCBInfo& info);
  void setNormalCCB(const CustomButtonCCBInfo& info, bool start);
  void startNormalCCB();
  void pauseNormalCCB();
  void onHoverCCBCompletedCallback();
  void onNormalCCBCompletedCallback();
  void setHoverCCBPosition(const CCPoint& position);
  void setNormalCCBPosition(const CCPoint& position);
  bool getHoverCCBEnable() const { return m_bHoverCCBLoaded; }
  bool getNormalCCBEnable() const { return m_bNormalCCBRunning; }
  bool getIsLoadedNormalCCB() const { return m_pNormalCCB != nullptr; }
  CCNode* getHoverCCBNode() const { return m_pHoverCCB; }
  CCNode* getNormalCCBNode() const { return m_pNormalCCB; }

  // A node without a parent becomes the red dot (the previous one is removed).
  void setRedDotNode(CCNode* node);
  void setRedDotVisible(bool visible);
  CCNode* getRedDotNode() const { return m_pRedDot; }
  // The red-dot switch: on also while an idle animation that draws its own dot holds the node
  // hidden.
  bool isRedDotVisible() const { return m_bRedDotShown; }
  int getState() const { return m_nState; }

  void onTextureDownloaded(const std::string& savePath) override;
  std::string getDescription() const override { return "CustomButton"; }

protected:
  void initRenderer() override;
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onStateChangedToHoverIn() override;
  void onStateChangedToHoverOut() override;
  void updateTextureColor() override;
  void updateTextureOpacity() override;
  void updateFlippedX() override;
  void updateFlippedY() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  void loadHoverRenderer(const std::string& name, TextureResType type);
  void hoverTextureScaleChangedWithSize();
  void runCCB(CCNode* node, const CustomButtonCCBInfo& info);
  void stopCCB(CCNode* node);
  void applyRedDot();
  CCNode* attachCCB(CCNode*& slot, const CustomButtonCCBInfo& info);

  CCNode* m_pHoverRenderer = nullptr;  // child, z -2, tag -1
  std::string m_hoverFileName;
  CCRect m_hoverCapInsets;
  TextureResType m_eHoverTexType = UI_TEX_TYPE_LOCAL;
  CCSize m_hoverTextureSize;
  bool m_bHoverTextureLoaded = false;
  bool m_bHoverDownloadPending = false;
  bool m_bNormalCCBRunning = false;
  bool m_bHoverCCBLoaded = false;
  CCNode* m_pHoverCCB = nullptr;   // child, z -2
  CCNode* m_pNormalCCB = nullptr;  // child, z -2
  CustomButtonCCBInfo m_hoverInfo;
  CustomButtonCCBInfo m_normalInfo;
  CCNode* m_pRedDot = nullptr;  // child, z -1, tag 0
  bool m_bRedDotShown = false;
  int m_nState = CUSTOM_BUTTON_STATE_NORMAL;
  bool m_bPrevIgnoreSize = true;
};

// Reads the hover picture of a layout's "CustomButton".
class CustomButtonReader : public CCObject {
public:
  static CustomButtonReader* getInstance();
  virtual void setProperties(const std::string& className, CCObject* widget, const rapidjson::Value& custom);
};

}  // namespace ui
}  // namespace cocos2d
