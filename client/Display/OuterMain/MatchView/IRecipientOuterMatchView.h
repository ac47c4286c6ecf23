// What the lobby's match views and their rows may ask of the panel that hosts them: the detail
// panel, entering a scene, joining and starting a match game, and the match server's requests.
// The views never reach the logic themselves.
#pragma once

#include <cstdint>

class IRecipientOuterMatchView {
public:
  virtual ~IRecipientOuterMatchView() = default;
  virtual void onExit() = 0;
  virtual void showMatchDetail(int32_t nSeriesId) = 0;
  virtual void enterScene(int32_t nSceneId) = 0;
  // 0 overview, 1 rules, 2 rewards, 3 ranking.
  virtual void setDetailTab(int32_t nTab) = 0;
  virtual void onJoinGame(int32_t nSeriesId, int32_t nGameId, int32_t nCost, int32_t nCheck) = 0;
  virtual void startGame(int32_t nSeriesId, int32_t nGameId, bool bShowLoading) = 0;
  virtual void refreshMatchSeries(int32_t nMatchId) = 0;
  virtual void reqGameRank(int32_t nSeriesId, int32_t nStart) = 0;
  virtual void reqGameNotice(int32_t nMatchId) = 0;
  virtual void onJoinGameWithTicket(int32_t nSeriesId, int32_t nGameId) = 0;
  virtual void reqMatchSeries(int32_t nMatchId) = 0;
  virtual void reqMatchDetail(int32_t nSeriesId) = 0;
  virtual void reqMatchList() = 0;
  virtual void openDownloadWait() = 0;
  virtual void onCloseRVQMainView() = 0;
};
