// What the client knows of the player's current table session beyond the seats and the round:
// room and server, time limits, match kinds, the table's background scene and UI switches.
#pragma once

#include <cstdint>
#include <string>

class LMInGameUserData {
public:
  // Table-UI flags.
  struct IGD_UI_DATA {
    bool bShowingBeanAni = false;
    bool bShowingPlayCardsAni = false;
    // Set by a room-entry command: the table's start buttons press start as soon as it opens.
    bool bAutoStartGame = false;
    // Every flag cleared (the player leaves the table).
    void Reset() { *this = IGD_UI_DATA(); }
  };

  LMInGameUserData() = default;
  virtual ~LMInGameUserData() = default;

  // Clears the per-table part when the player leaves a table; the rest keeps its values.
  void Reset();
  // Logs the change, then stores the id.
  void setSceneID(int32_t id);
  int32_t getSceneID() const { return m_nSceneID; }
  // The local player's seat is taken (its state is neither 0 nor 5).
  bool IsMySelfOnTable() const;

  int32_t getBackgroundSceneID() const { return m_nBackgroundSceneID; }
  void setBackgroundSceneID(int32_t id) { m_nBackgroundSceneID = id; }
  int32_t getOrderType() const { return m_nOrderType; }
  void setOrderType(int32_t type) { m_nOrderType = type; }
  int32_t getMultiType() const { return m_nMultiType; }
  void setMultiType(int32_t type) { m_nMultiType = type; }
  bool bCanMultiUp() const { return m_bCanMultiUp; }
  void setCanMultiUp(bool can) { m_bCanMultiUp = can; }
  bool bCanShowUpHandCard() const { return m_bCanShowUpHandCard; }
  void setCanShowUpHandCard(bool can) { m_bCanShowUpHandCard = can; }
  int32_t getCardRuleType() const { return m_nCardRuleType; }
  void setCardRuleType(int32_t type) { m_nCardRuleType = type; }

  int32_t m_nSceneID = 0;
  uint32_t m_unTicket = 0;
  uint32_t m_unMoneyLimit = 0;
  int32_t m_TriggerPresentBeans = 1000;
  int16_t m_shSvrID = 0;
  int16_t m_shRoomID = 0;
  bool m_bIsReplay = false;
  bool m_bIsNeedLogout = false;
  std::string m_strLogoutMsg;
  bool m_bIsEnterOKAutoSit = false;
  IGD_UI_DATA m_stUIData;
  uint8_t m_ucSvrRoomType = 1;
  uint32_t m_dwTalkSwitch = 0;
  int32_t m_nGiveCardLimit = 25;
  int32_t m_iOrderTimeout = 10;
  int32_t m_iMultipleTimeout = 10;
  int32_t m_iScoreBeanScale = 0;
  int32_t m_eLifeStyle = -1;
  int32_t m_nTicketKeyLen = 0;
  std::string m_strTicketKey;
  // Match kind of the table entered: 0 ordinary, 1 competitive, 3 challenge; -1 after Reset.
  int32_t m_nMatchType = -1;
  int32_t m_nTimeType = -1;
  int32_t m_nMatchResultType = 0;
  bool m_bHasEmptyBomb = false;
  bool m_bAlreadyLocked = false;
  bool m_bNeedCalcTotalTimer = false;
  int32_t m_iTotalTimeOut = 0;
  int32_t m_iTotalTimeOutLeft = 0;

private:
  int32_t m_nBackgroundSceneID = -1;
  int32_t m_nOrderType = 0;
  int32_t m_nMultiType = 1;
  bool m_bCanMultiUp = true;
  bool m_bCanShowUpHandCard = true;
  int32_t m_nCardRuleType = 0;
};
