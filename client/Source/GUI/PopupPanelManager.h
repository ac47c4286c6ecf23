// The popup queue: panels that ask to appear wait here and show one at a time, the highest
// priority first (equal priorities in the order asked), only in the lobby and only while nothing
// blocks (a queued panel showing, a wait request, a normal panel open, the table, a replay, the
// loading animation, the newbie guide). Panels that are UI layers are retained while held;
// others (recipients) are kept by their owners and leave every list when destroyed.
#pragma once

#include <string>
#include <vector>

#include "framework/Event/LMEventHandler.h"

class LMPopupPanelBase;
class LMPopupPanelNormal;

class LMPopupPanelManager : public LMFramework::LMEventHandler {
public:
  // The one manager (the toolkit context's), made on first use; null once the context stopped.
  static LMPopupPanelManager* getInstance();
  static LMPopupPanelManager* peekInstance();

  LMPopupPanelManager();
  // Every held panel gets removeUI and is let go.
  ~LMPopupPanelManager() override;

  void addPanel(LMPopupPanelBase* pPanel);
  void onPanelClosed(LMPopupPanelBase* pPanel);
  void addNormalPanel(LMPopupPanelNormal* pPanel);
  void onNormalPanelClosed(LMPopupPanelNormal* pPanel);
  void requestWait();
  void requestGoingOn();
  void resume();
  bool isCanShow();
  LMPopupPanelBase* getNextPanelByPriority();
  LMPopupPanelBase* getPanelByPriority(int nPriority) const;
  void clearQueue();
  void onSceneExit();
  void update(float dt);
  // (7, 100226): a scene was shown; try to show.
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;

  // A panel being destroyed leaves every list (no removeUI: it is going).
  void forgetPanel(LMPopupPanelBase* pPanel);
  void forgetNormalPanel(LMPopupPanelNormal* pPanel);

  LMPopupPanelBase* getShowingPanel() const { return m_pShowing; }
  const std::vector<LMPopupPanelBase*>& getQueue() const { return m_queue; }
  const std::vector<LMPopupPanelNormal*>& getOpenNormalPanels() const { return m_normals; }
  int getWaitCount() const { return m_nWaitReq; }

private:
  void tryShow();
  void showNext();
  void drainRelease();

  bool m_bPause = false;
  int m_nWaitReq = 0;
  std::vector<LMPopupPanelBase*> m_queue;
  std::vector<LMPopupPanelBase*> m_release;
  LMPopupPanelBase* m_pShowing = nullptr;
  std::vector<std::string> m_showScenes{"LMOuterMainScene"};
  std::vector<std::string> m_keepScenes{"LMLoginSceneEx"};
  std::vector<LMPopupPanelNormal*> m_normals;
  bool m_bRetry = false;
};
