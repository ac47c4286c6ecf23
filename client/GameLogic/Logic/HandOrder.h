// The order of a hand: by card level (highest first) when the player's setting asks for it,
// otherwise by card type. Dealing, bottom cards, re-synchronised hands and a repaired hand after
// a refused play all follow it.
#pragma once

class CardSet;

namespace NLogic {

// What the table units need of the setting unit; the setting behaviour implements it.
class IHandOrderSetting {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorSetting";
  virtual ~IHandOrderSetting() = default;
  virtual bool isSortByLevel() const = 0;
  virtual void setSortByLevel(bool bByLevel) = 0;
};

// The card-sort setting through the setting unit; false when the unit is missing.
bool isCardSortByLevel();
// Stores the setting in the setting unit; nothing when the unit is not there.
void setCardSortByLevel(bool bByLevel);
// Orders the hand per the setting; by type when the setting unit is not there.
void OrderHandCards(CardSet& hand);

}  // namespace NLogic
