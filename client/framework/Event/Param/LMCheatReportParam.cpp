// The cheat report parameter.
#include "framework/Event/Param/LMCheatReportParam.h"

LMFramework::LMEventParam* LMCheatReportParam::Clone() const { return new LMCheatReportParam(*this); }
