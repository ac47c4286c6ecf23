// The end-to-end programs' shards dealt by cost: the whole games drawn in a window or played
// from the lobby take many times what a road through the lobby takes, and GoogleTest's split by
// count put them together on one shard, which then set the run's length alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/CostShards.h"

namespace {

// Seconds per case under the address checker on a loaded machine, measured over a whole sharded
// run; a parameterised case costs the same for every parameter. Cases not named cost about half
// a second (the shorter roads through the lobby, the games over the wire alone).
struct Cost {
  const char* name;  // fixture.case, without the instantiation's prefix and parameter
  double seconds;
};
const Cost kCosts[] = {
    {"RankedTableGameInWindowTest.TheRankedGameAndItsTierBoardAreDrawnInAWindow", 15.8},
    {"RankedTableGameTest.TheRunsEndOpensTheTierBoard", 11.3},
    {"TableGameInWindowTest.TheGameIsDrawnInAWindow", 6.4},
    {"BankruptTableGameTest.AWholeBankruptGameEndsOnItsBoardWithTheWinPoints", 3.5},
    {"TableGameTest.AWholeClassicGamePresentedAtTheTable", 3.3},
    {"TableGameTest.AShareNoticeDuringTheGameOpensItsCardAfterTheResultBoard", 3.1},
    {"ChallengeTableGameTest.AMatchGameFromTheEnrolmentToTheNextMatch", 3.1},
    {"RankedTableGameTest.TheReverseSkillChangesTheWildRankAtTheBidding", 3.0},
    {"WildTableGameTest.AWholeGameIsPlayedAtTheTableWithItsWildRanksRevealed", 2.5},
    {"RankedTableGameTest.AWholeRankedGameEndsOnTheRankedBoard", 2.4},
    {"LobbyRankRoadTest.TheRankListsPageFromTheDirectory", 2.4},
    {"LobbySelectionRoadTest.AModeATabAndARoomClickedEnterThatRoomAtTheGamePeer", 1.8},
    {"LobbyNoticeRoadTest.TheDirectorysNoticesScrollInTheLobbyAndTheWelfareHandOverAsksAgain", 1.8},
    {"LobbyRankRoadTest.TheRecordsComeFromTheRecordReply", 1.7},
    {"LobbySelectionRoadTest.TheQuickStartEntersTheRoomRecommendedForThePlayersBeans", 1.6},
    {"LobbySignInRoadTest.TheSignInWindowPopsUpAfterTheEntryWithTheDirectorysState", 1.3},
    {"TableGameTest.LobbyQuickStartReachesTheTableScene", 1.3},
    {"LobbySelectionRoadTest.WithoutTheTablePackageARoomClickedWaitsForTheDownloadAndEntersNothing", 1.2},
};
constexpr double kOtherCase = 0.5;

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
