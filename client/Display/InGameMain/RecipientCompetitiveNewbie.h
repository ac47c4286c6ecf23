// The ranked newbie guide: walks a new ranked player through eight steps (three on the lobby's
// ranked room selection, two on the first won game's result, two on the first lost game's
// result, one on the round result). For each step it finds the widget to point at and asks the
// newbie mask to darken the screen around it; the steps chain as the mask closes, the result
// guides hand back to the result board when they end (or when nothing is to be shown), and the
// player's configuration remembers which guides were seen.
#pragma once

#include "Display/Logic/Recipient.h"

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientCompetitiveNewbie : public CRecipient {
public:
  static constexpr int kSteps = 8;
  static constexpr int kStatisticType = 29100;  // LM_WREN_NWEBIE_FIGHT
  // The seen-markers of the player configuration's newbie section.
  static constexpr int kSelectRoomKey = 10005;
  static constexpr int kWinKey = 10007;
  static constexpr int kRoundResultKey = 10008;
  static constexpr int kLoseKey = 10009;
  static constexpr const char* kTestKey = "CompetitiveNewbie";

  CRecipientCompetitiveNewbie() = default;
  ~CRecipientCompetitiveNewbie() override = default;

  const char* getName() const override { return "class NDisplay::CRecipientCompetitiveNewbie"; }
  void registerEvents() override;

  // Points the mask at the step's widget; false (nothing sent) without one. A reshown step
  // reports no statistic.
  bool showGuideStep(int nStep, bool bReshow);
  // The widget a step points at; null for a missing link or a step outside 1 to 8.
  cocos2d::ui::Widget* findStepTarget(int nStep) const;
  static int stepText(int nStep);
  static int stepArrow(int nStep);
  // The statistic id: new players' under the step, returning players' under the step plus 100.
  static int stepStatistic(int nKey);

  void onShowSelectRoom(int nEventID, LMFramework::LMEventParam* pParam);
  void onMaskHide(int nEventID, LMFramework::LMEventParam* pParam);
  void onMaskResize(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowResultWin(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowResultLose(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowRoundResult(int nEventID, LMFramework::LMEventParam* pParam);

  int getGuideStep() const { return m_nGuideStep; }
  int getResultValue() const { return m_nResultValue; }

private:
  // The marker is set and the developer switch is off: the guide was seen.
  static bool seen(int nKey);
  static void markSeen(int nKey);
  static bool returningPlayer();
  static void sendEnd(int nEventID, int nValue);

  int m_nResultValue = -1;
  int m_nGuideStep = 0;
};

}  // namespace NDisplay
