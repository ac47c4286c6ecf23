// Trimming when following.
#include "Data/Source/CardsIntelligenceDel.h"

#include <vector>

#include "Data/Source/CardType.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceFun.h"

// Cuts a selection down to the only group in it that beats the last play. The hint search is given
// the selection, not the hand, and none or several groups give 0, as does a last play of triples
// or a four with attachments. m_nTried is set only on success, so a refusal does not use up the
// cycle's one answer.
int CCardsIntelligenceDel::select(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection,
                                  CCardsEx& out) {
  if (m_pHinter == nullptr || m_nTried != 0) return 0;
  std::vector<CCardsEx> groups;
  m_pHinter->GetHints(last, selection, groups);
  if (groups.size() != 1) return 0;
  const int type = last.readingCount() > 0 ? last.readingType(0) : E_CARD_TYPE_NONE;
  switch (type) {
    case E_CARD_TYPE_TRIPLE_WITH_SINGLE:
    case E_CARD_TYPE_TRIPLE_WITH_PAIR:
    case E_CARD_TYPE_PLANE_WITH_SINGLES:
    case E_CARD_TYPE_PLANE_WITH_PAIRS:
    case E_CARD_TYPE_FOUR_WITH_TWO:
    case E_CARD_TYPE_FOUR_WITH_TWO_PAIRS: return 0;
    case E_CARD_TYPE_SINGLE:
    case E_CARD_TYPE_PAIR: {
      // One level selected that the hand holds four times: kept whole, as part of a bomb.
      int level = 0;
      const CCardsIntelligenceFun fun;
      if (fun.listLevels(selection, &level, 1) == 1) {
        int held = 0;
        for (int i = 0; i < hand.count(); ++i) held += hand.entry(i).effLevel == level ? 1 : 0;
        // With two cards of a level selected and four in the hand, a single to beat leaves both
        // selected.
        if (held == 4) return 0;
      }
      break;
    }
    default: break;
  }
  out = groups.front();
  m_nTried = 1;
  return 1;
}
