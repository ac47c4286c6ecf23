// The scope of the data package's shop part, generated from its description
// (LMDataShopBindings.pkg); included by the generated source only. The part binds nothing by
// hand: this brings the description's names of its types into scope.
#pragma once

#include <string>
#include <vector>

#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/ShopBuyReqParam.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

using LMString = std::string;

namespace NOVA {
// The goods' sale dates, under the package's name for their type.
using LMDateTime = ::DateTime;
}  // namespace NOVA
