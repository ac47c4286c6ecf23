// The update-information record of the SDK data store: which update the operators offer or
// require for the running version, its texts and the package paths.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

enum EUpGradeType : int32_t {
  EUpGrade_None = 0,
  EUpGrade_PromotInr = 1,  // an incremental update is offered
  EUpGrade_PromotFul = 2,  // a full update is offered
  EUpGrade_ForceFul = 3,   // a full update is required
  EUpGrade_ForceInr = 4,   // an incremental update is required
};

struct UpdateInfo {
  int32_t nUpdateType = EUpGrade_None;
  std::string strPromotInrVer;
  std::string strForceInrVer;
  std::string strPromotFulVer;
  std::string strForceFulVer;
  std::string strWindowTitle;
  std::string strWindowText;
  std::string strPageTitle;
  std::string strPageText;
  std::string strTipTitle;
  std::string strTipText;
  int32_t nReserved = 0;
  std::string strPatchPath;
  int32_t nFullPackageSize = 0;
  std::string strFullPackagePath;

  void Reset() { *this = UpdateInfo(); }
};

}  // namespace NOVA
