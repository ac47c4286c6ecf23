/*
 * Reads and stores the player's card-sort choice through the setting unit, looked up afresh on
 * each call, and orders a hand by it.
 */
#include "GameLogic/Logic/HandOrder.h"

#include "Data/Source/CardSet.h"
#include "GameLogic/Control/GetBehavior.h"

namespace NLogic {

bool isCardSortByLevel() {
  IHandOrderSetting* setting = nullptr;
  return getBehavior(&setting) && setting->isSortByLevel();
}

void setCardSortByLevel(bool bByLevel) {
  IHandOrderSetting* setting = nullptr;
  if (getBehavior(&setting)) setting->setSortByLevel(bByLevel);
}

void OrderHandCards(CardSet& hand) {
  if (isCardSortByLevel()) {
    hand.Sort();
  } else {
    hand.ArrangeByType();
  }
}

}  // namespace NLogic
