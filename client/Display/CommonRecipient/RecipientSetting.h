// The settings dialog of the lobby and the table: music and effect switches with their volume
// sliders, the play-button arrangement, the maximised start, the game's own pointer, the privacy
// and agreement links, the web pages, feedback, Save and Close. Changes are heard at once; only
// Save writes them to the shared local record, and Close puts the stored values back.
#pragma once

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Button;
class ImageView;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientSetting : public cocos2d::CCObject, public CRecipient, public LMPopupPanelNormal {
public:
  static constexpr const char* kLayout = "image/UI/Setting_pc/Setting_pc.json";
  static constexpr const char* kLayoutFile = "Setting_pc.json";
  static constexpr const char* kAction = "Panel_setting";
  static constexpr const char* kPanel = "Pnl_Setting";
  static constexpr int kBody = 4;
  static constexpr int kModalLevel = 4;
  // Background music of the table and of every other scene.
  static constexpr int kTableMusic = 2;
  static constexpr int kLobbyMusic = 1;
  // Statistics of a changed play-button arrangement.
  static constexpr int kStatisticArrangement = 7000;
  static constexpr int kStatisticArrangement0 = 7001;
  static constexpr int kStatisticArrangement1 = 7002;
  // Window start modes of "FullScreen"/"value".
  static constexpr int kStartNormal = 1;
  static constexpr int kStartMaximised = 2;

  ~CRecipientSetting() override;

  const char* getName() const override { return "class NDisplay::CRecipientSetting"; }
  const char* getDialogName() const override { return "class NDisplay::CRecipientSetting"; }
  void onExit() override;
  // (9, 100287) shows the panel and is consumed; every other event passes on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  // Builds the tree under "Panel_body_4" when the scene has none.
  void onInit() override;
  // Built, bound, shown on top, hand cards locked, stored values loaded, timeline played.
  void onShow() override;
  // Hidden (100288 sent, hand cards unlocked), then released in every case.
  void onHide() override;
  void removeUI() override { releasePanel(); }

  cocos2d::ui::Layout* getPanel() const { return m_pPanel; }

private:
  void showSetting();
  void bindWidgets();
  void loadSettings();
  // Stored volumes, switches and pointer back to the audio and the window.
  void reapply();
  void applyMusicSwitch(bool bOn);
  void applyEffectSwitch(bool bOn);
  void setCardsTouchable(bool bTouchable);
  void setSliderActive(cocos2d::ui::Slider* pSlider, bool bActive);
  void showHover(cocos2d::ui::Widget* pBox, bool bShow);
  void bindBox(const char* szPanel, const char* szBox, cocos2d::ui::SEL_TouchEvent selector);
  void bindLink(const char* szName, const std::string& link, cocos2d::ui::SEL_TouchEvent selector);
  void save();
  void releasePanel();

  void onTouchMusic(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchEffect(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchFirstArrangement(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchSecondArrangement(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchMaximised(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchPointer(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchPrivacy(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchUserAgree(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchOfficialSite(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchForum(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchService(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchFeedback(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchSave(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onMusicSlider(cocos2d::CCObject* pSender, cocos2d::ui::SliderEventType type);
  void onEffectSlider(cocos2d::CCObject* pSender, cocos2d::ui::SliderEventType type);

  cocos2d::ui::Button* m_pBtnSetting = nullptr;
  cocos2d::ui::Layout* m_pPanel = nullptr;
  cocos2d::ui::ImageView* m_pImgMusic = nullptr;
  cocos2d::ui::ImageView* m_pImgSound = nullptr;
  cocos2d::ui::ImageView* m_pImgFirstArrangement = nullptr;
  cocos2d::ui::ImageView* m_pImgSecondArrangement = nullptr;
  cocos2d::ui::ImageView* m_pImgMaximised = nullptr;
  cocos2d::ui::ImageView* m_pImgPointer = nullptr;
  cocos2d::ui::Slider* m_pSliderMusic = nullptr;
  cocos2d::ui::Slider* m_pSliderSound = nullptr;
};

}  // namespace NDisplay
