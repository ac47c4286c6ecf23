// What the welfare exchange screens share: the server's now in whole seconds as the exchange
// windows are written, the window test, the look of a struck price, the drawing order of a
// cloned cell, and the welfare card.
#pragma once

#include <cstdint>

#include "engine/ui/Widget.h"

namespace welfareexchange {

constexpr uint32_t kFukaItemID = 33000000;
constexpr const char* kSourceIconFormat = "image/Icon/ItemExchange/src_%s.png";
constexpr const char* kScrollThumb = "image/Icon/Utility/main_scrollbar_1.png";
constexpr const char* kScrollChannel = "image/Icon/Utility/main_scrollbar_2.png";
constexpr int kStatWelfare = 26000;
// "剩%d件" (pieces left), GBK as the lobby's own texts; shown through gbkToUtf8.
constexpr const char* kPiecesLeftFormat = "\xca\xa3%d\xbc\xfe";

// The server clock's now, through local calendar time and back, in whole seconds (never
// negative).
uint64_t ServerNowSeconds();
// begin <= now <= end, both ends included, compared unsigned.
inline bool InWindow(uint64_t begin, uint64_t end, uint64_t now) { return begin <= now && now <= end; }
// The source currency's icon path for the item id.
std::string SourceIconPath(uint32_t itemId);
// Draws the widget (and its picture) in gray.
void DrawGray(cocos2d::ui::Widget* pWidget);
// Parents before children, each widget the next drawing number from 1 on.
void NumberDrawingOrder(cocos2d::ui::Widget* pWidget);
// The widget's visibility, or the "[SHOW_CTRL]: node not valid! --> name" log when it is missing.
void ShowNamed(cocos2d::ui::Widget* pParent, const char* szName, bool bShow);
// The label's text when the widget is a label.
void SetLabelText(cocos2d::ui::Widget* pWidget, const std::string& text);
// The image view's picture when the widget is one (with its download fall-back).
void LoadPicture(cocos2d::ui::Widget* pWidget, const std::string& path);

}  // namespace welfareexchange
