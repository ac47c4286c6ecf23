// The wild ranks of a table as the game server plays them.
#include "peers/WildRules.h"

#include <algorithm>
#include <utility>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"
#include "peers/TableMessages.h"

namespace peers {

namespace {

// Null when the store has not been created, as well as when the store hands back no round data;
// each caller tests the result before touching it.
LMRoundData* Round() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store != nullptr ? store->getRoundData() : nullptr;
}

}  // namespace

// Both numbers fall in 1 to 13 and depend on the seed alone. With seed 5 and two ranks, wild is 1
// + 35 % 13 = 10 and firstWild is 1 + 14 % 13 = 2. The step between them is never a multiple of
// 13, so the two ranks cannot coincide.
WildRules WildRules::Drawn(int ranks, uint32_t seed) {
  WildRules rules;
  rules.ranks = ranks;
  if (ranks >= 1) rules.wild = static_cast<uint8_t>(1 + (seed * 7) % 13);
  if (ranks == 2) rules.firstWild = static_cast<uint8_t>(1 + (rules.wild + 4) % 13);
  return rules;
}

std::vector<GameSvr::TableMsg> WildRules::beforeDeal() const {
  if (ranks != 2) return {};
  return {tablemsg::WildCard(firstWild, 1)};
}

std::vector<GameSvr::TableMsg> WildRules::afterDeal() const {
  if (ranks == 0) return {};
  return {tablemsg::WildCard(wild, ranks == 2 ? 2 : 0)};
}

// On a refusal play is left untouched, since both checks come before the first assignment.
std::string WildRules::playOf(const GameSvr::TableCmd& cmd, Play& play) const {
  if (cmd.iMsgType != playMsg()) return "a play as table message " + std::to_string(cmd.iMsgType);
  const bool wildPlay = ranks > 0;
  const int16_t count = wildPlay ? cmd.stBody.stWildGive.nCardNum : cmd.stBody.stGive.nCardNum;
  const size_t room = wildPlay ? sizeof cmd.stBody.stWildGive.acCards : sizeof cmd.stBody.stGive.acCards;
  // The count comes from the message, so it is held against the array before it serves as a copy
  // length. Zero is accepted and gives the empty lists of a pass.
  if (count < 0 || static_cast<size_t>(count) > room) return "a play of " + std::to_string(count) + " cards";
  const uint8_t* cards = wildPlay ? cmd.stBody.stWildGive.acCards : cmd.stBody.stGive.acCards;
  play.codes.assign(cards, cards + count);
  play.playsAs =
      wildPlay ? std::vector<uint8_t>(cmd.stBody.stWildGive.acPlayAsCards, cmd.stBody.stWildGive.acPlayAsCards + count)
               : play.codes;
  play.type = wildPlay ? cmd.stBody.stWildGive.iCardType : cmd.stBody.stGive.iCardType;
  play.max = wildPlay ? cmd.stBody.stWildGive.bMaxCard : cmd.stBody.stGive.bMaxCard;
  return std::string();
}

// Each code is paired with what it stands for before sorting, so the two lists stay in step: codes
// 9, 3 standing for 9, 7 go out as 3, 9 and 7, 9.
GameSvr::TableMsg WildRules::notice(int chair, int next, const Play& play, int32_t eno) const {
  std::vector<std::pair<uint8_t, uint8_t>> cards;
  for (size_t i = 0; i < play.codes.size(); ++i)
    cards.emplace_back(play.codes[i], i < play.playsAs.size() ? play.playsAs[i] : play.codes[i]);
  std::sort(cards.begin(), cards.end());
  std::vector<uint8_t> sorted;
  std::vector<uint8_t> sortedAs;
  for (const auto& card : cards) {
    sorted.push_back(card.first);
    sortedAs.push_back(card.second);
  }
  const auto max = static_cast<int8_t>(play.max);
  if (ranks > 0) return tablemsg::WildNotice(chair, next, sorted, play.type, max, sortedAs, eno);
  return tablemsg::Notice(chair, next, sorted, play.type, max, eno);
}

// The old numbers must be saved before they are overwritten. Readings that nest have to end in
// reverse order, or an outer table's numbers would be left behind.
WildRules::Reading::Reading(const WildRules& rules) {
  LMRoundData* round = Round();
  if (round == nullptr) return;
  m_wild = round->m_nWildNumber;
  m_exWild = round->m_nExWildNumber;
  round->m_nWildNumber = rules.wild;
  round->m_nExWildNumber = rules.ranks == 2 ? rules.firstWild : 0;
}

WildRules::Reading::~Reading() {
  LMRoundData* round = Round();
  if (round == nullptr) return;
  round->m_nWildNumber = m_wild;
  round->m_nExWildNumber = m_exWild;
}

}  // namespace peers
