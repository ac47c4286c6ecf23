// The own play's label and its comparison with the server's copy.
#include "GameLogic/Logic/OwnPlay.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Each card as (own code, code it stands for), sorted: the play with its order forgotten.
std::vector<std::pair<uint8_t, uint8_t>> CardsOf(const CardSet& play) {
  std::vector<std::pair<uint8_t, uint8_t>> cards;
  cards.reserve(static_cast<size_t>(play.GetCount()));
  for (int i = 0; i < play.GetCount(); ++i) {
    const CCard& card = *play.GetCard(static_cast<int16_t>(i));
    cards.emplace_back(card.getCode(), PlaysAsCode(card));
  }
  std::sort(cards.begin(), cards.end());
  return cards;
}

}  // namespace

uint8_t PlaysAsCode(const CCard& card) {
  const auto* wild = card.wildKind() != 0 ? dynamic_cast<const CCardWild*>(&card) : nullptr;
  if (wild != nullptr && wild->isWild() && wild->realCard() != nullptr) return wild->realCard()->getCode();
  return card.getCode();
}

bool SamePlayCards(const CardSet& a, const CardSet& b) {
  return a.GetCount() == b.GetCount() && CardsOf(a) == CardsOf(b);
}

bool LabelByRecognition(CardSet& play, const CardSet& toBeat) {
  if (play.GetCount() == 0) return false;
  // Recognition of the cards alone: a label the set carries would filter the readings.
  CardSet cards(play);
  cards.type = 0;
  cards.max = 0;
  std::vector<std::unique_ptr<CardSet>> readings;
  if (!cards.GetAllTypedSets(readings) || readings.empty()) return false;
  for (const auto& reading : readings) {
    if (reading->type == play.type && reading->max == play.max) return true;
  }
  const CardSet* chosen = readings.front().get();
  if (toBeat.GetCount() > 0) {
    for (const auto& reading : readings) {
      if (*reading > toBeat) {
        chosen = reading.get();
        break;
      }
    }
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "[LabelByRecognition]: play labelled type=%d max=%d, its cards read type=%d max=%d",
         play.type, play.max, chosen->type, chosen->max);
  play = *chosen;
  return true;
}

}  // namespace NLogic
