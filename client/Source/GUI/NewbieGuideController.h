// The end of the lobby's newbie guide: asks the logic to finish the guide and hand out the
// newbie reward, and once the reward was shown clears the data store's newbie flag and lets the
// popup queue go on (only the first priority-9 panel queued meanwhile survives). Also asks for
// the avatar choice of a new player.
#pragma once

#include <cstdint>

#include "engine/core/base/CCObject.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

class LMNewbieGuideController : public cocos2d::CCObject, public LMFramework::LMEventHandler, public IEventHandler {
public:
  // Guide progress.
  static constexpr int kStateStarted = 0;
  static constexpr int kStateFirstStep = 1;
  static constexpr int kStateFinishRequested = 2;
  static constexpr int kStateFinished = 7;
  static constexpr int kKeptPriority = 9;
  static constexpr int64_t kInfoFlags = 0x103;

  // The one controller (the toolkit context's), made on first use; null once the context stopped.
  static LMNewbieGuideController* getInstance();

  // Registers its window/server handler (no name) and subscribes the reward's end (100540) and
  // the download reward's end (100399).
  LMNewbieGuideController();
  ~LMNewbieGuideController() override;

  void setRootWidget(cocos2d::ui::Widget* pRoot) { m_pRootWidget = pRoot; }
  cocos2d::ui::Widget* getRootWidget() const { return m_pRootWidget; }
  // State 0, then the first step.
  void StartGuide();
  // The state becomes the value when set, else goes one up; at the first step with the newbie
  // flag set the finish is requested.
  void onTouchScreen(bool bSet, int nValue);
  void requestFinishAndReward();
  void FinishGuide();
  // The avatar choice of the local player: 2 for 'M', 1 for another letter, 0 without a player.
  static void requestAvatar_EX();

  int getCurrentState() const { return m_nCurrState; }
  int getFinishRequests() const { return m_nFinishRequests; }
  uint8_t getGuideValue() const { return m_cGuideValue; }

private:
  int onRewardFinish(int nEventID, LMFramework::LMEventParam* pParam);
  int onDownloadRewardFinish(int nEventID, LMFramework::LMEventParam* pParam);

  int32_t m_nCurrState = kStateStarted;
  cocos2d::ui::Widget* m_pRootWidget = nullptr;  // the lobby's, not retained
  uint8_t m_cGuideValue = 255;
  int32_t m_nFinishRequests = 0;
};
