// The lobby's recipients in their creation order.
#include "Source/Scene/Main/LobbyRecipients.h"

#include "ActivityCenter/Host/RecipientActivityCenter.h"
#include "Display/CommonRecipient/CompetitiveFinal/RecipientCompetitiveFinal.h"
#include "Display/CommonRecipient/PersonalInfo/RecipientExchangePersonInfor.h"
#include "Display/CommonRecipient/PingoShare/RecipientCommonShare.h"
#include "Display/CommonRecipient/PingoShare/RecipientFightShare.h"
#include "Display/CommonRecipient/PingoShare/RecipientPingoShare.h"
#include "Display/CommonRecipient/RecipientCommonTips.h"
#include "Display/CommonRecipient/RecipientBankruptCare.h"
#include "Display/CommonRecipient/RecipientCommondNotify.h"
#include "Display/CommonRecipient/RecipientFightUpStarStrategy.h"
#include "Display/CommonRecipient/RecipientGetReward.h"
#include "Display/CommonRecipient/RecipientHeartPurchase.h"
#include "Display/CommonRecipient/RecipientMissionReward.h"
#include "Display/CommonRecipient/RecipientNewbieMask.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "Display/CommonRecipient/RecipientOuterFeedBack.h"
#include "Display/CommonRecipient/RecipientPictureNotice.h"
#include "Display/CommonRecipient/RecipientRemindWare.h"
#include "Display/CommonRecipient/RecipientRetention.h"
#include "Display/CommonRecipient/RecipientRewardFightSeason.h"
#include "Display/CommonRecipient/RecipientRewardDropAni.h"
#include "Display/CommonRecipient/RecipientSetting.h"
#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "Display/CommonRecipient/RecipientWelfareReward.h"
#include "Display/CommonRecipient/RecipientBackGroundShop.h"
#include "Display/CommonRecipient/Shop/RecipientDiamondShop.h"
#include "Display/CommonRecipient/Shop/RecipientRoleShop.h"
#include "Display/CommonRecipient/Shop/RecipientShop.h"
#include "Display/CommonRecipient/Shop/RecipientShopBuyChecker.h"
#include "Display/CommonRecipient/Shop/RecipientShopDiamondWebView.h"
#include "Display/CommonRecipient/Shop/RecipientShopRound.h"
#include "Display/CommonRecipient/Shop/RecipientShopTips.h"
#include "Display/CommonRecipient/Shop/ShopGoodsTab.h"
#include "Display/InGameMain/RecipientCompetitiveNewbie.h"
#include "Display/OuterMain/CommonNewbieGuide/CommonGuidePanels.h"
#include "Display/OuterMain/CommonNewbieGuide/NewbieGuideRecipients.h"
#include "Display/OuterMain/MatchView/RecipientMatchRealNameConfirmationDialog.h"
#include "Display/OuterMain/MatchView/RecipientMatchRealNameView.h"
#include "Display/OuterMain/MatchView/RecipientOuterMatchView.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "Display/OuterMain/RecipientAdvertisement.h"
#include "Display/OuterMain/RecipientAvatarDisplay.h"
#include "Display/OuterMain/RecipientCompetitiveGuide.h"
#include "Display/OuterMain/RecipientFightDuanReward.h"
#include "Display/OuterMain/RecipientInheritanceFightDuan.h"
#include "Display/OuterMain/RecipientOuterAll.h"
#include "Display/OuterMain/RecipientOuterDailyReward.h"
#include "Display/OuterMain/RecipientOuterFightRank.h"
#include "Display/OuterMain/RecipientOuterFightRecord.h"
#include "Display/OuterMain/RecipientOuterMainMarquee.h"
#include "Display/OuterMain/RecipientOuterNewbieGift.h"
#include "Display/OuterMain/RecipientOuterRank.h"
#include "Display/OuterMain/RecipientOuterWaitingDownload.h"
#include "Display/OuterMain/RecipientQuickSelect.h"
#include "Display/OuterMain/RecipientRVQTicketActivate.h"
#include "Display/OuterMain/RecipientUserInfo.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayCompetitive.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayMode.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlaySession.h"
#include "Display/OuterMain/VerUpdate/RecipientVerUpdateIllustration.h"
#include "Display/OuterMain/Welfare/RecipientWelfare.h"
#include "Display/OuterMain/Welfare/RecipientWelfareDuobaoDetail.h"
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeDetail.h"
#include "Display/OuterMain/Welfare/RecipientWelfareLotteryCode.h"
#include "Display/OuterMain/Welfare/RecipientWelfareMarquee.h"
#include "Display/OuterMain/Welfare/RecipientWelfareMissionPoupup.h"
#include "Display/OuterMain/Welfare/RecipientWelfareWeeklyReport.h"
#include "Display/OuterMain/Xunbao/RecipientXunBao.h"
#include "Display/Logic/Provider.h"
#include "Source/Scene/Mail/RecipientMail.h"
#include "Source/Scene/Mail/RecipientMailDetail.h"
#include "Source/Panel/LastWeekRank/LastWeekRankManager.h"
#include "Source/Panel/Mission/RecipientMission.h"

namespace LobbyRecipients {

namespace {

// Kept for a recipient that stands in until it is built.
[[maybe_unused]] NDisplay::CRecipient* Plain(const char* className) { return new PlainRecipient(className); }

// Gives the classes of the table below creators of one shared signature, so a plain function
// pointer in Entry can hold each of them. T must be complete, not abstract, constructible without
// arguments and convertible to NDisplay::CRecipient*; a class that fails one of these stops the
// build. The class name is dropped here, and the parameter exists only to match Entry::create.
template <class T>
NDisplay::CRecipient* Own(const char*) {
  // The object is made without a provider; createStep hands it one through init right afterwards.
  // Plain new throws when memory runs out instead of returning null, which is why createStep uses
  // the result untested. The caller gets the only pointer and has to pass it on to an owner.
  return new T();
}

// Row order is creation order within a step, and so the order in which recipients join the
// provider's list. The rows stand grouped, 62 for kInit, 8 for kWelfare and 5 for kFirstEnter, 75
// together, but createStep picks them by the step field, not by position. Nothing compares a row's
// name with the type given to its creator, so change both together. The rows hold only literals,
// function addresses and enum values, so the table is ready before constructors of static objects
// run.
const Entry kEntries[] = {
    {"class NDisplay::CRecipientQuickSelect", &Own<NDisplay::CRecipientQuickSelect>, Step::kInit},
    {"class NDisplay::LMSelectPlayMode", &Own<NDisplay::LMSelectPlayMode>, Step::kInit},
    {"class NDisplay::CRecipientAvatarDisplay", &Own<NDisplay::CRecipientAvatarDisplay>, Step::kInit},
    {"class NDisplay::CRecipientAdvertisement", &Own<NDisplay::CRecipientAdvertisement>, Step::kInit},
    {"class CRecipientOuterDailyReward", &Own<CRecipientOuterDailyReward>, Step::kInit},
    {"class CRecipientOuterNewbieGift", &Own<CRecipientOuterNewbieGift>, Step::kInit},
    {"class NDisplay::CRecipientRemindWare", &Own<NDisplay::CRecipientRemindWare>, Step::kInit},
    {"class NDisplay::CRecipientOperating", &Own<NDisplay::CRecipientOperating>, Step::kInit},
    {"class CRecipientShop", &Own<CRecipientShop>, Step::kInit},
    {"class CRecipientShopBean", &Own<CRecipientShopBean>, Step::kInit},
    {"class NDisplay::CRecipientDiamondShop", &Own<NDisplay::CRecipientDiamondShop>, Step::kInit},
    {"class CRecipientShopProp", &Own<CRecipientShopProp>, Step::kInit},
    {"class CRecipientShopRound", &Own<CRecipientShopRound>, Step::kInit},
    {"class CRecipientShopDiamondWebView", &Own<CRecipientShopDiamondWebView>, Step::kInit},
    {"class CRecipientShopTips", &Own<CRecipientShopTips>, Step::kInit},
    {"class CRecipientExchangePersonInfor", &Own<CRecipientExchangePersonInfor>, Step::kInit},
    {"class NDisplay::CRecipientOuterMainMarquee", &Own<NDisplay::CRecipientOuterMainMarquee>, Step::kInit},
    {"class NDisplay::CRecipientCommonTips", &Own<NDisplay::CRecipientCommonTips>, Step::kInit},
    {"class NDisplay::CRecipientGetReward", &Own<NDisplay::CRecipientGetReward>, Step::kInit},
    {"class NDisplay::CRecipientMissionReward", &Own<NDisplay::CRecipientMissionReward>, Step::kInit},
    {"class NDisplay::CRecipientRoleShop", &Own<NDisplay::CRecipientRoleShop>, Step::kInit},
    {"class CRecipientMission", &Own<CRecipientMission>, Step::kInit},
    {"class NDisplay::CRecipientRetention", &Own<NDisplay::CRecipientRetention>, Step::kInit},
    {"class NDisplay::CRecipientTreasurePackage", &Own<NDisplay::CRecipientTreasurePackage>, Step::kInit},
    {"class NDisplay::CRecipientOuterWaitingDownload", &Own<NDisplay::CRecipientOuterWaitingDownload>, Step::kInit},
    {"class NDisplay::CRecipientOuterFeedBack", &Own<NDisplay::CRecipientOuterFeedBack>, Step::kInit},
    {"class NDisplay::CRecipientSetting", &Own<NDisplay::CRecipientSetting>, Step::kInit},
    {"class NDisplay::CRecipientRVQTicketActivate", &Own<NDisplay::CRecipientRVQTicketActivate>, Step::kInit},
    {"class NDisplay::CRecipientCompetitiveGuide", &Own<NDisplay::CRecipientCompetitiveGuide>, Step::kInit},
    {"class CRecipientPictureNotice", &Own<CRecipientPictureNotice>, Step::kInit},
    {"class CRecipientOuterRank", &Own<CRecipientOuterRank>, Step::kInit},
    {"class CRecipientOuterFightRank", &Own<CRecipientOuterFightRank>, Step::kInit},
    {"class NDisplay::CRecipientOuterFightRecord", &Own<NDisplay::CRecipientOuterFightRecord>, Step::kInit},
    {"class LMLastWeekRankManager", &Own<LMLastWeekRankManager>, Step::kInit},
    {"class CRecipientXunBao", &Own<CRecipientXunBao>, Step::kInit},
    {"class RecipientBackGroundShop", &Own<RecipientBackGroundShop>, Step::kInit},
    {"class CRecipientActivityCenter", &Own<CRecipientActivityCenter>, Step::kInit},
    {"class NDisplay::CRecipientOuterEnterRoomLoading", &Own<NDisplay::CRecipientOuterEnterRoomLoading>, Step::kInit},
    {"class CRecipientCommondNotify", &Own<CRecipientCommondNotify>, Step::kInit},
    {"class NDisplay::CRecipientCompetitiveFinal", &Own<NDisplay::CRecipientCompetitiveFinal>, Step::kInit},
    {"class CRecipientAvatarLevelUp", &Own<CRecipientAvatarLevelUp>, Step::kInit},
    {"class NDisplay::CRecipientHeartPurchase", &Own<NDisplay::CRecipientHeartPurchase>, Step::kInit},
    {"class NDisplay::CRecipientOuterAll", &Own<NDisplay::CRecipientOuterAll>, Step::kInit},
    {"class CRecipientMail", &Own<CRecipientMail>, Step::kInit},
    {"class NDisplay::CRecipientMailDetail", &Own<NDisplay::CRecipientMailDetail>, Step::kInit},
    {"class CRecipientPingoShare", &Own<CRecipientPingoShare>, Step::kInit},
    {"class CRecipientCommonShare", &Own<CRecipientCommonShare>, Step::kInit},
    {"class NDisplay::RecipientMatchRealNameView", &Own<NDisplay::RecipientMatchRealNameView>, Step::kInit},
    {"class NDisplay::RecipientMatchRealNameConfirmationDialog",
     &Own<NDisplay::RecipientMatchRealNameConfirmationDialog>, Step::kInit},
    {"class RecipientRVQNewbieGuide", &Own<RecipientRVQNewbieGuide>, Step::kInit},
    {"class NDisplay::CRecipientUserInfo", &Own<NDisplay::CRecipientUserInfo>, Step::kInit},
    {"class CRecipientWelfareNewbieGuide", &Own<CRecipientWelfareNewbieGuide>, Step::kInit},
    {"class NDisplay::CRecipientVerUpdateIllustration", &Own<NDisplay::CRecipientVerUpdateIllustration>, Step::kInit},
    {"class RecipientShopBuyChecker", &Own<RecipientShopBuyChecker>, Step::kInit},
    {"class CRecipientBankruptCare", &Own<CRecipientBankruptCare>, Step::kInit},
    {"class NDisplay::CRecipientRewardDropAni", &Own<NDisplay::CRecipientRewardDropAni>, Step::kInit},
    {"class NDisplay::CRecipientFightDuanReward", &Own<NDisplay::CRecipientFightDuanReward>, Step::kInit},
    {"class NDisplay::CRecipientRewardFightSeason", &Own<NDisplay::CRecipientRewardFightSeason>, Step::kInit},
    {"class NDisplay::CRecipientInheritanceFightDuan", &Own<NDisplay::CRecipientInheritanceFightDuan>, Step::kInit},
    {"class NDisplay::CRecipientNewbieMask", &Own<NDisplay::CRecipientNewbieMask>, Step::kInit},
    {"class NDisplay::CRecipientFightUpStarStrategy", &Own<NDisplay::CRecipientFightUpStarStrategy>, Step::kInit},
    {"class CRecipientFightShare", &Own<CRecipientFightShare>, Step::kInit},
    {"class NDisplay::CRecipientWelfareMissionPoupup", &Own<NDisplay::CRecipientWelfareMissionPoupup>, Step::kWelfare},
    {"class NDisplay::CRecipientWelfare", &Own<NDisplay::CRecipientWelfare>, Step::kWelfare},
    {"class NDisplay::CRecipientWelfareMarquee", &Own<NDisplay::CRecipientWelfareMarquee>, Step::kWelfare},
    {"class NDisplay::CRecipientWelfareExchangeDetail", &Own<NDisplay::CRecipientWelfareExchangeDetail>,
     Step::kWelfare},
    {"class NDisplay::CRecipientWelfareDuobaoDetail", &Own<NDisplay::CRecipientWelfareDuobaoDetail>, Step::kWelfare},
    {"class NDisplay::CRecipientWelfareLotteryCode", &Own<NDisplay::CRecipientWelfareLotteryCode>, Step::kWelfare},
    {"class NDisplay::CRecipientWelfareReward", &Own<NDisplay::CRecipientWelfareReward>, Step::kWelfare},
    {"class NDisplay::CRecipientWelfareWeeklyReport", &Own<NDisplay::CRecipientWelfareWeeklyReport>, Step::kWelfare},
    {"class NDisplay::LMSelectPlaySession", &Own<NDisplay::LMSelectPlaySession>, Step::kFirstEnter},
    {"class NDisplay::LMSelectPlayRoomNew", &Own<NDisplay::LMSelectPlayRoomNew>, Step::kFirstEnter},
    {"class NDisplay::CRecipientOuterMatchView", &Own<NDisplay::CRecipientOuterMatchView>, Step::kFirstEnter},
    {"class NDisplay::LMSelectPlayCompetitive", &Own<NDisplay::LMSelectPlayCompetitive>, Step::kFirstEnter},
    {"class NDisplay::CRecipientCompetitiveNewbie", &Own<NDisplay::CRecipientCompetitiveNewbie>, Step::kFirstEnter},
};

}  // namespace

// Hands out the table itself, not a copy: the pointer leads to static storage, stays valid for the
// whole run and must not be freed. The array has no end marker, so a caller that walks it needs
// the count; valid indexes are 0 to 74.
const Entry* entries(size_t* pCount) {
  // pCount may be null for a caller that wants only the rows. The count is the array's size in
  // bytes divided by that of one row, so it follows the table when rows come or go: with 24-byte
  // rows, usual on 64-bit builds, 1800 / 24 gives 75. This works because kEntries is a real array
  // here; on a pointer the same expression would be wrong.
  if (pCount) *pCount = sizeof kEntries / sizeof kEntries[0];
  return kEntries;
}

// Walks the whole table once per call and builds the rows of one step. The lobby scene's init asks
// for kInit and then kWelfare, its onFirstEnter for kFirstEnter, so the complete set takes three
// calls. No record is kept of what was built before: a second call with the same step adds a
// second set, so call it once per step and provider. pProvider must not be null, as it is
// dereferenced for each row made.
int createStep(NDisplay::CProvider* pProvider, Step step) {
  // The guide panels the lobby's recipients ask the display services for.
  commonguide::InstallGuidePanels();
  // The panels are installed ahead of the loop so that they are in place when the first
  // recipient's init runs. The installation is repeated on each call, whatever the step, so it has
  // to tolerate being run again.
  int made = 0;
  for (const Entry& entry : kEntries) {
    // Skipping a row, rather than stopping at the first one of another step, keeps the result
    // right even if steps are mixed in the table. For kWelfare the first 62 rows are passed over,
    // the next 8 are built and the last 5 are passed over again.
    if (entry.step != step) continue;
    // The name is passed for creators like Plain, which give it to the object they make; those
    // from Own ignore it.
    NDisplay::CRecipient* recipient = entry.create(entry.className);
    // init comes before addRecipient, so a recipient sets itself up before this loop has listed
    // it, with the earlier rows already added. LMSelectPlayMode, the second row, is initialised
    // after CRecipientQuickSelect has joined the list. Swapping the two calls or moving a row
    // changes what init can find through the provider.
    recipient->init(pProvider);
    // From here the recipient is reached through the provider's list: this function keeps no
    // pointer and deletes nothing. The lobby scene empties the list with clearRecipientList in its
    // destructor.
    pProvider->addRecipient(recipient);
    ++made;
  }
  // Counts this call's rows only: 62 for kInit, 8 for kWelfare, 5 for kFirstEnter. The lobby scene
  // ignores the result.
  return made;
}

}  // namespace LobbyRecipients
