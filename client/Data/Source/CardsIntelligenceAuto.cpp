// Automatic card selection: which strategy answers a change of the selection.
#include "Data/Source/CardsIntelligenceAuto.h"

#include <vector>

#include "Data/Source/CardType.h"
#include "Data/Source/CardsHinter.h"
#include "sdk/Log/LMLog.h"

CCardsIntelligenceAuto::CCardsIntelligenceAuto() {
  m_add.m_pFun = &m_fun;
  m_addFirst.m_pFun = &m_fun;
  m_del.m_pFun = &m_fun;
  m_addFirst.m_bPairsAsAttachments = 1;
  m_delFirst.m_working.reset();
  m_memory.reset();
}

void CCardsIntelligenceAuto::attach(CCardsHinter* hinter, CCardsRule* rule) {
  m_pHinter = hinter;
  m_add.m_pHinter = hinter;
  m_addFirst.m_pHinter = hinter;
  m_del.m_pHinter = hinter;
  m_addFirst.m_pRule = rule;
}

void CCardsIntelligenceAuto::resetSearch() {
  m_add.m_nTried = 0;
  m_addFirst.m_nTried = 0;
  m_del.m_nTried = 0;
  m_delFirst.m_nTried = 0;
  m_memory.reset();
}

int CCardsIntelligenceAuto::follow(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection,
                                   CCardsEx& out) {
  if (m_pHinter == nullptr) return 0;
  std::vector<CCardsEx> groups;
  m_pHinter->GetHints(last, selection, groups);
  const int type = last.readingCount() > 0 ? last.readingType(0) : E_CARD_TYPE_NONE;
  // One beating group among more selected cards still wants completing for a pair (a bomb
  // in the making) or four with two pairs (its pairs).
  if (groups.size() == 1 && groups.front().count() < selection.count() &&
      (type == E_CARD_TYPE_FOUR_WITH_TWO_PAIRS || type == E_CARD_TYPE_PAIR)) {
    return m_add.select(last, hand, selection, m_memory, out);
  }
  if (!groups.empty()) return m_memory.count() == 0 ? m_del.select(last, hand, selection, out) : 0;
  return m_add.select(last, hand, selection, m_memory, out);
}

int CCardsIntelligenceAuto::lead(const CCardsEx& hand, const CCardsEx& selection, CCardsEx& out) {
  if (m_memory.count() == 0 && m_delFirst.select(selection, out) != 0) return 1;
  return m_addFirst.select(hand, selection, m_memory, out);
}

int CCardsIntelligenceAuto::search(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection,
                                   CCardsEx& out) {
  out.reset();
  out.setWildNumbers(hand.wildNumber(), hand.exWildNumber());
  int result = 0;
  // A cleared selection stays cleared; a selection of cards the hand lacks has no answer.
  if (selection.count() > 0 && selection.isSubsetOf(hand)) {
    result = last.count() > 0 ? follow(last, hand, selection, out) : lead(hand, selection, out);
  }
  if (result != 0 && (out.count() == 0 || !out.isSubsetOf(hand))) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "auto selection: proposal of %d cards is not from the hand", out.count());
    result = 0;
  }
  if (result == 0) out.reset();
  m_memory.reset();
  m_memory.appendFrom(result != 0 ? out : selection);
  return result;
}
