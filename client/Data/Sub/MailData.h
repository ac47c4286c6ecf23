// The player's mailbox as the mail service reports it: system and friend mails, the daily
// limits and cool-downs of gifts to friends, when each friend was last sent a gift, the
// friends who may be summoned back, and the mailbox's loading status.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

enum E_MAIL_TYPE { E_MAIL_TYPE_FRI = 1, E_MAIL_TYPE_SYS = 2 };
enum E_MESSAGE_KIND { E_MESSAGE_NONE = 1, E_MESSAGE_NORMAL = 2, E_MESSAGE_SYSTEM = 3 };
enum E_MESSAGE_TAG { E_MESSAGE_TAG_UNREAD = 1, E_MESSAGE_TAG_ALREADYREAD = 2 };
enum E_MESSAGE_STATUS {
  E_MESSAGE_WATTING = 0,
  E_MESSAGE_LOADING = 1,
  E_MESSAGE_SUCCESS = 2,
  E_MESSAGE_FAILURE = 3,
};

class MailResponseMessage {
public:
  // The attached items: one (id, count, and two further numbers) entry per ";"-separated
  // piece of szItemInfo that has exactly four ","-separated fields.
  std::vector<std::vector<int>> GetItemInfos() const;

  int unMsgID = -1;
  int nIReserver = 0;
  int unMsgType = 0;
  std::string szMsgTitle;
  std::string szMsgContent;
  std::string szIconUrl;
  int64_t nDate = 0;
  uint32_t uiSenderUin = 0;
  int nClientType = 0;
  int nButtonType = 0;
  int nButtonAction = 0;
  // Web service the mail's button calls, kept as received.
  std::string szCGIUrl;
  std::string szCGIParam;
  std::string szItemInfo;
  int iReason = 0;
  int itemId = 0;
};

// One gift sent to a friend.
struct MailMessageSendInfo {
  uint32_t Uin = 0;
  uint32_t SendTime = 0;
};

struct MailMessageItemInfo {
  int ItemId = 0;
  int ItemCurNum = 0;
};

// A request to the mail service: the command, the mailbox asked for and the friend mails
// wanted (-1: no bound), or the mail sent and its receiver.
struct MailRequestMessage {
  int m_nCmd = 0;
  int m_nMsgsType = 0;
  std::string m_strHeadUrl;
  std::string m_szNickname;
  uint32_t m_unDstUin = 0;
  int m_nMsgID = 0;
  std::string m_strPf;
  std::string m_strPayToken;
  int m_nCurPowerNum = 0;
  int m_nFriendMailMaxID = -1;
  int m_nFriendMailMinID = -1;
  int m_nReqFetchFriendMailNum = -1;
  bool m_bSendtomyself = false;
  std::string m_strCgiUri;
  std::string m_strCgiParam;
};

class LMMailData {
public:
  // A gift kind and a friend.
  using SendInfoKey = std::pair<int, uint32_t>;

  LMMailData() = default;
  virtual ~LMMailData() = default;
  LMMailData(const LMMailData&) = delete;
  LMMailData& operator=(const LMMailData&) = delete;

  // Look-ups answer m_MailEmpty (id -1) when nothing matches.
  MailResponseMessage& getMailDataByMsgID(int msgId);
  MailResponseMessage& getDataByID(int msgId, int type);
  MailResponseMessage& findDataByID(std::vector<MailResponseMessage>& list, int msgId);
  // Friend mails newest first; system mails as stored; an empty list for other types.
  std::vector<MailResponseMessage>& getMailDataByType(int type);
  // Keeps one copy per message id and type.
  void SaveMailRspList(int type, const MailResponseMessage& mail);
  bool removeMailMessageByID(int msgId);
  void resetMailMessage();
  int findMailMessageMaxID() const;
  void SetMsgStatus(int status) { m_eMsgStatus = status; }
  int getMsgStatus() const { return m_eMsgStatus; }
  int getMaxID() const { return m_iCurMaxID; }
  void setMaxID(int id) { m_iCurMaxID = id; }
  int GetLeftSummonCount() const { return m_nLeftSummonCount; }
  void SetLeftSummonCount(int count) { m_nLeftSummonCount = count; }

  // Records the gift time of a friend, then tells the listener of that kind and friend.
  void SaveSendInfo(int kind, const MailMessageSendInfo& info);
  uint32_t getSendInfobyUin(int kind, uint32_t uin);
  void clearSendInfo() { m_mapSendInfoConf.clear(); }
  void addSendInfoListener(std::function<void()> listener, const SendInfoKey& key);
  void removeSendInfoListener(const SendInfoKey& key) { m_mapSendInfoListener.erase(key); }

  void SaveLazyPlayerInfo(const std::vector<uint32_t>& uins);
  void SetLazyPlayerCalled(uint32_t uin) { m_mapLazyPlayer[uin] = false; }
  bool GetIsLazyPlayerByUin(uint32_t uin) const;
  void ResetLazyPlayerInfo() { m_mapLazyPlayer.clear(); }
  // The daily limits back to their start; mails, status and the other limits stay.
  void resetAllInfo();
  // Developer aid: twenty made-up mails in both lists.
  void TestData();

  MailResponseMessage m_MailEmpty;
  std::vector<MailResponseMessage> m_vecMailEmpty;
  MailMessageSendInfo m_MailSendInfoEmpty;
  std::map<int, std::vector<MailMessageSendInfo>> m_mapSendInfoConf;
  std::vector<MailMessageSendInfo> m_vecSendInfosEmpty;
  int m_nMaxPowerNum = 0;
  int m_nMaxDailyMsgNum = 0;
  int m_nCanRecvMsgNumToday = -1;
  uint32_t m_nCoolDownTime_Heart = 86400;
  int m_nMaxDailyRecvBeanNum = 0;
  int m_nMaxDailySendBeanNum = 0;
  int m_nCanRecvFriendBeanNumToday = -1;
  uint32_t m_nCoolDownTime_Bean = 86400;
  int m_nCanSendBeanToday = 0;
  std::vector<MailResponseMessage> m_vecMailSysList;
  std::vector<MailResponseMessage> m_vecMailFriList;
  int m_eMsgStatus = E_MESSAGE_LOADING;
  bool m_bFinish = false;
  int m_iCurMaxID = 0;
  int m_nLeftSummonCount = 0;
  std::map<uint32_t, bool> m_mapLazyPlayer;
  std::map<SendInfoKey, std::function<void()>> m_mapSendInfoListener;

private:
  MailResponseMessage& Empty();
  std::vector<MailResponseMessage>* ListOf(int type);
};
