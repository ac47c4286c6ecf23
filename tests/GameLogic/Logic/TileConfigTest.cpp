// The card-preset file: both forms, the completion of a readable preset to a full deal, its
// refusals with their log lines, face words, and the deck table of the tile configuration.
#include "GameLogic/Logic/TileConfigDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Copies the first count cards of a row so that a failed comparison prints the list. With count 0
// it returns an empty vector, and comparing that with an empty expectation says nothing about the
// row.
std::vector<int> TileRow(const TileConfigInfo& info, int row, int count) {
  return std::vector<int>(info.aiCards[row], info.aiCards[row] + count);
}

// Seats: the player at view chair v sits on chair (v + shift) % 3; shift -1 leaves chairs unset.
class SeatsAt {
public:
  // The chairs live in the shared data manager, not in this object, so keep it alive for as long
  // as the parse depends on them. With shift 1, view chairs 0, 1 and 2 get chairs 1, 2 and 0.
  explicit SeatsAt(int shift) {
    for (int8_t v = 0; v < 3; ++v) {
      LMPlayerData* seat = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(v);
      seat->m_cChair = static_cast<int8_t>(shift < 0 ? -1 : (v + shift) % 3);
    }
  }
  ~SeatsAt() {
    // Puts the unset value back, so that a later test does not parse against the seats of this
    // one.
    for (int8_t v = 0; v < 3; ++v) LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(v)->m_cChair = -1;
  }
};

// Every code 1 to 54 exactly once among the first 17, 17, 17 and 3 cards of rows 0 to 3.
void ExpectFullDeal(const TileConfigInfo& info) {
  // 17 + 17 + 17 + 3 is 54 entries, so a repeated card also means a missing one. Comparing whole
  // multisets makes both show in the failure text.
  std::multiset<int> codes;
  for (int r = 0; r < 3; ++r) codes.insert(info.aiCards[r], info.aiCards[r] + 17);
  codes.insert(info.aiCards[3], info.aiCards[3] + 3);
  std::multiset<int> deck;
  for (int c = 1; c <= 54; ++c) deck.insert(c);
  EXPECT_EQ(codes, deck);
  EXPECT_EQ(std::vector<int>(info.aiCardNum, info.aiCardNum + 4), (std::vector<int>{17, 17, 17, 3}));
}

TEST(TileConfigTest, AReadablePresetIsPlacedAndCompleted) {
  SeatsAt seats(1);  // view chair 0 on chair 1, 1 on 2, 2 on 0
  lmtest::TempDir dir;
  // The four row words follow the view chairs, then the bottom row. With these seats the first
  // word lands in row 1, the second in row 2, the third in row 0 and the last in row 3. The
  // written chair 0 is a view chair too and comes out as 1.
  const std::string path = dir.write("preset.txt", "1;\n0,\n3;4;5\nA\nBJ;xw\nK\n");
  auto info = std::make_unique<TileConfigInfo>();
  // A marker that a parse clearing or filling all six counts would overwrite.
  info->aiCardNum[5] = 99;
  ASSERT_TRUE(GetConfigInfo(info.get(), path));
  EXPECT_EQ(info->iChair, 1);
  EXPECT_EQ(info->iFormat, 5);
  EXPECT_EQ(info->iRowNum, 4);
  EXPECT_EQ(info->aiCardNum[4], 0);
  EXPECT_EQ(info->aiCardNum[5], 99) << "row 5 untouched";
  EXPECT_EQ(TileRow(*info, 1, 3), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(TileRow(*info, 2, 1), (std::vector<int>{1}));
  EXPECT_EQ(TileRow(*info, 0, 2), (std::vector<int>{54, 53}));
  EXPECT_EQ(TileRow(*info, 3, 1), (std::vector<int>{13}));
  EXPECT_EQ(TileRow(*info, 4, 2), (std::vector<int>{-1, -1}));
  // Completion stops at 17 cards; the next position keeps the empty value -1.
  EXPECT_EQ(info->aiCards[0][17], -1);
  EXPECT_EQ(info->aiCards[5][0], -1);
  ExpectFullDeal(*info);
}

// With no chairs set, the written chair and the row order are taken without any shift, so the
// first word fills row 0.
TEST(TileConfigTest, SuitsWildFacesAndUnsetChairs) {
  SeatsAt seats(-1);
  struct Case {
    const char* name;
    std::string text;
    int chair;
    std::vector<int> row0;
    std::vector<int> wild;
    int rowNum;
  };
  // A card is (suit - 1) * 13 + number, so 1-3 is 3 and 2-5 is 18. In the first case the plain 3
  // finds suit 1 taken by 1-3 and becomes 13 + 3 = 16. Wild faces stay plain numbers: Q is 12.
  const Case kCases[] = {
      {"an entry without suit skips the taken suit", "1;2, 1-3;3 ; ; ;", 2, {3, 16}, {-1, -1}, 4},
      {"two wild faces", "1;0, 2-5 ; ; ; 5;9", 0, {18}, {5, 9}, 5},
      {"one wild face", "1;0, 2-5 ; ; ; Q", 0, {18}, {12, -1}, 5},
      {"a wild face list that starts empty", "1;0, 2-5 ; ; ; -1;9", 0, {18}, {-1, -1}, 4},
      {"a row word of a single ';'", "1;0, ; ; ; ;", 0, {}, {-1, -1}, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TileConfigInfo info;
    ASSERT_TRUE(GetConfigInfoFromText(&info, c.text));
    EXPECT_EQ(info.iChair, c.chair);
    EXPECT_EQ(TileRow(info, 0, static_cast<int>(c.row0.size())), c.row0);
    EXPECT_EQ(TileRow(info, 4, 2), c.wild);
    EXPECT_EQ(info.iRowNum, c.rowNum);
    // Row 4 counts its wild faces: 1 for {12, -1}, 2 for {5, 9}. Without a leading face the count
    // is 0 and iRowNum stays 4.
    EXPECT_EQ(info.aiCardNum[4], c.rowNum == 5 ? static_cast<int>(c.wild[1] == -1 ? 1 : 2) : 0);
    ExpectFullDeal(info);
  }
}

TEST(TileConfigTest, RefusedPresetsAreLogged) {
  struct Case {
    const char* name;
    std::string text;
    std::string log;
  };
  // A plain 7 can be 7, 20, 33 or 46, which leaves nothing for a fifth. By the same suit rule 5-9
  // would be 4 * 13 + 9 = 61, beyond the last card 54.
  const Case kCases[] = {
      {"a fifth seven", "1;0, 7;7;7;7;7", "[GetConfigInfo]: same number more than 4! number=7 numberStr=7"},
      {"the same card in two rows", "1;0, 2-5 2-5 ; ;", "[GetConfigInfo]: card repeat! id=18"},
      {"a card after an empty position", "1;0, ,;6 ; ; ;", "[GetConfigInfo]: Cards number not fit!"},
      {"a code outside the deck", "1;0, 5-9 ; ; ;", "[GetConfigInfo]: Cards number not fit!"},
      {"a repeat after an empty position", "1;0, ,;5 1-5 ; ;", "[GetConfigInfo]: Cards number not fit!"},
      {"a code outside the deck balanced by an empty position", "1;1, ,;6 0-5 2-5 ;",
       "[GetConfigInfo]: Cards number not fit!"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Created anew for each case, so a line logged by an earlier case cannot satisfy this one.
    lmtest::LogCapture log;
    TileConfigInfo info;
    EXPECT_FALSE(GetConfigInfoFromText(&info, c.text));
    EXPECT_TRUE(log.contains(c.log)) << log.allText();
  }
  // More entries in a row than it has positions.
  std::string row;
  for (int i = 0; i < 61; ++i) row += "2-5;";
  TileConfigInfo info;
  EXPECT_FALSE(GetConfigInfoFromText(&info, "1;0, " + row + " ; ; ;"));
  EXPECT_FALSE(GetConfigInfo(&info, "/nonexistent/preset.txt"));
}

// A leading 4 selects the raw form: row number, chair and format, then for each of the six rows a
// count and 60 cards. Values such as 5 * 100 + 59 = 559 are no deck codes and still pass, so
// nothing is checked or completed here.
TEST(TileConfigTest, TheRawFormIsTakenAsItStands) {
  std::string text = "4;2;5;";
  for (int r = 0; r < 6; ++r) {
    text += std::to_string(r + 1) + ";";
    for (int k = 0; k < 60; ++k) text += std::to_string(r * 100 + k) + ";";
  }
  TileConfigInfo info;
  ASSERT_TRUE(GetConfigInfoFromText(&info, text));
  EXPECT_EQ(info.iRowNum, 4);
  EXPECT_EQ(info.iChair, 2);
  EXPECT_EQ(info.iFormat, 5);
  EXPECT_EQ(info.aiCardNum[5], 6);
  EXPECT_EQ(info.aiCards[5][59], 559);
  EXPECT_EQ(info.aiCards[0][0], 0);

  // A leading 0 and an empty text both succeed and leave zero rows; neither counts as a refusal.
  for (const std::string& raw : {std::string("0; anything at all"), std::string()}) {
    TileConfigInfo other;
    other.iChair = 42;
    EXPECT_TRUE(GetConfigInfoFromText(&other, raw));
    EXPECT_EQ(other.iRowNum, 0);
  }
}

TEST(TileConfigTest, FaceWords) {
  struct Case {
    const char* word;
    int number;
  };
  // The spellings are exact where it matters: xW is no face, although the preset above reads xw as
  // card 53. Joker gives 11, the same as a jack, and 7x gives its leading number.
  const Case kCases[] = {{"10", 10}, {"king", 13}, {"K", 13},        {"0", -1},  {"Joker", 11}, {"a", 1},   {"q", 12},
                         {"BJ", 15}, {"Dw", 15},   {"XiaoWang", 14}, {"xW", -1}, {"", -1},      {"-3", -3}, {"7x", 7}};
  for (const Case& c : kCases) EXPECT_EQ(GetCardNumber(c.word), c.number) << c.word;
  EXPECT_EQ(GetCardNumber(nullptr), -1);
}

TEST(TileConfigTest, TheDeckTable) {
  CPAITileCofig config;
  EXPECT_EQ(config.iInitFlag, 1);
  EXPECT_EQ(config.GetTileCount(), 54);
  EXPECT_EQ(config.GetTiles(), &config.entry(0));
  // -110 spread over 54 tiles is about -2.04. Truncation gives -2, where rounding down would give
  // -3.
  config.iTileTotal = -110;
  config.InitTiles();
  // First and last code of each block of 13, then the two jokers. The third and fourth blocks are
  // swapped against the code order: index 26 holds 40 and index 39 holds 27, so a code is not
  // simply index + 1.
  const int expected[] = {1, 13, 14, 26, 40, 52, 27, 39, 53, 54};
  const int index[] = {0, 12, 13, 25, 26, 38, 39, 51, 52, 53};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(config.entry(index[i]).cCode, expected[i]) << index[i];
  EXPECT_EQ(config.entry(7).iValue, -2) << "truncated toward zero";
  EXPECT_EQ(config.aiTiles[5][59], -1);
}

}  // namespace
