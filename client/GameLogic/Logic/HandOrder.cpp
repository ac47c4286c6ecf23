#include "GameLogic/Logic/HandOrder.h"

#include "Data/Source/CardSet.h"
#include "GameLogic/Control/GetBehavior.h"

namespace NLogic {

void OrderHandCards(CardSet& hand) {
  IHandOrderSetting* setting = nullptr;
  if (getBehavior(&setting) && setting->isSortByLevel()) {
    hand.Sort();
  } else {
    hand.ArrangeByType();
  }
}

}  // namespace NLogic
