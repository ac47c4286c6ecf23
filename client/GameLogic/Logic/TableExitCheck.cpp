// The table exit check: a round in play blocks leaving everywhere; in match scenes the
// player's enrolment does too.
#include "GameLogic/Logic/TableExitCheck.h"

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RoundData.h"
#include "framework/StringUtil.h"

namespace NLogic {

namespace {

constexpr uint32_t kTextPlayingFlag = 58;
constexpr uint32_t kTextPlaying = 59;
constexpr uint32_t kTextMatchTakingPart = 384;
constexpr uint32_t kTextMatchEnrolled = 385;
constexpr uint32_t kTextGlobalTakingPart = 386;
constexpr uint32_t kTextGlobalTimed = 460;
constexpr int32_t kTimeTypeTimed = 3;

enum class SceneKind { kOther, kMatch, kGlobalMatch };

// A mode in neither list counts as kOther, for which canExitTable looks at the round alone.
SceneKind KindOfMode(int32_t mode) {
  if (mode == 2 || mode == 3 || mode == 22 || mode == 29) return SceneKind::kMatch;
  if (mode == 6 || mode == 7 || mode == 23 || mode == 30) return SceneKind::kGlobalMatch;
  return SceneKind::kOther;
}

// Phases 5 and 7 of a match let an enrolled player go.
bool PhaseBlocks(int32_t phase) { return phase != 5 && phase != 7; }

// The enrolment values 0 and 1 are not covered here; canExitTable tests them separately, with
// rules that differ between the two match kinds.
bool TakingPart(int32_t enrolment) { return enrolment == 2 || enrolment == 3; }

// Returns false in every case, so a caller can store the text and refuse in one statement.
bool Refuse(std::string* tip, const std::string& text) {
  if (tip != nullptr) *tip = text;
  return false;
}

}  // namespace

bool canExitTable(std::string* tip, bool flag) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // Without a data store there is no state that could hold the player, so leaving is allowed.
  if (store == nullptr) return true;
  const LMOuterGameData* outer = store->getOuterGameData();
  if (store->getRoundData()->getIsPlaying()) {
    // The text is looked up only when the caller gave a place for it.
    return Refuse(tip, tip ? outer->getStringByID(flag ? kTextPlayingFlag : kTextPlaying) : std::string());
  }
  const LMInGameUserData* user = store->getInGameUserData();
  // The lookup may find no scene; the kind is then kOther and the player may go.
  LMOneSceneData* scene = store->getOuterGameData()->getSceneDataBySceneID(user->getSceneID());
  const SceneKind kind = scene != nullptr ? KindOfMode(scene->nPlayMode) : SceneKind::kOther;
  const LMChallengeData* challenge = store->getChallengeData();
  const int32_t phase = challenge->m_matchInfo.nStatus;
  const int32_t enrolment = challenge->m_matchInfo.nPlayerStatus;
  if (kind == SceneKind::kMatch) {
    // In phase 4 an enrolment of 2 is refused here. In phase 5 the same enrolment passes this test
    // and the next one, so leaving is allowed.
    if (PhaseBlocks(phase) && TakingPart(enrolment)) {
      if (tip == nullptr) return false;
      // A downloaded text: formatted with the checked formatter, cut to the field's size.
      std::string text = StringUtil::formatText(outer->getStringByID(kTextMatchTakingPart),
                                                {challenge->m_signUpInfo.iSignUpNum, challenge->m_signUpInfo.iLackNum});
      if (text.size() > 259) text.resize(259);
      return Refuse(tip, text);
    }
    // Enrolment 1 is refused in whatever phase, 5 and 7 included.
    if (enrolment == 1) return Refuse(tip, tip ? outer->getStringByID(kTextMatchEnrolled) : std::string());
    return true;
  }
  if (kind == SceneKind::kGlobalMatch) {
    if (PhaseBlocks(phase) && TakingPart(enrolment)) {
      return Refuse(tip, tip ? outer->getStringByID(kTextGlobalTakingPart) : std::string());
    }
    // In a global match, enrolment 0 or 1 holds the player only when the time type is 3, and the
    // phase plays no part. Enrolment 2 or 3 in phase 5 or 7 gets past both tests.
    if ((enrolment == 0 || enrolment == 1) && user->m_nTimeType == kTimeTypeTimed) {
      return Refuse(tip, tip ? outer->getStringByID(kTextGlobalTimed) : std::string());
    }
    return true;
  }
  return true;
}

}  // namespace NLogic
