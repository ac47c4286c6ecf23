// The stores that keep a returning player engaged: the retention figures behind the tips shown
// at login and after a game (with the day's bean presents), the newbie gift bag, and the two
// table-option flags kept in one word.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The retention dialog the retention script picks when the player closes the window; MAX is
// the bound, not a dialog.
enum E_RETENTION_SHOWTYPE {
  E_RETENTION_SHOWTYPE_NONE = 0,
  E_RETENTION_SHOWTYPE_MISSION_COMPLETE = 1,
  E_RETENTION_SHOWTYPE_NEXTDAYGIFT_UNFINISH = 2,
  E_RETENTION_SHOWTYPE_MISSION_ALMOSTDONE = 3,
  E_RETENTION_SHOWTYPE_NEWBIEGIFT = 4,
  E_RETENTION_SHOWTYPE_DOUBLE_DAILYGIFT = 5,
  E_RETENTION_SHOWTYPE_NEXTDAYGIFT = 6,
  E_RETENTION_SHOWTYPE_DAILYGIFT = 7,
  E_RETENTION_SHOWTYPE_MAX = 8,
};

class LMRetentionData {
public:
  static LMRetentionData* GetInstancePtr();

  LMRetentionData() = default;
  virtual ~LMRetentionData() = default;

  // Takes the bean-present figures of the player's economic record: presents left today are
  // those of a day less the ones given, when the last one was given today.
  void setPresentFigures(int32_t perDay, int32_t triggerPoint, int32_t beanAmount, int32_t givenCount,
                         bool lastGivenToday);

  int32_t m_enumLastShowType = 0;
  bool m_bIsMissionComplete = false;
  bool m_bIsMissionAlmostDone = false;
  bool m_bIsSelfReallyBroken = false;
  // Bean presents left today, per day, the balance below which one is given, and its beans.
  int32_t m_nLeftSubsidyTimes = 2;
  int32_t m_nPresentCountPerDay = 2;
  int32_t m_nTriggerPresentPoint = 2000;
  int32_t m_nPresentBeanAmount = 3000;
  bool m_bHasGotNextDayGiftToday = false;
  int32_t m_nNeedGamesForNextDayGift = 5;
  int32_t m_nNextDayGiftID = 31000003;
  bool m_bHasNewbieGiftNextDay = false;
  bool m_bHasTotalDailyNextDay = false;
};

// The gift of one day of the newbie calendar.
struct NewbieGiftDayItem {
  int32_t nDay = 0;
  std::string strViewDesc;
  std::string strIconURL;
  std::string strRewardDesc;
  int32_t nLuckyType = 0;
  int32_t nLuckyId = 0;
  int32_t nCount = 0;
  int32_t nItemId = 0;
  // 1 when the day lies from 1 to the rewarded days of the last reply.
  int32_t bGot = 0;
};

// One prize of a lucky pool.
struct NewbieGiftPoolItem {
  std::string strText1;
  std::string strText2;
  std::string strText3;
  int32_t nPrizeType = 0;
  int32_t nIndex = 0;
};

// One lucky draw: its id and the indexes of the pool entries it may hit.
struct NewbieGiftStake {
  int32_t nLuckyId = 0;
  std::vector<int32_t> vecPoolIndex;
};

// The newbie-gift behaviour's state of the player's gift; the unnamed words are its own.
struct NewbieGiftState {
  bool bActive = false;
  int32_t nValue1 = 0;
  bool bCanGet = false;
  bool bCanGetIcon = false;
  int32_t nLoginDay = -1;
  int32_t nPrize1 = -1;
  int32_t nPrize2 = -1;
  int32_t nValue2 = 0;
  int32_t nValue3 = 0;
  bool bFlag = true;
};

class NewbieGiftBagData {
public:
  static NewbieGiftBagData* getInstance();

  NewbieGiftBagData() = default;
  NewbieGiftBagData(const NewbieGiftBagData&) = delete;
  NewbieGiftBagData& operator=(const NewbieGiftBagData&) = delete;

  // Back to the initial state, except the two configured times.
  void clear();
  // Drops the day items, the pool and the stakes.
  void clearItems();
  // The first day not yet taken; null when every day is.
  NewbieGiftDayItem* getFirstUngotDay() const;

  std::vector<int32_t> vecValue;
  std::vector<std::unique_ptr<NewbieGiftDayItem>> vecDayItem;
  std::vector<std::unique_ptr<NewbieGiftPoolItem>> vecPool;
  std::vector<std::unique_ptr<NewbieGiftStake>> vecLuckyStakes;
  std::vector<std::string> vecText;
  // Login days during which the gift is offered, and days that carry a gift (configured).
  int32_t nActiveTime = 0;
  int32_t nAwardTime = 0;
  NewbieGiftState tGiftState;
};

// Byte-sized table settings in one word: the card-check choice, the give-cards flag and the
// automatic-pass test switch.
class LMOneWordSetting {
public:
  static LMOneWordSetting* getInstance();

  void setCheckCard(bool check) { m_aBytes[kCheckCardByte] = check ? 1 : 0; }
  bool getCheckCard() const { return m_aBytes[kCheckCardByte] != 0; }
  void setGiveFlag(bool flag) { m_aBytes[kGiveFlagByte] = flag ? 1 : 0; }
  bool getGiveFlag() const { return m_aBytes[kGiveFlagByte] != 0; }
  // The developer switch that passes at once whenever the own buttons show.
  void setAutoNotGiveCard(bool on) { m_aBytes[kAutoNotGiveByte] = on ? 1 : 0; }
  bool isAutoNotGiveCard() const { return m_aBytes[kAutoNotGiveByte] != 0; }

private:
  static constexpr int kAutoNotGiveByte = 0;
  static constexpr int kCheckCardByte = 2;
  static constexpr int kGiveFlagByte = 3;
  uint8_t m_aBytes[4] = {};
};
