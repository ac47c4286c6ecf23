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
    {"RankedTableGameInWindowTest.TheRankedGameAndItsTierBoardAreDrawnInAWindow", 22.3},
    {"TableGameInWindowTest.TheGameIsDrawnInAWindow", 11.9},
    {"RankedTableGameTest.TheRunsEndOpensTheTierBoard", 6.7},
    {"BankruptTableGameTest.AWholeBankruptGameEndsOnItsBoardWithTheWinPoints", 5.8},
    {"ChallengeTableGameTest.AMatchGameFromTheEnrolmentToTheNextMatch", 4.8},
    {"TableGameTest.AShareNoticeDuringTheGameOpensItsCardAfterTheResultBoard", 4.2},
    {"WildTableGameTest.AWholeGameIsPlayedAtTheTableWithItsWildRanksRevealed", 4.0},
    {"TableGameTest.AWholeClassicGamePresentedAtTheTable", 3.8},
    {"RankedTableGameTest.TheReverseSkillChangesTheWildRankAtTheBidding", 3.7},
    {"RankedTableGameTest.AWholeRankedGameEndsOnTheRankedBoard", 3.7},
    {"RankedTableGameTest.TheNextGameOffersTheReverseSkillAtItsBiddingToo", 3.7},
    {"LobbyRankRoadTest.TheRankListsPageFromTheDirectory", 3.1},
    {"LobbySelectionRoadTest.AModeATabAndARoomClickedEnterThatRoomAtTheGamePeer", 2.8},
    {"LobbySelectionRoadTest.TheQuickStartEntersTheRoomRecommendedForThePlayersBeans", 2.2},
    {"LobbyServicesRoadTest.TheMissionsIconListsThePlayersMissionsAndTheDoneOnesRewardIsTakenOnce", 1.9},
    {"LobbyServicesRoadTest.TheShopIconShowsTheServedGoodsInTheBeanAndPropTabs", 1.7},
    {"PasswordLoginRoadTest.TheTestersFileLogsInThroughThePasswordServiceToTheLobby", 0.8},
    {"LobbyRankRoadTest.TheRecordsComeFromTheRecordReply", 1.7},
    {"LoopbackTablesRoadTest.TheClassicCardsRoomIsEnteredByItsClickOrByQuickStart", 1.6},
    {"LobbySelectionRoadTest.WithoutTheTablePackageARoomClickedWaitsForTheDownloadAndEntersNothing", 1.6},
    {"LobbySignInRoadTest.TheSignInWindowPopsUpAfterTheEntryWithTheDirectorysState", 1.4},
    {"LobbyMakeUpRoadTest.AMissedDayIsMadeUpWithACardAtTheDirectory", 1.3},
    {"LoopbackMatchRoadTest.TheMatchCardListsItsMatchesAndTheDailyMatchTakesAFreeSignUp", 1.6},
    {"LobbySignInClaimRoadTest.TodayIsSignedAtTheDirectoryAndTheRewardShows", 1.3},
    {"TableGameTest.LobbyQuickStartReachesTheTableScene", 1.3},
    {"TableGameTest.BothOpponentsPanelsShowFromTheFirstGamesSitDown", 1.3},
    {"FormsRoadTest.SavedContactDetailsReachTheWebServiceAndTheAnswerShowsThem", 1.3},
    {"RoleShopRoadTest.ARoleBoughtAtThePeersIsShownWornOnItsCardAndInTheLobby", 1.2},
    {"FormsRoadTest.TheTypedTicketActivationReachesTheMatchService", 1.1},
    {"LobbyNoticeRoadTest.TheDirectorysNoticesScrollInTheLobbyAndTheWelfareHandOverAsksAgain", 1.0},
    {"TreasurePackageRoadTest.AGrantedBoxShowsInTheLobbyAndAnOpenedOneReachesTheDirectory", 0.8},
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
