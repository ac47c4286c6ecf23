// The end-to-end programs' shards dealt by cost: the whole games drawn in a window or played
// from the lobby take many times what a road through the lobby takes, and GoogleTest's split by
// count put them together on one shard, which then set the run's length alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/CostShards.h"

namespace {

// Seconds per case under the thread checker, measured over a whole sharded run on a loaded
// machine; a parameterised case costs the same for every parameter. That pass is the longer one,
// and the windowed games weigh most in it: the address checker takes about a third of their time
// and about half of the others'. Cases not named cost under half a second (the games over the
// wire alone, the login roads).
struct Cost {
  const char* name;  // fixture.case, without the instantiation's prefix and parameter
  double seconds;
};
const Cost kCosts[] = {
    {"RankedTableGameInWindowTest.TheRankedGameAndItsTierBoardAreDrawnInAWindow", 44.8},
    {"TableGameInWindowTest.TheGameIsDrawnInAWindow", 19.9},
    {"RankedTableGameTest.TheRunsEndOpensTheTierBoard", 13.1},
    {"ChallengeTableGameTest.AMatchGameFromTheEnrolmentToTheNextMatch", 8.0},
    {"TableGameTest.AWholeClassicGamePresentedAtTheTable", 6.2},
    {"BankruptTableGameTest.AWholeBankruptGameEndsOnItsBoardWithTheWinPoints", 6.1},
    {"WildTableGameTest.AWholeGameIsPlayedAtTheTableWithItsWildRanksRevealed", 5.5},
    {"TableGameTest.AShareNoticeDuringTheGameOpensItsCardAfterTheResultBoard", 5.1},
    {"RankedTableGameTest.AWholeRankedGameEndsOnTheRankedBoard", 5.0},
    {"RankedTableGameTest.TheReverseSkillChangesTheWildRankAtTheBidding", 4.7},
    {"LobbyRankRoadTest.TheRankListsPageFromTheDirectory", 4.0},
    {"LobbySelectionRoadTest.TheQuickStartEntersTheRoomRecommendedForThePlayersBeans", 4.0},
    {"LobbySelectionRoadTest.AModeATabAndARoomClickedEnterThatRoomAtTheGamePeer", 2.2},
    {"LobbySelectionRoadTest.WithoutTheTablePackageARoomClickedWaitsForTheDownloadAndEntersNothing", 2.1},
    {"LobbySignInRoadTest.TheSignInWindowPopsUpAfterTheEntryWithTheDirectorysState", 1.9},
    {"LobbyRankRoadTest.TheRecordsComeFromTheRecordReply", 1.7},
    {"TableGameTest.LobbyQuickStartReachesTheTableScene", 1.5},
    {"RoleShopRoadTest.ARoleBoughtAtThePeersIsShownWornOnItsCardAndInTheLobby", 1.5},
    {"FormsRoadTest.SavedContactDetailsReachTheWebServiceAndTheAnswerShowsThem", 1.4},
    {"FormsRoadTest.TheTypedTicketActivationReachesTheMatchService", 1.2},
    {"LobbyNoticeRoadTest.TheDirectorysNoticesScrollInTheLobbyAndTheWelfareHandOverAsksAgain", 1.2},
};
constexpr double kOtherCase = 0.4;

double CostOf(const testing::TestInfo& info) {
  // "Seeds/RankedTableGameTest" and "AWholeRankedGameEndsOnTheRankedBoard/4" name the
  // fixture's case "RankedTableGameTest.AWholeRankedGameEndsOnTheRankedBoard".
  std::string suite = info.test_suite_name();
  suite.erase(0, suite.find('/') + 1);
  std::string name = info.name();
  name.erase(std::min(name.find('/'), name.size()));
  const std::string key = suite + "." + name;
  for (const Cost& c : kCosts)
    if (key == c.name) return c.seconds;
  return kOtherCase;
}

}  // namespace

int main(int argc, char** argv) { return lmtest::RunTestsShardedByCost(argc, argv, CostOf); }
