// The last step of every table message from the network to the game logic. Game messages (raw
// table-protocol bytes from the game server) are decoded into LMEventParamGameMessage, other
// messages (records the game side builds from SDK notifications) wrapped into
// LMNOVAOtherMsgParam; each is delivered first as a window/server event to "lm_GameLogic", then
// as a local event of its type. While the table animates the UI pauses delivery: input is kept
// raw, in arrival order, and released by the game service's per-frame pump once holding ends.
// Input that arrives while entries are still held goes behind them, so the logic always sees
// the server's order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace LMNOVAFacade {

class LMNOVAMsgChannel {
public:
  enum EInputKind { kOtherMsg = 0, kGameMsg = 1 };

  // One held input: its kind, its command (0 for game messages) and a copy of its bytes.
  struct HeldEntry {
    int32_t nKind = 0;
    int32_t nCmd = 0;
    int32_t nLength = 0;
    std::unique_ptr<char[]> pData;
  };

  // A hold older than this is released by the pump as a resume would (a UI that never resumes
  // must not stall the table); far beyond any table animation.
  static constexpr uint64_t kDefaultHoldLimitMs = 30000;

  // The replay file below the document directory.
  static constexpr const char* kReplayFile = "Config/GameRoundData_Android";
  // A replay file larger than this is not read.
  static constexpr size_t kMaxReplayBytes = 64u << 20;

  LMNOVAMsgChannel() = default;
  virtual ~LMNOVAMsgChannel() = default;
  LMNOVAMsgChannel(const LMNOVAMsgChannel&) = delete;
  LMNOVAMsgChannel& operator=(const LMNOVAMsgChannel&) = delete;

  // A table message from the game server, its seat prefix removed.
  virtual void OnGameMsg(int32_t nLength, const char* pData, int8_t cSeatID);
  // An other message: a record of LMNOVAOtherMsgRecord's layout, nLength bytes long. A shorter
  // record reads as if zero-padded; a longer one is refused.
  virtual void OnOtherMsg(int32_t nCmd, int32_t nLength, const char* pRecord);
  // Start holding; the caller's name is logged.
  virtual void PauseGameMsgFire(const std::string& strFunName);
  // End holding; the next pump releases what is held.
  virtual void ContinueGameMsgFire(const std::string& strFunName, int nUnused = 0);
  // End holding and discard everything held.
  virtual void ResetGameMsg(const std::string& strFunName);
  // Loads the replay file's entries (after a reset) and lets the pump play them; true when
  // at least one entry was loaded.
  virtual bool StartReadMsgFromLocal();
  // True when nothing is held any more.
  virtual bool EndReadMsgFromLocal();

  // Decode, then hold or deliver.
  void SendGameMsgToLogic(int32_t nLength, const char* pData);
  // Releases held input from the front until holding starts again or nothing is left.
  void FireCacheGameMsg();
  bool IsPauseGameMsg() const;

  size_t GetHeldCount() const { return m_listHeld.size(); }
  void SetHoldLimitMs(uint64_t ms) { m_uHoldLimitMs = ms; }
  uint64_t GetHoldLimitMs() const { return m_uHoldLimitMs; }
  bool IsReadingFromLocal() const { return m_bReadLocal; }

  // Appends the entries of a replay file's bytes (a count, then kind, command, length and the
  // bytes per entry, host order); a count or length beyond the bytes ends the reading at the
  // last whole entry. Returns the number of entries appended.
  static size_t ParseReplayEntries(const std::string& bytes, std::list<HeldEntry>& out);

private:
  void hold(int32_t nKind, int32_t nCmd, int32_t nLength, const char* pData);
  // Delivery without the holding test, for fresh input and for entries being released.
  void deliverGameMsg(int32_t nLength, const char* pData);
  void deliverOtherMsg(int32_t nCmd, int32_t nLength, const char* pRecord);
  // A record longer than the other-message layout is refused (logged).
  static bool tooLong(int32_t nCmd, int32_t nLength);
  // Whether fresh input must wait: holding, or entries still queued ahead of it.
  bool mustQueue() const { return m_bHolding || !m_listHeld.empty(); }

  // Ends a hold that has outlived the limit; true when it did.
  bool releaseStaleHold();

  bool m_bHolding = false;
  uint64_t m_uHoldSinceMs = 0;
  uint64_t m_uHoldLimitMs = kDefaultHoldLimitMs;
  bool m_bReadLocal = false;
  std::list<HeldEntry> m_listHeld;
};

}  // namespace LMNOVAFacade
