// The player record (resets, skills, trusteeship, anonymous masking) and the login record.
#include <gtest/gtest.h>

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"

namespace {

// Fills the record with values that differ from both the start values and the cleared ones, so a
// reset that forgets a field is noticed. The view chair is a parameter because Reset and the
// masking getters decide by it; 0 is the local player.
LMPlayerData SeatedPlayer(int8_t viewChair) {
  LMPlayerData p;
  p.m_cViewChair = viewChair;
  p.m_cChair = 1;
  p.m_shTableID = 12;
  p.m_uUin = 4242;
  p.m_n64Bean = 5000;
  p.m_n64Score = 70;
  p.m_szNickname = "Anna";
  p.m_strHeadUrl = "http://head/anna";
  p.m_nPlayerState = 3;
  p.m_nClientType = 32;
  p.m_iAvatarID = 10000123;
  p.m_iAvatarLevel = 4;
  p.m_iAvatarSkillNum = 2;
  p.m_aiSkillID[0] = 20003;
  p.m_aiSkillID[1] = 30001;
  p.m_nLevel = 9;
  p.m_uExperience = 900;
  p.m_nIdentityValue = 5;
  p.m_iCompetitiveValue1 = 11;
  p.m_iCompetitiveValue2 = 12;
  p.m_iFightDuanID = 3;
  p.m_iFightDuanExtra = 2;
  p.m_iHeadFrameItemID = 32010077;
  p.m_n64OffsetBean = -300;
  p.m_n64OffsetScore = -3;
  p.m_bLord = true;
  p.m_bShare = true;
  p.m_n64Multi = 8;
  p.m_cTrust = 1;
  p.m_vecActiveSkill.resize(1);
  p.m_bAlreadyGiveCards = true;
  p.m_nWinLimitKind = 2;
  return p;
}

// The round state is the part that Reset clears in either mode and for any view chair tested here,
// so the three reset tests share these checks. Identity and seat are left to the callers.
void ExpectRoundStateCleared(const LMPlayerData& p) {
  EXPECT_FALSE(p.m_bLord);
  EXPECT_FALSE(p.m_bShare);
  EXPECT_EQ(p.m_n64Multi, 0);
  EXPECT_EQ(p.m_cTrust, 0);
  EXPECT_TRUE(p.m_vecActiveSkill.empty());
  EXPECT_FALSE(p.m_bAlreadyGiveCards);
  EXPECT_EQ(p.m_nWinLimitKind, 0);
  EXPECT_EQ(p.m_n64OffsetBean, 0);
  EXPECT_EQ(p.m_n64OffsetScore, 0);
}

// A new record is not the same as a reset one: the avatar starts at 10000000 and the fight and
// competitive values at -1, whereas resetting an opponent sets them to 0.
TEST(PlayerData, StartValues) {
  LMPlayerData p;
  EXPECT_EQ(p.m_cChair, -1);
  EXPECT_EQ(p.m_cViewChair, -1);
  EXPECT_EQ(p.m_uUin, 0u);
  EXPECT_EQ(p.m_iAvatarID, 10000000);
  EXPECT_EQ(p.m_iHeadFrameItemID, 32010000);
  EXPECT_EQ(p.m_iFightDuanID, -1);
  EXPECT_EQ(p.m_iFightDuanExtra, -1);
  EXPECT_EQ(p.m_iCompetitiveValue1, -1);
  EXPECT_EQ(p.m_iCompetitiveValue2, -1);
  for (int32_t id : p.m_aiSkillID) EXPECT_EQ(id, 0);
}

// View chair 0 marks the local player. Leaving the table takes the seat and table number away but
// keeps who the player is, including the state 3 and the view chair itself.
TEST(PlayerData, ResetWithoutSeatKeepsTheLocalPlayersIdentity) {
  LMPlayerData p = SeatedPlayer(0);
  p.Reset(false);
  EXPECT_EQ(p.m_cViewChair, 0);
  EXPECT_EQ(p.m_cChair, -1);
  EXPECT_EQ(p.m_shTableID, -1);
  EXPECT_EQ(p.m_uUin, 4242u);
  EXPECT_EQ(p.m_szNickname, "Anna");
  EXPECT_EQ(p.m_n64Bean, 5000);
  EXPECT_EQ(p.m_iAvatarID, 10000123);
  EXPECT_EQ(p.m_nPlayerState, 3);
  EXPECT_EQ(p.m_iHeadFrameItemID, 32010077);
  ExpectRoundStateCleared(p);
}

// For another view chair the record is emptied so that the next person in that place does not
// inherit anything. The head frame is the exception among the zeros: it returns to its default
// item 32010000.
TEST(PlayerData, ResetWithoutSeatClearsAnOpponentsIdentity) {
  LMPlayerData p = SeatedPlayer(2);
  p.Reset(false);
  EXPECT_EQ(p.m_cViewChair, -1);
  EXPECT_EQ(p.m_cChair, -1);
  EXPECT_EQ(p.m_shTableID, -1);
  EXPECT_EQ(p.m_uUin, 0u);
  EXPECT_EQ(p.m_n64Bean, 0);
  EXPECT_EQ(p.m_n64Score, 0);
  EXPECT_TRUE(p.m_szNickname.empty());
  EXPECT_EQ(p.m_nPlayerState, 0);
  EXPECT_EQ(p.m_nClientType, 0);
  EXPECT_EQ(p.m_iAvatarID, 0);  // not the constructor's default avatar
  EXPECT_EQ(p.m_iAvatarLevel, 0);
  EXPECT_EQ(p.m_iAvatarSkillNum, 0);
  for (int32_t id : p.m_aiSkillID) EXPECT_EQ(id, 0);
  EXPECT_EQ(p.m_nLevel, 0);
  EXPECT_EQ(p.m_uExperience, 0);
  EXPECT_EQ(p.m_nIdentityValue, 0);
  EXPECT_EQ(p.m_iCompetitiveValue1, 0);
  EXPECT_EQ(p.m_iCompetitiveValue2, 0);
  EXPECT_EQ(p.m_iFightDuanID, 0);
  EXPECT_EQ(p.m_iFightDuanExtra, 0);
  EXPECT_EQ(p.m_iHeadFrameItemID, 32010000);
  ExpectRoundStateCleared(p);
}

TEST(PlayerData, ResetKeepingTheSeatOnlySetsTheStateAndClearsTheRound) {
  LMPlayerData p = SeatedPlayer(1);
  // Uses 4 so that the 2 expected after the reset can only come from Reset itself. Keeping the
  // seat sets this fixed state whatever was there before.
  p.m_nPlayerState = 4;
  p.Reset(true);
  EXPECT_EQ(p.m_nPlayerState, 2);
  EXPECT_EQ(p.m_cChair, 1);
  EXPECT_EQ(p.m_shTableID, 12);
  EXPECT_EQ(p.m_cViewChair, 1);
  EXPECT_EQ(p.m_uUin, 4242u);
  ExpectRoundStateCleared(p);
}

// Dealing is a much smaller step than a reset: the bid and the open hand go, while the lord flag
// and the trust bits survive.
TEST(PlayerData, DealClearsOnlyOpenPlayAndBid) {
  LMPlayerData p = SeatedPlayer(1);
  p.m_cOrderType = 2;
  p.onDealCardClear();
  EXPECT_FALSE(p.m_bShare);
  EXPECT_EQ(p.m_cOrderType, 0);
  EXPECT_TRUE(p.m_bLord);
  EXPECT_EQ(p.m_cTrust, 1);
}

// The kind of a skill is its id divided by 10000 without the remainder: 20003 / 10000 = 2 and 9999
// / 10000 = 0. The first id of the wanted kind among the counted slots is returned, or 0 if there
// is none.
TEST(PlayerData, SkillLookupByKind) {
  struct Case {
    int count;
    std::vector<int32_t> ids;
    int kind;
    int32_t expected;
  };
  const Case kCases[] = {
      {2, {20003, 20007}, 2, 20003},
      {2, {30001, 20007}, 2, 20007},
      {2, {10001, 30001}, 2, 0},
      {1, {10001, 20007}, 2, 0},  // the second id is beyond the count
      {0, {20003}, 2, 0},
      {-4, {20003}, 2, 0},          // a negative count reads nothing
      {99, {20003}, 2, 20003},      // a count beyond the array reads the whole array only
      {3, {5, 9999, 10000}, 0, 5},  // kind 0 is ids below 10000
  };
  for (const auto& c : kCases) {
    // A new record has zeros in the unused slots. Those read as kind 0, which is why the count has
    // to bound the search.
    LMPlayerData p;
    for (size_t i = 0; i < c.ids.size(); ++i) p.m_aiSkillID[i] = c.ids[i];
    p.m_iAvatarSkillNum = c.count;
    EXPECT_EQ(p.GetSkillID(c.kind), c.expected) << "count " << c.count << " kind " << c.kind;
  }
}

// Replacement goes through the counted slots without stopping at the first hit and reports whether
// anything changed. The second call returns false because the one 20003 left lies in slot 3,
// beyond the count of 3.
TEST(PlayerData, SkillReplacementChangesEveryValidOccurrence) {
  LMPlayerData p;
  p.m_iAvatarSkillNum = 3;
  p.m_aiSkillID[0] = 20003;
  p.m_aiSkillID[1] = 40001;
  p.m_aiSkillID[2] = 20003;
  p.m_aiSkillID[3] = 20003;  // beyond the count: untouched
  EXPECT_TRUE(p.ChangeSkillID(20003, 20004));
  EXPECT_EQ(p.m_aiSkillID[0], 20004);
  EXPECT_EQ(p.m_aiSkillID[1], 40001);
  EXPECT_EQ(p.m_aiSkillID[2], 20004);
  EXPECT_EQ(p.m_aiSkillID[3], 20003);
  EXPECT_FALSE(p.ChangeSkillID(20003, 1));
  // A count larger than the array is cut to the array size, so slot 3 is now reached and nothing
  // outside the array is touched.
  p.m_iAvatarSkillNum = 1000;
  EXPECT_TRUE(p.ChangeSkillID(20003, 7));
  EXPECT_EQ(p.m_aiSkillID[3], 7);
}

TEST(PlayerData, TrustBitsAndVisibleHands) {
  struct Case {
    int8_t trust;
    bool trusted;
  };
  // The bits that count are 0x01, 0x04 and 0x10, together 0x15; one of them is enough. 0x2A has
  // just the other bits set and gives false, while -1 has all bits set and gives true.
  const Case kCases[] = {{0x00, false}, {0x01, true},  {0x02, false}, {0x04, true},  {0x08, false}, {0x10, true},
                         {0x20, false}, {0x40, false}, {0x15, true},  {0x2A, false}, {-1, true}};
  for (const auto& c : kCases) {
    LMPlayerData p;
    p.m_cTrust = c.trust;
    EXPECT_EQ(p.isTrust(), c.trusted) << int(c.trust);
  }
  // A hand is visible if it belongs to the local player at view chair 0 or if its owner plays
  // openly.
  LMPlayerData p;
  p.m_cViewChair = 0;
  EXPECT_TRUE(p.IsCanSeeHandCard());
  p.m_cViewChair = 1;
  EXPECT_FALSE(p.IsCanSeeHandCard());
  p.m_bShare = true;
  EXPECT_TRUE(p.IsCanSeeHandCard());
}

// Uses the process's stores; restores what it changes.
class AnonymousMaskTest : public ::testing::Test {
protected:
  void SetUp() override {
    data = LMDataManager::GetInstancePtr();
    match = LMMatchDataManager::getInstance();
    savedInGame = data->m_bIsLogicInGame;
    savedAnonymous = match->m_bIsAnonymousMatch;
    // The masked name is read from the text table under id 469, so the test supplies a text it can
    // recognise.
    data->getOuterGameData()->m_mapStringInfo[469] = "Mystery player";
  }
  void TearDown() override {
    data->m_bIsLogicInGame = savedInGame;
    match->m_bIsAnonymousMatch = savedAnonymous;
    data->getOuterGameData()->m_mapStringInfo.erase(469);
  }
  void set(bool inGame, bool anonymous) {
    data->m_bIsLogicInGame = inGame;
    match->m_bIsAnonymousMatch = anonymous;
  }

  LMDataManager* data = nullptr;
  LMMatchDataManager* match = nullptr;
  bool savedInGame = false;
  bool savedAnonymous = false;
};

// Masking needs both flags, in game and anonymous. Name and head picture are hidden for view
// chairs 1 and 2 alone. Avatar, head frame and fight rank fall back to neutral values for every
// view chair tested, the local player's included.
TEST_F(AnonymousMaskTest, OpponentsAreMaskedOnlyInAnAnonymousGame) {
  struct Case {
    bool inGame;
    bool anonymous;
    int8_t viewChair;
    bool nameMasked;
    bool restMasked;
  };
  // View chairs -1 and 3 lie just outside the two opponent places: they keep the name but lose the
  // rest. The last three rows switch off one flag or both, and nothing is masked.
  const Case kCases[] = {
      {true, true, 0, false, true},   {true, true, 1, true, true},     {true, true, 2, true, true},
      {true, true, -1, false, true},  {true, true, 3, false, true},    {false, true, 1, false, false},
      {true, false, 1, false, false}, {false, false, 2, false, false},
  };
  for (const auto& c : kCases) {
    set(c.inGame, c.anonymous);
    LMPlayerData p = SeatedPlayer(c.viewChair);
    SCOPED_TRACE(testing::Message() << "in game " << c.inGame << " anonymous " << c.anonymous << " view chair "
                                    << int(c.viewChair));
    EXPECT_EQ(p.GetNickname(), c.nameMasked ? "Mystery player" : "Anna");
    EXPECT_EQ(p.GetPlayerHeadUrl(), c.nameMasked ? "" : "http://head/anna");
    EXPECT_EQ(p.GetAvatarID(), c.restMasked ? 10000000 : 10000123);
    EXPECT_EQ(p.GetHeadFrameItemID(), c.restMasked ? 32010000 : 32010077);
    EXPECT_EQ(p.GetFightDuanID(), c.restMasked ? 0 : 3);
    EXPECT_EQ(p.GetFightDuanExtra(), c.restMasked ? 0 : 2);
    // Masking never changes the record itself.
    EXPECT_EQ(p.m_szNickname, "Anna");
    EXPECT_EQ(p.m_iAvatarID, 10000123);
  }
}

// Without text 469 the getter gives the table's empty answer. It must not fall back to the real
// nickname, which would reveal the player.
TEST_F(AnonymousMaskTest, MaskedNameIsTheTableTextEvenWhenMissing) {
  set(true, true);
  data->getOuterGameData()->m_mapStringInfo.erase(469);
  LMPlayerData p = SeatedPlayer(1);
  EXPECT_EQ(p.GetNickname(), "");
}

TEST(LoginInfoData, StartValuesAndLoginKind) {
  LMLoginInfoData info;
  EXPECT_EQ(info.getLoginType(), 0);
  EXPECT_EQ(info.getPingoWebSkey(), "");
  info.setLoginType(E_LOGIN_TYPE_GUEST);
  info.m_strNickname = "Anna";
  info.setPingoWebSkey("k");
  // Resets the login kind; the nickname and the web key are expected to survive, so this call is
  // not a full wipe of the record.
  info.resetLoginInfo();
  EXPECT_EQ(info.getLoginType(), 0);
  EXPECT_EQ(info.m_strNickname, "Anna");
  EXPECT_EQ(info.getPingoWebSkey(), "k");
}

TEST(LoginInfoData, WebKeyIsCutToItsLimitAndReplacedWhole) {
  LMLoginInfoData info;
  std::string longKey;
  // The repeating alphabet makes a shifted or wrongly joined copy visible, which a run of one
  // letter would hide.
  for (int i = 0; i < 2000; ++i) longKey.push_back(static_cast<char>('a' + i % 26));
  info.setPingoWebSkey(longKey);
  EXPECT_EQ(info.getPingoWebSkey(), longKey.substr(0, 1024));
  info.setPingoWebSkey(longKey.substr(0, 1024));
  EXPECT_EQ(info.getPingoWebSkey(), longKey.substr(0, 1024));
  // Limit cases: 1024 characters fit completely, 1025 lose the last one.
  info.setPingoWebSkey(longKey.substr(0, 1025));
  EXPECT_EQ(info.getPingoWebSkey().size(), 1024u);
  // A short key after a long one must leave no remainder of the old text, and an empty key must
  // clear it entirely.
  info.setPingoWebSkey("short");
  EXPECT_EQ(info.getPingoWebSkey(), "short");
  info.setPingoWebSkey("");
  EXPECT_EQ(info.getPingoWebSkey(), "");
}

}  // namespace
