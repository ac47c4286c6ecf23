// The shop, goods, item and bag part of the data package: the goods records and the shop-data
// store that holds them per shop type (`GoodData`, `ShopDataManager`), the purchase request
// (`ShopBuyReqParam`), the shop panels' layout values (`ShopUIDataManager`), the item records,
// the player's item list and the item table (`ItemInfo`, `ItemInfoManager`, `LMItemInfoConfig`),
// and the bag panel's tabs (`BagUIColumnData`, `BagUIDataManager`), with the container and date
// types their members name.
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the classes in the state's global table; returns 1. Opened by the data package.
int OpenDataShopBindings(lua_State* L);

}  // namespace lmbindings
