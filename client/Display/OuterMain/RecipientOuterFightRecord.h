// The player's last ranked games over the ranked selection panel ("Panel_Record_Fight" of the
// lobby): one row per game with the score, the star change on red (a gain) or blue, the games
// won with the points and the local end time. Every entry and every opening (the ranked
// pair's "Button_Record_Fight" or LM_EV_UI_OPEN_FIGHT_RECORD) asks the ranked unit for the
// records; a successful reply rebuilds the rows, a failed one keeps them.
#pragma once

#include <cstdint>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class CustomListView;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientOuterFightRecord : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFile = "main_1.json";
  static constexpr const char* kRootName = "Panel_Record_Fight";
  static constexpr const char* kAppear = "Panel_Record_Fight_chuxian";
  static constexpr const char* kDisappear = "Panel_Record_Fight_xiaoshi";
  static constexpr const char* kButtonsAppear = "Panel_Btns_Fight_chuxian";
  static constexpr const char* kButtonsDisappear = "Panel_Btns_Fight_xiaoshi";
  // Lobby strings: the games won with the points, the score, the panel's explanation.
  static constexpr uint32_t kStrWinCount = 411;
  static constexpr uint32_t kStrScore = 412;
  static constexpr uint32_t kStrExplanation = 425;
  static constexpr int kStatOpen = 29009;

  const char* getName() const override { return "class NDisplay::CRecipientOuterFightRecord"; }
  void onEnter() override;
  void onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) override;
  void registerEvents() override;

  // The six values of one record: season, end time, score, games won, points, star change.
  void fillRecordItem(cocos2d::ui::Widget* pRow, const int32_t (&record)[6]);

  void onTouchRecordFight(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  int onRspSvrFightRecord(int nEventID, LMFramework::LMEventParam* pParam);
  int onOpenFightRecordEvent(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Layout* getRootPanel() const { return m_pRootPanel; }
  cocos2d::ui::CustomListView* getListView() const { return m_pListViewRecord; }
  bool isPanelShown() const { return m_bPanelShown; }

private:
  void initWidget();
  void requestFightRecord();
  void onOpenFightRecord();

  cocos2d::ui::Layout* m_pRootPanel = nullptr;
  cocos2d::ui::Layout* m_pRecordTemplate = nullptr;
  cocos2d::ui::CustomListView* m_pListViewRecord = nullptr;
  bool m_bPanelShown = false;
};

}  // namespace NDisplay
