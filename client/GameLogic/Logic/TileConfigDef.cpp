// The card-preset file.
#include "GameLogic/Logic/TileConfigDef.h"

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr const char* kTileConfigTag = "NOVA";
constexpr size_t kMaxWord = 259;           // words are read into 260-byte buffers
constexpr long kMaxFileBytes = 64 * 1024;  // a preset is a few hundred bytes
// Three hands and the bottom cards use up the whole deck: 3 * 17 + 3 = 54.
constexpr int kHandCards = 17;
constexpr int kBottomCards = 3;

// Formatted reading over the file's text, as the C runtime's scanf would read it.
class Scanner {
public:
  // Only a reference is kept, so the text must outlive the scanner.
  explicit Scanner(const std::string& text) : m_text(text) {}

  // "%d" then a literal character.
  bool intThen(int32_t& value, char literal) {
    // Only the number decides the result. A missing literal is tolerated, so "5 7" reads as the
    // same two numbers as "5;7".
    if (!readInt(value)) return false;
    if (m_pos < m_text.size() && m_text[m_pos] == literal) ++m_pos;
    return true;
  }
  // "%259s": false at the end of the text.
  bool word(std::string& out) {
    skipSpace();
    if (m_pos >= m_text.size()) return false;
    const size_t start = m_pos;
    // A longer word is not skipped to its end: 300 bytes without a space come back as one word of
    // 259 and another of 41.
    while (m_pos < m_text.size() && m_pos - start < kMaxWord &&
           !std::isspace(static_cast<unsigned char>(m_text[m_pos])))
      ++m_pos;
    out = m_text.substr(start, m_pos - start);
    return true;
  }

private:
  void skipSpace() {
    while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
  }
  bool readInt(int32_t& value) {
    skipSpace();
    // Works on a copy of the position, so that a lone sign or a letter is not consumed when no
    // number follows.
    size_t p = m_pos;
    bool negative = false;
    if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-')) negative = m_text[p++] == '-';
    if (p >= m_text.size() || !std::isdigit(static_cast<unsigned char>(m_text[p]))) return false;
    int64_t v = 0;
    while (p < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[p]))) {
      // Once the value has passed INT32_MAX further digits are skipped without being added. The
      // largest value reached is 21474836479, so no run of digits can overflow the 64 bits.
      if (v <= INT32_MAX) v = v * 10 + (m_text[p] - '0');
      ++p;
    }
    if (v > INT32_MAX) v = INT32_MAX;  // far beyond any card count or chair
    value = static_cast<int32_t>(negative ? -v : v);
    m_pos = p;
    return true;
  }

  const std::string& m_text;
  size_t m_pos = 0;
};

// strtok's splitting: tokens between delimiters, empty ones skipped.
std::vector<std::string> Tokens(const std::string& text, char delimiter) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < text.size()) {
    while (p < text.size() && text[p] == delimiter) ++p;
    // Reached when only delimiters are left: "3;;" yields the single token "3".
    if (p >= text.size()) break;
    const size_t end = text.find(delimiter, p);
    out.push_back(text.substr(p, end == std::string::npos ? std::string::npos : end - p));
    if (end == std::string::npos) break;
    p = end + 1;
  }
  return out;
}

// "%d-%s" of an entry: a suit and a face text, or (no match) the whole entry as face text.
void SplitEntry(const std::string& entry, bool& hasSuit, int64_t& suit, std::string& face) {
  hasSuit = false;
  size_t p = 0;
  while (p < entry.size() && std::isspace(static_cast<unsigned char>(entry[p]))) ++p;
  size_t q = p;
  if (q < entry.size() && (entry[q] == '+' || entry[q] == '-')) ++q;
  const size_t digits = q;
  while (q < entry.size() && std::isdigit(static_cast<unsigned char>(entry[q]))) ++q;
  // The suit counts only with digits, a dash and a face after it: "2-K" gives suit 2 and face "K",
  // while "10" has no dash and stays a face as a whole.
  if (q > digits && q + 1 < entry.size() && entry[q] == '-') {
    size_t f = q + 1;
    while (f < entry.size() && std::isspace(static_cast<unsigned char>(entry[f]))) ++f;
    if (f < entry.size()) {
      hasSuit = true;
      // Twelve characters bound the suit below 10^12, so PlaceRow's multiplication by 13 stays far
      // inside 64 bits.
      const std::string number = entry.substr(p, std::min<size_t>(q - p, 12));
      suit = std::strtoll(number.c_str(), nullptr, 10);
      face = entry.substr(f);
      return;
    }
  }
  face = entry;
}

// A code that does not fit 32 bits becomes 0, not the nearest limit. As 0 is no card of the deck,
// the count in ReadReadable then refuses the preset.
int32_t ClampCode(int64_t code) { return code < INT32_MIN || code > INT32_MAX ? 0 : static_cast<int32_t>(code); }

bool Refuse(const char* text) {
  LM_LOG(NOVA::LOG_ERROR, kTileConfigTag, "%s", text);
  return false;
}

// The row count was already consumed by the caller and is handed in. The result is true even when
// the text ends early.
bool ReadRaw(TileConfigInfo* info, Scanner& in, int32_t rows) {
  info->iRowNum = rows;
  // Nothing is validated or completed: what is missing keeps its value.
  if (!in.intThen(info->iChair, ';') || !in.intThen(info->iFormat, ';')) return true;
  for (int r = 0; r < TileConfigInfo::kRows; ++r) {
    if (!in.intThen(info->aiCardNum[r], ';')) return true;
    // Reads every slot of the row whatever its card count says, so a short row has to be written
    // out in full for the next one to line up.
    for (int k = 0; k < TileConfigInfo::kRowCards; ++k)
      if (!in.intThen(info->aiCards[r][k], ';')) return true;
  }
  return true;
}

// Places the entries of one row word; false (logged) when a face has no free suit left or
// the row holds more entries than it has positions.
bool PlaceRow(int32_t* row, const std::string& word, std::set<int>& pool) {
  const std::vector<std::string> entries = Tokens(word, ';');
  for (size_t k = 0; k < entries.size(); ++k) {
    bool hasSuit = false;
    int64_t suit = 0;
    std::string face;
    SplitEntry(entries[k], hasSuit, suit, face);
    // A lone comma leaves its position at -1. Tokens drops empty entries, so a position cannot be
    // skipped by writing nothing; ReadReadable accepts such gaps only behind the row's last card.
    if (face == ",") continue;
    if (!face.empty() && face.back() == ',') face.pop_back();
    if (k >= static_cast<size_t>(TileConfigInfo::kRowCards)) return Refuse("[GetConfigInfo]: too many cards in a row!");
    const int number = GetCardNumber(face.c_str());
    int32_t code = 0;
    if (number == 14) {
      code = 53;
    } else if (number == 15) {
      code = 54;
    } else if (hasSuit) {
      // Suit 3 with a queen gives 2 * 13 + 12 = 38. The pool is not asked whether that card is
      // still free; a repeat is found later by ReadReadable.
      code = ClampCode((suit - 1) * 13 + number);
    } else {
      code = -1;
      // Without a suit the lowest free one is taken: a bare "7" becomes 7, and the next one 1 * 13
      // + 7 = 20. The order of the entries therefore matters, as a later "1-7" would repeat the
      // first card.
      for (int s = 1; s <= 4 && code == -1; ++s) {
        if (pool.count((s - 1) * 13 + number) != 0) code = (s - 1) * 13 + number;
      }
      if (code == -1) {
        LM_LOG(NOVA::LOG_ERROR, kTileConfigTag, "[GetConfigInfo]: same number more than 4! number=%d numberStr=%s",
               number, face.c_str());
        return false;
      }
    }
    row[k] = code;
    pool.erase(code);
  }
  return true;
}

int WildFace(const std::string& text) { return GetCardNumber(text.c_str()); }

bool ReadReadable(TileConfigInfo* info, Scanner& in) {
  int32_t viewChair = 0;
  in.intThen(viewChair, ',');
  auto chairAt = [](int32_t view) -> int {
    // Checked before the cast, since narrowing 256 to 8 bits would give 0 and so name a different
    // seat.
    if (view < INT8_MIN || view > INT8_MAX) return -1;
    const LMPlayerData* player = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(static_cast<int8_t>(view));
    return player != nullptr ? player->m_cChair : -1;
  };
  const int seatChair = chairAt(viewChair);
  // When no seat is found for the view chair, the number from the file is itself used as the
  // chair.
  info->iChair = seatChair != -1 ? seatChair : viewChair;
  info->iFormat = 5;
  // The value -1 marks a free position; the count and the completion below both depend on it.
  for (auto& row : info->aiCards)
    for (int32_t& card : row) card = -1;
  // Holds the cards not yet placed. All four rows share it, so a bare face in one hand avoids the
  // suits used by the hands before it.
  std::set<int> pool;
  for (int code = 1; code <= 54; ++code) pool.insert(code);

  for (int w = 0; w < 4; ++w) {
    std::string word;
    // A missing word counts as an empty row, which is later completed entirely from the shuffled
    // rest.
    if (!in.word(word)) word.clear();
    int row = w;
    // The first three words are ordered by view chair but stored by chair: if the player at view 0
    // has chair 2, word 0 fills row 2. The fourth word is the bottom row and stays where it is.
    if (w < 3) {
      const int chair = chairAt(w);
      if (chair >= 0 && chair <= 2) row = chair;
    }
    if (!PlaceRow(info->aiCards[row], word, pool)) return false;
  }

  // No card twice among the placed ones.
  std::set<int> placed;
  int counted = 0;
  for (int r = 0; r < 4; ++r) {
    int k = 0;
    for (; k < TileConfigInfo::kRowCards && info->aiCards[r][k] != -1; ++k) {
      ++counted;
      if (!placed.insert(info->aiCards[r][k]).second) {
        LM_LOG(NOVA::LOG_ERROR, kTileConfigTag, "[GetConfigInfo]: card repeat! id=%d", info->aiCards[r][k]);
        return false;
      }
    }
    // A card after an empty position escapes the count, so a repeat or a code outside the deck
    // elsewhere could balance it and pass: such a row does not fit.
    for (; k < TileConfigInfo::kRowCards; ++k)
      if (info->aiCards[r][k] != -1) return Refuse("[GetConfigInfo]: Cards number not fit!");
  }
  std::vector<int> remaining;
  for (int code = 1; code <= 54; ++code)
    if (pool.count(code) != 0 && placed.count(code) == 0) remaining.push_back(code);
  // Five valid cards leave 49, which adds up to 54. If one of the five has code 60, it is counted
  // but takes nothing from the pool, so 5 + 50 = 55 is refused.
  if (counted + static_cast<int>(remaining.size()) != 54) return Refuse("[GetConfigInfo]: Cards number not fit!");

  // Shuffle the rest: between 289 and 1296 swaps, none when nothing is left.
  std::minstd_rand rng(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  // The generator is seeded from the clock, so the same preset can deal its open positions
  // differently each time.
  const uint32_t a = rng(), b = rng();
  const uint32_t swaps = (b % 20 + 17) * (a % 20 + 17);
  const size_t m = remaining.size();
  for (uint32_t i = 0; m > 0 && i < swaps; ++i) {
    const uint32_t p = rng(), q = rng();
    std::swap(remaining[p % m], remaining[q % m]);
  }
  size_t next = 0;
  // Cards fixed by the preset stay put and only free positions are filled: a hand with 5 given
  // cards draws 12. The index next runs on across the calls, so no leftover card is dealt twice.
  const auto complete = [&](int r, int cards) {
    for (int k = 0; k < cards; ++k)
      if (info->aiCards[r][k] == -1 && next < remaining.size()) info->aiCards[r][k] = remaining[next++];
    info->aiCardNum[r] = cards;
  };
  for (int r = 0; r < 3; ++r) complete(r, kHandCards);
  complete(3, kBottomCards);

  // Wild faces: "first;second".
  std::string word;
  int wild = 0;
  if (in.word(word)) {
    const size_t semi = word.find(';');
    const std::vector<std::string> first = Tokens(word.substr(0, semi), ';');
    // Row 4 holds face numbers, not card codes: "3;K" stores 3 and 13. It is filled after the deck
    // check and takes no card from the deck.
    info->aiCards[4][0] = first.empty() ? -1 : WildFace(first[0]);
    if (info->aiCards[4][0] != -1 && semi != std::string::npos) {
      const std::vector<std::string> second = Tokens(word.substr(semi + 1), ',');
      info->aiCards[4][1] = second.empty() ? -1 : WildFace(second[0]);
    }
  }
  for (int i = 0; i < 2; ++i)
    if (info->aiCards[4][i] != -1) ++wild;
  info->aiCardNum[4] = wild;
  info->iRowNum = wild > 0 ? 5 : 4;
  return true;
}

}  // namespace

// Leading digits win, so "10" gives 10 and "7x" gives 7, and such a number is not held to the
// range of faces. Names are tried only when the number is 0; what matches nothing gives -1.
int GetCardNumber(const char* word) {
  if (word == nullptr) return -1;
  const long long number = std::strtoll(word, nullptr, 10);
  if (number != 0) return number < INT_MIN || number > INT_MAX ? -1 : static_cast<int>(number);
  static const char* const kBig[] = {"BJoker", "BJ", "dawang", "Dawang", "DaWang", "DW", "dw", "Dw"};
  static const char* const kSmall[] = {"SJoker", "SJ", "xiaowang", "Xiaowang", "XiaoWang", "XW", "xw", "Xw"};
  for (const char* name : kBig)
    if (std::strcmp(word, name) == 0) return 15;
  for (const char* name : kSmall)
    if (std::strcmp(word, name) == 0) return 14;
  // The first letter alone decides, so "King" gives 13 just as "K" does.
  switch (word[0]) {
    case 'A':
    case 'a': return 1;
    case 'J':
    case 'j': return 11;
    case 'Q':
    case 'q': return 12;
    case 'K':
    case 'k': return 13;
    default: return -1;
  }
}

bool GetConfigInfoFromText(TileConfigInfo* info, const std::string& text) {
  if (info == nullptr) return false;
  Scanner in(text);
  int32_t first = 0;
  in.intThen(first, ';');
  // The first number chooses the format: 1 means the readable one, and anything else is taken as
  // the row count of the raw one. An unreadable first number leaves 0 and so goes the raw way too.
  if (first != 1) return ReadRaw(info, in, first);
  return ReadReadable(info, in);
}

bool GetConfigInfo(TileConfigInfo* info, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  std::string text;
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() < static_cast<size_t>(kMaxFileBytes))
    text.append(chunk, got);
  std::fclose(file);
  if (text.size() > static_cast<size_t>(kMaxFileBytes)) return Refuse("[GetConfigInfo]: file too large!");
  return GetConfigInfoFromText(info, text);
}

CPAITileCofig::CPAITileCofig() { iInitFlag = 1; }

void CPAITileCofig::InitTiles() {
  // The reset has to come first, as it would wipe the codes and values set below.
  for (TileEntry& e : m_aEntries) e = TileEntry();
  iInitFlag = 1;
  for (auto& row : aiTiles)
    for (int32_t& tile : row) tile = -1;
  // Blocks of 13 codes: the first two suits, then the fourth before the third, then the jokers.
  static const int kBlockStart[] = {1, 14, 40, 27};
  int index = 0;
  // Four blocks of 13 fill entries 0 to 51, which leaves 52 and 53 for the jokers. Entry 26 gets
  // code 40 and entry 39 gets code 27, so an index cannot be turned into a code by adding 1.
  for (int start : kBlockStart)
    for (int i = 0; i < 13; ++i) m_aEntries[index++].cCode = static_cast<uint8_t>(start + i);
  m_aEntries[52].cCode = 53;
  m_aEntries[53].cCode = 54;
  for (TileEntry& e : m_aEntries) e.iValue = iTileTotal / kTileCount;
}
