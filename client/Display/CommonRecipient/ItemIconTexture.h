// The common way every panel of the lobby and the table shows an item's icon in an image widget.
#pragma once

#include <cstdint>

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {

// Loads the configured icon of the item into the image widget; an item the item table does not
// list, a null widget or a widget that is no image changes nothing.
void setItemIconTexture(cocos2d::ui::Widget* pImage, int nItemId);

}  // namespace NDisplay
