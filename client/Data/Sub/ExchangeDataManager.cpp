// Exchange offers and their windows, limits, records and contact details.
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/DataContext.h"

#include <algorithm>
#include <cstdint>

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/ServersTime.h"
#include "framework/DateTime.h"

namespace {

// The server's now in whole seconds, through local calendar time as the windows are written.
int64_t ServerNowSeconds() {
  const DateTime now = DateTime::fromSeconds(LMServersTime::getInstance()->calcCurServersTime());
  return now.toMilliseconds() / 1000;
}

// -1 before the window, 0 inside it (both ends included), 1 after it.
int WindowState(uint64_t begin, uint64_t end) {
  const int64_t seconds = ServerNowSeconds();
  const uint64_t now = seconds < 0 ? 0 : static_cast<uint64_t>(seconds);
  if (now < begin) return -1;
  return now <= end ? 0 : 1;
}

int64_t SecondsToMidnight() {
  const DateTime now = DateTime::now();
  return 86400 - (int64_t{now.m_nHour} * 3600 + int64_t{now.m_nMinute} * 60 + now.m_nSecond);
}

// The smaller of `running` and the distance to `bound`, when that distance is positive.
void KeepNearer(int64_t& running, int64_t bound, int64_t serverNow) {
  int64_t distance = 0;
  if (__builtin_sub_overflow(bound, serverNow, &distance)) return;  // far beyond any refresh
  if (distance > 0 && distance < running) running = distance;
}

}  // namespace

bool ExchangeItem::isInExchangeTime() const { return WindowState(exBeginTime, exEndTime) == 0; }

bool ExchangeItem::isInDiscountTime() const { return WindowState(exDiscountBeginTime, exDiscountEndTime) == 0; }

uint32_t ExchangeItem::getCurSrcNum() const { return isInDiscountTime() ? exDiscountSrcNum : exSrcNum; }

bool PersonInformation::isValid() const {
  return bSave && !name.empty() && !idCardNo.empty() && !phoneNum.empty() && !pingo.empty() && !zipCode.empty() &&
         !address.empty();
}

void PersonInformation::reset() {
  bSave = false;
  name.clear();
  idCardNo.clear();
  phoneNum.clear();
  pingo.clear();
  zipCode.clear();
  address.clear();
}

LMExchangeDataManager* LMExchangeDataManager::getInstancePtr() { return DataSlot<LMExchangeDataManager>::Get(); }

LMExchangeDataManager::LMExchangeDataManager() = default;
LMExchangeDataManager::~LMExchangeDataManager() = default;

void LMExchangeDataManager::reset() {
  m_personInfo.reset();
  m_vecWelfareExchangeCategory.clear();
  m_mapWelfareExchangeDetail.clear();
}

bool LMExchangeDataManager::isExchangeID(uint32_t itemId) const {
  if (itemId == 0) return false;
  return std::any_of(m_vecExchangeItem.begin(), m_vecExchangeItem.end(),
                     [itemId](const ExchangeItem& offer) { return offer.exSrcID == itemId; });
}

bool LMExchangeDataManager::bHasAvailableExchange() const {
  return std::any_of(m_vecExchangeItem.begin(), m_vecExchangeItem.end(),
                     [](const ExchangeItem& offer) { return offer.isInExchangeTime(); });
}

bool LMExchangeDataManager::isCanShowExchangeTab() {
  m_vecExchangeItemsInBag.clear();
  for (ItemInfo* item : ItemInfoManager::getInstance()->m_vecUserItemPackage) {
    if (item->m_nType == E_ITEM_TYPE_EXCHANGE) m_vecExchangeItemsInBag.push_back(item);
  }
  if (!m_vecExchangeItemsInBag.empty() && !m_vecExchangeItem.empty()) return true;
  return LMMatchDataManager::getInstance()->getOfflineTicketInfo().iTicketNum > 0;
}

void LMExchangeDataManager::clearExchangeRecord() {
  m_nTotalExchangeRecord = 0;
  m_nExchangeStart = 0;
  m_nExchangeTo = 0;
  m_vecExchangeRecord.clear();
}

ExchangeItem LMExchangeDataManager::getExchangeItemByID(uint32_t exId) const {
  for (const ExchangeItem& offer : m_vecExchangeItem) {
    if (offer.exID == exId) return offer;
  }
  return ExchangeItem();
}

ExchangeDynamicLimit LMExchangeDataManager::getExchangeLimit(uint32_t exId) const {
  auto it = m_mapExchangeLimit.find(exId);
  return it == m_mapExchangeLimit.end() ? ExchangeDynamicLimit() : it->second;
}

int64_t LMExchangeDataManager::getNextItemRefreshSeconds() const {
  int64_t next = SecondsToMidnight();
  const int64_t now = LMServersTime::getInstance()->getCurServersTime();
  for (const ExchangeItem& offer : m_vecExchangeItem) {
    for (uint64_t bound : {offer.exBeginTime, offer.exEndTime, offer.exDiscountBeginTime, offer.exDiscountEndTime})
      KeepNearer(next, static_cast<int64_t>(std::min<uint64_t>(bound, INT64_MAX)), now);
  }
  return next;
}

int64_t LMExchangeDataManager::getNextCategoryRefreshSeconds() const {
  int64_t next = SecondsToMidnight();
  const int64_t now = LMServersTime::getInstance()->getCurServersTime();
  for (const WelfareExchangeCategory& category : m_vecWelfareExchangeCategory) {
    KeepNearer(next, category.n64BeginTime, now);
    KeepNearer(next, category.n64EndTime, now);
  }
  return next;
}
