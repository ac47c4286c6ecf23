// Automatic card selection: on every change of the player's selection, trims it to the one play
// it hides or completes it into a play from the hand, remembering the previous call within one
// search cycle (from one resetSearch to the next).
#pragma once

#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsIntelligenceAdd.h"
#include "Data/Source/CardsIntelligenceAddFirst.h"
#include "Data/Source/CardsIntelligenceDel.h"
#include "Data/Source/CardsIntelligenceDelFirst.h"
#include "Data/Source/CardsIntelligenceFun.h"

class CCardsHinter;
class CCardsRule;

class CCardsIntelligenceAuto {
public:
  CCardsIntelligenceAuto();
  virtual ~CCardsIntelligenceAuto() = default;
  // The strategies point at this object's own helper.
  CCardsIntelligenceAuto(const CCardsIntelligenceAuto&) = delete;
  CCardsIntelligenceAuto& operator=(const CCardsIntelligenceAuto&) = delete;

  // Hands the round's hint search and rule checker to the strategies that use them (neither is
  // owned); a null hint search switches off the strategies that need it.
  void attach(CCardsHinter* hinter, CCardsRule* rule);

  // last: the play to beat with its reading, empty when leading; hand: the player's hand;
  // selection: his current selection. Non-zero when out holds a new selection.
  int search(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection, CCardsEx& out);
  // Starts a new search cycle: every strategy may answer afresh and the memory is emptied.
  void resetSearch();

  CCardsHinter* m_pHinter = nullptr;
  CCardsIntelligenceFun m_fun;
  CCardsIntelligenceAdd m_add;
  CCardsIntelligenceAddFirst m_addFirst;
  CCardsIntelligenceDel m_del;
  CCardsIntelligenceDelFirst m_delFirst;
  CCardsEx m_memory;  // the selection, or the proposal, of the previous call
  // The room's card rule is not the classic one (rule type other than 1); set by each room entry.
  int m_nCardRuleFlag = 1;

private:
  int follow(const CCardsEx& last, const CCardsEx& hand, const CCardsEx& selection, CCardsEx& out);
  int lead(const CCardsEx& hand, const CCardsEx& selection, CCardsEx& out);
};
