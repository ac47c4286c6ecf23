// The base event parameter's copy.
#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

LMEventParam* LMEventParam::Clone() const { return new LMEventParam(*this); }

}  // namespace LMFramework
