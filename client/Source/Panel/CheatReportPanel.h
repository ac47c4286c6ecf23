// The player report form of the table: the server's report reasons as rows, one of them picked,
// then the report of one opponent or both handed to the game logic, which sends it; the form opens
// and closes with its layout's animations. The layout lives in the table; the table's complaint
// panel places it, binds this controller to it and opens it for the chair to report.
#pragma once

#include <cstdint>

#include "Display/Logic/Resizable.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/Param/LMCheatReportParam.h"

namespace cocos2d {
class CCNode;
namespace extension {
class ActionObject;
}
}  // namespace cocos2d

class LMCheatReportPanel : public cocos2d::ui::TouchGroup,
                           public NDisplay::CResizable,
                           public LMFramework::LMEventHandler {
public:
  static constexpr const char* kLayoutFile = "Panel_jubao.json";
  static constexpr const char* kRootName = "Panel_Root_jubao";
  static constexpr int kBothOpponents = 3;
  static constexpr int8_t kNoChair = -1;
  // The client statistic of a sent report.
  static constexpr int kStatisticModule = 8000;
  static constexpr int kStatisticReport = 8009;

  // Autoreleased; null when the touch layer does not initialise.
  static LMCheatReportPanel* create();
  ~LMCheatReportPanel() override;

  using cocos2d::ui::TouchGroup::init;
  // Binds the panel to "Panel_Root_jubao" under the root and wires its buttons (setRootWidget).
  void init(cocos2d::ui::Widget* pRoot) { setRootWidget(pRoot); }
  void setRootWidget(cocos2d::ui::Widget* pRoot);
  // 1 or 2: that opponent's view chair; 3: both opponents.
  void setReportTarget(int8_t cChair) { m_cReportChair = cChair; }
  // Fills the form from the round and the seats and opens it.
  void show();
  // Forgets the layout as a full-screen widget and stops its running animation.
  void cleanup() override;

  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchReport(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchReason(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onActionFinished(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);

  cocos2d::ui::Widget* getLayoutRoot() const { return m_pLayoutRoot; }
  int getSelectedReason() const { return m_nSelectedReason; }
  int8_t getReportTarget() const { return m_cReportChair; }
  const LMCheatReportParam& getReportParam() const { return m_param; }

private:
  LMCheatReportPanel() = default;
  void fillReasons();
  void fillReportTargets();
  void addReportedPlayer(int8_t cViewChair);
  void selectReason(int nIndex);
  void markReason(int nIndex, bool bOn);
  void sendReport();
  void playLayoutAction(const char* szName);
  // Plays the disappearing animation once; the form takes no more presses until it opens again.
  void close();
  cocos2d::ui::Widget* find(const char* szName) const;

  int m_nSelectedReason = -1;
  int8_t m_cReportChair = kNoChair;
  // From a close or a report until the next show.
  bool m_bClosing = false;
  LMCheatReportParam m_param;
  cocos2d::ui::Widget* m_pLayoutRoot = nullptr;  // not retained
  cocos2d::ui::Widget* m_pRootWidget = nullptr;  // not retained
};
