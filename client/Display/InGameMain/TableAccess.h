// What the table's recipients read alike: the data store and its parts, the scheduler, the own
// seat, and the names and numbers several recipients share (table messages, round sections,
// avatar actions, widget names). Defined once here, so that the folder's sources, compiled
// together in unity batches, do not each carry a copy.
#pragma once

class CCardManager;
class LMAvatarDeskManager;
class LMCompetitiveData;
class LMDataManager;
class LMInGameUserData;
class LMOuterGameData;
class LMPlayerData;
class LMRoundData;

namespace cocos2d {
class CCScheduler;
}

namespace NDisplay {

LMDataManager* store();
CCardManager* cards();
LMRoundData* round();
LMInGameUserData* inGame();
LMOuterGameData* outer();
LMCompetitiveData* ranked();
LMAvatarDeskManager* desk();
cocos2d::CCScheduler* scheduler();
// The own seat (view chair 0) and the seat at a view chair; null when no store is running.
LMPlayerData* self();
LMPlayerData* playerAt(int viewChair);
// Cards in the hand at a view chair, as the card manager counts them.
int handCount(int viewChair);
bool privateRoom();
// The in-game time type (match tables: the match's kind of clock).
int timeType();

// The table message that opens a round.
inline constexpr int kMsgGameStart = 101;
// The wild card's shape and level.
inline constexpr int kWildShape = 5;
inline constexpr int kWildLevel = 16;
// Round sections: cards are played, the result is shown.
inline constexpr int kSectionPlay = 7;
inline constexpr int kSectionResult = 8;
// Avatar actions at the desk.
inline constexpr int kAvatarNormalPlay = 7;
inline constexpr int kAvatarDispCard = 11;
inline constexpr int kAvatarGiveCard = 13;
// The card animation's event when the bottom cards are shown.
inline constexpr const char* kShowBottomCard = "LMCardAnimation_ShowBottomCard";
// Log line for a widget the layout lacks.
inline constexpr const char* kNoPointer = "null ptr! name=%s";
// The open-hand multiple's label and the lite-mode tips panel.
inline constexpr const char* kMingMulti = "CLab_MingMulti";
inline constexpr const char* kLiteTips = "Panel_qingdu";
// The shop's round-start kind.
inline constexpr int kShopRound = 2;
// The exit dialog's code of a forced leave.
inline constexpr int kCodeForcedLeave = 18;
// The share multiple shown before the server names one.
inline constexpr int kDefaultShareMultiple = 5;
// Where the result boards' effects are looked up, the second when the first lacks one.
inline constexpr const char* kEffectFolder = "image/CCB/CCBEffect/";
inline constexpr const char* kFallbackEffectFolder = "image/CCB/main_ccb/";

}  // namespace NDisplay
