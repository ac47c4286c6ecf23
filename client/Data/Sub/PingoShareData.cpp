// The queue of pending share offers.
#include "Data/Sub/PingoShareData.h"

// Holds share offers first in, first out. Reading the front gives a copy and popping is a separate
// call, so an offer stays queued until popShareInfo or removeRoleShareInfo takes it off.
LMShareInfo LMPingoShareData::frontShareInfo() const {
  return m_queShareInfo.empty() ? LMShareInfo() : m_queShareInfo.front();
}

bool LMPingoShareData::popShareInfo() {
  if (m_queShareInfo.empty()) return false;
  m_queShareInfo.pop_front();
  return true;
}

LMShareInfo LMPingoShareData::findRoleShareInfo(int32_t nRoleId) const {
  for (const LMShareInfo& info : m_queShareInfo)
    if (isRoleOffer(info, nRoleId)) return info;
  return LMShareInfo();
}

bool LMPingoShareData::removeRoleShareInfo(int32_t nRoleId) {
  for (auto it = m_queShareInfo.begin(); it != m_queShareInfo.end(); ++it) {
    if (!isRoleOffer(*it, nRoleId)) continue;
    // Erasing invalidates the iterator, so the loop ends here.
    m_queShareInfo.erase(it);
    return true;
  }
  return false;
}

void LMPingoShareData::reset() {
  m_cReady = 0;
  m_bFrontRoleWaits = false;
  m_queShareInfo.clear();
}
