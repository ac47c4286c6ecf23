// Short one-line tips over the table during a game (100479 with the text): a small tip box over
// body 1 that goes by itself after five seconds; a new tip replaces the one showing.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientInGameNewbieTipsNormal : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayout = "image/UI/Tips_1/Tips_7.json";
  static constexpr const char* kPanelName = "Panel_qingduTips7";
  static constexpr float kShowSeconds = 5.0f;
  // The background is at least this much wider than the text.
  static constexpr float kTextMargin = 60.0f;

  CRecipientInGameNewbieTipsNormal() = default;
  ~CRecipientInGameNewbieTipsNormal() override;

  const char* getName() const override { return "class NDisplay::CRecipientInGameNewbieTipsNormal"; }
  void registerEvents() override;
  void onExit() override;

  void onShowTips(int nEventID, LMFramework::LMEventParam* pParam);
  void showTips(const std::string& strText);
  void hideTips();
  void setTipsText(cocos2d::ui::Widget* pWidget, const std::string& strText);
  void onHideTimer(float dt);
};

}  // namespace NDisplay
