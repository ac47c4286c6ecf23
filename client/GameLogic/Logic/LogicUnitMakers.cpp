// The unit makers: those installed by the behaviours, then the built-in ones of this library.
#include "GameLogic/Logic/LogicUnitMakers.h"

#include <map>

#include "GameLogic/Logic/BehaviorAccount.h"
#include "GameLogic/Logic/BehaviorActivityCenter.h"
#include "GameLogic/Logic/BehaviorAvartarExpCard.h"
#include "GameLogic/Logic/BehaviorAvatar.h"
#include "GameLogic/Logic/BehaviorAvatarLevelUp.h"
#include "GameLogic/Logic/BehaviorBankruptCare.h"
#include "GameLogic/Logic/BehaviorBeneath.h"
#include "GameLogic/Logic/BehaviorChallenge.h"
#include "GameLogic/Logic/BehaviorChat.h"
#include "GameLogic/Logic/BehaviorCommon.h"
#include "GameLogic/Logic/BehaviorEnroll.h"
#include "GameLogic/Logic/BehaviorEnterRoom.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "GameLogic/Logic/BehaviorFuka.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "GameLogic/Logic/BehaviorReadyToBuy.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/Logic/BehaviorPictureNotice.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/Logic/BehaviorPunish.h"
#include "GameLogic/Logic/BehaviorComplain.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorDeal.h"
#include "GameLogic/Logic/BehaviorGive.h"
#include "GameLogic/Logic/BehaviorGiveWild.h"
#include "GameLogic/Logic/BehaviorInRoom.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorLogin.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/Logic/BehaviorMarquee.h"
#include "GameLogic/Logic/BehaviorNewbie.h"
#include "GameLogic/Logic/BehaviorOnlineNum.h"
#include "GameLogic/Logic/BehaviorOrder.h"
#include "GameLogic/Logic/BehaviorOuterAdvertisement.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorOuterMatchSeries.h"
#include "GameLogic/Logic/BehaviorOuterNewbieGiftBag.h"
#include "GameLogic/Logic/BehaviorPingoShare.h"
#include "GameLogic/Logic/BehaviorRankList.h"
#include "GameLogic/Logic/BehaviorRefreshToken.h"
#include "GameLogic/Logic/BehaviorRemindWare.h"
#include "GameLogic/Logic/BehaviorReplay.h"
#include "GameLogic/Logic/BehaviorRoomAndTable.h"
#include "GameLogic/Logic/BehaviorShowWild.h"
#include "GameLogic/Logic/BehaviorRound.h"
#include "GameLogic/Logic/BehaviorServerAccess.h"
#include "GameLogic/Logic/BehaviorSetting.h"
#include "GameLogic/Logic/BehaviorSit.h"
#include "GameLogic/Logic/BehaviorSkill.h"
#include "GameLogic/Logic/BehaviorStatistic.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "GameLogic/Logic/BehaviorUsers.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "GameLogic/Logic/BehaviorWelfareRecommend.h"
#include "GameLogic/Logic/BehaviorWelfareWeeklyReport.h"
#include "GameLogic/Logic/BehaviorXunBao.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"
#include "GameLogic/Logic/BehaviorStorageTank.h"
#include "GameLogic/Logic/BehaviorTableSide.h"
#include "GameLogic/Logic/BehaviorTest.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "GameLogic/Logic/BehaviorTrust.h"
#include "GameLogic/Logic/BehaviorMessageHold.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorRetention.h"
#include "GameLogic/Logic/BehaviorMulti.h"
#include "GameLogic/Logic/BehaviorNetworkState.h"
#include "GameLogic/Logic/BehaviorOpenHand.h"
#include "GameLogic/Logic/BehaviorResult.h"
#include "GameLogic/NOVA/HttpToCsProtocol.h"

namespace NLogic {

namespace {

// The one table that SetLogicUnitMaker writes and MakeLogicUnit reads. As a function-local static
// it is built on first use, so a maker can be installed even while other global objects are still
// being constructed. It holds no empty function, because SetLogicUnitMaker erases the entry
// instead of storing one; MakeLogicUnit relies on that when it calls what it finds without a test.
std::map<std::string, LogicUnitMaker>& InstalledMakers() {
  static std::map<std::string, LogicUnitMaker> s_makers;
  return s_makers;
}

// Compares the name with the unit name of one class after another and creates the first that
// matches, so if two classes shared a name the earlier line would win. A new built-in behaviour
// needs its header included above and a line here; without the line its name yields an inert unit
// and no error. Each match creates a fresh object, which the caller owns.
LMFramework::CLogicUnit* MakeBuiltIn(const std::string& unitName) {
  if (unitName == CBehaviorCommon::kUnitName) return new CBehaviorCommon();
  // This class comes from the NOVA folder and is no CBehavior by name, but it has to derive from
  // CLogicUnit like the rest, since it is returned as one.
  if (unitName == HttpToCsProtocol::kUnitName) return new HttpToCsProtocol();
  if (unitName == CBehaviorGive::kUnitName) return new CBehaviorGive();
  if (unitName == CBehaviorGiveWild::kUnitName) return new CBehaviorGiveWild();
  if (unitName == CBehaviorShowWild::kUnitName) return new CBehaviorShowWild();
  // The comparison covers the whole string, so a name that merely begins like another, as this
  // class's name begins like the one before it, is not caught by the earlier line.
  if (unitName == CBehaviorShowWildEx::kUnitName) return new CBehaviorShowWildEx();
  if (unitName == CBehaviorDeal::kUnitName) return new CBehaviorDeal();
  if (unitName == CBehaviorDealWildEx::kUnitName) return new CBehaviorDealWildEx();
  if (unitName == CBehaviorBeneath::kUnitName) return new CBehaviorBeneath();
  if (unitName == CBehaviorRound::kUnitName) return new CBehaviorRound();
  if (unitName == CBehaviorOrder::kUnitName) return new CBehaviorOrder();
  if (unitName == CBehaviorOrderEx::kUnitName) return new CBehaviorOrderEx();
  if (unitName == CBehaviorRefreshToken::kUnitName) return new CBehaviorRefreshToken();
  if (unitName == CBehaviorNetworkState::kUnitName) return new CBehaviorNetworkState();
  if (unitName == CBehaviorSit::kUnitName) return new CBehaviorSit();
  if (unitName == CBehaviorInRoom::kUnitName) return new CBehaviorInRoom();
  if (unitName == CBehaviorRoomAndTable::kUnitName) return new CBehaviorRoomAndTable();
  if (unitName == CBehaviorUsers::kUnitName) return new CBehaviorUsers();
  if (unitName == CBehaviorRankList::kUnitName) return new CBehaviorRankList();
  if (unitName == CBehaviorOuterAdvertisement::kUnitName) return new CBehaviorOuterAdvertisement();
  if (unitName == CBehaviorComplain::kUnitName) return new CBehaviorComplain();
  if (unitName == CBehaviorOuterAll::kUnitName) return new CBehaviorOuterAll();
  // The leading :: selects the class in the global namespace; a class of the same name declared in
  // NLogic would otherwise be picked first. The storage tank and enter-room lines below do the
  // same.
  if (unitName == ::CBehaviorAccount::kUnitName) return new ::CBehaviorAccount();
  if (unitName == CBehaviorOuterMatchSeries::kUnitName) return new CBehaviorOuterMatchSeries();
  if (unitName == CBehaviorOuterNewbieGiftBag::kUnitName) return new CBehaviorOuterNewbieGiftBag();
  if (unitName == CBehaviorOuterDownloadGift::kUnitName) return new CBehaviorOuterDownloadGift();
  if (unitName == CBehaviorPingoShare::kUnitName) return new CBehaviorPingoShare();
  if (unitName == CBehaviorTreasurePackage::kUnitName) return new CBehaviorTreasurePackage();
  if (unitName == CBehaviorMission::kUnitName) return new CBehaviorMission();
  if (unitName == CBehaviorRetention::kUnitName) return new CBehaviorRetention();
  if (unitName == ::CBehaviorStorageTank::kUnitName) return new ::CBehaviorStorageTank();
  // No header above bears this class's name: it arrives through one of the other includes. The
  // same holds for several more here, such as CBehaviorConfigCard and CBehaviorShare, so an
  // include that seems to match no line may still be needed.
  if (unitName == CBehaviorCardRecorder::kUnitName) return new CBehaviorCardRecorder();
  if (unitName == CBehaviorInGameNewbieTipsNormal::kUnitName) return new CBehaviorInGameNewbieTipsNormal();
  if (unitName == CBehaviorConfigCard::kUnitName) return new CBehaviorConfigCard();
  if (unitName == CBehaviorConfigFile::kUnitName) return new CBehaviorConfigFile();
  if (unitName == CBehaviorChallenge::kUnitName) return new CBehaviorChallenge();
  if (unitName == CBehaviorEnroll::kUnitName) return new CBehaviorEnroll();
  if (unitName == CBehaviorTrust::kUnitName) return new CBehaviorTrust();
  if (unitName == CBehaviorMessageHold::kUnitName) return new CBehaviorMessageHold();
  if (unitName == CBehaviorMultiUp::kUnitName) return new CBehaviorMultiUp();
  if (unitName == CBehaviorMulti::kUnitName) return new CBehaviorMulti();
  if (unitName == CBehaviorShare::kUnitName) return new CBehaviorShare();
  if (unitName == CBehaviorResult::kUnitName) return new CBehaviorResult();
  if (unitName == CBehaviorResultChallenge::kUnitName) return new CBehaviorResultChallenge();
  if (unitName == CBehaviorResultCompetitive::kUnitName) return new CBehaviorResultCompetitive();
  if (unitName == CBehaviorReplay::kUnitName) return new CBehaviorReplay();
  if (unitName == CBehaviorReplayWild::kUnitName) return new CBehaviorReplayWild();
  if (unitName == CBehaviorReplayWildEx::kUnitName) return new CBehaviorReplayWildEx();
  if (unitName == CBehaviorSkill::kUnitName) return new CBehaviorSkill();
  if (unitName == CBehaviorLocalRecord::kUnitName) return new CBehaviorLocalRecord();
  // HandOrder.cpp reaches the card-sort choice through IHandOrderSetting, which the setting
  // behaviour implements. A maker installed in place of this one should therefore create a unit
  // that implements that interface too.
  if (unitName == CBehaviorSetting::kUnitName) return new CBehaviorSetting();
  if (unitName == CBehaviorStatistic::kUnitName) return new CBehaviorStatistic();
  if (unitName == CBehaviorSysInfoCheck::kUnitName) return new CBehaviorSysInfoCheck();
  if (unitName == CBehaviorOuterRoom::kUnitName) return new CBehaviorOuterRoom();
  if (unitName == ::CBehaviorEnterRoom::kUnitName) return new ::CBehaviorEnterRoom();
  // IItemQuery in ItemQuery.h names the item behaviour as its unit, so a replacement maker for it
  // has to provide that interface as well. The interface's destructor is protected, so the unit
  // cannot be deleted through it, only as a logic unit.
  if (unitName == CBehaviorItem::kUnitName) return new CBehaviorItem();
  if (unitName == CBehaviorFuka::kUnitName) return new CBehaviorFuka();
  if (unitName == CBehaviorPurchase::kUnitName) return new CBehaviorPurchase();
  if (unitName == CBehaviorReadyToBuy::kUnitName) return new CBehaviorReadyToBuy();
  if (unitName == CBehaviorCompetitive::kUnitName) return new CBehaviorCompetitive();
  if (unitName == CBehaviorPlayerInfo::kUnitName) return new CBehaviorPlayerInfo();
  if (unitName == CBehaviorMailSystem::kUnitName) return new CBehaviorMailSystem();
  if (unitName == CBehaviorBankruptCare::kUnitName) return new CBehaviorBankruptCare();
  if (unitName == CBehaviorWelfareDuobao::kUnitName) return new CBehaviorWelfareDuobao();
  if (unitName == CBehaviorChat::kUnitName) return new CBehaviorChat();
  if (unitName == CBehaviorActivityCenter::kUnitName) return new CBehaviorActivityCenter();
  if (unitName == CBehaviorTest::kUnitName) return new CBehaviorTest();
  if (unitName == CBehaviorExchange::kUnitName) return new CBehaviorExchange();
  if (unitName == CBehaviorPictureNotice::kUnitName) return new CBehaviorPictureNotice();
  if (unitName == CBehaviorLogin::kUnitName) return new CBehaviorLogin();
  if (unitName == CBehaviorNewbie::kUnitName) return new CBehaviorNewbie();
  if (unitName == CBehaviorServerAccess::kUnitName) return new CBehaviorServerAccess();
  if (unitName == CBehaviorPunish::kUnitName) return new CBehaviorPunish();
  if (unitName == CBehaviorAvatarLevelUp::kUnitName) return new CBehaviorAvatarLevelUp();
  if (unitName == CBehaviorAvartarExpCard::kUnitName) return new CBehaviorAvartarExpCard();
  if (unitName == CBehaviorAvatar::kUnitName) return new CBehaviorAvatar();
  if (unitName == CBehaviorMarquee::kUnitName) return new CBehaviorMarquee();
  if (unitName == CBehaviorOnlineNum::kUnitName) return new CBehaviorOnlineNum();
  if (unitName == CBehaviorRemindWare::kUnitName) return new CBehaviorRemindWare();
  if (unitName == CBehaviorWelfareRecommend::kUnitName) return new CBehaviorWelfareRecommend();
  if (unitName == CBehaviorWelfareWeeklyReport::kUnitName) return new CBehaviorWelfareWeeklyReport();
  if (unitName == CBehaviorXunBao::kUnitName) return new CBehaviorXunBao();
  if (unitName == CBehaviorOuterDailyReward::kUnitName) return new CBehaviorOuterDailyReward();
  // Reached after every comparison has failed. Null means "no built-in" and stays inside this
  // file, because MakeLogicUnit turns it into an inert unit.
  return nullptr;
}

}  // namespace

// Affects only units made after the call; those already created stay as they are. To take effect
// for a unit set, a maker must therefore be in place before the manager's buildUnits asks for that
// name.
void SetLogicUnitMaker(const std::string& unitName, LogicUnitMaker maker) {
  if (maker) {
    // Adds the name or replaces its earlier maker, so the last one installed counts.
    InstalledMakers()[unitName] = std::move(maker);
  } else {
    // Erasing a name that was never installed does nothing, so restoring the built-in maker twice
    // is harmless.
    InstalledMakers().erase(unitName);
  }
}

// Called by the manager's buildUnits for each name of a set. The caller receives a new object on
// every call, even for a repeated name, and has to delete it; the manager does so in its
// destructor. The unit comes back without init() called: buildUnits calls that next, and only then
// does addUnit give the unit its local event sender, so neither a constructor nor init() can count
// on the sender.
LMFramework::CLogicUnit* MakeLogicUnit(const std::string& unitName) {
  const auto& makers = InstalledMakers();
  // Uses find because indexing the map would add an empty maker for each unknown name, and calling
  // an empty std::function throws.
  const auto it = makers.find(unitName);
  // An installed maker takes the place of the built-in one completely. If it returns null,
  // MakeBuiltIn is not tried: a null-returning maker for the chat behaviour's name gives an inert
  // unit, not a CBehaviorChat. This also offers a way to switch a built-in behaviour off. The
  // maker runs from inside the table, so it must not replace or remove its own entry while it
  // runs.
  LMFramework::CLogicUnit* unit = it != makers.end() ? it->second() : MakeBuiltIn(unitName);
  // The inert unit carries the requested name, so getUnitName() tells which behaviour it stands in
  // for. Since the result is never null, buildUnits can call init() on it without a check.
  return unit ? unit : new CInertUnit(unitName);
}

}  // namespace NLogic
