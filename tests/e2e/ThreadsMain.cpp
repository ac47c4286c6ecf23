// The end-to-end programs' shards dealt by cost: the whole games drawn in a window or played
// from the lobby take many times what a road through the lobby takes, and GoogleTest's split by
// count put them together on one shard, which then set the run's length alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/CostShards.h"

namespace {

// Seconds per case, in the thread checker's scale: measured over a whole sharded run under the
// address checker on a loaded machine and divided by 2.5 (what the windowed games took there
// against the thread checker's pass); a parameterised case costs the same for every parameter.
// Only the proportions matter. Cases not named cost under half a second (the games over the
// wire alone, the login roads).
struct Cost {
  const char* name;  // fixture.case, without the instantiation's prefix and parameter
  double seconds;
};
const Cost kCosts[] = {
    {"RankedTableGameInWindowTest.TheRankedGameAndItsTierBoardAreDrawnInAWindow", 25.0},
    {"TurnsTableGameInWindowTest.TheGameIsDrawnInAWindow", 22.0},
    {"TableGameInWindowTest.TheGameIsDrawnInAWindow", 11.4},
    {"BankruptTableGameTest.AWholeBankruptGameEndsOnItsBoardWithTheWinPoints", 9.7},
    {"TurnsTableGameTest.EveryWayOfTakingATurnPlaysOnToTheResult", 7.0},
    {"WildTableGameTest.AWholeGameIsPlayedAtTheTableWithItsWildRanksRevealed", 6.0},
    {"RankedTableGameTest.TheNextGameOffersTheReverseSkillAtItsBiddingToo", 4.5},
    {"RankedTableGameTest.AWholeRankedGameEndsOnTheRankedBoard", 4.5},
    {"ReentryTableGameTest.AGameLostOnAnOwnTurnIsPlayedOnAtTheTableToItsResult", 3.9},
    {"MatchTableGamesTest.TheFirstGameIsPlayedThroughTheTableAndTheRoundsNextGameFollows", 1.8},
    {"MatchToItsEndInWindowTest.TheMatchIsDrawnInAWindow", 9.0},
    {"MatchToItsEndTest.TheRoundsGamesArePlayedToTheFinalBoard", 3.2},
    {"MatchEliminationTest.APlayerThePlacesLeaveOutSeesTheEliminationBoard", 3.2},
    {"LoopbackMatchModesRoadTest.TheSeriesSignUpStartsItsMatchTableAndItsFirstGame", 2.6},
    {"RankedTableGameTest.TheRunsEndOpensTheTierBoard", 2.6},
    {"LoopbackRankedModesRoadTest.TheFamilysRoomEnrolsAndOpensItsTable", 2.5},
    {"TableGameTest.BothOpponentsPanelsShowFromTheFirstGamesSitDown", 2.3},
    {"LoopbackStripTest.TheStripShowsTheWorldsBeansAndLevelBeforeAndAfterATableVisit", 2.2},
    {"LobbyRankRoadTest.TheRecordsComeFromTheRecordReply", 2.1},
    {"LoginHandOverRoadTest.AnUpgradeAcceptedInTheLobbyLogsInAfreshAndComesBackToTheLobby", 2.0},
    {"ChallengeTableGameTest.AMatchGameFromTheEnrolmentToTheNextMatch", 2.0},
    {"LobbySelectionRoadTest.TheQuickStartEntersTheRoomRecommendedForThePlayersBeans", 1.8},
    {"LoopbackMatchRoadTest.TheMatchCardListsItsMatchesAndEachMatchItsSeries", 1.8},
    {"LoopbackTablesRoadTest.TheClassicCardsRoomIsEnteredByItsClickOrByQuickStart", 1.7},
    {"LobbySelectionRoadTest.AModeATabAndARoomClickedEnterThatRoomAtTheGamePeer", 1.6},
    {"HeldGameRoadTest.AGameTheServersHoldIsTakenUpAtTheTableThroughTheLoginShownAgain", 1.5},
    {"MatchWildGameTest.AGameOfTheWildTableIsPlayedFromTheSignUpToItsResultBoard", 1.4},
    {"LoginHandOverRoadTest.AHandLeftAtThePlayersBiddingTurnComesBackAtTheBidding", 1.4},
    {"TableGameTest.AShareNoticeDuringTheGameOpensItsCardAfterTheResultBoard", 1.3},
    {"RankedTableGameTest.TheReverseSkillChangesTheWildRankAtTheBidding", 1.3},
    {"TableGameTest.AWholeClassicGamePresentedAtTheTable", 1.3},
    {"LobbyServicesRoadTest.TheShopIconShowsTheServedGoodsInTheBeanAndPropTabs", 1.2},
    {"LoopbackRoomModesRoadTest.TheModesRoomOpensItsTable", 1.2},
    {"RoleShopRoadTest.ARoleBoughtAtThePeersIsShownWornOnItsCardAndInTheLobby", 1.1},
    {"LoginHandOverRoadTest.ARoomEnteredFromTheLobbyAfterTheLoginBuildsOneTableScene", 1.1},
    {"TableGameTest.LobbyQuickStartReachesTheTableScene", 0.9},
    {"FormsRoadTest.SavedContactDetailsReachTheWebServiceAndTheAnswerShowsThem", 0.7},
    {"LobbyServicesRoadTest.TheMissionsIconListsThePlayersMissionsAndTheDoneOnesRewardIsTakenOnce", 0.7},
    {"LobbySignInRoadTest.TheSignInWindowPopsUpAfterTheEntryWithTheDirectorysState", 0.7},
    {"BotTableWireTest.ThreeHandsInARowThenAFourthInAnotherRoom", 0.6},
    {"LobbyRankRoadTest.TheRankListsPageFromTheDirectory", 0.6},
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
