// The item behaviour's refresh of the player's item list, asked for by table and lobby units
// after anything that may change it.
#pragma once

namespace NLogic {

class IItemQuery {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorItem";
  virtual void reqQueryItems() = 0;

protected:
  ~IItemQuery() = default;
};

}  // namespace NLogic
