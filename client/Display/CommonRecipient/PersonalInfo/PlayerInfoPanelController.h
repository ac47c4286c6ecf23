// The personal-information panel over the lobby: a player's name, level, beans, game counts,
// medals, likes, rank tier, head picture with frame and avatar, fetched through the
// player-information behaviour and redrawn when its reply comes. At the table it only watches
// the seats' information areas and asks for a seat's player when the pointer enters one.
#pragma once

#include <cstdint>

#include "Display/Logic/Resizable.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventHandler.h"

class CPlayerRankInfo;
class LMAvatarAtRoom;

namespace NLogic {
struct PlayerInfoRecord;
}
namespace cocos2d {
class CCLayer;
}

class LMPlayerInfoPanelController : public cocos2d::CCObject, public NDisplay::CResizable, public IEventHandler {
public:
  static constexpr const char* kLayout = "image/UI/PersonalInfo/PersonalInfoOut.json";
  static constexpr uint8_t kNoChair = 255;
  static constexpr int kSelfFlag = 4;
  static constexpr int kOtherFlag = 16;

  static LMPlayerInfoPanelController* getInstance();

  void attachToLayout(cocos2d::ui::Widget* root, cocos2d::CCLayer* layer, bool table);
  void showSelfInfo();
  void showPlayerInfoByUin(uint32_t uin, int32_t arg1, int32_t arg2);
  void showRankPlayerInfo(const CPlayerRankInfo& entry);
  void updateSmallPanelOnShow(uint8_t chair);
  void resetPlayerInfoMarks();
  int onPlayerInfoRsp(int eventId, LMFramework::LMEventParam* param);

  void onTouchSeatInfo(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);
  void onTouchLike(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);
  void onTouchDislike(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);
  void onTouchChangeHeadFrame(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* getPanel() const { return m_pPanel; }
  uint32_t getShownUin() const { return m_uShownUin; }
  LMAvatarAtRoom* getAvatar() const { return m_pAvatar; }
  const char* getName() const override { return "class LMPlayerInfoPanelController"; }

private:
  static constexpr int kSeats = 3;

  LMPlayerInfoPanelController();
  ~LMPlayerInfoPanelController() override;
  void reset();
  void showInfoPanel(NLogic::PlayerInfoRecord& record);
  void updatePanel(const NLogic::PlayerInfoRecord& record);
  void updatePanelWithAvatar(const NLogic::PlayerInfoRecord& record);
  void sendRequest(NLogic::PlayerInfoRecord& record, int flag);
  void fillRankTier(const NLogic::PlayerInfoRecord& record);
  // The view chair of a seat holding the player the panel shows; kNoChair when none does.
  uint8_t chairOfShownPlayer() const;
  void vote(bool like);
  cocos2d::ui::Widget* panelChild(const char* name) const;

  cocos2d::ui::Widget* m_pRoot = nullptr;  // not owned
  cocos2d::CCLayer* m_pLayer = nullptr;    // not owned
  cocos2d::ui::Widget* m_pSeatImages[kSeats] = {};
  cocos2d::ui::Widget* m_pSeatBackgrounds[kSeats] = {};
  LMAvatarAtRoom* m_pAvatar = nullptr;  // owned
  cocos2d::ui::Widget* m_pAvatarHost = nullptr;
  cocos2d::ui::Widget* m_pPanel = nullptr;  // a child of the root's "Panel_body_2"
  uint32_t m_uShownUin = 0;                 // the player last asked for: replies for others are ignored
  uint32_t m_uPanelUin = 0;                 // the player the panel shows
  bool m_bTable = false;
  uint8_t m_cHoveredChair = kNoChair;
};
