// The treasure hunt parameters' copies.
#include "framework/Event/Param/LMEventParamXunBao.h"

namespace LMFramework {

LMEventParam* LMEventParamXunBaoPage::Clone() const { return new LMEventParamXunBaoPage(*this); }

LMEventParam* LMEventParamXunBaoBuy::Clone() const { return new LMEventParamXunBaoBuy(*this); }

}  // namespace LMFramework
