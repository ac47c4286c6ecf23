// Reminders of enrolled match games: at each of the series' alert times before a game starts a
// dialog with a count-down is shown (a banner in a game scene), from the lobby's dialog the player
// enters the match, and five seconds before the start the match is entered by itself while the
// lobby's dialog is still up. Reminders are kept in the player's local record across restarts.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "engine/core/base/CCObject.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d {
class CCNode;
}

struct TRemindInfo {
  bool bShowing = false;
  int32_t nSeriesId = -1;
  int32_t nGameId = -1;
  uint32_t nGameStartServersTime = 0;
  int32_t nJoinCountdownTime = 0;
  std::string strMatchName;
  bool bDismissed = false;
  // The alert time lay ahead when the reminder was learnt of; cleared once the alert is handled.
  bool bAlertAhead = false;
  // The five-second entry was looked at.
  bool bEntryChecked = false;
};

// A reminder's stored pair ("series|game|countdown", "start|name"): missing or unreadable parts
// keep -1, -1, 0 and 0, "". Outside input: never trusted for more than these numbers.
TRemindInfo ParseRemindPair(const std::string& key, const std::string& value);

enum class RemindDialogButton;

class CMatchRemindController : public cocos2d::CCObject, public LMFramework::LMEventHandler {
public:
  static constexpr int kLobbyDialogType = 19;
  static constexpr int kBannerDialogType = 23;
  static constexpr int kEnterLeadSeconds = 5;
  static constexpr int kLifeStyleMatch = 3;  // E_LIFE_STYLE_OLYMPICMATCH
  static constexpr const char* kLobbyLayout = "image/UI/Tips_1/Tips_MatchRemind.json";
  static constexpr const char* kBannerLayout = "image/UI/Tips_1/Tips_Match_Top.json";

  static CMatchRemindController* getInstance();

  // The scene's UI root (kept while that scene runs) and the overlay's z-order.
  void setParent(cocos2d::CCNode* pNode, int nZOrder);
  void initReminds();
  // 1 when the start has been reached, else 0.
  int addRemind(int32_t nSeriesId, int32_t nGameId, uint32_t nStart, int32_t nCountdown, const std::string& name);
  void showRemindTips(int32_t nSeriesId, int32_t nGameId, uint32_t nStart, int32_t nCountdown, const std::string& name);
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;
  void timeToCheckRemind(float dt);

  const std::list<TRemindInfo>& getReminds() const { return m_reminds; }
  bool isChecking() const;
  // Forgets every reminder and the parent (for tests: the controller lives to the exit).
  void reset();

private:
  CMatchRemindController();
  ~CMatchRemindController() override;
  void onNotifyAddRemind(LMFramework::LMEventParam* pParam);
  void onDialogButton(RemindDialogButton button, cocos2d::CCNode* pDialog);
  void loadRemindsFromLocalRecord();
  bool isRemindShowing(int32_t nSeriesId, int32_t nGameId) const;
  TRemindInfo* find(int32_t nSeriesId, int32_t nGameId, int32_t nCountdown);
  cocos2d::CCNode* parent();
  void enterMatch(int32_t nSeriesId, int32_t nGameId);
  void eraseFromRecord(const TRemindInfo& info);
  void startChecking();
  void stopChecking();

  cocos2d::CCNode* m_pParent = nullptr;  // retained while set
  int m_nZOrder = 0;
  // A list: entries stay where they are while others come and go.
  std::list<TRemindInfo> m_reminds;
};
