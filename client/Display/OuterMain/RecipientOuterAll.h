// The road's last step from a room click to the table: the enter-game answer (the table scene
// on success, the failure sound and the held-back popups on failure, the present-bean tips) and
// the loading screen shown over the lobby from the start of a room entry until it is told to
// stop, the entry fails, or 15 seconds pass.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class Layout;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientOuterAll : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kFailSound = "Special/SpecSysReturnFail.ogg";
  static constexpr const char* kPresentBeanLayout = "image/UI/Tips_1/Tips_5.json";
  static constexpr const char* kPresentBeanLabel = "Label_wenzi_tips";
  static constexpr int kPresentBeanSeconds = 5;
  static constexpr int kSceneTransition = 3;
  static constexpr float kSceneTransitionSeconds = 1.0f;

  const char* getName() const override { return "class NDisplay::CRecipientOuterAll"; }
  void registerEvents() override;

  int doEnterGameResponse(int nEventID, LMFramework::LMEventParam* pParam);
  int onPresentBeanResult(int nEventID, LMFramework::LMEventParam* pParam);
};

class CRecipientOuterEnterRoomLoading : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/EnterRoomLoading/";
  static constexpr const char* kLayout = "EnterRoomLoading_1.json";
  static constexpr const char* kBody = "Panel_body_5";
  static constexpr const char* kPanel = "Panel_EnterRoom_Loading";
  static constexpr const char* kLoadingHost = "Pnl_Loading";
  static constexpr const char* kTips = "Label_Loading_Tips";
  static constexpr const char* kTipsAnimation = "Label_Loading_Tips_Animation";
  static constexpr float kTimeoutSeconds = 15.f;

  CRecipientOuterEnterRoomLoading() = default;
  ~CRecipientOuterEnterRoomLoading() override;

  const char* getName() const override { return "class NDisplay::CRecipientOuterEnterRoomLoading"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  int showLoading(int nEventID, LMFramework::LMEventParam* pParam);
  int hideLoading(int nEventID, LMFramework::LMEventParam* pParam);
  int onEnterGameResult(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Layout* getLoadingPanel() const { return m_pEnterLoading; }
  void setLoadingTips(std::vector<std::string> tips) { m_vecLoadingTips = std::move(tips); }

private:
  void initLoadingPanel();
  void hide();
  void onTimeout(float dt);
  bool ownsLoadingAnimation() const;

  cocos2d::ui::Layout* m_pEnterLoading = nullptr;
  cocos2d::ui::Widget* m_pLoadingHost = nullptr;  // where the shared animation was started
  std::vector<std::string> m_vecLoadingTips;
  int m_nTipIndex = 0;
};

}  // namespace NDisplay
