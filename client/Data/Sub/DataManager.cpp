// The data store: creation and destruction of its records in their fixed order, the seat
// model and the play-mode families.
#include "Data/Sub/DataManager.h"
#include "Data/DataContext.h"

#include "Data/Source/CardManager.h"

#include <initializer_list>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/GameUpdateData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/LastWeekRankData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PingoShareData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/SystemData.h"
#include "Data/Sub/ViewSeatUserData.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Data/Sub/WelfareRecommendData.h"
#include "Data/Sub/WelfareWeeklyReportData.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamBuff.h"

namespace {

// One pointer serves the whole process and not one store, so a trace can be set before the first
// store is built and hears of its very first record.
LMDataManager::RecordTrace g_recordTrace = nullptr;

// Creates a record into its owner and tells the trace.
template <typename T>
void Create(std::unique_ptr<T>& owner, const char* name) {
  // The record is fully built before the trace hears of it, so a constructor that throws is not
  // reported as created.
  owner = std::make_unique<T>();
  if (g_recordTrace) g_recordTrace(name, true);
}

// Reports a record only after it is gone, and an owner that is already empty reports nothing. T
// must be a complete type here, which is why the record headers are included above while the class
// header only forward-declares them.
template <typename T>
void Destroy(std::unique_ptr<T>& owner, const char* name) {
  if (!owner) return;
  owner.reset();
  if (g_recordTrace) g_recordTrace(name, false);
}

bool OneOf(int value, std::initializer_list<int> set) {
  for (int v : set) {
    if (v == value) return true;
  }
  return false;
}

// Punishment type that forbids the welfare exchange, the draw and daily rewards.
constexpr int16_t kSeverePunishType = 7;

}  // namespace

// Takes effect from the next creation or destruction; records that already exist are not reported
// again.
void LMDataManager::SetRecordTrace(RecordTrace trace) { g_recordTrace = trace; }

LMDataManager* LMDataManager::GetInstancePtr() { return DataSlot<LMDataManager>::Get(); }

// The order of these calls sets the creation order, because the owners start out null whatever
// their order of declaration. Every owner must be filled here, since the getters hand out the raw
// pointer without a check.
LMDataManager::LMDataManager() {
  Create(m_pEmptyPlayer, "EmptyPlayer");
  Create(m_pCardManager, "CardManager");
  Create(m_pGameUpdateData, "GameUpdateData");
  m_vecPlayerData.reserve(kSeatCount);
  // The index becomes the view chair, so the seats are appended in the order 0, 1, 2 and must
  // never be reordered afterwards.
  for (int seat = 0; seat < kSeatCount; ++seat) {
    m_vecPlayerData.push_back(std::make_unique<LMPlayerData>());
    if (g_recordTrace) g_recordTrace("Seat", true);
  }
  Create(m_pOuterGameData, "OuterGameData");
  Create(m_pViewSeatUserData, "ViewSeatUserData");
  Create(m_pRoundData, "RoundData");
  Create(m_pMailData, "MailData");
  Create(m_pLoginInfoData, "LoginInfoData");
  Create(m_pDateInfoData, "DateInfoData");
  Create(m_pChallengeData, "ChallengeData");
  Create(m_pCompetitiveData, "CompetitiveData");
  Create(m_pInGameUserData, "InGameUserData");
  Create(m_pAdvertList, "AdvertList");
  Create(m_pSystemData, "SystemData");
  Create(m_pPingoShareData, "PingoShareData");
  Create(m_pLastWeekRankData, "LastWeekRankData");
  // This record alone is also put through its reset before anyone can read it.
  m_pLastWeekRankData->reset();
  Create(m_pWelfareDuobaoData, "WelfareDuobaoData");
  Create(m_pWelfareDuobaoRecordData, "WelfareDuobaoRecordData");
  Create(m_pWelfareRecommendData, "WelfareRecommendData");
  Create(m_pWelfareDuobaoLuckyPlayerData, "WelfareDuobaoLuckyPlayerData");
  Create(m_pWelfareLotteryCodeData, "WelfareLotteryCodeData");
  Create(m_pWelfareDuobaoAward, "WelfareDuobaoAward");
  Create(m_pSmallRecord, "SmallRecord");
  Create(m_pWelfareWeeklyReportData, "WelfareWeeklyReportData");
  Create(m_pBankruptCareInfoManager, "BankruptCareInfoManager");
}

// Releases everything by hand, so the order is the one written here and neither the reverse of
// creation nor that of declaration: the seats go first, and LastWeekRankData goes after the
// lottery codes although it was created before them. A new record needs a line both here and in
// the constructor, or the trace shows it only half.
LMDataManager::~LMDataManager() {
  for (auto& seat : m_vecPlayerData) {
    // Each seat is released on its own so that the trace can report it once it is gone; the clear
    // below then drops the empty owners.
    seat.reset();
    if (g_recordTrace) g_recordTrace("Seat", false);
  }
  m_vecPlayerData.clear();
  Destroy(m_pEmptyPlayer, "EmptyPlayer");
  Destroy(m_pCardManager, "CardManager");
  Destroy(m_pOuterGameData, "OuterGameData");
  Destroy(m_pGameUpdateData, "GameUpdateData");
  Destroy(m_pViewSeatUserData, "ViewSeatUserData");
  Destroy(m_pRoundData, "RoundData");
  Destroy(m_pMailData, "MailData");
  Destroy(m_pLoginInfoData, "LoginInfoData");
  Destroy(m_pDateInfoData, "DateInfoData");
  Destroy(m_pChallengeData, "ChallengeData");
  Destroy(m_pCompetitiveData, "CompetitiveData");
  Destroy(m_pInGameUserData, "InGameUserData");
  Destroy(m_pAdvertList, "AdvertList");
  Destroy(m_pSystemData, "SystemData");
  Destroy(m_pPingoShareData, "PingoShareData");
  Destroy(m_pWelfareDuobaoData, "WelfareDuobaoData");
  Destroy(m_pWelfareDuobaoRecordData, "WelfareDuobaoRecordData");
  Destroy(m_pWelfareRecommendData, "WelfareRecommendData");
  Destroy(m_pWelfareDuobaoLuckyPlayerData, "WelfareDuobaoLuckyPlayerData");
  Destroy(m_pWelfareLotteryCodeData, "WelfareLotteryCodeData");
  Destroy(m_pLastWeekRankData, "LastWeekRankData");
  Destroy(m_pWelfareDuobaoAward, "WelfareDuobaoAward");
  Destroy(m_pSmallRecord, "SmallRecord");
  Destroy(m_pWelfareWeeklyReportData, "WelfareWeeklyReportData");
  Destroy(m_pBankruptCareInfoManager, "BankruptCareInfoManager");
  // Notifications nobody took any more go with the store.
  m_vecClientCommandParams.clear();
  m_vecCallPlayerParams.clear();
}

// View chair 0 is in range for the whole life of a built store, so this gives a real seat and not
// the empty record.
LMPlayerData* LMDataManager::GetSelfPlayer() const { return GetPlayerDataByViewChair(0); }

// A miss still gives a record, so callers may dereference the result without a check. That record
// is shared and writable: a value written to it would show up at every later miss.
LMPlayerData* LMDataManager::GetPlayerDataByViewChair(int8_t viewChair) const {
  if (viewChair < 0 || static_cast<size_t>(viewChair) >= m_vecPlayerData.size()) {
    return m_pEmptyPlayer.get();
  }
  return m_vecPlayerData[static_cast<size_t>(viewChair)].get();
}

// Compares the server chair stored in the seat and not the seat's index: if view chair 2 holds
// server chair 0, asking for 0 gives view chair 2. There is no range check, so a negative chair
// matches a seat that stores the same value.
LMPlayerData* LMDataManager::GetPlayerDataByChair(int8_t chair) const {
  for (const auto& seat : m_vecPlayerData) {
    if (seat->m_cChair == chair) return seat.get();
  }
  return m_pEmptyPlayer.get();
}

// Unlike the look-ups by chair, a miss gives null and the caller must check for it. A uin of 0 is
// not refused: it finds the first seat that has no uin.
LMPlayerData* LMDataManager::GetPlayerDataByUin(uint32_t uin) const {
  for (const auto& seat : m_vecPlayerData) {
    if (seat->m_uUin == uin) return seat.get();
  }
  return nullptr;
}

LMPlayerData* LMDataManager::GetPlayerDataByID(int32_t id) const {
  for (const auto& seat : m_vecPlayerData) {
    if (seat->m_iPlayerID == id) return seat.get();
  }
  return nullptr;
}

// Counts the seats and not the people in them, so it gives 3 even at an empty table.
int LMDataManager::GetPlayerCount() const { return static_cast<int>(m_vecPlayerData.size()); }

int LMDataManager::GetValidPlayerCount() const {
  int count = 0;
  for (int8_t viewChair = 0; viewChair < kSeatCount; ++viewChair) {
    if (GetPlayerDataByViewChair(viewChair)->m_uUin != 0) ++count;
  }
  return count;
}

namespace {

// States 2, 3 and 4 are enough by themselves, even with a uin of 0. In another state both other
// conditions must hold: with a uin, server chair 0 counts as seated and -1 does not.
bool IsSeatOnTable(const LMPlayerData& player) {
  if (player.m_nPlayerState == 2 || player.m_nPlayerState == 3 || player.m_nPlayerState == 4) {
    return true;
  }
  return player.m_uUin != 0 && player.m_cChair >= 0;
}

}  // namespace

// The look-up gives no null, so the dereference holds for any argument; a chair out of range is
// judged by the fields of the empty record.
bool LMDataManager::IsPlayerOnTable(int8_t viewChair) const {
  return IsSeatOnTable(*GetPlayerDataByViewChair(viewChair));
}

bool LMDataManager::IsPlayerOnTableBySeatID(int8_t seat) const { return IsSeatOnTable(*GetPlayerDataByChair(seat)); }

// Can exceed GetValidPlayerCount, because a seat in state 2, 3 or 4 counts here without a uin.
int LMDataManager::GetPlayerOnTableCount() const {
  int count = 0;
  for (int8_t viewChair = 0; viewChair < kSeatCount; ++viewChair) {
    if (IsPlayerOnTable(viewChair)) ++count;
  }
  return count;
}

// Clearing all seats first keeps at most one lord. With view chair 1 the lord, a call with 2 moves
// the mark, and a call with -1 only removes it.
void LMDataManager::setPlayerLord(int8_t viewChair) {
  for (int8_t seat = 0; seat < kSeatCount; ++seat) {
    GetPlayerDataByViewChair(seat)->m_bLord = false;
  }
  // A lord at no seat leaves no seat the lord; the shared empty record is never marked.
  if (viewChair < 0 || viewChair >= kSeatCount) return;
  GetPlayerDataByViewChair(viewChair)->m_bLord = true;
}

void LMDataManager::ResetPrivateRoomPlayerData() {
  for (auto& seat : m_vecPlayerData) seat->ResetStatusInPrivateRoom();
}

// Writes the mode only when the scene is known. Callers must test the result first, because their
// initial 0 is itself a real mode, listed among the base modes.
bool LMDataManager::SceneModeOf(int sceneID, int32_t* playMode) const {
  const LMOneSceneData* scene = m_pOuterGameData->getSceneDataBySceneID(sceneID);
  if (!scene) return false;
  *playMode = scene->nPlayMode;
  return true;
}

// This list is exactly the global and the normal match modes together, so a new match mode has to
// be added both here and in one of those two.
bool LMDataManager::isMatchScene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && OneOf(mode, {2, 3, 6, 7, 22, 23, 29, 30});
}

bool LMDataManager::isGlobalMatchScene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && OneOf(mode, {6, 7, 23, 30});
}

bool LMDataManager::isNormalMatchScene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && OneOf(mode, {2, 3, 22, 29});
}

// Takes a play mode and not a scene id, so it also serves callers that have no scene at hand.
bool LMDataManager::isCompetitiveMode(int playMode) { return OneOf(playMode, {4, 5, 24, 27}); }

bool LMDataManager::isCompetitiveScene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && isCompetitiveMode(mode);
}

// The same modes that getModeCategory puts in category 4. The families overlap: 27 is also
// competitive, 29 and 30 are also match modes, and 26 is also a base mode.
bool LMDataManager::isCategory4Scene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && OneOf(mode, {26, 27, 29, 30, 31});
}

bool LMDataManager::isMode28Scene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && mode == 28;
}

// Holds one mode from each category of getModeCategory: 0 from the first, 1 from the second, 21
// from the third and 26 from the fourth.
bool LMDataManager::isBaseModeScene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && OneOf(mode, {0, 1, 21, 26});
}

bool LMDataManager::isWildScene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && OneOf(mode, {1, 3, 5, 7});
}

bool LMDataManager::isDoubleWildScene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && OneOf(mode, {21, 22, 23, 24});
}

// Everything outside the wild and double-wild lists, but only for a known scene. An unknown scene
// gives false here as well as in the two wild tests, so this is not simply their negation.
bool LMDataManager::isClassicRuleScene(int sceneID) const {
  int32_t mode = 0;
  return SceneModeOf(sceneID, &mode) && !OneOf(mode, {1, 3, 5, 7, 21, 22, 23, 24});
}

// An unknown scene gives 1, the same as a classic one; use isClassicRuleScene where the two must
// be told apart.
int LMDataManager::getSceneWildKind(int sceneID) const {
  int32_t mode = 0;
  if (!SceneModeOf(sceneID, &mode)) return 1;
  if (OneOf(mode, {1, 3, 5, 7})) return 2;
  if (OneOf(mode, {21, 22, 23, 24})) return 3;
  return 1;
}

// Works on the bare mode, so no scene has to be loaded. For example 28 gives 1, 25 gives 3 through
// the range test, 29 gives 4, and 10 or a negative mode falls through to 0.
int LMDataManager::getModeCategory(int playMode) {
  if (OneOf(playMode, {0, 2, 4, 6, 8, 28})) return 1;
  if (OneOf(playMode, {1, 3, 5, 7, 9})) return 2;
  if (playMode >= 21 && playMode <= 25) return 3;
  if (OneOf(playMode, {26, 27, 29, 30, 31})) return 4;
  return 0;
}

bool LMDataManager::isSelfSeverelyPunished() const { return GetSelfPlayer()->m_shPunishType == kSeverePunishType; }
