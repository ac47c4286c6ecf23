/*
 * Turns an item id into the icon path the item table gives and loads that local file into an image
 * widget, keeping the present picture when a lookup fails.
 */
#include "Display/CommonRecipient/ItemIconTexture.h"

#include "Data/Sub/ItemInfoConfig.h"
#include "engine/ui/ImageView.h"

namespace NDisplay {

void setItemIconTexture(cocos2d::ui::Widget* pImage, int nItemId) {
  auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pImage);
  if (!image || nItemId < 0) return;
  const ItemInfo* item = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(nItemId));
  if (!item || item->m_sIconName.empty()) return;
  image->loadTexture(item->m_sIconName.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
}

}  // namespace NDisplay
