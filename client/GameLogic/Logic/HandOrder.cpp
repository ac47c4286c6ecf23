#include "GameLogic/Logic/HandOrder.h"

#include "Data/Source/CardSet.h"
#include "GameLogic/Control/GetBehavior.h"

namespace NLogic {

bool isCardSortByLevel() {
  IHandOrderSetting* setting = nullptr;
  return getBehavior(&setting) && setting->isSortByLevel();
}

void OrderHandCards(CardSet& hand) {
  if (isCardSortByLevel()) {
    hand.Sort();
  } else {
    hand.ArrangeByType();
  }
}

}  // namespace NLogic
