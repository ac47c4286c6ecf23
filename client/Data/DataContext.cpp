// The Data context: the order its stores are made in.
#include "Data/DataContext.h"

#include "Data/Source/RecordCardData.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/AvatarExchangeConfig.h"
#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/DataWeekRechargeMission.h"
#include "Data/Sub/EconomicSys/WealthCheckManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/SceneUIData.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"

namespace {

// The stores others read come first (the data manager, the server clock, the item tables,
// the match and player configuration), those that read them after, so deleting from the
// bottom up never leaves a store reading a deleted one.
const NOVA::ContextObject kObjects[] = {
    DataSlot<LMDataManager>::Entry("LMDataManager"),
    DataSlot<LMServersTime>::Entry("LMServersTime"),
    DataSlot<LMItemInfoConfig>::Entry("LMItemInfoConfig"),
    DataSlot<ItemInfoManager>::Entry("ItemInfoManager"),
    DataSlot<LMMatchDataManager>::Entry("LMMatchDataManager"),
    DataSlot<LMPlayerConfigManager>::Entry("LMPlayerConfigManager"),
    DataSlot<LMCommonInfoManager>::Entry("LMCommonInfoManager"),
    DataSlot<LMLevelGateData>::Entry("LMLevelGateData"),
    DataSlot<LMExchangeDataManager>::Entry("LMExchangeDataManager"),
    DataSlot<LMHeadFrameData>::Entry("LMHeadFrameData"),
    DataSlot<SceneUIDataManager>::Entry("SceneUIDataManager"),
    DataSlot<ShopDataManager>::Entry("ShopDataManager"),
    DataSlot<ShopUIDataManager>::Entry("ShopUIDataManager"),
    DataSlot<DataMission>::Entry("DataMission"),
    DataSlot<DataWeekRechargeMission>::Entry("DataWeekRechargeMission"),
    DataSlot<CRemindWareData>::Entry("CRemindWareData"),
    DataSlot<LMAvatarBaseData>::Entry("LMAvatarBaseData"),
    DataSlot<LMAvatarExchangeConfig>::Entry("LMAvatarExchangeConfig"),
    DataSlot<LMRetentionData>::Entry("LMRetentionData"),
    DataSlot<NewbieGiftBagData>::Entry("NewbieGiftBagData"),
    DataSlot<LMOneWordSetting>::Entry("LMOneWordSetting"),
    DataSlot<BagUIDataManager>::Entry("BagUIDataManager"),
    DataSlot<CDailyRewardData>::Entry("CDailyRewardData"),
    DataSlot<LMMarqueeDataManager>::Entry("LMMarqueeDataManager"),
    DataSlot<LMWealthCheckManager>::Entry("LMWealthCheckManager"),
    DataSlot<PlayerInfoManager>::Entry("PlayerInfoManager"),
    DataSlot<LMRecordCardData>::Entry("LMRecordCardData"),
};
}  // namespace

// Builds the gate over kObjects on the first call and gives every later caller the same one. The
// row count comes from the array's own size, so a store added to or taken out of kObjects needs no
// second edit here; its place in the array still matters, because that is the order of creation
// and, reversed, of deletion. The name passed in is plain text and selects nothing among the rows.
NOVA::CObjectGate& DataGate() {
  // Never deleted: late callers come at exit.
  static NOVA::CObjectGate* gate =
      new NOVA::CObjectGate("Data layer", kObjects, sizeof(kObjects) / sizeof(kObjects[0]));
  // The static pointer is set once, and the language makes threads that arrive during that first
  // call wait until the gate is complete. As only a pointer is static, no destructor runs for the
  // gate at exit, and a reference kept from here stays valid until the process ends.
  return *gate;
}

// The link from a store's accessor back to the gate. DataSlot takes this function's address as a
// template argument, so it must stay a namespace-scope function with exactly this signature. It
// goes through DataGate() instead of holding a gate of its own, so an accessor that runs before
// anything else has touched the gate still finds it built.
bool DataContextMayCreate(const std::type_info& type) { return DataGate().MayCreate(type); }
