// Lobby-only URL commands that arrive during a table game: the player leaves the table and the
// command runs once the lobby scene reports that it is in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Base/LMSingleton.h"
#include "framework/Event/EventHandler.h"

class UrlOperation;
namespace LMFramework {
class LMEventParam;
}

// Client statistics of deferred commands: a lobby-only command taken from the table.
enum LMWrenFakeUrlStatistic {
  LM_WREN_FAKE_URL = 27040,
  LM_WREN_FAKE_URL_INGAME_TO_OUTMAIN = 27041,
};

// One deferred command, copied by value into and out of the list.
struct FakeUrlPendingOp {
  UrlOperation* m_pOperation = nullptr;  // the registry owns it
  std::vector<uint32_t> m_vecParams;
  std::string m_strParam;
  bool m_bExecute = false;
};

class LMFakeUrlMgr : public LMSingleton<LMFakeUrlMgr>, public IEventHandler {
public:
  // Made on the first call; the object lives until it is deleted (at the latest, process exit).
  static LMFakeUrlMgr* getInstance();

  // Subscribes the scene-ready report on the local event bus.
  LMFakeUrlMgr();
  ~LMFakeUrlMgr() override;

  // 0 when the command was taken (or, flag clear, would be), 2 when the player may not leave.
  int goFakeUrl(UrlOperation* op, const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute);
  void addPendingOperation(UrlOperation* op, const std::vector<uint32_t>& numbers, const std::string& strParam,
                           bool bExecute);
  // A scene reported it is in place (its name in the parameter's strParam1): when it is the
  // lobby scene, the last pending command runs and the list empties.
  void onReplaceSceneDone(int eventId, LMFramework::LMEventParam* param);

  const std::vector<FakeUrlPendingOp>& pendingOps() const { return m_vecPendingOps; }

private:
  std::vector<FakeUrlPendingOp> m_vecPendingOps;
};
