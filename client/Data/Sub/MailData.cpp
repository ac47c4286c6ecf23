// The mailbox.
#include "Data/Sub/MailData.h"

#include <algorithm>
#include <cstdlib>

#include "framework/StringUtil.h"

namespace {

// atoi's reading of a field, without its undefined result out of range.
int FieldValue(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

MailResponseMessage* FindIn(std::vector<MailResponseMessage>& list, int msgId) {
  for (MailResponseMessage& mail : list) {
    if (mail.unMsgID == msgId) return &mail;
  }
  return nullptr;
}

}  // namespace

std::vector<std::vector<int>> MailResponseMessage::GetItemInfos() const {
  std::vector<std::vector<int>> items;
  std::vector<std::string> pieces;
  StringUtil::split(szItemInfo, ";", pieces);
  for (const std::string& piece : pieces) {
    std::vector<std::string> fields;
    StringUtil::split(piece, ",", fields);
    if (fields.size() != 4) continue;
    std::vector<int> item;
    for (const std::string& field : fields) item.push_back(FieldValue(field));
    items.push_back(std::move(item));
  }
  return items;
}

MailResponseMessage& LMMailData::Empty() {
  // Callers must not change it; a careless one must not spoil the next answer.
  m_MailEmpty = MailResponseMessage();
  return m_MailEmpty;
}

std::vector<MailResponseMessage>* LMMailData::ListOf(int type) {
  if (type == E_MAIL_TYPE_FRI) return &m_vecMailFriList;
  if (type == E_MAIL_TYPE_SYS) return &m_vecMailSysList;
  return nullptr;
}

MailResponseMessage& LMMailData::getMailDataByMsgID(int msgId) {
  if (MailResponseMessage* mail = FindIn(m_vecMailSysList, msgId)) return *mail;
  if (MailResponseMessage* mail = FindIn(m_vecMailFriList, msgId)) return *mail;
  return Empty();
}

MailResponseMessage& LMMailData::getDataByID(int msgId, int type) {
  std::vector<MailResponseMessage>* list = ListOf(type);
  return list ? findDataByID(*list, msgId) : Empty();
}

MailResponseMessage& LMMailData::findDataByID(std::vector<MailResponseMessage>& list, int msgId) {
  MailResponseMessage* mail = FindIn(list, msgId);
  return mail ? *mail : Empty();
}

std::vector<MailResponseMessage>& LMMailData::getMailDataByType(int type) {
  if (type == E_MAIL_TYPE_FRI) {
    std::sort(m_vecMailFriList.begin(), m_vecMailFriList.end(),
              [](const MailResponseMessage& a, const MailResponseMessage& b) { return a.unMsgID > b.unMsgID; });
    return m_vecMailFriList;
  }
  if (type == E_MAIL_TYPE_SYS) return m_vecMailSysList;
  m_vecMailEmpty.clear();
  return m_vecMailEmpty;
}

void LMMailData::SaveMailRspList(int type, const MailResponseMessage& mail) {
  std::vector<MailResponseMessage>* list = ListOf(type);
  if (!list || FindIn(*list, mail.unMsgID)) return;
  list->push_back(mail);
}

bool LMMailData::removeMailMessageByID(int msgId) {
  for (std::vector<MailResponseMessage>* list : {&m_vecMailSysList, &m_vecMailFriList}) {
    auto it = std::find_if(list->begin(), list->end(),
                           [msgId](const MailResponseMessage& mail) { return mail.unMsgID == msgId; });
    if (it == list->end()) continue;
    list->erase(it);
    return true;
  }
  return false;
}

void LMMailData::resetMailMessage() {
  m_vecMailSysList.clear();
  m_vecMailFriList.clear();
}

int LMMailData::findMailMessageMaxID() const {
  int highest = 0;
  for (const auto* list : {&m_vecMailSysList, &m_vecMailFriList}) {
    for (const MailResponseMessage& mail : *list) highest = std::max(highest, mail.unMsgID);
  }
  return highest;
}

void LMMailData::SaveSendInfo(int kind, const MailMessageSendInfo& info) {
  std::vector<MailMessageSendInfo>& records = m_mapSendInfoConf[kind];
  auto it = std::find_if(records.begin(), records.end(),
                         [&info](const MailMessageSendInfo& record) { return record.Uin == info.Uin; });
  if (it != records.end()) {
    it->SendTime = info.SendTime;
  } else {
    records.push_back(info);
  }
  // A slot registered without a callable has nothing to tell.
  auto listener = m_mapSendInfoListener.find(SendInfoKey(kind, info.Uin));
  if (listener != m_mapSendInfoListener.end() && listener->second) listener->second();
}

uint32_t LMMailData::getSendInfobyUin(int kind, uint32_t uin) {
  for (const MailMessageSendInfo& record : m_mapSendInfoConf[kind]) {
    if (record.Uin == uin) return record.SendTime;
  }
  return 0;
}

void LMMailData::addSendInfoListener(std::function<void()> listener, const SendInfoKey& key) {
  m_mapSendInfoListener[key] = std::move(listener);
}

void LMMailData::SaveLazyPlayerInfo(const std::vector<uint32_t>& uins) {
  for (uint32_t uin : uins) m_mapLazyPlayer[uin] = true;
}

bool LMMailData::GetIsLazyPlayerByUin(uint32_t uin) const {
  auto it = m_mapLazyPlayer.find(uin);
  return it != m_mapLazyPlayer.end() && it->second;
}

void LMMailData::resetAllInfo() {
  m_nMaxDailyMsgNum = 10;
  m_nCoolDownTime_Bean = 86400;
  m_nCoolDownTime_Heart = 86400;
  m_nMaxDailyRecvBeanNum = 0;
  m_nCanRecvFriendBeanNumToday = -1;
  m_nCanRecvMsgNumToday = -1;
  m_bFinish = false;
  m_mapSendInfoConf.clear();
  m_mapLazyPlayer.clear();
}

void LMMailData::TestData() {
  for (int id = 1020; id >= 1001; --id) {
    MailResponseMessage mail;
    mail.unMsgID = id;
    mail.szMsgTitle = "test mail";
    mail.szMsgContent = "a made-up mail for trying the mail panel";
    mail.szIconUrl = "image/Icon/Head/default.png";
    mail.nDate = 1767225600;
    mail.uiSenderUin = 10001;
    m_vecMailSysList.push_back(mail);
    m_vecMailFriList.push_back(mail);
  }
  m_nCanRecvMsgNumToday = 5;
}
