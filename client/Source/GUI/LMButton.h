// The program's button: the engine button with three picture captions (normal, pressed,
// disabled) drawn over its state pictures, each shown in its own state at its own pixel size,
// and a click listener called once per completed click in place of the touch listener. Layouts
// create it by the class name "LMButton"; "TitleNormal", "TitlePressed" and "TitleDisabled" of
// its custom properties name the caption frames.
//
// Attaching a handler to a named widget: an LMButton whose pressed action is on takes it through
// addClickEventListener, anything else through addTouchEventListener; handlers act on type 2.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/ui/Button.h"

namespace cocos2d {

class CCSprite;

namespace ui {

class LMButton : public Button {
public:
  static LMButton* create();
  static CCObject* createInstance();
  LMButton() = default;

  // The engine button's init, with the pressed zoom off.
  bool init() override;

  // A caption picture (a null or empty name changes nothing). It is looked up the way the
  // normal picture was loaded (file beside the layout, or frame), whatever `texType` says.
  void loadTitleNormal(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
  void loadTitlePressed(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
  void loadTitleDisabled(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);

  // The click listener; with both set, the touch listener is cleared.
  void addClickEventListener(CCObject* pTarget, SEL_TouchEvent selector);

  CCSprite* getTitleNormalSprite() const { return m_pTitleNormal; }
  CCSprite* getTitlePressedSprite() const { return m_pTitlePressed; }
  CCSprite* getTitleDisabledSprite() const { return m_pTitleDisabled; }
  const std::string& getTitleNormalFile() const { return m_titles[kNormal].file; }
  const std::string& getTitlePressedFile() const { return m_titles[kPressed].file; }
  const std::string& getTitleDisabledFile() const { return m_titles[kDisabled].file; }
  bool isTitleNormalLoaded() const { return m_titles[kNormal].loaded; }
  bool isTitlePressedLoaded() const { return m_titles[kPressed].loaded; }
  bool isTitleDisabledLoaded() const { return m_titles[kDisabled].loaded; }
  std::string getDescription() const override { return "LMButton"; }

protected:
  void initRenderer() override;
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void updateTextureColor() override;
  void updateTextureOpacity() override;
  void updateFlippedX() override;
  void updateFlippedY() override;
  void releaseUpEvent() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  enum TitleState { kNormal, kPressed, kDisabled };
  struct Title {
    int texType = UI_TEX_TYPE_LOCAL;
    std::string file;
    bool loaded = false;
    CCSize size;
    float scaleX = 1.f, scaleY = 1.f;
  };
  void loadTitle(TitleState state, const char* fileName);
  CCSprite* spriteOf(TitleState state) const;
  void showTitle(TitleState state);
  void placeTitles();
  // The scale that fits the state picture to the button (1 when it shows at its own size).
  CCPoint fittedScale(CCNode* pRenderer) const;

  CCSprite* m_pTitleNormal = nullptr;  // children, z -1
  CCSprite* m_pTitlePressed = nullptr;
  CCSprite* m_pTitleDisabled = nullptr;
  Title m_titles[3];
  CCObject* m_pClickTarget = nullptr;  // not retained
  SEL_TouchEvent m_pfnClickSelector = nullptr;
};

}  // namespace ui
}  // namespace cocos2d

// The layout reader's callback for "LMButton": loads the caption frames of the custom properties.
class LMButtonRender : public cocos2d::CCObject {
public:
  static LMButtonRender* getInstance();
  void setCustomProperties(const std::string& className, cocos2d::CCObject* pWidget, const rapidjson::Value& custom);
};
