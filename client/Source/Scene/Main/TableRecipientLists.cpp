// The table's recipient lists: one table of every panel with its place in each mode's list.
#include "Source/Scene/Main/TableRecipientLists.h"

#include <algorithm>
#include <cstring>

#include "ActivityCenter/Host/RecipientActivityCenter.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Display/CommonRecipient/CompetitiveFinal/RecipientCompetitiveFinal.h"
#include "Display/CommonRecipient/PersonalInfo/RecipientExchangePersonInfor.h"
#include "Display/CommonRecipient/PingoShare/RecipientCommonShare.h"
#include "Display/CommonRecipient/PingoShare/RecipientFightShare.h"
#include "Display/CommonRecipient/PingoShare/RecipientPingoShare.h"
#include "Display/CommonRecipient/RecipientCommonTips.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/Recipient.h"
#include "Display/CommonRecipient/RecipientBankruptCare.h"
#include "Display/CommonRecipient/RecipientCommondNotify.h"
#include "Display/CommonRecipient/RecipientFightUpStarStrategy.h"
#include "Display/CommonRecipient/RecipientGetReward.h"
#include "Display/CommonRecipient/RecipientHeartPurchase.h"
#include "Display/CommonRecipient/RecipientMissionReward.h"
#include "Display/CommonRecipient/RecipientNewbieMask.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "Display/CommonRecipient/RecipientOuterFeedBack.h"
#include "Display/CommonRecipient/RecipientRemindWare.h"
#include "Display/CommonRecipient/RecipientRetention.h"
#include "Display/CommonRecipient/RecipientRewardDropAni.h"
#include "Display/CommonRecipient/RecipientSetting.h"
#include "Display/CommonRecipient/RecipientTest.h"
#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "Display/CommonRecipient/RecipientWelfareReward.h"
#include "Display/CommonRecipient/RecipientBackGroundShop.h"
#include "Display/CommonRecipient/Shop/RecipientDiamondShop.h"
#include "Display/CommonRecipient/Shop/RecipientRoleShop.h"
#include "Display/CommonRecipient/Shop/RecipientRoundQuickBuy.h"
#include "Display/CommonRecipient/Shop/RecipientShop.h"
#include "Display/CommonRecipient/Shop/RecipientShopBuyChecker.h"
#include "Display/CommonRecipient/Shop/RecipientShopDiamondWebView.h"
#include "Display/CommonRecipient/Shop/RecipientShopRound.h"
#include "Display/CommonRecipient/Shop/RecipientShopTips.h"
#include "Display/CommonRecipient/Shop/ShopGoodsTab.h"
#include "Display/InGameMain/Marquee/RecipientInnerMarqueeBase.h"
#include "Display/InGameMain/RecipientAvatarAtDesk.h"
#include "Display/InGameMain/RecipientBeneath.h"
#include "Display/InGameMain/RecipientBeneathBar.h"
#include "Display/InGameMain/RecipientBeneathBarCompetitive.h"
#include "Display/InGameMain/RecipientBottomBarCompetitive.h"
#include "Display/InGameMain/RecipientBottomBarModes.h"
#include "Display/InGameMain/RecipientBubble.h"
#include "Display/InGameMain/RecipientCamplain.h"
#include "Display/InGameMain/RecipientChallengeFinal.h"
#include "Display/InGameMain/RecipientChallengeTips.h"
#include "Display/InGameMain/RecipientChat.h"
#include "Display/InGameMain/RecipientChooseWild.h"
#include "Display/InGameMain/RecipientCompetitiveNewbie.h"
#include "Display/InGameMain/RecipientDealCompetitive.h"
#include "Display/InGameMain/RecipientGiveCompetitive.h"
#include "Display/InGameMain/RecipientInGameNewbieTipsNormal.h"
#include "Display/InGameMain/RecipientInRoom.h"
#include "Display/InGameMain/RecipientInRoomChallenge.h"
#include "Display/InGameMain/RecipientInRoomCompetitive.h"
#include "Display/InGameMain/RecipientMatchEnroll.h"
#include "Display/InGameMain/RecipientMultiUp.h"
#include "Display/InGameMain/RecipientOrderEx.h"
#include "Display/InGameMain/RecipientPersonalInfoInner.h"
#include "Display/InGameMain/RecipientPlayerCards.h"
#include "Display/InGameMain/RecipientPlayerInfo.h"
#include "Display/InGameMain/RecipientPlayerLevelUp.h"
#include "Display/InGameMain/RecipientReplay.h"
#include "Display/InGameMain/RecipientResultBankrupt.h"
#include "Display/InGameMain/RecipientResultChallenge.h"
#include "Display/InGameMain/RecipientResultCompetitive.h"
#include "Display/InGameMain/RecipientResultNormal.h"
#include "Display/InGameMain/RecipientShowWild.h"
#include "Display/InGameMain/RecipientSkillCompetitive.h"
#include "Display/InGameMain/RecipientSkillDog.h"
#include "Display/InGameMain/RecipientSkillPigAlchemy.h"
#include "Display/InGameMain/RecipientSpendTicket.h"
#include "Display/InGameMain/RecipientStartGameBtnGroup.h"
#include "Display/InGameMain/RecipientTextFlash.h"
#include "Display/InGameMain/RecipientTopTotalTimer.h"
#include "Display/InGameMain/RecipientWidgetBankrupt.h"
#include "Display/InGameMain/RecipientWidgetChallenge.h"
#include "Display/InGameMain/RecipientWidgetCompetitive.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Provider.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "Display/OuterMain/MatchView/RecipientMatchRealNameConfirmationDialog.h"
#include "Display/OuterMain/MatchView/RecipientMatchRealNameView.h"
#include "Display/OuterMain/Xunbao/RecipientXunBao.h"
#include "Source/Scene/Chat/RecipientInteractiveEmoji.h"
#include "Source/Scene/Mail/RecipientMail.h"
#include "Source/Scene/Mail/RecipientMailDetail.h"
#include "Source/Panel/Mission/RecipientMission.h"

namespace tablerecipients {
namespace {

using NDisplay::CRecipient;

struct TableRow {
  const char* name;
  CRecipient* (*make)();
  // The place in the normal, bankrupt, challenge and ranked lists; 0: not in that list.
  int place[4];
};

// The column of each mode in TableRow::place.
int ModeColumn(GameSceneMode mode) {
  switch (mode) {
    case GameSceneMode::Normal: return 0;
    case GameSceneMode::Bankrupt: return 1;
    case GameSceneMode::Challenge: return 2;
    default: return 3;
  }
}

template <class T>
CRecipient* MakeRecipient() {
  return new T();
}

CRecipient* MakeNormalMarquee() { return NDisplay::CRecipientInnerMarqueeBase::makeForTable(false, false); }
CRecipient* MakeChallengeMarquee() { return NDisplay::CRecipientInnerMarqueeBase::makeForTable(false, true); }
CRecipient* MakeRankedMarquee() { return NDisplay::CRecipientInnerMarqueeBase::makeForTable(true, false); }

#define LM_BUILT(cls) "class NDisplay::" #cls, &MakeRecipient<NDisplay::cls>

constexpr const char* kTestPanel = "class NDisplay::CRecipientTest";
constexpr const char* kOrder = "class NDisplay::CRecipientOrder";
constexpr const char* kOrderEx = "class NDisplay::CRecipientOrderEx";

// Every panel of the table, with its places (normal, bankrupt, challenge, ranked).
const TableRow kTableRows[] = {
    {LM_BUILT(CRecipientBeneathBar), {1, 1, 1, 1}},
    {LM_BUILT(CRecipientMatchEnroll), {0, 0, 2, 0}},
    {LM_BUILT(CRecipientWidgetChallenge), {0, 0, 3, 0}},
    {LM_BUILT(CRecipientResultChallenge), {0, 0, 4, 0}},
    {LM_BUILT(CRecipientBottomBarChallenge), {0, 0, 5, 0}},
    {LM_BUILT(CRecipientResultBankrupt), {0, 2, 0, 0}},
    {LM_BUILT(CRecipientResultNormal), {2, 0, 0, 0}},
    {LM_BUILT(CRecipientStartGameBtnGroup), {3, 3, 0, 0}},
    {LM_BUILT(CRecipientBottomBarBankrupt), {0, 4, 0, 0}},
    {LM_BUILT(CRecipientWidgetBankrupt), {0, 5, 0, 0}},
    {LM_BUILT(CRecipientBottomBar), {4, 0, 0, 0}},
    {LM_BUILT(CRecipientChat), {5, 6, 6, 28}},
    {LM_BUILT(CRecipientChallengeFinal), {0, 0, 7, 0}},
    {LM_BUILT(CRecipientChallengeTips), {0, 0, 8, 0}},
    {LM_BUILT(CRecipientPlayerInfoChallenge), {0, 0, 9, 0}},
    {LM_BUILT(CRecipientPlayerInfoBankrupt), {0, 7, 0, 0}},
    {LM_BUILT(CRecipientPlayerInfo), {6, 0, 0, 2}},
    {LM_BUILT(CRecipientTextFlash), {7, 8, 10, 3}},
    {LM_BUILT(CRecipientInRoomChallenge), {0, 0, 11, 0}},
    {LM_BUILT(CRecipientRemindWare), {8, 9, 12, 4}},
    {LM_BUILT(CRecipientPlayerCards), {9, 10, 13, 5}},
    {LM_BUILT(CRecipientAvatarAtDesk), {10, 11, 14, 6}},
    {LM_BUILT(CRecipientOperating), {11, 12, 15, 29}},
    {LM_BUILT(CRecipientResultCompetitive), {0, 0, 0, 30}},
    {"class CRecipientShop", &MakeRecipient<CRecipientShop>, {12, 13, 16, 7}},
    {"class CRecipientShopBean", &MakeRecipient<CRecipientShopBean>, {13, 14, 17, 8}},
    {LM_BUILT(CRecipientDiamondShop), {14, 15, 18, 9}},
    {"class CRecipientShopProp", &MakeRecipient<CRecipientShopProp>, {15, 16, 19, 10}},
    {"class CRecipientShopRound", &MakeRecipient<CRecipientShopRound>, {16, 17, 20, 11}},
    {LM_BUILT(CRecipientRoundQuickBuy), {17, 18, 21, 12}},
    {"class CRecipientShopDiamondWebView", &MakeRecipient<CRecipientShopDiamondWebView>, {18, 19, 22, 13}},
    {"class CRecipientShopTips", &MakeRecipient<CRecipientShopTips>, {19, 20, 23, 14}},
    {LM_BUILT(CRecipientRoleShop), {20, 21, 24, 15}},
    {"class CRecipientExchangePersonInfor", &MakeRecipient<CRecipientExchangePersonInfor>, {21, 22, 25, 16}},
    {"class CRecipientMission", &MakeRecipient<CRecipientMission>, {22, 23, 27, 17}},
    {LM_BUILT(CRecipientRetention), {23, 24, 28, 18}},
    {LM_BUILT(CRecipientSpendTicket), {24, 25, 0, 19}},
    {LM_BUILT(CRecipientTreasurePackage), {25, 26, 29, 20}},
    {LM_BUILT(CRecipientGetReward), {26, 27, 30, 21}},
    {LM_BUILT(CRecipientMissionReward), {27, 28, 31, 22}},
    {LM_BUILT(CRecipientSetting), {28, 29, 32, 23}},
    {LM_BUILT(CRecipientCamplain), {29, 30, 33, 24}},
    {LM_BUILT(CRecipientCommonTips), {30, 31, 26, 25}},
    {LM_BUILT(CRecipientOuterFeedBack), {31, 32, 34, 26}},
    {LM_BUILT(CRecipientBottomBarCompetitive), {0, 0, 0, 27}},
    {LM_BUILT(CRecipientChooseWild), {32, 33, 35, 31}},
    {LM_BUILT(CRecipientInRoom), {33, 34, 36, 32}},
    {LM_BUILT(CRecipientBubble), {34, 35, 37, 33}},
    {LM_BUILT(CRecipientDeal), {35, 36, 38, 0}},
    {LM_BUILT(CRecipientOrder), {36, 37, 39, 34}},
    {LM_BUILT(CRecipientOrderEx), {0, 0, 40, 0}},
    {LM_BUILT(CRecipientBeneath), {37, 38, 41, 35}},
    {LM_BUILT(CRecipientMultiUp), {38, 39, 42, 36}},
    {LM_BUILT(CRecipientShowWild), {39, 40, 43, 37}},
    {LM_BUILT(CRecipientStartGameBtnCompetitive), {0, 0, 0, 38}},
    {LM_BUILT(CRecipientDealCompetitive), {0, 0, 0, 39}},
    {LM_BUILT(CRecipientGiveCompetitive), {0, 0, 0, 40}},
    {LM_BUILT(CRecipientBeneathBarCompetitive), {0, 0, 0, 41}},
    {LM_BUILT(CRecipientGive), {40, 41, 44, 0}},
    {LM_BUILT(CRecipientReplay), {41, 42, 45, 42}},
    {"class CRecipientXunBao", &MakeRecipient<CRecipientXunBao>, {42, 43, 46, 43}},
    {LM_BUILT(CRecipientSkillCompetitive), {0, 0, 0, 44}},
    {LM_BUILT(CRecipientSkillDog), {0, 0, 0, 45}},
    {LM_BUILT(CRecipientSkillPigXRayEye), {0, 0, 0, 46}},
    {LM_BUILT(CRecipientSkillPigAlchemy), {0, 0, 0, 47}},
    {LM_BUILT(CRecipientWidgetCompetitive), {0, 0, 0, 48}},
    {"class RecipientBackGroundShop", &MakeRecipient<RecipientBackGroundShop>, {43, 44, 47, 49}},
    {"class CRecipientActivityCenter", &MakeRecipient<CRecipientActivityCenter>, {44, 45, 48, 50}},
    {"class CRecipientCommondNotify", &MakeRecipient<CRecipientCommondNotify>, {45, 46, 49, 51}},
    {LM_BUILT(CRecipientCompetitiveFinal), {0, 0, 0, 52}},
    {LM_BUILT(CRecipientPersonalInfoInner), {46, 47, 50, 53}},
    {LM_BUILT(CRecipientInRoomCompetitive), {0, 0, 0, 54}},
    {"class CRecipientMail", &MakeRecipient<CRecipientMail>, {47, 48, 51, 55}},
    {LM_BUILT(CRecipientMailDetail), {48, 49, 52, 56}},
    {"class CRecipientAvatarLevelUp", &MakeRecipient<CRecipientAvatarLevelUp>, {49, 50, 53, 57}},
    {LM_BUILT(CRecipientPlayerLevelUp), {50, 51, 54, 58}},
    {LM_BUILT(CRecipientInteractiveEmoji), {51, 52, 55, 59}},
    {"class CRecipientPingoShare", &MakeRecipient<CRecipientPingoShare>, {52, 53, 56, 60}},
    {"class CRecipientCommonShare", &MakeRecipient<CRecipientCommonShare>, {53, 54, 57, 61}},
    {LM_BUILT(RecipientMatchRealNameView), {54, 55, 58, 62}},
    {LM_BUILT(RecipientMatchRealNameConfirmationDialog), {55, 56, 59, 63}},
    {LM_BUILT(CRecipientInGameNewbieTipsNormal), {56, 57, 60, 64}},
    {"class NDisplay::CRecipientInnerCompetitiveMarquee", &MakeRankedMarquee, {0, 0, 0, 65}},
    {"class NDisplay::CRecipientInnerChallengeMarquee", &MakeChallengeMarquee, {0, 0, 61, 0}},
    {"class NDisplay::CRecipientInnerNormalMarquee", &MakeNormalMarquee, {57, 58, 0, 0}},
    {LM_BUILT(CRecipientWelfareReward), {58, 59, 62, 66}},
    {"class RecipientShopBuyChecker", &MakeRecipient<RecipientShopBuyChecker>, {59, 60, 63, 67}},
    {"class CRecipientBankruptCare", &MakeRecipient<CRecipientBankruptCare>, {60, 61, 64, 68}},
    {LM_BUILT(CRecipientRewardDropAni), {61, 0, 65, 69}},
    {LM_BUILT(CRecipientCompetitiveNewbie), {0, 0, 0, 70}},
    {LM_BUILT(CRecipientNewbieMask), {0, 0, 0, 71}},
    {LM_BUILT(CRecipientFightUpStarStrategy), {0, 0, 0, 72}},
    {"class CRecipientFightShare", &MakeRecipient<CRecipientFightShare>, {0, 0, 0, 73}},
    {LM_BUILT(CRecipientHeartPurchase), {0, 0, 0, 74}},
    {LM_BUILT(CRecipientTopTotalTimer), {62, 62, 66, 75}},
    {kTestPanel, &MakeRecipient<NDisplay::CRecipientTest>, {63, 63, 67, 76}},
};

#undef LM_BUILT

// Whether the row is made at this table now (the two entries that depend on run-time state).
bool RowWanted(const TableRow& row, GameSceneMode mode) {
  if (std::strcmp(row.name, kTestPanel) == 0) {
    NLogic::IClientTestKeys* keys = nullptr;
    return fetchLogicBehavior(&keys) && keys->hasClientTestKey("TestUI");
  }
  const bool bOrder = std::strcmp(row.name, kOrder) == 0;
  const bool bOrderEx = std::strcmp(row.name, kOrderEx) == 0;
  if (mode == GameSceneMode::Challenge && (bOrder || bOrderEx)) {
    const bool bPoints = LMDataManager::GetInstancePtr()->getInGameUserData()->getOrderType() != 0;
    return bOrderEx == bPoints;
  }
  return true;
}

}  // namespace

void addModeRecipients(NDisplay::CProvider* pProvider, GameSceneMode mode) {
  const int column = ModeColumn(mode);
  std::vector<const TableRow*> list;
  for (const TableRow& row : kTableRows)
    if (row.place[column] != 0) list.push_back(&row);
  std::sort(list.begin(), list.end(),
            [column](const TableRow* a, const TableRow* b) { return a->place[column] < b->place[column]; });
  for (const TableRow* row : list) {
    if (!RowWanted(*row, mode)) continue;
    CRecipient* recipient = row->make();
    recipient->init(pProvider);
    pProvider->addRecipient(recipient);
  }
}

}  // namespace tablerecipients
