// A check box: a background picture (normal, pressed, disabled) and a cross shown while
// selected; a click toggles it and tells the listener the new state.
#pragma once

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {

enum CheckBoxEventType {
  CHECKBOX_STATE_EVENT_SELECTED = 0,
  CHECKBOX_STATE_EVENT_UNSELECTED = 1,
};
typedef void (CCObject::*SEL_SelectedStateEvent)(CCObject*, CheckBoxEventType);
#define checkboxselectedeventselector(_SELECTOR) static_cast<cocos2d::ui::SEL_SelectedStateEvent>(&_SELECTOR)

class CheckBox : public Widget {
public:
  static CheckBox* create();

  bool init() override;
  void loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                    const char* backGroundDisabled, const char* frontCrossDisabled,
                    TextureResType texType = UI_TEX_TYPE_LOCAL);
  // Changes the state without telling the listener.
  void setSelectedState(bool selected);
  bool getSelectedState() const { return m_bSelected; }
  void addEventListenerCheckBox(CCObject* target, SEL_SelectedStateEvent selector);
  // The picture shown now for the background (normal, pressed or disabled) and the cross.
  CCNode* getBackGroundRenderer() const;
  CCNode* getCrossRenderer() const;
  std::string getDescription() const override { return "CheckBox"; }

protected:
  void onSizeChanged() override;
  const CCSize& getContentSizeForAdapt() const override { return m_backGroundSize; }
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void releaseUpEvent() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  enum Part { kBack, kBackSelected, kCross, kBackDisabled, kCrossDisabled, kParts };
  void load(Part part, const char* name, TextureResType type);
  void show(CCNode* back, CCNode* cross);

  CCNode* m_renderers[kParts] = {};
  std::string m_files[kParts];
  TextureResType m_eTexType = UI_TEX_TYPE_LOCAL;
  CCSize m_backGroundSize;
  bool m_bSelected = false;
  CCObject* m_pListener = nullptr;
  SEL_SelectedStateEvent m_pfnSelector = nullptr;
};

}  // namespace ui
}  // namespace cocos2d
