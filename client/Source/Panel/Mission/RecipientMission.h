// The scene's host of the mission centre: it builds the centre and its layout on the first show
// request, asks the mission unit for the missions, hands every mission reply to the centre,
// keeps the missions' red dot of the operations icons up to date and plays a light behind the
// mission reward dialog.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d::ui {
class Widget;
}

class LMMissionPanel;

class CRecipientMission : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kLayout = "image/UI/RenWu_pc/RenWu_1.json";
  static constexpr const char* kEffectHolder = "Pnl_GetRewardTips";
  static constexpr const char* kEffectBackground = "Panel_beijing_BG";
  static constexpr const char* kTipsNode = "Panel_donghuajiedian";
  static constexpr const char* kTipsAnimation = "Panel_Tips";
  static constexpr const char* kLightEffect = "guang_effect";
  static constexpr int kLightTag = 1001022;
  static constexpr int kOldLightTag = 1001020;
  static constexpr int kBody = 3;
  static constexpr int kQueryInfoFlag = 287;
  static constexpr const char* kRecordKey = "ReqMissionData";
  static constexpr const char* kRedDotKeys[2] = {"llcustom@mission_ui_RedDot_ForYunying",
                                                 "llcustom@mission_ui_RedDot_ForYunyingPlaying"};

  CRecipientMission() = default;
  ~CRecipientMission() override;

  const char* getName() const override { return "class CRecipientMission"; }
  void init(NDisplay::IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(NDisplay::IProvider* pProvider);
  void onEnterFinish() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void onResourceReady(std::string name) override;
  void registerEvents() override;
  // The show request (8, 100541) and the request for all missions (8, 100549) are consumed;
  // every other event passes on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void showMissionPanel(int nMissionID);

  LMMissionPanel* getMissionPanel() const { return m_pMissionPanel; }
  cocos2d::ui::Widget* getMissionWidgetRoot() const { return m_pMissionWidgetRoot; }

private:
  int onEmptyHandler(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspGetMissionInfo(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowRedPointEvent(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspChangeMission(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspAcptMissionRewardInfo(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspMissionStatusInfo(int nEventID, LMFramework::LMEventParam* pParam);
  int onForceCloseDialog(int nEventID, LMFramework::LMEventParam* pParam);
  int onCloseMissionPanelHandle(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowRedPoint();
  void refreshPlayerAndItems();
  void requestAllMissions();

  cocos2d::ui::Widget* m_pEffectHolder = nullptr;
  LMMissionPanel* m_pMissionPanel = nullptr;
  cocos2d::ui::Widget* m_pMissionWidgetRoot = nullptr;
};
