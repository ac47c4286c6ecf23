// A table for the card units' tests: the kit's facade over a recording SDK, three seats on a
// settable clock, an empty card manager and round, and a recorder of local events with their
// parameters ("id nParam1 nParam2 nParam3[ strParam1]", or the id alone without a parameter).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LocalEventSender.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "support/TableKit.h"

namespace givetest {

using Calls = std::vector<std::string>;

// Card codes: number + (suit - 1) * 13; jokers 53 and 54.
constexpr uint8_t S(int number, int suit = 1) { return static_cast<uint8_t>(number + (suit - 1) * 13); }
inline std::vector<uint8_t> Codes(std::initializer_list<uint8_t> codes) { return std::vector<uint8_t>(codes); }
// The codes of a set's cards, in the set's order.
inline std::vector<uint8_t> Codes(const CardSet& set) {
  std::vector<uint8_t> out(static_cast<size_t>(set.GetCount()));
  if (!out.empty()) set.ToCodes(out.data(), static_cast<int>(out.size()));
  return out;
}
// The codes of a set's cards in ascending order, for comparing cards whatever their order.
inline std::vector<uint8_t> SortedCodes(const CardSet& set) {
  std::vector<uint8_t> out;
  for (int i = 0; i < set.GetCount(); ++i) out.push_back(set.GetCard(static_cast<int16_t>(i))->getCode());
  std::sort(out.begin(), out.end());
  return out;
}

// A game message as the channel hands it to the units: the body's bytes and the error number.
template <class Body>
std::unique_ptr<LMEventParamGameMessage> MessageOf(const Body& body, int32_t eno = 0) {
  static_assert(sizeof(Body) <= LMEventParamGameMessage::kBodySize, "the body fits");
  auto message = std::make_unique<LMEventParamGameMessage>();
  std::memcpy(message->body, static_cast<const void*>(&body), sizeof body);
  message->nEno = eno;
  return message;
}

class LocalEvents : public IEventHandler {
public:
  void record(std::initializer_list<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &LocalEvents::onLocal);
  }
  Calls events;

private:
  void onLocal(int id, LMFramework::LMEventParam* param) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    if (base == nullptr) {
      events.push_back(std::to_string(id));
      return;
    }
    std::string line = std::to_string(id) + " " + std::to_string(base->nParam1) + " " + std::to_string(base->nParam2) +
                       " " + std::to_string(base->nParam3);
    if (!base->strParam1.empty()) line += " " + base->strParam1;
    events.push_back(line);
  }
};

// Notes the events a unit sends through its manager: window events by handler name as
// "<target> <type>/<id>", local ones as "local <id>".
class GlobalSends : public LMFramework::ILocalEventSender {
public:
  explicit GlobalSends(Calls* calls) : m_calls(calls) {}
  void sendLocalEvent(int id, LMFramework::LMEventParam*) override {
    m_calls->push_back("local " + std::to_string(id));
  }
  void sendGlobalEvent(int type, int id, LMFramework::LMEventParam*, const std::string& target) override {
    m_calls->push_back(target + " " + std::to_string(type) + "/" + std::to_string(id));
  }

private:
  Calls* m_calls;
};

class TableFixture : public ::testing::Test {
protected:
  TableFixture() { resetTable(); }
  ~TableFixture() override { resetTable(); }

  static void resetTable() {
    LMDataManager* s = LMDataManager::GetInstancePtr();
    s->getCardManager()->Reset();
    s->getCardManager()->hintSets().clear();
    s->getCardManager()->hintSet().Clear();
    s->getCardManager()->aiChosen().Clear();
    LMRoundData* r = s->getRoundData();
    r->Reset();
    r->m_nWildNumber = 0;
    r->m_cLastGiveViewChair = -1;
    r->m_cOnTurnViewChair = -1;
    r->m_nTimerOutNumber = 0;
    r->m_bIsSpecialClock = false;
    r->m_unSuggestIndex = 0;
    s->getInGameUserData()->setCardRuleType(0);
    LMRecordCardData::getInstance()->reset();
    for (int8_t chair = 0; chair < 3; ++chair) {
      s->GetPlayerDataByViewChair(chair)->m_cTrust = 0;
      s->GetPlayerDataByViewChair(chair)->m_bShare = false;
    }
  }

  LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  LMRoundData* round() { return store()->getRoundData(); }
  CCardManager* cards() { return store()->getCardManager(); }
  LMInGameUserData* inGame() { return store()->getInGameUserData(); }
  LMCompetitiveData* competitive() { return store()->getCompetitiveData(); }
  // The skill a seat keeps under that id, null when it keeps none.
  const CompetitiveSkillMsg* kept(int viewChair, int32_t id) {
    const auto& seat = competitive()->getPlayerSkillInfos(static_cast<int8_t>(viewChair));
    auto it = seat.find(id);
    return it == seat.end() ? nullptr : &it->second;
  }
  lmtest::SettableClock& clock() { return seats.clock; }
  void hand(int viewChair, const std::vector<uint8_t>& codes) {
    CardSet* h = cards()->GetHandCards(viewChair);
    h->Clear();
    h->AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  }
  // The types of every table command sent so far, in order.
  std::vector<int32_t> commandTypes() {
    std::vector<int32_t> out;
    for (const auto& sent : kit.sdk().commands) out.push_back(sent.type);
    return out;
  }

  tablekit::TableKit kit;
  tablekit::ThreeSeats seats;
  LocalEvents recorder;
};

}  // namespace givetest
