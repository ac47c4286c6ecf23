// The boards of the match's final: each shows its own panel of the final layout, filled from
// the match records when it shows. The shared steps: the next-match buttons, the reward items of
// a reward panel and the way back to the lobby.
#pragma once

#include <string>

#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientChallengeFinal;

class CChallengeFinalBase : public cocos2d::CCObject {
public:
  // The reward panels of the layout, for 1 to 3 rewards.
  static constexpr int kRewardPanels = 3;
  // The rewards the data layer holds.
  static constexpr int kMaxRewards = 4;

  CChallengeFinalBase() = default;
  ~CChallengeFinalBase() override = default;

  virtual void init(CRecipientChallengeFinal* pOwner, cocos2d::ui::Layout* pFinalRoot);
  // Fills the board, then shows the final layout and the panel.
  virtual void show();
  virtual void hide();
  virtual void onAnimationFinish(const std::string& animation, const std::string& layout);
  virtual void fillValue() = 0;

  cocos2d::ui::Widget* getPanel() const { return m_pPanel; }
  bool isShown() const;

  // The rewards the boards show: the data's count cut to the entries it holds.
  static int rewardCount();
  // The leave-button copy: back to the lobby after the leave request.
  void onTouchLeave(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

protected:
  // "Btn_Next" for a match the player may go on from, "Btn_GotoNext" otherwise, both placed at
  // (640, 127); the exchange button hidden.
  void showNextButtons(const char* szWhere);
  // The reward panel of the count under the panel (null when the layout has none for it).
  cocos2d::ui::Widget* rewardPanel() const;
  // The leave-button copy bound to this board and shown.
  void showLeaveButton();

  CRecipientChallengeFinal* m_pOwner = nullptr;
  cocos2d::ui::Layout* m_pFinalRoot = nullptr;
  cocos2d::ui::Widget* m_pPanel = nullptr;
};

}  // namespace NDisplay
