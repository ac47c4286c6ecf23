// The end-to-end programs' shards dealt by cost: the whole games drawn in a window or played
// from the lobby take many times what a road through the lobby takes, and GoogleTest's split by
// count put them together on one shard, which then set the run's length alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/CostShards.h"

namespace {

// Seconds per case under the address checker on one loaded core, measured over whole runs; a
// parameterised case costs the same for every parameter. Cases not named cost about half a
// second (the roads through the lobby, the games over the wire alone).
struct Cost {
  const char* name;  // fixture.case, without the instantiation's prefix and parameter
  double seconds;
};
const Cost kCosts[] = {
    {"RankedTableGameInWindowTest.TheRankedGameAndItsTierBoardAreDrawnInAWindow", 19.0},
    {"RankedTableGameTest.TheRunsEndOpensTheTierBoard", 8.8},
    {"TableGameInWindowTest.TheGameIsDrawnInAWindow", 5.9},
    {"ChallengeTableGameTest.AMatchGameFromTheEnrolmentToTheNextMatch", 4.2},
    {"TableGameTest.AShareNoticeDuringTheGameOpensItsCardAfterTheResultBoard", 3.7},
    {"BankruptTableGameTest.AWholeBankruptGameEndsOnItsBoardWithTheWinPoints", 3.6},
    {"TableGameTest.AWholeClassicGamePresentedAtTheTable", 3.5},
    {"WildTableGameTest.AWholeGameIsPlayedAtTheTableWithItsWildRanksRevealed", 2.9},
    {"RankedTableGameTest.AWholeRankedGameEndsOnTheRankedBoard", 2.8},
    {"RankedTableGameTest.TheReverseSkillChangesTheWildRankAtTheBidding", 2.6},
    {"LobbyRankRoadTest.TheRankListsPageFromTheDirectory", 2.4},
    {"LobbySelectionRoadTest.AModeATabAndARoomClickedEnterThatRoomAtTheGamePeer", 2.0},
    {"LobbyRankRoadTest.TheRecordsComeFromTheRecordReply", 1.9},
    {"LobbySelectionRoadTest.TheQuickStartEntersTheRoomRecommendedForThePlayersBeans", 1.4},
    {"LobbySignInRoadTest.TheSignInWindowPopsUpAfterTheEntryWithTheDirectorysState", 1.3},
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
