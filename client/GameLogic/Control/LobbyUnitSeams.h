// What the UI asks of lobby units built elsewhere, each a small interface that the unit
// implements and that the behaviour look-up (getBehavior, fetchLogicBehavior) finds under the
// unit's name. A unit that is missing answers nothing: the caller takes the plain case.
#pragma once

#include <string>

namespace NLogic {

// The developer switch file's keys ("CheckNoFile" skips the resource checks of layouts).
class IClientTestKeys {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorConfigFile";
  virtual bool hasClientTestKey(const std::string& key) = 0;

protected:
  ~IClientTestKeys() = default;
};

}  // namespace NLogic
