// A text-only notice that closes itself some seconds after it was shown and then announces it
// (LM_EV_UI_MSG_TIMER_TIPS_HIDE to the UI event centre). Never animated; its content is built once.
#pragma once

#include <string>

#include "Source/GUI/DialogBase.h"

namespace cocos2d {
namespace ui {

class LMTimerTipsDialog : public LMDialogBase {
public:
  static constexpr const char* kDefaultLayout = "image/UI/Dialog/TwoButtonDialog.ExportJson";
  static constexpr const char* kDefaultTextLabel = "Label_wenzi_tips";
  static constexpr const char* kDefaultBackground = "Img_qingdutips";
  static constexpr const char* kOuterBackground = "Img_qingdutips_dou";

  static LMTimerTipsDialog* create(CCObject* pOwner, const std::string& layout);
  LMTimerTipsDialog(CCObject* pOwner, const std::string& layout) : LMDialogBase(pOwner), m_strLayout(layout) {}

  void setTextLabelName(const std::string& name) { m_strTextLabel = name; }
  // Sets the text (font size 16) and sizes the two backgrounds around it.
  virtual void setTipsText(const std::string& text, bool bConvert);
  void setShowSeconds(int nSeconds) { m_nSeconds = nSeconds; }
  int getShowSeconds() const { return m_nSeconds; }

  void initBackground() override;
  void onShow() override;
  void onHideTimer(float dt);
  LMDialogBase* getDialogObject() override { return this; }
  const char* getDialogName() const override { return "class cocos2d::ui::LMTimerTipsDialog"; }

private:
  std::string m_strLayout;
  std::string m_strTextLabel;
  std::string m_strBackground;
  int m_nSeconds = 3;
};

}  // namespace ui
}  // namespace cocos2d
